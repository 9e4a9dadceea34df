/*
 * Gathers what the recipe and list exports write: the recipe as its page shows it, its line slots,
 * a list's entries optionally cut to buy-it ones, each entry's coupon state, and the questions
 * asked before an export.
 */
#include "export_source.h"

#include "core/prefs.h"
#include "core/settings.h"
#include "output/anti_vrs.h"
#include "output/list_to_get.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_store.h"
#include "recipes/recipe_text.h"

namespace pt {

recipe_doc recipe_doc_of(const recipe_page& page) {
    recipe_doc d;
    d.title = page.title->text();
    // Line 0 stays on the page, hidden, for a recipe without lines.
    if (!page.ingred.empty() && !page.ingred[0]->isHidden())
        for (const QLabel* l : page.ingred)
            d.lines << l->text();
    const QString body = to_crlf(page.Text1->toPlainText());
    if (body != recipe_help_text()) d.body = body;
    return d;
}

QStringList line_slots(const recipe_doc& doc) {
    return doc.lines.isEmpty() ? QStringList{QString()} : doc.lines;
}

std::vector<entry_row> export_rows(short list, bool buy_it_only) {
    std::vector<entry_row> rows = entries_of_list(list);
    if (buy_it_only) std::erase_if(rows, [](const entry_row& e) { return !e.to_get; });
    return rows;
}

coupon coupon_of(const entry_row& e, const QDate& today) {
    if (!e.cpn) return coupon::none;
    const QDate expiry = stored_date(e.created).date();
    // The entry's created date serves as the expiry; an unreadable date counts as valid, and an
    // expiry of today is not yet expired.
    return expiry.isValid() && expiry < today ? coupon::expired : coupon::valid;
}

short ask_export(QWidget* owner, bool list) {
    if (pref_number(pref(pk::av_warn, QStringLiteral("0"))) == 0) anti_vrs::show_notice(owner);
    return list ? list_to_get::ask(owner) : short(2);
}

} // namespace pt

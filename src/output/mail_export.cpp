/*
 * Builds plain-text mail bodies for a shopping list or a recipe and hands them to the desktop's
 * mail program. send_to_email chooses between the two by r_not_l. For a list it asks which entries
 * to take, reads them and lays them out in padded columns. For a recipe it takes the title, each
 * line slot and the instructions from the page. An app_error on the way and a failure the mail
 * program reports later both end in the same message.
 */
#include "mail_export.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/char_fit.h"
#include "core/clock.h"
#include "core/main_frame.h"
#include "lists/list_store.h"
#include "platform/boxes.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_store.h"

#include <QPointer>

namespace pt {

namespace {
const QString crlf = QStringLiteral("\r\n");

} // namespace

QString list_mail_body(const QString& list_name, const std::vector<entry_row>& rows,
                       const QDate& today) {
    QString body = list_name + QStringLiteral(" list") + crlf + crlf;
    // The captions come first, with the same padding widths the entry lines use for item and
    // description.
    body += pad_str(QStringLiteral("Item"), 25) + QStringLiteral("  ") +
            pad_str(QStringLiteral("Description"), 25) + QStringLiteral("     Qty") +
            QStringLiteral("  Aisle     Cpn") + crlf + crlf;
    for (const entry_row& e : rows) {
        body += pad_str(e.item, 25) + QStringLiteral("  ") + pad_str(e.desc, 25) +
                QStringLiteral("  ") + pad_str(trim_blanks(e.qty), 8) + pad_str(e.aisle, 8);
        // The coupon mark goes after the aisle column; an entry without a coupon ends at the
        // aisle.
        switch (coupon_of(e, today)) {
        case coupon::expired:
            body += QStringLiteral("[CPN]");
            break;
        case coupon::valid:
            body += QStringLiteral("CPN");
            break;
        case coupon::none:
            break;
        }
        body += crlf;
    }
    return body;
}

QString recipe_mail_body(const recipe_doc& doc) {
    QString body = trim_blanks(doc.title) + crlf + crlf;
    for (const QString& line : line_slots(doc))
        body += trim_blanks(line) + crlf;
    return body + crlf + trim_blanks(doc.body);
}

void send_to_email(main_frame& w, bool r_not_l) {
    const app_state& s = g();
    // The mail program may give up after the export has returned.
    const auto fail = [owner = QPointer<main_frame>(&w)] {
        msg_box(QStringLiteral("There was a problem opening the current email application"),
                ok_only, no_icon, product_name, owner);
    };
    try {
        const QString subject = r_not_l ? trim_blanks(w.page().title->text())
                                        : get_list_name(s.alist) + QStringLiteral(" list");
        const short take = ask_export(&w, !r_not_l);
        // A zero answer ends the export with no message; otherwise an answer of 1 is what limits
        // export_rows to buy-it entries.
        if (take == 0) return;
        const QString body = r_not_l ? recipe_mail_body(recipe_doc_of(w.page()))
                                     : list_mail_body(get_list_name(s.alist),
                                                      export_rows(s.alist, take == 1), today());
        desktop().compose_mail(subject, body, fail);
    } catch (const app_error&) {
        fail();
    }
}

} // namespace pt

#include "list_print.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "core/shared.h"
#include "lists/list_store.h"
#include "output/list_canvas.h"
#include "output/prev_frm.h"
#include "output/print_job.h"
#include "platform/boxes.h"
#include "platform/errors.h"

#include <QPainter>

namespace pt {

list_source::list_source(short list_key, bool all_lists, QDateTime now)
    : list_key_(list_key), all_lists_(all_lists), now_(std::move(now)) {}

QString list_source::title() const {
    return laid_out().title;
}

int list_source::page_count() const {
    if (!reuse_layout_) layout_.reset();
    reuse_layout_ = false;
    return int(laid_out().pages.size());
}

const list_source::layout& list_source::laid_out() const {
    if (!layout_) {
        layout l;
        l.options = read_print_options();
        QVariant name;
        const std::vector<print_entry> entries = entries_to_print(
            list_key_, all_lists_, l.options.buy_it_only, entry_order(l.options.order), &name);
        const short name_key = all_lists_ ? short(0) : list_key_;
        // Without rows or without the list (all lists), the name is asked for on its own.
        l.title = list_title(entries.empty() || name.isNull() ? get_list_name(name_key)
                                                              : name.toString());
        l.pages = lay_out_list(entries, l.options, now_);
        layout_ = std::move(l);
    }
    return *layout_;
}

void list_source::draw_page(QPainter& p, int n, const QRectF&) const {
    const layout& l = laid_out();
    if (n < 1 || n > int(l.pages.size())) return;
    draw_list_page(p, l.pages[size_t(n - 1)], l.options, l.title);
}

namespace {

// Why nothing was printed: only entries not ticked to buy, or none at all.
void nothing_to_print(const print_options& o, short list_key, bool all_lists) {
    if (o.buy_it_only &&
        !entries_to_print(list_key, all_lists, false, entry_order::by_item).empty()) {
        msg_box(QStringLiteral("There are no 'buy-it' items to print\r\r"
                               "Tip: To print ALL items, go to \r"
                               "       'Shopping lists / Print setup'\r"
                               "       on the menu bar and deselect\r"
                               "       the option marked 'buy-it' only"),
                ok_only, information, QStringLiteral("Pantrova"));
        return;
    }
    msg_box(QStringLiteral("No items to print"), ok_only, no_icon, QStringLiteral("Tamblo info"));
}

} // namespace

void print_list(QWidget* owner, bool preview) {
    const app_state& s = g();
    // The list is taken as the request stands now; the preview keeps it while it is open.
    const short list_key = s.show_all ? short(0) : s.alist;
    try {
        auto source = std::make_shared<list_source>(list_key, s.show_all, now());
        if (source->page_count() == 0) {
            nothing_to_print(read_print_options(), list_key, s.show_all);
            return;
        }
        // The preview and the printer count the pages again at once; the list was just read.
        source->reuse_layout_once();
        if (preview)
            prev_frm::open(owner, source);
        else
            print_pages(*source, owner);
    } catch (const app_error& e) {
        show_error(e);
    }
}

} // namespace pt

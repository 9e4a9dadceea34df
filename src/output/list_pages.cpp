#include "list_pages.h"

#include <optional>

namespace pt {

namespace {

// `expired_before` is worked out at the first coupon: a day back on the local clock needs the
// time zone, which is looked up at every such sum.
page_row item_row(const print_entry& e, const QDateTime& now,
                  std::optional<QDateTime>& expired_before) {
    page_row r;
    r.text = e.item;
    // Every description that is not blank is printed; a blank one is stored as one blank.
    if (!e.desc.trimmed().isEmpty()) r.text += QStringLiteral(": ") + e.desc;
    // A long quantity does not fit its box: it follows the item text instead.
    if (e.qty.size() > 3)
        r.text += QStringLiteral(": ") + e.qty;
    else
        r.qty = e.qty;
    r.aisle = e.aisle.trimmed().isEmpty() ? QStringLiteral(" ") : e.aisle;
    r.cpn = e.cpn;
    if (e.cpn && e.created.isValid()) {
        if (!expired_before) expired_before = now.addDays(-1);
        r.cpn_expired = e.created < *expired_before;
    }
    r.ticked = e.to_get;
    return r;
}

QString heading_text(const print_entry& e, short order) {
    if (order == 1) return e.cat_desc;
    const QString aisle = e.aisle.trimmed();
    return aisle.isEmpty() ? QStringLiteral("Aisle ?") : QStringLiteral("Aisle ") + aisle;
}

QString continued_text(const print_entry& e, short order) {
    if (order == 1) return e.cat_desc + QStringLiteral(" (Cont'd)");
    return (e.aisle.trimmed() + QStringLiteral(" Aisle (Cont'd)")).trimmed();
}

} // namespace

std::vector<list_page> lay_out_list(const std::vector<print_entry>& entries, const print_options& o,
                                    const QDateTime& now) {
    const int per_column = rows_per_column(o.size);
    const int columns = o.columns == 1 ? 1 : 2;
    const bool grouped = o.order == 1 || o.order == 2;
    // A coupon has expired once its date lies more than a day back.
    std::optional<QDateTime> expired_before;
    std::vector<list_page> pages;
    size_t next = 0;
    while (next < entries.size()) {
        list_page page;
        // Every page opens with a plain heading: no group carries over a page end.
        std::optional<QString> group;
        bool column_ended = false;
        int column = 1;
        for (int r = 0; next < entries.size(); ++r) {
            const print_entry& e = entries[next];
            const bool last_of_column = (r + 1) % per_column == 0;
            const QString g = o.order == 1 ? e.cat_desc : e.aisle;
            const bool starts_group = grouped && (!group || *group != g);
            page_row row;
            if (starts_group && last_of_column) {
                row.kind = row_kind::blank;
            } else if (starts_group) {
                row.kind = row_kind::heading;
                row.text = heading_text(e, o.order);
            } else if (grouped && column_ended) {
                row.kind = row_kind::continued;
                row.text = continued_text(e, o.order);
            } else {
                row = item_row(e, now, expired_before);
            }
            if (row.kind != row_kind::blank) group = g;
            if (row.kind == row_kind::item) ++next;
            page.rows.push_back(std::move(row));
            column_ended = false;
            if (last_of_column) {
                column_ended = true;
                if (++column > columns) break;
                page.second_header = true;
            }
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

QString list_title(const QString& list_name) {
    return list_name +
           (list_name == QLatin1String("All") ? QStringLiteral(" lists") : QStringLiteral(" list"));
}

} // namespace pt

#pragma once
#include "output/list_print_store.h"
#include "output/print_options.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace pt {

// What one row of a printed list page shows.
enum class row_kind {
    item,      // an entry: item text, quantity, coupon mark, aisle, buy-it box
    heading,   // a group's name, bold and centred
    continued, // a group's name again at the top of the next column, with "(Cont'd)"
    blank,     // nothing: a group never starts on the last row of a column
};

struct page_row {
    row_kind kind = row_kind::item;
    QString text;             // the item box, or the heading
    QString qty;              // the quantity box
    QString aisle;            // the aisle box
    bool cpn = false;         // the coupon mark shows
    bool cpn_expired = false; // ... struck through
    bool ticked = false;      // the buy-it box's tick
};

// One page: its rows, the first rows_per_column in column 1 and the rest in column 2.
struct list_page {
    std::vector<page_row> rows;
    bool second_header = false; // column 2's header shows (column 1 was filled)
};

// Lays the entries out as pages under the options: rows of fixed height in one or two columns;
// in the grouped orders a heading wherever a new category or aisle begins and a "(Cont'd)"
// heading where a group runs on into the next column. `now` decides which coupons have expired.
std::vector<list_page> lay_out_list(const std::vector<print_entry>& entries, const print_options& o,
                                    const QDateTime& now);

// The title over each column: the list's name and " list", or "All lists".
QString list_title(const QString& list_name);

} // namespace pt

#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace pt {

// One list entry as a printed or exported list shows it.
struct print_entry {
    QString item, desc, qty, aisle;
    QString cat_desc; // the stock item's category (read only for the order by category)
    bool to_get = false;
    bool cpn = false;
    QDateTime created; // the coupon's expiry (read only for an entry with a coupon)
};

// How the entries are ordered: by item name, by category then item, by aisle then item (names
// without regard to case).
enum class entry_order { by_item = 0, by_category = 1, by_aisle = 2 };

// The entries of one list, or of every list when all_lists is set; only those ticked to buy when
// buy_it_only is set. An entry whose stock item or category is missing does not appear. With
// list_name, the name of the list (of key 0 for all lists) comes with the rows: a null value when
// there is no such list; left as it was when there are no rows.
std::vector<print_entry> entries_to_print(short list_key, bool all_lists, bool buy_it_only,
                                          entry_order order, QVariant* list_name = nullptr);

} // namespace pt

#pragma once
#include "lists/entry_store.h"
#include "lists/list_store.h"

#include <QString>
#include <optional>
#include <vector>

namespace pt {

// What the item editor reads when it opens. It writes nothing until OK.

// A stock item's name and category.
struct item_name_cat {
    short cat = 0;
    QString name;
};
std::optional<item_name_cat> stock_item_of(short item);
// The stock item an ingredient line links to, by the line's key.
std::optional<item_name_cat> stock_item_of_line(short line_key);

// Every shopping list in the order the table keeps them (by key): the editor's rows.
std::vector<list_row> lists_in_table_order();

// The stock item's list entries through their link rows, by list and then by entry key; each
// with its list (from the link row) and the item's category.
std::vector<entry_row> entries_of_item_by_list(short item);

// Whether any list holds an entry of the stock item.
bool item_on_any_list(short item);

} // namespace pt

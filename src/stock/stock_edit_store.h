#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace pt {

// What a category holds, for the question before it is deleted.
struct category_contents {
    QString name;             // as stored
    std::vector<short> items; // its stock items, in table order
    int links = 0;            // the link rows of those items (an item on two lists counts twice)
};
// Nothing when no category has the key.
std::optional<category_contents> category_contents_of(short cat_key);

// The trimmed name of a stock item; nothing when no item has the key.
std::optional<QString> stock_item_name(short item_key);

// One list entry of a stock item with the name of its list.
struct listed_entry {
    QString list_name; // as stored
    short entry = 0;   // groc_1.key_id
    short list = 0;
};
// The item's entries whose list and entry rows exist, in link order.
std::vector<listed_entry> entries_with_lists(short item_key);

// What a delete took away, for the windows to follow.
struct stock_delete {
    std::vector<listed_entry> entries;   // the list entries removed
    std::vector<short> unlinked_recipes; // recipes that had a line on a deleted item
};
// Deletes the stock items with every entry and link row naming them, turns their ingredient
// lines into non-stock lines (the text stays), and deletes the category row: all or nothing.
stock_delete delete_category(short cat_key);
// The same for one stock item.
stock_delete delete_stock_item(short item_key);

// A stock item's category and trimmed name; nothing when no item has the key.
struct item_place {
    short cat = 0;
    QString name;
};
std::optional<item_place> item_place_of(short item_key);
// Files the item under another category.
void set_item_cat(short item_key, short cat_key);

// The lines of a recipe that use a stock item (recipe_2 keys, in key order).
std::vector<short> lines_using_item(short recipe, short item_key);

// One link row of a stock item with its entry's buy-it flag, in link order.
struct item_link {
    short list = 0;
    short entry = 0;
    bool to_get = false;
};
std::vector<item_link> links_of_item(short item_key);
// Sets an entry's buy-it flag and stores its stock item's status code, together; the new code.
short store_to_get(short entry, short item_key, bool to_get);

// Stock items whose name holds the text, by category key and then name; recipes whose name
// holds it, by name. The text matches as it is, without regard to case: % _ and \ are no
// wildcards. An empty text matches every row.
std::vector<short> find_items(const QString& text);
std::vector<short> find_recipes(const QString& text);

} // namespace pt

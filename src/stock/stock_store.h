#pragma once
#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace pt {

// The stored name of a shopping list; "All" when no list has that key (so 0 gives "All"). Here
// rather than with the lists' other queries, since an item's status words name its lists.
QString get_list_name(short list_key);

// The stored name of a list; nothing when no list has that key.
std::optional<QString> list_name_of(short list_key);

// The stock status code of an item: 5 on no list, 6 listed but to buy on none, 7 to buy in one
// entry, 8 to buy in two or more, 9 not a stock item. Every link row of the item counts once.
short lite_status(short i_stat);

// The item's lists in words ("Active On Home list :: Inactive On Work list", "Not listed" or
// "Non-stock item"), then " :: <category> category" when its category row exists.
QString get_status(short item_id);

// What the lines of a recipe show of their stock items, read together rather than line by line:
// by item key, the item's name (empty when it is no stock item) and its words and code as
// get_status and lite_status give them.
struct item_look {
    QString name;
    QString words;
    short code = 9;
};
QHash<short, item_look> recipe_items(short recipe_key);

// What the stock tree is built from.
struct stock_cat {
    short key;
    QString name;
    bool expand;
    int items; // stock items whose cat is this key
};
struct stock_item {
    short key;
    QString name;
    short cat;
    short status; // the cached code
};

// The categories other than OTHER, by name.
std::vector<stock_cat> categories_by_name();
// Every stock item, by name.
std::vector<stock_item> items_by_name();
// The row of OTHER (key 0), created closed when it is missing.
stock_cat ensure_other();
// The stored open state of one category; of every category.
void store_expand(short cat_key, bool open);
void close_all_categories();

// Whether another row than except_key carries the name, both trimmed, compared without regard
// to case; no character of the name acts as a wildcard.
bool category_name_taken(const QString& name, short except_key = -1);
bool item_name_taken(const QString& name, short except_key = -1);

// A new category, closed; its key. The category of the stock tree's node it follows by name
// (OTHER left out), or -1 when it comes first.
short insert_category(const QString& name);
short category_before(short cat_key);
void rename_category(short key, const QString& name);

// The lists of the item's link rows, one per row.
std::vector<short> lists_of_item(short item_key);
// The item's list entries: on one list, or on every list for a list key below 1.
std::vector<short> entries_of_item(short item_key, short list_key);

// What a stock item's rename changed on the ingredient lines.
struct item_rename {
    std::vector<std::pair<short, short>> unlinked; // (line, recipe) of lines cut loose from it
    std::vector<std::pair<short, short>> linked;   // (line, recipe) of lines now linked to it
};
// Renames the item and its list entries, cuts its ingredient lines loose and links the
// non-stock lines that carry the new name; all rows or none.
item_rename rename_item(short key, const QString& name);

// Lines of a recipe whose stock item lies in a category: (line text, stock item).
std::vector<std::pair<QString, short>> recipe_lines_in_category(short recipe, short cat_key);

} // namespace pt

#pragma once
#include "lists/entry_store.h"
#include "lists/list_store.h"

#include <QDate>
#include <QDateTime>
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

// A category as the category box offers it: its key and its name, trimmed.
struct cat_choice {
    short key = 0;
    QString name;
};
// Every category but OTHER, by name (letter case aside), then by key.
std::vector<cat_choice> categories_to_choose();

// The stock item's list entries through their link rows, by list and then by entry key; each
// with its list (from the link row) and the item's category.
std::vector<entry_row> entries_of_item_by_list(short item);

// Whether any list holds an entry of the stock item.
bool item_on_any_list(short item);

// ---- What OK writes

// One row of the editor with a change to store.
struct entry_change {
    enum kind { modify, add, remove };
    kind what = modify;
    short entry = -1; // the stored entry (modify, remove)
    short list = 0;   // the list (add)
    bool to_get = true;
    bool cpn = false;
    // The values edited; an add stores blanks for those not given, a change keeps them as stored.
    std::optional<QString> desc, qty, aisle;
    std::optional<QDate> expiry; // the coupon's, when it is on
};

// Everything the editor collected.
struct item_commit {
    short item = -1;          // the stock item; -1: a new one is made
    QString name;             // the name, trimmed
    bool rename = false;      // an existing item takes the name
    std::optional<short> cat; // the category to file it under, when it changes (or is new)
    std::vector<entry_change> rows;
    bool link_by_name = false; // a new item links the first unlinked line that carries its name
    short line = -1;           // the ingredient line (recipe_2 key) to link to the item, -1 none
    QDateTime now;
};

// What the commit changed, for the views to follow.
struct item_committed {
    short item = -1;
    short status = 5;
    std::vector<short> added, removed, changed; // entries
    // Ingredient lines whose link changed: (line, recipe).
    std::vector<std::pair<short, short>> relinked;
};

// Stores it all in one transaction: the new item, or the existing item's entries, name and
// category; then the item's status and the ingredient line's link. All or nothing: a failure
// raises app_error with nothing stored.
item_committed commit_item(const item_commit& c);

} // namespace pt

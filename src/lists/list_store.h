#pragma once
#include "lists/entry_store.h"
#include "stock/stock_store.h"
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace pt {

// A shopping list as the Lists menu names it.
struct list_row {
    short key = 0;
    QString name;
};

// Every list by name without regard to case, then by key.
std::vector<list_row> lists_by_name();

// Marks the list active and gives its name; nothing when no list has that key.
std::optional<QString> mark_list_active(short list_key);

// Stores a new name for a list.
void rename_list_row(short list_key, const QString& name);

// How many link rows the list has.
int list_link_count(short list_key);

// Removes the list with its entries and their link rows, relighting their stock items, all or
// nothing. Returns the stock items touched and their new status codes.
clear_result delete_list(short list_key);

// The list to show after another went: the first the table holds, -1 when none is left.
short first_list_key();

// The list to show for a saved choice: the list itself while it exists, 0 (all lists) while any
// list exists, otherwise the first list by name; -1 when no list exists.
short resolve_list(short saved);

// Whether a list (other than except_key) carries the name, both trimmed, compared without regard
// to case.
bool list_name_taken(const QString& name, short except_key = -1);
// A new list, the active one in place of the list that was; its key.
short insert_list(const QString& name, const QDateTime& modified);

} // namespace pt

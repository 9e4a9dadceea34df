#pragma once
#include <QDateTime>
#include <QString>

namespace pt {

// The stored name of a shopping list; "All" when no list has that key (so 0 gives "All").
QString get_list_name(short list_key);

// Whether a list carries the name, both trimmed, compared without regard to case.
bool list_name_taken(const QString& name);
// A new list, the active one in place of the list that was; its key.
short insert_list(const QString& name, const QDateTime& modified);

} // namespace pt

#pragma once
#include <QString>

namespace pt {

// The stored name of a shopping list; "All" when no list has that key (so 0 gives "All").
QString get_list_name(short list_key);

} // namespace pt

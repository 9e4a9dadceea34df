#pragma once
#include <QString>

namespace pt {

// The stock status code of an item: 5 on no list, 6 listed but to buy on none, 7 to buy in one
// entry, 8 to buy in two or more, 9 not a stock item. Every link row of the item counts once.
short lite_status(short i_stat);

// The item's lists in words ("Active On Home list :: Inactive On Work list", "Not listed" or
// "Non-stock item"), then " :: <category> category" when its category row exists.
QString get_status(short item_id);

} // namespace pt

#pragma once

namespace pt {

// The list entry that links the stock item to the list (the first by link key), or -1 when the
// item is not on that list.
short entry_of_item_on_list(short item_id, short list_key);

} // namespace pt

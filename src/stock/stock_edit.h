#pragma once

namespace pt {

class main_frame;

// The main window's procedures that delete and move stock tree nodes. A failure of the database
// is reported to the user and changes nothing.

// Deletes a category with its stock items, their list entries and link rows; their ingredient
// lines become non-stock lines. Asks first when the category holds items; refuses "OTHER".
void tv_del_cat(main_frame& w, short cat_key);
// Deletes a stock item the same way, asking first when it is on a list. While the recipe tree is
// shown it deletes the selected recipe instead.
void tv_del_item(main_frame& w, short item_key);
// Moves the stock item cur_item to another category (0: "OTHER").
void mv_item(main_frame& w, short cat_to);

} // namespace pt

#pragma once
#include <QString>
#include <functional>

namespace pt {

// What the item editor works on, handed to it when it opens and kept for its lifetime: a later
// change of the module variables cannot change what an open editor edits.
struct item_edit_request {
    short mode = 0;         // 0 new stock item, 1 add to lists, 2 edit, 3 an ingredient's item,
                            // 4 a dragged item's new line, 5 a non-stock ingredient into stock
    short item = -1;        // the stock item; a new item (mode 0) has none
    short entry = -1;       // the list entry the user started from
    short add_status = 0;   // how the add began (2: dropped on the list manager's "All" row)
    bool from_grid = false; // opened from a grid row rather than the stock tree
    // Modes 3 to 5: the recipe page's ingredient line, its row key and its item text.
    short line = -1;
    short line_key = -1;
    QString line_item;
    // Filled by the shell: the category of the stock tree's selected node (-1 when the tree is
    // flat or nothing is selected) and the main grid's column toggles.
    short tree_cat = -1;
    bool cpn_shown = true;
    bool aisle_shown = true;

    // The mode, item, entry and add status as the opener left them in the module variables.
    static item_edit_request from_state();
};

// Opens the item editor and returns when it has closed. The shell wires the window at start-up;
// until then (and in parts tested without it) nothing opens.
void open_item_editor(item_edit_request r);
using item_editor_opener = std::function<void(item_edit_request)>;
void set_item_editor_opener(item_editor_opener opener);

} // namespace pt

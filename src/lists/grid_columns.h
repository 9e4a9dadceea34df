#pragma once
#include <cstddef>
#include <vector>

namespace pt {

// What a column of a list grid shows.
enum class col_role {
    on_list,   // the on-list box (item editor)
    hover,     // the hover "add" light (item editor)
    list_name, // the list's name (item editor)
    light,     // the buy-it light
    buy_it,    // the buy-it box
    item,      // the stock item's name
    desc,      // the entry's description
    qty,       // the quantity
    cpn,       // the coupon box
    expiry,    // the coupon's expiry date
    aisle,     // the aisle
};

// Whether a column of the role shows text (the others show a picture).
inline bool is_text_role(col_role r) {
    return r != col_role::light && r != col_role::buy_it && r != col_role::on_list &&
           r != col_role::hover && r != col_role::cpn;
}

// One column: what it shows, its width rule and the toggle that hides it.
struct grid_col {
    col_role role;
    int px = 0;          // the width in pixels
    int px_scrolled = 0; // the width while the grid shows its vertical scroll bar; 0: px
    bool shares = false; // shares the grid's free width with the other sharing columns
    int group = -1;      // hidden with column toggle 0 (coupon and expiry) or 1 (aisle); -1 never
};

// The columns of a grid, left to right, and the few places of its header strip that depend on
// them. Nothing else of a grid names a column by number.
struct column_map {
    std::vector<grid_col> cols;
    col_role grip_left = col_role::item;  // the grip moves this column's right edge...
    col_role grip_taker = col_role::desc; // ...and this column takes up the difference
    // The header caption over columns 0 to the grip's column.
    const char* lead_caption = "Buy-it    Item";
    // The Description caption's offset from the grip while it is dragged (px).
    int drag_caption_dx = 27;

    int count() const { return int(cols.size()); }
    // The column that shows role, -1 when none does.
    int col_of(col_role role) const {
        for (int c = 0; c < count(); ++c)
            if (cols[size_t(c)].role == role) return c;
        return -1;
    }
    bool has(col_role role) const { return col_of(role) >= 0; }
    col_role role_of(int c) const { return cols[size_t(c)].role; }
};

// The main window's grid: light, buy-it, Item, Description, Qty, coupon, expiry, aisle; Item and
// Description share the free width.
inline column_map main_columns() {
    return {{{col_role::light, 18},
             {col_role::buy_it, 18},
             {col_role::item, 0, 0, true},
             {col_role::desc, 0, 0, true},
             {col_role::qty, 36},
             {col_role::cpn, 18, 0, false, 0},
             {col_role::expiry, 80, 0, false, 0},
             {col_role::aisle, 36, 0, false, 1}}};
}

// The item editor's grid: a row per list (per entry where a list holds the item twice), with the
// on-list box, the hover light and the list name before the buy-it light and box.
inline column_map editor_columns() {
    column_map m{{{col_role::on_list, 18},
                  {col_role::hover, 18},
                  {col_role::list_name, 134, 125},
                  {col_role::light, 18},
                  {col_role::buy_it, 18},
                  {col_role::desc, 132, 124},
                  {col_role::qty, 36},
                  {col_role::cpn, 18, 0, false, 0},
                  {col_role::expiry, 80, 0, false, 0},
                  {col_role::aisle, 36, 0, false, 1}}};
    m.grip_left = col_role::list_name;
    m.lead_caption = "On-list   List name";
    m.drag_caption_dx = 40;
    return m;
}

} // namespace pt

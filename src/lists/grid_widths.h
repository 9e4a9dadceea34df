#pragma once
#include <QString>
#include <optional>

namespace pt {

// Widths of the grid's Item and Description columns, in twips.
struct item_desc_widths {
    long item = 0;
    long desc = 0;
};

// Shares the grid's free width between Item and Description in their present proportion (half
// and half while either is narrower than 3 px). Nothing when the free width is negative. Each
// column keeps at least 1 px.
std::optional<item_desc_widths> share_free_width(long item_w, long desc_w, long grid_w,
                                                 bool cpn_shown, bool aisle_shown, bool vscroll);

// Item and Description split their combined width in half.
item_desc_widths even_halves(long item_w, long desc_w);

// Whether rows of the first row's height overflow the grid's height (within a fifth of a row).
bool overflows(int rows, long grid_h, long row_h);

// A stored date as the grid shows it: month/day/year, with the time of day when it has one.
QString date_text(const QString& stored);

// A stored text as its cell shows it: trimmed, one blank when empty.
QString cell_text(const QString& stored);

} // namespace pt

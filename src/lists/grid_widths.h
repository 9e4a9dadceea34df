#pragma once
#include <QDate>
#include <QFont>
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
// column keeps at least 1 px. date_px: the width of the expiry column while it is shown;
// others_px: the grid's other columns at their design widths with both groups shown.
std::optional<item_desc_widths> share_free_width(long item_w, long desc_w, long grid_w,
                                                 bool cpn_shown, bool aisle_shown, bool vscroll,
                                                 long date_px = 80, long others_px = 206);

// The width (px) of the expiry column and its editor: the widest date of the year in the user's
// short date format and the column's font, with room for the editor's frame and date button;
// never narrower than the design's 80 px.
long expiry_px(const QFont& font);

// Item and Description split their combined width in half.
item_desc_widths even_halves(long item_w, long desc_w);

// Whether rows of the first row's height overflow the grid's height (within a fifth of a row).
bool overflows(int rows, long grid_h, long row_h);

// A stored date as the grid shows it: the user's short date format, with the time of day when it
// has one. A text that is no ISO date shows as stored.
QString date_text(const QString& stored);
// A date typed by the user: the short date format (a two-digit year in this century), the same
// with a four-digit year, or ISO. Nothing when it is no date.
std::optional<QDate> typed_date(const QString& text);

// The leading number of a quantity and the text after it ("3 lb": 3 and " lb"). A text without
// leading digits: 0 and the whole text trimmed; a blank text: 0 and "".
struct qty_parts {
    long number = 0;
    QString rest;
};
qty_parts split_qty(const QString& text);
// One step of a quantity's spin buttons; nothing when the step would leave the quantities (up
// from the largest, or either way from a number past it).
std::optional<QString> spin_qty(const QString& text, bool up);
// One step of an aisle's spin buttons: its leading number up by one, or down to 1 and then blank.
QString spin_aisle(const QString& text, bool up);
// The aisle's leading number is exactly 1 (the last step down, to blank).
bool aisle_is_one(const QString& text);

// The one of three values that belongs to a text size (9, 10 or 12 points), else nullptr.
template <class T> const T* for_text_size(int size, const T& nine, const T& ten, const T& twelve) {
    return size == 9 ? &nine : size == 10 ? &ten : size == 12 ? &twelve : nullptr;
}

// A stored text as its cell shows it: trimmed, one blank when empty.
QString cell_text(const QString& stored);

} // namespace pt

#pragma once
#include <QString>
#include <optional>

namespace pt {

// Where the recipe page puts things, in twips. Every sum is wide: a page of many lines runs far
// past the 16-bit range.

// The size step of the lines' type: 0 at 9 points, 3 at 10, 9 at 12.
int size_step(int font_points);

// The extra text rows a line's text needs in a box of width_tw twips (estimated from its
// capitals and other characters).
int extra_rows(int caps, int others, int step, long width_tw);

// The tops of line j, with a extra text rows above and including this line's own, at the large
// text size (big) or the others: one placement for the text, its light and its tick box, so that
// the light and box stand level with their text however far down the page.
struct line_tops {
    long text, light, box;
};
line_tops tops_of_line(long j, long a, bool big);

struct line_place {
    long ingred_top, ingred_height, lite_top, check_top;
};
// Line j, with added_lines extra rows above and including this line's own, for the lines' size
// step.
line_place place_line(long j, long added_lines, int rows, int step);

// The body's top below lines_count lines (at the large size a line step under the last line).
long body_top(long lines_count, long added_lines, int step);

// The content height in pixels that the page needs: the body's rows below the body's top (where
// the lines end), never less than the body's rows and the margin alone.
long scroll_scale(const QString& body, long body_width_tw, long body_top_tw, int fnt_hld);

// The page's top when the scroll bar stands at value (0 to 100) of the overflow.
long scrolled_top(int value, long content_tw, long viewport_tw);

// The body's height for its top y as seen in the viewport.
long body_height_in_view(long y, long viewport_tw);

// The type size of a floating ingredient editor on a page width_tw wide; nothing at 9 points.
std::optional<int> ingred_font_size(int fnt_hld, long width_tw, bool placeholder);

} // namespace pt

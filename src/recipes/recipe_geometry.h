#pragma once
#include <QString>
#include <optional>

namespace pt {

// Where the recipe page puts things, in twips. Every sum is wide: a page of many lines runs far
// past the 16-bit range.

// The page's steps in pixels: from one line's top to the next line's, and for each further text
// row of a wrapped line.
struct line_steps {
    long line, row;
};
line_steps steps_of(bool big);

// The tops of a line's text, light and tick box, in twips, for a line whose top stands top_px
// pixels down the page, at the large text size (big) or the others: the light and box stand
// level with the text's first row however far down the page.
struct line_tops {
    long text, light, box;
};
line_tops tops_at(long top_px, bool big);

// The pixels a line of rows text rows takes from its top to the next line's top: a line step and
// a row step for each further row, or its text's height (with the margin above it) where that is
// taller. The line's box is that high: the next line's box starts where it ends.
long line_room(long rows, long text_px, bool big);

// The margin above a line's text that stands its first row, row_px high, level with its light.
long level_margin(long row_px, bool big);

// The body's top below lines_count lines that end lines_end_tw down the page, with added_lines
// extra rows among them.
long body_top(long lines_count, long added_lines, bool big, long lines_end_tw);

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

#include "recipe_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/shared.h"
#include "platform/twips.h"

namespace pt {

namespace {
// The status light's height, and how far below its line's top the light and box stand.
constexpr long light_px = 16;
long light_offset(bool big) {
    return big ? 3 : 0;
}
} // namespace

line_steps steps_of(bool big) {
    return big ? line_steps{27, 23} : line_steps{20, 16};
}

line_tops tops_at(long top_px, bool big) {
    // The steps are whole pixels: steps in twips of their own (400 and 350 against 27 and 23 px)
    // put the lights and boxes a line away from their texts on a long page.
    return {px_to_twy(top_px), px_to_twy(top_px + light_offset(big)),
            px_to_twy(top_px + (big ? 3 : 1))};
}

long line_room(long rows, long text_px, bool big) {
    const line_steps s = steps_of(big);
    return std::max(s.line + s.row * std::max(0L, rows - 1), text_px);
}

long level_margin(long row_px, bool big) {
    return std::max(0L, (2 * light_offset(big) + light_px - row_px) / 2);
}

long body_top(long lines_count, long added_lines, bool big, long lines_end_tw) {
    if (lines_count == 0) return 1000;
    // A line step below the lines at the large size; below the others, where the lines' type
    // needs more than their steps, never over the last line.
    if (big) return lines_end_tw + px_to_twy(27);
    return std::max(1000 + 300 * lines_count + 250 * added_lines, lines_end_tw + 400);
}

long scroll_scale(const QString& body, long body_width_tw, long body_top_tw, int fnt_hld) {
    const long breaks = body.count(QLatin1Char('\n'));
    const long char_w = px_to_twx(2 * std::abs(fnt_hld - 9) + 8);
    const double per_row = char_w > 0 ? double(body_width_tw) / double(char_w) : 0.0;
    const long wrapped = per_row > 0 ? round_even(double(body.size()) / per_row) : 0;
    const long text_lines = wrapped + breaks;
    // The body's rows and a margin; the margin adds a twips value of 8 px to the pixel count as it
    // stands.
    const long body_part = text_lines * fnt_hld + 2 * fnt_hld;
    // The lines end where the body starts. A fixed height per line (19 px, 35 px at 12 points)
    // falls short of or overshoots where the lines really stand, so that on a long page the last
    // lines cannot be reached or the page scrolls past them.
    const long lines_part = long(std::floor(body_top_tw / twips_per_pixel_x())) + 8;
    return std::max(body_part + px_to_twx(8), body_part + lines_part);
}

long scrolled_top(int value, long content_tw, long viewport_tw) {
    if (viewport_tw >= content_tw) return 0;
    return -round_even(value / 100.0 * double(content_tw - viewport_tw));
}

long body_height_in_view(long y, long viewport_tw) {
    const long rest = viewport_tw - y - px_to_twy(14);
    return (y < viewport_tw - 200 && rest > 0) ? rest : px_to_twy(16);
}

std::optional<int> ingred_font_size(int fnt_hld, long width_tw, bool placeholder) {
    if (fnt_hld == 12) return width_tw >= px_to_twx(500) || !placeholder ? 12 : 10;
    if (fnt_hld == 10) return width_tw >= px_to_twx(440) || !placeholder ? 10 : 9;
    return std::nullopt;
}

} // namespace pt

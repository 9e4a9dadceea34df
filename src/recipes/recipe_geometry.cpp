#include "recipe_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/shared.h"
#include "platform/twips.h"

namespace pt {

int size_step(int font_points) {
    return int(round_even((font_points - 9) * 3.0));
}

int extra_rows(int caps, int others, int step, long width_tw) {
    if (width_tw <= 0) return 0;
    const float w = float(width_tw);
    return int(round_even(caps * (step + 32) / w + others * (step + 35) / w));
}

line_tops tops_of_line(long j, long a, bool big) {
    // The steps are whole pixels: steps in twips of their own (400 and 350 against 27 and 23 px)
    // put the lights and boxes a line away from their texts on a long page.
    const long top = big ? 40 + 27 * j + 23 * a : 40 + 20 * j + 16 * a;
    return {px_to_twy(top), px_to_twy(top + (big ? 3 : 0)), px_to_twy(top + (big ? 3 : 1))};
}

line_place place_line(long j, long added_lines, int rows, int step) {
    const bool big = step == 9;
    const line_tops t = tops_of_line(j, added_lines, big);
    return {t.text, rows * px_to_twy(big ? 16 : 20), t.light, t.box};
}

long body_top(long lines_count, long added_lines, int step) {
    if (step == 9) return tops_of_line(lines_count, added_lines, true).text + px_to_twy(27);
    return 1000 + 300 * lines_count + 250 * added_lines;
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

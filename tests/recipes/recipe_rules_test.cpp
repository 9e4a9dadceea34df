#include "support/test_support.h"

#include "core/shared.h"
#include "recipes/recipe_geometry.h"
#include "recipes/recipe_text.h"

#include <cstdlib>

using namespace pt;
using namespace pt::test;

TEST(recipe_text, line_text_leaves_blank_parts_out) {
    struct {
        ingred_row row;
        QString text;
    } cases[] = {
        {{1, -1, "eggs", " 2 ", " ", " "}, "2 eggs"},
        {{1, -1, "flour", "2", "cup", "sifted"}, "2 cup flour sifted"},
        {{1, -1, " ", "1", "cup", " "}, "1 cup "},
        {{1, -1, "salt", " ", " ", "to taste"}, "salt to taste"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ingred_line_text(c.row), c.text);
}

TEST(recipe_text, tag_counts_capitals_and_other_characters) {
    EXPECT_EQ(ingred_tag("2 eggs", " eggs "), " 6^ 0^eggs");
    EXPECT_EQ(ingred_tag("1 cup Flour", "Flour"), " 10^ 1^Flour");
    EXPECT_EQ(ingred_tag("\u00c9CLAIR", "x"), " 1^ 5^x"); // only A to Z count as capitals
    EXPECT_EQ(num_text(-1), "-1");
    EXPECT_EQ(num_text(0), " 0");
}

TEST(recipe_text, degree_sign_follows_the_oven_temperatures) {
    struct {
        QString typed, shown;
    } cases[] = {
        {"Bake at 350", "Bake at 350\u00ba"},
        {"1300", "1300\u00ba"},
        {"Bake at 355", "Bake at 355"},
        {"450", "450\u00ba"},
        {"Bake at 350\u00ba", "Bake at 350\u00ba"},
        {"50", "50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(with_degree_sign(c.typed), c.shown) << c.typed.toStdString();

    QString t = "Bake at 350\u00ba";
    EXPECT_TRUE(backspace_degree(t));
    EXPECT_EQ(t, "Bake at 35");
    QString u = "Bake at 355";
    EXPECT_FALSE(backspace_degree(u));
    EXPECT_EQ(u, "Bake at 355");
}

TEST(recipe_text, line_breaks_between_the_box_and_the_database) {
    EXPECT_EQ(to_crlf("a\nb\r\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(from_crlf("a\r\nb"), "a\nb");
}

TEST_F(with_app, scroll_scale_of_an_empty_page_and_each_line_break) {
    // 2 x 9 plus the twips of 8 px.
    EXPECT_EQ(scroll_scale("", 6000, body_top(0, 0, false, 0), 9), 138);
    EXPECT_EQ(scroll_scale("a\nb", 6000, body_top(0, 0, false, 0), 9) -
                  scroll_scale("ab", 6000, body_top(0, 0, false, 0), 9),
              9);
}

TEST_F(with_app, a_long_page_scrolls_to_its_last_line) {
    for (int fnt : {9, 10, 12}) {
        const bool big = fnt == 12;
        const long n = 120;
        const long last_px = 40 + steps_of(big).line * (n - 1);
        const line_tops last = tops_at(last_px, big);
        const long last_height = px_to_twy(line_room(1, 0, big));
        const long top = body_top(n, 0, big, last.text + last_height);
        ASSERT_GT(last.light, 32767) << fnt; // beyond the 16-bit range, still right
        const long content = px_to_twx(scroll_scale("", 6000, top, fnt));
        const long viewport = 6000;
        const long page_top = scrolled_top(100, content, viewport);
        // At the end of the bar the last line stands inside the viewport, not past it.
        EXPECT_LE(page_top + last.text + last_height, viewport) << fnt;
        EXPECT_LE(page_top + last.light + 240, viewport) << fnt;
        EXPECT_GE(page_top + last.text, 0) << fnt;
    }
}

TEST_F(with_app, line_places_step_by_text_size_and_wrapped_rows) {
    // From one line to the next a line step, and a row step more for each further row of a
    // wrapped line: its box ends where the next line's starts.
    EXPECT_EQ(line_room(1, 14, false), 20);
    EXPECT_EQ(line_room(2, 28, false), 20 + 16);
    EXPECT_EQ(line_room(3, 57, true), 27 + 2 * 23);
    // Type taller than the steps takes its own height.
    EXPECT_EQ(line_room(3, 60, false), 60);
    // The light level with the text, the box a pixel lower; at 12 points both 3 px lower.
    const line_tops a = tops_at(40 + 2 * 20 + 16, false);
    EXPECT_EQ(a.text, 600 + 2 * 300 + 240);
    EXPECT_EQ(a.light, a.text);
    EXPECT_EQ(a.box, a.text + 15);
    const line_tops b = tops_at(40 + 27, true);
    EXPECT_EQ(b.text, 600 + 405);
    EXPECT_EQ(b.light, 600 + 405 + 45);
    EXPECT_EQ(b.box, 600 + 405 + 45);
    // The first row of text stands with its middle at the light's middle.
    EXPECT_EQ(level_margin(14, false), 1);
    EXPECT_EQ(level_margin(17, true), 2);
    EXPECT_EQ(level_margin(30, false), 0);
    // The body below the lines: at 9 and 10 points 1000 twips and 300 a line, 250 a further row; at
    // 12 a line step below the last line; lower where the lines end lower.
    EXPECT_EQ(body_top(3, 1, false, px_to_twy(40 + 3 * 20 + 16)), 1000 + 900 + 250);
    EXPECT_EQ(body_top(3, 1, true, px_to_twy(40 + 3 * 27 + 23)), px_to_twy(40 + 3 * 27 + 23) + 405);
    EXPECT_EQ(body_top(3, 0, false, 5000), 5400);
    EXPECT_EQ(body_top(0, 0, true, 0), 1000);
    // However far down the page, each light and box stays beside its own text.
    for (bool big : {false, true})
        for (long j : {59L, 119L}) {
            const line_tops p = tops_at(40 + steps_of(big).line * j + steps_of(big).row * 3, big);
            EXPECT_LT(std::abs(p.light - p.text), 50) << big << " " << j;
            EXPECT_LT(std::abs(p.box - p.text), 50) << big << " " << j;
        }
}

TEST_F(with_app, scroll_positions_and_body_height) {
    EXPECT_EQ(scrolled_top(0, 9000, 6000), 0);
    EXPECT_EQ(scrolled_top(100, 9000, 6000), -3000);
    EXPECT_EQ(scrolled_top(50, 9000, 6000), -1500);
    EXPECT_EQ(scrolled_top(100, 5000, 6000), 0);
    EXPECT_EQ(body_height_in_view(1000, 6000), 6000 - 1000 - 210);
    EXPECT_EQ(body_height_in_view(5850, 6000), 240);
}

TEST_F(with_app, ingredient_editor_type_on_narrow_pages) {
    struct {
        int fnt;
        long px;
        bool placeholder;
        std::optional<int> size;
    } cases[] = {
        {12, 499, true, 10},          {12, 499, false, 12}, {12, 500, true, 12},
        {10, 439, true, 9},           {10, 439, false, 10}, {10, 440, true, 10},
        {9, 100, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ingred_font_size(c.fnt, px_to_twx(c.px), c.placeholder), c.size)
            << c.fnt << " " << c.px << " " << c.placeholder;
}

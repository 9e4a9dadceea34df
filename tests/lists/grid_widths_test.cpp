/*
 * Checks the grid's width and text helpers on their own, without a window. share_free_width runs
 * through a table of cases in twips at 15 per pixel, and even_halves and overflows are checked
 * directly. Date and cell text, and typed dates, are read under a US and a German default locale
 * that TearDown resets. The spin helpers step the leading number of quantity and aisle text.
 */
#include "support/test_support.h"

#include "lists/grid_widths.h"
#include "platform/twips.h"

#include <QLocale>
#include <tuple>

using namespace pt;

namespace {
// Widths are in pixels and become twips when multiplied by 15. The flags say whether the coupon
// and aisle columns show and whether there is a vertical scroll bar. A want_item_px below zero
// expects no result.
struct share_case {
    const char* name;
    long item_px, desc_px, grid_px;
    bool cpn, aisle, vscroll;
    long want_item_px, want_desc_px; // -1: nothing changes
};

void PrintTo(const share_case& c, std::ostream* os) {
    *os << c.name;
}

class sharing : public ::testing::TestWithParam<share_case> {
  protected:
    // A fixed 15 twips per pixel makes the ×15 scaling match the conversions; TearDown sets it
    // back to 0.
    void SetUp() override { set_twips_per_pixel(15, 15); }
    void TearDown() override { set_twips_per_pixel(0, 0); }
};
} // namespace

TEST_P(sharing, gives_item_and_description_the_free_width) {
    const share_case& c = GetParam();
    const auto w =
        share_free_width(c.item_px * 15, c.desc_px * 15, c.grid_px * 15, c.cpn, c.aisle, c.vscroll);
    if (c.want_item_px < 0) {
        EXPECT_FALSE(w.has_value());
        return;
    }
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->item, c.want_item_px * 15);
    EXPECT_EQ(w->desc, c.want_desc_px * 15);
}

// With both optional groups shown and no scroll bar, 206 px leaves nothing free. One pixel less is
// the first width that returns no result.
INSTANTIATE_TEST_SUITE_P(
    set_col_widths, sharing,
    ::testing::Values(
        // 406 px: 200 free, shared 1:3.
        share_case{"in_proportion", 100, 300, 406, true, true, false, 51, 151},
        share_case{"scroll_bar_takes_17", 100, 100, 406, true, true, true, 92, 93},
        share_case{"hidden_groups_free_their_width", 100, 100, 406, false, false, false, 168, 168},
        share_case{"narrow_column_halves", 2, 300, 406, true, true, false, 101, 101},
        share_case{"three_px_free", 100, 100, 209, true, true, false, 4, 1},
        // No free width at all, or one or two pixels: every column keeps at least 1 px.
        share_case{"no_free_width", 100, 100, 206, true, true, false, 4, 1},
        share_case{"one_px_free", 100, 100, 207, true, true, false, 4, 1},
        share_case{"two_px_free", 100, 100, 208, true, true, false, 4, 1},
        share_case{"negative_free_changes_nothing", 100, 100, 205, true, true, false, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(grid_widths, even_halves_split_the_sum) {
    // 100 + 301 = 401: item gets the lower half, 200, and desc gets the remaining 201.
    EXPECT_EQ(even_halves(100, 301).item, 200);
    EXPECT_EQ(even_halves(100, 301).desc, 201);
    // Beyond what 16 bits hold.
    EXPECT_EQ(even_halves(40000, 40000).item, 40000);
}

TEST(grid_widths, a_grid_overflows_within_a_fifth_of_a_row) {
    // With the second argument 3000 and the third 300, 10 or 11 rows overflow and 9 do not. Ten
    // rows fill the 3000 exactly and still count. Zero rows never overflow.
    EXPECT_FALSE(overflows(0, 300, 285));
    EXPECT_FALSE(overflows(9, 3000, 300));
    EXPECT_TRUE(overflows(10, 3000, 300)); // exactly as many rows as fit
    EXPECT_TRUE(overflows(11, 3000, 300));
}

// Dates show and are typed in the user's own short format.
class user_locale : public ::testing::Test {
  protected:
    // Restores the system locale so later tests do not inherit the default set here.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(user_locale, dates_and_cells_as_shown) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A date alone, or a stamp at midnight, shows only the date; any other time shows it too.
    // German uses dd.MM.yy. A form that cannot be parsed comes back unchanged.
    EXPECT_EQ(date_text("2031-05-04"), "5/4/31");
    EXPECT_EQ(date_text("2031-05-04T00:00:00"), "5/4/31");
    EXPECT_EQ(date_text("2026-12-14T16:05:02"), "12/14/26 4:05 PM");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(date_text("2031-05-04"), "04.05.31");
    EXPECT_EQ(date_text("3/7/2025"), "3/7/2025"); // kept in another form: shown as kept
    // cell_text trims spaces, but blank or empty text becomes a single space. "0" is kept.
    EXPECT_EQ(cell_text(" 2 "), "2");
    EXPECT_EQ(cell_text(" "), " ");
    EXPECT_EQ(cell_text(""), " ");
    EXPECT_EQ(cell_text("0"), "0");
}

TEST_F(user_locale, typed_dates_are_read_in_the_users_format_or_refused) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // value_or(QDate()) turns a refusal into a null date, so refused texts compare equal to
    // QDate(). Two-digit years and padded ISO dates are accepted; month 13, words and empty text
    // are refused.
    const std::pair<QString, QDate> cases[] = {{"3/7/2027", QDate(2027, 3, 7)},
                                               {"3/7/27", QDate(2027, 3, 7)},
                                               {" 2027-03-07 ", QDate(2027, 3, 7)},
                                               {"13/7/2027", QDate()},
                                               {"tomorrow", QDate()},
                                               {"", QDate()}};
    for (const auto& [text, date] : cases)
        EXPECT_EQ(typed_date(text).value_or(QDate()), date) << text.toStdString();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(typed_date("07.03.2027"), QDate(2027, 3, 7));
}

TEST(grid_widths, spin_buttons_step_the_leading_number) {
    // Only the leading number steps, and the rest is kept. Text with no number gains a 1 when
    // stepped up and is unchanged when stepped down. Stepping down to 0 drops the number, so "1
    // lb" becomes " lb". The largest quantity is 32767.
    const std::tuple<QString, bool, QString> qty[] = {{"3 lb", true, "4 lb"},
                                                      {"3 lb", false, "2 lb"},
                                                      {"", true, "1"},
                                                      {"lb", true, "1lb"},
                                                      {"lb", false, "lb"},
                                                      {"1 lb", false, " lb"},
                                                      {"1", false, ""},
                                                      {"0 lb", false, " lb"},
                                                      {" 2", true, "12"},
                                                      {"32766 kg", true, "32767 kg"},
                                                      {"32767 kg", false, "32766 kg"}};
    for (const auto& [text, up, next] : qty)
        EXPECT_EQ(spin_qty(text, up), next) << text.toStdString() << (up ? " up" : " down");
    // Past the largest quantity there is no step, either way.
    const std::pair<QString, bool> no_step[] = {
        {"32767", true}, {"32768", false}, {"40000 g", false}, {"40000 g", true}, {"99999", false}};
    // Above 32767, and at 32767 going up, spin_qty returns no value at all.
    for (const auto& [text, up] : no_step)
        EXPECT_FALSE(spin_qty(text, up)) << text.toStdString() << (up ? " up" : " down");
    const std::tuple<QString, bool, QString> aisle[] = {
        {"2", false, "1"}, {"1", false, " "}, {"0", false, " "}, {" ", false, " "},
        {"B", false, " "}, {" ", true, "1"},  {"B", true, "1"},  {"12b", true, "13"}};
    for (const auto& [text, up, next] : aisle)
        EXPECT_EQ(spin_aisle(text, up), next) << text.toStdString() << (up ? " up" : " down");
}

/*
 * Checks the shared text and unit helpers against tables of inputs and expected results:
 * apostrophe stripping, padding to a visible width, four-digit keys, pixel-to-twip rounding and
 * finding a window by name. The twip test changes a global scale with set_twips_per_pixel and sets
 * it back to 0, 0 at its end, so the scale it picks does not carry into later tests.
 */
#include "support/test_support.h"

#include "core/char_fit.h"
#include "core/shared.h"
#include "platform/twips.h"

#include <QWidget>

using namespace pt;

TEST(shared, no_apos_removes_every_apostrophe_and_changes_the_callers_text) {
    // no_apos both returns the result and rewrites its argument, so each row checks the return
    // value and the copy it was given; the quoted percent row shows that double quotes are kept.
    const std::pair<QString, QString> rows[] = {{"O'Brien's", "OBriens"},
                                                {"''", ""},
                                                {"plain", "plain"},
                                                {"\"100%\"", "\"100%\""},
                                                {"", ""}};
    for (const auto& [in, out] : rows) {
        QString text = in;
        EXPECT_EQ(no_apos(text), out);
        EXPECT_EQ(text, out);
    }
}

TEST(shared, pad_str_fills_or_cuts_to_the_width) {
    const QString thirty(30, 'x');
    struct row {
        QString in;
        int width;
        QString out;
    };
    const row rows[] = {{"milk", 8, "milk    "},
                        {"", 8, "        "},
                        {thirty, 25, QString(25, 'x')},
                        {"12345678", 8, "12345678"},
                        {"abc", 0, ""},
                        // A character a reader sees is never split and counts once.
                        {"abc\U0001F600d", 4, "abc\U0001F600"},
                        {"abc\U0001F600", 6, "abc\U0001F600  "},
                        {"abce\u0301f", 4, "abce\u0301"},
                        {"\u5317\u4EAC", 3, "\u5317\u4EAC "}};
    for (const row& r : rows)
        EXPECT_EQ(pad_str(r.in, r.width), r.out) << r.in.toStdString();
}

TEST(shared, key_str_is_four_digits_or_empty) {
    // Only 0 to 9999 give a key, zero-padded to four digits; 10000, negatives and 32767 all give
    // an empty string.
    const std::pair<long, const char*> rows[] = {{0, "0000"},   {7, "0007"},    {42, "0042"},
                                                 {512, "0512"}, {9999, "9999"}, {10000, ""},
                                                 {-1, ""},      {32767, ""}};
    for (const auto& [k, s] : rows)
        EXPECT_EQ(key_str(k), s) << k;
}

// At 15 twips per pixel 267 px is 4005 twips. At 12.5, 3 px is 37.5 and rounds to the even 38,
// while 22.5 on the y axis rounds to 22. -37.5 rounds to -38.
TEST(shared, px_to_tw_rounds_half_to_even) {
    set_twips_per_pixel(15, 15);
    EXPECT_EQ(px_to_twx(267), 4005);
    EXPECT_EQ(px_to_twy(414), 6210);
    set_twips_per_pixel(12.5, 7.5); // 115.2 and 192 DPI
    EXPECT_EQ(px_to_twx(1), 12);    // 12.5 -> 12
    EXPECT_EQ(px_to_twx(3), 38);    // 37.5 -> 38
    EXPECT_EQ(px_to_twy(1), 8);     // 7.5 -> 8
    EXPECT_EQ(px_to_twy(3), 22);    // 22.5 -> 22
    EXPECT_EQ(px_to_twx(-3), -38);
    set_twips_per_pixel(0, 0);
}

// The lookup matches a live widget by object name, ignoring case, and stops finding it once the
// widget is deleted.
TEST(shared, frm_loaded_finds_a_window_by_name_without_regard_to_case) {
    auto* w = new QWidget;
    w->setObjectName("list_list");
    EXPECT_TRUE(frm_loaded("LIST_LIST"));
    w->hide(); // hidden still counts as loaded
    EXPECT_TRUE(frm_loaded("list_list"));
    EXPECT_FALSE(frm_loaded("l_item_edit"));
    delete w;
    EXPECT_FALSE(frm_loaded("list_list"));
}

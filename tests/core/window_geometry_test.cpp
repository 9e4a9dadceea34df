/*
 * Tests how the main window stores and restores its size and state. The first test writes window
 * state and size prefs for each case, loads the window and closes it so it writes them back. It
 * then reopens the window, restores it to normal and expects the stored size again. The second
 * test feeds extreme or malformed sizes and separator positions and expects the window and both
 * panes to fit the screen's work area. The last test checks on its own how pref_long parses text
 * and falls back to its default.
 */
#include "main_window_support.h"

#include <QScreen>

using namespace pt;
using namespace pt::test;

namespace {
// The screen's available geometry, which leaves out space the desktop reserves, such as a taskbar;
// this is the area the window must fit inside.
QRect work_area(const QWidget* w) {
    return w->screen()->availableGeometry();
}
} // namespace

TEST_F(with_main, a_restore_gives_the_stored_size_whatever_the_state_at_start) {
    struct case_t {
        const char* name;
        bool first_run;
        const char* state;
        int expected_state;
    };
    // The first-run case puts no prefs at all, so its expected state of 2 comes from whatever load
    // does with nothing stored.
    const case_t cases[] = {{"first run", true, "2", 2},
                            {"maximised", false, "2", 2},
                            {"minimised", false, "1", 1},
                            {"normal", false, "0", 0}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the prefs file makes every case start from nothing, so a state or size left by
        // an earlier case cannot leak into this one.
        QFile::remove(reg_file(pref_app));
        if (!c.first_run) {
            set_reg();
            put("wstate", c.state);
            put("fwidth", "9600");
            put("fheight", "7200");
        }
        load();
        // The wanted size is read back after load rather than taken from the 9600 and 7200 put
        // above, so the first-run case, where nothing was put, has an expectation too; a text that
        // fails to parse or falls outside 0..2^30 reads as -1.
        const long want_w = pref_long(pref("fwidth"), 0, 1 << 30, -1);
        const long want_h = pref_long(pref("fheight"), 0, 1 << 30, -1);
        EXPECT_EQ(w->WindowState(), c.expected_state);
        // Closing in that state stores the normal size, not the maximised one.
        env->writes.clear();
        w->close();
        // (Within the pixel the twips round to.)
        EXPECT_NEAR(pref_long(pref("fwidth"), 0, 1 << 30, -1), want_w, 15);
        EXPECT_NEAR(pref_long(pref("fheight"), 0, 1 << 30, -1), want_h, 15);
        EXPECT_EQ(pref("wstate"), QString::number(c.expected_state));
        // The window is deleted and the app state reset, then the connection is reopened on the
        // same folder, so the second load reads the prefs this close just stored.
        delete w;
        reset_app_state();
        open_conn(env->app_folder());

        // The window manager restores the window: it gets the stored size.
        load();
        // Forcing the normal state stands in for a restore by the window manager; processEvents
        // lets the resize take effect before Width and Height are read.
        w->setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
        EXPECT_NEAR(w->Width(), want_w, 15);
        EXPECT_NEAR(w->Height(), want_h, 15);
        w->close();
        delete w;
        // Nulled after the delete so no dangling pointer is carried into the next case.
        w = nullptr;
        reset_app_state();
        open_conn(env->app_folder());
    }
}

TEST_F(with_main, stored_sizes_beyond_reason_give_a_window_inside_the_work_area) {
    struct case_t {
        const char *fwidth, *fheight, *seprtr;
    };
    // A huge exponent with oversized height and separator, sizes larger than any screen with a
    // separator that has a leading blank, and negative, non-numeric and far-negative values.
    const case_t cases[] = {{"1e300", "999999999", "99999999"},
                            {"40000", "30000", " 4020"},
                            {"-5", "abc", "-99999999"}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.fwidth);
        set_reg();
        put("wstate", "0");
        put("fwidth", c.fwidth);
        put("fheight", c.fheight);
        put("seprtr", c.seprtr);
        load();
        const QRect area = work_area(w);
        EXPECT_TRUE(area.contains(w->frameGeometry()))
            << w->frameGeometry().width() << "x" << w->frameGeometry().height() << " in "
            << area.width() << "x" << area.height();
        // Both panes in the window.
        const QWidget* tree = w->stock().TreeView1;
        const QWidget* grid = w->grid().Listview1;
        // Neither pane may be squeezed out by a bad separator value, and the grid's right edge
        // must stay inside the window.
        EXPECT_GE(tree->width(), 13);
        EXPECT_GE(grid->width(), 220);
        EXPECT_LE(grid->x() + grid->width(), w->width());
        w->close();
        for (const char* key : {"fwidth", "fheight"}) {
            // A lower limit of 1 makes a stored 0 read as -1, so the GT check below catches a zero
            // size as well as a missing one.
            const long v = pref_long(pref(key), 1, 1 << 30, -1);
            EXPECT_GT(v, 0) << key;
            // A loose cap: the stored size, in twips, must be no larger than the work area's width
            // plus its height converted from pixels.
            EXPECT_LE(v, px_to_twx(area.width() + area.height())) << key;
        }
        delete w;
        w = nullptr;
        reset_app_state();
        open_conn(env->app_folder());
    }
}

TEST(pref_long, a_number_in_range_or_the_default) {
    // With limits 0..99998 and default -1: " 4020" keeps its value despite the leading blank,
    // "4020.9" is cut to 4020, "1e3" reads as 1000, and "99999", "-5", "1e300", "abc" and "" all
    // give the default.
    const std::pair<const char*, long> rows[] = {{" 4020", 4020}, {"4020.9", 4020}, {"1e3", 1000},
                                                 {"1e300", -1},   {"-5", -1},       {"abc", -1},
                                                 {"", -1},        {"99999", -1}};
    for (const auto& [text, value] : rows)
        EXPECT_EQ(pref_long(text, 0, 99998, -1), value) << text;
}

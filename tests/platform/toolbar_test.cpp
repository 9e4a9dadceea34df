/*
 * Tests toolbar_ctl as the fixture builds it: eight buttons from the rows table, one per style and
 * more, with pictures drawn by test_picture and menus on the three drop-downs. Buttons and menu
 * entries are numbered from 1, so rows[k] is button k+1. Places and sizes come back in twips,
 * which the cases convert at 15 to a pixel. The cases cover the row's layout, a hidden button,
 * clicks and the signals they raise, menu choices by mouse and keyboard, the pressed value, names
 * read by an accessibility reader and a disabled button's greyed picture.
 */
#include "support/test_support.h"

#include "platform/errors.h"
#include "platform/toolbar.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace pt;
using namespace pt::test;
using style_t = toolbar_ctl::style_t;

namespace {

// A plain picture per index: a coloured square with its number.
QPixmap test_picture(int n) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Hues step by 47 degrees, so neighbouring indexes get clearly different colours; n = 3 gives
    // hue 141.
    p.setBrush(QColor::fromHsv((n * 47) % 360, 160, 220));
    p.setPen(Qt::black);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    // A fixed font keeps the number's drawing the same whatever the machine's default font.
    p.setFont(QFont("Liberation Sans", 7));
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString::number(n));
    return pm;
}

struct row {
    const char* caption;
    const char* tip;
    // The index passed to set_image; 0 for the separator.
    int picture;
    style_t style;
};

// A row of every style: plain and check buttons, a separator, drop-downs with menus.
const row rows[] = {
    {"Open", "Open a file", 1, style_t::button},
    {"Pin", "Keep it open", 2, style_t::check},
    {"", "", 0, style_t::separator},
    {"Print", "Print it", 3, style_t::dropdown},
    {"Show", "Show a preview", 4, style_t::button},
    {"Sort", "Sort by name", 5, style_t::dropdown},
    {"Zoom", "Make it larger", 6, style_t::dropdown},
    {"Go", "Go there", 7, style_t::button},
};
constexpr int n_rows = int(std::size(rows));

class toolbar_test : public with_app {
  protected:
    QWidget window;
    toolbar_ctl* tb = new toolbar_ctl(&window);

    void SetUp() override {
        // A fixed font keeps caption widths, and with them button widths, the same on every
        // machine.
        tb->setFont(QFont("Liberation Sans", 9));
        tb->set_image_list(test_picture);
        for (const row& r : rows) {
            // add_button returns the new index, so button 4 is Print, 6 Sort and 7 Zoom for the
            // menus added below.
            const int i = tb->add_button(r.style);
            tb->set_caption(i, r.caption);
            tb->set_tooltip(i, r.tip);
            tb->set_image(i, r.picture);
        }
        tb->add_menu_entry(4, "Print options", "OPT");
        tb->add_menu_entry(6, "By name", "NAME");
        tb->add_menu_entry(6, "By kind", "KIND");
        // Zoom gets three entries; menu_entry_key(7, 3) later reads "lrg".
        for (auto [text, key] : {std::pair{"Small", "sml"}, {"Medium", "mdm"}, {"Large", "lrg"}})
            tb->add_menu_entry(7, text, key);
        window.resize(600, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Right edge of button i, in twips.
    long right(int i) const { return tb->button_left(i) + tb->button_width(i); }
    // In the toolbar's pixel coordinates, since each tool button's parent is the toolbar.
    QPoint centre(int i) const { return tb->tool_button(i)->geometry().center(); }
};

TEST_F(toolbar_test, buttons_share_one_width_in_an_increasing_row) {
    EXPECT_EQ(tb->count(), n_rows);
    // 30 twips is the 2 px margin at 15 twips a pixel.
    EXPECT_EQ(tb->button_left(1), 30); // 2 px margin
    const long plain = tb->button_width(1);
    // At least the 24 px picture plus 8 px, that is 480 twips.
    EXPECT_GE(plain, (24 + 8) * 15);
    // Button 4 is a drop-down; the width it has beyond a plain button is taken as the arrow's.
    const long arrow = tb->button_width(4) - plain;
    EXPECT_GT(arrow, 8 * 15);
    for (int i = 2; i <= n_rows; ++i) {
        EXPECT_EQ(tb->button_left(i), right(i - 1)) << i;
        const style_t s = tb->style(i);
        // A separator is 8 px wide, 120 twips.
        const long want = s == style_t::separator  ? 8 * 15
                          : s == style_t::dropdown ? plain + arrow
                                                   : plain;
        EXPECT_EQ(tb->button_width(i), want) << i;
    }
    // The tab strips below start at 50 px.
    EXPECT_LE(tb->height(), 48);
    // For a toolbar 48 px high, a button may be at most 46 px, 690 twips.
    EXPECT_LE(tb->button_height(), (tb->height() - 2) * 15);
    EXPECT_EQ(tb->width(), window.width());

    // The widest caption sets the common width.
    tb->set_caption(1, "Wider caption here");
    // Widening button 1's caption widens the check button 2 as well, since the widest caption sets
    // one width for all.
    EXPECT_GT(tb->button_width(2), plain);
    EXPECT_EQ(tb->button_width(2), tb->button_width(1));
    // An index one past the last button throws app_error.
    EXPECT_THROW(tb->button_left(n_rows + 1), app_error);
}

TEST_F(toolbar_test, a_hidden_button_takes_no_room_and_reports_where_it_would_sit) {
    const long left6 = tb->button_left(6), width6 = tb->button_width(6);
    tb->set_visible(6, false);
    EXPECT_FALSE(tb->tool_button(6)->isVisible());
    // Button 7 moves into the hidden button's place, while button 6 still reports where it would
    // sit.
    EXPECT_EQ(tb->button_left(7), left6);
    EXPECT_EQ(tb->button_left(6), left6);
    EXPECT_EQ(tb->button_width(6), width6);
    EXPECT_EQ(tb->tool_button(7)->x() * 15, left6);
    tb->set_visible(6, true);
    EXPECT_EQ(tb->button_left(7), left6 + width6);
}

TEST_F(toolbar_test, clicks_reach_the_owner_by_index) {
    QSignalSpy clicks(tb, &toolbar_ctl::ButtonClick);
    QSignalSpy any(tb, &toolbar_ctl::Click);
    QSignalSpy downs(tb, &toolbar_ctl::MouseDown);
    tb->set_enabled(8, false);
    // Four pixels into the separator, button 3.
    const QPoint sep = QPoint(int(tb->button_left(3) / 15) + 4, 20);
    // Four pixels in from the top right of Zoom, button 7, which lands on its arrow.
    const QPoint arrow = tb->tool_button(7)->geometry().topRight() + QPoint(-4, 20);
    // Near the toolbar's right end, past the last button.
    const QPoint empty(tb->width() - 10, 10);
    struct {
        const char* what;
        QPoint at;
        int button; // 0: no ButtonClick
    } cases[] = {
        {"plain", centre(1), 1},       {"disabled", centre(8), 0},
        {"separator", sep, 0},         {"drop-down body", centre(6) - QPoint(6, 0), 6},
        {"drop-down arrow", arrow, 0}, {"empty space", empty, 0},
    };
    for (const auto& c : cases) {
        clicks.clear();
        any.clear();
        downs.clear();
        // QTest delivers to the widget it is given: the one under the point, as a real click.
        QWidget* under = tb->childAt(c.at) ? tb->childAt(c.at) : tb;
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(tb, c.at));
        // The arrow opens a popup; it is closed so that it does not take the next case's click.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        ASSERT_EQ(clicks.size(), c.button ? 1 : 0) << c.what;
        if (c.button) {
            EXPECT_EQ(clicks[0][0].toInt(), c.button) << c.what;
        }
        // Each click gives one MouseDown, even on a disabled button, the separator or empty space.
        EXPECT_EQ(downs.size(), 1) << c.what;
        // The arrow's release goes to the menu it opened.
        if (std::string(c.what) != "drop-down arrow") {
            EXPECT_EQ(any.size(), 1) << c.what;
        }
    }
    downs.clear();
    // The expected list is 2 and 3 for a right click with Shift and Ctrl, then the point 50, 10 px
    // as 750, 150 twips.
    QTest::mouseClick(tb, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(50, 10));
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs[0], (QList<QVariant>{2, 3, qlonglong(750), qlonglong(150)}));
}

TEST_F(toolbar_test, the_arrow_opens_the_menu_below_and_an_entry_reports_its_key) {
    QSignalSpy chosen(tb, &toolbar_ctl::ButtonMenuClick);
    QSignalSpy clicks(tb, &toolbar_ctl::ButtonClick);
    // Zoom's first entry, "Small", is disabled.
    tb->set_menu_entry_enabled(7, 1, false);
    EXPECT_EQ(tb->menu_entry_key(7, 3), "lrg");
    QToolButton* size = tb->tool_button(7);
    // A click 4 px from the right edge lands on the arrow, so it opens the menu instead of
    // clicking the button.
    QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(size->width() - 4, 20));
    QMenu* menu = tb->button_menu(7);
    ASSERT_TRUE(menu->isVisible());
    // The menu opens just below the button, lined up with its left edge.
    EXPECT_EQ(menu->pos(), size->mapToGlobal(QPoint(0, size->height())));
    const auto actions = menu->actions();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[0]).center());
    EXPECT_EQ(chosen.size(), 0); // disabled entry
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[1]).center());
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0], (QList<QVariant>{7, QString("mdm")}));
    // Choosing from a menu raises no ButtonClick.
    EXPECT_EQ(clicks.size(), 0);
    EXPECT_FALSE(menu->isVisible());

    // From the keyboard too.
    size->setFocus();
    // Alt+Down opens the focused drop-down's menu.
    QTest::keyClick(size, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(menu->isVisible());
    menu->close();

    // Hiding Sort's first entry leaves it in actions(), so actions()[1] is still "By kind".
    tb->set_menu_entry_visible(6, 1, false);
    EXPECT_FALSE(tb->menu_entry_visible(6, 1));
    tb->open_menu(6);
    QMenu* sort = tb->button_menu(6);
    ASSERT_TRUE(sort->isVisible());
    QTest::mouseClick(sort, Qt::LeftButton, {}, sort->actionGeometry(sort->actions()[1]).center());
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[1], (QList<QVariant>{6, QString("KIND")}));
}

TEST_F(toolbar_test, value_shows_pressed_and_a_check_button_toggles) {
    // A value of 1 shows the check button pressed; each click then toggles it.
    tb->set_value(2, 1);
    EXPECT_TRUE(tb->tool_button(2)->isChecked());
    QTest::mouseClick(tb->tool_button(2), Qt::LeftButton);
    EXPECT_EQ(tb->value(2), 0);
    QTest::mouseClick(tb->tool_button(2), Qt::LeftButton);
    EXPECT_EQ(tb->value(2), 1);
    // A plain button shows Value 1 and a click does not release it.
    EXPECT_FALSE(tb->tool_button(1)->isCheckable());
    // A plain button shows value 1 as pressed, yet it stays not checkable, and a click leaves the
    // value at 1.
    tb->set_value(1, 1);
    QTest::mouseClick(tb->tool_button(1), Qt::LeftButton);
    EXPECT_EQ(tb->value(1), 1);
    tb->set_value(1, 0);
    EXPECT_FALSE(tb->tool_button(1)->isCheckable());
}

TEST_F(toolbar_test, captions_tooltips_and_names_for_a_reader) {
    tb->set_tag(5, "PREVIEW");
    EXPECT_EQ(tb->tag(5), "PREVIEW");
    tb->set_caption(5, "");
    // The name is read as an accessibility reader would, through the button's accessible
    // interface.
    const auto name = [&](int i) {
        return QAccessible::queryAccessibleInterface(tb->tool_button(i))->text(QAccessible::Name);
    };
    EXPECT_EQ(name(1), "Open");
    // With no caption, the tooltip is the name, and the name follows when the tooltip changes.
    EXPECT_EQ(name(5), "Show a preview"); // no caption: the tooltip
    EXPECT_EQ(tb->tool_button(1)->toolTip(), "Open a file");
    EXPECT_EQ(tb->tool_button(1)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    tb->set_tooltip(5, "Show it all");
    EXPECT_EQ(name(5), "Show it all");
}

TEST_F(toolbar_test, a_disabled_button_shows_its_picture_greyed) {
    // The highest HSV saturation of any pixel in the button's rendering; test_picture fills at
    // 160, so a button drawn in colour passes 120 and a greyed one stays under 60.
    const auto most_saturated = [&](int i) {
        const QImage im = tb->tool_button(i)->grab().toImage();
        int best = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                best = std::max(best, im.pixelColor(x, y).hsvSaturation());
        return best;
    };
    EXPECT_GT(most_saturated(8), 120);
    tb->set_enabled(8, false);
    EXPECT_LT(most_saturated(8), 60);
}

} // namespace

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
    p.setBrush(QColor::fromHsv((n * 47) % 360, 160, 220));
    p.setPen(Qt::black);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    p.setFont(QFont("Liberation Sans", 7));
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString::number(n));
    return pm;
}

struct row {
    const char* caption;
    const char* tip;
    int picture;
    style_t style;
};

// The main window's row: three lists, two recipes, stock, output, tree and size tools.
const row main_row[] = {
    {"New", "Create a new shopping list", 2, style_t::button},
    {"Clear", "Clear selected list", 3, style_t::button},
    {"Lists", "List manager", 4, style_t::check},
    {"", "", 0, style_t::separator},
    {"New", "Create new recipe", 5, style_t::button},
    {"Ingrdnt", "Add ingredient", 6, style_t::button},
    {"", "", 0, style_t::separator},
    {"Stock", "Add a new stock item", 1, style_t::button},
    {"", "", 0, style_t::separator},
    {"Print", "Print selected list", 7, style_t::dropdown},
    {"Prev", "Preview list", 8, style_t::button},
    {"WP", "Open recipe in word processor", 9, style_t::button},
    {"Email", "Send recipe by email", 11, style_t::button},
    {"", "", 0, style_t::separator},
    {"Find", "Find a stock item", 12, style_t::button},
    {"Sort", "Sort stock alphatbetically", 13, style_t::dropdown},
    {"Snap", "Close all stock folders", 15, style_t::button},
    {"Size", "Make size larger", 17, style_t::dropdown},
};

class toolbar_test : public with_app {
  protected:
    QWidget window;
    toolbar_ctl* tb = new toolbar_ctl(&window);

    void SetUp() override {
        tb->setFont(QFont("Liberation Sans", 9));
        tb->set_image_list(test_picture);
        for (const row& r : main_row) {
            const int i = tb->add_button(r.style);
            tb->set_caption(i, r.caption);
            tb->set_tooltip(i, r.tip);
            tb->set_image(i, r.picture);
        }
        tb->add_menu_entry(10, "Shopping list print options", "PRNT_OPT");
        tb->add_menu_entry(16, "Sort alphabetically", "ALPHA");
        tb->add_menu_entry(16, "Sort by category", "CAT");
        for (auto [text, key] : {std::pair{"Small", "sml"}, {"Medium", "mdm"}, {"Large", "lrg"}})
            tb->add_menu_entry(18, text, key);
        window.resize(900, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    long right(int i) const { return tb->button_left(i) + tb->button_width(i); }
    QPoint centre(int i) const { return tb->tool_button(i)->geometry().center(); }
};

TEST_F(toolbar_test, buttons_share_one_width_in_an_increasing_row) {
    EXPECT_EQ(tb->count(), 18);
    EXPECT_EQ(tb->button_left(1), 30); // 2 px margin
    const long plain = tb->button_width(1);
    EXPECT_GE(plain, (24 + 8) * 15);
    const long arrow = tb->button_width(10) - plain;
    EXPECT_GT(arrow, 8 * 15);
    for (int i = 2; i <= 18; ++i) {
        EXPECT_EQ(tb->button_left(i), right(i - 1)) << i;
        const style_t s = tb->style(i);
        const long want = s == style_t::separator  ? 8 * 15
                          : s == style_t::dropdown ? plain + arrow
                                                   : plain;
        EXPECT_EQ(tb->button_width(i), want) << i;
    }
    // The tab strips below start at 50 px.
    EXPECT_LE(tb->height(), 48);
    EXPECT_LE(tb->button_height(), (tb->height() - 2) * 15);
    EXPECT_EQ(tb->width(), window.width());

    // The widest caption sets the common width.
    tb->set_caption(1, "Wider caption here");
    EXPECT_GT(tb->button_width(2), plain);
    EXPECT_EQ(tb->button_width(2), tb->button_width(1));
    EXPECT_THROW(tb->button_left(19), app_error);
}

TEST_F(toolbar_test, a_hidden_button_takes_no_room_and_reports_where_it_would_sit) {
    const long left16 = tb->button_left(16), width16 = tb->button_width(16);
    tb->set_visible(16, false);
    EXPECT_FALSE(tb->tool_button(16)->isVisible());
    EXPECT_EQ(tb->button_left(17), left16);
    EXPECT_EQ(tb->button_left(16), left16);
    EXPECT_EQ(tb->button_width(16), width16);
    EXPECT_EQ(tb->tool_button(17)->x() * 15, left16);
    tb->set_visible(16, true);
    EXPECT_EQ(tb->button_left(17), left16 + width16);
}

// The owner folds the last buttons into a More menu by three fit tests; whatever the window's
// width, what stays visible must fit, once the row up to the More button can fit at all.
TEST_F(toolbar_test, the_owners_fit_tests_leave_a_row_that_fits) {
    const auto fits = [&](int i, long w) { return right(i) + 8 * 15 <= w; };
    for (int px = 500; px <= 900; px += 3) {
        const long w = px * 15L;
        for (int i = 14; i <= 18; ++i)
            tb->set_visible(i, true);
        tb->set_caption(17, "Snap");
        if (!fits(18, w)) {
            tb->set_caption(17, "More...");
            tb->set_visible(18, false);
        }
        if (!fits(17, w)) tb->set_visible(16, false);
        if (!fits(16, w)) {
            tb->set_visible(16, false);
            tb->set_visible(15, false);
        }
        if (right(14) + tb->button_width(17) + 8 * 15 > w) continue; // too narrow for anything
        int last = 18;
        while (!tb->is_visible(last))
            --last;
        EXPECT_TRUE(fits(last, w)) << px << " px, last visible " << last;
    }
}

TEST_F(toolbar_test, clicks_reach_the_owner_by_index) {
    QSignalSpy clicks(tb, &toolbar_ctl::ButtonClick);
    QSignalSpy any(tb, &toolbar_ctl::Click);
    QSignalSpy downs(tb, &toolbar_ctl::MouseDown);
    tb->set_enabled(2, false);
    const QPoint sep = QPoint(int(tb->button_left(4) / 15) + 4, 20);
    const QPoint arrow = tb->tool_button(18)->geometry().topRight() + QPoint(-4, 20);
    const QPoint empty(tb->width() - 10, 10);
    struct {
        const char* what;
        QPoint at;
        int button; // 0: no ButtonClick
    } cases[] = {
        {"plain", centre(1), 1},       {"disabled", centre(2), 0},
        {"separator", sep, 0},         {"drop-down body", centre(16) - QPoint(6, 0), 16},
        {"drop-down arrow", arrow, 0}, {"empty space", empty, 0},
    };
    for (const auto& c : cases) {
        clicks.clear();
        any.clear();
        downs.clear();
        // QTest delivers to the widget it is given: the one under the point, as a real click.
        QWidget* under = tb->childAt(c.at) ? tb->childAt(c.at) : tb;
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(tb, c.at));
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        ASSERT_EQ(clicks.size(), c.button ? 1 : 0) << c.what;
        if (c.button) {
            EXPECT_EQ(clicks[0][0].toInt(), c.button) << c.what;
        }
        EXPECT_EQ(downs.size(), 1) << c.what;
        // The arrow's release goes to the menu it opened.
        if (std::string(c.what) != "drop-down arrow") {
            EXPECT_EQ(any.size(), 1) << c.what;
        }
    }
    downs.clear();
    QTest::mouseClick(tb, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(50, 10));
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs[0], (QList<QVariant>{2, 3, qlonglong(750), qlonglong(150)}));
}

TEST_F(toolbar_test, the_arrow_opens_the_menu_below_and_an_entry_reports_its_key) {
    QSignalSpy chosen(tb, &toolbar_ctl::ButtonMenuClick);
    QSignalSpy clicks(tb, &toolbar_ctl::ButtonClick);
    tb->set_menu_entry_enabled(18, 1, false);
    EXPECT_EQ(tb->menu_entry_key(18, 3), "lrg");
    QToolButton* size = tb->tool_button(18);
    QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(size->width() - 4, 20));
    QMenu* menu = tb->button_menu(18);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), size->mapToGlobal(QPoint(0, size->height())));
    const auto actions = menu->actions();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[0]).center());
    EXPECT_EQ(chosen.size(), 0); // disabled entry
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[1]).center());
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0], (QList<QVariant>{18, QString("mdm")}));
    EXPECT_EQ(clicks.size(), 0);
    EXPECT_FALSE(menu->isVisible());

    // From the keyboard too.
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(menu->isVisible());
    menu->close();

    tb->set_menu_entry_visible(16, 1, false);
    EXPECT_FALSE(tb->menu_entry_visible(16, 1));
    tb->open_menu(16);
    QMenu* sort = tb->button_menu(16);
    ASSERT_TRUE(sort->isVisible());
    QTest::mouseClick(sort, Qt::LeftButton, {}, sort->actionGeometry(sort->actions()[1]).center());
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[1], (QList<QVariant>{16, QString("CAT")}));
}

TEST_F(toolbar_test, value_shows_pressed_and_a_check_button_toggles) {
    tb->set_value(3, 1);
    EXPECT_TRUE(tb->tool_button(3)->isChecked());
    QTest::mouseClick(tb->tool_button(3), Qt::LeftButton);
    EXPECT_EQ(tb->value(3), 0);
    QTest::mouseClick(tb->tool_button(3), Qt::LeftButton);
    EXPECT_EQ(tb->value(3), 1);
    // A plain button shows Value 1 and a click does not release it.
    EXPECT_FALSE(tb->tool_button(1)->isCheckable());
    tb->set_value(1, 1);
    QTest::mouseClick(tb->tool_button(1), Qt::LeftButton);
    EXPECT_EQ(tb->value(1), 1);
    tb->set_value(1, 0);
    EXPECT_FALSE(tb->tool_button(1)->isCheckable());
}

TEST_F(toolbar_test, captions_tooltips_and_names_for_a_reader) {
    tb->set_tag(17, "DFLT");
    EXPECT_EQ(tb->tag(17), "DFLT");
    tb->set_caption(11, "");
    const auto name = [&](int i) {
        return QAccessible::queryAccessibleInterface(tb->tool_button(i))->text(QAccessible::Name);
    };
    EXPECT_EQ(name(6), "Ingrdnt");
    EXPECT_EQ(name(11), "Preview list"); // no caption: the tooltip
    EXPECT_EQ(tb->tool_button(6)->toolTip(), "Add ingredient");
    EXPECT_EQ(tb->tool_button(6)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    tb->set_tooltip(11, "Preview recipe");
    EXPECT_EQ(name(11), "Preview recipe");
    EXPECT_EQ(tb->image(13), 11);
}

TEST_F(toolbar_test, a_disabled_button_shows_its_picture_greyed) {
    const auto most_saturated = [&](int i) {
        const QImage im = tb->tool_button(i)->grab().toImage();
        int best = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                best = std::max(best, im.pixelColor(x, y).hsvSaturation());
        return best;
    };
    EXPECT_GT(most_saturated(12), 120);
    tb->set_enabled(12, false);
    EXPECT_LT(most_saturated(12), 60);
}

} // namespace

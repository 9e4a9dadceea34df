// The keyboard focus stays where the user works: no toolbar button takes it, and when the
// program hides or removes the control that has it, or the window comes back from another with
// nothing to give it to, it goes to the grid, the tree or the line the user clicked. A Space
// typed next acts there, never on a toolbar button (New would open "New shopping list": the
// harness fails a case at once on a window that no answer waits for).
#include "lists/lists_window.h"

#include "app/new_item_rcp.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace pt;
using namespace pt::test;

namespace {

// Weekly shown (Eggs, Milk) over Cake (2 cup flour, 1 cup sugar), the stock tree on the left.
class focus_kept : public lists_window {
  protected:
    void SetUp() override {
        seed_cake();
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (11, 1, -1, 'sugar', '1', 'cup', ' ', 1)");
        lists_window::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    recipe_page& page() { return w->page(); }
    void click(QWidget* on, QPoint at = {5, 5}) {
        QTest::mouseClick(on, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void click_tab(int strip, int tab) {
        QTabBar* t = w->TabStrip1[size_t(strip)];
        click(t, t->tabRect(tab).center());
    }
    void click_cell(int r, int c) {
        click(grid()->viewport(), {grid()->columnViewportPosition(c) + grid()->columnWidth(c) / 2,
                                   grid()->rowViewportPosition(r) + grid()->rowHeight(r) / 2});
    }
    // " ZQ" typed at the end of Milk's description, open in the grid's editor.
    void type_in_milk() {
        click_cell(1, 3);
        QLineEdit* desc = w->grid().desc_brdr;
        ASSERT_TRUE(desc->isVisible());
        click(desc, {desc->width() - 4, desc->height() / 2});
        QTest::keyClicks(desc, " ZQ");
    }
    // Once the events are over, the focus is on `where` (shown), no toolbar button has it, and a
    // Space typed there opens nothing.
    void expect_focus_on(QWidget* where) {
        QApplication::processEvents();
        QApplication::processEvents();
        for (int i = 1; i <= w->Toolbar1->count(); ++i)
            EXPECT_EQ(w->Toolbar1->tool_button(i)->focusPolicy(), Qt::NoFocus) << "button " << i;
        ASSERT_EQ(focus(), where) << (focus() ? focus()->objectName().toStdString() : "nothing");
        EXPECT_TRUE(where->isVisible());
        const size_t boxes = env->boxes.shown.size();
        QTest::keyClick(focus(), Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(env->boxes.shown.size(), boxes);
        EXPECT_EQ(focus(), where);
    }
    std::vector<QString> milk_stored() { return rows_of("groc_1", {"\"Desc\""})[0]; }
};

TEST_F(focus_kept, the_user_starts_in_the_tree_the_left_pane_shows) {
    expect_focus_on(w->stock().TreeView1);
    // The recipe tree on the left, started again.
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    restart();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    expect_focus_on(w->rtree().TreeView1);
}

// A pane switch closes an open grid row: the focus goes to the grid, where the row was.
TEST_F(focus_kept, a_pane_switch_that_closes_the_grid_row_leaves_the_focus_on_the_grid) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"the left Stock tab", [this] { click_tab(0, 0); }},
        {"View > Stock list", [this] { ASSERT_TRUE(trigger_enabled(w->mnu_view_stock)); }},
        {"View > Recipes list", [this] { ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp)); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        // The recipe tree on the left first, so that the stock commands switch the pane.
        click_tab(0, std::string(name) == "View > Recipes list" ? 0 : 1);
        type_in_milk();
        way();
        EXPECT_FALSE(w->grid().desc_brdr->isVisible());
        expect_focus_on(grid());
    }
    EXPECT_EQ(milk_stored(), std::vector<QString>{"2% ZQ ZQ ZQ"});
}

// Tab in a row's editor leaves it for the grid, which stores what it held.
TEST_F(focus_kept, tab_in_a_grid_row_leaves_it_for_the_grid) {
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab}) {
        type_in_milk();
        QTest::keyClick(focus(), k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        expect_focus_on(grid());
    }
    EXPECT_EQ(milk_stored(), std::vector<QString>{"2% ZQ ZQ"});
}

// A name window that switches the pane: the focus is on the page shown.
TEST_F(focus_kept, a_new_recipe_or_list_leaves_the_focus_on_the_page_shown) {
    on_next_window<new_item_rcp>([](new_item_rcp& d) {
        QTest::keyClicks(d.Text1, "Soup");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    click(w->Toolbar1->tool_button(5), {5, 5});
    ASSERT_FALSE(g().lv_l_not_r);
    ASSERT_EQ(page().title->text(), "Soup");
    // The window manager activates the window again once the name window has gone.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
    ASSERT_EQ(focus(), page().Text1);
    // Typed on the new recipe's page, as after a click in its body.
    QTest::keyClicks(focus(), "Boil water");
    EXPECT_TRUE(page().Text1->toPlainText().startsWith("Boil water"));

    on_next_window<new_item_rcp>([](new_item_rcp& d) {
        QTest::keyClicks(d.Text1, "Party");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    click(w->Toolbar1->tool_button(1), {5, 5});
    ASSERT_TRUE(g().lv_l_not_r);
    ASSERT_EQ(w->windowTitle(), "Pantrova (Party list)");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    expect_focus_on(grid());
    EXPECT_EQ(rows_of("list_name", {"list_name"}), (table_rows{{"Weekly"}, {"Market"}, {"Party"}}));
}

// The views' return after a hold hides and shows again the page under a line the user clicked:
// the line keeps the focus.
TEST_F(focus_kept, the_views_return_leaves_the_focus_on_the_line_clicked) {
    click_tab(1, 1);
    recipe_page& p = page();
    click(p.ingred[0]);
    ASSERT_TRUE(p.ing_flt_txtQty->isVisible());
    p.ing_flt_txtQty->selectAll();
    QTest::keyClicks(p.ing_flt_txtQty, "5");
    outside_lock hold(env->db_file(), -1, held::writers_only);
    seed("PRAGMA busy_timeout = 50");
    env->boxes.answer(ans_ok);
    click(w->stock().TreeView1->viewport(), {5, w->stock().TreeView1->height() - 4});
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    auto* again = w->findChild<QTimer*>(QStringLiteral("show_stored"));
    ASSERT_NE(again, nullptr);
    // Sugar opened (the return waits), the hold ended, then flour clicked: the press closes
    // sugar, the click only shows the page, and the return runs.
    click(p.ingred[1]);
    ASSERT_TRUE(p.ing_flt_txtQty->isVisible());
    hold.release();
    click(p.ingred[0]);
    ASSERT_FALSE(p.ing_flt_txtQty->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([again] { return !again->isActive(); }, 5000));
    expect_focus_on(p.ingred[0]);
    EXPECT_EQ(p.ingred[0]->text(), "2 cup flour");
}

} // namespace

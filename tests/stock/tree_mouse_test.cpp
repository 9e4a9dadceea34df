/*
 * Tests mouse handling in the stock and recipe trees. Covered: the light beside an item, which
 * ticks it on or off the shopping list; the floating buttons that follow a click; drops that move
 * items to categories and recipes to folders; the drag threshold; and clicks beside a node's text.
 * The tree_clicks fixture builds on catalogue and expands every node, so item rows have places to
 * click. Its helpers turn a node's rectangle into pixel points and send real pointer presses and
 * releases through the window system's path. Each test then checks the database rows, node tags,
 * status bar text or the shared g() state that the clicks changed.
 */
#include "catalogue_fixture.h"

#include "platform/drag.h"
#include "platform/flex_grid.h"
#include "stock/tree_mouse.h"
#include "support/drag.h"

using namespace pt;
using namespace pt::test;

namespace {

// Every test starts with the window active and all folders open, so node_rect gives a rectangle
// for each item under its category.
class tree_clicks : public catalogue {
  protected:
    // The processEvents call lets the expanded tree lay out its rows before any test measures
    // them.
    void SetUp() override {
        catalogue::SetUp();
        w->activateWindow();
        w->stock().TreeView1->expandAll();
        QApplication::processEvents();
    }
    // Pixels in the tree: the middle of a node's text, or of its light.
    QPoint text_point(const QString& key) {
        // Four pixels in from the text's left edge lands on the text itself, whatever its length.
        const QRect r = stock_tree()->node_rect(node(key), true);
        return {pixels_x(r.left()) + 4, pixels_y(r.center().y())};
    }
    QPoint light_point(const QString& key) {
        const QRect text = stock_tree()->node_rect(node(key), true);
        const QRect whole = stock_tree()->node_rect(node(key), false);
        // The light sits in the gap between the node's whole rectangle and its text, and the point
        // is a quarter of that gap back from the text. For example, whole.left 100 and text.left
        // 180 give 180 - 80/4 = 160.
        return {pixels_x(text.left() - (text.left() - whole.left()) / 4),
                pixels_y(text.center().y())};
    }
    // Press and release go to the same point, and processEvents then runs whatever the handlers
    // posted before the test checks anything.
    void click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        pointer_press(stock_tree(), p, b);
        pointer_release(stock_tree(), p, b);
        QApplication::processEvents();
    }
    // The tests use index 0 as add-to-list, 1 as add-to-recipe and 2 as locate.
    QLabel* btn(int i) { return w->stock().flt_btn[size_t(i)]; }
    // Like click, but for any tree and with the left button only; the recipe tests need it.
    void click_in(QWidget* tree, QPoint p) {
        pointer_press(tree, p);
        pointer_release(tree, p);
        QApplication::processEvents();
    }
};

// One light click sets to_get to 1 and Status from 6 to 7, and the node's tag and image follow
// Status. A second click reverts both.
TEST_F(tree_clicks, the_light_ticks_and_unticks_the_one_entry) {
    click(light_point("item0001"));
    EXPECT_EQ(rows_of("groc_1", {"key_id", "to_get"}), (table_rows{{"1", "1"}}));
    EXPECT_EQ(rows_of("items_1", {"Status"}), (table_rows{{"7"}, {"5"}, {"5"}}));
    EXPECT_EQ(tree_view::tag_of(node("item0001")), "7");
    EXPECT_EQ(tree_view::image_of(node("item0001")), 7);
    EXPECT_EQ(status_text(), "Active On Home list :: Dairy category");

    click(light_point("item0001"));
    EXPECT_EQ(rows_of("groc_1", {"key_id", "to_get"}), (table_rows{{"1", "0"}}));
    EXPECT_EQ(rows_of("items_1", {"Status"}), (table_rows{{"6"}, {"5"}, {"5"}}));
    EXPECT_EQ(tree_view::tag_of(node("item0001")), "6");
    EXPECT_EQ(status_text(), "Inactive On Home list :: Dairy category");

    // The text is not the light.
    click(text_point("item0001"));
    // Still 0 after the text click: only the light toggles.
    EXPECT_EQ(rows_of("groc_1", {"to_get"}), (table_rows{{"0"}}));
}

// After the seeding, item 1 is tied to two groc_1 rows, both to buy. The tag is forced to "8" so
// that any rewrite by the click would show.
TEST_F(tree_clicks, a_light_with_two_entries_to_buy_changes_nothing) {
    seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (2, 'Milk', 1)");
    seed("UPDATE groc_1 SET to_get = 1");
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (2, 2, 1, 2)");
    tree_view::set_tag(node("item0001"), "8");
    click(light_point("item0001"));
    EXPECT_EQ(rows_of("groc_1", {"to_get"}), (table_rows{{"1"}, {"1"}}));
    EXPECT_EQ(tree_view::tag_of(node("item0001")), "8");
}

TEST_F(tree_clicks, floating_buttons_follow_the_item_and_the_page) {
    // Cheese is on no list, so only the add button shows, and its tooltip names the Home list.
    click(text_point("item0002")); // Cheese, on no list, Home shown
    EXPECT_TRUE(btn(0)->isVisible());
    EXPECT_EQ(btn(0)->toolTip(), "Add Cheese to Home list");
    EXPECT_FALSE(btn(2)->isVisible());
    // Beside the node, left of its picture.
    EXPECT_LT(btn(0)->geometry().right(),
              stock_tree()->geometry().left() + text_point("item0002").x());

    click(text_point("item0001")); // Milk, on Home
    EXPECT_FALSE(btn(0)->isVisible());
    EXPECT_TRUE(btn(2)->isVisible());
    EXPECT_EQ(btn(2)->toolTip(), "Locate Milk on shopping lists");

    click(text_point("cat0001"));
    EXPECT_FALSE(btn(0)->isVisible());

    // An active recipe has to be set before the recipe pages open, since the add-to-recipe tooltip
    // and accessible name use arcp_name.
    g().arcp = 1;
    g().arcp_name = "Pie";
    w->mnu_view_rcpepages->trigger();
    click(text_point("item0003"));
    EXPECT_TRUE(btn(1)->isVisible());
    EXPECT_EQ(btn(1)->toolTip(), "Add Bread to Pie recipe");
    EXPECT_EQ(btn(1)->accessibleName(), "Add Bread to Pie recipe");
}

TEST_F(tree_clicks, the_locate_button_marks_the_items_row_and_turns_to_its_list) {
    // The grid shows Home with Milk's entry in its second row.
    flex_grid* grid = w->grid().Listview1;
    // Two grid rows are laid out by hand. Row 1 is the one the locate button should find.
    grid->set_Rows(2);
    w->grid().set_rows(
        {grid_row{9, 1, 2, true, false, true}, grid_row{1, 1, 1, false, false, true}});
    click(text_point("item0001"));
    ASSERT_TRUE(btn(2)->isVisible());
    QTest::mouseClick(btn(2), Qt::LeftButton);
    // Locating bolds column 2 of row 1 only and makes that cell current. It also hides the button
    // and stores the list in both g().alist and the saved preference.
    EXPECT_TRUE(grid->bold(1, 2));
    EXPECT_FALSE(grid->bold(0, 2));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_FALSE(btn(2)->isVisible());
    EXPECT_EQ(g().alist, 1);
    EXPECT_EQ(pref("alist"), "1");

    // An item only on Work turns the grid to Work.
    seed("UPDATE tie SET List = 2");
    click(text_point("item0001"));
    QTest::mouseClick(btn(2), Qt::LeftButton);
    EXPECT_EQ(g().alist, 2);
    // The next start shows the list turned to.
    EXPECT_EQ(pref("alist"), "2");
    // The reloaded program reads alist back from the preference written by the locate click.
    restart();
    EXPECT_EQ(g().alist, 2);
}

TEST_F(tree_clicks, the_add_button_puts_an_unlisted_item_on_the_list_and_goes) {
    click(text_point("item0002"));
    ASSERT_TRUE(btn(0)->isVisible());
    QTest::mouseClick(btn(0), Qt::LeftButton);
    // stock_to_list is the shopping lists' to test; the button's own part:
    EXPECT_EQ(g().edit_mode, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(btn(i)->isVisible());
}

TEST_F(tree_clicks, a_drop_on_an_item_moves_the_dragged_item_to_its_category) {
    // Item 3 lies in category 2, so dropping Milk on it moves Milk's row and node into category 2.
    // The drop also ends drag_on and leaves Milk as cur_item.
    drag(stock_tree(), text_point("item0001"), stock_tree(), text_point("item0003"));
    EXPECT_EQ(rows_of("items_1", {"key_id", "cat"}),
              (table_rows{{"1", "2"}, {"2", "1"}, {"3", "2"}}));
    EXPECT_EQ(node("item0001")->parent(), node("cat0002"));
    EXPECT_FALSE(g().drag_on);
    EXPECT_EQ(g().cur_item, 1);
    // The next click is a click like any other.
    click(text_point("item0002"));
    EXPECT_EQ(status_text(), "Not listed :: Dairy category");

    // Right of a short text the row is still found; on OTHER it goes to category 0.
    QPoint other = text_point("cat0000");
    // Sixty pixels right of the OTHER folder's text is past its short label but still on its row.
    // The drop there sets cat to 0.
    other.rx() += 60;
    drag(stock_tree(), text_point("item0002"), stock_tree(), other);
    EXPECT_EQ(rows_of("items_1", {"cat"}), (table_rows{{"2"}, {"0"}, {"2"}}));
}

TEST_F(tree_clicks, a_recipe_dropped_on_a_folder_is_filed_there) {
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    tree_view* r = recipe_tree();
    r->expandAll();
    QApplication::processEvents();
    // Same point as text_point, but measured on the recipe tree.
    const auto at = [r](QTreeWidgetItem* n) {
        const QRect t = r->node_rect(n, true);
        return QPoint(pixels_x(t.left()) + 4, pixels_y(t.center().y()));
    };
    drag(r, at(node("rcp0002")), r, at(node("rcat14")));
    EXPECT_EQ(rows_of("recipe_1", {"key_id", "cat"}), (table_rows{{"1", "13"}, {"2", "14"}}));
    EXPECT_EQ(node("rcp0002")->parent(), node("rcat14"));
    EXPECT_FALSE(g().drag_on);
}

TEST_F(tree_clicks, a_recipe_dropped_below_the_last_row_stays_where_it_was) {
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    tree_view* r = recipe_tree();
    r->expandAll();
    QApplication::processEvents();
    const QRect tart = r->node_rect(node("rcp0002"), true);
    const QPoint from(pixels_x(tart.left()) + 4, pixels_y(tart.center().y()));
    const QPoint below(from.x(), r->height() - 8);
    // This guard makes sure the drop point really has no row under it. Without it, the test could
    // pass by dropping on a node.
    ASSERT_EQ(r->itemAt(r->viewport()->mapFrom(r, below)), nullptr) << "no row down there";
    drag(r, from, r, below);
    EXPECT_EQ(rows_of("recipe_1", {"key_id", "cat"}), (table_rows{{"1", "13"}, {"2", "13"}}));
    EXPECT_EQ(node("rcp0002")->parent(), node("rcat13"));
    EXPECT_FALSE(g().drag_on);
    // The program goes on: the next click opens the recipe.
    click_in(r, from);
    EXPECT_EQ(g().arcp, 2);
}

TEST_F(tree_clicks, a_click_beside_a_nodes_text_makes_that_node_the_one_in_hand) {
    const QRect whole = stock_tree()->node_rect(node("item0002"), false); // Cheese
    const int y = pixels_y(whole.center().y());
    const QPoint right_of_text(pixels_x(whole.right()) + 30, y);
    const QPoint left_of_picture(pixels_x(whole.left()) - 4, y);
    // Both probe points must stay inside the viewport; otherwise the click would miss the tree.
    ASSERT_LT(right_of_text.x(), stock_tree()->viewport()->width());
    ASSERT_GT(left_of_picture.x(), 0);
    for (const QPoint p : {right_of_text, left_of_picture}) {
        SCOPED_TRACE(p.x());
        // Selecting Milk first makes the change of cur_item to 2 observable on each pass.
        click(text_point("item0001")); // Milk first
        ASSERT_EQ(g().cur_item, 1);
        click(p);
        // What the tree highlights is what the status bar, the menus and the keys act on.
        EXPECT_EQ(stock_tree()->SelectedItem(), node("item0002"));
        EXPECT_EQ(g().cur_item, 2);
        EXPECT_EQ(status_text(), "Not listed :: Dairy category");
        EXPECT_EQ(w->mnu_edit_stock_to_list->text(), "Add Cheese to shopping list");
        EXPECT_EQ(w->mnu_tv_ai->text(), "Add Cheese to Home list");
    }
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_stock_to_list));
    // The newest tie row names item 2 on list 1. This shows that the menu command acted on Cheese,
    // the node clicked beside.
    EXPECT_EQ(rows_of("tie", {"item_id", "List"}).back(), (std::vector<QString>{"2", "1"}));

    // The Delete key takes the node beside whose text the click was.
    click(text_point("item0001"));
    click(QPoint(pixels_x(stock_tree()->node_rect(node("item0003"), false).right()) + 30,
                 pixels_y(stock_tree()->node_rect(node("item0003"), false).center().y())));
    EXPECT_EQ(g().cur_item, 3);
    QTest::keyClick(stock_tree(), Qt::Key_Delete); // Bread is on no list: no question
    // Only item 3's row is gone, because Delete acted on the node selected beside its text.
    EXPECT_EQ(keys_of("items_1"), (std::vector<int>{1, 2}));

    // A folder's open-and-close mark opens or closes it and selects nothing.
    const QRect dairy = stock_tree()->visualItemRect(node("cat0001"));
    const QPoint mark = stock_tree()->viewport()->mapTo(
        stock_tree(), QPoint(dairy.left() - stock_tree()->indentation() / 2, dairy.center().y()));
    const QTreeWidgetItem* before = stock_tree()->SelectedItem();
    const QString status = status_text();
    click(mark);
    EXPECT_FALSE(node("cat0001")->isExpanded());
    EXPECT_EQ(stock_tree()->SelectedItem(), before);
    EXPECT_EQ(status_text(), status);
}

TEST_F(tree_clicks, a_recipe_folder_counts_by_its_text_and_brings_the_page_by_its_picture) {
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    ASSERT_TRUE(g().lv_l_not_r);
    tree_view* r = recipe_tree();
    QTreeWidgetItem* desserts = node("rcat13");
    r->scrollToItem(desserts);
    const QRect text = r->node_rect(desserts, true), whole = r->node_rect(desserts, false);
    // These asserts pin the layout so that the text point and the picture point fall on opposite
    // sides of one x value.
    ASSERT_GT(text.left(), 550);
    const QPoint on_text(pixels_x(text.left()) + 4, pixels_y(text.center().y()));
    pointer_press(r, on_text, Qt::RightButton);
    pointer_release(r, on_text, Qt::RightButton);
    // The right click on the folder text only reports the count. It opens no menu, enables no
    // delete, and keeps lv_l_not_r.
    EXPECT_EQ(status_text(), "desserts:  2 recipes");
    EXPECT_FALSE(w->mnu_tv_r_menu->isVisible());
    EXPECT_FALSE(w->mnu_tv_r_del->isEnabled());
    EXPECT_TRUE(g().lv_l_not_r);

    const QPoint on_picture(pixels_x(whole.left()) + 2, pixels_y(text.center().y()));
    ASSERT_LE(whole.left() + 30, 550);
    pointer_press(r, on_picture);
    pointer_release(r, on_picture);
    // A left click on the folder picture clears lv_l_not_r, the flag the right click on the text
    // left set.
    EXPECT_FALSE(g().lv_l_not_r);
}

TEST_F(tree_clicks, a_drag_starts_past_fifty_twips_with_the_left_button_alone) {
    const QPoint p = text_point("item0003");
    struct step {
        Qt::MouseButton button;
        int dx; // pixels: 3 px are 45 twips, 4 px 60
        bool drags;
    };
    const step steps[] = {
        {Qt::LeftButton, 3, false}, {Qt::LeftButton, 4, true}, {Qt::RightButton, 8, false}};
    for (const step& st : steps) {
        SCOPED_TRACE(st.dx);
        pointer_press(stock_tree(), p, st.button);
        pointer_move(stock_tree(), p + QPoint(st.dx, 0));
        EXPECT_EQ(drag_active(), st.drags);
        EXPECT_EQ(g().drag_on, st.drags);
        if (st.drags) {
            EXPECT_EQ(w->stock().drag_label_tree->property("Tag").toString(), "Bread");
            // 90 * 5 / 15 evaluates to 30.
            EXPECT_EQ(w->stock().drag_label_tree->width(), 90 * 5 / 15);
            cancel_drag();
            // A cancelled drag leaves nothing set behind it.
            EXPECT_FALSE(g().drag_on);
        }
        pointer_release(stock_tree(), p + QPoint(st.dx, 0), st.button);
        QApplication::processEvents();
    }
    // No category changed: each drag was cancelled or never started.
    EXPECT_EQ(rows_of("items_1", {"cat"}), (table_rows{{"1"}, {"1"}, {"2"}}));
}

TEST_F(tree_clicks, a_release_after_a_press_that_committed_the_ingredient_editor_is_ignored) {
    w->mnu_view_rcpepages->trigger();
    w->page().ing_flt_txtQty->show();
    // With a name in the item field, committing the editor closes it, which the check after the
    // click confirms.
    w->page().ing_flt_txtItem->setText("flour"); // a line with its name: the commit closes it
    ASSERT_TRUE(w->page().ing_flt_txtQty->isVisible());
    w->StatusBar1_panel[0]->setText("before");
    click(text_point("item0003"));
    // The press commits the editor and still selects Bread. The release is then ignored, which the
    // checks below confirm.
    EXPECT_EQ(g().cur_item, 3);
    EXPECT_FALSE(w->page().ing_flt_txtQty->isVisible());
    // The release neither acts on a node nor leaves a drag armed.
    EXPECT_EQ(status_text(), "before");
    EXPECT_FALSE(btn(1)->isVisible());
    EXPECT_FALSE(w->stock().tree_armed);
}

TEST_F(tree_clicks, the_selected_nodes_text_gives_its_place) {
    stock_tree()->clearSelection();
    // With nothing selected, both places read 0.
    EXPECT_EQ(get_indent(*w, 0), 0.0f);
    EXPECT_EQ(get_topdent(*w), 0.0f);
    select("item0002");
    const QRect r = stock_tree()->node_rect(node("item0002"), true);
    // The place is the tree's offset plus the text's left and top from node_rect.
    EXPECT_EQ(get_indent(*w, 0), float(tw_left(stock_tree()) + r.left()));
    EXPECT_EQ(get_topdent(*w), float(tw_top(stock_tree()) + r.top()));
}

} // namespace

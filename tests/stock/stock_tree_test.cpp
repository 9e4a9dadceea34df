/*
 * Drives the main window's stock tree through seeded rows, mouse clicks, keys, menus and the
 * name-entry window, then checks the tree's nodes, images, tags, status text, popup captions,
 * stored rows, preferences and the message boxes shown. The stock_window fixture seeds categories,
 * items, two lists and one list entry in SetUp. Each test may change rows or preferences and then
 * calls start(), which loads the window from them. Box answers are queued on env->boxes, and
 * on_next_window handlers are set, before the action that shows the box or window. The renaming
 * fixture adds in-place editing from the popup, plus a snapshot of every stored name that proves a
 * refused edit wrote nothing.
 */
#include "core/main_window_support.h"
#include "stock_fixtures.h"

#include "app/new_item_rcp.h"
#include "lists/list_grid.h"
#include "platform/flex_grid.h"
#include "platform/toolbar.h"
#include "platform/tree_view.h"
#include "recipes/recipe_page.h"
#include "support/drag.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace pt;
using namespace pt::test;

namespace {

// Categories Dairy, Bakery and OTHER; items Milk and Cheese (Dairy) and Bread (Bakery); lists
// Home and Work; Milk once on Home, not to buy. Dairy was left open.
class stock_window : public with_main {
  protected:
    // Runs before any test body, so a test can still alter these rows before it calls start(). The
    // stored alist preference of 1 makes Home the current list once the window loads.
    void SetUp() override {
        // Expand is the stored open state of each folder: only Dairy has 1, which is why the first
        // test expects Dairy open and Bakery closed.
        seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 0), "
             "(1, 'Dairy', 1), (2, 'Bakery', 0)");
        // Each item's Status value comes back unchanged as its node's image and tag in the first
        // test; Milk is the only item that differs.
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Milk', 1, 6), "
             "(2, 'Cheese', 1, 5), (3, 'Bread', 2, 5)");
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Home', 1), "
             "(2, 'Work', 0)");
        // The tie row below links this entry (groc_id 1) to Milk (item_id 1) on list 1. With
        // to_get 0, the clicked Milk is expected to show "Inactive On Home list".
        seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (1, 'Milk', 0)");
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 1, 1, 1)");
        put("alist", "1");
    }
    // Loads the window from whatever the database and preferences hold at the moment of the call.
    void start() { load_normal_window(); }
    tree_view* tree() { return w->stock().TreeView1; }
    // Nodes are looked up by key: "cat" or "item" followed by the row key padded to four digits,
    // as "cat0001". Longer keys keep all their digits, as "item12000".
    QTreeWidgetItem* node(const char* key) { return tree()->node(QString::fromLatin1(key)); }
    QStringList texts(QTreeWidgetItem* parent = nullptr) {
        QStringList out;
        // With no parent the invisible root is read, so the default lists the top-level nodes:
        // folders by category, or bare items when the tree is alphabetic.
        QTreeWidgetItem* p = parent ? parent : tree()->invisibleRootItem();
        for (int i = 0; i < p->childCount(); ++i)
            out << p->child(i)->text(0);
        return out;
    }
    // A click on the node's text, as the user makes it.
    void click(QTreeWidgetItem* n, Qt::MouseButton button = Qt::LeftButton) {
        // ASSERT inside a void helper returns only from the helper; the calling test keeps running
        // and is marked failed.
        ASSERT_NE(n, nullptr);
        // Brings the node into the viewport first, so that the point computed from its rectangle
        // lands on the node.
        tree()->scrollToItem(n);
        const QRect r = tree()->node_rect(n, true);
        const QPoint p(int(r.center().x() / 15), int(r.center().y() / 15));
        pointer_press(tree(), p, button);
        pointer_release(tree(), p, button);
        // A right click opens the tree's popup. Hiding it keeps only the popup's item states to
        // check and leaves no menu open for the next step.
        w->mnu_tv_menu->hide();
    }
    // The first status-bar panel; clicks write the node's description here, and the clicks test
    // expects the tooltip to carry the same text.
    QString status() { return w->StatusBar1_panel[0]->text(); }
    // The recipe tree shown from its tab, with a category folder (recip_load may have made it).
    QTreeWidgetItem* show_recipe_folder(const char* key, const char* text) {
        // Switches the tab strip to its second tab before triggering the recipe view.
        w->TabStrip1[0]->setCurrentIndex(1);
        EXPECT_TRUE(trigger_enabled(w->mnu_view_rcp));
        tree_view* r = w->rtree().TreeView1;
        QTreeWidgetItem* folder = r->node(QString::fromLatin1(key));
        // A folder is added, with image 3, only when loading did not already make one, so repeated
        // calls with the same key return the same node.
        return folder ? folder : r->add_node(nullptr, QString::fromLatin1(key), text, 3);
    }
    // Types over the label being edited and ends with Enter.
    static void type_label(tree_view* t, const QString& text) {
        // The line edit exists only while a label edit is open; without one the helper fails and
        // returns before typing.
        auto* editor = t->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits once the editor has had the key
    }
};

// Traces the seeds: Dairy, stored open, is expanded with image 2; Bakery, stored closed, stays
// collapsed with image 1 and tag "1". Top-level folders are in alphabetic order except OTHER,
// which comes last.
TEST_F(stock_window, the_tree_by_category_shows_folders_and_lights) {
    start();
    EXPECT_EQ(texts(), QStringList({"Bakery", "Dairy", "OTHER"}));
    EXPECT_EQ(texts(node("cat0001")), QStringList({"Cheese", "Milk"}));
    EXPECT_EQ(texts(node("cat0002")), QStringList{"Bread"});
    EXPECT_TRUE(node("cat0001")->isExpanded());
    EXPECT_EQ(tree_view::image_of(node("cat0001")), 2);
    EXPECT_FALSE(node("cat0002")->isExpanded());
    EXPECT_EQ(tree_view::image_of(node("cat0002")), 1);
    EXPECT_EQ(tree_view::tag_of(node("cat0002")), "1");
    // An empty OTHER has no picture and the usual colour.
    EXPECT_EQ(tree_view::image_of(node("cat0000")), 0);
    // Contrast with the next test, where OTHER holding items turns red.
    EXPECT_NE(node("cat0000")->foreground(0).color(), QColor(255, 0, 0));
    // Each item's image and its tag text both equal its Status column: 6 for Milk, 5 for the
    // others.
    for (const auto& [key, code] : {std::pair{"item0001", 6}, {"item0002", 5}, {"item0003", 5}}) {
        EXPECT_EQ(tree_view::image_of(node(key)), code) << key;
        EXPECT_EQ(tree_view::tag_of(node(key)), QString::number(code)) << key;
    }
}

// With OTHER's row deleted and Jam pointing at category 9, which has no row, loading is expected
// to recreate row 0 closed and to gather Jam under OTHER. Bakery is set open but loses Bread, and
// the rows expected afterwards show its Expand back at 0.
TEST_F(stock_window, other_is_made_red_and_holds_items_whose_category_is_gone) {
    seed("DELETE FROM cat WHERE key_id = 0");
    seed("UPDATE cat SET Expand = 1 WHERE key_id = 2");
    seed("DELETE FROM items_1 WHERE key_id = 3");
    seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (4, 'Salt', 0, 5), "
         "(5, 'Jam', 9, 5), (12000, 'Tea', 0, 5), (12001, 'Rice', 0, 5)");
    start();
    EXPECT_EQ(texts(), QStringList({"Bakery", "Dairy", "OTHER"}));
    EXPECT_EQ(rows_of("cat", {"key_id", "cat_desc", "Expand"}),
              (table_rows{{"0", "OTHER", "0"}, {"1", "Dairy", "1"}, {"2", "Bakery", "0"}}));
    QTreeWidgetItem* other = node("cat0000");
    EXPECT_EQ(texts(other), QStringList({"Jam", "Rice", "Salt", "Tea"}));
    EXPECT_EQ(tree_view::image_of(other), 3);
    EXPECT_EQ(other->foreground(0).color(), QColor(255, 0, 0));
    // Keys past four digits keep nodes of their own.
    EXPECT_EQ(tree_view::number_of(node("item12000")), 12000);
    EXPECT_EQ(tree_view::number_of(node("item12001")), 12001);
}

// The alphabetic order drops the folders, keeps each item's image, stores "alpha" under the sort
// preference and swaps the checks on the two menu items. restart() then reloads the same order
// from that preference.
TEST_F(stock_window, the_alphabetic_order_shows_only_items_and_survives_a_restart) {
    start();
    ASSERT_TRUE(trigger_enabled(w->mnu_view_sort_alpha));
    EXPECT_EQ(texts(), QStringList({"Bread", "Cheese", "Milk"}));
    EXPECT_EQ(tree_view::image_of(node("item0001")), 6);
    EXPECT_EQ(pref("sort"), "alpha");
    EXPECT_TRUE(w->mnu_view_sort_alpha->isChecked());
    EXPECT_FALSE(w->mnu_view_sort_cat->isChecked());
    restart();
    EXPECT_EQ(texts(), QStringList({"Bread", "Cheese", "Milk"}));

    // The order the tree already has changes nothing, not even the preference.
    env->writes.clear();
    w->stock().sort_by_alpha();
    EXPECT_TRUE(env->writes.empty());
    ASSERT_TRUE(trigger_enabled(w->mnu_view_sort_cat));
    EXPECT_EQ(texts(), QStringList({"Bakery", "Dairy", "OTHER"}));
    EXPECT_EQ(pref("sort"), "cat");
}

TEST_F(stock_window, the_toolbar_and_more_menu_sort_the_stock_tree) {
    start();
    // The more menu and the toolbar flip g().sort_alpha both ways. The toolbar click passed 16 is
    // expected to return the tree to category order.
    w->mnu_more_sort_alpha->trigger();
    EXPECT_TRUE(g().sort_alpha);
    EXPECT_EQ(texts(), QStringList({"Bread", "Cheese", "Milk"}));
    w->Toolbar1_ButtonClick(16);
    EXPECT_FALSE(g().sort_alpha);
    EXPECT_EQ(texts(), QStringList({"Bakery", "Dairy", "OTHER"}));
}

// All folders are stored open, and Bread is moved to OTHER so that OTHER has items and opens too.
// Closing all is expected to give Dairy image 1, to leave OTHER at image 3 and to write 0 into
// every Expand row.
TEST_F(stock_window, close_all_folders_clears_every_stored_open_state) {
    seed("UPDATE cat SET Expand = 1");
    seed("UPDATE items_1 SET cat = 0 WHERE key_id = 3");
    start();
    ASSERT_TRUE(node("cat0000")->isExpanded());
    ASSERT_TRUE(trigger_enabled(w->mnu_view_cntrct_all));
    for (const char* key : {"cat0000", "cat0001", "cat0002"})
        EXPECT_FALSE(node(key)->isExpanded()) << key;
    EXPECT_EQ(tree_view::image_of(node("cat0001")), 1);
    EXPECT_EQ(tree_view::image_of(node("cat0000")), 3);
    EXPECT_EQ(rows_of("cat", {"Expand"}), (table_rows{{"0"}, {"0"}, {"0"}}));
}

TEST_F(stock_window, opening_and_closing_a_folder_is_stored_but_not_while_loading) {
    start();
    // Opening Bakery writes 1 into its row and sets image 2. Closing Dairy writes 0.
    tree_view::set_Expanded(node("cat0002"), true);
    EXPECT_EQ(tree_view::image_of(node("cat0002")), 2);
    EXPECT_EQ(rows_of("cat", {"Expand"}), (table_rows{{"0"}, {"1"}, {"1"}}));
    tree_view::set_Expanded(node("cat0001"), false);
    EXPECT_EQ(rows_of("cat", {"Expand"}), (table_rows{{"0"}, {"0"}, {"1"}}));
    // While g().loading is set, the same call leaves both the image and the stored row as they
    // were.
    g().loading = true;
    tree_view::set_Expanded(node("cat0001"), true);
    EXPECT_EQ(tree_view::image_of(node("cat0001")), 1);
    EXPECT_EQ(rows_of("cat", {"Expand"}), (table_rows{{"0"}, {"0"}, {"1"}}));
}

TEST_F(stock_window, clicks_show_the_status_of_an_item_and_the_size_of_a_category) {
    start();
    // Clicking an item makes it current (cur_item 1), describes its list state and category in the
    // status bar, and names it in the edit menu's add command.
    click(node("item0001"));
    EXPECT_EQ(status(), "Inactive On Home list :: Dairy category");
    EXPECT_EQ(w->StatusBar1_panel[0]->toolTip(), status());
    EXPECT_EQ(g().cur_item, 1);
    EXPECT_EQ(w->mnu_edit_stock_to_list->text(), "Add Milk to shopping list");
    // A category click counts its items: Dairy holds Milk and Cheese, hence 2.
    click(node("cat0001"));
    EXPECT_EQ(status(), "Dairy category: 2 stock items");
    EXPECT_EQ(w->mnu_edit_rn_cat->text(), "Rename Dairy category");
}

TEST_F(stock_window, the_popup_states_follow_the_node_right_clicked) {
    start();
    // The left click selects Dairy, yet the popup captions follow Cheese, the node right-clicked
    // after it.
    click(node("cat0001"));
    // For an item the item rename entry is shown and the category one hidden. The add command
    // names the current list, Home.
    click(node("item0002"), Qt::RightButton);
    EXPECT_EQ(w->mnu_tv_edit->text(), "Edit stock item Cheese");
    EXPECT_TRUE(w->mnu_tv_edit->isEnabled());
    EXPECT_EQ(w->mnu_tv_di->text(), "Delete stock item Cheese");
    EXPECT_TRUE(w->mnu_tv_rename->isVisible());
    EXPECT_FALSE(w->mnu_tv_rn->isVisible());
    EXPECT_EQ(w->mnu_tv_ai->text(), "Add Cheese to Home list");
    EXPECT_TRUE(w->mnu_tv_ai->isEnabled());
    EXPECT_TRUE(w->mnu_tv_move->isEnabled());
    EXPECT_FALSE(w->mnu_tv_air->isEnabled()); // the grid is shown, not a recipe

    // OTHER keeps its rename and delete entries visible but disabled, with captions naming no
    // category. The item commands go generic and disabled.
    click(node("cat0000"), Qt::RightButton);
    EXPECT_EQ(w->mnu_tv_rn->text(), "Rename category");
    EXPECT_FALSE(w->mnu_tv_rn->isEnabled());
    EXPECT_TRUE(w->mnu_tv_rn->isVisible());
    EXPECT_EQ(w->mnu_tv_dc->text(), "Delete category");
    EXPECT_FALSE(w->mnu_tv_dc->isEnabled());
    EXPECT_FALSE(w->mnu_tv_edit->isEnabled());
    EXPECT_EQ(w->mnu_tv_edit->text(), "Edit stock item");
    EXPECT_FALSE(w->mnu_tv_rename->isVisible());

    // An ordinary category can be deleted by name, while adding to a list needs an item, so that
    // entry reverts to its generic, disabled caption.
    click(node("cat0002"), Qt::RightButton);
    EXPECT_EQ(w->mnu_tv_dc->text(), "Delete Bakery category");
    EXPECT_TRUE(w->mnu_tv_dc->isEnabled());
    EXPECT_EQ(w->mnu_tv_ai->text(), "Add to shopping list");
    EXPECT_FALSE(w->mnu_tv_ai->isEnabled());
}

TEST_F(stock_window, the_add_to_list_caption_cuts_long_names_and_follows_the_shown_list) {
    // 28 'a' plus "bcdef" makes a 33-character name, long enough to be cut.
    const QString long_name = QString(28, 'a') + "bcdef";
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (4, ?, 2)", {long_name});
    // The apple emoji is one character made of two UTF-16 units.
    const QString emoji = QString(29, 'a') + "\U0001F34E"; // 30 characters
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (5, ?, 2), (6, ?, 2)",
         {emoji + "s", emoji});
    start();
    // Worked cut: the first 30 characters (28 'a' and "bc") are kept, then "... ". The trailing
    // space separates the name from the rest of the caption.
    const QString cut = QString(28, 'a') + "bc... ";
    // alist 1 names Home, 0 is expected to give "a shopping list" and stay enabled, and -1 gives
    // the generic caption, disabled.
    struct {
        short alist;
        QString caption;
        bool enabled;
    } cases[] = {{1, "Add " + cut + "to Home list", true},
                 {0, "Add " + cut + "to a shopping list", true},
                 {-1, "Add to shopping list", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alist);
        g().alist = c.alist;
        click(node("item0004"), Qt::RightButton);
        EXPECT_EQ(w->mnu_tv_ai->text(), c.caption);
        EXPECT_EQ(w->mnu_tv_ai->isEnabled(), c.enabled);
    }
    // After the loop g().alist is still -1, and the delete-list command is expected generic and
    // disabled.
    EXPECT_EQ(w->mnu_list_del->text(), "Delete shopping list");
    EXPECT_FALSE(w->mnu_list_del->isEnabled());
    // An emoji at the cut stays whole; one that ends the name is no cut.
    g().alist = 1;
    // With the trailing "s" the name has 31 characters. The cut after 30 keeps both units of the
    // emoji and adds "...". Without it, 30 characters fit and no dots appear.
    click(node("item0005"), Qt::RightButton);
    EXPECT_EQ(w->mnu_tv_ai->text(), "Add " + emoji + "... to Home list");
    click(node("item0006"), Qt::RightButton);
    EXPECT_EQ(w->mnu_tv_ai->text(), "Add " + emoji + " to Home list");
}

TEST_F(stock_window, arrow_keys_select_the_item_in_hand_and_other_keys_need_a_node) {
    // Delete with no current node must do nothing. Down from Dairy reaches Cheese, its first child
    // alphabetically, and makes it the current item. The tie table holds Cheese on no list, hence
    // "Not listed". A second Down reaches Milk.
    start();
    tree()->setFocus();
    tree()->clearSelection();
    tree()->setCurrentItem(nullptr);
    QTest::keyClick(tree(), Qt::Key_Delete); // nothing selected: nothing happens
    click(node("cat0001"));
    QTest::keyClick(tree(), Qt::Key_Down);
    EXPECT_EQ(tree()->SelectedItem(), node("item0002"));
    EXPECT_EQ(g().cur_item, 2);
    EXPECT_EQ(status(), "Not listed :: Dairy category");
    EXPECT_EQ(w->mnu_edit_stock_to_list->text(), "Add Cheese to shopping list");
    QTest::keyClick(tree(), Qt::Key_Down);
    EXPECT_EQ(g().cur_item, 1);
    EXPECT_EQ(w->mnu_edit_move->text(), "Move Milk to a different category");
}

// Snap closes every folder: the item it hides is selected no longer, so that the Delete typed
// next removes nothing the user cannot see.
TEST_F(stock_window, snap_leaves_no_hidden_item_for_delete_to_remove) {
    // Clicking Milk, which is on Home, shows the floating locate button before Snap is pressed.
    start();
    click(node("item0001")); // Milk, on Home: Delete would ask about removing it
    ASSERT_EQ(tree()->SelectedItem(), node("item0001"));
    ASSERT_TRUE(w->stock().flt_btn[2]->isVisible()); // "Locate Milk on shopping lists"
    ASSERT_EQ(w->Toolbar1->caption(17), "Snap");
    // The toolbar's button at index 17 is checked to carry the caption "Snap" before it is
    // clicked.
    QToolButton* snap = w->Toolbar1->tool_button(17);
    QTest::mouseClick(snap, Qt::LeftButton, {}, QPoint(6, snap->height() / 2));
    // After Snap, Dairy is closed and the tree keeps the focus with nothing selected; the item's
    // edit command is disabled and every floating button is hidden.
    ASSERT_FALSE(node("cat0001")->isExpanded());
    ASSERT_EQ(QApplication::focusWidget(), tree());
    EXPECT_EQ(tree()->SelectedItem(), nullptr);
    EXPECT_FALSE(w->mnu_edit_stock_to_list->isEnabled());
    for (QLabel* b : w->stock().flt_btn)
        EXPECT_FALSE(b->isVisible()) << b->accessibleName().toStdString();
    QTest::keyClick(tree(), Qt::Key_Delete);
    QApplication::processEvents();
    // The three item keys remain and no box was shown, so Delete acted on nothing.
    EXPECT_EQ(keys_of("items_1"), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(env->boxes.shown.empty());
}

TEST_F(stock_window, leaving_the_tree_hides_the_floating_buttons_unless_one_takes_the_focus) {
    start();
    // Focus events are delivered only to an active window, so the window is activated before focus
    // is moved around.
    w->activateWindow();
    const auto show_all = [&] {
        for (QLabel* b : w->stock().flt_btn)
            b->show();
        tree()->setFocus();
        // This ASSERT returns from the lambda only, not from the test.
        ASSERT_TRUE(tree()->hasFocus());
    };
    show_all();
    // Focus moving onto a floating button keeps all of them shown; focus moving to the list grid
    // hides them all.
    w->stock().flt_btn[1]->setFocus();
    for (QLabel* b : w->stock().flt_btn)
        EXPECT_TRUE(b->isVisible());
    show_all();
    w->grid().Listview1->setFocus();
    for (QLabel* b : w->stock().flt_btn)
        EXPECT_FALSE(b->isVisible());
}

TEST_F(stock_window, arrow_keys_in_the_recipe_tree_open_the_recipe_they_reach) {
    // Both recipes have category '02', so they sit under the "rcat02" folder.
    seed("INSERT INTO recipe_1 (key_id, r_name, cat) VALUES (4, 'Pie', '02'), (5, 'Stew', '02')");
    start();
    tree_view* r = w->rtree().TreeView1;
    QTreeWidgetItem* folder = show_recipe_folder("rcat02", "meat");
    // Recipe nodes are added only when loading did not already make them.
    if (!r->node("rcp0004")) r->add_node(folder, "rcp0004", "Pie", 1);
    if (!r->node("rcp0005")) r->add_node(folder, "rcp0005", "Stew ", 1);
    r->expandItem(folder);
    r->set_SelectedItem(folder);
    r->setFocus();
    // From the selected folder, two Downs reach Pie and then Stew. Reaching a recipe makes it
    // active (arcp 5), stores the arcp preference, and sets the status and the delete caption. The
    // expected name is "Stew", without the trailing space the node text was given.
    QTest::keyClick(r, Qt::Key_Down);
    QTest::keyClick(r, Qt::Key_Down);
    EXPECT_EQ(g().arcp, 5);
    EXPECT_EQ(g().arcp_name, "Stew");
    EXPECT_EQ(pref_number(pref("arcp")), 5);
    EXPECT_FALSE(g().lv_l_not_r);
    EXPECT_EQ(status(), "Stew recipe");
    EXPECT_EQ(w->mnu_tv_r_del->text(), "Delete Stew");
    // Two Ups reach Pie (arcp 4) and then the folder. The folder leaves arcp at 4 and shows its
    // name and recipe count instead.
    QTest::keyClick(r, Qt::Key_Up);
    QTest::keyClick(r, Qt::Key_Up);
    EXPECT_EQ(g().arcp, 4);
    EXPECT_EQ(status(), "meat: 2 recipes");
}

TEST_F(stock_window, delete_on_a_recipe_category_is_refused) {
    start();
    tree_view* r = w->rtree().TreeView1;
    r->set_SelectedItem(show_recipe_folder("rcat01", "poultry"));
    r->setFocus();
    // The answer is queued before the key that raises the box.
    env->boxes.answer(ans_ok);
    QTest::keyClick(r, Qt::Key_Delete);
    expect_one_box(env->boxes, "Info", "Cannot delete recipe categories", ok_only, information);
}

// ---- New categories and lists through the name-entry window

TEST_F(stock_window, a_new_category_takes_its_place_and_is_selected) {
    // Key 3 is taken, so the next category is expected to get key 4, held in new_cat_hld. That
    // hold is -1 while the name-entry window is open.
    seed("INSERT INTO cat (key_id, cat_desc) VALUES (3, '50 cents off')");
    start();
    on_next_window<new_item_rcp>([&](new_item_rcp& d) {
        EXPECT_EQ(w->new_cat_hld, -1);
        // "dairy" matches Dairy despite its case and is refused with a box. "Meat" then passes in
        // the same window.
        env->boxes.answer(ans_ok);
        d.Text1->setText("dairy");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        EXPECT_EQ(env->boxes.shown.at(0).title, "Stock category");
        d.Text1->setText("Meat");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_add_cat));
    EXPECT_EQ(w->new_cat_hld, 4);
    // The order puts "50 cents off" first, the other names alphabetically after it, and OTHER
    // last. The new folder starts closed (image 1) and selected.
    EXPECT_EQ(texts(), QStringList({"50 cents off", "Bakery", "Dairy", "Meat", "OTHER"}));
    EXPECT_EQ(tree()->SelectedItem(), node("cat0004"));
    EXPECT_EQ(tree_view::image_of(node("cat0004")), 1);

    // The handler is registered before the popup command that opens the window.
    on_next_window<new_item_rcp>([&](new_item_rcp& d) {
        d.Text1->setText("50% off");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    click(node("cat0001"), Qt::RightButton);
    ASSERT_TRUE(trigger_enabled(w->mnu_tv_nc));
    // "50 cents off" sorts before "50% off" because a space comes before '%'. The new row gets key
    // 5 and keeps the percent sign.
    EXPECT_EQ(texts(),
              QStringList({"50 cents off", "50% off", "Bakery", "Dairy", "Meat", "OTHER"}));
    EXPECT_EQ(rows_of("cat", {"key_id", "cat_desc"}).back(),
              (std::vector<QString>{"5", "50% off"}));
}

// An alphabetic tree shows no folders, so the new category gets no node until category order is
// chosen again. It then sits before OTHER, which stays last.
TEST_F(stock_window, a_new_category_while_the_tree_is_alphabetic_adds_no_node) {
    put("sort", "alpha");
    start();
    on_next_window<new_item_rcp>([&](new_item_rcp& d) {
        d.Text1->setText("Zucchini");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_add_cat));
    EXPECT_EQ(texts(), QStringList({"Bread", "Cheese", "Milk"}));
    ASSERT_TRUE(trigger_enabled(w->mnu_view_sort_cat));
    EXPECT_EQ(texts(), QStringList({"Bakery", "Dairy", "Zucchini", "OTHER"}));
}

TEST_F(stock_window, a_new_list_is_stored_without_its_apostrophe_and_made_current) {
    start();
    // The clock is pinned so that the modified column can be compared exactly.
    fix_now(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    on_next_window<new_item_rcp>([&](new_item_rcp& d) {
        EXPECT_EQ(d.windowTitle(), "New shopping list");
        QTest::keyClicks(d.Text1, "Mum's");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_list_new));
    // The apostrophe is dropped from the stored name. The new list becomes the only active one,
    // and both g().alist and the alist preference move to its key, 3.
    EXPECT_EQ(rows_of("list_name", {"list_name", "Active", "modified"}),
              (table_rows{{"Home", "0", "<null>"},
                          {"Work", "0", "<null>"},
                          {"Mums", "1", "2026-05-04T10:00:00"}}));
    EXPECT_EQ(g().alist, 3);
    EXPECT_EQ(pref("alist"), "3");
}

TEST_F(stock_window, a_new_recipe_opens_in_the_recipe_tree_under_its_category) {
    start();
    tree_view* r = w->rtree().TreeView1;
    if (!r->node("rcat07")) r->add_node(nullptr, "rcat07", "dairy", 3);
    on_next_window<new_item_rcp>([&](new_item_rcp& d) {
        // The category combo starts at 0 while the stock tree is shown. Choosing index 6 is
        // expected to store category "07", and a recipe name keeps its apostrophe.
        EXPECT_EQ(d.Combo1->currentIndex(), 0); // the stock tree is shown
        d.Combo1->setCurrentIndex(6);
        d.Text1->setText("Gran's pie");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_recipe_new));
    EXPECT_EQ(rows_of("recipe_1", {"r_name", "cat"}), (table_rows{{"Gran's pie", "07"}}));
    // The new recipe switches both views to recipes, and its node appears under rcat07, selected.
    EXPECT_FALSE(g().tv_l_not_r);
    EXPECT_FALSE(g().lv_l_not_r);
    EXPECT_TRUE(r->isVisible());
    QTreeWidgetItem* n = r->node("rcp0001");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->parent(), r->node("rcat07"));
    EXPECT_EQ(r->SelectedItem(), n);

    // With the recipe tree shown by category, its selected category is offered.
    on_next_window<new_item_rcp>([&](new_item_rcp& d) {
        // The second window only checks the preselected category and is left by its second button.
        EXPECT_EQ(d.Combo1->currentIndex(), 6);
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_recipe_new));
}

// ---- Renaming in place

class renaming : public stock_window {
  protected:
    // Starts the edit from the popup's command and types the new name.
    void rename(QTreeWidgetItem* n, const QString& text) {
        // A category rename is started through the edit menu's handler, an item rename through the
        // popup's rename entry. Either way an editor must be open before typing.
        click(n, Qt::RightButton);
        const bool category = tree_view::kind_of(n) == "cat";
        if (category)
            w->mnu_edit_rn_cat_Click();
        else
            ASSERT_TRUE(trigger_enabled(w->mnu_tv_rename));
        ASSERT_TRUE(tree()->label_editing());
        type_label(tree(), text);
    }
    // Concatenates every stored item, list-entry and category name, so that comparing two
    // snapshots catches any write to any of them.
    table_rows names() {
        table_rows out = rows_of("items_1", {"Item"});
        for (const auto& r : rows_of("groc_1", {"Item"}))
            out.push_back(r);
        for (const auto& r : rows_of("cat", {"cat_desc"}))
            out.push_back(r);
        return out;
    }
};

TEST_F(renaming, an_item_on_a_list_is_renamed_with_its_entries_after_the_notice) {
    // A second entry puts Milk on Work as well, so the notice lists both lists.
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (2, 2, 1, 2)");
    seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (2, 'Milk', 1)");
    start();
    const table_rows before = names();
    // Cancelling the notice must leave every stored name and the node text unchanged. A second
    // attempt answered OK renames the item and both of its list entries.
    env->boxes.answer(ans_cancel);
    rename(node("item0001"), "Whole milk");
    expect_one_box(env->boxes, "Rivolist notice",
                   "'Milk' appears on the following list(s):\r\rHome\rWork\r\rChanging the "
                   "item to 'Whole milk'\rwill change it on the list(s) too",
                   ok_cancel, information);
    EXPECT_EQ(names(), before);
    EXPECT_EQ(node("item0001")->text(0), "Milk");

    env->boxes.answer(ans_ok);
    rename(node("item0001"), "Whole milk");
    EXPECT_EQ(rows_of("items_1", {"Item"}), (table_rows{{"Whole milk"}, {"Cheese"}, {"Bread"}}));
    EXPECT_EQ(rows_of("groc_1", {"Item"}), (table_rows{{"Whole milk"}, {"Whole milk"}}));
    EXPECT_EQ(node("item0001")->text(0), "Whole milk");
}

TEST_F(renaming, an_item_on_no_list_takes_its_name_without_a_question) {
    start();
    // Blanks around the name are trimmed and the apostrophe is dropped, giving "Bries"; since
    // Cheese is on no list, no notice is shown.
    rename(node("item0002"), "  Brie's ");
    EXPECT_TRUE(env->boxes.shown.empty());
    EXPECT_EQ(rows_of("items_1", {"Item"}), (table_rows{{"Milk"}, {"Bries"}, {"Bread"}}));
    EXPECT_EQ(node("item0002")->text(0), "Bries");
}

TEST_F(renaming, ingredient_lines_follow_the_name_in_the_table_and_on_the_page) {
    seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Pie', 'Bake', '02')");
    seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, \"Order\") VALUES "
         "(1, 1, 2, 'Cheese', 0), (2, 1, -1, 'brie', 1)");
    put("arcp", "1");
    start();
    const recipe_page& page = w->page();
    ASSERT_GE(page.Check1.size(), 2u);
    ASSERT_EQ(page.Check1[0]->property("Tag").toString(), "2");
    // Renaming Cheese to Brie moves the tie: the old "Cheese" line drops to -1 and the "brie" line
    // takes item 2. The open recipe page updates its tags and tooltips to match.
    rename(node("item0002"), "Brie");
    EXPECT_EQ(rows_of("recipe_2", {"item_ref", "Item"}),
              (table_rows{{"-1", "Cheese"}, {"2", "brie"}}));
    EXPECT_EQ(page.Check1[0]->property("Tag").toString(), "-1");
    EXPECT_EQ(page.ingred[0]->toolTip(), "Brie :: Not listed");
    EXPECT_EQ(page.Check1[1]->property("Tag").toString(), "2");
    EXPECT_EQ(page.ingred[1]->toolTip(), "Brie - Not listed :: Dairy category");
}

TEST_F(renaming, refused_names_store_nothing) {
    start();
    struct {
        const char* key;
        QString text;
        const char* title;
        const char* box;
    } cases[] = {
        {"item0002", "Ch'eese", "Tamblo info",
         "Sorry - you can't put an \rapostrophe in an Item name"},
        {"cat0002", "Bak'ery'", "Tamblo info",
         "Sorry - you can't put an \rapostrophe in a Category name"},
        {"item0002", "   ", "Pantrova", "You must provide a name \rfor your stock item"},
        {"item0002", "'''", "Pantrova", "You must provide a name \rfor your stock item"},
        {"cat0002", " ", "Pantrova", "You must provide a name \rfor your stock category"},
        {"item0002", " bread", "Duplicate stock item name",
         "Stock item bread already exists -\r\n\rYou can't create two stock\ritems with the same "
         "name"},
        {"cat0002", "DAIRY", "Stock category",
         "DAIRY category already exists\r\rTip: You can move stock items to other categories\r"
         "       by dragging them where you want them -\r       or right-click an item and "
         "choose 'move'"},
    };
    const table_rows before = names();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString old = node(c.key)->text(0);
        env->boxes.shown.clear();
        env->boxes.answer(ans_ok);
        rename(node(c.key), c.text);
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].title, c.title);
        EXPECT_EQ(env->boxes.shown[0].text, c.box);
        EXPECT_EQ(node(c.key)->text(0), old);
        EXPECT_EQ(names(), before);
    }
    // OTHER cannot be put into editing.
    EXPECT_FALSE(tree()->StartLabelEdit(node("cat0000")));
}

// Refused or cancelled, a rename leaves the focus on the tree once the box has gone, also when the
// window is activated again only after the box, as on a desktop: a Space typed next opens
// nothing (New on the toolbar would open "New shopping list").
TEST_F(renaming, a_refused_or_cancelled_rename_leaves_the_focus_on_the_tree) {
    start();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The box takes the window's activation and gives it back only late. Each case then checks
    // that the focus ends on the tree and that a typed Space opens no second box.
    env->boxes.take_activation = true;
    env->boxes.activation_back_late = true;
    const struct {
        const char* key;
        const char* text;
        int answer;
    } cases[] = {
        {"item0002", "Milk", ans_ok},         {"item0002", "Ch'eese", ans_ok},
        {"item0002", "   ", ans_ok},          {"cat0002", "dairy", ans_ok},
        {"item0001", "Oat milk", ans_cancel}, // the notice of the lists it is on
    };
    const table_rows before = names();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        env->boxes.shown.clear();
        env->boxes.answer(c.answer);
        rename(node(c.key), c.text);
        ASSERT_TRUE(env->boxes.activation_back());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_FALSE(tree()->label_editing());
        ASSERT_EQ(QApplication::focusWidget(), tree());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), tree());
    }
    EXPECT_EQ(names(), before);
}

TEST_F(renaming, a_category_may_change_its_case_and_is_stored_trimmed) {
    start();
    // A category may take its own name in another case without the duplicate box. Blanks are
    // trimmed before storing.
    rename(node("cat0001"), "DAIRY");
    EXPECT_TRUE(env->boxes.shown.empty());
    rename(node("cat0002"), "  Bread & cakes ");
    EXPECT_EQ(rows_of("cat", {"cat_desc"}), (table_rows{{"OTHER"}, {"DAIRY"}, {"Bread & cakes"}}));
    EXPECT_EQ(node("cat0002")->text(0), "Bread & cakes");
}

// A name given in the tree (a stock item, a category, a recipe) keeps no control character.
TEST_F(renaming, control_characters_are_dropped_from_a_new_name) {
    start();
    // NUL, tab, newline and DEL are all removed, leaving "Oatmilk". In the category rename, ESC
    // and CR are removed too.
    const QString typed =
        QStringLiteral("Oat") + QChar(0) + QStringLiteral("\tmilk\n") + QChar(0x7f);
    rename(node("item0002"), typed);
    EXPECT_EQ(scalar("SELECT Item FROM items_1 WHERE key_id = 2").toString(), "Oatmilk");
    EXPECT_EQ(node("item0002")->text(0), "Oatmilk");
    rename(node("cat0002"), QStringLiteral("Bak") + QChar(0x1b) + QStringLiteral("ery\r"));
    EXPECT_EQ(scalar("SELECT cat_desc FROM cat WHERE key_id = 2").toString(), "Bakery");
    // Only control characters added to the same name: nothing to store, nothing to tell.
    rename(node("cat0002"), QStringLiteral("Bakery\t"));
    EXPECT_TRUE(env->boxes.shown.empty());
}

TEST_F(renaming, hostile_names_are_stored_as_typed) {
    start();
    // Wildcard, bracket, backslash, quote, non-Latin and 300-character names must each be stored
    // exactly as typed. The category names get a counter, so they read "50% off1", "a_b2" and so
    // on.
    const QString names[] = {"50% off",    "a_b",        "[",     "back\\slash",
                             "\"quoted\"", "🧀 Käse", "גבינה", QString(300, QChar('x'))};
    short n = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        rename(node("item0002"), name);
        EXPECT_EQ(scalar("SELECT Item FROM items_1 WHERE key_id = 2").toString(), name);
        rename(node("cat0002"), name + QString::number(++n));
        EXPECT_EQ(scalar("SELECT cat_desc FROM cat WHERE key_id = 2").toString(),
                  name + QString::number(n));
    }
    EXPECT_TRUE(env->boxes.shown.empty());
}

TEST_F(renaming, a_failure_part_way_stores_nothing_and_ends_in_the_error_box) {
    seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item) VALUES (1, 1, 1, 'Milk')");
    start();
    const table_rows before = names();
    // Answers are used in the order the boxes come: first the notice for Milk on Home, then the
    // error box.
    env->boxes.answer(ans_ok); // the notice
    env->boxes.answer(ans_ok); // the error
    click(node("item0001"), Qt::RightButton);
    ASSERT_TRUE(trigger_enabled(w->mnu_tv_rename));
    // Counted from the typing: the checks and the notice's lists take four statements, the
    // item's row and its entry two more; then cutting the lines loose fails.
    fail_statement(8);
    type_label(tree(), "Whole milk");
    // No failure left pending shows that the planned failing statement was actually reached.
    EXPECT_FALSE(statement_failure_pending());
    EXPECT_EQ(names(), before);
    EXPECT_EQ(rows_of("recipe_2", {"item_ref"}), (table_rows{{"1"}}));
    // The error box follows the notice, and one termination is recorded, while the node keeps
    // "Milk".
    ASSERT_EQ(env->boxes.shown.size(), 2u);
    EXPECT_TRUE(env->boxes.shown[1].text.startsWith("Pantrova encountered an error"));
    EXPECT_EQ(env->terminations.size(), 1u);
    EXPECT_EQ(node("item0001")->text(0), "Milk");
}

TEST_F(renaming, a_blank_recipe_name_is_refused) {
    start();
    tree_view* r = w->rtree().TreeView1;
    QTreeWidgetItem* folder = show_recipe_folder("rcat02", "meat");
    QTreeWidgetItem* pie = r->add_node(folder, "rcp0009", "Pie", 1);
    r->expandItem(folder);
    r->set_SelectedItem(pie);
    // A double click on a selected recipe opens its label editor; a blank name is refused with a
    // box, and the old text stays.
    w->stock().TreeView1_DblClick(1);
    ASSERT_TRUE(r->label_editing());
    env->boxes.answer(ans_ok);
    type_label(r, "   ");
    expect_one_box(env->boxes, "Pantrova", "You must provide a name \rfor your recipe", ok_only,
                   no_icon);
    EXPECT_EQ(pie->text(0), "Pie");

    // A category of the recipe tree is not edited by a double click.
    r->set_SelectedItem(folder);
    // With a folder selected the same double click opens no editor.
    w->stock().TreeView1_DblClick(1);
    EXPECT_FALSE(r->label_editing());
}

} // namespace

/*
 * Tests deleting and moving stock categories, stock items and one recipe through the main window,
 * over the `catalogue` fixture. Cases act through menu actions, the Delete key on the stock tree,
 * or direct calls to `tv_del_cat`, `tv_del_item`, `mv_item` and `move_item::open`. Answers to
 * message boxes are queued in `env->boxes` before the action, and each box shown is recorded for
 * checking. Results are read from the rows of the stock, list and recipe tables, the tree nodes,
 * the status bar text and the filter buttons.
 */
#include "catalogue_fixture.h"

#include "platform/pictures.h"
#include "stock/move_item.h"
#include "stock/stock_edit.h"

using namespace pt;
using namespace pt::test;

namespace {

// Adds a Delete-key helper. `select` also refreshes the stock menu, so the key acts on the node
// just selected.
class delete_move : public catalogue {
  protected:
    // The Delete key on a node of the stock tree.
    void delete_key_on(const QString& key) {
        select(key);
        QTest::keyClick(stock_tree(), Qt::Key_Delete);
    }
};

// The tables a stock delete can touch.
const QStringList every_table = {"cat", "items_1", "groc_1", "tie", "recipe_2"};

// A snapshot with one row per key, each prefixed by its table name. A final "links" row holds the
// first recipe line's `item_ref`, which catches a line losing its link when no key changes; the
// fixture always seeds that one line.
table_rows all_rows() {
    table_rows out;
    for (const QString& t : every_table)
        for (auto r : rows_of(t, {"key_id"})) {
            r.insert(r.begin(), t);
            out.push_back(r);
        }
    out.push_back({"links", rows_of("recipe_2", {"item_ref"}).front().front()});
    return out;
}

// Dairy holds Milk and Cheese, and Milk has an entry on Home. "No" must leave the snapshot
// unchanged. "Yes" removes the category, both items, the entry and its tie, and sets the Milk
// line's `item_ref` to -1 while keeping its text and measure.
TEST_F(delete_move, a_category_goes_after_its_question_with_items_entries_and_links) {
    select("cat0001");
    const table_rows before = all_rows();
    env->boxes.answer(ans_no);
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_del_cat));
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    const box_record& box = env->boxes.shown[0];
    EXPECT_EQ(box.title, "Warning");
    EXPECT_EQ(box.buttons, yes_no);
    EXPECT_EQ(box.icon, exclamation);
    EXPECT_TRUE(box.text.startsWith("There are 2 stock items \r in the Dairy category -\r\r- one "
                                    "of these is on a shopping list \r\r\rAre you sure"))
        << box.text.toStdString();
    EXPECT_EQ(all_rows(), before);
    EXPECT_NE(node("cat0001"), nullptr);

    // Filter button 2 is shown first so the checks below can prove the delete hides it again.
    w->stock().flt_btn[2]->show();
    env->boxes.answer(ans_yes);
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_del_cat));
    EXPECT_EQ(rows_of("cat", {"key_id"}), (table_rows{{"0"}, {"2"}}));
    EXPECT_EQ(rows_of("items_1", {"key_id"}), (table_rows{{"3"}}));
    EXPECT_EQ(rows_of("groc_1", {"key_id"}), (table_rows{}));
    EXPECT_EQ(rows_of("tie", {"key_id"}), (table_rows{}));
    EXPECT_EQ(rows_of("recipe_2", {"item_ref", "Item", "Measure"}),
              (table_rows{{"-1", "Milk", "cup"}}));
    EXPECT_EQ(node("cat0001"), nullptr);
    EXPECT_EQ(node("item0001"), nullptr);
    // Nothing goes on naming what is gone.
    EXPECT_FALSE(w->stock().flt_btn[2]->isVisibleTo(w));
    EXPECT_FALSE(w->mnu_edit_del_cat->text().contains("Dairy"));
}

TEST_F(delete_move, an_empty_category_goes_without_a_question_and_other_is_refused) {
    seed("INSERT INTO cat (key_id, cat_desc) VALUES (3, 'Empty')");
    // The category is added to the table and to the tree by hand, as a top-level node.
    stock_tree()->add_node(nullptr, "cat0003", "Empty", 1);
    delete_key_on("cat0003");
    EXPECT_TRUE(env->boxes.shown.empty());
    EXPECT_EQ(rows_of("cat", {"key_id"}), (table_rows{{"0"}, {"1"}, {"2"}}));
    EXPECT_EQ(node("cat0003"), nullptr);

    // OTHER (key 0) is refused with an OK-only box, and every category row stays.
    env->boxes.answer(ans_ok);
    delete_key_on("cat0000");
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text,
              "You cannot Delete the 'OTHER' Category - \r\rTip: you can move stock items to "
              "other categories-\r       by dragging them where you want them -\r       or "
              "right-click an item and choose 'move'\r");
    EXPECT_EQ(env->boxes.shown[0].buttons, ok_only);
    EXPECT_EQ(rows_of("cat", {"key_id"}), (table_rows{{"0"}, {"1"}, {"2"}}));
}

// Two answers are queued: "yes" to the question, then "OK" to the error box. The critical box
// reports the failure, the snapshot is unchanged, and Milk's node stays in the tree.
TEST_F(delete_move, a_statement_that_fails_in_a_category_delete_is_reported_and_keeps_every_row) {
    select("cat0001");
    const table_rows before = all_rows();
    env->boxes.answer(ans_yes);
    env->boxes.answer(ans_ok); // the error
    fail_statement(5);         // the question's reads are done: this one is in the delete
    tv_del_cat(*w, 1);
    ASSERT_EQ(env->boxes.shown.size(), 2u);
    EXPECT_EQ(env->boxes.shown[1].icon, critical);
    EXPECT_TRUE(env->boxes.shown[1].text.contains("disk I/O error"));
    EXPECT_EQ(all_rows(), before);
    EXPECT_NE(node("item0001"), nullptr);
}

// The page's first line is set up as Pie's Milk line, tagged with item key 1. The first attempt is
// cancelled and keeps all three items; the second is accepted.
TEST_F(delete_move, an_item_on_a_list_goes_after_ok_and_its_line_becomes_non_stock) {
    // Pie's Milk line on the page.
    recipe_page& page = w->page();
    page.Check1[0]->setProperty("Tag", "1");
    page.lite[0]->setProperty("Tag", "1");
    page.ingred[0]->setToolTip("Milk - Inactive On Home list :: Dairy category");
    select("item0001");
    env->boxes.answer(ans_cancel);
    delete_key_on("item0001");
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text,
              "Milk appears on the Home list -\rDeleting it will remove it from the list");
    EXPECT_EQ(env->boxes.shown[0].buttons, ok_cancel);
    EXPECT_EQ(env->boxes.shown[0].icon, information);
    EXPECT_EQ(rows_of("items_1", {"key_id"}).size(), 3u);

    env->boxes.answer(ans_ok);
    delete_key_on("item0001");
    EXPECT_EQ(rows_of("items_1", {"key_id"}), (table_rows{{"2"}, {"3"}}));
    EXPECT_EQ(rows_of("groc_1", {"key_id"}), (table_rows{}));
    EXPECT_EQ(rows_of("recipe_2", {"item_ref"}), (table_rows{{"-1"}}));
    EXPECT_EQ(node("item0001"), nullptr);
    // After the delete, the selection falls back to the item's folder and the status bar names
    // that category.
    EXPECT_EQ(stock_tree()->SelectedItem(), node("cat0001"));
    EXPECT_EQ(status_text(), "Dairy category");
    // The line keeps no key of the item that is gone: keys are given out again.
    EXPECT_EQ(page.Check1[0]->property("Tag").toString(), "-1");
    EXPECT_EQ(page.ingred[0]->toolTip(), "Non-stock item");
    // The light is expected to show the picture numbered 171 plus the page colour.
    EXPECT_EQ(page.lite[0]->pixmap().toImage(), bitmap(171 + g().page_color).toImage());
}

// A second entry puts Milk on Work as well, so the box lists both lists.
TEST_F(delete_move, an_item_on_two_lists_names_both_and_one_on_none_goes_at_once) {
    seed("INSERT INTO groc_1 (key_id, Item) VALUES (2, 'Milk')");
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (2, 2, 1, 2)");
    env->boxes.answer(ans_cancel);
    tv_del_item(*w, 1);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text, "Milk appears on the following lists:\r\r* Home\r* "
                                        "Work\r\r\rDeleting it will remove it from those lists");

    // Bread, alone in Bakery: the emptied folder closes.
    tv_del_item(*w, 3);
    EXPECT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(rows_of("items_1", {"key_id"}), (table_rows{{"1"}, {"2"}}));
    EXPECT_EQ(tree_view::image_of(node("cat0002")), 1);
    EXPECT_EQ(status_text(), "Bakery category");
}

// `cur_item` is set to Bread, yet the window names Milk: it takes the item from the selected node.
// Confirm stays disabled until a category is chosen. Index 1, Bakery, moves Milk to category 2,
// and its node is refiled, kept selected and keeps tag "6".
TEST_F(delete_move, the_move_window_moves_the_item_it_names) {
    select("item0001");
    g().cur_item = 3; // an earlier press elsewhere
    on_next_window<move_item>([&](move_item& m) {
        EXPECT_EQ(m.windowTitle(), "Move Milk");
        EXPECT_EQ(m.Label1->text(), "Move Milk from Dairy category to:");
        QStringList choices;
        for (int i = 0; i < m.Combo1->count(); ++i)
            choices << m.Combo1->itemText(i);
        EXPECT_EQ(choices, (QStringList{"OTHER", "Bakery", "Dairy"}));
        EXPECT_FALSE(m.Command1[0]->isEnabled());
        m.Combo1->setCurrentIndex(1);
        EXPECT_TRUE(m.Command1[0]->isEnabled());
        QTest::mouseClick(m.Command1[0], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_move));
    EXPECT_EQ(rows_of("items_1", {"key_id", "cat"}),
              (table_rows{{"1", "2"}, {"2", "1"}, {"3", "2"}}));
    EXPECT_EQ(node("item0001")->parent(), node("cat0002"));
    EXPECT_EQ(stock_tree()->SelectedItem(), node("item0001"));
    EXPECT_EQ(tree_view::tag_of(node("item0001")), "6");
    EXPECT_EQ(status_text(), "Inactive On Home list :: Bakery category");

    // This time the choice is made but closed with the other button, and every category is left as
    // it was.
    on_next_window<move_item>([&](move_item& m) {
        m.Combo1->setCurrentIndex(0);
        QTest::mouseClick(m.Command1[1], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_move));
    EXPECT_EQ(rows_of("items_1", {"cat"}), (table_rows{{"2"}, {"1"}, {"2"}}));
}

// `mv_item` moves `cur_item`, Cheese (key 2), to OTHER. Repeating the move finds it already there,
// so it only hides filter button 0.
TEST_F(delete_move, a_move_to_other_or_to_its_own_category) {
    g().cur_item = 2;
    mv_item(*w, 0);
    EXPECT_EQ(node("item0002")->parent(), node("cat0000"));
    EXPECT_EQ(rows_of("items_1", {"cat"}), (table_rows{{"1"}, {"0"}, {"2"}}));
    w->stock().flt_btn[0]->show();
    mv_item(*w, 0); // already there: only the buttons go
    EXPECT_FALSE(w->stock().flt_btn[0]->isVisibleTo(w));
    EXPECT_EQ(rows_of("items_1", {"cat"}), (table_rows{{"1"}, {"0"}, {"2"}}));
}

TEST_F(delete_move, the_move_window_does_not_open_on_a_category_or_in_the_wrong_tree) {
    // A window would fail the case: none is expected.
    select("cat0001");
    // Nothing opens with a category node selected, nor with an item selected while `move_mode` is
    // 0.
    move_item::open(*w);
    g().move_mode = 0;
    select("item0001");
    move_item::open(*w);
    EXPECT_EQ(rows_of("items_1", {"cat"}), (table_rows{{"1"}, {"1"}, {"2"}}));
}

} // namespace

// After switching to the recipe view, the window lists the fifteen recipe categories. Index 11,
// "breads", is stored as code "12", and the node is refiled under "rcat12".
TEST_F(delete_move, the_move_window_files_a_recipe_in_the_chosen_category) {
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    select("rcp0001");
    w->set_mnu_recipe();
    on_next_window<move_item>([&](move_item& m) {
        EXPECT_EQ(m.windowTitle(), "Move Pie");
        EXPECT_EQ(m.Label1->text(), "Move Pie from desserts category to:");
        ASSERT_EQ(m.Combo1->count(), 15);
        EXPECT_EQ(m.Combo1->itemText(11), "breads");
        m.Combo1->setCurrentIndex(11);
        QTest::mouseClick(m.Command1[0], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_recipe_move));
    EXPECT_EQ(rows_of("recipe_1", {"key_id", "cat"}), (table_rows{{"1", "12"}, {"2", "13"}}));
    EXPECT_EQ(node("rcp0001")->parent(), node("rcat12"));
}

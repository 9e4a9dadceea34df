/*
 * Tests the recipe tree of the main window through the `recipes` fixture, which seeds Chili (key
 * 1, category "02", meat) and Apple pie (key 2, "13", desserts) and starts with Chili shown. Each
 * case drives `recip_load` (true for the flat tree, false for the tree by category), `recip_del`,
 * `mv_rcp` or the new-recipe window. It then checks the tree's nodes, selection and node pictures,
 * the move and delete menu captions, `g().arcp`, the stored rows and the "arcp" preference. Folder
 * nodes are keyed "rcat" plus the two-digit category code, and recipe nodes "rcp" plus the number
 * padded to four digits.
 */
#include "recipe_window_support.h"

#include "app/new_item_rcp.h"

using namespace pt;
using namespace pt::test;

namespace {
// The first-column texts of a folder's direct children in tree order, so a comparison checks both
// which recipes are filed there and their order.
QStringList children(const QTreeWidgetItem* folder) {
    QStringList t;
    for (int i = 0; i < folder->childCount(); ++i)
        t << folder->child(i)->text(0);
    return t;
}
// The same for the top level, where the flat tree puts its recipes.
QStringList top_level(const QTreeWidget* tree) {
    QStringList t;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        t << tree->topLevelItem(i)->text(0);
    return t;
}
} // namespace

// The expected pictures are 4 for the open folder holding the shown recipe, 3 for a closed folder,
// 2 for the shown recipe and 1 for any other recipe.
TEST_F(recipes, by_category_fifteen_folders_hold_the_recipes_and_the_shown_one_is_selected) {
    tree_view* t = tree().TreeView1;
    ASSERT_EQ(t->topLevelItemCount(), 15);
    EXPECT_EQ(t->topLevelItem(0)->text(0), "poultry");
    EXPECT_EQ(t->topLevelItem(14)->text(0), "others");
    EXPECT_EQ(tree_view::key_of(t->topLevelItem(1)), "rcat02");
    QTreeWidgetItem* meat = t->node("rcat02");
    EXPECT_EQ(children(meat), QStringList{"Chili"}); // outer blanks removed
    EXPECT_EQ(children(t->node("rcat13")), QStringList{"Apple pie"});
    // The selection comes from the "arcp" preference of 1 written by `start_on_recipe`.
    EXPECT_EQ(t->SelectedItem(), t->node("rcp0001"));
    EXPECT_EQ(tree_view::image_of(meat), 4);
    EXPECT_TRUE(meat->isExpanded());
    EXPECT_FALSE(t->node("rcat13")->isExpanded());
    EXPECT_EQ(tree_view::image_of(t->node("rcat13")), 3);
    EXPECT_EQ(tree_view::image_of(t->node("rcp0001")), 2); // the selected recipe's picture
    EXPECT_EQ(tree_view::image_of(t->node("rcp0002")), 1);
    // The move caption names the selected recipe and is enabled only in this by-category case.
    EXPECT_EQ(w->mnu_recipe_move->text(), "Move Chili recipe");
    EXPECT_TRUE(w->mnu_recipe_move->isEnabled());
}

// Key 9 has no row, so it stands for a recipe shown before being deleted.
TEST_F(recipes, alphabetic_the_tree_is_flat_and_move_is_offered_in_no_case) {
    struct {
        const char* situation;
        short arcp;
    } cases[] = {{"a recipe shown", 1}, {"none shown", 0}, {"a deleted one", 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        // `arcp` is set before each reload so that the flat load sees it.
        g().arcp = c.arcp;
        tree().recip_load(true);
        // Apple pie (key 2) comes before Chili (key 1), so the flat tree is in name order, not key
        // order.
        EXPECT_EQ(top_level(tree().TreeView1), (QStringList{"Apple pie", "Chili"}));
        EXPECT_EQ(w->mnu_recipe_move->text(), "Move recipe");
        EXPECT_FALSE(w->mnu_recipe_move->isEnabled());
    }
    // By category with no recipe shown nothing is selected and nothing is offered to move.
    g().arcp = 0;
    tree().recip_load(false);
    EXPECT_EQ(tree().TreeView1->SelectedItem(), nullptr);
    EXPECT_FALSE(w->mnu_recipe_move->isEnabled());
}

// The by-category view builds all fifteen folders even with no recipes, and `node_count` of 15
// shows there is no recipe node under them. The flat view then has nothing at all.
TEST_F(recipes, an_empty_book_shows_fifteen_empty_folders_or_nothing) {
    seed("DELETE FROM recipe_1");
    tree().recip_load(false);
    EXPECT_EQ(tree().TreeView1->topLevelItemCount(), 15);
    EXPECT_EQ(tree().TreeView1->node_count(), 15);
    tree().recip_load(true);
    EXPECT_EQ(tree().TreeView1->topLevelItemCount(), 0);
    EXPECT_FALSE(w->mnu_recipe_move->isEnabled());
}

TEST_F(recipes, deleting_asks_first_and_no_changes_nothing) {
    // A snapshot of the lines, so the "no" answer can be shown to keep every line and its recipe
    // link.
    const auto before = rows_of("recipe_2", {"key_id", "r_ref"});
    env->boxes.answer(ans_no);
    trigger_enabled(w->mnu_recipe_del);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    const box_record& box = env->boxes.shown[0];
    EXPECT_EQ(std::tie(box.title, box.text, box.buttons, box.icon),
              std::make_tuple(QString("Warning"),
                              QString("Are you sure you want to \rdelete the Chili recipe?"),
                              int(yes_no), int(exclamation)));
    EXPECT_EQ(keys_of("recipe_1"), (std::vector<int>{1, 2}));
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "r_ref"}), before);
    EXPECT_EQ(page().title->text(), "Chili");
    EXPECT_NE(tree().recipe_node(1), nullptr);
}

TEST_F(recipes, deleting_the_shown_recipe_moves_page_and_arcp_to_the_one_shown_next) {
    seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (3, 'Brisket', ' ', '02')");
    add_line(30, 3, 0, "3", "lb.", "brisket", " ");
    tree().recip_load(false);
    // Brisket stands first in "meat": deleting it shows the next one, Chili.
    g().arcp = 3;
    page().set_recipe(3);
    // `recip_del` takes the key by reference and rewrites it to the recipe shown next, here 3 to
    // 1.
    short key = 3;
    env->boxes.answer(ans_yes);
    tree().recip_del(key);
    EXPECT_EQ(key, 1);
    EXPECT_EQ(g().arcp, 1);
    EXPECT_EQ(tag(page().title), "1");
    EXPECT_EQ(tree().TreeView1->SelectedItem(), tree().recipe_node(1));
    EXPECT_EQ(w->mnu_recipe_del->text(), "Delete Chili recipe"); // captions follow
    EXPECT_EQ(keys_of("recipe_1"), (std::vector<int>{1, 2}));
    EXPECT_EQ(keys_of("recipe_2"), (std::vector<int>{10, 11, 12, 20}));
    // The preference is expected as " 1", with a leading blank before a positive key, and as "-1"
    // below.
    EXPECT_EQ(pref("arcp"), " 1");

    // Chili is then the only recipe of its folder: the folder is selected and the page empty.
    env->boxes.answer(ans_yes);
    trigger_enabled(w->mnu_recipe_del);
    EXPECT_EQ(keys_of("recipe_1"), std::vector<int>{2});
    EXPECT_EQ(keys_of("recipe_2"), std::vector<int>{20});
    // -1 is the value `arcp` takes when no recipe is shown.
    EXPECT_EQ(g().arcp, -1);
    EXPECT_FALSE(page().has_recipe());
    EXPECT_FALSE(page().title->isVisible());
    QTreeWidgetItem* meat = tree().TreeView1->node("rcat02");
    EXPECT_EQ(tree().TreeView1->SelectedItem(), meat);
    // The emptied folder takes the closed-folder picture.
    EXPECT_EQ(tree_view::image_of(meat), 3);
    EXPECT_EQ(pref("arcp"), "-1");
    // No recipe shown: no new line can be started.
    EXPECT_FALSE(w->mnu_recipe_add_ingred->isEnabled());
    EXPECT_FALSE(w->Toolbar1->is_enabled(6));
}

TEST_F(recipes, deleting_the_last_recipe_of_the_flat_tree_selects_nothing) {
    seed("DELETE FROM recipe_1 WHERE key_id = 2");
    tree().recip_load(true);
    short key = 1;
    env->boxes.answer(ans_yes);
    tree().recip_del(key);
    EXPECT_EQ(tree().TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(g().arcp, -1);
    EXPECT_TRUE(rows_of("recipe_2", {"key_id"}) == (table_rows{{"20"}}));
}

// The third statement, the delete of the lines, fails after the recipe row's delete has run. Since
// both tables still match their snapshots, the row delete must have been undone along with it.
TEST_F(recipes, a_delete_that_fails_stores_nothing) {
    const auto recipes_before = rows_of("recipe_1", {"key_id", "r_name"});
    const auto lines_before = rows_of("recipe_2", {"key_id", "r_ref"});
    short key = 1;
    env->boxes.answer(ans_yes);
    fail_statement(3); // the name, the recipe row, then its lines
    EXPECT_THROW(tree().recip_del(key), app_error);
    EXPECT_EQ(rows_of("recipe_1", {"key_id", "r_name"}), recipes_before);
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "r_ref"}), lines_before);
}

// Moving Chili into desserts during a drag files it after Apple pie and leaves meat empty and
// closed. The drag flag is cleared, while the selection, `arcp` and the page stay on Chili.
TEST_F(recipes, moving_files_the_recipe_in_its_new_folder_in_name_order) {
    g().drag_on = true;
    tree().mv_rcp("13", 1);
    EXPECT_EQ(stored("cat"), "13");
    tree_view* t = tree().TreeView1;
    EXPECT_EQ(children(t->node("rcat13")), (QStringList{"Apple pie", "Chili"}));
    EXPECT_EQ(t->node("rcat02")->childCount(), 0);
    EXPECT_EQ(tree_view::image_of(t->node("rcat02")), 3);
    EXPECT_EQ(t->SelectedItem(), t->node("rcp0001"));
    EXPECT_FALSE(g().drag_on);
    EXPECT_EQ(g().arcp, 1);
    EXPECT_EQ(tag(page().title), "1");
    EXPECT_EQ(w->mnu_recipe_move->text(), "Move Chili recipe");
}

// Recipe 2 is stored with '3', which the move to "03" still takes as its own folder: the row keeps
// '3'. `arcp` follows each moved key, 2 and then 1, even though nothing is stored.
TEST_F(recipes, moving_to_its_own_folder_changes_nothing_but_ends_the_drag) {
    seed("UPDATE recipe_1 SET cat = '3' WHERE key_id = 2");
    g().arcp = 1;
    for (const auto& [code, key] : {std::pair{"03", 2}, std::pair{"02", 1}}) {
        g().drag_on = true;
        tree().mv_rcp(code, key);
        EXPECT_FALSE(g().drag_on) << code;
        EXPECT_EQ(g().arcp, key);
    }
    EXPECT_EQ(stored("cat", 2), "3");
    EXPECT_EQ(stored("cat", 1), "02");
}

// With desserts selected, toolbar button 5 opens `new_item_rcp`, whose combo is preset to that
// folder. The callback types the name and confirms with `Command1[0]`.
TEST_F(recipes, a_new_recipe_goes_into_the_folder_in_hand_and_onto_the_page) {
    tree().TreeView1->set_SelectedItem(tree().TreeView1->node("rcat13"));
    on_next_window<new_item_rcp>([](new_item_rcp& d) {
        EXPECT_EQ(d.Combo1->currentText(), "desserts"); // the folder in hand
        QTest::keyClicks(d.Text1, "Brownies");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    QTest::mouseClick(w->Toolbar1->tool_button(5), Qt::LeftButton, {}, QPoint(4, 4));
    const short key =
        short(scalar("SELECT key_id FROM recipe_1 WHERE r_name = 'Brownies'").toInt());
    // The new key must come after the two seeded recipes.
    ASSERT_GT(key, 2);
    EXPECT_EQ(stored("cat", key), "13");
    QTreeWidgetItem* node = tree().recipe_node(key);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(children(tree().TreeView1->node("rcat13")), (QStringList{"Apple pie", "Brownies"}));
    EXPECT_EQ(tree().TreeView1->SelectedItem(), node);
    EXPECT_EQ(g().arcp, key);
    EXPECT_FALSE(g().lv_l_not_r);
    EXPECT_EQ(page().title->text(), "Brownies");
    EXPECT_EQ(page().Text1->frameShape(), QFrame::Box); // the tip text
}

// In the flat tree the move only changes the stored category. The node stays at the top level in
// name order and the page keeps Chili.
TEST_F(recipes, moving_in_the_flat_tree_stores_the_category_and_keeps_the_node) {
    tree().recip_load(true);
    tree().mv_rcp("13", 1);
    EXPECT_EQ(stored("cat"), "13");
    EXPECT_EQ(top_level(tree().TreeView1), (QStringList{"Apple pie", "Chili"}));
    EXPECT_EQ(tag(page().title), "1");
}

// Keys of five digits make node keys such as "rcp10000" and "rcp32767", the largest `short`, in
// both views. `number_of` reads the full number back.
TEST_F(recipes, recipes_keyed_above_9999_each_get_their_own_node) {
    seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES "
         "(10000, 'Gumbo', ' ', '03'), (32767, 'Paella', ' ', '03')");
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "by category");
        tree().recip_load(flat);
        tree_view* t = tree().TreeView1;
        ASSERT_NE(t->node("rcp10000"), nullptr);
        ASSERT_NE(t->node("rcp32767"), nullptr);
        EXPECT_EQ(t->node("rcp10000")->text(0), "Gumbo");
        EXPECT_EQ(tree_view::number_of(t->node("rcp32767")), 32767);
    }
}

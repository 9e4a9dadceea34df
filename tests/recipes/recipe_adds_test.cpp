#include "recipe_window_support.h"

#include "core/actions.h"
#include "core/db.h"
#include "item_editor/l_item_edit.h"
#include "lists/entry_store.h"
#include "lists/list_grid.h"
#include "platform/drag.h"
#include "platform/flex_grid.h"
#include "platform/pictures.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "recipes/recipe_store.h"
#include "stock/find_item.h"
#include "stock/stock_store.h"
#include "stock/stock_tree.h"
#include "support/desktop_keys.h"
#include "support/drag.h"

#include <QAccessible>
#include <algorithm>
#include <functional>

using namespace pt;
using namespace pt::test;

namespace {

// The main window with the stock tree and a recipe of the lines A, B, C, D and Milk (E), the stock
// items Milk (on lists A and B, to buy on neither) and Salt (on no list), in the Dairy category.
class adds : public recipe_window {
  protected:
    void SetUp() override {
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (0, 'OTHER'), (1, 'Dairy')");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Milk', 1, 6), "
             "(2, 'Salt', 1, 5)");
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'A', 1), (2, 'B', 1)");
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, List, item_id) "
             "VALUES (1, 'Milk', ' ', '1', ' ', 0, 0, 0, 0), (2, 'Milk', ' ', '1', ' ', 0, 0, 0, "
             "0)");
        seed("INSERT INTO tie (key_id, List, groc_id, item_id) VALUES (1, 1, 1, 1), (2, 2, 2, 1)");
        seed(
            "INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Soup', 'Stir.', '13')");
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i)
            add_line(10 + i, 1, i, " ", " ", names[i], " ");
        add_line(14, 1, 4, "1", "cup", "Milk", " ", 1);
        seed_more();
        put("alist", "1");
        put("tv_view", "1");
        put("lv_view", "0");
        put("arcp", "1");
        load_normal_window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // What a case adds to the database before the start.
    virtual void seed_more() {}
    // A second recipe, Apple pie (2), in the same folder, with the lines "6 apples",
    // "1 tsp Salt" (the stock item Salt) and "1 cup sugar".
    static void seed_apple_pie() {
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES "
             "(2, 'Apple pie', 'Bake.', '13')");
        add_line(20, 2, 0, "6", " ", "apples", " ");
        add_line(21, 2, 1, "1", "tsp", "Salt", " ", 2);
        add_line(22, 2, 2, "1", "cup", "sugar", " ");
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // The release goes where the press left the focus, as the keyboard sends it.
    static void tab() {
        QTest::keyPress(focus(), Qt::Key_Tab);
        QTest::keyRelease(focus(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void type(const QString& text) { QTest::keyClicks(focus(), text); }
    void ctrl_i() {
        QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QStringList line_texts() {
        QStringList t;
        for (QLabel* l : page().ingred)
            if (l->isVisible()) t << l->text();
        return t;
    }
    static table_rows lines_stored() {
        return rows_of("recipe_2",
                       {"key_id", "item_ref", "Item", "Qty", "Measure", "comment", "\"Order\""});
    }
    static QStringList items_in_order() {
        table_rows r = rows_of("recipe_2", {"\"Order\"", "Item"});
        std::sort(r.begin(), r.end(),
                  [](const auto& a, const auto& b) { return a[0].toInt() < b[0].toInt(); });
        QStringList out;
        for (const auto& row : r)
            out << row[1];
        return out;
    }
    // The one row stored since before.
    static std::vector<QString> added_row(const table_rows& before) {
        std::vector<QString> out;
        for (const auto& r : lines_stored())
            if (std::find(before.begin(), before.end(), r) == before.end()) out = r;
        return out;
    }
    void click_cancel() {
        QLabel* b = w->grid().imgScratch;
        ASSERT_TRUE(b->isVisible());
        EXPECT_EQ(b->toolTip(), "Cancel adding ingredient");
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(3, 3));
        QApplication::processEvents();
    }
    QPoint line_point(int i) { return QPoint(20, page().ingred[size_t(i)]->height() / 2); }
};

TEST_F(adds, a_typed_line_is_stored_when_its_editors_are_left) {
    ctrl_i();
    recipe_page& p = page();
    ASSERT_TRUE(p.ing_flt_txtQty->isVisible());
    EXPECT_EQ(p.ing_flt_txtItem->text(), "(Item)");
    EXPECT_TRUE(p.ing_flt_txtItem->font().italic());
    const table_rows before = lines_stored();
    type("2");
    tab();
    type("cup");
    tab();
    type("flour");
    tab();
    EXPECT_EQ(lines_stored(), before); // nothing until the line is left
    type("sifted");
    tab();
    EXPECT_FALSE(p.ing_flt_txtQty->isVisible());
    ASSERT_EQ(lines_stored().size(), before.size() + 1);
    const std::vector<QString> added = added_row(before);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(std::vector<QString>(added.begin() + 1, added.end()),
              (std::vector<QString>{"-1", "flour", "2", "cup", "sifted", "5"}));
    EXPECT_EQ(line_texts().back(), "2 cup flour sifted");
    EXPECT_EQ(p.line_count(), 6); // two lists in the Lists menu take no line
    EXPECT_EQ(tag(p.lite[5]), added[0]);
    EXPECT_EQ(tag(p.Check1[5]), "-1");
}

TEST_F(adds, a_new_line_cut_and_linked_as_typed) {
    // A typed name of a stock item links the line; a measure keeps its first 20 characters.
    const table_rows before = lines_stored();
    ctrl_i();
    tab();
    type("abcdefghijklmnopqrstuvwxy");
    tab();
    type("Salt");
    tab();
    tab();
    const std::vector<QString> added = added_row(before);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added[1], "2");
    EXPECT_EQ(added[2], "Salt");
    EXPECT_EQ(added[3], " ");
    EXPECT_EQ(added[4], "abcdefghijklmnopqrst");
    EXPECT_EQ(page().ingred[5]->toolTip(), get_ttt(2));
}

TEST_F(adds, a_measure_is_cut_after_whole_characters) {
    // An emoji or a letter with its accent at the 20th character is kept whole. They come as an
    // input method gives them.
    const QString nineteen = QStringLiteral("abcdefghijklmnopqrs");
    const std::pair<QString, QString> cases[] = {{"\U0001F944", nineteen + "\U0001F944"},
                                                 {"e\u0301", nineteen + "e\u0301"}};
    for (const auto& [composed, stored] : cases) {
        const table_rows before = lines_stored();
        ctrl_i();
        tab();
        type(nineteen);
        QInputMethodEvent commit;
        commit.setCommitString(composed);
        QApplication::sendEvent(focus(), &commit);
        type(" more");
        tab();
        type("Pepper");
        tab();
        tab();
        const std::vector<QString> added = added_row(before);
        ASSERT_FALSE(added.empty()) << stored.toStdString();
        EXPECT_EQ(added[4], stored);
        EXPECT_TRUE(line_texts().back().endsWith(stored + " Pepper"))
            << line_texts().back().toStdString();
    }
}

TEST_F(adds, cancelling_a_new_line_stores_and_deletes_nothing) {
    const table_rows before = lines_stored();
    const QStringList shown = line_texts();
    for (bool pick : {false, true}) {
        // A stored line opened first: its row is the one a wrong cancel would take.
        QTest::mouseClick(page().ingred[4], Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        ASSERT_TRUE(page().ing_flt_txtQty->isVisible());
        page().Text1->setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(page().ing_flt_txtQty->isVisible());
        ctrl_i();
        ASSERT_TRUE(page().ing_flt_txtQty->isVisible());
        ASSERT_EQ(page().ingred.size(), 6u);
        if (pick) {
            page().ing_flt_txtItem->setFocus();
            QApplication::processEvents();
            type("Sa");
            ASSERT_TRUE(page().ListIngred->isVisible());
            ASSERT_EQ(page().ListIngred->item(0)->text(), "Salt");
            page().ListIngred_select(0);
        }
        click_cancel();
        EXPECT_EQ(lines_stored(), before) << pick;
        EXPECT_EQ(line_texts(), shown) << pick;
        EXPECT_FALSE(page().ing_flt_txtQty->isVisible());
    }
}

TEST_F(adds, a_missing_name_keeps_the_line_open_or_cancels_it) {
    const table_rows before = lines_stored();
    ctrl_i();
    env->boxes.answer(ans_ok);
    page().Text1->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(page().ing_flt_txtQty->isVisible());
    env->boxes.answer(ans_cancel);
    page().Text1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(env->boxes.shown.size(), 2u);
    EXPECT_EQ(env->boxes.shown[1].title, "Ingredient name missing");
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());
    EXPECT_EQ(lines_stored(), before);
    EXPECT_EQ(page().ingred.size(), 5u);
}

TEST_F(adds, a_stock_item_from_the_menu_asks_when_it_is_on_the_recipe) {
    tree_view* tree = w->stock().TreeView1;
    tree->set_SelectedItem(tree->node("item0001"));
    env->boxes.answer(ans_no);
    ASSERT_TRUE(trigger_enabled(w->mnu_tv_air));
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text, "Milk already appears on this recipe\rWould you like to "
                                        "add it again?");
    EXPECT_EQ(env->boxes.shown[0].title, "Item already on recipe");
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());

    env->boxes.answer(ans_yes);
    ASSERT_TRUE(trigger_enabled(w->mnu_tv_air));
    ASSERT_TRUE(page().ing_flt_txtQty->isVisible());
    EXPECT_EQ(page().ing_flt_txtItem->text(), "Milk");
    page().Text1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(items_in_order(), (QStringList{"A", "B", "C", "D", "Milk", "Milk"}));
    const table_rows after = lines_stored();
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const auto& r) { return r[1] == "1"; }),
              2);
}

TEST_F(adds, an_item_added_while_the_grid_is_shown_goes_last) {
    ASSERT_TRUE(trigger_enabled(w->mnu_view_shoplist));
    ASSERT_TRUE(g().lv_l_not_r);
    tree_view* tree = w->stock().TreeView1;
    tree->set_SelectedItem(tree->node("item0002"));
    ASSERT_TRUE(trigger_enabled(w->mnu_tv_air));
    EXPECT_EQ(items_in_order(), (QStringList{"A", "B", "C", "D", "Milk", "Salt"}));
    const table_rows r = rows_of("recipe_2", {"Item", "\"Order\"", "item_ref"});
    EXPECT_NE(std::find(r.begin(), r.end(), std::vector<QString>{"Salt", "5", "2"}), r.end());
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());
}

TEST_F(adds, a_dragged_line_goes_below_the_line_it_is_dropped_on) {
    recipe_page& p = page();
    drag(p.ingred[0], line_point(0), p.ingred[3], line_point(3));
    EXPECT_EQ(items_in_order(), (QStringList{"B", "C", "D", "A", "Milk"}));
    EXPECT_EQ(line_texts(), (QStringList{"B", "C", "D", "A", "1 cup Milk"}));
    EXPECT_EQ(rows_of("recipe_2", {"\"Order\""}), (table_rows{{"3"}, {"0"}, {"1"}, {"2"}, {"4"}}));
    // Dropped on the splitter: nothing moves, and the marker goes.
    drag(p.ingred[0], line_point(0), w->Frame1, QPoint(2, 2));
    EXPECT_EQ(items_in_order(), (QStringList{"B", "C", "D", "A", "Milk"}));
    EXPECT_FALSE(p.insert_ingred->isVisible());
    EXPECT_FALSE(g().drag_on);
}

TEST_F(adds, a_line_dragged_over_the_top_and_dropped_on_the_body_goes_first) {
    recipe_page& p = page();
    pointer_press(p.ingred[3], line_point(3));
    pointer_move(p.ingred[3], line_point(3) + QPoint(0, -5));
    pointer_move(p.ingred[3], line_point(3) + QPoint(0, -10));
    ASSERT_TRUE(drag_active());
    const QPoint above = p.ingred[0]->mapTo(p.Frame3, QPoint(20, -4));
    pointer_move(p.Frame3, above);
    EXPECT_TRUE(p.insert_ingred->isVisible());
    const QPoint body(20, 10);
    pointer_move(p.Text1->viewport(), body);
    pointer_release(p.Text1->viewport(), body);
    EXPECT_EQ(items_in_order(), (QStringList{"D", "A", "B", "C", "Milk"}));
}

TEST_F(adds, a_stock_item_dropped_on_the_page_adds_a_line_and_a_line_drag_follows) {
    tree_view* tree = w->stock().TreeView1;
    tree->set_Expanded(tree->node("cat0001"), true);
    const QRect r = tree->node_rect(tree->node("item0002"), true); // Salt
    ASSERT_FALSE(r.isNull());
    drag(tree, QPoint(pixels_x(r.left()) + 4, pixels_y(r.center().y())), page().Text1->viewport(),
         QPoint(20, 10));
    ASSERT_TRUE(page().ing_flt_txtQty->isVisible());
    EXPECT_EQ(page().ing_flt_txtItem->text(), "Salt");
    EXPECT_FALSE(g().drag_on);
    page().Text1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(items_in_order(), (QStringList{"A", "B", "C", "D", "Milk", "Salt"}));
    const table_rows after = lines_stored();
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const auto& r) { return r[1] == "2"; }),
              1);
    drag(page().ingred[5], line_point(5), page().ingred[0], line_point(0));
    EXPECT_EQ(items_in_order(), (QStringList{"A", "Salt", "B", "C", "D", "Milk"}));
}

TEST_F(adds, a_tick_marks_every_entry_of_the_item_and_a_second_clears_them) {
    recipe_page& p = page();
    const auto tick = [&] {
        QTest::mouseClick(p.Check1[4], Qt::LeftButton, {}, QPoint(4, 4));
        QApplication::processEvents();
    };
    const int pc = g().page_color;
    tick();
    EXPECT_EQ(rows_of("groc_1", {"key_id", "to_get"}), (table_rows{{"1", "1"}, {"2", "1"}}));
    EXPECT_EQ(scalar("SELECT Status FROM items_1 WHERE key_id = 1").toInt(), 8);
    EXPECT_EQ(w->StatusBar1_panel[0]->text(),
              "Active On A list :: Active On B list :: Dairy category");
    EXPECT_EQ(p.lite[4]->pixmap().cacheKey(), bitmap(179 + pc).cacheKey());
    EXPECT_EQ(tree_view::tag_of(w->stock().TreeView1->node("item0001")), "8");
    // The shown list's grid row and its copy of the flag follow at once.
    const int row = w->grid().row_of_entry(1);
    ASSERT_GE(row, 0);
    flex_grid* grid = w->grid().Listview1;
    EXPECT_TRUE(w->grid().row_at(row).to_get);
    EXPECT_EQ(grid->picture(row, 1).cacheKey(), bitmap(122 + pc).cacheKey());
    tick();
    EXPECT_EQ(rows_of("groc_1", {"key_id", "to_get"}), (table_rows{{"1", "0"}, {"2", "0"}}));
    EXPECT_EQ(scalar("SELECT Status FROM items_1 WHERE key_id = 1").toInt(), 6);
    EXPECT_EQ(p.Check1[4]->pixmap().cacheKey(), bitmap(113 + pc).cacheKey());
    EXPECT_FALSE(w->grid().row_at(row).to_get);
    EXPECT_EQ(grid->picture(row, 1).cacheKey(), bitmap(113 + pc).cacheKey());
}

TEST_F(adds, a_tick_that_fails_part_way_changes_no_entry) {
    // The flags of every entry are written, then the item's status: a failure there undoes all.
    const table_rows before = rows_of("groc_1", {"key_id", "to_get"});
    fail_statement(2);
    EXPECT_THROW(set_item_to_get(1, true), app_error);
    EXPECT_EQ(rows_of("groc_1", {"key_id", "to_get"}), before);
    EXPECT_EQ(scalar("SELECT Status FROM items_1 WHERE key_id = 1").toInt(), 6);
}

TEST_F(adds, lines_moved_store_their_places_together) {
    const table_rows before = rows_of("recipe_2", {"key_id", "\"Order\""});
    fail_statement(3);
    EXPECT_THROW(store_line_orders({14, 13, 12, 11, 10}), app_error);
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "\"Order\""}), before);
}

} // namespace

namespace {

TEST_F(adds, a_line_drag_starts_only_past_fifty_twips_from_a_press_inside_the_line) {
    recipe_page& p = page();
    const QPoint at = line_point(1);
    pointer_press(p.ingred[1], at);
    pointer_move(p.ingred[1], at + QPoint(0, 3)); // 45 twips
    EXPECT_FALSE(drag_active());
    pointer_move(p.ingred[1], at + QPoint(0, 4)); // 60 twips
    EXPECT_TRUE(drag_active());
    pointer_release(p.ingred[1], at + QPoint(0, 4));
    EXPECT_FALSE(g().drag_on);
    // A press at the line's very left edge never starts one.
    pointer_press(p.ingred[1], QPoint(0, at.y()));
    pointer_move(p.ingred[1], QPoint(0, at.y() + 10));
    EXPECT_FALSE(drag_active());
    pointer_release(p.ingred[1], QPoint(0, at.y() + 10));
    EXPECT_EQ(items_in_order(), (QStringList{"A", "B", "C", "D", "Milk"}));
}

TEST_F(adds, a_tick_on_an_item_on_no_list_or_a_typed_line_changes_nothing_but_the_mode) {
    // Both open the item editor: Salt to put on lists (mode 3), a typed line into stock (mode 5).
    add_line(15, 1, 5, " ", " ", "Salt", " ", 2);
    page().set_recipe(1);
    const table_rows entries = rows_of("groc_1", {"key_id", "to_get"});
    const struct {
        int line;
        short mode, item;
    } cases[] = {{5, 3, 2}, {0, 5, -1}};
    for (const auto& c : cases) {
        g().cur_groc = 0;
        bool opened = false;
        on_next_window<l_item_edit>([&](l_item_edit& d) {
            opened = true;
            EXPECT_EQ(d.request().mode, c.mode) << c.line;
            EXPECT_EQ(d.request().line, c.line);
            QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        });
        QTest::mouseClick(page().Check1[size_t(c.line)], Qt::RightButton, {}, QPoint(4, 4));
        QApplication::processEvents();
        EXPECT_TRUE(opened) << c.line;
        EXPECT_EQ(g().edit_mode, c.mode) << c.line;
        EXPECT_EQ(g().add_status, 5);
        EXPECT_EQ(g().cur_item, c.item);
        EXPECT_EQ(g().cur_groc, -1);
        EXPECT_EQ(page().index_id, c.line);
        EXPECT_EQ(rows_of("groc_1", {"key_id", "to_get"}), entries);
    }
}

} // namespace

namespace {

TEST_F(adds, a_line_left_open_when_the_program_closes_is_stored) {
    // What is typed into the open line and not yet left is not lost; a new line with no name
    // leaves nothing and asks nothing.
    const table_rows before = lines_stored();
    page().ingred[1]->setFocus();
    QTest::mouseClick(page().ingred[1], Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    ASSERT_EQ(focus(), page().ing_flt_txtQty);
    type("3");
    restart();
    table_rows now = lines_stored();
    ASSERT_EQ(now.size(), before.size());
    EXPECT_EQ(now[1][3], "3");

    ctrl_i();
    type("2");
    tab();
    type("cup");
    tab();
    type("flour");
    restart();
    const std::vector<QString> added = added_row(now);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(std::vector<QString>(added.begin() + 1, added.end()),
              (std::vector<QString>{"-1", "flour", "2", "cup", " ", "5"}));

    now = lines_stored();
    ctrl_i();
    type("4");
    restart();
    EXPECT_EQ(lines_stored(), now);
}

} // namespace

namespace {

TEST_F(adds, a_recipe_dragged_onto_the_page_is_refused) {
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    tree_view* tree = w->rtree().TreeView1;
    QTreeWidgetItem* node = tree->node("rcp0001");
    ASSERT_NE(node, nullptr);
    if (node->parent()) tree->set_Expanded(node->parent(), true);
    const QRect r = tree->node_rect(node, true);
    ASSERT_FALSE(r.isNull());
    const table_rows before = lines_stored();
    QWidget* label = w->stock().drag_label_tree;
    const QPoint from(pixels_x(r.left()) + 4, pixels_y(r.center().y()));
    pointer_press(tree, from);
    pointer_move(tree, from + QPoint(0, 10));
    pointer_move(tree, from + QPoint(0, 20));
    ASSERT_TRUE(drag_active());
    const QPoint on_line = line_point(2);
    pointer_move(page().ingred[2], on_line);
    EXPECT_EQ(label->cursor().shape(), Qt::ForbiddenCursor);
    pointer_release(page().ingred[2], on_line);
    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());
    EXPECT_EQ(lines_stored(), before);
}

} // namespace

namespace {

// The keys and clicks of the add tests, with the focus wherever it is at each moment.
class adds_from_outside : public adds {
  protected:
    static void key(Qt::Key k) {
        QTest::keyPress(focus(), k);
        QTest::keyRelease(focus(), k);
        QApplication::processEvents();
    }
    static void click_tab(QTabBar* strip, int i) {
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(i).center());
        QApplication::processEvents();
    }
    void click_body() {
        QTest::mouseClick(page().Text1->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QApplication::processEvents();
    }
    void click_line(int i) {
        QTest::mouseClick(page().ingred[size_t(i)], Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    void tick(int i) {
        QTest::mouseClick(page().Check1[size_t(i)], Qt::LeftButton, {}, QPoint(4, 4));
        QApplication::processEvents();
    }
    // A new line from the keyboard: Ctrl+I, Tab, Tab and the name.
    void new_line_named(const QString& name) {
        ctrl_i();
        tab();
        tab();
        ASSERT_EQ(focus(), page().ing_flt_txtItem);
        type(name);
    }
    static table_rows entries() { return rows_of("groc_1", {"key_id", "to_get"}); }
    // Shift+Tab as the keyboard sends it: Backtab with Shift held.
    static void shift_tab() {
        QTest::keyPress(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyRelease(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
    }
    find_item* finder() { return w->findChild<find_item*>(); }
    // Ctrl+F, "Search recipes" ticked and a name typed: the find window in front of the main
    // window.
    void open_finder(const QString& name) {
        QTest::keyClick(focus(), Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
        find_item* f = finder();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QTest::mouseClick(f->Option1[1], Qt::LeftButton);
        QTest::mouseClick(f->Text1, Qt::LeftButton);
        type(name);
    }
    // The find window gone, the window manager activates the main window again.
    void back_from_the_finder() {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }
    // Apple pie found with FIND NOW, then the find window closed with CLOSE.
    void find_apple_pie_by_buttons() {
        open_finder("Apple");
        QTest::mouseClick(finder()->Command1[0], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(page().title->text(), "Apple pie");
        QTest::mouseClick(finder()->Command1[1], Qt::LeftButton);
        back_from_the_finder();
    }
};

// Shift+Tab goes back a field, from the comment to the quantity, and stays at the quantity:
// never on into a field ahead or the body.
// A new line typed on a desktop: what the keys store is the same whether each key is let go
// before the next is pressed or a fast typist presses the next first.
struct typed_line {
    const char* name;
    std::vector<desk_key> keys;
    std::vector<QString> stored; // item_ref, Item, Qty, Measure, comment
};
void PrintTo(const typed_line& l, std::ostream* os) {
    *os << l.name;
}

const typed_line typed_lines[] = {
    {"name_typed_whole", typed_keys("2\ttbs\tsalt\rfine\r"), {"2", "Salt", "2", "tbs", "fine"}},
    {"name_picked_from_the_list",
     typed_keys("1\tcup\tSal") + std::vector<desk_key>{key_of(Qt::Key_Down)} +
         typed_keys("\rwarm\r"),
     {"2", "Salt", "1", "cup", "warm"}},
};

class typed_fast : public adds,
                   public ::testing::WithParamInterface<std::tuple<typed_line, bool>> {};

TEST_P(typed_fast, stores_what_the_keys_typed_one_by_one_store) {
    const auto& [line, overlapping] = GetParam();
    const table_rows before = lines_stored();
    ctrl_i();
    desktop_keys keys;
    if (overlapping)
        keys.overlapping(line.keys);
    else
        keys.one_by_one(line.keys);
    const std::vector<QString> added = added_row(before);
    ASSERT_EQ(added.size(), 7u);
    EXPECT_EQ(std::vector<QString>(added.begin() + 1, added.end() - 1), line.stored);
    EXPECT_EQ(page().Text1->toPlainText(), "Stir.");
    EXPECT_EQ(rows_of("recipe_1", {"r_body"}), (table_rows{{"Stir."}}));
    EXPECT_EQ(focus(), page().Text1);
}

INSTANTIATE_TEST_SUITE_P(keys, typed_fast,
                         ::testing::Combine(::testing::ValuesIn(typed_lines), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_overlapping" : "_one_by_one");
                         });

// A held key acts once where it went down: Return closes the line and types nothing into the
// body; Right moves one field.
TEST_F(adds_from_outside, a_held_key_acts_once_in_a_line) {
    recipe_page& p = page();
    desktop_keys keys;
    click_line(4); // 1 cup Milk
    ASSERT_EQ(focus(), p.ing_flt_txtQty);
    keys.hold(key_of(Qt::Key_Right), 8);
    EXPECT_EQ(focus(), p.ing_flt_txtMeasure);
    keys.one_by_one(typed_keys("\t\tcold"));
    ASSERT_EQ(focus(), p.ing_flt_txtDesc);
    keys.hold(key_of(Qt::Key_Return), 8);
    EXPECT_FALSE(p.ing_flt_txtQty->isVisible());
    EXPECT_EQ(p.Text1->toPlainText(), "Stir.");
    EXPECT_EQ(lines_stored()[4],
              (std::vector<QString>{"14", "1", "Milk", "1", "cup", "cold", "4"}));
    // Held in the body, Return types a line for each repeat.
    keys.hold(key_of(Qt::Key_Return), 2);
    EXPECT_EQ(p.Text1->toPlainText().count(QLatin1Char('\n')), 3);
}

TEST_F(adds_from_outside, shift_tab_goes_back_a_field) {
    recipe_page& p = page();
    QLineEdit* const fields[] = {p.ing_flt_txtQty, p.ing_flt_txtMeasure, p.ing_flt_txtItem,
                                 p.ing_flt_txtDesc};
    const QStringList shown{"1", "cup", "Milk", "(Comment)"};
    for (int from = 0; from < 4; ++from) {
        SCOPED_TRACE(from);
        click_line(4); // 1 cup Milk
        for (int k = 0; k < from; ++k)
            tab();
        ASSERT_EQ(focus(), fields[from]);
        shift_tab();
        const int to = std::max(0, from - 1);
        ASSERT_EQ(focus(), fields[to]) << (focus() ? focus()->objectName().toStdString() : "none");
        type("Q");
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(fields[n]->text(), n == to ? (n == 3 ? "Q" : shown[n] + "Q") : shown[n]) << n;
        EXPECT_EQ(p.Text1->toPlainText(), "Stir.");
        fields[to]->setText(shown[to] == "(Comment)" ? "" : shown[to]);
        click_body();
        ASSERT_FALSE(p.ing_flt_txtQty->isVisible());
    }
    EXPECT_EQ(lines_stored()[4], (std::vector<QString>{"14", "1", "Milk", "1", "cup", " ", "4"}));
    // From the pick list, back to the editor it serves, taking no entry.
    click_line(4);
    tab();
    tab();
    ASSERT_EQ(focus(), p.ing_flt_txtItem);
    key(Qt::Key_Down);
    ASSERT_EQ(focus(), p.ListIngred);
    shift_tab();
    EXPECT_EQ(focus(), p.ing_flt_txtItem);
    EXPECT_EQ(p.ing_flt_txtItem->text(), "Milk");
    EXPECT_EQ(p.ing_flt_txtDesc->text(), "(Comment)");
}

// On a desktop the window is activated again only after a box has gone: the focus the program
// gives an editor after the box arrives with that activation, and the release of the key that
// answered the box comes to the window.
class adds_on_a_desktop : public adds_from_outside {
  protected:
    void SetUp() override {
        adds_from_outside::SetUp();
        env->boxes.take_activation = true;
        env->boxes.activation_back_late = true;
    }
    void back_from_the_box() {
        ASSERT_TRUE(env->boxes.activation_back());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }
    // Enter, then the body clicked: the line closes, and the row it stored is given (empty when
    // none was).
    std::vector<QString> enter_and_leave(const table_rows& before) {
        key(Qt::Key_Return);
        click_body();
        EXPECT_FALSE(page().ing_flt_txtQty->isVisible());
        return added_row(before);
    }
    // The stock item's node chosen and added to the recipe on the page from the stock tree's
    // menu, its question "Item already on recipe" answered as the case scripted: the quantity
    // takes the focus without its placeholder, and "2" is typed there and the line left. The row
    // stored is given.
    std::vector<QString> add_again_with_quantity_2(const char* node) {
        recipe_page& p = page();
        const table_rows before = lines_stored();
        tree_view* tree = w->stock().TreeView1;
        tree->set_SelectedItem(tree->node(node));
        EXPECT_TRUE(trigger_enabled(w->mnu_tv_air));
        back_from_the_box();
        EXPECT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown.at(0).title, "Item already on recipe");
        EXPECT_EQ(focus(), p.ing_flt_txtQty);
        EXPECT_EQ(p.ing_flt_txtQty->text(), "");
        EXPECT_FALSE(p.ing_flt_txtQty->font().italic());
        type("2");
        return enter_and_leave(before);
    }
};

TEST_F(adds_on_a_desktop, the_item_editor_given_the_focus_after_the_name_question_takes_the_name) {
    recipe_page& p = page();
    const table_rows before = lines_stored();
    ctrl_i();
    type("3");
    tab();
    type("tsp");
    env->boxes.answer(ans_ok);
    click_body();
    back_from_the_box();
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "Ingredient name missing");
    ASSERT_EQ(focus(), p.ing_flt_txtItem);
    EXPECT_EQ(p.ing_flt_txtItem->text(), "");
    EXPECT_FALSE(p.ing_flt_txtItem->font().italic());
    type("Salt");
    const std::vector<QString> added = enter_and_leave(before);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(std::vector<QString>(added.begin() + 1, added.begin() + 5),
              (std::vector<QString>{"2", "Salt", "3", "tsp"}));
    EXPECT_EQ(line_texts().back(), "3 tsp Salt");
}

TEST_F(adds_on_a_desktop, the_quantity_given_the_focus_after_the_question_takes_what_is_typed) {
    recipe_page& p = page();
    // A line closed first under the focus in its quantity, by the grid's tab and back.
    click_line(4);
    ASSERT_EQ(focus(), p.ing_flt_txtQty);
    click_tab(w->TabStrip1[1], 0);
    click_tab(w->TabStrip1[1], 1);
    ASSERT_FALSE(p.ing_flt_txtQty->isVisible());
    env->boxes.answer(ans_yes);
    const std::vector<QString> added = add_again_with_quantity_2("item0001");
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(std::vector<QString>(added.begin() + 1, added.begin() + 4),
              (std::vector<QString>{"1", "Milk", "2"}));
}

// The apostrophe's message answered by Return: the key's release is not Enter in the editor.
TEST_F(adds_on_a_desktop, the_return_that_answers_the_apostrophe_message_stays_in_the_box) {
    recipe_page& p = page();
    click_line(4); // 1 cup Milk
    QLineEdit* item = p.ing_flt_txtItem;
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(item->width() - 4, item->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(focus(), item);
    key(Qt::Key_End);
    env->boxes.press_enter();
    // The box comes up at the key's press and takes its release.
    QTest::keyPress(item, '\'');
    back_from_the_box();
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "Tamblo info");
    ASSERT_TRUE(p.ing_flt_txtQty->isVisible());
    ASSERT_EQ(focus(), item);
    type("s");
    EXPECT_EQ(item->text(), "Milks");
    EXPECT_EQ(p.Text1->toPlainText(), "Stir.");
    EXPECT_EQ(scalar("SELECT r_body FROM recipe_1 WHERE key_id = 1").toString(), "Stir.");
}

// A line moved by a drag keeps the focus its press gave it, on the label that shows it now; the
// page showing another recipe leaves no line with the focus. Soup and Apple pie.
class keys_after_a_line_drag : public adds_from_outside {
  protected:
    void seed_more() override { seed_apple_pie(); }
    static table_rows lines_by_recipe() { return rows_of("recipe_2", {"r_ref", "Item"}); }
};

TEST_F(keys_after_a_line_drag, delete_removes_the_line_moved) {
    recipe_page& p = page();
    const struct {
        int from, onto;
        QStringList moved, left;
    } moves[] = {
        // The third line above the second, then the first below the third.
        {2, 0, {"A", "C", "B", "D", "1 cup Milk"}, {"A", "B", "D", "1 cup Milk"}},
        {0, 2, {"B", "D", "A", "1 cup Milk"}, {"B", "D", "1 cup Milk"}},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from);
        drag(p.ingred[size_t(m.from)], line_point(m.from), p.ingred[size_t(m.onto)],
             line_point(m.onto));
        ASSERT_EQ(line_texts(), m.moved);
        key(Qt::Key_Delete);
        EXPECT_EQ(line_texts(), m.left);
    }
    EXPECT_EQ(lines_by_recipe(), (table_rows{{"1", "B"},
                                             {"1", "D"},
                                             {"1", "Milk"},
                                             {"2", "apples"},
                                             {"2", "Salt"},
                                             {"2", "sugar"}}));
    EXPECT_TRUE(env->boxes.shown.empty());
}

TEST_F(keys_after_a_line_drag, no_line_keeps_the_focus_into_another_recipe) {
    recipe_page& p = page();
    const struct {
        const char* name;
        std::function<void()> show_apple_pie;
    } ways[] = {
        {"FIND NOW and CLOSE", [this] { find_apple_pie_by_buttons(); }},
        {"Return and Esc in the find window",
         [this] {
             open_finder("Apple");
             key(Qt::Key_Return);
             EXPECT_EQ(page().title->text(), "Apple pie");
             // Esc hides the window: its release goes to the window activated after it.
             QTest::keyPress(focus(), Qt::Key_Escape);
             back_from_the_finder();
             QTest::keyRelease(focus(), Qt::Key_Escape);
         }},
        {"the recipe tree",
         [this] {
             click_tab(w->TabStrip1[0], 1);
             open_by_click(2);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Soup again, its third line dragged above its second.
        click_tab(w->TabStrip1[0], 1);
        open_by_click(1);
        ASSERT_EQ(p.title->text(), "Soup");
        drag(p.ingred[2], line_point(2), p.ingred[0], line_point(0));
        const table_rows before = lines_by_recipe();
        way.show_apple_pie();
        ASSERT_EQ(p.title->text(), "Apple pie");
        ASSERT_EQ(line_texts(), (QStringList{"6 apples", "1 tsp Salt", "1 cup sugar"}));
        for (QLabel* l : p.ingred)
            EXPECT_NE(w->focusWidget(), l) << l->text().toStdString();
        // Delete where the focus is: in the recipe tree it asks about the recipe.
        env->boxes.answer(ans_no);
        key(Qt::Key_Delete);
        EXPECT_EQ(lines_by_recipe(), before);
        EXPECT_EQ(line_texts(), (QStringList{"6 apples", "1 tsp Salt", "1 cup sugar"}));
        ASSERT_EQ(env->boxes.pending(), 0u);
        EXPECT_TRUE(env->boxes.shown.back().text.contains("Apple pie"));
    }
}

// A line drag refused under another program's hold (the message answered by Return) leaves the
// lines in their stored places and the focus on the line dragged: the Delete pressed once the
// hold is over removes that line, never the one that would have stood there. Upward and
// downward.
TEST_F(adds_on_a_desktop, a_refused_line_drag_leaves_the_focus_on_the_line_dragged) {
    recipe_page& p = page();
    const struct {
        int from, onto;
        QString dragged;
    } drags[] = {{2, 0, "C"}, {0, 2, "A"}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.dragged.toStdString());
        QStringList lines = line_texts(), items = items_in_order();
        const size_t boxes = env->boxes.shown.size();
        {
            outside_lock hold(env->db_file(), -1, held::writers_only);
            seed("PRAGMA busy_timeout = 50"); // the program's wait, short for the test
            env->boxes.press_enter();
            drag(p.ingred[size_t(d.from)], line_point(d.from), p.ingred[size_t(d.onto)],
                 line_point(d.onto));
            back_from_the_box();
            ASSERT_EQ(env->boxes.shown.size(), boxes + 1);
            EXPECT_EQ(env->boxes.shown.back().text, held_elsewhere_text());
        }
        auto* views_return = w->findChild<QTimer*>(QStringLiteral("show_stored"));
        ASSERT_NE(views_return, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !views_return->isActive(); }, 5000));
        QApplication::processEvents();
        EXPECT_EQ(line_texts(), lines);
        EXPECT_EQ(items_in_order(), items);
        ASSERT_EQ(focus(), p.ingred[size_t(d.from)])
            << (focus() ? focus()->objectName().toStdString() : "nothing");
        key(Qt::Key_Delete);
        lines.removeAll(d.dragged);
        items.removeAll(d.dragged);
        EXPECT_EQ(line_texts(), lines);
        EXPECT_EQ(items_in_order(), items);
    }
    EXPECT_EQ(env->boxes.shown.size(), 2u);
}

// A line open when the find window shows another recipe closes behind it; the next line opened
// there, after a question, starts without its placeholder.
class adds_after_the_finder : public adds_on_a_desktop {
  protected:
    void seed_more() override { seed_apple_pie(); }
};

TEST_F(adds_after_the_finder, the_quantity_given_the_focus_after_the_question_takes_what_is_typed) {
    recipe_page& p = page();
    click_line(4); // 1 cup Milk
    ASSERT_EQ(focus(), p.ing_flt_txtQty);
    find_apple_pie_by_buttons();
    ASSERT_FALSE(p.ing_flt_txtQty->isVisible());
    EXPECT_EQ(lines_stored()[4], (std::vector<QString>{"14", "1", "Milk", "1", "cup", " ", "4"}));
    click_tab(w->TabStrip1[0], 0);
    env->boxes.press_enter();
    const std::vector<QString> added = add_again_with_quantity_2("item0002"); // Salt
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(std::vector<QString>(added.begin() + 1, added.begin() + 4),
              (std::vector<QString>{"2", "Salt", "2"}));
    EXPECT_EQ(scalar("SELECT r_ref FROM recipe_2 WHERE key_id = ?", {added[0]}).toString(), "2");
    EXPECT_EQ(line_texts().back(), "2 Salt");
}

TEST_F(adds_from_outside, a_line_open_when_a_tab_or_view_command_takes_the_page_is_stored) {
    // The tab strips take no focus and a menu takes it from no editor: the line open is stored as
    // leaving its editor would.
    recipe_page& p = page();
    click_line(4); // 1 cup Milk
    ASSERT_EQ(focus(), p.ing_flt_txtQty);
    p.ing_flt_txtQty->selectAll();
    type("77");
    click_tab(w->TabStrip1[1], 0);
    ASSERT_TRUE(g().lv_l_not_r);
    EXPECT_EQ(lines_stored()[4][3], "77");
    EXPECT_TRUE(p.ing_flt_txtQty->isHidden());
    EXPECT_TRUE(w->grid().frmEditDel->isHidden());
    click_tab(w->TabStrip1[1], 1);
    ASSERT_FALSE(g().lv_l_not_r);
    EXPECT_EQ(line_texts(), (QStringList{"A", "B", "C", "D", "77 cup Milk"}));

    // New lines: one taken away by the View menu, one by the left tab strip.
    table_rows before = lines_stored();
    new_line_named("thyme");
    ASSERT_TRUE(trigger_enabled(w->mnu_view_shoplist));
    std::vector<QString> added = added_row(before);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(std::vector<QString>(added.begin() + 1, added.end()),
              (std::vector<QString>{"-1", "thyme", " ", " ", " ", "5"}));
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcpepages));
    before = lines_stored();
    new_line_named("basil");
    click_tab(w->TabStrip1[0], 1);
    added = added_row(before);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added[2], "basil");
    EXPECT_TRUE(p.ing_flt_txtQty->isHidden());
    EXPECT_EQ(line_texts(), (QStringList{"A", "B", "C", "D", "77 cup Milk", "thyme", "basil"}));
    EXPECT_EQ(tag(p.lite[6]), added[0]);

    // A new line with no name leaves nothing behind, and asks nothing.
    before = lines_stored();
    ctrl_i();
    type("2");
    click_tab(w->TabStrip1[1], 0);
    EXPECT_EQ(lines_stored(), before);
    click_tab(w->TabStrip1[1], 1);
    EXPECT_EQ(p.ingred.size(), 7u);
    EXPECT_TRUE(env->boxes.shown.empty());
    restart();
    EXPECT_EQ(page().line_count(), 7);
}

TEST_F(adds_from_outside, a_new_line_is_linked_to_the_stock_item_of_the_name_it_ends_with) {
    recipe_page& p = page();
    struct {
        QString renamed;
        QString item_ref;
    } cases[] = {{"Salt", "2"}, {"Pepper", "-1"}, {"Milk", "1"}};
    for (const auto& c : cases) {
        // Milk taken from the pick list, then renamed before the line is left.
        const table_rows before = lines_stored();
        new_line_named("mi");
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        ASSERT_EQ(p.ing_flt_txtItem->text(), "Milk");
        QTest::mouseClick(p.ing_flt_txtItem, Qt::LeftButton);
        p.ing_flt_txtItem->selectAll();
        type("Sal"); // past another stock item's name on the way
        p.ing_flt_txtItem->selectAll();
        type(c.renamed);
        click_body();
        const std::vector<QString> added = added_row(before);
        ASSERT_FALSE(added.empty()) << c.renamed.toStdString();
        EXPECT_EQ(added[1], c.item_ref) << c.renamed.toStdString();
        EXPECT_EQ(added[2], c.renamed);
        const size_t line = p.ingred.size() - 1;
        EXPECT_EQ(tag(p.Check1[line]), c.item_ref);
        EXPECT_EQ(p.ingred[line]->toolTip(), c.item_ref == "-1"
                                                 ? QStringLiteral("Unlisted stock item")
                                                 : get_ttt(short(c.item_ref.toInt())));
    }
    // Its tick marks the item it names: the line renamed Salt leaves Milk's entries alone and
    // opens the item editor on Salt, which is on no list.
    bool salt_edited = false;
    on_next_window<l_item_edit>([&](l_item_edit& d) {
        salt_edited = d.windowTitle() == "Editing Salt";
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
    });
    tick(5);
    EXPECT_TRUE(salt_edited);
    EXPECT_EQ(entries(), (table_rows{{"1", "0"}, {"2", "0"}}));

    // A stock item dragged onto the page and renamed.
    tree_view* tree = w->stock().TreeView1;
    tree->set_Expanded(tree->node("cat0001"), true);
    const QRect r = tree->node_rect(tree->node("item0001"), true); // Milk
    const table_rows before = lines_stored();
    env->boxes.answer(ans_yes); // Milk is on the recipe already: add it again
    drag(tree, QPoint(pixels_x(r.left()) + 4, pixels_y(r.center().y())), p.Text1->viewport(),
         QPoint(20, 10));
    ASSERT_EQ(p.ing_flt_txtItem->text(), "Milk");
    QTest::mouseClick(p.ing_flt_txtItem, Qt::LeftButton);
    p.ing_flt_txtItem->selectAll();
    type("Sugar");
    click_body();
    const std::vector<QString> added = added_row(before);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added[1], "-1");
    EXPECT_EQ(added[2], "Sugar");
}

TEST_F(adds_from_outside, enter_in_the_pick_list_keeps_the_line_buttons_and_ticks_work_after) {
    recipe_page& p = page();
    QLabel* remove = w->grid().imgScratch;
    new_line_named("sa");
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_EQ(p.ing_flt_txtItem->text(), "Salt");
    EXPECT_TRUE(w->grid().frmEditDel->isVisible());
    EXPECT_TRUE(remove->isVisible());
    EXPECT_EQ(remove->toolTip(), "Cancel adding ingredient");
    click_body();
    // The tick box of a stored line marks its item after the stored pick.
    tick(4);
    EXPECT_EQ(entries(), (table_rows{{"1", "1"}, {"2", "1"}}));
    tick(4);
    EXPECT_EQ(entries(), (table_rows{{"1", "0"}, {"2", "0"}}));

    // A stored line: a fraction taken with Enter leaves its remove and edit buttons.
    click_line(4);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(p.ing_flt_txtQty->text(), "\u00bc");
    EXPECT_TRUE(w->grid().frmEditDel->isVisible());
    EXPECT_TRUE(remove->isVisible());
    EXPECT_TRUE(w->grid().imgedit->isVisible());
}

TEST_F(adds_from_outside, the_remove_button_of_a_stored_line_after_an_add_is_named_for_it) {
    new_line_named("thyme");
    click_body();
    click_line(2);
    QLabel* remove = w->grid().imgScratch;
    ASSERT_TRUE(remove->isVisible());
    EXPECT_EQ(remove->toolTip(), "Delete ingredient");
    EXPECT_EQ(remove->accessibleName(), "Delete ingredient");
    // A new line's button is the cancel again.
    click_body();
    ctrl_i();
    EXPECT_EQ(remove->toolTip(), "Cancel adding ingredient");
    EXPECT_EQ(remove->accessibleName(), "Cancel adding ingredient");
}

TEST_F(adds_from_outside, every_tick_stores_the_status_its_entries_give) {
    // Milk (entries 1 on A and 2 on B) ticked from its recipe line, its grid row and its light in
    // the stock tree, with real clicks: each stores the status code of the entries it leaves.
    const auto press = [](QWidget* c, QPoint at) {
        pointer_press(c, at);
        pointer_release(c, at);
        QApplication::processEvents();
    };
    const auto line = [&] {
        click_tab(w->TabStrip1[1], 1);
        press(page().Check1[4], page().Check1[4]->rect().center());
    };
    const auto grid_a = [&] {
        click_tab(w->TabStrip1[1], 0);
        flex_grid* grid = w->grid().Listview1;
        const int row = w->grid().row_of_entry(1);
        ASSERT_GE(row, 0);
        press(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
    };
    tree_view* tree = w->stock().TreeView1;
    const auto tree_light = [&] {
        tree->expandAll();
        QApplication::processEvents();
        const QRect text = tree->node_rect(tree->node("item0001"), true);
        const QRect whole = tree->node_rect(tree->node("item0001"), false);
        press(tree, QPoint(pixels_x(text.left() - (text.left() - whole.left()) / 4),
                           pixels_y(text.center().y())));
    };
    const struct {
        const char* what;
        std::function<void()> tick;
        table_rows entries;
        const char* status;
    } ticks[] = {
        {"line marks both", line, {{"1", "1"}, {"2", "1"}}, "8"},
        {"grid clears A", grid_a, {{"1", "0"}, {"2", "1"}}, "7"},
        {"line clears the one to buy", line, {{"1", "0"}, {"2", "0"}}, "6"},
        {"grid marks A", grid_a, {{"1", "1"}, {"2", "0"}}, "7"},
        {"tree light clears it", tree_light, {{"1", "0"}, {"2", "0"}}, "6"},
        {"line marks both again", line, {{"1", "1"}, {"2", "1"}}, "8"},
        // The line just ticked takes the next click, which clears every list.
        {"the same line clears both", line, {{"1", "0"}, {"2", "0"}}, "6"},
    };
    for (const auto& t : ticks) {
        SCOPED_TRACE(t.what);
        t.tick();
        EXPECT_EQ(entries(), t.entries);
        const QString status = scalar("SELECT Status FROM items_1 WHERE key_id = 1").toString();
        EXPECT_EQ(status, t.status);
        EXPECT_EQ(status, QString::number(lite_status(1)));
        EXPECT_EQ(tree_view::tag_of(tree->node("item0001")), status);
    }
}

TEST_F(adds_from_outside, a_line_added_on_a_scrolled_long_page_leaves_the_body_its_room) {
    for (int j = 5; j < 60; ++j)
        add_line(100 + j, 1, j, " ", " ", QStringLiteral("line %1").arg(j), " ");
    page().set_recipe(1);
    recipe_page& p = page();
    new_line_named("thyme");
    ASSERT_LT(tw_top(p.Frame3), 0); // the page was scrolled to show the new line
    click_body();
    ASSERT_EQ(p.line_count(), 61);
    const long free = tw_height(p.Frame4) - (tw_top(p.Text1) + tw_top(p.Frame3)) - px_to_twy(13);
    ASSERT_GT(free, px_to_twy(16));
    EXPECT_EQ(tw_height(p.Text1), free);
}

TEST_F(adds_from_outside, at_text_size_12_each_tick_box_stands_beside_its_own_line) {
    // A long page: Milk on lines 59 and 119, typed lines elsewhere. The box level with a Milk
    // line's text ticks Milk, down to the last line.
    seed("DELETE FROM recipe_2");
    for (int j = 0; j < 120; ++j) {
        const bool milk = j == 59 || j == 119;
        add_line(100 + j, 1, j, QString::number(j), " ", milk ? "Milk" : "salt", " ",
                 milk ? 1 : -1);
    }
    put("font", "12");
    restart();
    recipe_page& p = page();
    ASSERT_EQ(p.line_count(), 120);
    for (int j : {0, 59, 119}) {
        const QRect text = p.ingred[size_t(j)]->geometry();
        const QRect box = p.Check1[size_t(j)]->geometry();
        EXPECT_LE(std::abs(box.center().y() - (text.top() + 10)), 6) << j;
    }
    // The scroll bar clicked down to the page's end.
    QScrollBar* bar = p.VScroll1;
    ASSERT_TRUE(bar->isVisible());
    for (int n = 0; n < 30 && bar->value() < bar->maximum(); ++n) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30));
        QApplication::processEvents();
    }
    ASSERT_EQ(bar->value(), bar->maximum());
    // The first tick marks Milk on both lists, the second (on the other Milk line) clears it.
    const table_rows after[] = {{{"1", "1"}, {"2", "1"}}, {{"1", "0"}, {"2", "0"}}};
    int ticks = 0;
    for (int j : {119, 59}) {
        QLabel* line = p.ingred[size_t(j)];
        if (j == 59) {
            // Back up until the line shows.
            for (int n = 0; n < 30 && line->mapTo(p.Frame4, QPoint(0, 0)).y() < 0; ++n) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 30));
                QApplication::processEvents();
            }
        }
        const QPoint level = line->mapTo(p.Frame3, QPoint(0, line->fontMetrics().height() / 2));
        const QPoint at(p.Check1[size_t(j)]->geometry().center().x(), level.y());
        ASSERT_GE(p.Frame3->mapTo(p.Frame4, at).y(), 0) << j;
        ASSERT_LT(p.Frame3->mapTo(p.Frame4, at).y(), p.Frame4->height()) << j;
        QWidget* under = p.Frame3->childAt(at);
        ASSERT_EQ(under, p.Check1[size_t(j)]) << j;
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(p.Frame3, at));
        QApplication::processEvents();
        EXPECT_EQ(entries(), after[ticks++]) << j;
    }
    // The body starts below the last line.
    EXPECT_GE(tw_top(p.Text1), tw_top(p.ingred[119]) + tw_height(p.ingred[119]));
}

} // namespace

namespace {

// Milk to buy on the lists A and B (stored Status 8); the recipes Cake, with the line "1 cup Milk"
// linked to Milk, and Bread, both desserts; the recipe tree and the recipe page shown.
class bought_twice : public recipe_window {
  protected:
    void SetUp() override {
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (0, 'OTHER'), (1, 'Dairy')");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Milk', 1, 8)");
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'A', 1), (2, 'B', 0)");
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, List, item_id) "
             "VALUES (1, 'Milk', ' ', '1', ' ', 1, 0, 0, 0), (2, 'Milk', ' ', '1', ' ', 1, 0, 0, "
             "0)");
        seed("INSERT INTO tie (key_id, List, groc_id, item_id) VALUES (1, 1, 1, 1), (2, 2, 2, 1)");
        seed(
            "INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Cake', 'Bake.', '13'), "
            "(2, 'Bread', 'Knead.', '13')");
        add_line(10, 1, 0, "1", "cup", "Milk", " ", 1);
        add_line(20, 2, 0, "1", "kg", "flour", " ");
        put("alist", "1");
    }
    // A press and release of the pointer on a control's middle, through the window.
    static void click(QWidget* c, QPoint at = {-1, -1}) {
        if (at.x() < 0) at = c->rect().center();
        pointer_press(c, at);
        pointer_release(c, at);
        QApplication::processEvents();
    }
    void click_tab(int i) {
        QTabBar* strip = w->TabStrip1[1];
        click(strip, strip->tabRect(i).center());
    }
    void click_buy_it(short entry) {
        flex_grid* grid = w->grid().Listview1;
        const int row = w->grid().row_of_entry(entry);
        ASSERT_GE(row, 0);
        click(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
    }
    static table_rows stored() {
        table_rows r = rows_of("groc_1", {"key_id", "to_get"});
        r.push_back({"Status", scalar("SELECT Status FROM items_1 WHERE key_id = 1").toString()});
        return r;
    }
};

class each_way;

struct page_way {
    const char* name;
    std::vector<const char*> seeds; // run before the start
    short alist;                    // the list the grid shows
    short start;                    // the recipe the program starts on
    void (each_way::*bring)();      // what brings Cake's lines to the page
};

class each_way : public bought_twice, public ::testing::WithParamInterface<page_way> {
  public:
    void at_start() {}
    void by_tree() { open_by_click(1); }
    void by_find() {
        on_next_window<find_item>([](find_item& f) {
            QTest::mouseClick(f.Option1[1], Qt::LeftButton);
            QTest::keyClicks(f.Text1, "Cake");
            QTest::mouseClick(f.Command1[0], Qt::LeftButton);
            EXPECT_EQ(f.Label2->text(), "1 recipe found");
            QTest::mouseClick(f.Command1[1], Qt::LeftButton);
        });
        w->Toolbar1->tool_button(15)->click();
    }
    void by_grid_tick() {
        // Milk to buy on A alone: its box takes clicks until B's entry is ticked in the grid.
        ASSERT_TRUE(page().Check1[0]->isEnabled());
        click_tab(0);
        click_buy_it(2);
        click_tab(1);
    }
    void by_typed_name() {
        // The line's item typed over with Milk's name: the open line is linked to Milk.
        click(page().ingred[0], QPoint(5, 5));
        QLineEdit* item = page().ing_flt_txtItem;
        ASSERT_TRUE(item->isVisible());
        click(item);
        item->selectAll();
        QTest::keyClicks(item, "Milk");
        click(page().Text1->viewport(), QPoint(20, 10));
        ASSERT_FALSE(item->isVisible());
        EXPECT_EQ(rows_of("recipe_2", {"key_id", "item_ref", "Item"})[0],
                  (std::vector<QString>{"10", "1", "Milk"}));
    }
    void by_list_deletion() {
        // The list C, Milk's third entry to buy, deleted: the page is loaded again.
        env->boxes.answer(ans_yes);
        ASSERT_TRUE(trigger_enabled(w->mnu_list_del));
        ASSERT_EQ(keys_of("list_name"), (std::vector<int>{1, 2}));
        click_tab(1);
    }
};

void PrintTo(const page_way& w, std::ostream* os) {
    *os << w.name;
}

TEST_P(each_way, gives_a_line_to_buy_on_two_lists_a_disabled_box_that_stores_nothing) {
    const page_way& way = GetParam();
    for (const char* sql : way.seeds)
        seed(sql);
    put("alist", QString::number(way.alist));
    start_on_recipe(way.start);
    (this->*way.bring)();
    ASSERT_EQ(page().title->text(), "Cake");
    ASSERT_FALSE(g().lv_l_not_r);
    QLabel* box = page().Check1[0];
    ASSERT_EQ(tag(box), "1");
    ASSERT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isEnabled());
    // What a screen reader is told of it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->state().disabled);
    EXPECT_EQ(box->pixmap().toImage(), bitmap(130 + g().page_color).toImage());
    const table_rows before = stored();
    EXPECT_EQ(before.back()[1], "8");
    click(box);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(lite_status(1), 8);
}

const page_way page_ways[] = {
    {"start_up", {}, 1, 1, &each_way::at_start},
    {"recipe_tree_click", {}, 1, 2, &each_way::by_tree},
    {"find_window", {}, 1, 2, &each_way::by_find},
    {"grid_tick_on_the_other_list",
     {"UPDATE groc_1 SET to_get = 0 WHERE key_id = 2", "UPDATE items_1 SET Status = 7"},
     2,
     1,
     &each_way::by_grid_tick},
    {"name_typed_on_the_line",
     {"UPDATE recipe_2 SET item_ref = -1, Item = 'flour' WHERE key_id = 10"},
     1,
     1,
     &each_way::by_typed_name},
    {"refresh_after_a_list_deletion",
     {"INSERT INTO list_name (key_id, list_name, Active) VALUES (3, 'C', 0)",
      "INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get) VALUES "
      "(3, 'Milk', ' ', '1', ' ', 1)",
      "INSERT INTO tie (key_id, List, groc_id, item_id) VALUES (3, 3, 3, 1)"},
     3,
     1,
     &each_way::by_list_deletion},
};

INSTANTIATE_TEST_SUITE_P(ways, each_way, ::testing::ValuesIn(page_ways),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Keys held on each desktop act once where they went down, never where the focus went since:
// with a screen reader listening the key events come late, with no time stamp, some repeats
// unmarked. Soup and Apple pie.
class held_on_a_desktop : public keys_after_a_line_drag,
                          public ::testing::WithParamInterface<desktop_kind> {
  protected:
    desktop_keys keys{GetParam()};
};

TEST_P(held_on_a_desktop, an_arrow_moves_once_a_repeat_and_return_closes_the_line_once) {
    recipe_page& p = page();
    click_line(4); // 1 cup Milk
    ASSERT_EQ(focus(), p.ing_flt_txtQty);
    keys.one_by_one({key_of(Qt::Key_End)});
    keys.hold(key_of(Qt::Key_Right), 8);
    keys.one_by_one(typed_keys("Q"));
    EXPECT_EQ(p.ing_flt_txtMeasure->text(), "cupQ");
    EXPECT_EQ(p.ing_flt_txtItem->text(), "Milk");
    // Return held in the item field, then in the comment: the line closes once, and the body
    // takes no line.
    for (int tabs : {1, 2}) {
        SCOPED_TRACE(tabs);
        click_line(4);
        for (int t = 0; t < tabs + 1; ++t)
            keys.one_by_one(typed_keys("\t"));
        keys.hold(key_of(Qt::Key_Return), 9);
        EXPECT_FALSE(p.ing_flt_txtQty->isVisible());
        EXPECT_EQ(p.Text1->toPlainText(), "Stir.");
    }
    EXPECT_EQ(rows_of("recipe_1", {"r_body"}), (table_rows{{"Stir."}, {"Bake."}}));
    EXPECT_EQ(lines_stored()[4], (std::vector<QString>{"14", "1", "Milk", "1", "cupQ", " ", "4"}));
    // Held in the body, Return types a line for each repeat.
    click_body();
    keys.hold(key_of(Qt::Key_Return), 2);
    EXPECT_EQ(p.Text1->toPlainText().count(QLatin1Char('\n')), 3);
}

// The line's removal gives the focus to the stock tree, where Salt was clicked before: no repeat
// asks to delete it.
TEST_P(held_on_a_desktop, delete_held_after_a_line_drag_removes_the_moved_line_alone) {
    recipe_page& p = page();
    tree_view* stock = w->stock().TreeView1;
    QTreeWidgetItem* salt = stock->node("item0002");
    ASSERT_NE(salt, nullptr);
    stock->scrollToItem(salt);
    QTest::mouseClick(stock->viewport(), Qt::LeftButton, {}, stock->visualItemRect(salt).center());
    ASSERT_EQ(stock->SelectedItem(), salt);
    drag(p.ingred[2], line_point(2), p.ingred[0], line_point(0));
    ASSERT_EQ(line_texts(), (QStringList{"A", "C", "B", "D", "1 cup Milk"}));
    keys.hold(key_of(Qt::Key_Delete), 9);
    EXPECT_EQ(line_texts(), (QStringList{"A", "B", "D", "1 cup Milk"}));
    EXPECT_EQ(rows_of("recipe_1", {"r_name"}), (table_rows{{"Soup"}, {"Apple pie"}}));
    EXPECT_EQ(lines_by_recipe().size(), 7u);
    EXPECT_EQ(rows_of("items_1", {"Item"}), (table_rows{{"Milk"}, {"Salt"}}));
    EXPECT_TRUE(env->boxes.shown.empty());
}

TEST_P(held_on_a_desktop, return_held_in_the_find_box_finds_once) {
    open_finder("p");
    keys.hold(key_of(Qt::Key_Return), 9);
    EXPECT_EQ(finder()->Label2->text(), "1 of 2 recipes found");
    EXPECT_EQ(page().title->text(), "Apple pie");
}

INSTANTIATE_TEST_SUITE_P(desktops, held_on_a_desktop,
                         ::testing::Values(desktop_kind::x11, desktop_kind::x11_screen_reader,
                                           desktop_kind::wayland),
                         [](const auto& info) { return std::string(desktop_name(info.param)); });

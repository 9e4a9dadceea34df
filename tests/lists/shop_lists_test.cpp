/*
 * Drives the main window's shopping-list side on the `lists_window` fixture. The assertions rely
 * on two lists, Weekly (key 1, shown) and Market (key 2), with entries 1 Milk and 2 Eggs on Weekly
 * and 3 Bread on Market, plus stock items 1 to 4 with Jam as 4. Each test acts through menu
 * actions, toolbar buttons, tree drags or direct `lists()` calls. It then compares stored rows
 * (`rows_of`, `keys_of`, `pref`), grid columns and the recorded message boxes with expected
 * values. Box answers and typed input are queued on `env->boxes`, and `on_next_window` handlers
 * are registered before the action that opens the box or dialog. `fail_statement` makes a numbered
 * database statement fail, to check that nothing of a failed change stays.
 */
#include "lists/lists_window.h"

#include "recipes/recipe_store.h"

#include "app/new_item_rcp.h"
#include "core/app_state.h"
#include "item_editor/l_item_edit.h"
#include "lists/list_grid.h"
#include "lists/lst_clr_dlg.h"
#include "platform/flex_grid.h"
#include "platform/pictures.h"
#include "platform/terminator.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_store.h"
#include "stock/stock_store.h"
#include "support/drag.h"

#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace pt;
using namespace pt::test;

// Menu captions number the lists in name order and mark the shown one with `*`; the row array must
// match the grid after every load.
TEST_F(lists_window, shows_the_list_and_numbers_the_lists_in_the_menu) {
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs", "Milk"}));
    EXPECT_EQ(column(3), (std::vector<QString>{" ", "2%"}));
    EXPECT_EQ(column(4), (std::vector<QString>{" ", "2"}));
    // Blank fields show as a single space; the coupon date uses the locale's short date format.
    EXPECT_EQ(column(6), (std::vector<QString>{
                             " ", QLocale().toString(QDate(2031, 5, 4), QLocale::ShortFormat)}));
    EXPECT_EQ(column(7), (std::vector<QString>{" ", "4"}));
    EXPECT_EQ(grid()->picture(1, 5).cacheKey(), bitmap(ticked_cpn_id()).cacheKey());
    EXPECT_EQ(grid()->picture(0, 0).cacheKey(), bitmap(183 + g().page_color).cacheKey());
    EXPECT_EQ(grid()->picture(1, 0).cacheKey(), bitmap(179 + g().page_color).cacheKey());
    expect_array_matches_grid();
    EXPECT_EQ(menu(), (std::vector<QString>{"1: Market", "2: Weekly*", "3: All"}));
    EXPECT_TRUE(w->mnu_list_sep1->isVisible());
    EXPECT_EQ(w->mnu_list_RenameList->text(), "Rename Weekly List");
    // Only the shown list is active: Weekly's row holds 1 and Market's 0.
    EXPECT_EQ(rows_of("list_name", {"Active"}), (table_rows{{"1"}, {"0"}}));
    EXPECT_FALSE(w->lists().frmCreateList->isVisible());

    // The third list entry is All. Choosing it loads the entries of every list by name and stores
    // `s_all` 1 with `alist` 0.
    ASSERT_TRUE(trigger_enabled(w->mnu_list_list[2]));
    EXPECT_EQ(column(2), (std::vector<QString>{"Bread", "Eggs", "Milk"}));
    expect_array_matches_grid();
    EXPECT_EQ(menu(), (std::vector<QString>{"1: Market", "2: Weekly", "3: All*"}));
    EXPECT_EQ(pref("s_all"), "1");
    EXPECT_EQ(pref("alist"), "0");
    // Rename has no single list to act on while All is shown, so it is hidden.
    EXPECT_FALSE(w->mnu_list_RenameList->isVisible());
}

TEST_F(lists_window, one_list_has_no_all_entry_and_no_list_shows_the_panel) {
    const short with_two = w->ctl_ct_hld; // two more menu elements than the design's one
    seed("DELETE FROM list_name WHERE key_id = 2");
    restart();
    EXPECT_EQ(menu(), (std::vector<QString>{"1: Weekly*"}));
    // Removing one of two lists drops both its menu entry and the All entry, so the count falls by
    // 2.
    EXPECT_EQ(w->ctl_ct_hld, with_two - 2);

    // With no lists left, `alist` becomes -1, the grid is empty, and the create-list panel takes
    // the grid's exact geometry.
    seed("DELETE FROM list_name");
    restart();
    EXPECT_TRUE(menu().empty());
    EXPECT_FALSE(w->mnu_list_sep1->isVisible());
    EXPECT_EQ(g().alist, -1);
    EXPECT_EQ(grid()->Rows(), 0);
    EXPECT_TRUE(w->lists().frmCreateList->isVisible());
    EXPECT_TRUE(w->lists().txtCreateList->text().startsWith("There are no shopping lists: "));
    EXPECT_EQ(w->lists().frmCreateList->geometry(), grid()->geometry());
}

TEST_F(lists_window, a_stored_list_that_is_gone_falls_back_to_the_first_list) {
    // Both an unknown key (9) and -1 fall back to the list first by name. The fallback key 2 is
    // then written back to the `alist` preference.
    for (const char* stored : {"9", "-1"}) {
        put("alist", stored);
        restart();
        EXPECT_EQ(g().alist, 2) << stored; // Market comes first by name
        EXPECT_EQ(column(2), (std::vector<QString>{"Bread"})) << stored;
        EXPECT_EQ(menu(), (std::vector<QString>{"1: Market*", "2: Weekly", "3: All"}));
        EXPECT_EQ(pref("alist"), "2");
    }
}

TEST_F(lists_window, adding_an_item_already_on_the_list_asks_first) {
    // Eggs, stock item 2, already has an entry on Weekly, so adding it asks first.
    select_item_node(2);
    env->boxes.press_enter(); // No is the default: Enter adds nothing
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_stock_to_list));
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    const box_record& b = env->boxes.shown[0];
    // The question's lines are separated with `\r`; No is its default button, so the Enter queued
    // above adds nothing.
    EXPECT_EQ(b.text, "There is already an inactive Eggs\r stock item on the Weekly list -\r\r"
                      "Do you want to add another?\r\rChoose YES to add another, NO to Cancel:");
    EXPECT_EQ(b.title, "Question");
    EXPECT_EQ(b.buttons, yes_no);
    EXPECT_EQ(b.icon, question);
    EXPECT_EQ(b.default_button, default_button2);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs", "Milk"}));

    // Pinning the clock makes the new entry's Created and modified values predictable,
    // 2026-12-14T09:30:00.
    fix_now(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    env->boxes.answer(ans_yes);
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_stock_to_list));
    // The added entry takes key 4, with quantity 1, `to_get` 1, no coupon, and single spaces for
    // the blank text fields.
    EXPECT_EQ(rows_of("groc_1", {"key_id", "Item", "Desc", "Qty", "aisle", "to_get", "cpn",
                                 "Created", "modified"})
                  .back(),
              (std::vector<QString>{"4", "Eggs", " ", "1", " ", "1", "0", "2026-12-14T09:30:00",
                                    "2026-12-14T09:30:00"}));
    EXPECT_EQ(rows_of("tie", {"groc_id", "item_id", "List"}).back(),
              (std::vector<QString>{"4", "2", "1"}));
    // The two Eggs entries stand in key order, the grid row and the row array alike.
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs", "Eggs", "Milk"}));
    // `RowData` holds the entry key. Key 4 sorts after the Eggs with key 2 and before Milk, and
    // the current row moves to it.
    EXPECT_EQ(grid()->RowData(1), 4);
    EXPECT_EQ(grid()->Row(), 1);
    expect_array_matches_grid();
    EXPECT_EQ(g().cur_groc, 4);
    EXPECT_EQ(statuses(), (std::vector<int>{7, 7, 7, 5}));
    EXPECT_EQ(w->StatusBar1_panel[0]->text(), get_status(2));
    // The selected stock node follows the item's stored status, as both its image index and its
    // tag.
    EXPECT_EQ(tree_view::image_of(w->stock().selected_node()), 7);
    EXPECT_EQ(tree_view::tag_of(w->stock().selected_node()), "7");
}

TEST_F(lists_window, adding_with_no_list_says_so_and_stores_nothing) {
    // With every list deleted and reloaded, the add is refused with a "No lists" box and no entry
    // or link row is written.
    seed("DELETE FROM list_name");
    restart();
    select_item_node(4);
    const table_rows entries = rows_of("groc_1", {"key_id"}), links = rows_of("tie", {"key_id"});
    env->boxes.answer(ans_ok);
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_stock_to_list));
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "No lists");
    EXPECT_EQ(env->boxes.shown[0].icon, exclamation);
    EXPECT_TRUE(env->boxes.shown[0].text.startsWith("There are no lists to add to -\r\n\r\n"));
    EXPECT_EQ(rows_of("groc_1", {"key_id"}), entries);
    EXPECT_EQ(rows_of("tie", {"key_id"}), links);
    EXPECT_EQ(g().edit_mode, 1);
}

TEST_F(lists_window, adding_while_all_lists_are_shown_stores_nothing_by_itself) {
    // Shows All first, so the add cannot pick a single list by itself.
    ASSERT_TRUE(trigger_enabled(w->mnu_list_list[2]));
    // The item editor opens instead, where the user picks the lists.
    bool opened = false;
    // The handler closes the item editor with `Command1[1]` after checking its caption and request
    // mode; no row is stored.
    on_next_window<l_item_edit>([&](l_item_edit& d) {
        opened = true;
        EXPECT_EQ(d.windowTitle(), "Adding Jam");
        EXPECT_EQ(d.request().mode, 1);
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
    });
    w->lists().stock_to_list(4);
    EXPECT_TRUE(opened);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
    // After the editor closes, `add_status` holds 3, the current item is Jam (4), and no entry is
    // current (-1).
    EXPECT_EQ(g().add_status, 3);
    EXPECT_EQ(g().cur_item, 4);
    EXPECT_EQ(g().cur_groc, -1);
}

TEST_F(lists_window, an_add_to_a_list_not_shown_gets_no_row_and_a_quantity_shows_as_stored) {
    const QDateTime t(QDate(2026, 12, 14), QTime(9, 30));
    // Adds item 4 to list 2, which is not shown: no grid row appears, but the item's stored status
    // becomes 6.
    w->lists().add_item(entry(2, 4, 0, false, false, t), false);
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs", "Milk"}));
    EXPECT_EQ(statuses()[3], 6);
    // On the shown list, quantity 0 shows as it will after a refill.
    w->lists().add_item(entry(1, 4, 0, false, true, t), false);
    // The entry with quantity 0 shows "0". Reloading with `lv_load(1)` below gives the same
    // column, so the shown value matches what was stored.
    EXPECT_EQ(column(4), (std::vector<QString>{" ", "0", "2"}));
    // The coupon's date, with its time, in the user's short formats.
    EXPECT_EQ(column(6)[1], QLocale().toString(t.date(), QLocale::ShortFormat) + " " +
                                QLocale().toString(t.time(), QLocale::ShortFormat));
    w->lists().lv_load(1);
    EXPECT_EQ(column(4), (std::vector<QString>{" ", "0", "2"}));
}

TEST_F(lists_window, an_add_that_fails_reports_and_stores_nothing) {
    const QStringList cols{"key_id", "Item", "to_get", "Status"};
    const table_rows items = rows_of("items_1", cols), entries = rows_of("groc_1", {"key_id"}),
                     links = rows_of("tie", {"key_id"});
    const QDateTime t(QDate(2026, 12, 14), QTime(9, 30));
    // The entry's insert, the link row's, the item's status: whatever fails, nothing stays.
    for (int n : {3, 5, 8}) {
        fail_statement(n);
        env->boxes.answer(ans_ok);
        // Termination count before the add, so each pass checks for exactly one more.
        const size_t ends = env->terminations.size();
        w->lists().add_item(fresh_entry(1, 4, t), false);
        EXPECT_EQ(env->terminations.size(), ends + 1) << n;
        // Each failure shows the shut-down box and leaves entries, links, item rows and the grid's
        // two rows as they were.
        EXPECT_EQ(env->boxes.shown.back().text, "Pantrova has encountered an error\rand must "
                                                "shut down");
        EXPECT_EQ(rows_of("groc_1", {"key_id"}), entries) << n;
        EXPECT_EQ(rows_of("tie", {"key_id"}), links) << n;
        EXPECT_EQ(rows_of("items_1", cols), items) << n;
        EXPECT_EQ(grid()->Rows(), 2);
    }
}

TEST_F(lists_window, a_missing_stock_item_is_reported) {
    const QDateTime t = QDateTime::currentDateTime();
    env->boxes.answer(ans_ok);
    // No stock item has key 42, so a "Stock item not found" warning is shown and no row is added.
    w->lists().add_item(fresh_entry(1, 42, t), false);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text, "Stock item not found");
    EXPECT_EQ(env->boxes.shown[0].title, "Warning");
    EXPECT_EQ(grid()->Rows(), 2);
}

TEST_F(lists_window, remove_item_acts_on_the_rows_own_entry) {
    // A second Milk, lower-case: the grid and the row array order both by name, then key.
    seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (5, 'milk', 0)");
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (5, 5, 1, 1)");
    w->lists().lv_load(1);
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs", "Milk", "milk"}));
    expect_array_matches_grid();
    // Marks row 2, the lower-case entry. The removal must take key 5 and leave entry 1, whose name
    // is equal apart from case.
    mark_grid_row(2);
    ASSERT_TRUE(trigger_enabled(w->mnu_lv_di));
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs", "Milk"}));
    expect_array_matches_grid();

    // Row 0 is removed twice, which empties Weekly. Only Bread's link (3) remains, and the
    // affected items' statuses become 5.
    mark_grid_row(0);
    ASSERT_TRUE(trigger_enabled(w->mnu_lv_di));
    mark_grid_row(0);
    ASSERT_TRUE(trigger_enabled(w->mnu_lv_di));
    EXPECT_EQ(grid()->Rows(), 0);
    EXPECT_EQ(w->grid().row_count(), 0);
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{3}));
    EXPECT_EQ(statuses(), (std::vector<int>{5, 5, 7, 5}));
}

TEST_F(lists_window, deleting_lists_down_to_none) {
    // Answering No keeps all lists; the question states how many entries the list holds.
    env->boxes.answer(ans_no);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_del));
    EXPECT_EQ(env->boxes.shown[0].text,
              "The Weekly list has 2 items on it\rAre you sure you want to delete it?");
    EXPECT_EQ(env->boxes.shown[0].title, "Warning");
    EXPECT_EQ(env->boxes.shown[0].buttons, yes_no);
    EXPECT_EQ(keys_of("list_name"), (std::vector<int>{1, 2}));

    // Yes removes list 1 with its entries 1 and 2 and their links. Market becomes the shown list
    // and is stored as `alist` 2.
    env->boxes.answer(ans_yes);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_del));
    EXPECT_EQ(keys_of("list_name"), (std::vector<int>{2}));
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{3}));
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{3}));
    EXPECT_EQ(statuses(), (std::vector<int>{5, 5, 7, 5}));
    EXPECT_EQ(menu(), (std::vector<QString>{"1: Market*"}));
    EXPECT_EQ(column(2), (std::vector<QString>{"Bread"}));
    EXPECT_EQ(pref("alist"), "2");

    // With Market emptied and reloaded, the question drops the entry count and reads differently.
    seed("DELETE FROM groc_1");
    seed("DELETE FROM tie");
    w->lists().lv_load(2);
    env->boxes.answer(ans_yes);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_del));
    EXPECT_EQ(env->boxes.shown.back().text, "Are you sure you want to \rdelete the Market list?");
    EXPECT_EQ(keys_of("list_name"), std::vector<int>{});
    // After the last list goes, both column toggles are unchecked and stored as "1", the same
    // value the toggle tests store for a hidden column.
    EXPECT_EQ(g().alist, -1);
    EXPECT_EQ(pref("alist"), "-1");
    EXPECT_TRUE(w->lists().frmCreateList->isVisible());
    EXPECT_TRUE(menu().empty());
    // The column groups are hidden, and stored so.
    EXPECT_FALSE(w->grid().Cmd_ShowCol[0]->isChecked());
    EXPECT_FALSE(w->grid().Cmd_ShowCol[1]->isChecked());
    EXPECT_EQ(pref("cpn"), "1");
    EXPECT_EQ(pref("aisle"), "1");
}

TEST_F(lists_window, the_opened_menu_follows_new_renamed_and_deleted_lists) {
    // What the opened Lists menu shows between its separators: caption, "*" when ticked.
    const auto opened = [this] {
        QMenu* m = w->mnu_list_menu;
        m->popup(QPoint(0, 0));
        std::vector<QString> shown;
        const QList<QAction*> all = m->actions();
        for (qsizetype i = all.indexOf(w->mnu_list_sep1) + 1; all[i] != w->mnu_list_sep2; ++i)
            if (all[i]->isVisible())
                shown.push_back(all[i]->text() + (all[i]->isChecked() ? "*" : ""));
        m->hide();
        return shown;
    };
    // Triggers the first menu action whose caption matches exactly; it reports a test failure and
    // returns false when none does.
    const auto choose = [this](const QString& caption) {
        for (QAction* a : w->mnu_list_menu->actions())
            if (a->text() == caption) return trigger_enabled(a);
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return false;
    };
    EXPECT_EQ(opened(), (std::vector<QString>{"1: Market", "2: Weekly*", "3: All"}));

    // The new-list dialog gets "Party" and OK. The new list becomes the shown one and is numbered
    // into name order.
    on_next_window<new_item_rcp>([](new_item_rcp& d) {
        d.Text1->setText("Party");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_list_new));
    EXPECT_EQ(opened(), (std::vector<QString>{"1: Market", "2: Party*", "3: Weekly", "4: All"}));
    ASSERT_TRUE(choose("3: Weekly"));
    EXPECT_EQ(g().alist, 1);
    EXPECT_EQ(opened(), (std::vector<QString>{"1: Market", "2: Party", "3: Weekly*", "4: All"}));

    // The input box's reply is queued first, so the rename takes "Big shop" without typing.
    env->boxes.type("Big shop");
    ASSERT_TRUE(trigger_enabled(w->mnu_list_RenameList));
    EXPECT_EQ(opened(), (std::vector<QString>{"1: Market", "2: Party", "3: Big shop*", "4: All"}));
    ASSERT_TRUE(choose("4: All"));
    EXPECT_EQ(opened(), (std::vector<QString>{"1: Market", "2: Party", "3: Big shop", "4: All*"}));
    ASSERT_TRUE(choose("2: Party"));

    // The entries that stay take the lists after the deleted one, and choose them.
    env->boxes.answer(ans_yes);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_del));
    EXPECT_EQ(keys_of("list_name"), (std::vector<int>{1, 2}));
    EXPECT_EQ(opened(), (std::vector<QString>{"1: Big shop*", "2: Market", "3: All"}));
    ASSERT_TRUE(choose("2: Market"));
    EXPECT_EQ(g().alist, 2);
    EXPECT_EQ(column(2), (std::vector<QString>{"Bread"}));
    EXPECT_EQ(opened(), (std::vector<QString>{"1: Big shop", "2: Market*", "3: All"}));
    // The window caption carries the shown list's name.
    EXPECT_EQ(w->windowTitle(), "Pantrova (Market list)");
}

TEST_F(lists_window, renaming_strips_trims_and_refuses_blank) {
    // A name of quotes only becomes blank once the quotes are stripped, so it is refused and both
    // names stay.
    env->boxes.type("'''");
    ASSERT_TRUE(trigger_enabled(w->mnu_list_RenameList));
    EXPECT_EQ(env->boxes.shown[0].text,
              "Enter a new name for the Weekly list\r- or choose CANCEL\r\rNew name:");
    EXPECT_EQ(env->boxes.shown[0].title, "Pantrova");
    EXPECT_EQ(rows_of("list_name", {"list_name"}), (table_rows{{"Weekly"}, {"Market"}}));

    // Quotes are stripped and outer blanks trimmed: "  Big shop's  " is stored as "Big shops".
    env->boxes.type("  Big shop's  ");
    ASSERT_TRUE(trigger_enabled(w->mnu_list_RenameList));
    EXPECT_EQ(rows_of("list_name", {"list_name"}), (table_rows{{"Big shops"}, {"Market"}}));
    EXPECT_EQ(menu(), (std::vector<QString>{"1: Market", "2: Big shops*", "3: All"}));
    EXPECT_EQ(w->windowTitle(), "Pantrova (Big shops list)");

    // A NUL, a tab or a line break typed or pasted into the name does not stay in it.
    env->boxes.type(QStringLiteral("nul") + QChar(0) + QStringLiteral("after\t\n"));
    ASSERT_TRUE(trigger_enabled(w->mnu_list_RenameList));
    EXPECT_EQ(rows_of("list_name", {"list_name"}), (table_rows{{"nulafter"}, {"Market"}}));
    EXPECT_EQ(w->windowTitle(), "Pantrova (nulafter list)");
}

TEST_F(lists_window, a_rename_to_another_lists_name_is_refused_as_a_new_list_is) {
    // " market " is trimmed and matches Market in other letter case, so it is refused. `shown[0]`
    // is the input prompt and `shown[1]` the refusal.
    env->boxes.type(" market ");
    env->boxes.answer(ans_ok);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_RenameList));
    ASSERT_EQ(env->boxes.shown.size(), 2u);
    EXPECT_EQ(env->boxes.shown[1].text, "There is already a list named market:\r\rPlease provide a "
                                        "different name\rfor your new list - or CANCEL");
    EXPECT_EQ(env->boxes.shown[1].title, "Tamblo info");
    EXPECT_EQ(rows_of("list_name", {"list_name"}), (table_rows{{"Weekly"}, {"Market"}}));
    EXPECT_EQ(menu(), (std::vector<QString>{"1: Market", "2: Weekly*", "3: All"}));

    // Its own name in other letters is no other list's.
    env->boxes.type("WEEKLY");
    ASSERT_TRUE(trigger_enabled(w->mnu_list_RenameList));
    EXPECT_EQ(rows_of("list_name", {"list_name"}), (table_rows{{"WEEKLY"}, {"Market"}}));
}

TEST_F(lists_window, an_ampersand_in_a_list_name_shows_as_typed) {
    // A caption as it is drawn: "&&" shows one ampersand, a single "&" underlines the next letter.
    const auto drawn = [](QString t) {
        t.replace("&&", QChar(0x1));
        t.remove('&');
        return t.replace(QChar(0x1), '&');
    };
    env->boxes.type("Tom & Jerry's");
    ASSERT_TRUE(trigger_enabled(w->mnu_list_RenameList));
    // The apostrophe is stripped as in any rename; the ampersand stays in the stored name.
    EXPECT_EQ(rows_of("list_name", {"list_name"}), (table_rows{{"Tom & Jerrys"}, {"Market"}}));
    EXPECT_EQ(drawn(w->mnu_list_list[1]->text()), "2: Tom & Jerrys");
    EXPECT_EQ(drawn(w->mnu_list_RenameList->text()), "Rename Tom & Jerrys List");
    EXPECT_EQ(drawn(w->mnu_list_del->text()), "Delete Tom & Jerrys list");
    EXPECT_EQ(drawn(w->mnu_list_clear->text()), "Clear Tom & Jerrys list");
    EXPECT_EQ(drawn(w->TabStrip1[1]->tabText(0)), "Shopping list: Tom & Jerrys");
    EXPECT_EQ(w->windowTitle(), "Pantrova (Tom & Jerrys list)");
    tree_view* tree = w->stock().TreeView1;
    tree->expandAll();
    QApplication::processEvents();
    // Node rectangles are converted with `pixels_x` and `pixels_y` before pressing, then a press
    // and release on Jam selects it.
    const QRect jam = tree->node_rect(tree->node("item0004"), true);
    pointer_press(tree, QPoint(pixels_x(jam.left()) + 4, pixels_y(jam.center().y())));
    pointer_release(tree, QPoint(pixels_x(jam.left()) + 4, pixels_y(jam.center().y())));
    EXPECT_EQ(drawn(w->mnu_tv_ai->text()), "Add Jam to Tom & Jerrys list");
    // Checks the clear window's captions, then leaves it with `Command1[1]` so nothing changes.
    on_next_window<lst_clr_dlg>([&](lst_clr_dlg& d) {
        EXPECT_EQ(d.windowTitle(), "Clear Tom & Jerrys list");
        EXPECT_EQ(drawn(d.Option1[3]->text()), "Delete Tom & Jerrys List");
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_list_clear));
}

TEST_F(lists_window, clearing_ticks_then_finding_none) {
    // Pressing `Command1[0]` with the default first option unticks every buy-it entry of Weekly.
    on_next_window<lst_clr_dlg>([](lst_clr_dlg& d) {
        EXPECT_EQ(d.windowTitle(), "Clear Weekly list");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    ASSERT_TRUE(trigger_enabled(w->mnu_list_clear));
    // `to_get` for keys 1, 2 and 3: Weekly's Milk drops to 0, and Market's Bread keeps its 1.
    EXPECT_EQ(rows_of("groc_1", {"to_get"}), (table_rows{{"0"}, {"0"}, {"1"}}));
    EXPECT_EQ(statuses(), (std::vector<int>{6, 6, 7, 5}));
    EXPECT_EQ(grid()->picture(1, 1).cacheKey(), bitmap(113 + g().page_color).cacheKey());
    EXPECT_FALSE(w->grid().row_at(1).to_get);

    // A second clear, started from toolbar button 2, finds nothing to untick and shows an
    // information box instead.
    on_next_window<lst_clr_dlg>(
        [](lst_clr_dlg& d) { QTest::mouseClick(d.Command1[0], Qt::LeftButton); });
    env->boxes.answer(ans_ok);
    w->Toolbar1->tool_button(2)->click();
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text, "No 'buy-it' items in the Weekly list");
    EXPECT_EQ(env->boxes.shown[0].title, "list info");
    EXPECT_EQ(env->boxes.shown[0].icon, information);
}

TEST_F(lists_window, clearing_unchecked_then_all_entries) {
    // Option 1 removes the unticked entries. Eggs goes and the ticked Milk stays, in both the grid
    // and the row array.
    on_next_window<lst_clr_dlg>([](lst_clr_dlg& d) {
        d.Option1[1]->click();
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    env->boxes.answer(ans_ok);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_clear));
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 3}));
    EXPECT_EQ(column(2), (std::vector<QString>{"Milk"}));
    expect_array_matches_grid();
    EXPECT_EQ(statuses(), (std::vector<int>{7, 5, 7, 5}));

    // Option 2 removes every remaining entry of Weekly and its links; the list itself stays.
    on_next_window<lst_clr_dlg>([](lst_clr_dlg& d) {
        d.Option1[2]->click();
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    env->boxes.answer(ans_ok);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_clear));
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{3}));
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{3}));
    EXPECT_EQ(grid()->Rows(), 0);
    EXPECT_EQ(w->grid().row_count(), 0);
    EXPECT_EQ(keys_of("list_name"), (std::vector<int>{1, 2})); // the list stays
    EXPECT_EQ(statuses(), (std::vector<int>{5, 5, 7, 5}));
}

TEST_F(lists_window, the_clear_windows_last_choice_deletes_the_list) {
    // The last option hands over to the list delete, whose own yes/no question is answered Yes.
    on_next_window<lst_clr_dlg>([](lst_clr_dlg& d) {
        EXPECT_EQ(d.Option1[3]->text(), "Delete Weekly List");
        d.Option1[3]->click();
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    env->boxes.answer(ans_yes);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_clear));
    EXPECT_EQ(keys_of("list_name"), (std::vector<int>{2}));
}

TEST_F(lists_window, a_list_delete_that_fails_keeps_everything) {
    const table_rows lists = rows_of("list_name", {"key_id"}),
                     entries = rows_of("groc_1", {"key_id"});
    // The fourth statement fails. Two answers are queued, Yes for the question and OK for the
    // failure box; lists, entries and links all stay.
    fail_statement(4);
    env->boxes.answer(ans_yes); // the question
    env->boxes.answer(ans_ok);  // the failure
    w->lists().list_del();
    EXPECT_EQ(env->terminations.size(), 1u);
    EXPECT_EQ(rows_of("list_name", {"key_id"}), lists);
    EXPECT_EQ(rows_of("groc_1", {"key_id"}), entries);
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{1, 2, 3}));
}

TEST_F(lists_window, a_recipe_dropped_on_the_grid_adds_nothing) {
    // A recipe with category "13", and an alphabetic tree sort so every stock item stands at the
    // tree's top level.
    seed("INSERT INTO recipe_1 (key_id, r_name, cat) VALUES (1, 'Pie', '13')");
    put("sort", "alpha");
    restart();
    // Jam is the stock item touched last, on no list.
    tree_view* tree = w->stock().TreeView1;
    const QRect jam = tree->node_rect(tree->node("item0004"), true);
    const QPoint on_jam(pixels_x(jam.left()) + 4, pixels_y(jam.center().y()));
    // Making Jam the current item means a drop that fell back on the current item would add Jam;
    // the checks show nothing is added.
    pointer_press(tree, on_jam);
    pointer_release(tree, on_jam);
    ASSERT_EQ(g().cur_item, 4);

    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    tree_view* recipes = w->rtree().TreeView1;
    recipes->expandAll();
    QApplication::processEvents();
    const QRect pie = recipes->node_rect(recipes->node("rcp0001"), true);
    ASSERT_FALSE(pie.isNull());
    // Dropped near the grid's bottom: no box appears, no entry is added, and the recipe's category
    // is unchanged.
    drag(recipes, QPoint(pixels_x(pie.left()) + 4, pixels_y(pie.center().y())), grid(),
         QPoint(40, grid()->height() - 20));
    EXPECT_TRUE(env->boxes.shown.empty());
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs", "Milk"}));
    EXPECT_EQ(rows_of("recipe_1", {"cat"}), (table_rows{{"13"}}));
}

TEST_F(lists_window, rows_follow_the_text_size) {
    // At text size 12, rows are 28 pixels high; the date cell uses size 10 while the description
    // cell uses 12.
    put("font", "12");
    restart();
    ASSERT_EQ(g().fnt_hld, 12);
    EXPECT_EQ(grid()->rowHeight(0), 28);
    EXPECT_EQ(grid()->cell_font(1, 6).pointSize(), 10);
    EXPECT_EQ(grid()->cell_font(1, 3).pointSize(), 12);
}

TEST_F(lists_window, the_aisle_toggle_hides_and_shows_its_column) {
    QToolButton* asl = w->grid().Cmd_ShowCol[1];
    ASSERT_TRUE(asl->isChecked());
    // Item plus Description width in twips, compared after the toggle.
    const long both = grid()->ColWidth(2) + grid()->ColWidth(3);
    QTest::mouseClick(asl, Qt::LeftButton);
    EXPECT_FALSE(asl->isChecked());
    // A hidden column keeps width 1 rather than 0. Its 36 pixels are shared between Item and
    // Description, within 1 twip of halves.
    EXPECT_EQ(grid()->ColWidth(7), 1);
    EXPECT_EQ(grid()->ColWidth(2) + grid()->ColWidth(3), both + px_to_twx(36));
    EXPECT_NEAR(grid()->ColWidth(2), grid()->ColWidth(3), 1); // halves of the sum
    EXPECT_FALSE(w->grid().listheader[3]->isVisible());
    EXPECT_FALSE(w->grid().listheader_lbl[4]->isVisible());
    // The stored `aisle` preference is "1" while the column is hidden and "0" while it is shown.
    EXPECT_EQ(pref("aisle"), "1");
    EXPECT_EQ(w->mnu_view_aisle->text(), "Show aisle column");

    // The View menu does the same, back.
    ASSERT_TRUE(trigger_enabled(w->mnu_view_aisle));
    EXPECT_TRUE(asl->isChecked());
    EXPECT_EQ(grid()->ColWidth(7), px_to_twx(36));
    EXPECT_EQ(grid()->ColWidth(2) + grid()->ColWidth(3), both);
    EXPECT_TRUE(w->grid().listheader[3]->isVisible());
    EXPECT_EQ(pref("aisle"), "0");
    EXPECT_EQ(w->mnu_view_aisle->text(), "Hide aisle column");
}

TEST_F(lists_window, a_toggle_acts_on_its_change_of_value_only) {
    QToolButton* cpn = w->grid().Cmd_ShowCol[0];
    // Pressed on the toggle and released off it: the value does not change, nor the column.
    QTest::mousePress(cpn, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(cpn, Qt::LeftButton, {}, QPoint(cpn->width() + 40, 3));
    EXPECT_TRUE(cpn->isChecked());
    EXPECT_EQ(grid()->ColWidth(5), px_to_twx(18));
    EXPECT_EQ(pref("cpn"), "0");
    // The keyboard changes it as a click does.
    cpn->setFocus();
    QTest::keyClick(cpn, Qt::Key_Space);
    EXPECT_FALSE(cpn->isChecked());
    // The coupon toggle hides both the coupon column (5) and the expiry column (6).
    EXPECT_EQ(grid()->ColWidth(5), 1);
    EXPECT_EQ(grid()->ColWidth(6), 1);
    EXPECT_FALSE(w->grid().listheader[2]->isVisible());
    EXPECT_EQ(pref("cpn"), "1");
    EXPECT_EQ(w->mnu_view_cpn->text(), "Show coupon-expiry column");
}

TEST_F(lists_window, the_header_strip_names_and_spans_the_columns) {
    const list_grid& lg = w->grid();
    // One caption per header label, in column order.
    const std::vector<QString> captions{"Buy-it    Item", "Description", "Qty", "Cpn  Expry",
                                        "Asl"};
    for (size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(lg.listheaderlbl[i]->text(), captions[i]);
        // Every caption can be read whole.
        EXPECT_GE(lg.listheaderlbl[i]->width(), lg.listheaderlbl[i]->sizeHint().width()) << i;
    }
    EXPECT_EQ(lg.listheader[2]->toolTip(), "Coupon and Expiry fields");
    EXPECT_EQ(lg.Cmd_ShowCol[0]->toolTip(), "Hide/show coupon-and-expiry column");
    EXPECT_EQ(lg.Cmd_ShowCol[1]->toolTip(), "Hide/show aisle column");
    // The pieces stand over their columns, within the grid.
    const int grid_x = grid()->x();
    // Header pieces are placed at the grid's x plus the column's viewport position, so the coupon
    // piece starts over column 5 and the aisle piece over column 7.
    EXPECT_EQ(lg.listheader[2]->x(), grid_x + grid()->columnViewportPosition(5));
    EXPECT_EQ(lg.listheader[3]->x(), grid_x + grid()->columnViewportPosition(7));
    EXPECT_LE(lg.listheader[3]->geometry().right(), grid()->geometry().right());
    EXPECT_EQ(lg.listheader[0]->width(),
              grid()->columnViewportPosition(5) - grid()->columnViewportPosition(0));
}

TEST_F(lists_window, every_heading_stays_over_its_column_after_the_pane_changes_size) {
    const list_grid& lg = w->grid();
    // Each caption, as drawn, over its columns: "Buy-it    Item" over the light, the box and
    // Item, each other over its own; a pixel either side is the cells' border.
    const std::pair<int, int> spans[] = {{0, 2}, {3, 3}, {4, 4}, {5, 6}, {7, 7}};
    const auto expect_headings_over_columns = [&](const char* after) {
        SCOPED_TRACE(after);
        const flex_grid* lv = grid();
        const auto col_left = [&](int c) {
            return lv->x() + lv->viewport()->x() + lv->columnViewportPosition(c);
        };
        for (size_t i = 0; i < std::size(spans); ++i) {
            const QLabel* caption = lg.listheaderlbl[i];
            ASSERT_TRUE(caption->isVisible()) << caption->text().toStdString();
            // The caption's left edge is mapped into the grid's parent coordinates, and its drawn
            // width is taken from font metrics, so both compare with column edges.
            const int left = caption->mapTo(lv->parentWidget(), QPoint(0, 0)).x();
            const int text_w = caption->fontMetrics().horizontalAdvance(caption->text());
            const auto [first, last] = spans[i];
            const int right_edge = col_left(last) + lv->columnWidth(last);
            EXPECT_GE(lg.listheader_lbl[i]->width(), text_w) << caption->text().toStdString();
            // Each heading may overhang its columns by at most 2 pixels on either side.
            EXPECT_GE(left, col_left(first) - 2) << caption->text().toStdString();
            EXPECT_LE(left + text_w, right_edge + 2) << caption->text().toStdString();
        }
        // The leading header button ends where the coupon header begins.
        EXPECT_EQ(lg.listheader[0]->geometry().right() + 1, col_left(5));
        EXPECT_EQ(lg.listheader[2]->x(), col_left(5));
    };
    expect_headings_over_columns("the start");

    // Drags `Frame1` horizontally by `dx` pixels from x = 1.
    const auto drag_splitter = [&](int dx) {
        drag(w->Frame1, QPoint(1, 10), w->Frame1, QPoint(1 + dx, 10));
        QApplication::processEvents();
    };
    const auto resize = [&](int width, int height) {
        w->resize(width, height);
        QApplication::processEvents();
    };
    // The triggers run in order, each starting from the state the previous one left.
    const std::pair<const char*, std::function<void()>> triggers[] = {
        {"a splitter drag to the right", [&] { drag_splitter(90); }},
        {"a splitter drag to the left", [&] { drag_splitter(-150); }},
        {"a wider window", [&] { resize(1240, 720); }},
        {"a narrower window", [&] { resize(880, 700); }},
        {"Large text", [&] { ASSERT_TRUE(trigger_enabled(w->mnu_more_lrg)); }},
        {"a splitter drag at Large", [&] { drag_splitter(40); }},
        {"Small text", [&] { ASSERT_TRUE(trigger_enabled(w->mnu_more_sml)); }},
        {"Medium text", [&] { ASSERT_TRUE(trigger_enabled(w->mnu_more_mdm)); }},
    };
    for (const auto& [name, trigger] : triggers) {
        // Splitter position, window width and text size are recorded before each trigger, to
        // confirm afterwards that at least one changed.
        const int split = w->Frame1->x(), width = w->width(), size = g().fnt_hld;
        trigger();
        // The trigger did what it names.
        EXPECT_TRUE(w->Frame1->x() != split || w->width() != width || g().fnt_hld != size) << name;
        expect_headings_over_columns(name);
    }
}

TEST_F(lists_window, a_new_list_from_the_toolbar_is_shown_at_once) {
    on_next_window<new_item_rcp>([](new_item_rcp& d) {
        d.Text1->setText("Party");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    // Toolbar button 1 starts a new list. The new list, with no entries, is shown at once and
    // stored as `alist` 3.
    w->Toolbar1->tool_button(1)->click();
    EXPECT_EQ(menu(), (std::vector<QString>{"1: Market", "2: Party*", "3: Weekly", "4: All"}));
    EXPECT_EQ(grid()->Rows(), 0);
    EXPECT_EQ(w->grid().row_count(), 0);
    EXPECT_EQ(w->windowTitle(), "Pantrova (Party list)");
    EXPECT_EQ(pref("alist"), "3");
}

TEST_F(lists_window, a_scroll_bar_coming_or_going_refits_the_columns) {
    ASSERT_FALSE(w->grid().lv_vscroll());
    const long both = grid()->ColWidth(2) + grid()->ColWidth(3);
    // Enough entries to overflow the grid, added one by one.
    const QDateTime t(QDate(2026, 12, 14), QTime(9, 30));
    // `fit` is how many rows the grid's height holds. Adding that many to the two existing entries
    // overflows it, so the scroll bar appears.
    const int fit = int(tw_height(grid()) / grid()->RowHeight(0));
    for (int i = 0; i < fit; ++i)
        w->lists().add_item(fresh_entry(1, 4, t), false);
    ASSERT_TRUE(w->grid().lv_vscroll());
    // The 17-pixel scroll bar width is taken out of Item and Description together.
    EXPECT_EQ(grid()->ColWidth(2) + grid()->ColWidth(3), both - px_to_twx(17));
    // Every column stays inside the grid beside its scroll bar.
    int sum = 0;
    for (int c = 0; c < grid()->columnCount(); ++c)
        sum += grid()->columnWidth(c);
    // The column sum may exceed the viewport width by at most 2 pixels.
    EXPECT_LE(sum, grid()->viewport()->width() + 2);
    expect_array_matches_grid();

    // Cleared, the scroll bar goes and the width comes back.
    on_next_window<lst_clr_dlg>([](lst_clr_dlg& d) {
        d.Option1[2]->click();
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    env->boxes.answer(ans_ok);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_clear));
    EXPECT_FALSE(w->grid().lv_vscroll());
}

TEST_F(lists_window, the_recipe_pages_lines_follow_a_clear_and_a_removal) {
    // Pancakes has one Milk line, referring to stock item 1.
    seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Pancakes', 'Mix.', '01')");
    seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, \"Order\") "
         "VALUES (1, 1, 1, 'Milk', '1', 'cup', ' ', 0)");
    // With `arcp` set to 1, the restarted window's recipe page is expected to show the Pancakes
    // line; the search below asserts a Milk line is there.
    put("arcp", "1");
    restart();
    recipe_page& page = w->page();
    int line = -1;
    // The line whose check box Tag is "1", matching stock item 1.
    for (size_t i = 0; i < page.Check1.size(); ++i)
        if (page.Check1[i]->property("Tag").toString() == "1") line = int(i);
    ASSERT_GE(line, 0) << "the page shows no line of Milk";
    const int pc = g().page_color;

    on_next_window<lst_clr_dlg>(
        [](lst_clr_dlg& d) { QTest::mouseClick(d.Command1[0], Qt::LeftButton); });
    // Unticking Milk through a default clear changes that line's light bitmap.
    ASSERT_TRUE(trigger_enabled(w->mnu_list_clear));
    EXPECT_EQ(page.lite[size_t(line)]->pixmap().cacheKey(), bitmap(183 + pc).cacheKey());
    // The words a page load gives the line.
    EXPECT_EQ(page.ingred[size_t(line)]->toolTip(), get_ttt(1));

    // Removing Milk's entry changes the light bitmap again.
    mark_grid_row(1); // Milk
    ASSERT_TRUE(trigger_enabled(w->mnu_lv_di));
    EXPECT_EQ(page.lite[size_t(line)]->pixmap().cacheKey(), bitmap(175 + pc).cacheKey());
}

TEST_F(lists_window, a_stock_item_dragged_onto_the_grid_goes_on_the_list) {
    put("sort", "alpha"); // every item at the tree's top level
    restart();
    tree_view* tree = w->stock().TreeView1;
    const QRect r = tree->node_rect(tree->node("item0004"), true); // Jam
    ASSERT_FALSE(r.isNull());
    // Dropping Jam near the bottom of the grid adds entry 4 for item 4 on list 1, shown in name
    // order.
    drag(tree, QPoint(pixels_x(r.left()) + 4, pixels_y(r.center().y())), grid(),
         QPoint(40, grid()->height() - 20));
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs", "Jam", "Milk"}));
    EXPECT_EQ(rows_of("tie", {"groc_id", "item_id", "List"}).back(),
              (std::vector<QString>{"4", "4", "1"}));
}

TEST_F(lists_window, an_editors_grid_shows_and_hides_its_own_columns) {
    QWidget host;
    // A second `list_grid` built with `true` as its third argument, on its own host, using a
    // 10-column layout with different captions.
    list_grid editor(*w, &host, true);
    flex_grid* lv = editor.Listview1;
    lv->set_Cols(10);
    for (int c = 0; c < 10; ++c)
        lv->set_ColWidth(c, px_to_twx(40));
    editor.Cmd_ShowCol[0]->setChecked(true);
    editor.Cmd_ShowCol[1]->setChecked(false);
    EXPECT_EQ(editor.listheaderlbl[0]->text(), "On-list   List name");
    EXPECT_EQ(editor.Cmd_ShowCol[1]->text(), "Aisle");
    // `col_show(1, true)` hides the editor's aisle column (9) and gives 18 pixels each to columns
    // 5 and 2. The main grid's preference, menu text and widths stay as they were.
    editor.col_show(1, true);
    EXPECT_EQ(lv->ColWidth(9), 1);                              // the aisle column
    EXPECT_EQ(lv->ColWidth(5), px_to_twx(40 + 18));             // Description, not Qty
    EXPECT_EQ(lv->ColWidth(2), px_to_twx(40 + 18));             // the list name
    EXPECT_EQ(lv->ColWidth(7), px_to_twx(18));                  // the coupon box
    EXPECT_EQ(pref("aisle"), "0");                              // the main grid's alone
    EXPECT_EQ(w->mnu_view_aisle->text(), "Hide aisle column");  // untouched
    EXPECT_EQ(w->grid().Listview1->ColWidth(7), px_to_twx(36)); // the main grid's too
}

TEST_F(lists_window, removing_an_entry_of_a_list_not_shown_leaves_the_grid) {
    QTreeWidgetItem* bread = w->stock().TreeView1->node("item0003");
    QTreeWidgetItem* milk = w->stock().TreeView1->node("item0001");
    ASSERT_TRUE(bread && milk);
    // Bread's entry is on Market, not shown, so the grid keeps its rows. Item 3's stored status
    // and its tree node both become 5.
    w->lists().groc_del(3, false, true); // Bread, on Market
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs", "Milk"}));
    expect_array_matches_grid();
    EXPECT_EQ(statuses()[2], 5);
    EXPECT_EQ(tree_view::image_of(bread), 5);
    EXPECT_EQ(tree_view::tag_of(bread), "5");

    // The tree follows the stored status whatever the caller asks of it.
    w->lists().groc_del(1, false, false); // Milk
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs"}));
    EXPECT_EQ(statuses()[0], 5);
    EXPECT_EQ(tree_view::image_of(milk), 5);
}

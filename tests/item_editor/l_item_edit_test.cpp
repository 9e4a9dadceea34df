/*
 * Opens the item editor from each command that leads to it: the stock tree's menus and status
 * light, the toolbar, the main grid's edit button and popup, and the recipe lines. For each, the
 * tests check the title, category, list grid, labels and OK button the editor starts with. Every
 * test goes through open_editor, which runs the opener, hands the open editor to the checks and
 * cancels it unless the checks closed it. Subclasses of editor_case change the seeded rows through
 * more_rows, with_lists and on_recipe_page before the window loads. Several tests compare stored()
 * before and after to show that nothing is written.
 */
#include "editor_fixture.h"

#include "core/artwork.h"
#include "lists/grid_widths.h"
#include "lists/list_list.h"
#include "lists/shop_lists.h"
#include "recipes/recipe_page.h"
#include "support/drag.h"

#include <QPlainTextEdit>
#include <QToolButton>

using namespace pt;
using namespace pt::test;

namespace {

// Milk from the stock menu's Edit: row 0 is its entry on Weekly, and row 1 is Party, which lacks
// it.
TEST_F(editor_case, edit_stock_item_shows_every_list_and_cancel_changes_nothing) {
    const table_rows before = stored();
    select_node("item0001");
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); },
                [&](l_item_edit& d) {
                    EXPECT_EQ(d.windowTitle(), "Editing Milk");
                    EXPECT_EQ(d.txt_item->text(), "Milk");
                    EXPECT_EQ(d.Combo1->currentText(), "Dairy");
                    EXPECT_EQ(d.Label1[2]->text(), "Stock item:");
                    EXPECT_EQ(d.Label1[0]->text(), "Stock category:");
                    EXPECT_EQ(d.CmdNewCat->toolTip(), "New stock category");
                    // The main window takes no input while the editor is open.
                    EXPECT_EQ(d.windowModality(), Qt::WindowModal);
                    EXPECT_EQ(d.parentWidget(), w);
                    EXPECT_EQ(QApplication::activeModalWidget(), &d);

                    const flex_grid* lv = d.Listview1;
                    // There is one row per list, whether or not the list holds the item.
                    ASSERT_EQ(lv->Rows(), 2);
                    EXPECT_EQ(row(lv, 0), (std::vector<QString>{"", "", "Weekly", "", "", "2%",
                                                                "2 lbs", "", "", "4"}));
                    EXPECT_EQ(row(lv, 1),
                              (std::vector<QString>{"", "", "Party", "", "", "", "", "", "", ""}));
                    EXPECT_TRUE(shows(lv, 0, 0, 122 + pc())); // on the list
                    EXPECT_TRUE(shows(lv, 0, 3, 179 + pc())); // to buy
                    EXPECT_TRUE(shows(lv, 0, 4, 122 + pc()));
                    EXPECT_TRUE(shows(lv, 0, 7, 117 + pc())); // no coupon
                    EXPECT_TRUE(shows(lv, 1, 0, 113));        // not on Party
                    EXPECT_TRUE(shows(lv, 1, 3, 175));
                    EXPECT_TRUE(shows(lv, 1, 4, 121));
                    // A listed row's description cell takes the page background.
                    EXPECT_EQ(lv->back_color(0, 5), QColor::fromRgb(QRgb(g().page_rgb)));
                    // ed_array keeps one record per row. Weekly's record has entry 1, list 1 and
                    // on_list 0. Party's has entry -1 (no entry), list 2 and on_list 2.
                    const auto& ed = d.ed_array();
                    EXPECT_EQ((std::vector<short>{ed[0].entry, ed[0].list, ed[0].on_list,
                                                  ed[1].entry, ed[1].list, ed[1].on_list}),
                              (std::vector<short>{1, 1, 0, -1, 2, 2}));

                    const std::vector<QString> headers = {"On-list   List name", "Description",
                                                          "Qty", "Cpn  Expry", "Asl"};
                    for (size_t i = 0; i < headers.size(); ++i)
                        EXPECT_EQ(d.grid().listheaderlbl[i]->text(), headers[i]);
                    EXPECT_EQ(d.grid().Cmd_ShowCol[0]->text(), "Cpn");
                    EXPECT_EQ(d.grid().Cmd_ShowCol[1]->text(), "Aisle");
                    EXPECT_FALSE(d.lblNote->isVisible());
                    EXPECT_EQ(d.lblActive->text(), "Active on one list");
                    // OK stays disabled until something is changed. Cancel is enabled from the
                    // start.
                    EXPECT_FALSE(d.Command1[0]->isEnabled());
                    EXPECT_TRUE(d.Command1[1]->isEnabled());
                });
    // After the cancel, no modal widget is left, and the main window is enabled and active again.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::activeWindow(), w);
}

// Ties a second Milk entry (groc 2, "skim", to buy) to Weekly, beside entry 1.
class duplicate_entry : public editor_case {
    void more_rows() override {
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn) VALUES "
             "(2, 'Milk', 'skim', ' ', ' ', 1, 0)");
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (2, 2, 1, 1)");
        seed("UPDATE items_1 SET Status = 8 WHERE key_id = 1");
    }
};

// Both Weekly rows come first and are starred, each showing its own entry's description and
// quantity. Party follows.
TEST_F(duplicate_entry, a_list_holding_the_item_twice_shows_two_starred_rows_and_the_note) {
    select_node("item0001");
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); },
                [&](l_item_edit& d) {
                    EXPECT_EQ(column(d.Listview1, 2),
                              (std::vector<QString>{"Weekly*", "Weekly*", "Party"}));
                    EXPECT_EQ(column(d.Listview1, 5), (std::vector<QString>{"2%", "skim", ""}));
                    EXPECT_EQ(column(d.Listview1, 6), (std::vector<QString>{"2 lbs", " ", ""}));
                    // There are three records, two for Weekly and one for Party. The second record
                    // holds entry 2.
                    ASSERT_EQ(d.ed_array().size(), 3u);
                    EXPECT_EQ(d.ed_array()[1].entry, 2);
                    EXPECT_TRUE(d.lblNote->isVisible());
                    EXPECT_EQ(d.lblNote->text(), "*Appears on a same list more than once");
                    EXPECT_EQ(d.lblActive->text(), "Active on multiple lists");
                    // Worked out from the rows after each click: two buy-it rows of one list
                    // count twice; the first click enables OK.
                    EXPECT_FALSE(d.Command1[0]->isEnabled());
                    // Traced click by click. (0,5) only opens the editors, so the item is still on
                    // multiple lists. (1,4) unticks the second Weekly row's buy-it, leaving one.
                    // (0,4) unticks the other, so the item is inactive. (0,0) takes the first row
                    // off, but it stays inactive because the second row is still on Weekly. (1,0)
                    // takes that row off too, so the item is unlisted.
                    const struct {
                        int row, col;
                        const char* words;
                    } clicks[] = {{0, 5, "Active on multiple lists"}, // opens the editors only
                                  {1, 4, "Active on one list"},       // second Weekly row's buy-it
                                  {0, 4, "Inactive item"},
                                  {0, 0, "Inactive item"}, // taken off Weekly
                                  {1, 0, "Unlisted item"}};
                    for (const auto& c : clicks) {
                        click_cell(d.Listview1, c.row, c.col);
                        EXPECT_EQ(d.lblActive->text(), c.words) << c.row << "," << c.col;
                        // OK is enabled after every click, including the first, which changes no
                        // value.
                        EXPECT_TRUE(d.Command1[0]->isEnabled());
                    }
                });
}

// No lists are seeded, the seeded entry is deleted and "alist" is -1, so the editor has no list to
// show.
class no_lists : public editor_case {
    bool with_lists() const override { return false; }
};

// Toolbar button 8 opens the editor for a new item. With no lists, it shows the notice in place of
// the grid, its headers and the column toggles.
TEST_F(no_lists, the_toolbar_stock_button_adds_a_new_item_with_the_no_lists_notice) {
    open_editor([&] { click_toolbar(8); },
                [&](l_item_edit& d) {
                    EXPECT_EQ(d.windowTitle(), "Adding New Item to Stock");
                    EXPECT_TRUE(d.frmCreateList->isVisible());
                    EXPECT_TRUE(d.txtCreateList->toPlainText().startsWith(
                        "There are no shopping lists to add this item to - \n\nTo start a new "
                        "shopping list, hit CANCEL then:"));
                    EXPECT_FALSE(d.Listview1->isVisible());
                    EXPECT_FALSE(d.grid().Cmd_ShowCol[0]->isVisible());
                    EXPECT_FALSE(d.grid().listheader[0]->isVisible());
                    EXPECT_FALSE(d.Line1[0]->isVisible());
                    // With no list rows there are no records.
                    EXPECT_TRUE(d.ed_array().empty());
                    EXPECT_EQ(d.txt_item->text(), "");
                    EXPECT_EQ(d.lblActive->text(), "New item");
                    EXPECT_FALSE(d.Command1[0]->isEnabled());
                    // Typing a name is enough to enable OK. The grid stays hidden.
                    QTest::keyClicks(d.txt_item, "Cream");
                    EXPECT_TRUE(d.Command1[0]->isEnabled());
                    EXPECT_FALSE(d.Listview1->isVisible());
                });
}

TEST_F(editor_case, new_stock_item_from_an_items_popup_starts_empty_in_its_category) {
    // The stock popup leaves the right-clicked item in hand; the new item must not show it.
    select_node("item0001");
    // cur_item is left on Milk, as the popup leaves it. The editor must still start with request
    // item -1, and after the cancel cur_item is -1.
    g().cur_item = 1;
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_ni)); },
                [&](l_item_edit& d) {
                    EXPECT_EQ(d.windowTitle(), "Adding New Item to Stock");
                    EXPECT_EQ(d.request().item, -1);
                    EXPECT_EQ(d.txt_item->text(), "");
                    EXPECT_EQ(d.Combo1->currentText(), "Dairy");
                    EXPECT_EQ(column(d.Listview1, 2), (std::vector<QString>{"Weekly", "Party"}));
                    EXPECT_EQ(column(d.Listview1, 5), (std::vector<QString>{"", ""}));
                    EXPECT_EQ(column(d.Listview1, 6), (std::vector<QString>{"", ""}));
                    // Until a name is typed, the grid is disabled and shows its grey pictures.
                    EXPECT_TRUE(shows(d.Listview1, 0, 0, 143)); // grey, off the list
                    EXPECT_TRUE(shows(d.Listview1, 0, 3, 142));
                    // A new item has no entries: record 0 holds entry 0, on_list 2 and item -1.
                    EXPECT_EQ(d.ed_array()[0].entry, 0);
                    EXPECT_EQ(d.ed_array()[0].on_list, 2);
                    EXPECT_EQ(d.ed_array()[0].item, -1);
                    EXPECT_FALSE(d.lblNote->isVisible());
                    EXPECT_EQ(d.lblActive->text(), "New item");
                    EXPECT_FALSE(d.Listview1->isEnabled());
                    EXPECT_FALSE(d.Command1[0]->isEnabled());

                    // Typing a name enables the grid and OK, and its rows switch to the unlisted
                    // pictures.
                    QTest::keyClicks(d.txt_item, "Cream");
                    EXPECT_TRUE(d.Listview1->isEnabled());
                    EXPECT_TRUE(d.Command1[0]->isEnabled());
                    EXPECT_TRUE(shows(d.Listview1, 1, 0, 113));
                    EXPECT_TRUE(shows(d.Listview1, 1, 3, 175));
                    // Emptied again: grey and disabled.
                    d.txt_item->clear();
                    EXPECT_FALSE(d.Listview1->isEnabled());
                    EXPECT_FALSE(d.Command1[0]->isEnabled());
                    EXPECT_TRUE(shows(d.Listview1, 1, 0, 143));
                });
    EXPECT_EQ(g().cur_item, -1);
}

// A selected category, or an item in it, gives that category. The category with key 0 shows as
// "[OTHER]". With sort_alpha set, the tree is flat, so even Milk gives "[OTHER]".
TEST_F(editor_case, the_stock_menus_new_item_takes_the_selected_folder_and_a_flat_tree_none) {
    const struct {
        const char* node;
        bool flat;
        const char* category;
    } cases[] = {{"cat0002", false, "Produce"},
                 {"item0002", false, "Produce"},
                 {"cat0000", false, "[OTHER]"},
                 {"item0001", true, "[OTHER]"}};
    for (const auto& c : cases) {
        // sort_alpha is set before the node is selected, so the selection is made in the tree that
        // flag gives.
        g().sort_alpha = c.flat;
        select_node(c.node);
        open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_edit_add_stck)); },
                    [&](l_item_edit& d) {
                        EXPECT_EQ(d.windowTitle(), "Adding New Item to Stock") << c.node;
                        EXPECT_EQ(d.Combo1->currentText(), c.category) << c.node;
                        // "[OTHER]" comes first, and all three seeded categories are listed.
                        EXPECT_EQ(d.Combo1->itemText(0), "[OTHER]");
                        EXPECT_EQ(d.Combo1->count(), 3);
                    });
    }
}

TEST_F(editor_case, adding_an_item_while_all_lists_are_shown_opens_the_editor_to_pick_lists) {
    // choose_list("0") shows every list, which the assert confirms through show_all.
    w->choose_list("0");
    ASSERT_TRUE(g().show_all);
    select_node("item0002");
    const table_rows before = stored();
    // With all lists shown, the add-to-list command opens the editor in mode 1, with both list
    // rows off and enabled.
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_edit_stock_to_list)); },
                [&](l_item_edit& d) {
                    EXPECT_EQ(d.windowTitle(), "Adding Basil");
                    EXPECT_EQ(d.request().mode, 1);
                    EXPECT_EQ(d.Combo1->currentText(), "Produce");
                    EXPECT_EQ(column(d.Listview1, 2), (std::vector<QString>{"Weekly", "Party"}));
                    EXPECT_TRUE(shows(d.Listview1, 0, 0, 113));
                    EXPECT_TRUE(shows(d.Listview1, 0, 3, 175));
                    EXPECT_TRUE(d.Listview1->isEnabled());
                    EXPECT_EQ(d.lblActive->text(), "Unlisted item");
                    EXPECT_FALSE(d.Command1[0]->isEnabled());
                    // OK closes without writing until committing is built.
                    QTest::mouseClick(d.Command1[0], Qt::LeftButton);
                });
    // The OK clicked in the checks stored nothing.
    EXPECT_EQ(stored(), before);
}

TEST_F(editor_case, the_grids_edit_button_and_popup_edit_the_rows_item) {
    flex_grid* lv = w->grid().Listview1;
    // The main grid holds a single row: Milk's Weekly entry.
    ASSERT_EQ(lv->Rows(), 1);
    const std::function<void()> openers[] = {
        [&] {
            // A click on cell (0,3) shows the edit picture button, which is then clicked.
            click_grid_cell(0, 3);
            ASSERT_TRUE(w->grid().imgedit->isVisible());
            QTest::mouseClick(w->grid().imgedit, Qt::LeftButton, {}, QPoint(2, 2));
        },
        [&] {
            // The second opener marks row 0 and uses the grid popup's edit command. Both openers
            // must give mode 2 on entry 1 with from_grid set.
            w->grid().hide_line();
            mark_grid_row(0);
            ASSERT_TRUE(trigger_enabled(w->mnu_lv_ed));
        }};
    for (const auto& opener : openers)
        open_editor(opener, [&](l_item_edit& d) {
            EXPECT_EQ(d.windowTitle(), "Editing Milk");
            EXPECT_EQ(d.request().mode, 2);
            EXPECT_EQ(d.request().entry, 1);
            EXPECT_TRUE(d.request().from_grid);
            EXPECT_EQ(d.Listview1->TextMatrix(0, 5), "2%");
        });
}

class two_lists_inactive : public editor_case {
    // Sets Milk's Weekly entry to not-to-buy and ties a second entry, also not to buy, to Party,
    // so Milk has two entries.
    void more_rows() override {
        seed("UPDATE groc_1 SET to_get = 0");
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn) VALUES "
             "(2, 'Milk', ' ', ' ', ' ', 0, 0)");
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (2, 2, 1, 2)");
        seed("UPDATE items_1 SET Status = 6 WHERE key_id = 1");
    }
};

TEST_F(two_lists_inactive, the_status_light_of_an_item_with_several_entries_opens_the_editor) {
    tree_view* tree = w->stock().TreeView1;
    QTreeWidgetItem* n = tree->node("item0001");
    // The node's tag matches the Status set in more_rows.
    ASSERT_EQ(tree_view::tag_of(n), "6");
    // The light point lies a quarter of the way back from the text's left edge toward the node's
    // left edge, at the text's vertical centre. For example, with whole.left 0 and text.left 40, x
    // is 40 - 10 = 30 before pixels_x.
    const QRect text = tree->node_rect(n, true), whole = tree->node_rect(n, false);
    const QPoint light(pixels_x(text.left() - (text.left() - whole.left()) / 4),
                       pixels_y(text.center().y()));
    const table_rows before = stored();
    open_editor(
        [&] {
            // A separate press and release, as the tree's status light handles them.
            pointer_press(tree, light, Qt::LeftButton);
            pointer_release(tree, light, Qt::LeftButton);
        },
        [&](l_item_edit& d) {
            EXPECT_EQ(d.windowTitle(), "Editing Milk");
            EXPECT_EQ(column(d.Listview1, 2), (std::vector<QString>{"Weekly", "Party"}));
            EXPECT_TRUE(shows(d.Listview1, 1, 3, 183 + pc())); // on Party, not to buy
            EXPECT_EQ(d.lblActive->text(), "Inactive Item");
        });
    EXPECT_EQ(stored(), before);
}

class recipe_lines : public editor_case {
    // Setting on_recipe_page puts tv_view and lv_view to 0 before the window loads.
    bool on_recipe_page() const override { return true; }
};

TEST_F(recipe_lines, ticking_a_typed_line_takes_it_into_stock) {
    recipe_page& p = w->page();
    ASSERT_EQ(p.ingred[1]->text().trimmed(), "Sage");
    open_from_line(1, [&](l_item_edit& d) {
        EXPECT_EQ(d.windowTitle(), "Adding Sage to stock");
        // Mode 5 takes the typed line into stock. The name is filled in already, so OK is enabled
        // at once.
        EXPECT_EQ(d.request().mode, 5);
        EXPECT_EQ(d.request().line, 1);
        EXPECT_EQ(d.txt_item->text(), "Sage");
        EXPECT_EQ(d.Combo1->currentText(), "[OTHER]");
        EXPECT_TRUE(d.Command1[0]->isEnabled());
        EXPECT_EQ(d.lblActive->text(), "New item");
        EXPECT_TRUE(d.Listview1->isEnabled());
        EXPECT_TRUE(shows(d.Listview1, 0, 0, 113));
    });
}

TEST_F(recipe_lines, the_edit_button_of_a_linked_line_edits_its_stock_item) {
    recipe_page& p = w->page();
    QTest::mouseClick(p.ingred[0], Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    ASSERT_TRUE(w->grid().imgedit->isVisible());
    open_editor([&] { QTest::mouseClick(w->grid().imgedit, Qt::LeftButton, {}, QPoint(2, 2)); },
                [&](l_item_edit& d) {
                    EXPECT_EQ(d.windowTitle(), "Editing Milk");
                    // Mode 3, with line_key 1, the recipe_2 key of the Milk line.
                    EXPECT_EQ(d.request().mode, 3);
                    EXPECT_EQ(d.request().line_key, 1);
                    EXPECT_EQ(d.Combo1->currentText(), "Dairy");
                    EXPECT_EQ(d.Listview1->TextMatrix(0, 6), "2 lbs");
                    EXPECT_FALSE(d.Command1[0]->isEnabled());
                });
}

TEST_F(editor_case, cells_show_the_trimmed_quantity_and_an_expiry_only_with_a_coupon) {
    // " 1 1/2 " with a coupon is trimmed to "1 1/2" and shows its date as the expiry. A lone space
    // stays " ", with a blank expiry. An empty quantity is shown as " ".
    const struct {
        const char* qty;
        int cpn;
        const char* created;
        QString qty_cell, expiry_cell;
        int cpn_picture;
    } cases[] = {{" 1 1/2 ", 1, "2031-05-04", "1 1/2", date_text("2031-05-04"), 126},
                 {" ", 0, "2031-05-04", " ", "", 117},
                 {"", 0, "2026-01-01T00:00:00", " ", "", 117}};
    select_node("item0001");
    for (const auto& c : cases) {
        // The stored entry is rewritten before each open, so every case starts from its own
        // values.
        seed("UPDATE groc_1 SET Qty = ?, cpn = ?, Created = ? WHERE key_id = 1",
             {c.qty, c.cpn, c.created});
        open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); },
                    [&](l_item_edit& d) {
                        EXPECT_EQ(d.Listview1->TextMatrix(0, 6), c.qty_cell) << c.qty;
                        EXPECT_EQ(d.Listview1->TextMatrix(0, 8), c.expiry_cell) << c.qty;
                        EXPECT_TRUE(shows(d.Listview1, 0, 7, c.cpn_picture + pc())) << c.qty;
                        // The record's cpn is 1 or 0, following the stored flag.
                        EXPECT_EQ(d.ed_array()[0].cpn, c.cpn ? 1 : 0);
                    });
    }
}

TEST_F(editor_case, the_column_toggles_start_as_the_main_windows_and_store_nothing) {
    // The main grid hides its coupon columns first, so the editor must start from that choice.
    w->mnu_view_cpn_Click(); // the main grid hides its coupon and expiry columns
    ASSERT_FALSE(w->grid().Cmd_ShowCol[0]->isChecked());
    const QString stored_cpn = pref("cpn");
    select_node("item0001");
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); },
                [&](l_item_edit& d) {
                    QToolButton* cpn = d.grid().Cmd_ShowCol[0];
                    EXPECT_FALSE(cpn->isChecked());
                    EXPECT_TRUE(d.grid().Cmd_ShowCol[1]->isChecked());
                    // The expiry column is collapsed to at most 1 px, while the aisle column keeps
                    // 36 px.
                    EXPECT_LE(d.Listview1->columnWidth(8), 1);
                    EXPECT_EQ(d.Listview1->columnWidth(9), 36);
                    QTest::mouseClick(cpn, Qt::LeftButton);
                    EXPECT_TRUE(cpn->isChecked());
                    // As wide as the user's date format needs, as in the main grid.
                    QFont f = d.Listview1->font();
                    // The expected width is worked out from the grid's font at 9 pt, the size
                    // expiry_px is given here.
                    f.setPointSize(9);
                    EXPECT_EQ(d.Listview1->columnWidth(8), expiry_px(f));
                });
    // The toggle in the editor changed neither the stored preference nor the main grid's toggle.
    EXPECT_EQ(pref("cpn"), stored_cpn);
    EXPECT_FALSE(w->grid().Cmd_ShowCol[0]->isChecked());
}

TEST_F(editor_case, a_click_on_the_window_closes_the_cell_editors_and_gives_ok_the_focus) {
    // Mode 2 on Milk, and a new item (mode 0) whose Party row is put on its list first; the click
    // that opens a row's editors enables OK.
    const struct {
        QAction* command;
        const char* name;
        int row; // the row whose cells are clicked
    } cases[] = {{w->mnu_tv_edit, "", 0}, {w->mnu_edit_add_stck, "Cream", 1}};
    select_node("item0001");
    for (const auto& c : cases) {
        open_editor([&] { ASSERT_TRUE(trigger_enabled(c.command)); },
                    [&](l_item_edit& d) {
                        // The editor is activated and the name box focused before typing. The
                        // empty name for mode 2 types nothing.
                        d.activateWindow();
                        d.txt_item->setFocus();
                        QTest::keyClicks(d.txt_item, c.name);
                        QApplication::processEvents();
                        // The new item's Party row is ticked first, so that its description cell
                        // opens the editors.
                        if (c.row == 1) click_cell(d.Listview1, 1, 0);
                        click_cell(d.Listview1, c.row, 5);
                        ASSERT_TRUE(d.grid().desc_brdr->isVisible());
                        ASSERT_TRUE(d.Command1[0]->isEnabled());
                        // A click on the dialog's own area at (4, 275), not on a child widget.
                        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(4, 275));
                        EXPECT_FALSE(d.grid().desc_brdr->isVisible());
                        EXPECT_FALSE(d.grid().qty_brdr->isVisible());
                        // Closing the editors moves the focus to OK.
                        EXPECT_EQ(QApplication::focusWidget(), d.Command1[0]) << c.name;
                        // With no editor open, a click moves nothing.
                        d.txt_item->setFocus();
                        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(4, 275));
                        EXPECT_EQ(QApplication::focusWidget(), d.txt_item);
                    });
    }
}

TEST_F(editor_case, moving_over_the_window_clears_the_hover_lights_once) {
    select_node("item0001");
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); },
                [&](l_item_edit& d) {
                    // Hover pictures go into column 1 of both rows, and the flag is cleared so the
                    // move has lights to clear.
                    for (int r = 0; r < 2; ++r)
                        d.Listview1->set_picture(r, 1, bitmap(175));
                    d.add_lite_clear = false;
                    pointer_move(&d, QPoint(4, 275));
                    QApplication::processEvents();
                    EXPECT_TRUE(d.Listview1->picture(0, 1).isNull());
                    EXPECT_TRUE(d.Listview1->picture(1, 1).isNull());
                    // The flag is set again once the lights are cleared.
                    EXPECT_TRUE(d.add_lite_clear);
                });
}

TEST_F(editor_case, the_large_text_size_gives_taller_rows_and_headers_and_larger_captions) {
    // The large text size sets fnt_hld to 12.
    w->mnu_more_lrg_Click();
    ASSERT_EQ(g().fnt_hld, 12);
    select_node("item0001");
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); },
                [&](l_item_edit& d) {
                    // Every row, the item's entry on Weekly and Party without it.
                    ASSERT_EQ(d.Listview1->Rows(), 2);
                    for (int r = 0; r < 2; ++r) {
                        // Rows are 28 px tall at this size.
                        EXPECT_EQ(d.Listview1->rowHeight(r), 28) << r;
                        for (int c : {2, 5, 6, 8, 9})
                            EXPECT_EQ(d.Listview1->cell_font(r, c).pointSizeF(), 12) << r << c;
                    }
                    EXPECT_EQ(d.grid().listheaderlbl[1]->height(), 20);
                    EXPECT_EQ(d.grid().listheader[0]->height(), 24);
                    // 1305 / 15 is 87 in integer division, so the grid sits at y 93.
                    EXPECT_EQ(d.Listview1->y(), 1305 / 15 + 6);
                    // Captions and buttons take 10 pt, while the name box takes the full 12 pt.
                    EXPECT_EQ(d.Label1[0]->font().pointSizeF(), 10);
                    EXPECT_EQ(d.Command1[0]->font().pointSizeF(), 10);
                    EXPECT_EQ(d.txt_item->font().pointSizeF(), 12);
                });
}

} // namespace

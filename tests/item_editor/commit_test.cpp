// OK in the item editor: everything the window collected is stored together, and the main window
// shows it at once; CANCEL stores nothing.
#include "editor_fixture.h"

#include "core/db.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_store.h"
#include "stock/stock_store.h"
#include "stock/stock_tree.h"

#include <QLineEdit>

using namespace pt;
using namespace pt::test;

namespace {

// Columns of the editor's grid.
constexpr int on_list = 0, buy_it = 4, desc = 5, qty = 6;

// The groc_1 columns compared for an entry.
const QStringList entry_cols{"key_id", "Item", "Desc", "Qty", "aisle", "to_get", "cpn"};

// The stock tree beside the recipe page (Pancakes: "Milk" linked; "Sage", "cream", "Malk" and
// "whole milk" not linked).
class commit_case : public editor_case {
  protected:
    // Adds three recipe lines with no linked item (item_ref -1) after the seeded ones, for the
    // name-linking tests. It also puts the view prefs, taking lv_view from on_list_page so that a
    // subclass chooses which page the main window shows.
    void more_rows() override {
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (3, 1, -1, 'cream', ' ', ' ', ' ', 2), "
             "(4, 1, -1, 'Malk', ' ', ' ', ' ', 3), (5, 1, -1, 'whole milk', ' ', ' ', ' ', 4)");
        put("tv_view", "1");
        put("lv_view", on_list_page() ? "1" : "0");
    }
    virtual bool on_list_page() const { return false; }

    void edit(const QString& node, const std::function<void(l_item_edit&)>& work) {
        select_node(node);
        open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); }, work);
    }
    static void retype(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        // Backspace clears a full selection in the same way as the Delete used by the cell editor
        // tests.
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // Processing events after the click lets the main window's updates that follow the commit take
    // effect before the test checks it.
    static void ok(l_item_edit& d) {
        ASSERT_TRUE(d.Command1[0]->isEnabled());
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        QApplication::processEvents();
    }
    QTreeWidgetItem* node(const QString& key) const { return w->stock().TreeView1->node(key); }
    // The recipe page's line showing a recipe_2 row.
    int page_line(short key) const {
        const recipe_page& p = w->page();
        for (size_t i = 0; i < p.lite.size(); ++i)
            if (p.lite[i]->property("Tag").toString() == QString::number(key)) return int(i);
        return -1;
    }
    QString check_tag(short line_key) const {
        const int i = page_line(line_key);
        return i < 0 ? QString("<none>") : w->page().Check1[size_t(i)]->property("Tag").toString();
    }
    // The main grid: each row's item, and whether the row array agrees with the cells.
    std::vector<QString> main_items() const { return column(w->grid().Listview1, 2); }
    // The row array must have one entry per grid row. For each row, column 0's picture must follow
    // the row's to_get, and column 2's text must match the Item stored under the row's entry key,
    // both compared trimmed.
    void expect_row_array_matches() const {
        const list_grid& lg = w->grid();
        ASSERT_EQ(lg.row_count(), lg.Listview1->Rows());
        for (int r = 0; r < lg.row_count(); ++r) {
            const grid_row row = lg.row_at(r);
            EXPECT_TRUE(shows(lg.Listview1, r, 0, (row.to_get ? 179 : 183) + pc())) << r;
            EXPECT_EQ(lg.Listview1->TextMatrix(r, 2).trimmed(),
                      scalar("SELECT Item FROM groc_1 WHERE key_id = ?", {row.entry})
                          .toString()
                          .trimmed())
                << r;
        }
    }
};

class on_the_list_page : public commit_case {
    bool on_list_page() const override { return true; }
};

TEST_F(on_the_list_page, milk_ticked_on_party_and_taken_off_weekly_moves_between_the_lists) {
    const table_rows before = stored();
    edit("item0001", [&](l_item_edit& d) { // CANCEL drops it all
        // Row 1 is Party and row 0 is Weekly: Milk is ticked onto Party and taken off Weekly.
        click_cell(d.Listview1, 1, on_list);
        click_cell(d.Listview1, 0, on_list);
    });
    EXPECT_EQ(stored(), before);

    edit("item0001", [&](l_item_edit& d) {
        click_cell(d.Listview1, 1, on_list);
        click_cell(d.Listview1, 0, on_list);
        ok(d);
        EXPECT_FALSE(d.isVisible());
    });
    // The Weekly entry and its link row are gone; the Party entry is new (its key the one freed).
    EXPECT_EQ(rows_of("groc_1", {"Item", "Desc", "Qty", "aisle", "to_get", "cpn"}),
              (table_rows{{"Milk", " ", " ", " ", "1", "0"}}));
    EXPECT_EQ(rows_of("tie", {"item_id", "List"}), (table_rows{{"1", "2"}}));
    // Each groc_1 key must have exactly one tie row.
    EXPECT_EQ(rows_of("groc_1", {"key_id"}), rows_of("tie", {"groc_id"}));
    EXPECT_EQ(rows_of("items_1", {"Item", "Status"}), (table_rows{{"Milk", "7"}, {"Basil", "5"}}));
    // The main window: Milk leaves the Weekly grid; its node, the status bar.
    EXPECT_EQ(main_items(), std::vector<QString>{});
    expect_row_array_matches();
    // The node's image and tag follow the new status stored in items_1.
    EXPECT_EQ(tree_view::image_of(node("item0001")), 7);
    EXPECT_EQ(tree_view::tag_of(node("item0001")), "7");
    EXPECT_EQ(w->StatusBar1_panel[0]->text(), get_status(1));
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(on_the_list_page, a_description_typed_is_stored_and_the_quantity_kept) {
    edit("item0001", [&](l_item_edit& d) {
        click_cell(d.Listview1, 0, desc);
        retype(d.grid().desc_brdr, "whole"); // not yet left: OK takes it
        ok(d);
    });
    EXPECT_EQ(rows_of("groc_1", entry_cols),
              (table_rows{{"1", "Milk", "whole", "2 lbs", "4", "1", "0"}}));
    EXPECT_EQ(main_items(), std::vector<QString>{"Milk"});
    EXPECT_EQ(w->grid().Listview1->TextMatrix(0, 3), "whole");
}

// Each text is pasted with control characters mixed in; the item box, the cells and the stored
// rows must all hold it without them.
TEST_F(on_the_list_page, control_characters_pasted_into_any_field_are_not_stored) {
    edit("item0001", [&](l_item_edit& d) {
        paste_into(d.txt_item, with_controls("Whole milk"));
        EXPECT_EQ(d.txt_item->text(), "Whole milk");
        click_cell(d.Listview1, 0, desc);
        list_grid& gp = d.grid();
        paste_into(gp.desc_brdr, with_controls("skimmed"));
        paste_into(gp.qty_brdr, with_controls("3 lbs"));
        paste_into(gp.aisle_brdr, with_controls("12 B"));
        EXPECT_EQ(row(d.Listview1, 0)[size_t(desc)], "skimmed");
        EXPECT_EQ(row(d.Listview1, 0)[size_t(qty)], "3 lbs");
        ok(d);
    });
    EXPECT_EQ(rows_of("items_1", {"key_id", "Item"}),
              (table_rows{{"1", "Whole milk"}, {"2", "Basil"}}));
    EXPECT_EQ(rows_of("groc_1", entry_cols),
              (table_rows{{"1", "Whole milk", "skimmed", "3 lbs", "12 B", "1", "0"}}));
    EXPECT_EQ(main_items(), std::vector<QString>{"Whole milk"});
    EXPECT_EQ(node("item0001")->text(0), "Whole milk");
}

TEST_F(on_the_list_page, less_on_a_quantity_past_the_largest_changes_nothing_and_ok_keeps_it) {
    edit("item0001", [&](l_item_edit& d) {
        click_cell(d.Listview1, 0, qty);
        list_grid& gp = d.grid();
        retype(gp.qty_brdr, "40000 g");
        // 40000 lies past the largest quantity the spinners take, so neither button changes the
        // text in the box or the cell.
        for (QLabel* button : {gp.qty_btn[1], gp.qty_btn[0]}) { // Less, then More
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2));
            EXPECT_EQ(gp.qty_brdr->text(), "40000 g");
            EXPECT_EQ(d.Listview1->TextMatrix(0, qty), "40000 g");
        }
        ok(d);
    });
    EXPECT_EQ(rows_of("groc_1", entry_cols),
              (table_rows{{"1", "Milk", "2%", "40000 g", "4", "1", "0"}}));
    EXPECT_EQ(w->grid().Listview1->TextMatrix(0, 4), "40000 g");
}

// One click on the editor's buy-it cell clears to_get, and the item's status, node tag and image
// change with it. A single click on the main grid's box then sets both back.
TEST_F(on_the_list_page, buy_it_cleared_in_the_editor_is_ticked_again_by_one_click_in_the_grid) {
    edit("item0001", [&](l_item_edit& d) {
        click_cell(d.Listview1, 0, buy_it);
        ok(d);
    });
    EXPECT_EQ(rows_of("items_1", {"Status"})[0], std::vector<QString>{"6"});
    EXPECT_EQ(rows_of("groc_1", {"to_get"}), (table_rows{{"0"}}));
    expect_row_array_matches();
    EXPECT_FALSE(w->grid().row_at(0).to_get);
    EXPECT_EQ(tree_view::tag_of(node("item0001")), "6");
    EXPECT_EQ(tree_view::image_of(node("item0001")), 6);

    click_cell(w->grid().Listview1, 0, 1); // the main grid's buy-it box
    EXPECT_EQ(rows_of("groc_1", {"to_get"}), (table_rows{{"1"}}));
    EXPECT_EQ(rows_of("items_1", {"Status"})[0], std::vector<QString>{"7"});
}

TEST_F(on_the_list_page, the_grid_row_the_editor_was_opened_from_shows_what_ok_stored) {
    list_grid& lg = w->grid();
    // A click on a cell of Milk's row opens that row's editors in the main grid, with the edit
    // image that opens the item editor from the grid.
    click_cell(lg.Listview1, 0, 3); // Milk's row editors in the main grid
    ASSERT_TRUE(lg.imgedit->isVisible());
    open_editor([&] { QTest::mouseClick(lg.imgedit, Qt::LeftButton, {}, QPoint(2, 2)); },
                [&](l_item_edit& d) {
                    ASSERT_TRUE(d.request().from_grid);
                    click_cell(d.Listview1, 0, desc);
                    retype(d.grid().desc_brdr, "whole");
                    retype(d.grid().qty_brdr, "3 lbs");
                    ok(d);
                });
    EXPECT_EQ(lg.Listview1->TextMatrix(0, 3), "whole");
    EXPECT_EQ(lg.Listview1->TextMatrix(0, 4), "3 lbs");
    // The grid's row editors stay open over the row and show the stored values, so hiding them
    // below writes back exactly what OK stored.
    ASSERT_TRUE(lg.overlay_open());
    EXPECT_EQ(lg.desc_brdr->text(), "whole");
    EXPECT_EQ(lg.qty_brdr->text(), "3 lbs");
    // Left as it stands, the row editor stores nothing new.
    lg.hide_line();
    EXPECT_EQ(rows_of("groc_1", {"Desc", "Qty"}), (table_rows{{"whole", "3 lbs"}}));
}

TEST_F(on_the_list_page, opening_a_rows_editors_stores_nothing_and_a_quantity_is_kept_as_typed) {
    const table_rows before = rows_of("groc_1", entry_cols);
    edit("item0001", [&](l_item_edit& d) {
        // Opening the cell editors alone marks nothing, so OK must leave every groc_1 row as it
        // was.
        click_cell(d.Listview1, 0, qty); // the editors open over Weekly's row
        ASSERT_TRUE(d.grid().qty_brdr->isVisible());
        ok(d);
    });
    EXPECT_EQ(rows_of("groc_1", entry_cols), before);

    edit("item0002", [&](l_item_edit& d) { // Basil put on Weekly with a quantity
        click_cell(d.Listview1, 0, on_list);
        // The padded quantity is stored trimmed, as "1 1/2".
        retype(d.grid().qty_brdr, " 1 1/2 ");
        ok(d);
    });
    EXPECT_EQ(rows_of("groc_1", {"Item", "Qty"}),
              (table_rows{{"Milk", "2 lbs"}, {"Basil", "1 1/2"}}));
    EXPECT_EQ(main_items(), (std::vector<QString>{"Basil", "Milk"}));
    expect_row_array_matches();
}

TEST_F(on_the_list_page, an_entry_taken_off_and_ticked_again_keeps_its_values_when_edited) {
    edit("item0001", [&](l_item_edit& d) {
        // Taking the entry off and ticking it again in one session keeps entry key 1 with its
        // quantity and aisle, and its tie row; only the retyped description changes.
        click_cell(d.Listview1, 0, on_list);
        click_cell(d.Listview1, 0, on_list);
        retype(d.grid().desc_brdr, "skim");
        ok(d);
    });
    EXPECT_EQ(rows_of("groc_1", entry_cols),
              (table_rows{{"1", "Milk", "skim", "2 lbs", "4", "1", "0"}}));
    EXPECT_EQ(rows_of("tie", {"groc_id", "List"}), (table_rows{{"1", "1"}}));
}

// The new item, typed under Dairy and ticked onto Party, gets items_1 key 3, groc_1 key 2 and a
// tie row joining them. The unlinked recipe line "cream" is linked to it although the case
// differs, while "Malk" and "whole milk" stay unlinked.
TEST_F(commit_case, a_new_item_ticked_on_a_list_is_stored_filed_and_linked_to_its_line) {
    select_node("cat0001"); // Dairy
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_edit_add_stck)); },
                [&](l_item_edit& d) {
                    QTest::keyClicks(d.txt_item, "Cream");
                    EXPECT_EQ(d.Combo1->currentText(), "Dairy");
                    click_cell(d.Listview1, 1, on_list); // Party
                    ok(d);
                });
    EXPECT_EQ(rows_of("items_1", {"key_id", "Item", "cat", "Qty", "Desc", "Status"}).back(),
              (std::vector<QString>{"3", "Cream", "1", "0", " ", "7"}));
    EXPECT_EQ(rows_of("groc_1", {"key_id", "Item", "Desc", "Qty", "to_get"}).back(),
              (std::vector<QString>{"2", "Cream", " ", " ", "1"}));
    EXPECT_EQ(rows_of("tie", {"groc_id", "item_id", "List"}).back(),
              (std::vector<QString>{"2", "3", "2"}));
    QTreeWidgetItem* cream = node("item0003");
    ASSERT_NE(cream, nullptr);
    EXPECT_EQ(tree_view::key_of(cream->parent()), "cat0001");
    EXPECT_EQ(cream->text(0), "Cream");
    EXPECT_EQ(tree_view::tag_of(cream), "7");
    EXPECT_EQ(w->stock().TreeView1->SelectedItem(), cream);
    // Beside it, the button that adds it to the recipe shown.
    EXPECT_TRUE(w->stock().flt_btn[1]->isVisible());
    EXPECT_EQ(w->stock().flt_btn[1]->toolTip(), "Add Cream to recipe");
    // The recipe line "cream" is linked; its light follows the item.
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "item_ref"})[2], (std::vector<QString>{"3", "3"}));
    EXPECT_EQ(check_tag(3), "3");
    EXPECT_TRUE(shows(w->page().lite[size_t(page_line(3))], 179 + pc()));
    EXPECT_EQ(w->page().ingred[size_t(page_line(3))]->toolTip(), "Cream - " + get_status(3));

    // A name with wildcard characters links only a line that carries it.
    select_node("cat0001");
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_edit_add_stck)); },
                [&](l_item_edit& d) {
                    // In a LIKE pattern, "_" would match any single character and so link "Malk"
                    // or "Milk"; the item_refs below show that no line was relinked.
                    QTest::keyClicks(d.txt_item, "M_lk");
                    ok(d);
                });
    EXPECT_EQ(rows_of("items_1", {"Item", "Status"}).back(), (std::vector<QString>{"M_lk", "5"}));
    EXPECT_EQ(rows_of("recipe_2", {"item_ref"}),
              (table_rows{{"1"}, {"-1"}, {"3"}, {"-1"}, {"-1"}}));
}

TEST_F(commit_case, renaming_milk_renames_its_entries_and_relinks_the_lines_by_name) {
    edit("item0001", [&](l_item_edit& d) {
        d.txt_item->selectAll();
        QTest::keyClicks(d.txt_item, "Whole milk");
        ok(d);
    });
    EXPECT_EQ(rows_of("items_1", {"Item"})[0], std::vector<QString>{"Whole milk"});
    EXPECT_EQ(rows_of("groc_1", {"Item"}), (table_rows{{"Whole milk"}}));
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "item_ref"}),
              (table_rows{{"1", "-1"}, {"2", "-1"}, {"3", "-1"}, {"4", "-1"}, {"5", "1"}}));
    EXPECT_EQ(node("item0001")->text(0), "Whole milk");
    // The page: "Milk" stands alone now, "whole milk" is linked.
    recipe_page& p = w->page();
    EXPECT_EQ(check_tag(1), "-1");
    EXPECT_EQ(p.ingred[size_t(page_line(1))]->toolTip(), "Non-stock item");
    EXPECT_TRUE(shows(p.lite[size_t(page_line(1))], 171 + pc()));
    EXPECT_EQ(check_tag(5), "1");
    EXPECT_TRUE(shows(p.lite[size_t(page_line(5))], 179 + pc()));

    // A trailing blank is no new name; the category moves the node, which is selected.
    edit("item0001", [&](l_item_edit& d) {
        d.txt_item->setFocus();
        d.txt_item->end(false);
        // One space at the end of the name; the check that follows expects the name unchanged, so
        // it is not stored as a new name.
        QTest::keyClick(d.txt_item, Qt::Key_Space);
        d.Combo1->setCurrentIndex(d.Combo1->findText("Produce"));
        ok(d);
    });
    EXPECT_EQ(rows_of("items_1", {"Item", "cat"})[0], (std::vector<QString>{"Whole milk", "2"}));
    EXPECT_EQ(rows_of("recipe_2", {"item_ref"})[4], std::vector<QString>{"1"});
    EXPECT_EQ(check_tag(5), "1");
    EXPECT_EQ(tree_view::key_of(node("item0001")->parent()), "cat0002");
    EXPECT_EQ(w->stock().TreeView1->SelectedItem(), node("item0001"));
}

TEST_F(commit_case, a_statement_that_fails_during_ok_leaves_every_row_as_it_was) {
    const table_rows before = stored();
    edit("item0001", [&](l_item_edit& d) {
        click_cell(d.Listview1, 1, on_list);
        click_cell(d.Listview1, 0, on_list);
        d.txt_item->selectAll();
        QTest::keyClicks(d.txt_item, "Whole milk");
        d.Combo1->setCurrentIndex(d.Combo1->findText("Produce"));

        // A disk failure part-way: its message, nothing stored, the window stays open.
        fail_statement(10);
        env->boxes.answer(ans_ok);
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        ASSERT_FALSE(statement_failure_pending());
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].text, "Error 10: disk I/O error\r\rNothing was changed.");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(stored(), before);

        // Every statement of OK in turn refused (another program holds the database), until
        // OK runs through.
        int n = 1;
        // Each pass makes statement n of the commit fail as busy and presses OK again, so every
        // statement in turn is refused once. Until a pass runs through and the window closes, the
        // tables must stay as before. The n < 100 cap stops a commit that never ends.
        for (; d.isVisible() && n < 100; ++n) {
            fail_statement(n, fault::busy);
            env->boxes.answer(ans_ok);
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            QApplication::processEvents();
            // Confirms the armed failure was used up by this press rather than carried into the
            // next one.
            ASSERT_FALSE(statement_failure_pending()) << n;
            if (d.isVisible()) {
                EXPECT_EQ(stored(), before) << n;
            }
        }
        EXPECT_GT(n, 20); // the commit's statements, each refused once
        // Turns the forced failures off before the editor closes.
        fail_statement(0);
    });
    EXPECT_EQ(rows_of("items_1", {"Item", "cat"})[0], (std::vector<QString>{"Whole milk", "2"}));
    EXPECT_EQ(rows_of("tie", {"item_id", "List"}), (table_rows{{"1", "2"}}));
    EXPECT_EQ(rows_of("groc_1", {"Item", "Desc", "to_get"}),
              (table_rows{{"Whole milk", " ", "1"}}));
}

class ingredient_case : public commit_case {};

TEST_F(ingredient_case, an_ingredient_taken_into_other_asks_first_and_is_linked) {
    recipe_page& p = w->page();
    const int sage = page_line(2);
    ASSERT_GE(sage, 0);
    const table_rows before = stored();
    open_from_line(sage, [&](l_item_edit& d) {
        ASSERT_EQ(d.request().mode, 5);
        EXPECT_EQ(d.Combo1->currentText(), "[OTHER]");
        env->boxes.answer(ans_no);
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].title, "Stock category");
        EXPECT_EQ(env->boxes.shown[0].text,
                  "Are you sure you want to place\rSage in the 'OTHER' category?");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(stored(), before);
        QApplication::processEvents();
        d.Combo1->hidePopup();

        // A blank name is asked for.
        d.txt_item->clear();
        env->boxes.answer(ans_ok);
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        ASSERT_EQ(env->boxes.shown.size(), 2u);
        EXPECT_EQ(env->boxes.shown[1].title, "Please provide item");
        EXPECT_EQ(env->boxes.shown[1].text,
                  "Please provide a name for your new stock item\r\r- fill in the "
                  "'item' box or choose 'CANCEL'");
        EXPECT_EQ(stored(), before);

        QTest::keyClicks(d.txt_item, "Sage");
        env->boxes.answer(ans_yes);
        ok(d);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(rows_of("items_1", {"key_id", "Item", "cat", "Status"}).back(),
              (std::vector<QString>{"3", "Sage", "0", "5"}));
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "item_ref"})[1], (std::vector<QString>{"2", "3"}));
    EXPECT_EQ(check_tag(2), "3");
    EXPECT_TRUE(shows(p.lite[size_t(sage)], 175 + pc()));
    ASSERT_NE(node("item0003"), nullptr);
    EXPECT_EQ(tree_view::key_of(node("item0003")->parent()), "cat0000");
}

TEST_F(ingredient_case, the_line_the_editor_was_opened_for_stays_linked_to_its_renamed_item) {
    recipe_page& p = w->page();
    QTest::mouseClick(p.ingred[size_t(page_line(1))], Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    ASSERT_TRUE(w->grid().imgedit->isVisible());
    open_editor([&] { QTest::mouseClick(w->grid().imgedit, Qt::LeftButton, {}, QPoint(2, 2)); },
                [&](l_item_edit& d) {
                    ASSERT_EQ(d.request().mode, 3);
                    d.txt_item->selectAll();
                    QTest::keyClicks(d.txt_item, "Whole milk");
                    click_cell(d.Listview1, 1, on_list); // Party
                    ok(d);
                });
    EXPECT_EQ(rows_of("groc_1", {"Item"}), (table_rows{{"Whole milk"}, {"Whole milk"}}));
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "item_ref"}),
              (table_rows{{"1", "1"}, {"2", "-1"}, {"3", "-1"}, {"4", "-1"}, {"5", "1"}}));
    EXPECT_EQ(check_tag(1), "1");
    EXPECT_EQ(check_tag(5), "1");
    EXPECT_TRUE(shows(p.lite[size_t(page_line(1))], 179 + pc()));
    EXPECT_EQ(p.ingred[size_t(page_line(1))]->toolTip(), get_ttt(1));
}

} // namespace

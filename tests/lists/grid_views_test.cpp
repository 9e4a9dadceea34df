// The grid part serving a second grid, and every view following a change as a fresh start shows it.
#include "lists/lists_window.h"

#include "core/db.h"
#include "lists/entry_store.h"
#include "lists/lst_clr_dlg.h"
#include "platform/pictures.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_store.h"
#include "stock/stock_store.h"
#include "support/drag.h"

#include <QLineEdit>
#include <QTest>

using namespace pt;
using namespace pt::test;

namespace {

// Aims at the cell's centre: its column's viewport x plus half its width, and its row's viewport y
// plus half its height. For example, a column at x 100 that is 60 wide gives x 130, so the press
// lands inside the cell even when the cells next to it are narrow.
QPoint cell_point(const flex_grid* lv, int r, int c) {
    return {lv->columnViewportPosition(c) + lv->columnWidth(c) / 2,
            lv->rowViewportPosition(r) + lv->rowHeight(r) / 2};
}

// processEvents lets the work queued by the click run before the test reads the grid or the
// database.
void click_cell(flex_grid* lv, int r, int c) {
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, cell_point(lv, r, c));
    QApplication::processEvents();
}

// Focus comes first so the keys reach this edit. Select-all and one Backspace empty it, so the
// typed text replaces the old value instead of joining it.
void retype(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// Every stored column of an entry, so the comparisons of whole groc_1 rows catch a write to any
// field.
const QStringList entry_columns{"key_id", "Item", "Desc",    "Qty",     "aisle",
                                "to_get", "cpn",  "Created", "modified"};

// ---- A second grid over the shown list

TEST_F(lists_window, a_second_grid_over_the_list_collects_its_edits_and_stores_nothing) {
    // Snapshots taken before the second grid exists. They are compared after all the edits to show
    // that the database is untouched.
    const table_rows entries = rows_of("groc_1", entry_columns);
    const table_rows links = rows_of("tie", {"key_id", "groc_id", "item_id", "List"});
    const table_rows items = rows_of("items_1", {"key_id", "to_get", "Status"});
    // The main grid's Item and Desc columns (2 and 3), kept to show that the second grid's edits
    // never reach it.
    const std::vector<QString> main_items = column(2), main_descs = column(3);

    QWidget host;
    host.resize(900, 400);
    // With true as its third argument, the grid gets a pending store: its edits collect in
    // pending()->ed_array, checked below, and are not written to the tables.
    list_grid second(*w, &host, true);
    ASSERT_NE(second.pending(), nullptr);
    second.load();
    // Every column is shown, so the list-name column used below is in the map.
    for (QToolButton* t : second.Cmd_ShowCol)
        t->setChecked(true);
    // The geometry is given in twips, converted from an 860 by 300 pixel area at (10, 40).
    set_tw_geometry(second.Listview1, px_to_twx(10), px_to_twy(40), px_to_twx(860), px_to_twy(300));
    second.set_column_widths(true, true);
    // Columns narrower than 20 px are widened to 60 so that click_cell can hit inside each of
    // them.
    for (int c = 0; c < second.Listview1->columnCount(); ++c)
        if (second.Listview1->columnWidth(c) < 20) second.Listview1->setColumnWidth(c, 60);
    second.fill(1, entries_of_list(1));
    host.show();
    QApplication::processEvents();

    // Columns are found by role through the map, because with every column shown the indexes
    // differ from the main grid's.
    const column_map& m = second.columns();
    flex_grid* lv = second.Listview1;
    ASSERT_EQ(lv->Rows(), 2); // Eggs (entry 2), Milk (entry 1)
    EXPECT_EQ(lv->TextMatrix(1, m.col_of(col_role::list_name)), "Weekly");

    // Milk: a description and a quantity typed.
    click_cell(lv, 1, m.col_of(col_role::desc));
    // The click opens the description editor over the cell, and Return commits the typed text to
    // the row.
    ASSERT_TRUE(second.desc_brdr->isVisible());
    retype(second.desc_brdr, "skimmed");
    QTest::keyClick(second.desc_brdr, Qt::Key_Return);
    click_cell(lv, 1, m.col_of(col_role::qty));
    retype(second.qty_brdr, "3");
    QTest::keyClick(second.qty_brdr, Qt::Key_Return);
    // Eggs: ticked to buy, then taken off its list.
    click_cell(lv, 0, m.col_of(col_role::buy_it));
    // The tick is read before the next click takes Eggs off its list.
    const bool ticked = second.row_at(0).to_get;
    click_cell(lv, 0, m.col_of(col_role::on_list));

    // After all four edits, every table still equals its snapshot.
    EXPECT_EQ(rows_of("groc_1", entry_columns), entries);
    EXPECT_EQ(rows_of("tie", {"key_id", "groc_id", "item_id", "List"}), links);
    EXPECT_EQ(rows_of("items_1", {"key_id", "to_get", "Status"}), items);

    // ed_array follows the grid's rows: index 0 is Eggs and index 1 is Milk. Milk's typed fields
    // leave change 1, and leaving the list leaves Eggs with on_list 2 and change 4.
    const std::vector<pending_row>& ed = second.pending()->ed_array;
    ASSERT_EQ(ed.size(), 2u);
    EXPECT_EQ(ed[1].entry, 1);
    EXPECT_EQ(ed[1].desc.value_or("<none>"), "skimmed");
    EXPECT_EQ(ed[1].qty.value_or("<none>"), "3");
    EXPECT_EQ(ed[1].change, 1);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(ed[0].entry, 2);
    EXPECT_EQ(ed[0].on_list, 2);
    EXPECT_EQ(ed[0].change, 4);
    EXPECT_EQ(lv->TextMatrix(1, m.col_of(col_role::desc)), "skimmed");
    EXPECT_EQ(lv->TextMatrix(1, m.col_of(col_role::qty)), "3");

    // The main grid shows and holds what it held.
    EXPECT_EQ(column(2), main_items);
    EXPECT_EQ(column(3), main_descs);
    // The main grid's row array must still agree with what it displays, and its tick states stay
    // as loaded: Eggs off, Milk on.
    expect_array_matches_grid();
    EXPECT_FALSE(w->grid().row_at(0).to_get);
    EXPECT_TRUE(w->grid().row_at(1).to_get);
}

// ---- What a reader reads

TEST_F(lists_window, a_reader_hears_what_each_picture_cell_shows_and_a_tick_changes_it) {
    // Weekly: Eggs (not to buy, no coupon), Milk (to buy, a coupon).
    const struct {
        // One checked cell: its grid row, its column, and the name a reader should hear for it.
        int row, col;
        const char* name;
    } cells[] = {{0, 0, "Buy it light: off"},
                 {0, 1, "Buy it: no"},
                 {0, 5, "Coupon: no"},
                 {1, 0, "Buy it light: on"},
                 {1, 1, "Buy it: yes"},
                 {1, 5, "Coupon: yes"},
                 {1, 2, "Milk"}}; // a text cell reads as its text
    // A failure message prints the row and column of the cell that read wrongly.
    for (const auto& c : cells)
        EXPECT_EQ(read_cell(grid(), c.row, c.col), c.name) << c.row << "," << c.col;

    // Ticking the buy column also renames the light in column 0, so the light follows the tick.
    click_cell(grid(), 0, 1); // Eggs to buy
    EXPECT_EQ(read_cell(grid(), 0, 1), "Buy it: yes");
    EXPECT_EQ(read_cell(grid(), 0, 0), "Buy it light: on");
    click_cell(grid(), 1, 5); // Milk's coupon off
    EXPECT_EQ(read_cell(grid(), 1, 5), "Coupon: no");
    // After both clicks, all three groc_1 entries are to be bought and none has a coupon.
    EXPECT_EQ(rows_of("groc_1", {"key_id", "to_get", "cpn"}),
              (table_rows{{"1", "1", "0"}, {"2", "1", "0"}, {"3", "1", "0"}}));
}

// ---- An entry's fields, and the clears that find nothing

TEST_F(lists_window, an_add_stores_and_shows_each_field_where_it_belongs) {
    // A fixed time, so the entry's stamps do not depend on the clock.
    const QDateTime t(QDate(2026, 12, 14), QTime(9, 30));
    new_entry e = fresh_entry(1, 4, t); // Jam on Weekly
    // The padded description and aisle are stored and shown trimmed, as "low sugar" and "7b".
    e.desc = "  low sugar ";
    e.qty = "2";
    e.aisle = " 7b";
    e.to_get = false;
    w->lists().add_item(e, false);
    EXPECT_EQ(rows_of("groc_1", {"Item", "Desc", "Qty", "aisle", "to_get", "cpn"}).back(),
              (std::vector<QString>{"Jam", "low sugar", "2", "7b", "0", "0"}));
    EXPECT_EQ(rows_of("tie", {"item_id", "List"}).back(), (std::vector<QString>{"4", "1"}));
    // A negative row means the entry is not in the grid, and the assertion stops the test there.
    const int row = w->grid().row_of_entry(4);
    ASSERT_GE(row, 0);
    // The main grid's columns are 2 Item, 3 Desc, 4 Qty and 7 aisle.
    EXPECT_EQ(grid()->TextMatrix(row, 2), "Jam");
    EXPECT_EQ(grid()->TextMatrix(row, 3), "low sugar");
    EXPECT_EQ(grid()->TextMatrix(row, 4), "2");
    EXPECT_EQ(grid()->TextMatrix(row, 7), "7b");
}

// Each seed empties what its option looks for. Option 1 finds no unchecked entry once every entry
// is set to buy, and option 2 finds no item once list 1 has no ties.
TEST_F(lists_window, a_clear_that_finds_nothing_says_so_for_each_choice) {
    struct clear_case {
        int option;
        const char* seed;
        const char* text;
    };
    const clear_case cases[] = {
        {1, "UPDATE groc_1 SET to_get = 1", "No unchecked items in the Weekly list"},
        {2, "DELETE FROM tie WHERE List = 1", "No items in the Weekly list"},
    };
    for (const clear_case& c : cases) {
        seed(c.seed);
        // Reloads Weekly so the grid holds the seeded state before the clear starts.
        w->lists().lv_load(1);
        const table_rows entries = rows_of("groc_1", entry_columns);
        // The count before the clear, so exactly two new boxes are expected: the question and the
        // notice.
        const size_t shown = env->boxes.shown.size();
        // Runs when the clear dialog opens: it chooses this case's option and clicks the first
        // command button.
        on_next_window<lst_clr_dlg>([&c](lst_clr_dlg& d) {
            d.Option1[size_t(c.option)]->click();
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        });
        // Answers are queued in the order the boxes appear.
        env->boxes.answer(ans_ok); // the question
        env->boxes.answer(ans_ok); // what was found
        ASSERT_TRUE(trigger_enabled(w->mnu_list_clear));
        ASSERT_EQ(env->boxes.shown.size(), shown + 2) << c.option;
        EXPECT_EQ(env->boxes.shown.back().text, c.text);
        EXPECT_EQ(env->boxes.shown.back().title, "list info");
        EXPECT_EQ(env->boxes.shown.back().icon, information);
        // Finding nothing, the clear leaves every entry as it was.
        EXPECT_EQ(rows_of("groc_1", entry_columns), entries) << c.option;
    }
}

// ---- What a change leaves in every view, beside a fresh start on the same database

// Weekly shown; the recipe page shows Pancakes with a line of Milk, of Eggs and of Bread; Milk's
// node is the one the user clicked last.
class views : public lists_window {
  public:
    using lists_window::grid;
    using lists_window::mark_grid_row;
    // Public accessors for the fixture's main window and environment, used by the lambdas in
    // actions, which get only a views&.
    frmmain& main() { return *w; }
    app_env& environment() { return *env; }

    void SetUp() override {
        lists_window::SetUp();
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Pancakes', 'Mix.', "
             "'01')");
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (1, 1, 1, 'Milk', '1', 'cup', ' ', 0), "
             "(2, 1, 2, 'Eggs', '2', ' ', ' ', 1), (3, 1, 3, 'Bread', '1', 'slice', ' ', 2)");
        // The preference is stored before restart, so that the restarted window reads it along
        // with the seeded recipe.
        put("arcp", "1");
        restart();
        // Leaves Milk's node as the last one clicked, the state every comparison starts from.
        click_node_text(1);
    }

    tree_view* tree() { return w->stock().TreeView1; }
    QTreeWidgetItem* item_node(int key) {
        // Node keys are "item" followed by the key padded to four digits: key 2 gives "item0002".
        return tree()->node(QString("item%1").arg(key, 4, 10, QChar('0')));
    }
    // A press and release on a node's text, or on its light, as the user clicks.
    void click_node(int key, bool light) {
        // expandAll makes sure the node is laid out and has a rect.
        tree()->expandAll();
        QApplication::processEvents();
        // With true the rect covers the node's text; with false it covers the whole row.
        const QRect text = tree()->node_rect(item_node(key), true);
        const QRect whole = tree()->node_rect(item_node(key), false);
        // The light is aimed a quarter of the gap to the left of the text. If the row starts at 20
        // and the text at 60, x is 60 - 10 = 50. The text is aimed 4 px inside its left edge.
        const QPoint p = light ? QPoint(pixels_x(text.left() - (text.left() - whole.left()) / 4),
                                        pixels_y(text.center().y()))
                               : QPoint(pixels_x(text.left()) + 4, pixels_y(text.center().y()));
        pointer_press(tree(), p, Qt::LeftButton);
        pointer_release(tree(), p, Qt::LeftButton);
        QApplication::processEvents();
    }
    void click_node_text(int key) { click_node(key, false); }
    // Finds the recipe line whose check box Tag holds the item key, or returns -1 if there is
    // none.
    int line_of(int item) {
        const recipe_page& p = w->page();
        for (size_t i = 0; i < p.Check1.size(); ++i)
            if (p.Check1[i]->property("Tag").toString() == QString::number(item)) return int(i);
        return -1;
    }
    // Returns the first grid row showing the item, or a default grid_row if none does.
    grid_row grid_row_of_item(int item) {
        for (int r = 0; r < w->grid().row_count(); ++r)
            if (w->grid().row_at(r).item == item) return w->grid().row_at(r);
        return {};
    }

    // Hashes the image's pixel bytes, so two pictures compare by content as short strings.
    static QString picture(const QPixmap& p) {
        const QImage i = p.toImage();
        return QString::number(qHashBits(i.constBits(), size_t(i.sizeInBytes())));
    }
    // What the user sees of the stock items, the grid's rows, the recipe lines and the status bar.
    std::vector<QString> seen() {
        std::vector<QString> out;
        for (int k = 1; k <= 4; ++k)
            if (QTreeWidgetItem* n = item_node(k))
                out.push_back(QString("node %1: %2 %3")
                                  .arg(k)
                                  .arg(tree_view::image_of(n))
                                  .arg(tree_view::tag_of(n)));
        for (int r = 0; r < grid()->Rows(); ++r) {
            QString row = QString("row %1:").arg(r);
            for (int c = 0; c < grid()->columnCount(); ++c)
                row +=
                    " " + grid()->TextMatrix(r, c).trimmed() + "|" + picture(grid()->picture(r, c));
            out.push_back(row);
        }
        const recipe_page& p = w->page();
        // Only lines that are visible within Frame3 count, and the index is bounded by both
        // arrays.
        for (size_t i = 0; i < p.ingred.size() && i < p.lite.size(); ++i)
            if (p.ingred[i]->isVisibleTo(p.Frame3))
                out.push_back(QString("line %1: %2 %3 %4 %5")
                                  .arg(i)
                                  .arg(picture(p.lite[i]->pixmap()))
                                  .arg(picture(p.Check1[i]->pixmap()))
                                  .arg(p.Check1[i]->isEnabled())
                                  .arg(p.ingred[i]->toolTip()));
        out.push_back("status: " + w->StatusBar1_panel[0]->text());
        return out;
    }
};

struct view_action {
    const char* name;
    std::function<void(views&)> act;
};

// Lets gtest print an action by its name.
void PrintTo(const view_action& a, std::ostream* os) {
    *os << a.name;
}

class every_view : public views, public ::testing::WithParamInterface<view_action> {};

// The test runs the action, records what is seen, restarts on the same database, and clicks Milk
// again to get back to the SetUp state. A view that did not follow the change differs from the
// fresh start.
TEST_P(every_view, shows_what_a_fresh_start_shows) {
    // recipe_tick clicks Milk's line, so the page must show that line.
    ASSERT_GE(line_of(1), 0) << "the page shows no line of Milk";
    GetParam().act(*this);
    const std::vector<QString> after = seen();
    restart();
    click_node_text(1);
    EXPECT_EQ(after, seen());
}

const view_action actions[] = {
    {"grid_tick",
     [](views& v) {
         // Eggs is the second groc_1 row, so [1] holds its to_get.
         const int row = v.main().grid().row_of_entry(2); // Eggs
         click_cell(v.grid(), row, 1);
         EXPECT_EQ(rows_of("groc_1", {"to_get"})[1][0], "1");
     }},
    {"recipe_tick",
     [](views& v) {
         // Switches to the recipe page so the check box is shown, clicks inside it, then switches
         // back so the grid shows for seen(). Milk's to_get, in row [0], drops to 0.
         v.main().mnu_view_rcpepages->trigger();
         QTest::mouseClick(v.main().page().Check1[size_t(v.line_of(1))], Qt::LeftButton, {},
                           QPoint(4, 4));
         QApplication::processEvents();
         v.main().mnu_view_shoplist->trigger();
         EXPECT_EQ(rows_of("groc_1", {"to_get"})[0][0], "0");
     }},
    {"clear",
     [](views& v) {
         // Only OK is clicked, so the dialog's default option runs, and Milk's to_get drops to 0.
         on_next_window<lst_clr_dlg>(
             [](lst_clr_dlg& d) { QTest::mouseClick(d.Command1[0], Qt::LeftButton); });
         ASSERT_TRUE(trigger_enabled(v.main().mnu_list_clear));
         EXPECT_EQ(rows_of("groc_1", {"to_get"})[0][0], "0");
     }},
    {"tree_light",
     [](views& v) {
         v.click_node(2, true); // Eggs: its one entry to buy
         EXPECT_EQ(rows_of("groc_1", {"to_get"})[1][0], "1");
     }},
    {"entry_removal",
     [](views& v) {
         // Marks Milk's row and then runs the delete-item command, so groc_1 keeps only entries 2
         // and 3.
         v.mark_grid_row(v.main().grid().row_of_entry(1)); // Milk
         ASSERT_TRUE(trigger_enabled(v.main().mnu_lv_di));
         EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{2, 3}));
     }},
    {"list_deletion",
     [](views& v) {
         // The Yes is queued before the delete asks its question, and afterwards list 2 is the
         // only list left.
         v.environment().boxes.answer(ans_yes);
         ASSERT_TRUE(trigger_enabled(v.main().mnu_list_del));
         EXPECT_EQ(keys_of("list_name"), (std::vector<int>{2}));
     }},
};

// Each instance is named after its action.
INSTANTIATE_TEST_SUITE_P(actions, every_view, ::testing::ValuesIn(actions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(views, a_grid_tick_gives_the_recipe_line_the_light_and_words_of_a_page_load) {
    // The Eggs line, whose item is on Weekly but not to be bought yet.
    const int line = line_of(2); // Eggs, on Weekly, not to buy
    ASSERT_GE(line, 0);
    click_cell(grid(), w->grid().row_of_entry(2), 1);
    const recipe_page& p = w->page();
    EXPECT_EQ(p.ingred[size_t(line)]->toolTip(), "Eggs - Active On Weekly list :: OTHER category");
    EXPECT_EQ(p.ingred[size_t(line)]->toolTip(), get_ttt(2));
    // The light is compared by pixel hash with the bitmap picked for the current page colour.
    EXPECT_EQ(picture(p.lite[size_t(line)]->pixmap()), picture(bitmap(179 + g().page_color)));
    EXPECT_EQ(grid_row_of_item(2).to_get, true);
}

} // namespace

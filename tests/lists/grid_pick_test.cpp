// The grid's current row is the entry the user picked last (a row clicked, moved to by the keys,
// opened): a refill, a resize, a column shown or hidden, a text size and a refusal keep it, and it
// is highlighted while the grid has the focus. Delete on the grid removes that entry and no other;
// with none picked it removes nothing. A column shown or hidden leaves an open row's caret where
// it was.
#include "lists/lists_window.h"

#include "item_editor/l_item_edit.h"
#include "lists/lst_clr_dlg.h"
#include "platform/toolbar.h"
#include "stock/stock_store.h"
#include "support/desktop_keys.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace pt;
using namespace pt::test;

namespace {

// Weekly shown, active, both column groups shown: row 0 Eggs (entry 2), row 1 Milk (entry 1,
// "2%").
class grid_pick : public lists_window {
  protected:
    void SetUp() override {
        lists_window::SetUp();
        activate();
    }

  public:
    using lists_window::click_grid_cell;
    using lists_window::select_item_node;
    app_env& environment() { return *env; }
    list_grid& lg() { return w->grid(); }
    frmmain* win() { return w; }
    static QWidget* focus() { return QApplication::focusWidget(); }
    void click(QWidget* on, QPoint at = {4, 4}) {
        QTest::mouseClick(on, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // Keys typed where the focus is, as a desktop delivers them.
    void type(const std::vector<desk_key>& keys) {
        desktop_keys().one_by_one(keys);
        QApplication::processEvents();
    }
    void press(Qt::Key k) { type({key_of(k)}); }
    // Milk's description clicked, then clicked again for the caret before its first letter.
    void caret_in_milk() {
        click_grid_cell(1, 3);
        ASSERT_TRUE(lg().desc_brdr->isVisible());
        click(lg().desc_brdr, {2, lg().desc_brdr->height() / 2});
        ASSERT_EQ(focus(), lg().desc_brdr);
        ASSERT_EQ(lg().desc_brdr->cursorPosition(), 0);
    }
    // Milk's description clicked and its row closed with Return: the grid has the focus.
    void pick_milk() {
        click_grid_cell(1, 3);
        press(Qt::Key_Return);
        ASSERT_FALSE(lg().overlay_open());
        ASSERT_EQ(focus(), grid());
    }
    // The row the grid shows as current: its cursor's row, which must be the one highlighted
    // whole; -1 for none.
    int shown_current() {
        QApplication::processEvents();
        const int r = grid()->Row();
        const QModelIndexList lit = grid()->selectionModel()->selectedIndexes();
        if (r < 0) {
            EXPECT_TRUE(lit.isEmpty()) << "a row lit with none current";
            return -1;
        }
        EXPECT_TRUE(grid()->selectionModel()->isRowSelected(r)) << "row " << r << " not lit";
        EXPECT_EQ(lit.size(), grid()->columnCount()) << "more than the current row lit";
        return r;
    }
    std::vector<QString> items() { return column(2); }
    // A list chosen from the Shopping lists menu.
    void choose_list(const QString& name) {
        for (QAction* a : w->mnu_list_list)
            if (a->isVisible() && a->text().contains(name)) {
                ASSERT_TRUE(trigger_enabled(a));
                return;
            }
        FAIL() << "no list " << name.toStdString() << " in the menu";
    }
    // The views' return after a refusal has run.
    void wait_for_the_return() {
        auto* again = w->findChild<QTimer*>(QStringLiteral("show_stored"));
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([again] { return !again->isActive(); }, 5000));
        QApplication::processEvents();
    }
};

struct way {
    const char* name;
    std::function<void(grid_pick&)> act;
};

void PrintTo(const way& c, std::ostream* os) {
    *os << c.name;
}

void click_toggle(grid_pick& f, int group) {
    f.click(f.lg().Cmd_ShowCol[size_t(group)], {6, 6});
}

// What shows or hides a column group, each twice: hidden, then shown again.
const way column_ways[] = {
    {"view_coupon_column",
     [](grid_pick& f) { ASSERT_TRUE(trigger_enabled(f.win()->mnu_view_cpn)); }},
    {"view_aisle_column",
     [](grid_pick& f) { ASSERT_TRUE(trigger_enabled(f.win()->mnu_view_aisle)); }},
    {"cpn_button", [](grid_pick& f) { click_toggle(f, 0); }},
    {"asl_button", [](grid_pick& f) { click_toggle(f, 1); }},
};

class column_change : public grid_pick, public ::testing::WithParamInterface<way> {};

// Each way keeps the caret in the open row: Delete takes the letter after it, the letters and
// the Space typed next go in, and the toggles stay as clicked.
TEST_P(column_change, leaves_the_caret_in_the_open_row) {
    const table_rows before = rows_of("groc_1", {"key_id", "\"Desc\""});
    caret_in_milk();
    for (const std::vector<desk_key>& keys :
         {std::vector<desk_key>{key_of(Qt::Key_Delete)}, typed_keys("Q ")}) {
        const bool coupon = lg().Cmd_ShowCol[0]->isChecked(),
                   aisle = lg().Cmd_ShowCol[1]->isChecked();
        GetParam().act(*this);
        ASSERT_NE(std::pair(coupon, aisle),
                  std::pair(lg().Cmd_ShowCol[0]->isChecked(), lg().Cmd_ShowCol[1]->isChecked()));
        ASSERT_EQ(focus(), lg().desc_brdr)
            << (focus() ? focus()->objectName().toStdString() : "none");
        type(keys);
        EXPECT_TRUE(lg().overlay_open());
        EXPECT_EQ(lg().edit_key(), 1);
    }
    EXPECT_EQ(lg().desc_brdr->text(), "Q %");
    EXPECT_TRUE(lg().Cmd_ShowCol[0]->isChecked() && lg().Cmd_ShowCol[1]->isChecked());
    EXPECT_EQ(rows_of("groc_1", {"key_id", "\"Desc\""}), before) << "stored before the row closed";
    press(Qt::Key_Return);
    EXPECT_EQ(rows_of("groc_1", {"key_id", "\"Desc\""}),
              (table_rows{{"1", "Q %"}, {"2", " "}, {"3", " "}}));
    EXPECT_EQ(grid()->TextMatrix(1, 3), "Q %");
}

INSTANTIATE_TEST_SUITE_P(ways, column_change, ::testing::ValuesIn(column_ways),
                         [](const auto& i) { return std::string(i.param.name); });

// The column of the editor with the caret hidden: the caret goes to the end of the description,
// the row stays open, and what was typed in the aisle is kept.
TEST_F(grid_pick, a_column_hidden_under_the_caret_leaves_it_at_the_descriptions_end) {
    click_grid_cell(1, 3);
    click(lg().aisle_brdr, {lg().aisle_brdr->width() / 2, 4});
    ASSERT_EQ(focus(), lg().aisle_brdr);
    type(typed_keys("B"));
    ASSERT_TRUE(trigger_enabled(w->mnu_view_aisle));
    EXPECT_FALSE(lg().aisle_brdr->isVisible());
    ASSERT_EQ(focus(), lg().desc_brdr);
    type(typed_keys("x\r"));
    EXPECT_FALSE(lg().overlay_open());
    EXPECT_EQ(rows_of("groc_1", {"\"Desc\"", "aisle"})[0], (std::vector<QString>{"2%x", "4B"}));
}

// What moves the grid's cursor for its own work while Milk is picked.
const way grid_moves[] = {
    {"text_size",
     [](grid_pick& f) {
         QToolButton* size = f.win()->Toolbar1->tool_button(18);
         f.click(size, {6, size->height() / 2});
     }},
    {"text_size_with_the_row_open",
     [](grid_pick& f) {
         f.click_grid_cell(1, 3);
         QToolButton* size = f.win()->Toolbar1->tool_button(18);
         f.click(size, {6, size->height() / 2});
     }},
    {"window_resize",
     [](grid_pick& f) {
         f.win()->resize(f.win()->width() - 120, f.win()->height() - 80);
         QApplication::processEvents();
     }},
    {"list_shown_again", [](grid_pick& f) { f.choose_list("Weekly"); }},
    {"column_hidden_with_the_row_closed", [](grid_pick& f) { click_toggle(f, 0); }},
};

class grid_moved : public grid_pick, public ::testing::WithParamInterface<way> {};

TEST_P(grid_moved, keeps_the_picked_entry_current_and_delete_removes_it) {
    pick_milk();
    ASSERT_EQ(shown_current(), 1);
    GetParam().act(*this);
    ASSERT_EQ(focus(), grid()) << (focus() ? focus()->objectName().toStdString() : "none");
    EXPECT_EQ(shown_current(), 1);
    press(Qt::Key_Delete);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{2, 3})); // Milk's entry, not Eggs'
    EXPECT_EQ(items(), std::vector<QString>{"Eggs"});
    EXPECT_TRUE(env->boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(ways, grid_moved, ::testing::ValuesIn(grid_moves),
                         [](const auto& i) { return std::string(i.param.name); });

// What another program's hold refuses, on Milk; the message answered, the hold ended.
struct refused_case {
    const char* name;
    std::function<void(grid_pick&)> before;  // before the hold
    std::function<void(grid_pick&)> refused; // under it
};

void PrintTo(const refused_case& c, std::ostream* os) {
    *os << c.name;
}

const refused_case refusals[] = {
    {"description_typed_then_return",
     [](grid_pick& f) {
         f.click_grid_cell(1, 3);
         f.click(f.lg().desc_brdr, {f.lg().desc_brdr->width() - 4, 4});
         f.type(typed_keys("Z"));
     },
     [](grid_pick& f) { f.press(Qt::Key_Return); }},
    {"closed_row_then_delete", [](grid_pick& f) { f.pick_milk(); },
     [](grid_pick& f) { f.press(Qt::Key_Delete); }},
    {"tick", {}, [](grid_pick& f) { f.click_grid_cell(1, 1); }},
};

class refused : public grid_pick, public ::testing::WithParamInterface<refused_case> {};

TEST_P(refused, leaves_the_pick_on_the_entry_the_user_picked) {
    const refused_case& c = GetParam();
    if (c.before) c.before(*this);
    const table_rows before = rows_of("groc_1", {"key_id", "\"Desc\"", "to_get", "cpn"});
    env->boxes.answer(ans_ok);
    {
        outside_lock hold(env->db_file(), -1, held::writers_only);
        seed("PRAGMA busy_timeout = 50");
        c.refused(*this);
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_TRUE(env->boxes.shown[0].text.contains("in use"))
            << env->boxes.shown[0].text.toStdString();
    }
    wait_for_the_return();
    EXPECT_EQ(rows_of("groc_1", {"key_id", "\"Desc\"", "to_get", "cpn"}), before);
    ASSERT_EQ(focus(), grid()) << (focus() ? focus()->objectName().toStdString() : "none");
    EXPECT_EQ(shown_current(), 1);
    press(Qt::Key_Delete);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{2, 3})); // Milk's entry, not Eggs'
    EXPECT_EQ(items(), std::vector<QString>{"Eggs"});
}

INSTANTIATE_TEST_SUITE_P(under_a_hold, refused, ::testing::ValuesIn(refusals),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

// The grid given the focus by a click below its rows has no pick: Delete removes nothing. The
// arrows pick a row, Delete removes it, and the next Delete, its entry gone, nothing.
TEST_F(grid_pick, without_a_pick_delete_removes_nothing_and_the_arrows_pick) {
    const QPoint below(grid_cell_point(0, 3).x(),
                       grid()->rowViewportPosition(1) + 3 * grid()->rowHeight(1));
    click(grid()->viewport(), below);
    ASSERT_EQ(focus(), grid());
    EXPECT_EQ(shown_current(), -1);
    press(Qt::Key_Delete);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));

    press(Qt::Key_Down);
    EXPECT_EQ(shown_current(), 0);
    EXPECT_EQ(w->StatusBar1_panel[0]->text(), get_status(2)); // Eggs
    press(Qt::Key_Down);
    EXPECT_EQ(shown_current(), 1);
    press(Qt::Key_Down); // the last row stays picked
    EXPECT_EQ(shown_current(), 1);
    press(Qt::Key_Up);
    EXPECT_EQ(shown_current(), 0);
    press(Qt::Key_End);
    EXPECT_EQ(shown_current(), 1);
    press(Qt::Key_Delete);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{2, 3}));
    EXPECT_EQ(shown_current(), -1);
    press(Qt::Key_Delete);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{2, 3}));
    EXPECT_EQ(items(), std::vector<QString>{"Eggs"});

    // The grid left for the tree shows no highlight; back in it, the pick is lit again.
    press(Qt::Key_Home);
    EXPECT_EQ(shown_current(), 0);
    QWidget* tree = w->stock().TreeView1->viewport();
    click(tree, {tree->width() / 2, tree->height() - 4});
    ASSERT_EQ(focus(), w->stock().TreeView1);
    EXPECT_TRUE(grid()->selectionModel()->selectedIndexes().isEmpty());
    click(grid()->viewport(), below);
    ASSERT_EQ(focus(), grid());
    EXPECT_EQ(shown_current(), 0);
}

namespace {

// A list shown after Milk was picked on Weekly, and its rows: one that cannot hold Milk's entry
// and one that holds it.
struct other_list {
    const char* name;
    std::vector<QString> items;
};

void PrintTo(const other_list& c, std::ostream* os) {
    *os << c.name;
}

const other_list other_lists[] = {{"Market", {"Bread"}}, {"All", {"Bread", "Eggs", "Milk"}}};

class list_change : public grid_pick, public ::testing::WithParamInterface<other_list> {};

// Another list shown has no pick of its own, even where it shows the picked entry: Delete there
// removes nothing.
TEST_P(list_change, another_list_shown_has_no_pick) {
    pick_milk();
    choose_list(GetParam().name);
    ASSERT_EQ(items(), GetParam().items);
    click(grid()->viewport(),
          {grid_cell_point(0, 3).x(), (int(GetParam().items.size()) + 2) * grid()->rowHeight(0)});
    ASSERT_EQ(focus(), grid());
    EXPECT_EQ(shown_current(), -1);
    press(Qt::Key_Delete);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(grid_pick, list_change, ::testing::ValuesIn(other_lists),
                         [](const auto& i) { return std::string(i.param.name); });

// A row picked and removed with Delete, then an arrow and Delete again.
struct arrow_after_delete {
    const char* name;
    const char* list;
    int picked;               // the row picked and removed
    Qt::Key arrow;            // pressed after the Delete
    int lit;                  // the row it highlights, -1 none
    std::vector<int> entries; // the entries stored at the end
    std::vector<QString> shown;
};

void PrintTo(const arrow_after_delete& c, std::ostream* os) {
    *os << c.name;
}

// Weekly: Apples (entry 5), Eggs (2), Jam (4), Milk (1); Market: Bread (3).
const arrow_after_delete arrows_after_delete[] = {
    {"down_takes_the_next", "Weekly", 1, Qt::Key_Down, 1, {1, 3, 5}, {"Apples", "Milk"}},
    {"up_takes_the_one_before", "Weekly", 2, Qt::Key_Up, 1, {1, 3, 5}, {"Apples", "Milk"}},
    {"down_after_the_last_row", "Weekly", 3, Qt::Key_Down, 2, {2, 3, 5}, {"Apples", "Eggs"}},
    {"up_after_the_last_row", "Weekly", 3, Qt::Key_Up, 2, {2, 3, 5}, {"Apples", "Eggs"}},
    {"up_after_the_first_row", "Weekly", 0, Qt::Key_Up, 0, {1, 3, 4}, {"Jam", "Milk"}},
    {"the_only_row", "Market", 0, Qt::Key_Down, -1, {1, 2, 4, 5}, {}},
};

class delete_then_arrow_fixture : public grid_pick {
  protected:
    void SetUp() override {
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (5, 'Apples', 0, 6)");
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, Created, "
             "modified) VALUES (4, 'Jam', ' ', ' ', ' ', 0, 0, '2026-01-01T00:00:00', "
             "'2026-01-01T00:00:00'), (5, 'Apples', ' ', ' ', ' ', 0, 0, "
             "'2026-01-01T00:00:00', '2026-01-01T00:00:00')");
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (4, 4, 4, 1), (5, 5, 5, 1)");
        grid_pick::SetUp();
    }
};

class delete_then_arrow : public delete_then_arrow_fixture,
                          public ::testing::WithParamInterface<arrow_after_delete> {};

// The arrow goes on from where the removed row was, so the second Delete removes the entry the
// user moved to.
TEST_P(delete_then_arrow, removes_the_entry_the_arrow_moved_to) {
    const arrow_after_delete& c = GetParam();
    if (c.list != std::string("Weekly")) choose_list(c.list);
    click_grid_cell(c.picked, 3);
    press(Qt::Key_Return);
    ASSERT_FALSE(lg().overlay_open());
    ASSERT_EQ(focus(), grid());
    ASSERT_EQ(shown_current(), c.picked);
    press(Qt::Key_Delete);
    ASSERT_EQ(shown_current(), -1);
    press(c.arrow);
    EXPECT_EQ(shown_current(), c.lit);
    press(Qt::Key_Delete);
    EXPECT_EQ(keys_of("groc_1"), c.entries);
    EXPECT_EQ(items(), c.shown);
    EXPECT_TRUE(env->boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(grid_pick, delete_then_arrow, ::testing::ValuesIn(arrows_after_delete),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

// A row picked and removed with Delete, then the list filled again or a neighbour of the removed
// row removed by another path, then an arrow and Delete again.
struct change_after_delete {
    const char* name;
    int picked; // the row picked and removed
    Qt::Key arrow;
    int lit;                  // the row the arrow highlights
    std::vector<int> entries; // the entries stored at the end
    std::vector<QString> shown;
    std::function<void(grid_pick&)> change;
};

void PrintTo(const change_after_delete& c, std::ostream* os) {
    *os << c.name;
}

// Weekly: Apples (entry 5, item 5), Eggs (2), Jam (4, item 4), Milk (1, to buy).
const change_after_delete changes_after_delete[] = {
    {"list_filled_again",
     1,
     Qt::Key_Down,
     1,
     {1, 3, 5},
     {"Apples", "Milk"},
     [](grid_pick& f) {
         f.choose_list("Weekly");
         ASSERT_EQ(f.items(), (std::vector<QString>{"Apples", "Jam", "Milk"}));
     }},
    // The entry that took the removed one's place goes by the stock tree: the next one takes it.
    {"next_removed_from_the_stock_tree",
     1,
     Qt::Key_Down,
     1,
     {3, 5},
     {"Apples"},
     [](grid_pick& f) {
         f.select_item_node(4); // Jam
         f.win()->stock().TreeView1->setFocus();
         f.environment().boxes.answer(ans_ok); // "Jam appears on the Weekly list"
         f.press(Qt::Key_Delete);
         ASSERT_EQ(f.items(), (std::vector<QString>{"Apples", "Milk"}));
         f.win()->grid().Listview1->setFocus();
     }},
    // The one before goes by the item editor: Up goes to the new first row.
    {"one_before_taken_off_in_the_item_editor",
     1,
     Qt::Key_Up,
     0,
     {1, 3},
     {"Milk"},
     [](grid_pick& f) {
         f.select_item_node(5); // Apples
         on_next_window<l_item_edit>([](l_item_edit& d) {
             // Weekly's on-list box, off.
             QTest::mouseClick(d.Listview1->viewport(), Qt::LeftButton, {},
                               d.Listview1->visualRect(d.Listview1->model()->index(0, 0)).center());
             QTest::mouseClick(d.Command1[0], Qt::LeftButton);
         });
         ASSERT_TRUE(trigger_enabled(f.win()->mnu_tv_edit));
         ASSERT_EQ(f.items(), (std::vector<QString>{"Jam", "Milk"}));
         f.win()->grid().Listview1->setFocus();
     }},
    // The rows before it go by the clear window's "unchecked items": Up goes to the new first row.
    {"ones_before_cleared_as_unchecked",
     2,
     Qt::Key_Up,
     0,
     {3},
     {},
     [](grid_pick& f) {
         on_next_window<lst_clr_dlg>([](lst_clr_dlg& d) {
             d.Option1[1]->click();
             QTest::mouseClick(d.Command1[0], Qt::LeftButton);
         });
         f.environment().boxes.answer(ans_ok); // "DELETE ALL unchecked items"
         ASSERT_TRUE(trigger_enabled(f.win()->mnu_list_clear));
         ASSERT_EQ(f.items(), (std::vector<QString>{"Milk"}));
         f.win()->grid().Listview1->setFocus();
     }},
};

class change_then_arrow : public delete_then_arrow_fixture,
                          public ::testing::WithParamInterface<change_after_delete> {};

// The arrow goes on from where the removed row was, whatever changed the rows around it since.
TEST_P(change_then_arrow, removes_the_entry_the_arrow_moved_to) {
    const change_after_delete& c = GetParam();
    click_grid_cell(c.picked, 3);
    press(Qt::Key_Return);
    ASSERT_EQ(shown_current(), c.picked);
    press(Qt::Key_Delete);
    ASSERT_EQ(shown_current(), -1);
    c.change(*this);
    ASSERT_EQ(focus(), grid());
    press(c.arrow);
    EXPECT_EQ(shown_current(), c.lit);
    press(Qt::Key_Delete);
    EXPECT_EQ(keys_of("groc_1"), c.entries);
    EXPECT_EQ(items(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(grid_pick, change_then_arrow, ::testing::ValuesIn(changes_after_delete),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

// Another program holding the database (a backup or sync tool, a database shell, a second copy on
// a shared folder) while the user acts: the action is refused with one message that names the
// cause, nothing is stored, the program runs on, and once the hold ends every view shows what
// the database holds. A hold that ends within the connection's wait lets the action succeed.
#include "lists/lists_window.h"

#include "app/new_item_rcp.h"
#include "app/startup.h"
#include "lists/entry_store.h"
#include "lists/list_list.h"
#include "lists/lst_clr_dlg.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_window_support.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace pt;
using namespace pt::test;

namespace {

// The lists' window (Weekly shown: Eggs, Milk) over a recipe Cake of two lines.
class held_database : public lists_window {
  public:
    frmmain* win() const { return w; }
    app_env& envir() const { return *env; }

  protected:
    void SetUp() override {
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Cake', 'Mix.', "
             "'13'), (2, 'Stew', 'Simmer.', '13')");
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (10, 1, -1, 'flour', '2', 'cup', ' ', 0), "
             "(11, 1, 2, 'Eggs', '3', ' ', ' ', 1)");
        put("arcp", "1");
        lists_window::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

  public:
    // What a user's action may change, as stored.
    table_rows stored() {
        table_rows all;
        for (const auto& [table, columns] : std::vector<std::pair<QString, QStringList>>{
                 {"groc_1", {"key_id", "Item", "\"Desc\"", "Qty", "aisle", "to_get", "cpn"}},
                 {"tie", {"key_id", "groc_id", "item_id", "List"}},
                 {"items_1", {"key_id", "Item", "Status"}},
                 {"list_name", {"key_id", "list_name", "Active"}},
                 {"cat", {"key_id", "cat_desc"}},
                 {"recipe_1", {"key_id", "r_name", "r_body"}},
                 {"recipe_2", {"key_id", "Item", "Qty", "\"Order\""}}})
            for (auto row : rows_of(table, columns)) {
                row.insert(row.begin(), table);
                all.push_back(row);
            }
        return all;
    }

    // The grid's rows against the rows of the list it shows, as the database holds them.
    bool grid_shows_what_is_stored() {
        const std::vector<entry_row> rows = entries_of_list(g().show_all ? 0 : g().alist);
        if (int(rows.size()) != grid()->Rows()) return false;
        for (int r = 0; r < grid()->Rows(); ++r) {
            const entry_row& e = rows[size_t(r)];
            if (grid()->RowData(r) != e.key ||
                grid()->TextMatrix(r, 3).trimmed() != e.desc.trimmed() ||
                grid()->TextMatrix(r, 4).trimmed() != e.qty.trimmed())
                return false;
        }
        return true;
    }

    // The views come back from the database once the hold ends: that has happened.
    void wait_for_views_to_come_back() {
        auto* again = w->findChild<QTimer*>(QStringLiteral("show_stored"));
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([again] { return !again->isActive(); }, 5000));
        QApplication::processEvents();
    }

    QPoint cell_point(int r, int c) {
        return {grid()->columnViewportPosition(c) + grid()->columnWidth(c) / 2,
                grid()->rowViewportPosition(r) + grid()->rowHeight(r) / 2};
    }
    void click_cell(int r, int c) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell_point(r, c));
    }
    void click_tab(int strip, int tab) {
        QTabBar* t = w->TabStrip1[size_t(strip)];
        QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(tab).center());
        QApplication::processEvents();
    }
    void show_list(short key) {
        for (QAction* a : w->mnu_list_list)
            if (a->data().toInt() == key) trigger_enabled(a);
    }
    void select_node(int key) { select_item_node(key); }
    void press_return(QWidget* on) {
        QTest::keyClick(on, Qt::Key_Return);
        QApplication::processEvents();
    }
};

// A user's action: what comes before it (the database free), and the action itself.
struct user_action {
    const char* name;
    std::function<void(held_database&)> before;
    std::function<void(held_database&)> act;
    // What the action asks once it gets past its first read, answered.
    std::function<void(held_database&)> answers = nullptr;
};

// Reaches the fixture's helpers from the table.
struct acts : held_database {
    static void switch_list(held_database& f) { f.show_list(2); }
    static void tick(held_database& f) { f.click_cell(0, 1); }
    static void open_row(held_database& f) { f.click_cell(1, 3); }
    static void edit_description(held_database& f) {
        list_grid& lg = f.win()->grid();
        lg.desc_brdr->setFocus();
        lg.desc_brdr->selectAll();
        QTest::keyClicks(lg.desc_brdr, "locked note");
        f.press_return(lg.desc_brdr);
    }
    static void edit_quantity(held_database& f) {
        list_grid& lg = f.win()->grid();
        lg.qty_brdr->setFocus();
        lg.qty_brdr->selectAll();
        QTest::keyClicks(lg.qty_brdr, "57");
    }
    static void add(held_database& f) {
        f.select_node(4); // Jam, on no list
        trigger_enabled(f.win()->mnu_edit_stock_to_list);
        QApplication::processEvents();
    }
    static void remove(held_database& f) {
        QTest::keyClick(f.win()->grid().imgScratch, Qt::Key_Delete);
    }
    static void clear(held_database& f) {
        on_next_window<lst_clr_dlg>([](lst_clr_dlg& d) {
            d.Option1[0]->click(); // untick every entry
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        });
        trigger_enabled(f.win()->mnu_list_clear);
    }
    static void new_list(held_database& f) {
        on_next_window<new_item_rcp>([](new_item_rcp& d) {
            QTest::keyClicks(d.Text1, "Party");
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            if (d.isVisible())
                QTest::mouseClick(d.Command1[1], Qt::LeftButton); // refused: the user gives up
        });
        trigger_enabled(f.win()->mnu_list_new);
    }
    static void rename(held_database& f) { trigger_enabled(f.win()->mnu_list_RenameList); }
    static void name_it(held_database& f) { f.envir().boxes.type("Groceries"); }
    static void open_recipe_line(held_database& f) {
        f.click_tab(1, 1);
        QTest::mouseClick(f.win()->page().ingred[0], Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        ASSERT_TRUE(f.win()->page().ing_flt_txtQty->isVisible());
    }
    static void edit_recipe_line(held_database& f) {
        QLineEdit* qty = f.win()->page().ing_flt_txtQty;
        qty->selectAll();
        QTest::keyClicks(qty, "5");
        f.press_return(qty);
    }
    static void type_on_recipe_page(held_database& f) {
        f.click_tab(1, 1);
        QTextEdit* body = f.win()->page().Text1;
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClicks(body->viewport(), "Bake. ");
        f.click_tab(1, 0);
    }
    static void recipe_tab(held_database& f) { f.click_tab(1, 1); }
    static void open_body(held_database& f) {
        f.click_tab(1, 1);
        QTest::mouseClick(f.win()->page().Text1->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    }
    static void type_in_body_and_leave(held_database& f) {
        QTest::keyClicks(f.win()->page().Text1->viewport(), "Bake. ");
        f.click_tab(1, 0);
    }
};

const user_action actions[] = {
    {"list_switch", nullptr, acts::switch_list},
    {"tick", nullptr, acts::tick},
    {"row_description", acts::open_row, acts::edit_description},
    {"row_quantity", acts::open_row, acts::edit_quantity},
    {"add", nullptr, acts::add},
    {"remove", acts::open_row, acts::remove},
    {"clear", nullptr, acts::clear},
    {"new_list", nullptr, acts::new_list},
    {"rename", nullptr, acts::rename, acts::name_it},
    {"recipe_line", acts::open_recipe_line, acts::edit_recipe_line},
    {"recipe_tab", acts::type_on_recipe_page, acts::recipe_tab},
    {"recipe_body", acts::open_body, acts::type_in_body_and_leave},
};

class held_during : public held_database, public ::testing::WithParamInterface<user_action> {};

// A case of a table is named by its row.
template <class Row> std::string case_name(const ::testing::TestParamInfo<Row>& p) {
    return p.param.name;
}

} // namespace

TEST_P(held_during, the_action_is_refused_with_one_message_and_the_views_come_back) {
    const user_action& a = GetParam();
    if (a.before) a.before(*this);
    QApplication::processEvents();
    const table_rows before = stored();
    const size_t boxes = env->boxes.shown.size();
    {
        outside_lock hold(env->db_file());
        seed("PRAGMA busy_timeout = 50"); // the program's wait, short for the test
        env->boxes.answer(ans_ok);
        a.act(*this);
        QApplication::processEvents();
        ASSERT_EQ(env->boxes.shown.size(), boxes + 1);
        EXPECT_EQ(env->boxes.shown.back().text, held_elsewhere_text());
        EXPECT_TRUE(env->terminations.empty()) << "the program ended";
        // While the hold lasts, nothing shows a value that is not stored.
        if (w->grid().qty_brdr->isVisible()) {
            EXPECT_NE(w->grid().qty_brdr->text(), "57");
        }
        if (w->grid().desc_brdr->isVisible()) {
            EXPECT_NE(w->grid().desc_brdr->text(), "locked note");
        }
        for (int r = 0; r < grid()->Rows(); ++r) {
            EXPECT_NE(grid()->TextMatrix(r, 3), "locked note");
            EXPECT_NE(grid()->TextMatrix(r, 4), "57");
        }
    }
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid_shows_what_is_stored(); }, 5000));
    wait_for_views_to_come_back();
    EXPECT_EQ(stored(), before) << "stored once the hold ended";
    EXPECT_EQ(env->boxes.shown.size(), boxes + 1) << "a second message";
    EXPECT_TRUE(env->terminations.empty());
}

TEST_P(held_during, a_hold_that_ends_within_the_wait_lets_the_action_succeed) {
    const user_action& a = GetParam();
    if (a.before) a.before(*this);
    QApplication::processEvents();
    const table_rows before = stored();
    const size_t boxes = env->boxes.shown.size();
    if (a.answers) a.answers(*this);
    const size_t asked = env->boxes.pending();
    {
        outside_lock hold(env->db_file(), 300); // the program waits up to 5 s
        a.act(*this);
        QApplication::processEvents();
    }
    EXPECT_EQ(env->boxes.shown.size(), boxes + asked) << env->boxes.shown.back().text.toStdString();
    EXPECT_TRUE(env->terminations.empty());
    if (std::string(a.name) != "recipe_tab") {
        EXPECT_NE(stored(), before) << "nothing was stored";
    }
    EXPECT_TRUE(grid_shows_what_is_stored());
}

INSTANTIATE_TEST_SUITE_P(actions, held_during, ::testing::ValuesIn(actions),
                         case_name<user_action>);

// Choosing the list to show while another program holds the database: the window keeps the list
// it showed, nothing is stored then or once the hold ends, and the same choice made afterwards
// shows the list.
namespace {

struct list_choice {
    const char* name;
    short list;        // 0: all lists
    bool from_manager; // a row of the list manager, else the Lists menu
    held kind;
};

class refused_choice : public held_database, public ::testing::WithParamInterface<list_choice> {
  protected:
    void choose() {
        const list_choice& c = GetParam();
        if (!c.from_manager) {
            show_list(c.list);
            return;
        }
        list_list* m = list_manager();
        ASSERT_NE(m, nullptr);
        for (QLabel* l : m->lbl_list)
            if (l->property("Tag").toString() == QString::number(c.list))
                QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Which list the window shows, and the next start would show.
    std::vector<QString> shown_list() {
        std::vector<QString> seen{w->windowTitle(), w->TabStrip1[1]->tabText(0), pref("alist"),
                                  pref("s_all")};
        for (const QString& entry : menu())
            seen.push_back("menu " + entry);
        for (int r = 0; r < grid()->Rows(); ++r)
            seen.push_back("row " + grid()->TextMatrix(r, 2));
        if (list_list* m = list_manager())
            for (size_t i = 0; i < m->pct_list.size(); ++i)
                if (m->pct_list[i]->pixmap().toImage() == bitmap(146).toImage())
                    seen.push_back("lit " + m->lbl_list[i]->text());
        return seen;
    }
};

const list_choice list_choices[] = {
    {"menu_list", 2, false, held::readers_too},
    {"menu_list_while_written", 2, false, held::writers_only},
    {"menu_all", 0, false, held::readers_too},
    {"manager_list", 2, true, held::readers_too},
    {"manager_list_while_written", 2, true, held::writers_only},
};

} // namespace

TEST_P(refused_choice, the_window_keeps_its_list_and_nothing_is_stored_then_or_later) {
    const list_choice& c = GetParam();
    if (c.from_manager) {
        QTest::mouseClick(w->Toolbar1->tool_button(3), Qt::LeftButton);
        ASSERT_NE(list_manager(), nullptr);
    }
    QApplication::processEvents();
    const table_rows before = stored();
    const std::vector<QString> seen = shown_list();
    ASSERT_EQ(seen[0], "Pantrova (Weekly list)");
    {
        outside_lock hold(env->db_file(), -1, c.kind);
        seed("PRAGMA busy_timeout = 50"); // the program's wait, short for the test
        env->boxes.answer(ans_ok);
        choose();
        QApplication::processEvents();
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown.back().text, held_elsewhere_text());
        EXPECT_EQ(shown_list(), seen);
        EXPECT_EQ(g().alist, 1);
    }
    wait_for_views_to_come_back();
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(shown_list(), seen);
    EXPECT_EQ(g().alist, 1);

    choose();
    QApplication::processEvents();
    EXPECT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(w->windowTitle(),
              c.list == 0 ? "Pantrova (viewing all lists)" : "Pantrova (Market list)");
    EXPECT_EQ(pref("alist"), QString::number(c.list));
    EXPECT_EQ(pref("s_all"), c.list == 0 ? "1" : "0");
    EXPECT_EQ(rows_of("list_name", {"key_id", "Active"}),
              (table_rows{{"1", "1"}, {"2", c.list == 2 ? "1" : "0"}}));
    EXPECT_TRUE(grid_shows_what_is_stored());
    EXPECT_TRUE(env->terminations.empty());
}

INSTANTIATE_TEST_SUITE_P(choices, refused_choice, ::testing::ValuesIn(list_choices),
                         case_name<list_choice>);

// Typing on the recipe page whose save was refused is not stored when the views come back, nor
// lost: it stays on the page for the page's next save.
TEST_F(held_database, typing_refused_on_the_recipe_page_waits_there_for_its_next_save) {
    acts::open_body(*this);
    {
        outside_lock hold(env->db_file());
        seed("PRAGMA busy_timeout = 50");
        env->boxes.answer(ans_ok);
        acts::type_in_body_and_leave(*this);
        ASSERT_EQ(env->boxes.shown.size(), 1u);
    }
    wait_for_views_to_come_back();
    EXPECT_EQ(rows_of("recipe_1", {"r_body"}), (table_rows{{"Mix."}, {"Simmer."}}));
    EXPECT_TRUE(w->page().Text1->toPlainText().contains("Bake. "));
    click_tab(1, 1);
    click_tab(1, 0);
    EXPECT_TRUE(rows_of("recipe_1", {"r_body"})[0][0].contains("Bake. "));
    EXPECT_EQ(env->boxes.shown.size(), 1u);
}

// The same for the recipe shown: a click on another recipe in the recipe tree.
TEST_F(held_database, a_refused_recipe_choice_leaves_the_page_on_its_recipe_then_and_later) {
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    click_tab(1, 1);
    const auto open_stew = [this] {
        click_recipe_node(w->rtree(), 2);
        QApplication::processEvents();
    };
    const auto page_shown = [this] {
        const tree_view* t = w->rtree().TreeView1;
        std::vector<QString> seen{w->page().title->text(), w->page().Text1->toPlainText(),
                                  w->page().ingred[0]->text(), pref("arcp"), w->windowTitle()};
        if (QTreeWidgetItem* n = t->SelectedItem()) seen.push_back("selected " + n->text(0));
        for (int key : {1, 2})
            if (QTreeWidgetItem* n = w->rtree().recipe_node(short(key)))
                seen.push_back(n->text(0) + " " + QString::number(tree_view::image_of(n)));
        return seen;
    };
    const std::vector<QString> seen = page_shown();
    ASSERT_EQ(seen[0], "Cake");
    const table_rows before = stored();
    {
        outside_lock hold(env->db_file());
        seed("PRAGMA busy_timeout = 50");
        env->boxes.answer(ans_ok);
        open_stew();
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown.back().text, held_elsewhere_text());
        EXPECT_EQ(page_shown(), seen);
    }
    wait_for_views_to_come_back();
    EXPECT_EQ(page_shown(), seen);
    EXPECT_EQ(g().arcp, 1);
    EXPECT_EQ(stored(), before);

    open_stew();
    EXPECT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(w->page().title->text(), "Stew");
    EXPECT_EQ(pref("arcp").trimmed(), "2");
}

// A table that holds a row for every key (32,767): the add is refused with a message that says
// so, nothing is stored, and the program runs on.
namespace {

struct full_add {
    const char* table;
    const char* columns; // filled as 'row <key>' (and the rest as given)
    const char* values;
    std::function<void(held_database&)> act;
};

void name_in_window(const QString& name) {
    on_next_window<new_item_rcp>([name](new_item_rcp& d) {
        QTest::keyClicks(d.Text1, name);
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        EXPECT_TRUE(d.isVisible()) << "the window closed as if the name were stored";
        if (d.isVisible()) QTest::mouseClick(d.Command1[1], Qt::LeftButton);
    });
}

struct full_acts : held_database {
    static void new_list(held_database& f) {
        name_in_window("Party");
        trigger_enabled(f.win()->mnu_list_new);
    }
    static void new_category(held_database& f) {
        name_in_window("Frozen");
        trigger_enabled(f.win()->mnu_edit_add_cat);
    }
    static void new_recipe(held_database& f) {
        name_in_window("Stew");
        trigger_enabled(f.win()->mnu_recipe_new);
    }
    static void add_entry(held_database& f) {
        f.select_node(4); // Jam, on no list
        trigger_enabled(f.win()->mnu_edit_stock_to_list);
    }
    static void add_line(held_database& f) {
        f.select_node(4);
        trigger_enabled(f.win()->mnu_tv_air); // the grid is shown: the line goes last at once
    }
};

const full_add full_adds[] = {
    {"list_name", "list_name", "'row ' || n", full_acts::new_list},
    {"cat", "cat_desc", "'row ' || n", full_acts::new_category},
    {"recipe_1", "r_name", "'row ' || n", full_acts::new_recipe},
    {"groc_1", "Item", "'row ' || n", full_acts::add_entry},
    {"recipe_2", "Item, r_ref", "'row ' || n, 2", full_acts::add_line},
};

class full_table : public held_database, public ::testing::WithParamInterface<full_add> {};

std::string full_name(const ::testing::TestParamInfo<full_add>& p) {
    return p.param.table;
}

} // namespace

TEST_P(full_table, an_add_is_refused_with_a_message_and_the_program_runs_on) {
    const full_add& a = GetParam();
    seed(QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < "
                        "32767) INSERT INTO %1 (key_id, %2) SELECT n, %3 FROM k "
                        "WHERE n NOT IN (SELECT key_id FROM %1)")
             .arg(a.table, a.columns, a.values));
    const table_rows before = stored();
    env->boxes.answer(ans_ok);
    a.act(*this);
    QApplication::processEvents();
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_TRUE(
        env->boxes.shown[0].text.startsWith(QStringLiteral("The table %1 is full").arg(a.table)))
        << env->boxes.shown[0].text.toStdString();
    EXPECT_TRUE(env->boxes.shown[0].text.endsWith("Nothing was added."));
    EXPECT_TRUE(env->terminations.empty());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE key_id > 0").arg(a.table)).toInt(),
        32767);
    EXPECT_TRUE(grid_shows_what_is_stored());
}

INSTANTIATE_TEST_SUITE_P(tables, full_table, ::testing::ValuesIn(full_adds), full_name);

// Every kind of failure through a handler of each subsystem reaches the program's own error
// path, never the event loop: another program's hold and a disk fault where a message was asked
// for are told and the program runs on; anything else ends in the fatal-error box.
namespace {

enum class outcome { busy_message, error_message, fatal_box };

struct failing_handler {
    const char* name;
    std::function<void(held_database&)> before; // the database free
    std::function<void(held_database&)> act;    // its first statement fails
    fault kind;
    outcome expected;
};

struct handler_acts : acts {
    // Core: the name window's OK.
    static void name_list(held_database& f) {
        on_next_window<new_item_rcp>([](new_item_rcp& d) {
            QTest::keyClicks(d.Text1, "Party");
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            if (d.isVisible()) QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        });
        trigger_enabled(f.win()->mnu_list_new);
    }
    // Stock: the tree's order, which reloads it.
    static void sort_stock(held_database& f) { trigger_enabled(f.win()->mnu_view_sort_alpha); }
};

const failing_handler failing_handlers[] = {
    {"core_busy", nullptr, handler_acts::name_list, fault::busy, outcome::busy_message},
    {"core_disk", nullptr, handler_acts::name_list, fault::disk, outcome::fatal_box},
    {"core_foreign", nullptr, handler_acts::name_list, fault::foreign, outcome::fatal_box},
    {"stock_busy", nullptr, handler_acts::sort_stock, fault::busy, outcome::busy_message},
    {"stock_disk", nullptr, handler_acts::sort_stock, fault::disk, outcome::fatal_box},
    {"stock_foreign", nullptr, handler_acts::sort_stock, fault::foreign, outcome::fatal_box},
    {"lists_busy", acts::open_row, acts::edit_description, fault::busy, outcome::busy_message},
    {"lists_disk", acts::open_row, acts::edit_description, fault::disk, outcome::error_message},
    {"lists_foreign", nullptr, acts::tick, fault::foreign, outcome::fatal_box},
    {"recipes_busy", acts::open_recipe_line, acts::edit_recipe_line, fault::busy,
     outcome::busy_message},
    {"recipes_disk", acts::open_recipe_line, acts::edit_recipe_line, fault::disk,
     outcome::fatal_box},
    {"recipes_foreign", acts::open_recipe_line, acts::edit_recipe_line, fault::foreign,
     outcome::fatal_box},
};

class failing : public held_database, public ::testing::WithParamInterface<failing_handler> {};

} // namespace

TEST_P(failing, the_failure_reaches_the_programs_own_box) {
    const failing_handler& h = GetParam();
    if (h.before) h.before(*this);
    QApplication::processEvents();
    const size_t boxes = env->boxes.shown.size();
    env->boxes.answer(ans_ok);
    fail_statement(1, h.kind);
    h.act(*this);
    QApplication::processEvents();
    EXPECT_FALSE(statement_failure_pending()) << "the handler ran no statement";
    ASSERT_EQ(env->boxes.shown.size(), boxes + 1);
    const QString text = env->boxes.shown.back().text;
    switch (h.expected) {
    case outcome::busy_message:
        EXPECT_EQ(text, held_elsewhere_text());
        EXPECT_TRUE(env->terminations.empty());
        break;
    case outcome::error_message:
        EXPECT_TRUE(text.startsWith("Error 10: disk I/O error")) << text.toStdString();
        EXPECT_TRUE(env->terminations.empty());
        break;
    case outcome::fatal_box:
        EXPECT_TRUE(text.startsWith("Pantrova encountered an error\rAnd must shut down\r\rError "))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(h.kind == fault::foreign
                                      ? "injected failure outside the program's errors"
                                      : "disk I/O error"))
            << text.toStdString();
        EXPECT_EQ(env->terminations, std::vector<int>{1});
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(handlers, failing, ::testing::ValuesIn(failing_handlers),
                         case_name<failing_handler>);

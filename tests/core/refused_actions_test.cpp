// Another program holding the database (a backup or sync tool, a database shell, a second copy on
// a shared folder) while the user acts: the action is refused with one message that names the
// cause, nothing is stored, the program runs on, and once the hold ends every view shows what
// the database holds. A hold that ends within the connection's wait lets the action succeed.
#include "lists/lists_window.h"

#include "app/new_item_rcp.h"
#include "app/startup.h"
#include "item_editor/l_item_edit.h"
#include "lists/entry_store.h"
#include "lists/list_list.h"
#include "lists/lst_clr_dlg.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_window_support.h"
#include "stock/find_item.h"
#include "support/drag.h"

#include <QElapsedTimer>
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
    using lists_window::expect_the_return_to_wait;
    using lists_window::in_recipe_text;
    using lists_window::leave_recipe_text;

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
                 {"recipe_1", {"key_id", "r_name", "r_body", "cat"}},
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
    // The item's node in the stock tree: a point on its text, or on its light.
    QPoint stock_point(int item, bool light = false) {
        tree_view* t = w->stock().TreeView1;
        QTreeWidgetItem* n = t->node(tree_key("item", item));
        if (!n) return {};
        t->scrollToItem(n);
        const QRect text = t->node_rect(n, true);
        if (!light) return {pixels_x(text.left()) + 4, pixels_y(text.center().y())};
        const QRect whole = t->node_rect(n, false);
        return {pixels_x(text.left() - (text.left() - whole.left()) / 4),
                pixels_y(text.center().y())};
    }
    // A press and release, as a user points at it.
    void click(QWidget* on, QPoint at = QPoint(3, 3), Qt::MouseButton b = Qt::LeftButton) {
        pointer_press(on, at, b);
        pointer_release(on, at, b);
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
    // A name typed in the name-entry window of the command, and OK.
    static void name_new(QAction* command, const char* name) {
        on_next_window<new_item_rcp>([name](new_item_rcp& d) {
            QTest::keyClicks(d.Text1, name);
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            if (d.isVisible())
                QTest::mouseClick(d.Command1[1], Qt::LeftButton); // refused: the user gives up
        });
        trigger_enabled(command);
    }
    static void new_list(held_database& f) { name_new(f.win()->mnu_list_new, "Party"); }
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
    static void open_stock_folder(held_database& f) {
        f.win()->stock().TreeView1->node("cat0000")->setExpanded(true);
        QApplication::processEvents();
    }
    // Milk's light: its one entry, to buy, is unticked.
    static void stock_light(held_database& f) {
        f.click(f.win()->stock().TreeView1, f.stock_point(1, true));
    }
    // The box of Cake's line Eggs: Eggs is marked to buy.
    static void recipe_line_box(held_database& f) {
        QLabel* box = f.win()->page().Check1[1];
        f.click(box, box->rect().center());
    }
    // Jam dragged from the stock tree onto the grid: added to Weekly.
    static void drop_on_grid(held_database& f) {
        flex_grid* grid = f.win()->grid().Listview1;
        drag(f.win()->stock().TreeView1, f.stock_point(4), grid->viewport(),
             grid->viewport()->rect().center());
        QApplication::processEvents();
    }
    // Jam's popup in the stock tree.
    static void point_at_jam(held_database& f) {
        open_stock_folder(f);
        f.click(f.win()->stock().TreeView1, f.stock_point(4), Qt::RightButton);
        f.win()->mnu_tv_menu->hide();
    }
    // Jam renamed in place from the popup.
    static void rename_item(held_database& f) {
        tree_view* t = f.win()->stock().TreeView1;
        ASSERT_TRUE(trigger_enabled(f.win()->mnu_tv_rename));
        auto* editor = t->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText("Jelly");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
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
    {"stock_light", acts::open_stock_folder, acts::stock_light},
    {"recipe_line_box", acts::recipe_tab, acts::recipe_line_box},
    {"drop_on_grid", acts::open_stock_folder, acts::drop_on_grid},
    {"rename_item", acts::point_at_jam, acts::rename_item},
};

void PrintTo(const user_action& a, std::ostream* os) {
    *os << a.name;
}

class held_during : public held_database, public ::testing::WithParamInterface<user_action> {};

// A case of a table is named by its row.
template <class Row> std::string case_name(const ::testing::TestParamInfo<Row>& p) {
    return p.param.name;
}

} // namespace

// The action taken while another program holds the database past the wait (shortened for the
// test): one message, nothing stored then or later, and the views come back. A hold on writing
// alone lets the action read first and ask what it asks.
static void refused_past_the_wait(held_database& f, const user_action& a, held kind) {
    app_env& env = f.envir();
    if (a.before) a.before(f);
    QApplication::processEvents();
    const table_rows before = f.stored();
    const size_t boxes = env.boxes.shown.size();
    if (kind == held::writers_only && a.answers) a.answers(f);
    const size_t asked = env.boxes.pending();
    {
        outside_lock hold(env.db_file(), -1, kind);
        seed("PRAGMA busy_timeout = 50"); // the program's wait, short for the test
        env.boxes.answer(ans_ok);
        a.act(f);
        QApplication::processEvents();
        ASSERT_EQ(env.boxes.shown.size(), boxes + asked + 1);
        EXPECT_EQ(env.boxes.shown.back().text, held_elsewhere_text());
        EXPECT_TRUE(env.terminations.empty()) << "the program ended";
        // While the hold lasts, nothing shows a value that is not stored.
        list_grid& lg = f.win()->grid();
        if (lg.qty_brdr->isVisible()) {
            EXPECT_NE(lg.qty_brdr->text(), "57");
        }
        if (lg.desc_brdr->isVisible()) {
            EXPECT_NE(lg.desc_brdr->text(), "locked note");
        }
        for (int r = 0; r < lg.Listview1->Rows(); ++r) {
            EXPECT_NE(lg.Listview1->TextMatrix(r, 3), "locked note");
            EXPECT_NE(lg.Listview1->TextMatrix(r, 4), "57");
        }
    }
    EXPECT_EQ(f.stored(), before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.grid_shows_what_is_stored(); }, 5000));
    if (f.in_recipe_text()) {
        // The return waits for the user, who is in the recipe's title or body, to leave it;
        // nothing is stored meanwhile.
        f.expect_the_return_to_wait();
        EXPECT_EQ(f.stored(), before) << "stored once the hold ended";
        f.leave_recipe_text();
        f.wait_for_views_to_come_back();
    } else {
        f.wait_for_views_to_come_back();
        EXPECT_EQ(f.stored(), before) << "stored once the hold ended";
    }
    EXPECT_EQ(env.boxes.shown.size(), boxes + asked + 1) << "a second message";
    EXPECT_TRUE(env.terminations.empty());
}

// The action taken while another program holds the database for a part of the program's real
// wait: the action waits for it and goes through with no message.
static void through_a_short_hold(held_database& f, const user_action& a, held kind, int hold_ms) {
    app_env& env = f.envir();
    if (a.before) a.before(f);
    QApplication::processEvents();
    const table_rows before = f.stored();
    const size_t boxes = env.boxes.shown.size();
    if (a.answers) a.answers(f);
    const size_t asked = env.boxes.pending();
    {
        outside_lock hold(env.db_file(), hold_ms, kind); // the program waits up to 5 s
        a.act(f);
        QApplication::processEvents();
    }
    EXPECT_EQ(env.boxes.shown.size(), boxes + asked) << env.boxes.shown.back().text.toStdString();
    EXPECT_TRUE(env.terminations.empty());
    if (std::string(a.name) != "recipe_tab") {
        EXPECT_NE(f.stored(), before) << "nothing was stored";
    }
    EXPECT_TRUE(f.grid_shows_what_is_stored());
}

TEST_P(held_during, the_action_is_refused_with_one_message_and_the_views_come_back) {
    refused_past_the_wait(*this, GetParam(), held::readers_too);
}

TEST_P(held_during, a_hold_that_ends_within_the_wait_lets_the_action_succeed) {
    through_a_short_hold(*this, GetParam(), held::readers_too, 300);
}

// A connection that has read cannot wait for another's write lock: the action must not read
// before it asks for it.
TEST_P(held_during, a_hold_on_writing_that_ends_within_the_wait_lets_the_action_succeed) {
    through_a_short_hold(*this, GetParam(), held::writers_only, 700);
}

INSTANTIATE_TEST_SUITE_P(actions, held_during, ::testing::ValuesIn(actions),
                         case_name<user_action>);

// The same under a hold on writing alone: what only reads (showing the recipe page again) goes
// through, as it should; what writes is refused the same way.
namespace {
class held_for_writing : public held_during {};

std::vector<user_action> actions_that_write() {
    std::vector<user_action> writing;
    for (const user_action& a : actions)
        if (std::string(a.name) != "recipe_tab") writing.push_back(a);
    return writing;
}
} // namespace

TEST_P(held_for_writing, the_action_is_refused_the_same_and_the_views_come_back) {
    refused_past_the_wait(*this, GetParam(), held::writers_only);
}

INSTANTIATE_TEST_SUITE_P(actions, held_for_writing, ::testing::ValuesIn(actions_that_write()),
                         case_name<user_action>);

// Choosing the list or the recipe to show while another program holds the database, by every way
// the window offers: one message, nothing stored then or once the hold ends, the window keeps
// the list and the recipe it showed, and so does the next start. The same action taken with the
// database free afterwards shows what it chose.
namespace {

class refused_choice;

struct choice_path {
    const char* name;
    held kind;
    // The user's action; it may begin by bringing back what it starts from (a node clicked).
    void (*act)(refused_choice&);
    // With the database free, once, before the window's state is noted.
    void (*before)(refused_choice&) = nullptr;
    // What the window shows (its title, the recipe page's title) when the action goes through;
    // null when neither changes.
    const char* free_shows = nullptr;
    // The questions the action asks before the database refuses it, and when the database is
    // free, answered.
    std::vector<int> asked_held = {};
    std::vector<int> asked_free = {};
    // What another program changed before it took its hold.
    const char* changed = nullptr;
};

void PrintTo(const choice_path& c, std::ostream* os) {
    *os << c.name;
}

class refused_choice : public held_database, public ::testing::WithParamInterface<choice_path> {
  protected:
    // The stock items in sight: opening their folder is stored.
    void SetUp() override {
        held_database::SetUp();
        w->stock().TreeView1->node("cat0000")->setExpanded(true);
        QApplication::processEvents();
    }

  public:
    // ---- What a user does
    void open_manager() {
        QTest::mouseClick(w->Toolbar1->tool_button(3), Qt::LeftButton);
        list_list* m = list_manager();
        ASSERT_NE(m, nullptr);
        m->move(w->x() + 600, w->y() + 200);
        QApplication::processEvents();
    }
    QLabel* manager_row(const QString& text) {
        list_list* m = list_manager();
        if (!m) return nullptr;
        for (QLabel* l : m->lbl_list)
            if (l->text() == text) return l;
        return nullptr;
    }
    void click_manager_row(const QString& text) {
        QLabel* row = manager_row(text);
        ASSERT_NE(row, nullptr) << text.toStdString();
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // A press and release on the item's text in the stock tree.
    void click_stock_node(int item) { click(w->stock().TreeView1, stock_point(item)); }
    // The item dragged from the stock tree onto a row of the list manager.
    void drop_on_manager(int item, const QString& row) {
        QLabel* target = manager_row(row);
        ASSERT_NE(target, nullptr) << row.toStdString();
        drag(w->stock().TreeView1, stock_point(item), target, QPoint(6, 5));
        QApplication::processEvents();
    }
    find_item* finder() { return w->findChild<find_item*>(); }
    // The find window from the Tools menu, a search typed and found.
    void find(QAction* command, const char* text) {
        ASSERT_TRUE(trigger_enabled(command));
        find_item* f = finder();
        ASSERT_NE(f, nullptr);
        f->Text1->clear();
        QTest::keyClicks(f->Text1, text);
        QTest::mouseClick(f->Command1[0], Qt::LeftButton);
        QApplication::processEvents();
    }

    // ---- What the window shows, and the next start would
    std::vector<QString> shown() {
        std::vector<QString> seen{w->windowTitle(),
                                  w->TabStrip1[0]->tabText(w->TabStrip1[0]->currentIndex()),
                                  w->TabStrip1[1]->tabText(w->TabStrip1[1]->currentIndex()),
                                  "alist " + pref("alist"),
                                  "s_all " + pref("s_all"),
                                  "arcp " + pref("arcp").trimmed(),
                                  "page " + w->page().title->text(),
                                  w->page().Text1->toPlainText(),
                                  w->page().ingred[0]->text()};
        for (const QString& entry : menu())
            seen.push_back("menu " + entry);
        for (int r = 0; r < grid()->Rows(); ++r)
            seen.push_back("row " + grid()->TextMatrix(r, 2));
        if (list_list* m = list_manager())
            for (size_t i = 0; i < m->pct_list.size(); ++i)
                if (m->pct_list[i]->pixmap().toImage() == bitmap(146).toImage())
                    seen.push_back("lit " + m->lbl_list[i]->text());
        for (const tree_view* t : {w->stock().TreeView1, w->rtree().TreeView1})
            if (const QTreeWidgetItem* n = t->SelectedItem())
                seen.push_back("selected " + n->text(0));
        for (short key : {1, 2})
            if (const QTreeWidgetItem* n = w->rtree().recipe_node(key))
                seen.push_back(n->text(0) + " picture " + QString::number(tree_view::image_of(n)));
        return seen;
    }
    QString free_shows() { return w->windowTitle() + " / " + w->page().title->text(); }

    void answer(const std::vector<int>& answers) {
        for (int a : answers)
            env->boxes.answer(a);
    }
    // What comes before the path's action, done with the database free; what is stored then.
    table_rows prepare(const choice_path& c) {
        if (c.before) c.before(*this);
        QApplication::processEvents();
        return stored();
    }
};

// The ways, as the table names them.
struct ways {
    static void menu_list(refused_choice& f) { f.show_list(2); }
    static void menu_all(refused_choice& f) { f.show_list(0); }
    static void open_manager(refused_choice& f) { f.open_manager(); }
    static void manager_list(refused_choice& f) { f.click_manager_row("Market"); }
    static void manager_all(refused_choice& f) { f.click_manager_row("All"); }
    // Bread stands on Market alone: its Locate button beside its node turns the grid there.
    static void point_at_bread(refused_choice& f) { f.click_stock_node(3); }
    static void locate_bread(refused_choice& f) {
        QLabel* locate = f.win()->stock().flt_btn[2];
        if (!locate->isVisible()) point_at_bread(f);
        ASSERT_TRUE(locate->isVisible());
        ASSERT_EQ(locate->toolTip(), "Locate Bread on shopping lists");
        f.click(locate);
    }
    // Cake and Stew both hold an "e": Cake is shown, Stew comes next.
    static void find_recipes(refused_choice& f) {
        f.find(f.win()->mnu_tools_find_recipe, "e");
        ASSERT_EQ(f.finder()->Label2->text(), "1 of 2 recipes found");
    }
    static void find_next(refused_choice& f) {
        QTest::mouseClick(f.finder()->Command1[0], Qt::LeftButton);
        QApplication::processEvents();
    }
    static void find_stew(refused_choice& f) { f.find(f.win()->mnu_tools_find_recipe, "Stew"); }
    // Bread, then Eggs.
    static void find_items(refused_choice& f) {
        f.find(f.win()->mnu_tools_find_item, "e");
        ASSERT_EQ(f.finder()->Label2->text(), "1 of 2 items found");
    }
    static void new_list(refused_choice& f) { acts::new_list(f); }
    static void new_recipe(refused_choice& f) { acts::name_new(f.win()->mnu_recipe_new, "Soup"); }
    static void delete_list(refused_choice& f) { trigger_enabled(f.win()->mnu_list_del); }
    static void recipe_tree(refused_choice& f) {
        ASSERT_TRUE(trigger_enabled(f.win()->mnu_view_rcp));
        f.click_tab(1, 1);
    }
    static void delete_recipe(refused_choice& f) { trigger_enabled(f.win()->mnu_recipe_del); }
    static void click_stew(refused_choice& f) {
        click_recipe_node(f.win()->rtree(), 2);
        QApplication::processEvents();
    }
    // The recipe page and tree, and Cake found (Stew comes next).
    static void recipe_tree_and_find(refused_choice& f) {
        recipe_tree(f);
        find_recipes(f);
    }
    static void key_down_to_stew(refused_choice& f) {
        tree_view* t = f.win()->rtree().TreeView1;
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Down);
        QApplication::processEvents();
    }
    // Stew dragged onto the poultry folder: moved, it is the recipe shown.
    static void move_stew(refused_choice& f) {
        tree_view* t = f.win()->rtree().TreeView1;
        QTreeWidgetItem* stew = f.win()->rtree().recipe_node(2);
        QTreeWidgetItem* poultry = t->node("rcat01");
        const QRect from = t->node_rect(stew, true), to = t->node_rect(poultry, true);
        drag(t, QPoint(pixels_x(from.left()) + 4, pixels_y(from.center().y())), t,
             QPoint(pixels_x(to.left()) + 4, pixels_y(to.center().y())));
        QApplication::processEvents();
    }
    static void drop_jam_on_weekly(refused_choice& f) { f.drop_on_manager(4, "Weekly"); }
    static void drop_jam_on_all(refused_choice& f) { f.drop_on_manager(4, "All"); }
    // While readers are let in, the item editor opens; its OK is what the database refuses.
    static void drop_jam_on_all_and_ok(refused_choice& f) {
        on_next_window<l_item_edit>([](l_item_edit& d) {
            flex_grid* lists = d.Listview1; // Jam put on the first list
            QTest::mouseClick(lists->viewport(), Qt::LeftButton, {},
                              lists->visualRect(lists->model()->index(0, 0)).center());
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            if (d.isVisible()) QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        });
        drop_jam_on_all(f);
    }
};

constexpr held exclusive = held::readers_too, writing = held::writers_only;

// What the window shows once each action goes through.
const char* const market = "Pantrova (Market list) / Cake";
const char* const all_lists = "Pantrova (viewing all lists) / Cake";
const char* const stew = "Pantrova (Weekly list) / Stew";
const char* const party = "Pantrova (Party list) / Cake";
const char* const soup = "Pantrova (Weekly list) / Soup";
const std::vector<int> yes{ans_yes};

const choice_path choice_paths[] = {
    {"menu_list", exclusive, ways::menu_list, nullptr, market},
    {"menu_list_while_written", writing, ways::menu_list, nullptr, market},
    {"menu_all", exclusive, ways::menu_all, nullptr, all_lists},
    {"manager_list", exclusive, ways::manager_list, ways::open_manager, market},
    {"manager_list_while_written", writing, ways::manager_list, ways::open_manager, market},
    {"manager_all", exclusive, ways::manager_all, ways::open_manager, all_lists},
    {"locate", exclusive, ways::locate_bread, ways::point_at_bread, market},
    {"locate_while_written", writing, ways::locate_bread, ways::point_at_bread, market},
    {"find_recipe", exclusive, ways::find_stew, nullptr, stew},
    {"find_next_recipe", exclusive, ways::find_next, ways::find_recipes, stew},
    {"find_next_item", exclusive, ways::find_next, ways::find_items},
    {"new_list", exclusive, ways::new_list, nullptr, party},
    {"new_list_while_written", writing, ways::new_list, nullptr, party},
    {"new_recipe", exclusive, ways::new_recipe, nullptr, soup},
    {"new_recipe_while_written", writing, ways::new_recipe, nullptr, soup},
    {"delete_list", exclusive, ways::delete_list, nullptr, market, {}, yes},
    {"delete_list_while_written", writing, ways::delete_list, nullptr, market, yes, yes},
    {"delete_recipe", exclusive, ways::delete_recipe, ways::recipe_tree, stew, {}, yes},
    {"delete_recipe_while_written", writing, ways::delete_recipe, ways::recipe_tree, stew, yes,
     yes},
    {"recipe_key", exclusive, ways::key_down_to_stew, ways::recipe_tree, stew},
    {"move_recipe", exclusive, ways::move_stew, ways::recipe_tree, stew},
    {"move_recipe_while_written", writing, ways::move_stew, ways::recipe_tree, stew},
    {"drop_on_list_row", exclusive, ways::drop_jam_on_weekly, ways::open_manager},
    {"drop_on_list_row_while_written", writing, ways::drop_jam_on_weekly, ways::open_manager},
    {"drop_on_all_row", exclusive, ways::drop_jam_on_all, ways::open_manager},
    {"drop_on_all_row_while_written", writing, ways::drop_jam_on_all_and_ok, ways::open_manager},
};

} // namespace

TEST_P(refused_choice, the_window_keeps_its_list_and_nothing_is_stored_then_or_later) {
    const choice_path& c = GetParam();
    const table_rows before = prepare(c);
    const std::vector<QString> seen = shown();
    ASSERT_EQ(seen[0], "Pantrova (Weekly list)");
    const size_t boxes = env->boxes.shown.size();
    {
        outside_lock hold(env->db_file(), -1, c.kind);
        seed("PRAGMA busy_timeout = 50"); // the program's wait, short for the test
        answer(c.asked_held);
        env->boxes.answer(ans_ok);
        c.act(*this);
        QApplication::processEvents();
        ASSERT_EQ(env->boxes.shown.size(), boxes + c.asked_held.size() + 1);
        EXPECT_EQ(env->boxes.shown.back().text, held_elsewhere_text());
        EXPECT_EQ(shown(), seen);
    }
    EXPECT_EQ(stored(), before);
    wait_for_views_to_come_back();
    EXPECT_EQ(shown(), seen);
    EXPECT_EQ(stored(), before) << "stored once the hold ended";
    EXPECT_EQ(env->boxes.shown.size(), boxes + c.asked_held.size() + 1) << "a second message";
    EXPECT_TRUE(env->terminations.empty());

    restart();
    EXPECT_EQ(w->windowTitle(), "Pantrova (Weekly list)");
    EXPECT_EQ(w->page().title->text(), "Cake");
    EXPECT_EQ(stored(), before);

    if (!c.free_shows) return;
    if (c.before) c.before(*this);
    const size_t free_boxes = env->boxes.shown.size();
    answer(c.asked_free);
    c.act(*this);
    QApplication::processEvents();
    EXPECT_EQ(env->boxes.shown.size(), free_boxes + c.asked_free.size());
    EXPECT_EQ(free_shows(), c.free_shows);
    EXPECT_TRUE(grid_shows_what_is_stored());
}

INSTANTIATE_TEST_SUITE_P(choices, refused_choice, ::testing::ValuesIn(choice_paths),
                         case_name<choice_path>);

// A choice that needs no write (all lists, a recipe opened) goes through while another program
// writes: no message, the window shows the choice, nothing is stored, and the next start shows it.
namespace {

class read_only_choice : public refused_choice {};

const choice_path read_only_paths[] = {
    {"menu_all", writing, ways::menu_all, nullptr, all_lists},
    {"manager_all", writing, ways::manager_all, ways::open_manager, all_lists},
    {"find_next_recipe", writing, ways::find_next, ways::find_recipes, stew},
    {"recipe_key", writing, ways::key_down_to_stew, ways::recipe_tree, stew},
};

} // namespace

TEST_P(read_only_choice, goes_through_while_another_program_writes) {
    const choice_path& c = GetParam();
    const table_rows before = prepare(c);
    {
        outside_lock hold(env->db_file(), -1, c.kind);
        seed("PRAGMA busy_timeout = 50");
        c.act(*this);
        QApplication::processEvents();
        EXPECT_TRUE(env->boxes.shown.empty()) << env->boxes.shown.back().text.toStdString();
        EXPECT_EQ(free_shows(), c.free_shows);
    }
    EXPECT_EQ(stored(), before);
    restart();
    EXPECT_EQ(free_shows(), c.free_shows);
}

INSTANTIATE_TEST_SUITE_P(choices, read_only_choice, ::testing::ValuesIn(read_only_paths),
                         case_name<choice_path>);

// A recipe choice refused, the page keeps its recipe: what the user types on it next is stored
// under that recipe once it is left, not under the recipe refused.
namespace {

class edit_after_refusal : public refused_choice {};

const choice_path recipe_paths[] = {
    {"recipe_click", exclusive, ways::click_stew, ways::recipe_tree},
    {"recipe_key", exclusive, ways::key_down_to_stew, ways::recipe_tree},
    {"find_recipe", exclusive, ways::find_stew, ways::recipe_tree},
    {"find_next_recipe", exclusive, ways::find_next, ways::recipe_tree_and_find},
    {"new_recipe", exclusive, ways::new_recipe, ways::recipe_tree},
    {"delete_recipe", exclusive, ways::delete_recipe, ways::recipe_tree},
    {"move_recipe", exclusive, ways::move_stew, ways::recipe_tree},
};

} // namespace

TEST_P(edit_after_refusal, goes_to_the_recipe_the_page_shows) {
    const choice_path& c = GetParam();
    c.before(*this);
    QApplication::processEvents();
    QTextEdit* body = w->page().Text1;
    {
        outside_lock hold(env->db_file(), -1, c.kind);
        seed("PRAGMA busy_timeout = 50"); // the program's wait, short for the test
        env->boxes.answer(ans_ok);
        c.act(*this);
        QApplication::processEvents();
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        ASSERT_EQ(w->page().title->text(), "Cake");
        // Typed while the hold lasts, left once it is over.
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, QPoint(200, 10));
        QTest::keyClicks(body->viewport(), " Bake.");
    }
    // The views come back once the user has left the body.
    expect_the_return_to_wait();
    ASSERT_EQ(body->toPlainText(), "Mix. Bake.");
    click_tab(1, 0);
    wait_for_views_to_come_back();
    EXPECT_EQ(rows_of("recipe_1", {"key_id", "r_name", "r_body"}),
              (table_rows{{"1", "Cake", "Mix. Bake."}, {"2", "Stew", "Simmer."}}));
    EXPECT_EQ(env->boxes.shown.size(), 1u) << "a second message";
}

INSTANTIATE_TEST_SUITE_P(choices, edit_after_refusal, ::testing::ValuesIn(recipe_paths),
                         case_name<choice_path>);

// A choice that writes, taken while another program holds the database for writing a part of
// the program's real wait: it waits and goes through with no message, as it does on a free
// database.
namespace {

class waited_choice : public refused_choice {};

std::vector<choice_path> choices_that_write() {
    std::vector<choice_path> paths;
    for (const choice_path& c : choice_paths)
        if (c.kind == writing) paths.push_back(c);
    return paths;
}

} // namespace

TEST_P(waited_choice, goes_through_once_the_hold_ends_within_the_wait) {
    const choice_path& c = GetParam();
    const table_rows before = prepare(c);
    answer(c.asked_free);
    {
        outside_lock hold(env->db_file(), 700, held::writers_only); // the program waits up to 5 s
        c.act(*this);
        QApplication::processEvents();
    }
    EXPECT_EQ(env->boxes.shown.size(), c.asked_free.size())
        << env->boxes.shown.back().text.toStdString();
    EXPECT_TRUE(env->terminations.empty());
    EXPECT_NE(stored(), before);
    if (c.free_shows) {
        EXPECT_EQ(free_shows(), c.free_shows);
    }
    EXPECT_TRUE(grid_shows_what_is_stored());
}

INSTANTIATE_TEST_SUITE_P(choices, waited_choice, ::testing::ValuesIn(choices_that_write()),
                         case_name<choice_path>);

// A hold on writing that outlasts the program's real wait (5 s): the action is refused with one
// message once the wait is over, not at once. While the hold lasts the window answers, even
// where showing the database again has to write (another program moved the shown recipe's
// lines, or unmarked the shown list, before it took its hold): the views come back once the
// database can be read and written, with no second message, and the refused action is not
// stored then or later.
namespace {

const choice_path long_holds[] = {
    {"menu_list", writing, ways::menu_list},
    {.name = "menu_list_lines_moved",
     .kind = writing,
     .act = ways::menu_list,
     .changed = "UPDATE recipe_2 SET \"Order\" = \"Order\" + 5"},
    {.name = "menu_list_shown_list_unmarked",
     .kind = writing,
     .act = ways::menu_list,
     .changed = "UPDATE list_name SET Active = 0 WHERE key_id = 1"},
    {"locate", writing, ways::locate_bread, ways::point_at_bread},
    {"tick", writing, [](refused_choice& f) { acts::tick(f); }},
};

// The event loop's longest pause while it lives: a repeating timer notes the time between its
// ticks.
class pause_meter {
  public:
    pause_meter() {
        clock_.start();
        QObject::connect(&tick_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, clock_.restart()); });
        tick_.start(10);
    }
    qint64 longest() const { return std::max(longest_, clock_.elapsed()); }

  private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

class past_the_wait : public refused_choice {};

} // namespace

TEST_P(past_the_wait, one_message_after_the_wait_and_the_window_answers_until_the_views_return) {
    const choice_path& c = GetParam();
    const table_rows before = prepare(c);
    const QString shown_before = free_shows();
    if (c.changed) seed(c.changed);
    {
        outside_lock hold(env->db_file(), -1, held::writers_only);
        env->boxes.answer(ans_ok);
        QElapsedTimer waited;
        waited.start();
        c.act(*this);
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].text, held_elsewhere_text());
        EXPECT_GE(waited.elapsed(), 4000) << "refused before the wait was over";
        pause_meter meter;
        QTest::qWait(2500);
        EXPECT_LT(meter.longest(), 1000) << "the window did not answer while the hold lasted";
    }
    pause_meter meter;
    wait_for_views_to_come_back();
    QTest::qWait(200);
    EXPECT_LT(meter.longest(), 1000);
    EXPECT_EQ(env->boxes.shown.size(), 1u) << "a second message";
    EXPECT_TRUE(env->terminations.empty());
    // What the other program changed is shown as stored, and put back in order as the page and
    // the grid keep it; nothing of the refused action is stored.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(free_shows(), shown_before);
    EXPECT_EQ(w->page().ingred[0]->text(), "2 cup flour");
    EXPECT_TRUE(grid_shows_what_is_stored());
}

INSTANTIATE_TEST_SUITE_P(holds, past_the_wait, ::testing::ValuesIn(long_holds),
                         case_name<choice_path>);

// The views' return may itself have to write (lines another program renumbered are put back in
// order as the page shows them): while readers are let in and writers kept out, it waits for the
// hold's end without a second message, then shows what is stored.
TEST_F(held_database, the_views_return_waits_quietly_for_what_it_must_write) {
    seed("UPDATE recipe_2 SET \"Order\" = \"Order\" + 5");
    {
        outside_lock hold(env->db_file(), -1, held::writers_only);
        seed("PRAGMA busy_timeout = 50");
        env->boxes.answer(ans_ok);
        show_list(2);
        for (int i = 0; i < 5; ++i) // the return is due at once
            QApplication::processEvents();
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].text, held_elsewhere_text());
        EXPECT_EQ(rows_of("recipe_2", {"\"Order\""}), (table_rows{{"5"}, {"6"}}));
    }
    wait_for_views_to_come_back();
    EXPECT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(rows_of("recipe_2", {"\"Order\""}), (table_rows{{"0"}, {"1"}}));
    EXPECT_EQ(w->windowTitle(), "Pantrova (Weekly list)");
    EXPECT_EQ(w->page().ingred[0]->text(), "2 cup flour");
}

// The views' return rebuilds the Lists menu and fills the grid again. It starts only once the
// database can be written, but another program may take the database again before the fill: a
// fill refused then leaves the menu's tick on the list the grid shows.
TEST_F(held_database, a_refused_fill_leaves_the_shown_list_ticked_in_the_lists_menu) {
    const std::vector<QString> ticked{"1: Market", "2: Weekly*", "3: All"};
    ASSERT_EQ(menu(), ticked);
    env->boxes.answer(ans_ok);
    fail_statement(1, fault::busy); // the choice of Market is refused
    show_list(2);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    // The return reads the lists and the stored choice, and then its fill's first read is refused.
    fail_statement(3, fault::busy);
    ASSERT_TRUE(QTest::qWaitFor([] { return !statement_failure_pending(); }, 5000));
    EXPECT_EQ(w->grid().Listview1->Rows(), 2); // the fill did not take place
    EXPECT_EQ(menu(), ticked);
    EXPECT_EQ(w->windowTitle(), "Pantrova (Weekly list)");
    wait_for_views_to_come_back();
    EXPECT_EQ(menu(), ticked);
    EXPECT_EQ(env->boxes.shown.size(), 1u) << "a second message";
}

// A start that has nothing to write (the shown list already marked active, the lines in order)
// is not held up by another program that writes: it shows the window with no message.
TEST_F(held_database, a_start_while_another_program_writes_reads_what_it_shows) {
    const table_rows before = stored();
    {
        outside_lock hold(env->db_file(), -1, held::writers_only);
        restart();
        EXPECT_TRUE(env->boxes.shown.empty()) << env->boxes.shown.front().text.toStdString();
        EXPECT_EQ(w->windowTitle(), "Pantrova (Weekly list)");
        EXPECT_EQ(w->page().ingred[0]->text(), "2 cup flour");
        EXPECT_TRUE(grid_shows_what_is_stored());
    }
    EXPECT_EQ(stored(), before);
}

// The views' return asks whether the database is free without waiting for it: the actions
// after it wait for another program's hold as before.
TEST_F(held_database, after_the_views_return_a_write_waits_through_a_short_hold) {
    env->boxes.answer(ans_ok);
    fail_statement(1, fault::busy); // the choice of Market is refused
    show_list(2);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    wait_for_views_to_come_back();
    const table_rows before = stored();
    {
        outside_lock hold(env->db_file(), 700, held::writers_only); // the program waits up to 5 s
        acts::tick(*this);
        QApplication::processEvents();
    }
    EXPECT_EQ(env->boxes.shown.size(), 1u) << env->boxes.shown.back().text.toStdString();
    EXPECT_NE(stored(), before);
    EXPECT_TRUE(grid_shows_what_is_stored());
}

// A start on the database as the build ships it (no OTHER category, no preference file) while
// another program holds it for writing: the load reads at once, and its first write waits for
// the hold as every write does. A hold that ends within the wait lets the start through, showing
// and storing what the database holds once the other program's changes are committed; a longer
// one ends the start in the error box once the wait is over, with nothing stored.
namespace {

struct held_start {
    const char* name;
    int hold_ms;         // -1: past the program's wait
    QStringList changes; // the other program's, committed as its hold ends
    table_rows cats;     // stored afterwards: key, name, Expand
    QStringList tree;    // the stock tree: folders, and "folder/item"
};

const held_start held_starts[] = {
    {"short_hold", 1000, {}, {{"0", "OTHER", "0"}}, {"OTHER"}},
    // What the load read before the hold ended is out of date: the empty Spices is stored
    // closed, OTHER is not made a second time, Salt shows.
    {"short_hold_that_stores_changes",
     1000,
     {"INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 0), (1, 'Spices', 1)",
      "INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Salt', 0, 5)"},
     {{"0", "OTHER", "0"}, {"1", "Spices", "0"}},
     {"Spices", "OTHER", "OTHER/Salt"}},
    {"hold_past_the_wait", -1, {}, {}, {}},
};

void PrintTo(const held_start& c, std::ostream* os) {
    *os << c.name;
}

class held_start_case : public ::testing::TestWithParam<held_start> {};

QStringList stock_tree_shown(frmmain* w) {
    QStringList shown;
    const tree_view* t = w->stock().TreeView1;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* folder = t->topLevelItem(i);
        shown << folder->text(0);
        for (int j = 0; j < folder->childCount(); ++j)
            shown << folder->text(0) + "/" + folder->child(j)->text(0);
    }
    return shown;
}

} // namespace

TEST_P(held_start_case, the_first_write_of_the_load_waits_for_the_hold) {
    const held_start& c = GetParam();
    app_env env(true, false); // the database as the build makes it, no preference file
    const bool refused = c.hold_ms < 0;
    if (refused) env.boxes.answer(ans_ok);
    QElapsedTimer waited;
    {
        outside_lock hold(env.db_file(), c.hold_ms, held::writers_only, c.changes);
        waited.start();
        load_main_window();
    }
    if (refused) {
        ASSERT_EQ(env.boxes.shown.size(), 1u);
        EXPECT_TRUE(env.boxes.shown[0].text.startsWith(
            fatal_text(err_busy, "The database is in use by another program (database is locked")))
            << env.boxes.shown[0].text.toStdString();
        EXPECT_GE(waited.elapsed(), 4000) << "refused before the wait was over";
        EXPECT_EQ(env.terminations, std::vector<int>{1});
        open_conn(env.app_folder());
    } else {
        EXPECT_TRUE(env.boxes.shown.empty()) << env.boxes.shown.front().text.toStdString();
        EXPECT_TRUE(env.terminations.empty());
        ASSERT_NE(main_window(), nullptr);
        const QWidgetList windows = QApplication::topLevelWidgets();
        EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                                [](const QWidget* w) { return w->isVisible(); }),
                  1)
            << "a window of a load begun again, or its splash, still shows";
        EXPECT_TRUE(main_window()->isVisible());
        EXPECT_EQ(stock_tree_shown(main_window()), c.tree);
    }
    EXPECT_EQ(rows_of("cat", {"key_id", "cat_desc", "Expand"}), c.cats);
}

INSTANTIATE_TEST_SUITE_P(holds, held_start_case, ::testing::ValuesIn(held_starts),
                         case_name<held_start>);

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
    // The focus stayed in the body: the views wait there for the user.
    expect_the_return_to_wait();
    EXPECT_EQ(rows_of("recipe_1", {"r_body"}), (table_rows{{"Mix."}, {"Simmer."}}));
    EXPECT_TRUE(w->page().Text1->toPlainText().contains("Bake. "));
    click_tab(1, 0);
    wait_for_views_to_come_back();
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

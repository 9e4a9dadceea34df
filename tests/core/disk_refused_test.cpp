// A disk that refuses a write while the program runs: full, or the database's folder turned
// read-only. The write is refused as a held database's is: one message that names the cause, the
// program runs on, nothing is stored, the windows and the typed text stay as they were, and the
// same action stores once the disk takes writes again. Closing drops what the disk refuses and
// ends. Any other failure of the disk still ends in the fatal-error box, once.
#include "lists/lists_window.h"

#include "app/new_item_rcp.h"
#include "core/actions.h"
#include "item_editor/l_item_edit.h"
#include "lists/lst_clr_dlg.h"
#include "recipes/recipe_page.h"
#include "stock/stock_tree.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

using namespace pt;
using namespace pt::test;

namespace {

// The lists' window (Weekly shown: Eggs, Milk) over a recipe Cake of one line.
class refusing_disk : public lists_window {
  protected:
    void SetUp() override { load_active_over_cake(); }

  public:
    frmmain* win() const { return w; }
    app_env& envir() const { return *env; }
    using lists_window::column;
    using lists_window::grid;
    using lists_window::select_item_node;

    // What a user's action may change, as stored.
    table_rows stored() {
        table_rows all;
        for (const auto& [table, columns] : std::vector<std::pair<QString, QStringList>>{
                 {"groc_1", {"key_id", "\"Desc\"", "Qty", "to_get"}},
                 {"tie", {"key_id", "groc_id", "item_id", "List"}},
                 {"items_1", {"key_id", "Item", "Status"}},
                 {"list_name", {"key_id", "list_name"}},
                 {"recipe_1", {"key_id", "r_name", "r_body"}},
                 {"recipe_2", {"key_id", "Item", "Qty"}}})
            for (auto row : rows_of(table, columns)) {
                row.insert(row.begin(), table);
                all.push_back(row);
            }
        return all;
    }

    // ---- The disk
    fault kind = fault::full;
    bool refusing = false;
    table_rows before;
    size_t boxes_before = 0;
    void refuse_writes() {
        before = stored();
        boxes_before = env->boxes.shown.size();
        fail_writes(kind);
        refusing = true;
    }
    void free_disk() {
        fail_writes(std::nullopt);
        refusing = false;
    }
    QString message() const {
        return kind == fault::full ? disk_full_text() : folder_read_only_text();
    }
    // The refusal as the user meets it: one message that names the cause (after the questions
    // the action asked), the program running, nothing stored, the views brought back.
    void expect_refused(size_t asked) {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // They come back at once, or once the user leaves the recipe's title or body.
        const auto* again = w->findChild<QTimer*>(QStringLiteral("show_stored"));
        const bool waits = in_recipe_text();
        EXPECT_TRUE(again && again->isActive() == waits)
            << (waits ? "the views came back under the focus" : "the views did not come back");
        ASSERT_EQ(env->boxes.shown.size(), boxes_before + asked + 1);
        EXPECT_EQ(env->boxes.shown.back().text, message());
        EXPECT_EQ(env->boxes.shown.back().icon, exclamation);
        EXPECT_TRUE(env->terminations.empty()) << "the program ended";
        EXPECT_EQ(stored(), before);
    }

    // ---- What a user does
    void click_tab(int strip, int tab) {
        QTabBar* t = w->TabStrip1[size_t(strip)];
        QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(tab).center());
        QApplication::processEvents();
    }
    void click_cell(int r, int c) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          {grid()->columnViewportPosition(c) + grid()->columnWidth(c) / 2,
                           grid()->rowViewportPosition(r) + grid()->rowHeight(r) / 2});
        QApplication::processEvents();
    }
    // The recipe page shown, the body's end clicked and typed at.
    void type_at_body_end(const char* text) {
        click_tab(1, 1);
        QTextEdit* body = w->page().Text1;
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(body->viewport(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(body->viewport(), text);
    }
    // Leaving the body for the page's title.
    void click_title() {
        QTest::mouseClick(w->page().title, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    void close_window() {
        QCloseEvent e; // what the window system sends for a click on the close box
        QApplication::sendEvent(w->windowHandle(), &e);
        QApplication::processEvents();
    }
};

// A user's action that the disk refuses, and the same action once the disk takes writes again.
struct disk_path {
    const char* name;
    // The questions the action asks before its write, answered.
    std::vector<int> asked;
    // Done with the disk taking writes, before it refuses them.
    std::function<void(refusing_disk&)> before;
    // The action, while the disk refuses. A window that the refusal leaves open is checked there
    // (it keeps what was typed) and, the disk freed, its button pressed again.
    std::function<void(refusing_disk&)> act;
    // What the refused action left in place: windows, typed text, what the views show.
    std::function<void(refusing_disk&)> kept;
    // The same action again, the disk freed (nothing when act did it in its window).
    std::function<void(refusing_disk&)> again;
    // Stored once the action went through.
    std::function<void(refusing_disk&)> stored;
};

struct paths {
    // Recipes > New recipe, "Pie", OK: refused, the window stays with the name; OK again.
    static void new_recipe(refusing_disk& f) {
        on_next_window<new_item_rcp>([&f](new_item_rcp& d) {
            QTest::keyClicks(d.Text1, "Pie");
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            f.expect_refused(0);
            EXPECT_TRUE(d.isVisible()) << "the name-entry window closed";
            EXPECT_EQ(d.Text1->text(), "Pie");
            f.free_disk();
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            if (d.isVisible()) QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        });
        trigger_enabled(f.win()->mnu_recipe_new);
    }
    static void pie_stored(refusing_disk& f) {
        EXPECT_EQ(rows_of("recipe_1", {"r_name"}), (table_rows{{"Cake"}, {"Pie"}}));
        EXPECT_EQ(f.win()->page().title->text(), "Pie");
    }

    // Shopping list > Clear list, "Delete all items", OK, and the question answered OK.
    static void delete_all_items(refusing_disk& f) {
        on_next_window<lst_clr_dlg>([](lst_clr_dlg& d) {
            d.Option1[2]->click();
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        });
        trigger_enabled(f.win()->mnu_list_clear);
    }
    static void grid_shows_eggs_and_milk(refusing_disk& f) {
        EXPECT_EQ(f.column(2), (std::vector<QString>{"Eggs", "Milk"}));
    }
    static void weekly_emptied(refusing_disk& f) {
        EXPECT_EQ(rows_of("tie", {"List"}), (table_rows{{"2"}}));
        EXPECT_EQ(f.grid()->Rows(), 0);
    }

    // Shopping list > Delete list, Yes.
    static void delete_list(refusing_disk& f) { trigger_enabled(f.win()->mnu_list_del); }
    static void weekly_shown(refusing_disk& f) {
        EXPECT_EQ(f.win()->windowTitle(), "Pantrova (Weekly list)");
        grid_shows_eggs_and_milk(f);
    }
    static void weekly_gone(refusing_disk& f) {
        EXPECT_EQ(rows_of("list_name", {"list_name"}), (table_rows{{"Market"}}));
        EXPECT_EQ(f.win()->windowTitle(), "Pantrova (Market list)");
    }

    // Typed at the end of the recipe's body, the page left by a click on its title.
    static void type_on_page(refusing_disk& f) { f.type_at_body_end(" Serve warm."); }
    static void leave_page(refusing_disk& f) { f.click_title(); }
    static void body_kept(refusing_disk& f) {
        EXPECT_EQ(f.win()->page().Text1->toPlainText(), "Mix. Serve warm.");
        EXPECT_TRUE(f.win()->page().edited());
    }
    static void leave_page_again(refusing_disk& f) {
        QTest::mouseClick(f.win()->page().Text1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        f.click_title();
    }
    static void body_stored(refusing_disk& f) {
        EXPECT_EQ(rows_of("recipe_1", {"r_body"}), (table_rows{{"Mix. Serve warm."}}));
        EXPECT_FALSE(f.win()->page().edited());
    }
    static void close_window(refusing_disk& f) { f.close_window(); }
    static void body_stored_and_ended(refusing_disk& f) {
        EXPECT_EQ(f.envir().terminations, std::vector<int>{0});
        f.envir().terminations.clear();
        open_conn(f.envir().app_folder());
        EXPECT_EQ(rows_of("recipe_1", {"r_body"}), (table_rows{{"Mix. Serve warm."}}));
    }

    // A click on Eggs' buy-it box in the grid.
    static void tick_eggs(refusing_disk& f) { f.click_cell(0, 1); }
    static void eggs_unticked(refusing_disk& f) {
        EXPECT_EQ(rows_of("groc_1", {"to_get"}), (table_rows{{"1"}, {"0"}, {"1"}}));
        grid_shows_eggs_and_milk(f);
    }
    static void eggs_ticked(refusing_disk&) {
        EXPECT_EQ(rows_of("groc_1", {"to_get"}), (table_rows{{"1"}, {"1"}, {"1"}}));
    }

    // Milk's item editor from the stock tree's popup, a new name typed, OK: refused, the editor
    // stays with the name; OK again.
    static void rename_milk_in_editor(refusing_disk& f) {
        f.select_item_node(1);
        on_next_window<l_item_edit>([&f](l_item_edit& d) {
            d.txt_item->setFocus();
            d.txt_item->selectAll();
            QTest::keyClicks(d.txt_item, "Whole milk");
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            f.expect_refused(0);
            EXPECT_TRUE(d.isVisible()) << "the item editor closed";
            EXPECT_EQ(d.txt_item->text(), "Whole milk");
            f.free_disk();
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_FALSE(d.isVisible());
            if (d.isVisible()) QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        });
        trigger_enabled(f.win()->mnu_tv_edit);
    }
    static void milk_renamed(refusing_disk& f) {
        EXPECT_EQ(rows_of("items_1", {"Item"})[0], std::vector<QString>{"Whole milk"});
        EXPECT_EQ(f.win()->stock().TreeView1->node("item0001")->text(0), "Whole milk");
    }
};

const std::vector<int> ok{ans_ok}, yes{ans_yes};

const disk_path disk_paths[] = {
    {"new_recipe", {}, nullptr, paths::new_recipe, nullptr, nullptr, paths::pie_stored},
    {"delete_all_items", ok, nullptr, paths::delete_all_items, paths::grid_shows_eggs_and_milk,
     paths::delete_all_items, paths::weekly_emptied},
    {"delete_list", yes, nullptr, paths::delete_list, paths::weekly_shown, paths::delete_list,
     paths::weekly_gone},
    {"leave_recipe_page",
     {},
     paths::type_on_page,
     paths::leave_page,
     paths::body_kept,
     paths::leave_page_again,
     paths::body_stored},
    {"leave_recipe_page_then_close",
     {},
     paths::type_on_page,
     paths::leave_page,
     paths::body_kept,
     paths::close_window,
     paths::body_stored_and_ended},
    {"buy_it_tick",
     {},
     nullptr,
     paths::tick_eggs,
     paths::eggs_unticked,
     paths::tick_eggs,
     paths::eggs_ticked},
    {"item_editor_ok",
     {},
     nullptr,
     paths::rename_milk_in_editor,
     nullptr,
     nullptr,
     paths::milk_renamed},
};

struct disk_case {
    disk_path path;
    fault kind;
};

void PrintTo(const disk_case& c, std::ostream* os) {
    *os << c.path.name;
}

class disk_refuses : public refusing_disk, public ::testing::WithParamInterface<disk_case> {
  protected:
    void SetUp() override {
        refusing_disk::SetUp();
        kind = GetParam().kind;
    }
};

class refusing_kind : public refusing_disk, public ::testing::WithParamInterface<fault> {
  protected:
    void SetUp() override {
        refusing_disk::SetUp();
        kind = GetParam();
    }
};

std::vector<disk_case> every_kind(const std::vector<disk_path>& ps) {
    std::vector<disk_case> cases;
    for (fault k : {fault::full, fault::read_only})
        for (const disk_path& p : ps)
            cases.push_back({p, k});
    return cases;
}

std::string case_name(const ::testing::TestParamInfo<disk_case>& c) {
    return std::string(c.param.kind == fault::full ? "full_" : "read_only_") + c.param.path.name;
}

} // namespace

TEST_P(disk_refuses, the_action_is_refused_with_one_message_and_goes_through_once_freed) {
    const disk_path& p = GetParam().path;
    if (p.before) p.before(*this);
    QApplication::processEvents();
    refuse_writes();
    for (int a : p.asked)
        env->boxes.answer(a);
    env->boxes.answer(ans_ok);
    p.act(*this);
    QApplication::processEvents();
    if (refusing) {
        expect_refused(p.asked.size());
        if (p.kept) p.kept(*this);
        free_disk();
        for (int a : p.asked)
            env->boxes.answer(a);
        const size_t boxes = env->boxes.shown.size();
        p.again(*this);
        QApplication::processEvents();
        EXPECT_EQ(env->boxes.shown.size(), boxes + p.asked.size());
    } else {
        EXPECT_EQ(env->boxes.shown.size(), boxes_before + p.asked.size() + 1);
    }
    p.stored(*this);
    EXPECT_TRUE(env->terminations.empty());
}

INSTANTIATE_TEST_SUITE_P(
    paths, disk_refuses,
    ::testing::ValuesIn(every_kind({std::begin(disk_paths), std::end(disk_paths)})), case_name);

// Closing while the disk refuses, with an edited recipe page and a grid row typed in: what the
// disk refuses is dropped without a box, and the close goes on to its end.
TEST_P(refusing_kind, closing_drops_what_the_disk_refuses_and_ends) {
    paths::type_on_page(*this);
    click_tab(1, 0);
    click_cell(1, 3);
    ASSERT_TRUE(w->grid().desc_brdr->isVisible());
    QTest::keyClicks(w->grid().desc_brdr, " organic");
    refuse_writes();
    close_window();
    EXPECT_EQ(env->terminations, std::vector<int>{0});
    EXPECT_EQ(env->boxes.shown.size(), boxes_before);
    EXPECT_FALSE(conn_is_open());
    free_disk();
    open_conn(env->app_folder());
    EXPECT_EQ(stored(), before);
}

// The views' return after a refusal may itself have to write (a list not yet marked as shown):
// refused by the disk too, it stops there without a second message, and the window stays as it
// was, rather than trying again and again while the disk stays full.
TEST_P(refusing_kind, a_return_that_must_write_stops_quietly) {
    seed("UPDATE list_name SET Active = 0");
    refuse_writes();
    env->boxes.answer(ans_ok);
    for (QAction* a : w->mnu_list_list)
        if (a->data().toInt() == 2) trigger_enabled(a); // Market, from the Lists menu
    expect_refused(0);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(env->boxes.shown.size(), boxes_before + 1);
    EXPECT_EQ(w->windowTitle(), "Pantrova (Weekly list)");
    paths::grid_shows_eggs_and_milk(*this);
    EXPECT_TRUE(env->terminations.empty());
    EXPECT_EQ(stored(), before);
}

INSTANTIATE_TEST_SUITE_P(kinds, refusing_kind, ::testing::Values(fault::full, fault::read_only),
                         [](const auto& c) {
                             return std::string(c.param == fault::full ? "full" : "read_only");
                         });

// A disk that fails writes for another reason (an I/O error) ends the program with one
// fatal-error box, on the page's leave as by a command.
namespace {
struct fatal_path {
    const char* name;
    std::function<void(refusing_disk&)> before;
    std::function<void(refusing_disk&)> act;
};
const fatal_path fatal_paths[] = {
    {"leave_recipe_page", paths::type_on_page, paths::leave_page},
    {"new_recipe", nullptr,
     [](refusing_disk& f) {
         on_next_window<new_item_rcp>([](new_item_rcp& d) {
             QTest::keyClicks(d.Text1, "Pie");
             QTest::mouseClick(d.Command1[0], Qt::LeftButton);
             if (d.isVisible()) QTest::mouseClick(d.Command1[1], Qt::LeftButton);
         });
         trigger_enabled(f.win()->mnu_recipe_new);
     }},
};
void PrintTo(const fatal_path& p, std::ostream* os) {
    *os << p.name;
}
class disk_fails : public refusing_disk, public ::testing::WithParamInterface<fatal_path> {};
} // namespace

TEST_P(disk_fails, with_an_io_error_the_program_ends_with_one_fatal_box) {
    const fatal_path& p = GetParam();
    if (p.before) p.before(*this);
    QApplication::processEvents();
    kind = fault::disk;
    refuse_writes();
    env->boxes.answer(ans_ok);
    p.act(*this);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    ASSERT_EQ(env->boxes.shown.size(), boxes_before + 1);
    EXPECT_EQ(env->boxes.shown.back().text, fatal_text(10, "disk I/O error"));
    EXPECT_EQ(env->terminations, std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(paths, disk_fails, ::testing::ValuesIn(fatal_paths),
                         [](const auto& c) { return std::string(c.param.name); });

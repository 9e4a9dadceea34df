// A refusal's message (another program holding the database, or its disk full) takes the
// activation from the window the user typed in, as a real box does, and with it the focus from an
// editor that stores what it holds when it is left. While the message is up nothing is stored: not
// the refused edit a second time, nor what that editor holds. A recipe's title or body keeps what
// was typed and stores it once, when it is left after the message; a grid row or an ingredient
// line shows what is stored again, and what was typed in it is never stored.
#include "lists/lists_window.h"

#include "core/actions.h"
#include "lists/grid_widths.h"
#include "recipes/recipe_page.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace pt;
using namespace pt::test;

namespace {

// The lists' window (Weekly shown: Eggs, Milk) over a recipe Cake of one line, active.
class message_up : public lists_window {
  protected:
    void SetUp() override {
        load_active_over_cake();
        // Each row the program changes in the tables an edit goes to, counted.
        seed("CREATE TEMP TABLE stores (n INTEGER)");
        for (const QString t : {"recipe_1", "recipe_2", "groc_1"})
            seed("CREATE TEMP TRIGGER stored_" + t + " AFTER UPDATE ON main." + t +
                 " BEGIN INSERT INTO stores VALUES (1); END");
        // The rows stored by the time the message is answered.
        set_box_responder([this](const box_record& b) {
            if (while_up) while_up();
            const box_reply r = env->boxes.respond(b);
            stores_while_up.push_back(stores());
            return r;
        });
    }

  public:
    using lists_window::pref;
    std::vector<int> stores_while_up;
    // What happens while the message is up, before it is answered.
    std::function<void()> while_up;
    int stores() { return scalar("SELECT count(*) FROM temp.stores").toInt(); }
    // Cake's name and body, its line's quantity, and the grid's entries' descriptions and
    // quantities.
    table_rows stored() {
        table_rows all = rows_of("recipe_1", {"r_name", "r_body"});
        for (const auto& t : {rows_of("recipe_2", {"Qty"}), rows_of("groc_1", {"\"Desc\"", "Qty"})})
            all.insert(all.end(), t.begin(), t.end());
        return all;
    }

    // ---- What a user does
    frmmain* win() { return w; }
    recipe_page& page() { return w->page(); }
    list_grid& lists_grid() { return w->grid(); }
    void click(QWidget* on, QPoint at = {5, 5}) {
        QTest::mouseClick(on, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void click_tab(int tab) {
        QTabBar* t = w->TabStrip1[1];
        click(t, t->tabRect(tab).center());
    }
    void recipe_tab() { click_tab(1); }
    // The page left for the shopping list: what it keeps is stored.
    void leave_page() { click_tab(0); }
    void click_cell(int r, int c) {
        click(grid()->viewport(), {grid()->columnViewportPosition(c) + grid()->columnWidth(c) / 2,
                                   grid()->rowViewportPosition(r) + grid()->rowHeight(r) / 2});
    }
    void click_title() { click(page().title); }
    void click_body() { click(page().Text1->viewport()); }
};

struct editor_case {
    const char* name;
    // Typed, and not yet stored.
    std::function<void(message_up&)> type;
    // The action whose store is refused; the message's window takes the activation while the
    // focus is in an editor that stores when it is left.
    std::function<void(message_up&)> act;
    // Leaving after the message: the page for the shopping list, or the row for another.
    std::function<void(message_up&)> leave;
    // Stored in the end (see stored()), and the rows stored after the message: the kept edit once,
    // or nothing when the refusal dropped it (a line, a grid row).
    table_rows end;
    int stores;
};

struct typing {
    // X at the end of the recipe's title; the body clicked.
    static void title(message_up& f) {
        f.recipe_tab();
        f.click_title();
        QTest::keyClick(f.page().title, Qt::Key_End);
        QTest::keyClicks(f.page().title, "X");
    }
    static void leave_title(message_up& f) { f.click_body(); }
    static void leave_page(message_up& f) { f.leave_page(); }
    // " Bake." at the end of the body; the title clicked.
    static void body(message_up& f) {
        f.recipe_tab();
        f.click_body();
        QTest::keyClick(f.page().Text1->viewport(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(f.page().Text1->viewport(), " Bake.");
    }
    static void leave_body(message_up& f) { f.click_title(); }
    // 5 for the quantity of Cake's line, open in the page's editors; the measure clicked. A
    // refused line shows what is stored again: nothing is left to store.
    static void line(message_up& f) {
        f.recipe_tab();
        f.click(f.page().ingred[0]);
        QLineEdit* qty = f.page().ing_flt_txtQty;
        ASSERT_TRUE(qty->isVisible());
        qty->selectAll();
        QTest::keyClicks(qty, "5");
    }
    static void leave_quantity(message_up& f) { f.click(f.page().ing_flt_txtMeasure); }
    // " organic" at the end of Milk's description, open in the grid's editor; its quantity's up
    // arrow pressed, which takes no focus; another row clicked. The views' return after the
    // message closes the row showing what is stored: the refused row's typing goes with it.
    static void description(message_up& f) {
        f.click_cell(1, 3);
        QLineEdit* desc = f.lists_grid().desc_brdr;
        ASSERT_TRUE(desc->isVisible());
        f.click(desc, {desc->width() - 4, desc->height() / 2});
        QTest::keyClicks(desc, " organic");
    }
    static void step_quantity(message_up& f) { f.click(f.lists_grid().qty_btn[0], {2, 2}); }
    static void leave_row(message_up& f) { f.click_cell(0, 2); }
};

const editor_case editors[] = {
    {"title",
     typing::title,
     typing::leave_title,
     typing::leave_page,
     {{"CakeX", "Mix."}, {"2"}, {"2%", "2"}, {" ", " "}, {" ", "1"}},
     1},
    {"body",
     typing::body,
     typing::leave_body,
     typing::leave_page,
     {{"Cake", "Mix. Bake."}, {"2"}, {"2%", "2"}, {" ", " "}, {" ", "1"}},
     1},
    {"ingredient_line",
     typing::line,
     typing::leave_quantity,
     typing::leave_page,
     {{"Cake", "Mix."}, {"2"}, {"2%", "2"}, {" ", " "}, {" ", "1"}},
     0},
    {"grid_description",
     typing::description,
     typing::step_quantity,
     typing::leave_row,
     {{"Cake", "Mix."}, {"2"}, {"2%", "2"}, {" ", " "}, {" ", "1"}},
     0},
};

struct message_case {
    editor_case editor;
    fault kind; // busy: another program's hold; full: the disk
};

void PrintTo(const message_case& c, std::ostream* os) {
    *os << c.editor.name;
}

std::vector<message_case> every_refusal() {
    std::vector<message_case> cases;
    for (fault k : {fault::busy, fault::full})
        for (const editor_case& e : editors)
            cases.push_back({e, k});
    return cases;
}

class refusal_message : public message_up, public ::testing::WithParamInterface<message_case> {};

} // namespace

// The action's store is refused once; a second try would go through, as when the hold ends or
// space is freed while the message is up.
TEST_P(refusal_message, stores_nothing_while_up_and_the_kept_edit_once_when_left_after) {
    const editor_case& c = GetParam().editor;
    c.type(*this);
    QApplication::processEvents();
    ASSERT_EQ(stores(), 0);
    env->boxes.answer(ans_ok);
    fail_statement(1, GetParam().kind);
    c.act(*this);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text,
              GetParam().kind == fault::busy ? held_elsewhere_text() : disk_full_text());
    EXPECT_EQ(stores_while_up, std::vector<int>{0})
        << "stored while the message said that nothing was changed";
    for (int i = 0; i < 3; ++i) // the views come back
        QApplication::processEvents();
    c.leave(*this);
    EXPECT_EQ(stored(), c.end);
    EXPECT_EQ(stores(), c.stores);
    EXPECT_EQ(env->boxes.shown.size(), 1u) << env->boxes.shown.back().text.toStdString();
    EXPECT_TRUE(env->terminations.empty());
}

INSTANTIATE_TEST_SUITE_P(editors, refusal_message, ::testing::ValuesIn(every_refusal()),
                         [](const auto& c) {
                             return std::string(c.param.kind == fault::busy ? "held_" : "full_") +
                                    c.param.editor.name;
                         });

// An editor left by an action that writes itself (another list chosen, the other view), while
// another program holds the database past the wait: the action's message, and then what the
// editor held is dropped with the refused action. The row or line shows what is stored, nothing
// typed before the message is stored later, and no second wait brings a second message, whether
// the hold ends before the message is answered or lasts beyond it.
namespace {

struct left_case {
    const char* name;
    std::function<void(message_up&)> type;
    std::function<void(message_up&)> leave;
    // What the edited row or line shows on the screen, as it stands and with the pane it is in
    // shown again.
    std::function<QString(message_up&)> shown_now;
    std::function<QString(message_up&)> shown;
    // What the database holds for it, as the row or line shows it.
    std::function<QString(message_up&)> stored;
};

QString milk_cell(message_up& f) {
    return f.win()->grid().Listview1->TextMatrix(1, 3).trimmed();
}
QString milk_stored(message_up&) {
    return scalar("SELECT \"Desc\" FROM groc_1 WHERE key_id = 1").toString().trimmed();
}
QString milk_date(message_up& f) {
    return f.win()->grid().Listview1->TextMatrix(1, 6).trimmed();
}
QString milk_date_stored(message_up&) {
    return date_text(scalar("SELECT Created FROM groc_1 WHERE key_id = 1").toString());
}
QString cake_line_now(message_up& f) {
    return f.page().ingred[0]->text().simplified();
}
QString cake_line_shown(message_up& f) {
    // The recipe shown again.
    f.click_tab(1);
    return cake_line_now(f);
}

// The line as the page shows it: quantity, measure, item and comment.
QString cake_line_stored(message_up&) {
    return QString("%1 %2 %3 %4")
        .arg(scalar("SELECT Qty FROM recipe_2 WHERE key_id = 10").toString(),
             scalar("SELECT Measure FROM recipe_2 WHERE key_id = 10").toString(),
             scalar("SELECT Item FROM recipe_2 WHERE key_id = 10").toString(),
             scalar("SELECT comment FROM recipe_2 WHERE key_id = 10").toString())
        .simplified();
}

// Z at the end of Milk's description, open in the grid's editor.
void type_in_milk(message_up& f) {
    f.click_cell(1, 3);
    QLineEdit* desc = f.lists_grid().desc_brdr;
    ASSERT_TRUE(desc->isVisible());
    f.click(desc, {desc->width() - 4, desc->height() / 2});
    QTest::keyClick(desc, Qt::Key_End);
    QTest::keyClicks(desc, "Z");
}

// Another date typed into Milk's expiry editor.
void type_milk_date(message_up& f) {
    f.click_cell(1, 6);
    QLineEdit* date = f.lists_grid().dp_brdr;
    ASSERT_TRUE(date->isVisible());
    date->selectAll();
    QTest::keyClicks(date, QLocale().toString(QDate(2033, 1, 2), QLocale::ShortFormat));
}

// " fine" at the end of the comment of Cake's line, open in the page's editors.
void type_in_cake_line(message_up& f) {
    f.recipe_tab();
    f.click(f.page().ingred[0]);
    QLineEdit* comment = f.page().ing_flt_txtDesc;
    ASSERT_TRUE(comment->isVisible());
    f.click(comment, {comment->width() - 4, comment->height() / 2});
    QTest::keyClick(comment, Qt::Key_End);
    QTest::keyClicks(comment, " fine");
}

// A click as a hand makes it: the release waits in the window system while the press's action
// waits for the database, and comes once its message has been answered.
void press_then_release(QWidget* on, QPoint at) {
    QTest::mousePress(on, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    QTest::mouseRelease(on, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// A quick click: the release is already waiting when the press's message is answered.
void quick_click(QWidget* on, QPoint at) {
    QTest::mousePress(on, Qt::LeftButton, {}, at);
    QTest::mouseRelease(on, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

void press_then_release_tab(message_up& f, int tab) {
    QTabBar* t = f.win()->TabStrip1[1];
    press_then_release(t, t->tabRect(tab).center());
}

// The stock tree's category.
void press_then_release_category(message_up& f) {
    tree_view* t = f.win()->stock().TreeView1;
    QTreeWidgetItem* other = t->node("cat0000");
    ASSERT_NE(other, nullptr);
    const QList<QTreeWidgetItem*> was = t->selectedItems();
    press_then_release(t->viewport(), t->visualItemRect(other).center());
    EXPECT_EQ(t->selectedItems(), was) << "the refused click chose the node";
}

void choose_market(message_up& f) {
    for (QAction* a : f.win()->mnu_list_list)
        if (a->isVisible() && a->text().contains("Market")) {
            ASSERT_TRUE(trigger_enabled(a));
        }
    QApplication::processEvents();
}

// The pane shown on each side stays, its tab, View command and stored choice with it.
void panes_stay(message_up& f, bool stock, bool grid) {
    EXPECT_EQ(g().tv_l_not_r, stock);
    EXPECT_EQ(g().lv_l_not_r, grid);
    EXPECT_EQ(f.win()->TabStrip1[0]->currentIndex(), stock ? 0 : 1);
    EXPECT_EQ(f.win()->TabStrip1[1]->currentIndex(), grid ? 0 : 1);
    EXPECT_EQ(f.win()->mnu_view_stock->isChecked(), stock);
    EXPECT_EQ(f.win()->mnu_view_rcp->isChecked(), !stock);
    EXPECT_EQ(f.win()->mnu_view_shoplist->isChecked(), grid);
    EXPECT_EQ(f.win()->mnu_view_rcpepages->isChecked(), !grid);
    EXPECT_EQ(f.win()->stock().TreeView1->isVisible(), stock);
    EXPECT_EQ(f.win()->grid().Listview1->isVisible(), grid);
    EXPECT_EQ(f.pref("tv_view"), stock ? "1" : "0");
    EXPECT_EQ(f.pref("lv_view"), grid ? "1" : "0");
}

// The stock tree's category clicked: the page or the row left for it.
void click_stock_tree(message_up& f) {
    tree_view* t = f.win()->stock().TreeView1;
    f.click(t->viewport(), t->visualItemRect(t->node("cat0000")).center());
}

// A View command chosen from the menu bar.
void view_command(message_up& f, QAction* command, bool stock, bool grid) {
    ASSERT_TRUE(trigger_enabled(command));
    QApplication::processEvents();
    panes_stay(f, stock, grid);
}

// The recipe tree shown on the left, then " fine" typed into Cake's line.
void type_in_cake_line_beside_the_recipes(message_up& f) {
    QTabBar* t = f.win()->TabStrip1[0];
    f.click(t, t->tabRect(1).center());
    ASSERT_FALSE(g().tv_l_not_r);
    type_in_cake_line(f);
}

QString grid_shown_again(message_up& f) {
    f.click_tab(0);
    return milk_cell(f);
}

const left_case left_cases[] = {
    {"grid_row_for_another_list", type_in_milk, choose_market, milk_cell, milk_cell, milk_stored},
    {"grid_row_for_the_recipe_view", type_in_milk,
     [](message_up& f) {
         QTabBar* t = f.win()->TabStrip1[1];
         quick_click(t, t->tabRect(1).center());
         panes_stay(f, true, true);
     },
     milk_cell, grid_shown_again, milk_stored},
    {"grid_row_for_the_recipe_tree", type_in_milk,
     [](message_up& f) {
         QTabBar* t = f.win()->TabStrip1[0];
         quick_click(t, t->tabRect(1).center());
         panes_stay(f, true, true);
     },
     milk_cell, grid_shown_again, milk_stored},
    {"grid_row_by_the_tab_key", type_in_milk,
     [](message_up& f) { QTest::keyClick(f.lists_grid().desc_brdr, Qt::Key_Tab); }, milk_cell,
     milk_cell, milk_stored},
    {"grid_date_entered", type_milk_date,
     [](message_up& f) { QTest::keyClick(f.lists_grid().dp_brdr, Qt::Key_Return); }, milk_date,
     milk_date, milk_date_stored},
    {"recipe_line_for_the_list_view", type_in_cake_line,
     [](message_up& f) {
         press_then_release_tab(f, 0);
         panes_stay(f, true, false);
     },
     cake_line_now, cake_line_shown, cake_line_stored},
    {"recipe_line_for_the_view_command", type_in_cake_line,
     [](message_up& f) { view_command(f, f.win()->mnu_view_shoplist, true, false); }, cake_line_now,
     cake_line_shown, cake_line_stored},
    {"recipe_line_for_the_stock_list_command", type_in_cake_line_beside_the_recipes,
     [](message_up& f) { view_command(f, f.win()->mnu_view_stock, false, false); }, cake_line_now,
     cake_line_now, cake_line_stored},
    {"grid_row_for_the_recipe_pages_command", type_in_milk,
     [](message_up& f) { view_command(f, f.win()->mnu_view_rcpepages, true, true); }, milk_cell,
     milk_cell, milk_stored},
    {"grid_row_for_the_recipes_list_command", type_in_milk,
     [](message_up& f) { view_command(f, f.win()->mnu_view_rcp, true, true); }, milk_cell,
     milk_cell, milk_stored},
    {"recipe_line_by_the_tab_key", type_in_cake_line,
     [](message_up& f) { QTest::keyClick(f.page().ing_flt_txtDesc, Qt::Key_Tab); }, cake_line_now,
     cake_line_shown, cake_line_stored},
    {"recipe_line_for_the_stock_tree", type_in_cake_line, press_then_release_category,
     cake_line_now, cake_line_shown, cake_line_stored},
};

struct left_param {
    left_case c;
    held kind;
    bool hold_ends_first; // the hold ends before the message is answered
};

std::vector<left_param> every_leaving() {
    std::vector<left_param> all;
    for (const left_case& c : left_cases)
        for (held k : {held::writers_only, held::readers_too})
            for (bool ends_first : {true, false})
                all.push_back({c, k, ends_first});
    return all;
}

void PrintTo(const left_param& p, std::ostream* os) {
    *os << p.c.name;
}

class left_by_an_action : public message_up, public ::testing::WithParamInterface<left_param> {};

} // namespace

TEST_P(left_by_an_action, drops_what_the_editor_held_and_asks_no_second_wait) {
    const left_param& p = GetParam();
    p.c.type(*this);
    QApplication::processEvents();
    const table_rows before = stored();
    const QString stored_text = p.c.stored(*this);
    env->boxes.answer(ans_ok);
    {
        outside_lock hold(env->db_file(), -1, p.kind);
        seed("PRAGMA busy_timeout = 50"); // the program's wait, short for the test
        if (p.hold_ends_first) while_up = [&hold] { hold.release(); };
        p.c.leave(*this);
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].text, held_elsewhere_text());
        // Answered, the row or line is closed at once on what is stored, the hold lasting or not:
        // no editor is left open for typing that the hold's end would close.
        EXPECT_FALSE(lists_grid().overlay_open());
        EXPECT_FALSE(lists_grid().dp_brdr->isVisible());
        EXPECT_FALSE(page().editors_open());
        EXPECT_FALSE(page().ing_flt_txtDesc->isVisible());
        EXPECT_EQ(p.c.shown_now(*this), stored_text);
        // The menu bar takes the focus and gives it back: nothing is left to store or read.
        QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
        if (QApplication::focusWidget() == w->menuBar()) {
            QTest::keyClick(w->menuBar(), Qt::Key_Down);
            for (int i = 0; i < 2; ++i)
                if (QWidget* menu = QApplication::activePopupWidget())
                    QTest::keyClick(menu, Qt::Key_Escape);
                else
                    QTest::keyClick(w->menuBar(), Qt::Key_Escape);
        }
        EXPECT_EQ(env->boxes.shown.size(), 1u) << "a second wait without an action of the user's";
        // The window answers while the hold lasts: events go on being taken.
        for (int i = 0; i < 5; ++i)
            QTest::qWait(20);
    }
    auto* again = w->findChild<QTimer*>(QStringLiteral("show_stored"));
    ASSERT_NE(again, nullptr);
    // The Tab key leaves a line for the body: the views' return waits until the user leaves it.
    if (in_recipe_text()) {
        expect_the_return_to_wait();
        leave_recipe_text();
    }
    EXPECT_TRUE(QTest::qWaitFor([again] { return !again->isActive(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(stores(), 0) << "stored after the message";
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(p.c.shown(*this), stored_text) << "the screen shows what is not stored";
    // Another row clicked: nothing typed before the message is left to store.
    click_cell(0, 2);
    EXPECT_EQ(stores(), 0);
    EXPECT_EQ(env->boxes.shown.size(), 1u) << env->boxes.shown.back().text.toStdString();
    EXPECT_TRUE(env->terminations.empty());
}

INSTANTIATE_TEST_SUITE_P(editors, left_by_an_action, ::testing::ValuesIn(every_leaving()),
                         [](const auto& i) {
                             return std::string(i.param.c.name) +
                                    (i.param.kind == held::writers_only ? "_writes_held"
                                                                        : "_all_held") +
                                    (i.param.hold_ends_first ? "_ending_first" : "_lasting");
                         });

// A click on a line whose leaving of the open line was refused ends with the refusal: the next
// click on a line is a click, and opens it.
namespace {
class two_lines : public message_up, public ::testing::WithParamInterface<held> {
  protected:
    void SetUp() override {
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (11, 1, -1, 'sugar', '1', 'cup', ' ', 1)");
        message_up::SetUp();
    }
};
} // namespace

TEST_P(two_lines, the_click_after_a_refused_click_on_another_line_opens_it) {
    // " fine" typed into the comment of the second line, open in the editors.
    recipe_tab();
    ASSERT_EQ(page().ingred.size(), 2u);
    click(page().ingred[1]);
    QLineEdit* comment = page().ing_flt_txtDesc;
    ASSERT_TRUE(comment->isVisible());
    QTest::keyClicks(comment, " fine");
    env->boxes.answer(ans_ok);
    {
        outside_lock hold(env->db_file(), -1, GetParam());
        seed("PRAGMA busy_timeout = 50");
        press_then_release(page().ingred[0], {5, 5});
        ASSERT_EQ(env->boxes.shown.size(), 1u);
    }
    auto* again = w->findChild<QTimer*>(QStringLiteral("show_stored"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([again] { return !again->isActive(); }, 5000));
    click(page().ingred[0]);
    ASSERT_TRUE(page().editors_open()) << "the click did not open the line";
    QLineEdit* qty = page().ing_flt_txtQty;
    qty->selectAll();
    QTest::keyClicks(qty, "3");
    click_title();
    EXPECT_EQ(scalar("SELECT Qty FROM recipe_2 WHERE key_id = 10").toString(), "3");
    EXPECT_EQ(scalar("SELECT comment FROM recipe_2 WHERE key_id = 11").toString(), " ");
    EXPECT_EQ(page().ingred[0]->text().simplified(), "3 cup flour");
    EXPECT_EQ(env->boxes.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(lines, two_lines, ::testing::Values(held::writers_only, held::readers_too),
                         [](const auto& i) {
                             return std::string(i.param == held::writers_only ? "writes_held"
                                                                              : "all_held");
                         });

// The hold lasts beyond the message, and the user goes on working after it: a row opened again, a
// new line, the body. The views' return when the hold ends waits while they work there, and the
// keys typed across the end land where they were typed; once the user leaves by their own action,
// what they typed is stored and shown, and the focus stays where they put it.
namespace {

struct after_ok_case {
    const char* name;
    // The edit whose leaving is refused; then, after the message, where the user goes on.
    std::function<void(message_up&)> type, leave, go_on;
    // The field typed into, and what it holds once the letters are in.
    std::function<QWidget*(message_up&)> field;
    std::function<QString(message_up&)> text;
    // Left by the user's own action, and what is stored and shown then.
    std::function<void(message_up&)> leave_after;
    std::function<QString(message_up&)> stored, shown;
    QString end;
};

QString body_text(message_up& f) {
    return f.page().Text1->toPlainText();
}

const after_ok_case after_ok_cases[] = {
    {"grid_row_opened_again", type_in_milk,
     [](message_up& f) { QTest::keyClick(f.lists_grid().desc_brdr, Qt::Key_Tab); },
     [](message_up& f) {
         f.click_cell(1, 3);
         QLineEdit* desc = f.lists_grid().desc_brdr;
         ASSERT_TRUE(desc->isVisible());
         f.click(desc, {desc->width() - 4, desc->height() / 2});
         QTest::keyClick(desc, Qt::Key_End);
     },
     [](message_up& f) -> QWidget* { return f.lists_grid().desc_brdr; },
     [](message_up& f) { return f.lists_grid().desc_brdr->text().trimmed(); },
     [](message_up& f) { QTest::keyClick(f.lists_grid().desc_brdr, Qt::Key_Return); }, milk_stored,
     milk_cell, "%12345678"},
    {"body_typed_in", type_in_cake_line,
     [](message_up& f) { QTest::keyClick(f.page().ing_flt_txtDesc, Qt::Key_Tab); },
     [](message_up& f) {
         f.click_body();
         QTest::keyClick(f.page().Text1->viewport(), Qt::Key_End, Qt::ControlModifier);
     },
     [](message_up& f) -> QWidget* { return f.page().Text1; }, body_text, click_stock_tree,
     [](message_up&) { return scalar("SELECT r_body FROM recipe_1 WHERE key_id = 1").toString(); },
     body_text, "ix.12345678"},
    {"title_typed_in", type_in_cake_line,
     [](message_up& f) { QTest::keyClick(f.page().ing_flt_txtDesc, Qt::Key_Tab); },
     [](message_up& f) {
         f.click_title();
         QTest::keyClick(f.page().title, Qt::Key_End);
     },
     [](message_up& f) -> QWidget* { return f.page().title; },
     [](message_up& f) { return f.page().title->text(); }, click_stock_tree,
     [](message_up&) { return scalar("SELECT r_name FROM recipe_1 WHERE key_id = 1").toString(); },
     [](message_up& f) { return f.page().title->text(); }, "ake12345678"},
    {"new_line_begun", type_in_cake_line,
     [](message_up& f) { QTest::keyClick(f.page().ing_flt_txtDesc, Qt::Key_Tab); },
     [](message_up& f) {
         ASSERT_TRUE(trigger_enabled(f.win()->mnu_recipe_add_ingred));
         QApplication::processEvents();
         ASSERT_TRUE(f.page().editors_open());
         QTest::keyClicks(f.page().ing_flt_txtQty, "2");
     },
     [](message_up& f) -> QWidget* { return f.page().ing_flt_txtQty; },
     [](message_up& f) { return f.page().ing_flt_txtQty->text().trimmed(); },
     [](message_up& f) {
         QLineEdit* item = f.page().ing_flt_txtItem;
         f.click(item);
         item->selectAll();
         QTest::keyClicks(item, "salt");
         click_stock_tree(f);
     },
     [](message_up&) {
         return scalar("SELECT Qty || ' ' || Item FROM recipe_2 WHERE key_id <> 10").toString();
     },
     [](message_up& f) {
         return f.page().ingred.size() > 1 ? f.page().ingred[1]->text().simplified() : QString();
     },
     "12345678 salt"},
};

void PrintTo(const after_ok_case& c, std::ostream* os) {
    *os << c.name;
}

class return_after_ok : public message_up, public ::testing::WithParamInterface<after_ok_case> {};

} // namespace

TEST_P(return_after_ok, waits_while_the_user_works_and_keeps_the_keys_and_the_focus) {
    const after_ok_case& c = GetParam();
    c.type(*this);
    QApplication::processEvents();
    env->boxes.answer(ans_ok);
    auto again = [this] { return w->findChild<QTimer*>(QStringLiteral("show_stored")); };
    {
        // A hold on writing only: the user can open rows and lines while it lasts.
        outside_lock hold(env->db_file(), -1, held::writers_only);
        seed("PRAGMA busy_timeout = 50");
        c.leave(*this);
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        c.go_on(*this);
        QWidget* field = c.field(*this);
        ASSERT_EQ(QApplication::focusWidget(), field)
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : "none");
        // A letter every tenth of a second, to the focus as a keyboard sends it; the hold ends
        // after the third, and the return's turns come while the rest are typed.
        for (const char letter : std::string("12345678")) {
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(to, nullptr);
            QTest::keyClick(to, letter);
            if (letter == '3') hold.release();
            QTest::qWait(150);
        }
        EXPECT_EQ(QApplication::focusWidget(), field) << "the focus moved under the typing";
        EXPECT_TRUE(field->isVisible());
        EXPECT_TRUE(c.text(*this).endsWith("12345678")) << c.text(*this).toStdString();
        ASSERT_NE(again(), nullptr);
        EXPECT_TRUE(again()->isActive()) << "the return ran while the user worked";
        // A typo put right: Delete takes a letter of the text, not the row's entry.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    }
    c.leave_after(*this);
    QWidget* left_for = QApplication::focusWidget();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !again()->isActive(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), left_for) << "the return moved the focus";
    EXPECT_EQ(c.stored(*this).trimmed(), c.end);
    EXPECT_EQ(c.shown(*this), c.end);
    EXPECT_EQ(env->boxes.shown.size(), 1u) << env->boxes.shown.back().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(editors, return_after_ok, ::testing::ValuesIn(after_ok_cases),
                         [](const auto& i) { return std::string(i.param.name); });

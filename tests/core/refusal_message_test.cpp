// A refusal's message (another program holding the database, or its disk full) takes the
// activation from the window the user typed in, as a real box does, and with it the focus from an
// editor that stores what it holds when it is left. While the message is up nothing is stored: not
// the refused edit a second time, nor what that editor holds. What was kept is stored once, when
// it is left after the message.
#include "lists/lists_window.h"

#include "core/actions.h"
#include "recipes/recipe_page.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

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
            const box_reply r = env->boxes.respond(b);
            stores_while_up.push_back(stores());
            return r;
        });
    }

  public:
    std::vector<int> stores_while_up;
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
    // or nothing when the refusal dropped it.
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
    // arrow pressed, which takes no focus; another row clicked (the views' return after the
    // message has closed the row already, storing it).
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
     {{"Cake", "Mix."}, {"2"}, {"2% organic", "2"}, {" ", " "}, {" ", "1"}},
     1},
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

// Closing the program while another program holds the database, with something typed and not yet
// stored: the store is refused, what was typed is dropped without a box, and the close goes on to
// its end (the window's state written, the connection closed, the program ended).
#include "lists/lists_window.h"

#include "recipes/recipe_page.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

using namespace pt;
using namespace pt::test;

namespace {

// The lists' window (Weekly shown: Eggs, Milk) over a recipe Cake of one line.
class closing_held : public lists_window {
  public:
    frmmain* win() const { return w; }

  protected:
    void SetUp() override {
        seed_cake();
        lists_window::SetUp();
    }

  public:
    table_rows stored() {
        table_rows all = rows_of("groc_1", {"key_id", "\"Desc\"", "Qty", "aisle"});
        for (const auto& t : {rows_of("recipe_1", {"key_id", "r_name", "r_body"}),
                              rows_of("recipe_2", {"key_id", "Item", "Qty", "Measure"})})
            all.insert(all.end(), t.begin(), t.end());
        return all;
    }
    void click_recipe_tab() {
        QTabBar* t = w->TabStrip1[1];
        QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(1).center());
        QApplication::processEvents();
    }
};

// What the user leaves typed and not yet stored when closing.
struct left_typed {
    const char* name;
    std::function<void(closing_held&)> type;
    held kind;
};

void row_description(closing_held& f) {
    list_grid& lg = f.win()->grid();
    flex_grid* g = lg.Listview1;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      QPoint(g->columnViewportPosition(3) + 5, g->rowViewportPosition(1) + 5));
    ASSERT_TRUE(lg.desc_brdr->isVisible());
    QTest::mouseClick(lg.desc_brdr, Qt::LeftButton, {},
                      QPoint(lg.desc_brdr->width() - 4, lg.desc_brdr->height() / 2));
    QTest::keyClicks(lg.desc_brdr, " organic");
}

void recipe_body(closing_held& f) {
    f.click_recipe_tab();
    QTextEdit* body = f.win()->page().Text1;
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::keyClicks(body->viewport(), "Bake. ");
}

void recipe_line(closing_held& f) {
    f.click_recipe_tab();
    QTest::mouseClick(f.win()->page().ingred[0], Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    QLineEdit* qty = f.win()->page().ing_flt_txtQty;
    ASSERT_TRUE(qty->isVisible());
    qty->selectAll();
    QTest::keyClicks(qty, "5");
}

const left_typed cases[] = {
    {"row_description", row_description, held::readers_too},
    {"row_description_while_written", row_description, held::writers_only},
    {"recipe_body", recipe_body, held::readers_too},
    {"recipe_body_while_written", recipe_body, held::writers_only},
    {"recipe_line", recipe_line, held::readers_too},
    {"recipe_line_while_written", recipe_line, held::writers_only},
};

void PrintTo(const left_typed& c, std::ostream* os) {
    *os << c.name;
}

class closing_while_held : public closing_held, public ::testing::WithParamInterface<left_typed> {};

} // namespace

TEST_P(closing_while_held, drops_what_is_refused_and_still_ends) {
    const table_rows before = stored();
    GetParam().type(*this);
    put("wstate", " 0"); // a close writes it without the blank
    {
        outside_lock hold(env->db_file(), -1, GetParam().kind);
        seed("PRAGMA busy_timeout = 50"); // the program's wait, short for the test
        QCloseEvent e; // what the window system sends for a click on the close box
        QApplication::sendEvent(w->windowHandle(), &e);
        QApplication::processEvents();
        EXPECT_EQ(env->terminations, std::vector<int>{0});
        EXPECT_TRUE(env->boxes.shown.empty()) << env->boxes.shown.front().text.toStdString();
        EXPECT_EQ(pref("wstate"), "0");
        EXPECT_FALSE(conn_is_open());
    }
    open_conn(env->app_folder());
    EXPECT_EQ(stored(), before);
}

INSTANTIATE_TEST_SUITE_P(left_typed, closing_while_held, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

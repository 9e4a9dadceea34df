// What is typed on one recipe's page and left in hand there (a new line or a line's edit still
// open in the editors, a title still being typed) is stored under that recipe, once, by every way
// that puts another recipe on the page or takes that recipe away.
#include "recipe_window_support.h"

#include "app/new_item_rcp.h"
#include "stock/find_item.h"
#include "stock/move_item.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace pt;
using namespace pt::test;

namespace {

class page_left;

// A way to put another recipe on the page: what it needs first (the database free, nothing
// typed yet), and the way itself, taken with the typing still in hand.
struct leave_way {
    const char* name;
    void (page_left::*before)();
    void (page_left::*act)();
    short shows; // the recipe on the page afterwards
    bool deletes_soup = false;
};

// What the user leaves in hand on Soup's page, and how it changes Soup's stored rows.
struct in_hand {
    const char* name;
    void (page_left::*type)();
    void (*stored)(table_rows& lines, QString& soup_name);
};

// Soup (1: "1 cup water") and Stew (2: "2 lb beef"), in the same folder; the page shows Soup.
class page_left : public recipe_window,
                  public ::testing::WithParamInterface<std::tuple<leave_way, in_hand>> {
  protected:
    void SetUp() override {
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (0, 'OTHER')");
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES "
             "(1, 'Soup', 'Simmer.', '13'), (2, 'Stew', 'Brown.', '13')");
        add_line(10, 1, 0, "1", "cup", "water", " ");
        add_line(20, 2, 0, "2", "lb", "beef", " ");
        start_on_recipe(1);
        ASSERT_EQ(page().title->text(), "Soup");
    }

  public:
    // ---- The ways
    void none() {}
    find_item* finder() { return w->findChild<find_item*>(); }
    // The window comes to the front as the user's click on it brings it.
    void activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }
    // Tools > Find > Recipe(s), a name typed.
    void open_finder(const char* text) {
        ASSERT_TRUE(trigger_enabled(w->mnu_tools_find_recipe));
        find_item* f = finder();
        ASSERT_NE(f, nullptr);
        activate(f);
        QTest::keyClicks(f->Text1, text);
    }
    void press_find_button() {
        find_item* f = finder();
        activate(f);
        QTest::mouseClick(f->Command1[0], Qt::LeftButton);
        QApplication::processEvents();
    }
    void find_now_stew() {
        open_finder("Stew");
        press_find_button();
        EXPECT_EQ(finder()->Label2->text(), "1 recipe found");
    }
    // "S" finds Soup, then Stew: Soup is found and the user goes back to its page.
    void find_soup() {
        open_finder("S");
        press_find_button();
        ASSERT_EQ(finder()->Label2->text(), "1 of 2 recipes found");
        activate(w);
    }
    void find_next() { press_find_button(); }
    void new_recipe() {
        on_next_window<new_item_rcp>([](new_item_rcp& d) {
            QTest::keyClicks(d.Text1, "Pie");
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        });
        ASSERT_TRUE(trigger_enabled(w->mnu_recipe_new));
        QApplication::processEvents();
    }
    void click_node(short key) {
        click_recipe_node(w->rtree(), key);
        QApplication::processEvents();
    }
    void click_stew() { click_node(2); }
    // A click on Soup's own node, then the arrow key down to Stew.
    void key_down_to_stew() {
        click_node(1);
        QTest::keyClick(w->rtree().TreeView1, Qt::Key_Down);
        QApplication::processEvents();
    }
    void delete_soup() {
        env->boxes.answer(ans_yes);
        ASSERT_TRUE(trigger_enabled(w->mnu_recipe_del));
        QApplication::processEvents();
        ASSERT_EQ(env->boxes.shown.size(), 1u);
    }
    // Recipes > Move recipe, to the first folder.
    void move_soup() {
        on_next_window<move_item>([](move_item& d) {
            d.Combo1->setCurrentIndex(0);
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        });
        ASSERT_TRUE(trigger_enabled(w->mnu_recipe_move));
        QApplication::processEvents();
        ASSERT_EQ(scalar("SELECT cat FROM recipe_1 WHERE key_id = 1").toString(), "01");
    }

    // ---- What is left in hand on Soup's page
    static QWidget* focus() { return QApplication::focusWidget(); }
    void tab() {
        QTest::keyPress(focus(), Qt::Key_Tab);
        QTest::keyRelease(focus(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Ctrl+I, Tab, Tab, "thyme", and the line not left.
    void new_line() {
        QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(page().ing_flt_txtQty->hasFocus());
        tab();
        tab();
        ASSERT_TRUE(page().ing_flt_txtItem->hasFocus());
        QTest::keyClicks(focus(), "thyme");
    }
    // Soup's line opened and its quantity typed over, the line not left.
    void line_edit() {
        QLabel* line = page().ingred[0];
        pointer_press(line, QPoint(5, 5));
        pointer_release(line, QPoint(5, 5));
        QApplication::processEvents();
        QLineEdit* qty = page().ing_flt_txtQty;
        ASSERT_TRUE(qty->hasFocus());
        qty->selectAll();
        QTest::keyClicks(qty, "3");
    }
    // The title typed on, the title not left.
    void title_edit() {
        QLineEdit* title = page().title;
        pointer_press(title, QPoint(5, 5));
        pointer_release(title, QPoint(5, 5));
        QApplication::processEvents();
        ASSERT_TRUE(title->hasFocus());
        QTest::keyClick(title, Qt::Key_End);
        QTest::keyClicks(title, " pot");
    }

    // ---- What is stored and shown
    // Every ingredient line as its recipe and the text the page gives it, sorted (a new line
    // takes the lowest free key).
    static table_rows lines() {
        table_rows out;
        for (const auto& r : rows_of("recipe_2", {"r_ref", "Qty", "Measure", "Item"})) {
            QStringList parts;
            for (size_t k = 1; k < r.size(); ++k)
                if (!r[k].trimmed().isEmpty()) parts << r[k].trimmed();
            out.push_back({r[0], parts.join(' ')});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static table_rows recipes() { return rows_of("recipe_1", {"key_id", "r_name"}); }
    // The page: its title and the lines it shows, and whether its editors are open.
    std::vector<QString> page_shows() {
        std::vector<QString> seen{page().title->text()};
        for (QLabel* l : page().ingred)
            if (l->isVisible()) seen.push_back(l->text());
        if (page().editors_open()) seen.push_back("editors open");
        return seen;
    }
    // What the page of a recipe shows from what is stored: its name and its lines in order.
    static std::vector<QString> stored_page(short key) {
        std::vector<QString> seen{scalar("SELECT r_name FROM recipe_1 WHERE key_id = ?", {key})
                                      .toString()
                                      .trimmed()};
        QSqlQuery q(conn());
        q.prepare("SELECT Qty, Measure, Item FROM recipe_2 WHERE r_ref = ? ORDER BY \"Order\"");
        q.addBindValue(key);
        EXPECT_TRUE(q.exec());
        while (q.next()) {
            QStringList parts;
            for (int k = 0; k < 3; ++k)
                if (!q.value(k).toString().trimmed().isEmpty())
                    parts << q.value(k).toString().trimmed();
            seen.push_back(parts.join(' '));
        }
        return seen;
    }
};

void added_thyme(table_rows& l, QString&) {
    l.push_back({"1", "thyme"});
}
void three_cups(table_rows& l, QString&) {
    l[0][1] = "3 cup water";
}
void soup_pot(table_rows&, QString& name) {
    name = "Soup pot";
}

const leave_way leave_ways[] = {
    {"find_now", &page_left::none, &page_left::find_now_stew, 2},
    {"find_next", &page_left::find_soup, &page_left::find_next, 2},
    {"new_recipe", &page_left::none, &page_left::new_recipe, 3},
    {"tree_click", &page_left::none, &page_left::click_stew, 2},
    {"tree_key", &page_left::none, &page_left::key_down_to_stew, 2},
    {"delete_shown", &page_left::none, &page_left::delete_soup, 2, true},
    {"move_shown", &page_left::none, &page_left::move_soup, 1},
};

const in_hand in_hands[] = {
    {"new_line", &page_left::new_line, added_thyme},
    {"line_edit", &page_left::line_edit, three_cups},
    {"title_edit", &page_left::title_edit, soup_pot},
};

void PrintTo(const leave_way& w, std::ostream* os) {
    *os << w.name;
}
void PrintTo(const in_hand& h, std::ostream* os) {
    *os << h.name;
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<leave_way, in_hand>>& p) {
    return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
}

} // namespace

TEST_P(page_left, what_was_typed_in_hand_is_stored_under_its_recipe_once) {
    const auto& [way, hand] = GetParam();
    (this->*way.before)();
    table_rows expected_lines = lines();
    QString soup = "Soup";
    hand.stored(expected_lines, soup);
    std::sort(expected_lines.begin(), expected_lines.end());
    table_rows expected_recipes{{"1", soup}, {"2", "Stew"}};
    if (way.shows == 3) expected_recipes.push_back({"3", "Pie"});
    if (way.deletes_soup) {
        expected_recipes.erase(expected_recipes.begin());
        std::erase_if(expected_lines, [](const auto& r) { return r[0] == "1"; });
    }

    (this->*hand.type)();
    (this->*way.act)();

    EXPECT_EQ(lines(), expected_lines);
    EXPECT_EQ(recipes(), expected_recipes);
    EXPECT_EQ(page_shows(), stored_page(way.shows));
    // Closed and started again: nothing more was stored, and the page comes back as it was.
    restart();
    EXPECT_EQ(page_shows(), stored_page(way.shows));
    EXPECT_EQ(lines(), expected_lines);
    EXPECT_EQ(recipes(), expected_recipes);
}

INSTANTIATE_TEST_SUITE_P(ways, page_left,
                         ::testing::Combine(::testing::ValuesIn(leave_ways),
                                            ::testing::ValuesIn(in_hands)),
                         case_name);

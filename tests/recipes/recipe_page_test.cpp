/*
 * Tests the recipe page through the `recipes` fixture. Each test seeds the database with seed and
 * add_line, drives the page, tree and window with clicks, keys or direct calls, then checks
 * widgets, stored rows and prefs. Covered areas are line loading and renumbering, light and box
 * pictures, positions, wrapping at each text size, body and title editing with their save on
 * leave, refusal of empty titles, tooltips, scrolling and the floating editors. The parameterised
 * wrapped_lines suite runs one layout check across six ways of bringing Chili to the page.
 */
#include "recipe_window_support.h"

#include "platform/pictures.h"
#include "recipes/recipe_store.h"
#include "recipes/recipe_text.h"
#include "support/drag.h"

#include <functional>

using namespace pt;
using namespace pt::test;

namespace {
// Compares the label's pixmap with bitmap(id) as images, so two pixmaps with equal pixels match
// even when they are different objects.
bool same_picture(const QLabel* l, int id) {
    return l->pixmap().toImage() == bitmap(id).toImage();
}
} // namespace

// Opening renumbers the stored order of recipe 1's lines to 0, 1 and 2 with no gap, while the row
// with key 20 keeps its own 0.
TEST_F(recipes, the_start_shows_the_saved_recipe_with_its_lines_in_order_renumbered) {
    EXPECT_EQ(page().title->text(), "Chili");
    EXPECT_EQ(tag(page().title), "1");
    EXPECT_EQ(line_texts(), (QStringList{"1 lb. beef", "2 can Kidney beans drained", "onion"}));
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "\"Order\""}),
              (table_rows{{"10", "1"}, {"11", "0"}, {"12", "2"}, {"20", "0"}}));
    EXPECT_EQ(tag(page().ingred[1]), " 25^ 1^Kidney beans");
    EXPECT_EQ(tag(page().lite[1]), "10");
    EXPECT_EQ(tag(page().Check1[1]), "4");
    EXPECT_EQ(tag(page().Check1[0]), "-1");
    EXPECT_EQ(page().ingred[0]->toolTip(), "Unlisted stock item");
    EXPECT_EQ(page().ingred[1]->toolTip(), "Kidney beans - Not listed :: Canned category");
    // The toolbar tooltips carry the open recipe's name.
    EXPECT_EQ(w->Toolbar1->tooltip(10), "Print Chili recipe");
    EXPECT_EQ(w->Toolbar1->tooltip(11), "Preview Chili recipe");
    EXPECT_EQ(page().Text1->toPlainText(), "Brown the beef.");
    EXPECT_EQ(page().Text1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(tag(page().Text1), "clean");
    EXPECT_EQ(tag(w->Frame1), "clean");
    EXPECT_FALSE(page().title->isReadOnly());
    // Lights and boxes: the stock item on no list, the others not stock items.
    const int pc = g().page_color;
    // Expected picture ids are a base id plus g().page_color, so the same check holds at any page
    // colour.
    EXPECT_TRUE(same_picture(page().lite[1], 175 + pc));
    EXPECT_TRUE(same_picture(page().lite[0], 171 + pc));
    EXPECT_TRUE(same_picture(page().Check1[0], 113 + pc));
    // Lines step down the page, each light beside its text, the body below them.
    EXPECT_EQ(tw_top(page().ingred[1]) - tw_top(page().ingred[0]), 300);
    // The first line sits at 600, as the empty recipe shows, so the third is 600 plus two steps of
    // 300, giving 1200.
    EXPECT_EQ(tw_top(page().lite[2]), 1200);
    EXPECT_EQ(tw_top(page().Text1), 1900);
}

// Opens 2, 1, 3 and 2 again by tree click. Going from Salad's four lines back to one checks that
// widgets left over from a longer recipe are hidden and that no earlier state stays on reused
// rows.
TEST_F(recipes, recipes_opened_in_turn_show_only_their_own_lines_and_are_stored) {
    // Kidney beans to buy on two lists: Chili's second line has its box disabled.
    seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Home', 1), (2, 'Work', 1)");
    seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (1, 'Kidney beans', 1), "
         "(2, 'Kidney beans', 1)");
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 1, 4, 1), (2, 2, 4, 2)");
    seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (3, 'Salad', 'Toss.', '13')");
    add_line(30, 3, 0, "1", " ", "lettuce", " ");
    add_line(31, 3, 1, "2", " ", "tomatoes", " ");
    add_line(32, 3, 2, "1", "tbsp", "oil", " ");
    add_line(33, 3, 3, " ", " ", "salt", " ");
    // Reloads the recipe tree so the seeded Salad has a node that open_by_click can reach.
    tree().recip_load(false);
    const int pc = g().page_color;
    struct opening {
        short key;
        QStringList lines;
        QString stored;
    } openings[] = {
        {2, {"6 apples"}, " 2"},
        {1, {"1 lb. beef", "2 can Kidney beans drained", "onion"}, " 1"},
        {3, {"1 lettuce", "2 tomatoes", "1 tbsp oil", "salt"}, " 3"},
        {2, {"6 apples"}, " 2"},
    };
    for (const opening& o : openings) {
        open_by_click(o.key);
        EXPECT_EQ(tag(page().title), QString::number(o.key));
        EXPECT_EQ(line_texts(), o.lines) << o.key;
        EXPECT_EQ(page().ingred.size(), size_t(o.lines.size())) << o.key;
        EXPECT_EQ(page().line_count(), o.lines.size()) << o.key;
        // The pref holds the open key with a leading blank, e.g. " 2" for key 2.
        EXPECT_EQ(pref("arcp"), o.stored);
        // Item 4 has to-get rows on both active lists, so Chili's second box is disabled and its
        // tooltip names both lists.
        if (o.key == 1) {
            EXPECT_FALSE(page().Check1[1]->isEnabled());
            EXPECT_TRUE(same_picture(page().Check1[1], 130 + pc));
            EXPECT_EQ(page().ingred[1]->toolTip(),
                      "Kidney beans - Active On Home list :: Active On Work list :: Canned "
                      "category");
        }
        // Salad's rows reuse the widgets Chili left behind, so every light, box, tooltip, tag and
        // objectName on all four rows must have been reset.
        if (o.key == 3) {
            // The second line is no stock item: nothing of Chili's second line stays on it.
            for (size_t j = 0; j < 4; ++j) {
                EXPECT_TRUE(page().lite[j]->isVisible()) << j;
                EXPECT_TRUE(page().Check1[j]->isEnabled()) << j;
                EXPECT_TRUE(same_picture(page().lite[j], 171 + pc)) << j;
                EXPECT_TRUE(same_picture(page().Check1[j], 113 + pc)) << j;
                EXPECT_EQ(page().ingred[j]->toolTip(), "Unlisted stock item") << j;
                EXPECT_EQ(tag(page().Check1[j]), "-1") << j;
                EXPECT_EQ(page().ingred[j]->objectName(), QString("ingred[%1]").arg(j));
            }
            // The 300 step also holds between reused rows and newly made ones.
            EXPECT_EQ(tw_top(page().ingred[3]) - tw_top(page().ingred[2]), 300);
        }
    }
    // Every line the page put aside is hidden: no reader or click reaches it.
    int shown_lines = 0;
    // Counts only direct children of Frame3 named "ingred[", so Apple pie's single line must be
    // the only one visible after Salad.
    for (QLabel* l : page().Frame3->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (l->objectName().startsWith("ingred[") && l->isVisible()) ++shown_lines;
    EXPECT_EQ(shown_lines, 1);
}

TEST_F(recipes, a_recipe_without_lines_keeps_one_hidden_template_line) {
    // Like the other direct calls, arcp is set to the key before set_recipe; the pref then reads "
    // 2".
    g().arcp = 2;
    seed("DELETE FROM recipe_2 WHERE r_ref = 2");
    page().set_recipe(2);
    // With no rows under it, the recipe still keeps one ingred widget, hidden, whose light and box
    // keep their places: the box sits 12 below the light at 600, and the body starts at 1000.
    EXPECT_EQ(page().ingred.size(), 1u);
    EXPECT_FALSE(page().ingred[0]->isVisible());
    EXPECT_EQ(tw_top(page().lite[0]), 600);
    EXPECT_EQ(tw_top(page().Check1[0]), 612);
    EXPECT_EQ(tag(page().lite[0]), "-1");
    EXPECT_EQ(tw_top(page().Text1), 1000);
    EXPECT_TRUE(page().title->isVisible());
    EXPECT_EQ(page().title->text(), "Apple pie");
    EXPECT_EQ(pref("arcp"), " 2");
}

// Each case gives a status code, the base light and tick ids and whether the box stays enabled;
// each case runs at page colours 0 and 2 to prove the offset is applied.
TEST_F(recipes, lights_and_boxes_follow_the_status_code) {
    struct {
        short code;
        int light, tick;
        bool enabled;
    } cases[] = {{5, 175, 113, true},
                 {6, 183, 113, true},
                 {7, 179, 122, true},
                 {8, 179, 130, false},
                 {9, 171, 113, true}};
    for (short pc : {0, 2}) {
        g().page_color = pc;
        for (const auto& c : cases) {
            page().set_lites(1, c.code);
            EXPECT_TRUE(same_picture(page().lite[1], c.light + pc)) << c.code << " " << pc;
            EXPECT_TRUE(same_picture(page().Check1[1], c.tick + pc)) << c.code << " " << pc;
            EXPECT_EQ(page().Check1[1]->isEnabled(), c.enabled) << c.code;
        }
    }
    // Another code changes no picture.
    page().set_lites(1, 4);
    EXPECT_TRUE(same_picture(page().lite[1], 171 + 2));
    EXPECT_FALSE(w->layout_hold);
}

// A fourth line with descenders (g, p, y) is added. Each way starts at size 9 and reaches 12 by a
// restart with the font pref at 12, by the size menu, or by the size menu followed by a window 60
// px wider.
TEST_F(recipes, at_text_size_12_line_texts_show_whole_and_level_with_their_light_and_box) {
    add_line(13, 1, 3, "1", "cup", "grapes", "peppy");
    const struct {
        const char* way;
        std::function<void()> to_large;
    } ways[] = {
        {"start",
         [&] {
             put("font", "12");
             restart();
         }},
        {"size menu", [&] { ASSERT_TRUE(trigger_enabled(w->mnu_more_lrg)); }},
        {"size menu and a wider window",
         [&] {
             ASSERT_TRUE(trigger_enabled(w->mnu_more_lrg));
             w->resize(w->width() + 60, w->height());
             QApplication::processEvents();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        put("font", "9");
        restart();
        way.to_large();
        ASSERT_EQ(g().fnt_hld, 12);
        ASSERT_EQ(line_texts(), (QStringList{"1 lb. beef", "2 can Kidney beans drained", "onion",
                                             "1 cup grapes peppy"}));
        for (size_t j = 0; j < 4; ++j) {
            QLabel* line = page().ingred[j];
            SCOPED_TRACE(line->text().toStdString());
            ASSERT_EQ(line->font().pointSize(), 12);
            // The label must be at least one font height and one line spacing tall, so no row of
            // the text is clipped.
            EXPECT_GE(line->height(), line->fontMetrics().height());
            EXPECT_GE(line->height(), line->fontMetrics().lineSpacing());
            // Every row of ink shows: the descenders of g, p and y too.
            const auto [first, last] = ink_rows(line->grab().toImage());
            ASSERT_GE(first, 0);
            EXPECT_EQ(last - first + 1, whole_ink_height(line));
            // The text's middle, its light's and its box's stand within 2 px of each other.
            const int text_mid = line->y() + (first + last) / 2;
            EXPECT_LE(std::abs(page().lite[j]->geometry().center().y() - text_mid), 2);
            EXPECT_LE(std::abs(page().Check1[j]->geometry().center().y() - text_mid), 2);
        }
    }
}

namespace {
// Declared ahead because layout_way holds a pointer to a member of this class.
class wrapped_lines;

// A way the user brings Chili to the page at a text size.
struct layout_way {
    const char* name;
    // Pointer to a wrapped_lines method that takes the size; the test calls it with this->*.
    void (wrapped_lines::*bring)(short size);
};

// Chili with a long line that wraps at every width and one that wraps only on a narrow page,
// each with a short line below it, on a window 1000 pixels wide or 560 (a right pane of 398).
class wrapped_lines : public recipes, public ::testing::WithParamInterface<layout_way> {
  protected:
    static constexpr int wide = 1000, narrow = 560;
    const QString long_line =
        "2 large onions finely chopped together with the garlic cloves and the green peppers, "
        "then fried gently in olive oil until soft and golden brown but not burnt, stirring often "
        "with a wooden spoon";
    const QString short_wrap = "1 tsp ground cumin seeds toasted in a dry pan and crushed fine";
    void SetUp() override {
        recipes::SetUp();
        seed("UPDATE recipe_2 SET \"Order\" = \"Order\" * 10 WHERE r_ref = 1");
        add_line(13, 1, 5, "2", "large", "onions",
                 "finely chopped together with the garlic cloves and the green peppers, then "
                 "fried gently in olive oil until soft and golden brown but not burnt, stirring "
                 "often with a wooden spoon");
        add_line(14, 1, 15, "1", "tsp", "ground cumin seeds",
                 "toasted in a dry pan and crushed fine");
    }
    void resize_to(int width) {
        w->resize(width, w->height());
        QApplication::processEvents();
    }
    // Each size is also reached from another one.
    static short other(short size) { return size == 9 ? 12 : 9; }
    QAction* size_command(short size) {
        // 9 maps to the small command, 10 to the medium one and any other size to the large one.
        return size == 9 ? w->mnu_more_sml : size == 10 ? w->mnu_more_mdm : w->mnu_more_lrg;
    }
    // The long line's text height: a way that changes the width changes its rows.
    int long_height() {
        const QLabel* line = page().ingred[1];
        // Measures the text wrapped at the label's present width. The 10000 height leaves room, so
        // the result is never capped.
        return line->fontMetrics()
            .boundingRect(QRect(0, 0, line->width(), 10000), Qt::TextWordWrap, line->text())
            .height();
    }

  public:
    void start_up(short size) {
        put("font", QString::number(size));
        restart();
    }
    // The window is maximised before the restart, and its state must read 2 once the page is up.
    void start_up_maximised(short size) {
        w->showMaximized();
        QApplication::processEvents();
        start_up(size);
        ASSERT_EQ(w->WindowState(), 2);
    }
    // Starting on Apple pie and then clicking Chili tests the layout reached by a tree click
    // rather than at start.
    void recipe_tree_click(short size) {
        put("arcp", "2");
        start_up(size);
        ASSERT_EQ(page().title->text(), "Apple pie");
        open_by_click(1);
    }
    // Each resize asserts that the long line's height changed, proving the page laid its lines out
    // again.
    void window_narrowed(short size) {
        start_up(size);
        const int before = long_height();
        resize_to(narrow);
        ASSERT_GT(long_height(), before);
    }
    void window_widened(short size) {
        resize_to(narrow);
        start_up(size);
        const int before = long_height();
        resize_to(wide);
        ASSERT_LT(long_height(), before);
    }
    // Starts at the other size so the menu command really changes the size.
    void size_menu(short size) {
        start_up(other(size));
        ASSERT_TRUE(trigger_enabled(size_command(size)));
    }
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const layout_way& w, std::ostream* os) {
    *os << w.name;
}

TEST_P(wrapped_lines, take_the_rows_they_need_whole_apart_and_in_order) {
    // The width is set wide before each size so every way starts from the same window.
    // HasFatalFailure is needed because an ASSERT inside the called method returns only from that
    // method.
    for (short size : {short(9), short(10), short(12)}) {
        SCOPED_TRACE(size);
        resize_to(wide);
        (this->*GetParam().bring)(size);
        if (HasFatalFailure()) return;
        ASSERT_EQ(g().fnt_hld, size);
        ASSERT_EQ(page().title->text(), "Chili");
        ASSERT_EQ(line_texts(), (QStringList{"1 lb. beef", long_line, "2 can Kidney beans drained",
                                             short_wrap, "onion"}));
        for (const QLabel* line : page().ingred)
            ASSERT_EQ(line->font().pointSize(), size);
        // The long line wraps whatever the width.
        ASSERT_GT(long_height(), page().ingred[1]->fontMetrics().height());
        expect_lines_whole_apart_in_order();
    }
}

const layout_way layout_ways[] = {
    {"start_up", &wrapped_lines::start_up},
    {"start_up_maximised", &wrapped_lines::start_up_maximised},
    {"recipe_tree_click", &wrapped_lines::recipe_tree_click},
    {"window_narrowed", &wrapped_lines::window_narrowed},
    {"window_widened", &wrapped_lines::window_widened},
    {"size_menu", &wrapped_lines::size_menu},
};

// Names each instance after its way, e.g. "start_up", instead of an index.
INSTANTIATE_TEST_SUITE_P(ways, wrapped_lines, ::testing::ValuesIn(layout_ways),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

// The page appends the degree sign after the typed digits and leaves the cursor after it. Leaving
// the page stores the body and sets its tag back to "clean".
TEST_F(recipes, the_body_gains_the_degree_sign_and_is_stored_when_left) {
    page().Text1->setFocus(Qt::MouseFocusReason);
    page().Text1->moveCursor(QTextCursor::End);
    QTest::keyClicks(page().Text1, " Bake at 350");
    EXPECT_EQ(page().Text1->toPlainText(), "Brown the beef. Bake at 350\u00ba");
    EXPECT_EQ(page().Text1->textCursor().position(), page().Text1->toPlainText().size());
    leave_page();
    EXPECT_EQ(stored("r_body"), "Brown the beef. Bake at 350\u00ba");
    EXPECT_EQ(tag(page().Text1), "clean");

    // Backspace at the end takes the sign and the last two digits.
    page().Text1->setFocus(Qt::MouseFocusReason);
    page().Text1->moveCursor(QTextCursor::End);
    QTest::keyClick(page().Text1, Qt::Key_Backspace);
    EXPECT_EQ(page().Text1->toPlainText(), "Brown the beef. Bake at 3");

    // An emptied body is stored as the tip text and gets its border back.
    page().Text1->selectAll();
    QTest::keyClick(page().Text1, Qt::Key_Delete);
    EXPECT_EQ(page().Text1->frameShape(), QFrame::Box);
    leave_page();
    EXPECT_EQ(stored("r_body"), recipe_help_text());
}

// A body that holds the tip text shows the border. Focusing it clears the text, and leaving
// without typing stores nothing, so the row keeps the tip text.
TEST_F(recipes, the_tip_text_goes_when_the_body_is_entered) {
    g().arcp = 2;
    seed("UPDATE recipe_1 SET r_body = ? WHERE key_id = 2", {recipe_help_text()});
    page().set_recipe(2);
    EXPECT_EQ(page().Text1->frameShape(), QFrame::Box);
    page().Text1->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(page().Text1->toPlainText(), "");
    leave_page();
    EXPECT_EQ(stored("r_body", 2), recipe_help_text()); // untouched: nothing stored
}

TEST_F(recipes, the_title_shows_in_its_own_node_and_is_stored_when_left) {
    // Another node selected: the title still shows only in its own recipe's node.
    QTreeWidgetItem* desserts = tree().TreeView1->node("rcat13");
    tree().TreeView1->set_SelectedItem(desserts);
    page().title->setFocus(Qt::MouseFocusReason);
    page().title->selectAll();
    // The typed name has blanks around it; the node shows it trimmed.
    QTest::keyClicks(page().title, "  Texas chili ");
    EXPECT_EQ(tree().recipe_node(1)->text(0), "Texas chili");
    EXPECT_EQ(desserts->text(0), "desserts");
    EXPECT_EQ(tag(w->Frame1), "edited");
    leave_page();
    EXPECT_EQ(stored("r_name"), "Texas chili");
    EXPECT_EQ(tag(w->Frame1), "clean");
}

TEST_F(recipes, an_empty_title_is_refused_and_blanks_keep_the_name) {
    struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"", "Recipe"}, {"   ", "Chili"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        page().title->setFocus(Qt::MouseFocusReason);
        page().title->selectAll();
        QTest::keyClick(page().title, Qt::Key_Delete);
        QTest::keyClicks(page().title, c.typed);
        // The answer is queued before the leave, so the message box returns at once.
        env->boxes.answer(ans_ok);
        leave_page();
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].text, "Recipe must have a name\r(Cannot leave it blank)");
        EXPECT_EQ(env->boxes.shown[0].title, "Recipe name");
        EXPECT_EQ(env->boxes.shown[0].icon, no_icon);
        EXPECT_EQ(page().title->text(), c.shown);
        EXPECT_TRUE(page().title->hasFocus()); // the focus stays in the title
        EXPECT_EQ(tree().recipe_node(1)->text(0), c.shown);
        // trim_blanks is needed because the stored name carries blanks (" Chili ").
        EXPECT_EQ(trim_blanks(stored("r_name")), "Chili");
        env->boxes.shown.clear();
        // Put back as it was for the next case.
        page().title->setText("Chili");
        // edit_updt stores the restored name so the next case starts from Chili.
        page().edit_updt();
    }
}

// The name put back after the refusal is selected in the title, with the focus: the next name
// typed replaces it, also when the window is activated again only after the message has gone,
// as on a desktop.
TEST_F(recipes, the_name_put_back_in_the_title_is_typed_over_by_the_next_one) {
    // The box takes window activation and gives it back only later, so the focus and selection
    // checks run after the window is active again.
    env->boxes.take_activation = true;
    env->boxes.activation_back_late = true;
    const struct {
        const char* typed;
        const char* left;
        const char* next;
    } cases[] = {{"", "Recipe", "Crepes"}, {"   ", "Crepes", "Stew"}};
    // The title left as a click in the body leaves it.
    const auto leave = [&] {
        QTest::mouseClick(page().Text1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        env->boxes.shown.clear();
        QTest::mouseClick(page().title, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(page().title->hasFocus());
        page().title->selectAll();
        QTest::keyClick(page().title, Qt::Key_Delete);
        QTest::keyClicks(page().title, c.typed);
        // The message box is dismissed with Enter.
        env->boxes.press_enter();
        leave();
        ASSERT_TRUE(env->boxes.activation_back());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].text, "Recipe must have a name\r(Cannot leave it blank)");
        EXPECT_EQ(page().title->text(), c.left);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus, page().title);
        EXPECT_EQ(page().title->selectedText(), c.left);
        QTest::keyClicks(focus, c.next);
        leave();
        // A valid name raises no new message, so the count stays at one.
        EXPECT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(trim_blanks(stored("r_name")), c.next);
        EXPECT_EQ(tree().recipe_node(1)->text(0), c.next);
    }
}

TEST_F(recipes, a_blank_title_saved_another_way_keeps_the_name) {
    // The blanks are set without key presses and saved by deactivating. The stored " Chili " is
    // kept, and the title and node show "Chili".
    page().title->setText("   ");
    w->Form_Deactivate();
    EXPECT_EQ(stored("r_name"), " Chili ");
    EXPECT_EQ(page().title->text(), "Chili");
    EXPECT_EQ(tree().recipe_node(1)->text(0), "Chili");
    EXPECT_EQ(tag(w->Frame1), "clean");
}

TEST_F(recipes, deactivating_saves_only_an_edited_page) {
    // The row changed behind the page: an unedited page does not write over it.
    seed("UPDATE recipe_1 SET r_body = 'Changed elsewhere' WHERE key_id = 1");
    // An unedited page neither writes the row nor changes arcp, so 7 stays.
    g().arcp = 7; // an unedited page leaves the recipe in hand alone
    w->Form_Deactivate();
    EXPECT_EQ(stored("r_body"), "Changed elsewhere");
    EXPECT_EQ(g().arcp, 7);
    page().Text1->setProperty("Tag", "edited");
    // Once Text1 is tagged edited, deactivating writes the page's body over the changed row and
    // sets arcp back to the page's key, 1.
    w->Form_Deactivate();
    EXPECT_EQ(stored("r_body"), "Brown the beef.");
    EXPECT_EQ(g().arcp, 1);
}

TEST_F(recipes, without_a_recipe_the_page_takes_no_edits_and_no_lines) {
    // A key that names no recipe, with lines left under it, and the first run's 0.
    add_line(40, 5, 0, "1", " ", "ghost", " ");
    for (short key : {short(5), short(0)}) {
        SCOPED_TRACE(key);
        g().arcp = key;
        page().set_recipe(key);
        EXPECT_EQ(tag(page().title), "-1");
        EXPECT_TRUE(line_texts().isEmpty());
        EXPECT_TRUE(page().title->isReadOnly());
        EXPECT_TRUE(page().Text1->isReadOnly());
        page().title->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(page().title, "Typed");
        EXPECT_EQ(page().title->text(), "");
        page().Text1->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(page().Text1, "Typed");
        EXPECT_EQ(page().Text1->toPlainText(), "");
        EXPECT_EQ(tag(page().Text1), "clean");
        leave_page();
        // Adding an ingredient through the menu or toolbar button 6 stays disabled for these keys.
        EXPECT_FALSE(w->mnu_recipe_add_ingred->isEnabled());
        EXPECT_FALSE(w->Toolbar1->is_enabled(6));
    }
    // No recipe_1 row was made for key 5 or 0.
    EXPECT_EQ(rows_of("recipe_1", {"key_id", "r_name"}),
              (table_rows{{"1", " Chili "}, {"2", "Apple pie"}}));
    // A recipe shown again takes both.
    g().arcp = 1;
    page().set_recipe(1);
    EXPECT_FALSE(page().title->isReadOnly());
    EXPECT_TRUE(w->mnu_recipe_add_ingred->isEnabled());
}

TEST_F(recipes, each_lines_tooltip_names_its_items_lists_and_category) {
    seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Home', 1), (2, 'Work', 0)");
    seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (5, 'Flour', 1, 7), "
         "(6, 'Salt', 0, 8), (7, 'Yeast', 9, 6)");
    // Flour to buy on Home and not on Work; Salt twice to buy on Home; Yeast on a list that is
    // gone; item 8 is no stock item.
    seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (1, 'Flour', 1), (2, 'Flour', 0), "
         "(3, 'Salt', 1), (4, 'Salt', 1), (5, 'Yeast', 0)");
    // Salt has two tie rows to Home, so its tooltip names Home twice. Yeast's list 3 has no
    // list_name row, giving "Inactive On All list". Item 8 has no items_1 row, giving "Non-stock
    // item".
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 1, 5, 1), (2, 2, 5, 2), "
         "(3, 3, 6, 1), (4, 4, 6, 1), (5, 5, 7, 3)");
    add_line(21, 2, 1, "2", "cup", "Flour", " ", 5);
    add_line(22, 2, 2, "1", "tsp", "Salt", " ", 6);
    add_line(23, 2, 3, "1", "pkt", "Yeast", " ", 7);
    add_line(24, 2, 4, "1", " ", "Sugar", " ", 8);
    add_line(25, 2, 5, "1", "tbsp", "Flour", "more", 5);
    g().arcp = 2;
    page().set_recipe(2);
    // The first tip belongs to Apple pie's own line; the five added lines follow in order. Both
    // Flour lines get the same tip.
    const QString tips[] = {
        "Unlisted stock item",
        "Flour - Active On Home list :: Inactive On Work list :: Canned category",
        "Salt - Active On Home list :: Active On Home list :: OTHER category",
        "Yeast - Inactive On All list",
        "Non-stock item",
        "Flour - Active On Home list :: Inactive On Work list :: Canned category"};
    ASSERT_EQ(line_texts().size(), 6);
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(page().ingred[size_t(j)]->toolTip(), tips[j]) << j;
        const int item = tag(page().Check1[size_t(j)]).toInt();
        // Where the box's tag holds a positive item key, get_ttt for that key must give the same
        // text as the line's tooltip.
        if (item > 0) {
            EXPECT_EQ(page().ingred[size_t(j)]->toolTip(), get_ttt(short(item))) << j;
        }
    }
}

TEST_F(recipes, a_short_page_has_no_scroll_bar) {
    // A recipe that fits shows no scroll bar while freize_rt[2] stays shown.
    EXPECT_FALSE(page().VScroll1->isVisible());
    EXPECT_TRUE(w->freize_rt[2]->isVisible());
}

TEST_F(recipes, a_recipe_of_120_lines_scrolls_to_its_last_line_and_survives_a_restart) {
    seed("DELETE FROM recipe_2 WHERE r_ref = 2");
    for (int i = 0; i < 120; ++i)
        add_line(100 + i, 2, i, QString::number(i + 1), "cup", QStringLiteral("part %1").arg(i),
                 " ");
    g().arcp = 2;
    for (short size : {short(9), short(12)}) {
        SCOPED_TRACE(size);
        // The template line takes the size under test before set_recipe builds the 120 lines from
        // it.
        g().fnt_hld = size;
        set_point_size(page().ingred[0], size);
        page().set_recipe(2);
        ASSERT_EQ(page().ingred.size(), 120u);
        ASSERT_TRUE(page().VScroll1->isVisible());
        // At scroll value 100 the last line's bottom lies within Frame4 and its top at or below 0,
        // so it is in view. Back at 0, Frame3 returns to the top.
        page().VScroll1->setValue(100);
        const QLabel* last = page().ingred[119];
        const long bottom = tw_top(page().Frame3) + tw_top(last) + tw_height(last);
        EXPECT_LE(bottom, tw_height(page().Frame4));
        EXPECT_GE(tw_top(page().Frame3) + tw_top(last), 0);
        page().VScroll1->setValue(0);
        EXPECT_EQ(tw_top(page().Frame3), 0);
    }
    // Left at the end of the long page, a short recipe still shows from its top.
    page().VScroll1->setValue(100);
    g().arcp = 1;
    page().set_recipe(1);
    EXPECT_FALSE(page().VScroll1->isVisible());
    EXPECT_EQ(tw_top(page().Frame3), 0);
    g().arcp = 2;
    page().set_recipe(2);
    // After the restart, one termination is recorded and all 120 lines come back. The last reads
    // "120 cup part 119" because its quantity is i + 1 and its name is part i, with i = 119.
    restart();
    EXPECT_TRUE(env->terminations.size() == 1u);
    EXPECT_EQ(w->page().title->text(), "Apple pie");
    EXPECT_EQ(w->page().ingred.size(), 120u);
    EXPECT_EQ(w->page().ingred[119]->text(), "120 cup part 119");
}

TEST_F(recipes, the_floating_editors_take_smaller_type_on_a_narrow_page) {
    QLineEdit* qty = page().ing_flt_txtQty;
    QLineEdit* measure = page().ing_flt_txtMeasure;
    qty->setText("(Qty)");
    measure->setText("2");
    g().fnt_hld = 12;
    // With fnt_hld at 12, a Frame3 width of 499 px drops the quantity editor to 10 pt while the
    // measure editor stays at 12. At 500 px the quantity editor is back at 12.
    set_tw_width(page().Frame3, px_to_twx(499));
    page().set_ingred_font();
    EXPECT_EQ(qty->font().pointSize(), 10);
    EXPECT_EQ(measure->font().pointSize(), 12);
    set_tw_width(page().Frame3, px_to_twx(500));
    page().set_ingred_font();
    EXPECT_EQ(qty->font().pointSize(), 12);
}

TEST_F(recipes, lines_of_another_text_size_are_rebuilt_when_the_page_is_shown) {
    set_point_size(page().ingred[1], 12);
    g().lv_l_not_r = false;
    w->l_r_refresh();
    ASSERT_EQ(page().ingred.size(), 3u);
    EXPECT_EQ(page().ingred[1]->font().pointSize(), page().ingred[0]->font().pointSize());
    EXPECT_EQ(page().ingred[1]->text(), "2 can Kidney beans drained");
}

TEST_F(recipes, closing_the_program_saves_an_edited_page) {
    page().title->setFocus(Qt::MouseFocusReason);
    page().title->selectAll();
    // The title is typed but never left; the restart alone must store it and show it again.
    QTest::keyClicks(page().title, "Chili con carne");
    restart();
    EXPECT_EQ(stored("r_name"), "Chili con carne");
    EXPECT_EQ(w->page().title->text(), "Chili con carne");
}

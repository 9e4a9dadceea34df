// The instructions store what they show, however the text came (keys, a composed letter, the
// box's menu, a middle click, a drop), when the user leaves them and when the program ends; a
// recipe shown, and its help text cleared as the user enters the body, is no edit.
#include "recipe_window_support.h"

#include "recipes/recipe_store.h"
#include "support/text_ways.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextEdit>

using namespace pt;
using namespace pt::test;

namespace {

class body_ways;

struct body_way {
    const char* name;
    QString (*change)(body_ways& t); // changes the body; what it should show then
};
void PrintTo(const body_way& w, std::ostream* os) {
    *os << w.name;
}

// The user leaves the recipe for another one (a click on its node), or closes the program.
enum class ending { left, program_closed };
void PrintTo(ending e, std::ostream* os) {
    *os << (e == ending::left ? "left" : "program closed");
}

// Chili's page ("Brown the beef.").
class body_ways : public recipes,
                  public ::testing::WithParamInterface<std::tuple<body_way, ending>> {
  public:
    using recipes::stored;
    QTextEdit* body() { return page().Text1; }
    void click_at_end() { click_at(body(), text_point(body(), int(text_of(body()).size()))); }
    void menu(const char* command) {
        choose_from_menu(body(), text_point(body(), int(text_of(body()).size())), command);
    }
    void type(const char* keys) {
        click_at_end();
        QTest::keyClicks(body(), keys);
    }
    void leave() { leave_page(); }
};

QString by(body_ways& t, text_way way) {
    return change_text(t.body(), way);
}

const body_way ways[] = {
    {"composed", [](body_ways& t) { return by(t, text_way::composed); }},
    {"input_method", [](body_ways& t) { return by(t, text_way::input_method); }},
    {"menu_paste", [](body_ways& t) { return by(t, text_way::menu_paste); }},
    {"menu_cut", [](body_ways& t) { return by(t, text_way::menu_cut); }},
    {"menu_delete", [](body_ways& t) { return by(t, text_way::menu_delete); }},
    {"middle_click", [](body_ways& t) { return by(t, text_way::middle_click); }},
    {"drop", [](body_ways& t) { return by(t, text_way::drop); }},
    // Typed and stored as the body is left, then taken back with the menu's Undo.
    {"menu_undo_after_leaving",
     [](body_ways& t) {
         t.type(" Drain.");
         t.leave();
         EXPECT_EQ(t.stored("r_body"), "Brown the beef. Drain.");
         t.click_at_end();
         t.menu("Undo");
         return QString("Brown the beef.");
     }},
    // Typed, taken back and stored so, then brought back with the menu's Redo.
    {"menu_redo_after_leaving",
     [](body_ways& t) {
         t.type(" Drain.");
         t.menu("Undo");
         t.leave();
         EXPECT_EQ(t.stored("r_body"), "Brown the beef.");
         t.click_at_end();
         t.menu("Redo");
         return QString("Brown the beef. Drain.");
     }},
};

TEST_P(body_ways, store_what_the_body_shows) {
    const auto& [way, end] = GetParam();
    if (QString(way.name) == "middle_click" && !has_selection())
        GTEST_SKIP() << "this platform has no selection to paste with a middle click";
    const QString expected = way.change(*this);
    const QString shown = body()->toPlainText();
    ASSERT_EQ(shown, expected) << "the way did not change the body as a user's would";
    if (end == ending::left) {
        open_by_click(2); // the user goes on to another recipe
        QApplication::processEvents();
        ASSERT_EQ(page().title->text(), "Apple pie");
    } else {
        restart();
        EXPECT_EQ(body()->toPlainText(), shown);
    }
    EXPECT_EQ(stored("r_body"), shown);
}

INSTANTIATE_TEST_SUITE_P(ways, body_ways,
                         ::testing::Combine(::testing::ValuesIn(ways),
                                            ::testing::Values(ending::left,
                                                              ending::program_closed)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == ending::left ? "_left"
                                                                             : "_program_closed");
                         });

// Entering a body shown from the store, and the help text going as it is entered, change
// nothing stored: the title's outer blanks stay as stored, the help text stays.
TEST_F(recipes, a_recipe_shown_and_its_body_entered_and_left_stores_nothing) {
    seed("UPDATE recipe_1 SET r_name = ?, r_body = ? WHERE key_id = 2",
         {" Apple pie ", recipe_help_text()});
    const table_rows before = rows_of("recipe_1", {"key_id", "r_name", "r_body"});
    for (short key : {short(1), short(2)}) {
        SCOPED_TRACE(key);
        open_by_click(key);
        QApplication::processEvents();
        ASSERT_EQ(tag(page().title).toInt(), key);
        QTextEdit* b = page().Text1;
        click_at(b, text_point(b, int(b->toPlainText().size())));
        ASSERT_EQ(QApplication::focusWidget(), b);
        leave_page();
    }
    EXPECT_EQ(page().Text1->toPlainText(), ""); // the help text went
    restart();
    EXPECT_EQ(rows_of("recipe_1", {"key_id", "r_name", "r_body"}), before);
}

// The body's border and scroll bar follow a change by the menu at once: a long text pasted shows
// the scroll bar, the text deleted whole shows the empty body's border.
TEST_F(recipes, the_menu_changes_the_body_scroll_bar_and_border_at_once) {
    open_by_click(1);
    QApplication::processEvents();
    QTextEdit* b = page().Text1;
    const QPoint end = text_point(b, int(b->toPlainText().size()));
    click_at(b, end);
    ASSERT_FALSE(page().VScroll1->isVisible());
    QString lines;
    for (int i = 0; i < 80; ++i)
        lines += QString("\nStep %1.").arg(i);
    QGuiApplication::clipboard()->setText(lines);
    choose_from_menu(b, end, "Paste");
    EXPECT_TRUE(page().VScroll1->isVisible());
    choose_from_menu(b, end, "Select All");
    choose_from_menu(b, end, "Delete");
    ASSERT_EQ(b->toPlainText(), "");
    EXPECT_FALSE(page().VScroll1->isVisible());
    EXPECT_EQ(b->frameShape(), QFrame::Box);
}

} // namespace

// A key held on a desktop acts once where it went down, whatever the desktop hands on: with a
// screen reader listening, the key events come as copies with no time stamp, and some repeats
// carry no mark; also after a key the program never got (taken by the screen reader, or dropped
// for a window a box blocked).
#include "lists/lists_window.h"

#include "lists/lst_clr_dlg.h"
#include "platform/toolbar.h"
#include "support/desktop_keys.h"
#include "support/modal_windows.h"

#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace pt;
using namespace pt::test;

namespace {

// Weekly shown: row 0 Eggs (entry 2), row 1 Milk (entry 1); the window active. With a key lost
// first, a Return and a Delete the program never got came before.
class held_keys : public lists_window,
                  public ::testing::WithParamInterface<std::tuple<desktop_kind, bool>> {
  protected:
    void SetUp() override {
        lists_window::SetUp();
        activate();
        if (!std::get<1>(GetParam())) return;
        keys.lost(key_of(Qt::Key_Return));
        keys.lost(key_of(Qt::Key_Delete));
    }
    static table_rows entries() { return rows_of("groc_1", {"key_id", "Item"}); }
    desktop_keys keys{std::get<0>(GetParam())};
};

} // namespace

// Return held on the clear window's OK: the warning it raises is not answered by a repeat.
TEST_P(held_keys, return_held_on_the_clear_window_leaves_its_warning_to_the_user) {
    const table_rows before = entries();
    bool asked = false;
    on_next_window<lst_clr_dlg>([&](lst_clr_dlg& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.isAncestorOf(QApplication::focusWidget()); }));
        d.Option1[0]->setFocus();
        keys.one_by_one({key_of(Qt::Key_Down), key_of(Qt::Key_Down)});
        ASSERT_TRUE(d.Option1[2]->isChecked()); // "delete all items"
        env->boxes.show_while([&] {
            asked = true;
            keys.repeat(key_of(Qt::Key_Return), 8);
        });
        keys.press(key_of(Qt::Key_Return));
        keys.release(key_of(Qt::Key_Return));
    });
    QToolButton* clear = w->Toolbar1->tool_button(2);
    QTest::mouseClick(clear, Qt::LeftButton, {}, {4, clear->height() / 2});
    QApplication::processEvents();
    ASSERT_TRUE(asked);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text, "Are you sure you want to\rDELETE ALL items from\rthe "
                                        "Weekly list?");
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(grid()->Rows(), 2);
}

// Delete held on an open row removes its entry alone, with no question.
TEST_P(held_keys, delete_held_on_an_open_row_removes_that_entry_alone) {
    click_grid_cell(1, 3); // Milk
    ASSERT_EQ(QApplication::focusWidget(), w->grid().imgScratch);
    keys.hold(key_of(Qt::Key_Delete), 9);
    EXPECT_EQ(entries(), (table_rows{{"2", "Eggs"}, {"3", "Bread"}}));
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs"}));
    EXPECT_TRUE(env->boxes.shown.empty());
}

// Ctrl+A held on an item on no list adds it once: no repeat asks to add it again.
TEST_P(held_keys, the_add_command_held_adds_the_item_once) {
    QTreeWidget* tree = w->stock().TreeView1;
    QTreeWidgetItem* jam = tree->findItems("Jam", Qt::MatchRecursive).value(0);
    ASSERT_NE(jam, nullptr);
    tree->scrollToItem(jam);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(jam).center() + QPoint(20, 0));
    ASSERT_TRUE(tree->hasFocus());
    keys.hold(key_of(Qt::Key_A, Qt::ControlModifier), 6);
    const table_rows ties = rows_of("tie", {"item_id", "List"});
    EXPECT_EQ(std::count(ties.begin(), ties.end(), std::vector<QString>{"4", "1"}), 1);
    EXPECT_TRUE(env->boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(desktops, held_keys,
                         ::testing::Combine(::testing::Values(desktop_kind::x11,
                                                              desktop_kind::x11_screen_reader,
                                                              desktop_kind::wayland),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(desktop_name(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) ? "_after_a_lost_key" : "");
                         });

/*
 * Exercises the list-clearing window against one seeded active list named Weekly, made the current
 * list before each test. `choose()` opens the window with two recorders: one keeps every short
 * handed to the clear callback, the other counts calls to the delete callback. The tests check the
 * captions built from the list name, which options ask through a warning box first, what reaches
 * each callback, and how the layout grows with the text size. After a button press `choose()`
 * always expects the window to be hidden.
 */
#include "support/test_support.h"

#include "core/app_state.h"
#include "lists/lst_clr_dlg.h"
#include "platform/twips.h"

#include <QTest>

using namespace pt;
using namespace pt::test;

namespace {

// Fixture shared by every test here. It seeds list key 1 as the only active list, so captions are
// expected to carry its name, Weekly.
class clear_window : public with_app {
  protected:
    clear_window() {
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Weekly', 1)");
        // Makes the seeded list the current one before any window is built. Every window in this
        // file reads its list from this state.
        g().alist = 1;
    }
    // Opens the window, picks an option and presses a button; what was handed on is recorded.
    void choose(int option, int button) {
        // The first callback receives the clear kind and the second is the delete hand-over; each
        // records into the fixture's fields.
        lst_clr_dlg dlg(
            nullptr, [this](short t) { cleared.push_back(t); }, [this] { ++deleted; });
        dlg.show();
        // Picks the radio option, then clicks the button. `Command1[0]` carries out the choice and
        // `Command1[1]` leaves without acting (see `cancel_does_nothing`).
        dlg.Option1[option]->click();
        QTest::mouseClick(dlg.Command1[button], Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
    }
    // Every short passed to the clear callback, in call order; empty means nothing was cleared.
    std::vector<short> cleared;
    // Number of times the delete hand-over ran.
    int deleted = 0;
};

} // namespace

TEST_F(clear_window, names_the_list_in_its_caption_and_last_option) {
    // Built with empty callbacks because no button is pressed in this test.
    lst_clr_dlg dlg(nullptr, {}, {});
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Clear Weekly list");
    EXPECT_EQ(dlg.Option1[3]->text(), "Delete Weekly List");
    EXPECT_EQ(dlg.Option1[0]->text(), "Clear (uncheck) all 'buy-it' items");
    EXPECT_TRUE(dlg.Option1[0]->isChecked());
}

TEST_F(clear_window, first_option_clears_without_a_question) {
    choose(0, 0);
    // Option index n hands n + 1 to the clear callback: option 0 gives 1 here, and the next test
    // shows option 1 gives 2 and option 2 gives 3.
    EXPECT_EQ(cleared, (std::vector<short>{1}));
    EXPECT_TRUE(env->boxes.shown.empty());
}

TEST_F(clear_window, deleting_options_ask_first) {
    struct step {
        int option, answer;
        const char* middle;
        std::vector<short> cleared;
    };
    // Each step pairs an option with the box answer. OK hands the kind on; Cancel on option 2
    // hands nothing, yet the box is still shown exactly once.
    for (const step& s : {step{1, ans_ok, "DELETE ALL unchecked items from", {2}},
                          step{2, ans_ok, "DELETE ALL items from", {3}},
                          step{2, ans_cancel, "DELETE ALL items from", {}}}) {
        // The fixture's recorders and box log persist across loop passes, so they are reset per
        // step.
        cleared.clear();
        env->boxes.shown.clear();
        env->boxes.answer(s.answer);
        choose(s.option, 0);
        EXPECT_EQ(cleared, s.cleared) << s.option;
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        const box_record& b = env->boxes.shown[0];
        // The question's lines are separated by `\r`; only the middle line differs between the two
        // deleting options.
        EXPECT_EQ(b.text, QString("Are you sure you want to\r%1\rthe Weekly list?").arg(s.middle));
        EXPECT_EQ(b.title, "Warning");
        EXPECT_EQ(b.buttons, ok_cancel);
        EXPECT_EQ(b.icon, critical);
    }
}

TEST_F(clear_window, last_option_hands_over_to_the_list_delete) {
    choose(3, 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(cleared.empty());
    EXPECT_TRUE(env->boxes.shown.empty()); // the list delete asks its own question
}

TEST_F(clear_window, cancel_does_nothing) {
    choose(2, 1);
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(deleted, 0);
    EXPECT_TRUE(env->boxes.shown.empty());
}

TEST_F(clear_window, grows_with_the_text_size) {
    struct size_case {
        short fnt;
        long top1_px, top3_px, button_top_px, width_px;
    };
    // Expected pixel positions for text sizes 9, 10 and 12. `tw_top` reports twips, so each pixel
    // value is scaled by 15. For example, size 10 puts `Option1[1]` at 40 px, which is 600.
    for (const size_case& c : {size_case{9, 36, 76, 116, 247}, size_case{10, 40, 88, 132, 297},
                               size_case{12, 48, 112, 164, 347}}) {
        // Set before each window is constructed, so the layout checked is the one made for this
        // size.
        g().fnt_hld = c.fnt;
        lst_clr_dlg dlg(nullptr, {}, {});
        EXPECT_EQ(tw_top(dlg.Option1[1]), c.top1_px * 15) << c.fnt;
        EXPECT_EQ(tw_top(dlg.Option1[3]), c.top3_px * 15) << c.fnt;
        EXPECT_EQ(tw_top(dlg.Command1[1]), c.button_top_px * 15) << c.fnt;
        EXPECT_EQ(dlg.width(), c.width_px) << c.fnt;
        EXPECT_EQ(dlg.Option1[2]->font().pointSize(), c.fnt);
        // The buttons meet in the middle and fit inside the window.
        EXPECT_EQ(dlg.Command1[0]->geometry().right() + 1, dlg.width() / 2);
        EXPECT_LE(dlg.Command1[1]->geometry().bottom(), dlg.height());
    }
}

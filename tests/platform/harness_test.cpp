// The test harness's answers to modal windows and its choosing of commands.
#include "support/test_support.h"

#include "core/clock.h"
#include "platform/modal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest-spi.h>

using namespace pt;
using namespace pt::test;

namespace {
// A window with an OK and a Cancel button, as a modal window of the program has.
class ask_window : public QDialog {
    Q_OBJECT
  public:
    // The two buttons sit 80 px apart, so a click at either one's centre reaches only that button.
    // Wiring clicked to accept and reject makes the dialog's result follow the button pressed:
    // Cancel gives Rejected and OK gives Accepted.
    ask_window() {
        setWindowTitle("Ask");
        ok->move(0, 0);
        cancel->move(80, 0);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    QPushButton* ok = new QPushButton("OK", this);
    QPushButton* cancel = new QPushButton("Cancel", this);
};
} // namespace

TEST_F(with_app, modal_windows_are_answered_in_order_and_give_what_their_buttons_leave) {
    ask_window w;
    std::vector<std::string> seen;
    // Answers queued with on_next_window are used in the order given, one for each modal run. The
    // first exec_modal therefore gets the Cancel answer, and the second gets the OK answer.
    on_next_window<ask_window>([&](ask_window& a) {
        seen.push_back("first");
        EXPECT_TRUE(a.isVisible());
        EXPECT_TRUE(a.isModal());
        QTest::mouseClick(a.cancel, Qt::LeftButton);
    });
    on_next_window<ask_window>([&](ask_window& a) {
        seen.push_back("second");
        QTest::mouseClick(a.ok, Qt::LeftButton);
    });
    EXPECT_EQ(exec_modal(w), QDialog::Rejected);
    EXPECT_EQ(exec_modal(w), QDialog::Accepted);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    // Once the answering button has closed the dialog, exec_modal leaves it hidden.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(with_app, a_modal_window_nobody_answers_or_closes_fails_the_test_without_waiting) {
    ask_window w;
    // With no answer queued, exec_modal does not block. It records a nonfatal failure naming the
    // dialog's class and title, then returns Rejected.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(exec_modal(w), QDialog::Rejected),
                            "ask_window \"Ask\" opened and nothing answered it");
    // An answer that clicks nothing leaves the window open. The harness then reports that and
    // closes the window itself, so the result is still Rejected.
    on_next_window<ask_window>([](ask_window&) {});
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(exec_modal(w), QDialog::Rejected),
                            "ask_window \"Ask\" was left open by its answer");
    EXPECT_FALSE(w.isVisible());
    // A window that runs its own loop instead of going through exec_modal is closed too.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(w.exec(), QDialog::Rejected),
                            "ask_window \"Ask\" opened outside exec_modal");
}

TEST(window_script, an_answer_left_waiting_fails_the_case) {
    // The check for unused answers runs when app_env leaves scope at the end of the block. The
    // queue is emptied then, so no answer carries over into the next case.
    EXPECT_NONFATAL_FAILURE(
        {
            app_env env;
            on_next_window<ask_window>([](ask_window&) {});
        },
        "windows answered but never opened");
    EXPECT_TRUE(windows_pending().empty());
}

// trigger_enabled checks the action and each menu on the way to it. The failure message names the
// item that blocks the way, and the action fires only when nothing does.
TEST(trigger_enabled, chooses_only_a_command_the_user_can_reach) {
    QMenuBar bar;
    QMenu* file = bar.addMenu("File");
    QMenu* more = file->addMenu("More");
    QAction* go = more->addAction("Go");
    int fired = 0;
    QObject::connect(go, &QAction::triggered, [&] { ++fired; });
    EXPECT_TRUE(trigger_enabled(go));

    go->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(trigger_enabled(go), "Go is disabled");
    go->setEnabled(true);
    go->setVisible(false);
    EXPECT_NONFATAL_FAILURE(trigger_enabled(go), "Go is hidden");
    go->setVisible(true);
    more->menuAction()->setVisible(false);
    EXPECT_NONFATAL_FAILURE(trigger_enabled(go), "More is hidden");
    file->menuAction()->setEnabled(false);
    more->menuAction()->setVisible(true);
    // The Edit menu gives the action a second route. It fires there even though File is still
    // disabled, which raises the count from 1 to 2.
    EXPECT_NONFATAL_FAILURE(trigger_enabled(go), "File is disabled");
    EXPECT_EQ(fired, 1);

    // The same command in a second menu that can be opened is still reachable.
    bar.addMenu("Edit")->addAction(go);
    EXPECT_TRUE(trigger_enabled(go));
    EXPECT_EQ(fired, 2);
}


TEST(clock, a_fixed_now_lasts_until_the_case_ends) {
    const QDateTime t(QDate(2024, 2, 29), QTime(23, 59, 30));
    {
        // The fixed time set by fix_now holds only while app_env lives. After that, now() is back
        // within five seconds of the real clock.
        app_env env;
        fix_now(t);
        EXPECT_EQ(now(), t);
        EXPECT_EQ(today(), QDate(2024, 2, 29));
    }
    EXPECT_LE(std::abs(now().secsTo(QDateTime::currentDateTime())), 5);
}

#include "harness_test.moc"

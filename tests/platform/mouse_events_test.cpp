/*
 * Mouse events reach handlers registered with on_mouse as a button code, a shift code and a
 * position in twips at 15 per pixel, in the coordinates of the control the handlers belong to. The
 * mapped_case fixture puts two listened controls side by side, and listen records every event in
 * one shared log, so the order across controls can be checked. The tests cover several cases: the
 * pressed control keeps the pointer until the release, even when its press hides it; a double
 * click stands in for a second press; and a scroll area reports its viewport's events in the
 * area's own coordinates.
 */
#include "support/drag.h"
#include "support/test_support.h"

#include "platform/mouse_events.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

using namespace pt;
using namespace pt::test;

namespace {

// Two controls side by side, each writing what its handlers hear to one log.
struct mapped_case : with_app {
    QWidget window;
    QWidget* a = new QWidget(&window);
    QWidget* b = new QWidget(&window);
    QStringList log;

    // a covers x 10 to 110 and b covers x 150 to 250 in the window. A point in b therefore lies
    // 140 px to the right of the same point in a's coordinates.
    mapped_case() {
        window.resize(300, 200);
        a->setGeometry(10, 10, 100, 100);
        b->setGeometry(150, 10, 100, 100);
        listen(a, "a");
        listen(b, "b");
        window.show();
    }

    void listen(QWidget* w, const QString& name) {
        // note builds one handler for each event kind. Each writes the control's name, the kind,
        // the button, the shift code and x and y, so down and up lines differ only in the kind
        // word.
        auto note = [this, name](const char* what) {
            return [this, name, what](int button, int shift, long x, long y) {
                log << QString("%1 %2 %3 %4 %5 %6")
                           .arg(name, what)
                           .arg(button)
                           .arg(shift)
                           .arg(x)
                           .arg(y);
            };
        };
        on_mouse(w, {.down = note("down"),
                     .move = note("move"),
                     .up = note("up"),
                     .dbl_click = [this, name] { log << name + " dblclick"; }});
    }
};

} // namespace

TEST_F(mapped_case, buttons_and_shift_keys_come_as_codes_and_places_in_twips) {
    struct press {
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        const char* down;
    };
    // Button codes are left 1, right 2 and middle 4. The shift code adds Shift 1, Ctrl 2 and Alt
    // 4, so Alt+Shift gives 5. The point (10, 20) becomes 150, 300 twips.
    for (const press& p :
         {press{Qt::LeftButton, {}, "a down 1 0 150 300"},
          press{Qt::RightButton, Qt::ShiftModifier, "a down 2 1 150 300"},
          press{Qt::MiddleButton, Qt::ControlModifier, "a down 4 2 150 300"},
          press{Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, "a down 1 5 150 300"}}) {
        // The move places the pointer over a first, and clearing the log afterwards drops that
        // move, so only the press and the release are compared.
        pointer_move(a, QPoint(10, 20));
        log.clear();
        pointer_press(a, QPoint(10, 20), p.button, p.keys);
        pointer_release(a, QPoint(10, 20), p.button, p.keys);
        ASSERT_EQ(log.size(), 2);
        EXPECT_EQ(log[0], p.down);
        EXPECT_EQ(log[1], QString(p.down).replace("down", "up"));
    }
}

TEST_F(mapped_case, moves_report_the_buttons_held_and_come_without_a_button_too) {
    pointer_move(a, QPoint(1, 2));
    pointer_press(a, QPoint(1, 2), Qt::LeftButton);
    pointer_press(a, QPoint(1, 2), Qt::RightButton);
    pointer_move(a, QPoint(3, 2));
    pointer_release(a, QPoint(3, 2), Qt::LeftButton);
    pointer_move(a, QPoint(4, 2));
    pointer_release(a, QPoint(4, 2), Qt::RightButton);
    // A press reports only the button just pressed, while a move reports every button held. With
    // left and right both down, the move at (3, 2) gives 3 and 45, 30; after the left release, the
    // next move gives 2.
    EXPECT_EQ(log, QStringList({"a move 0 0 15 30", "a down 1 0 15 30", "a down 2 0 15 30",
                                "a move 3 0 45 30", "a up 1 0 45 30", "a move 2 0 60 30",
                                "a up 2 0 60 30"}));
}

TEST_F(mapped_case, the_control_pressed_keeps_the_pointer_until_the_release) {
    // Through the window, as the window system delivers it: b is under the pointer.
    pointer_move(a, QPoint(90, 50));
    log.clear();
    // The press lands in a at (90, 50), which is 1350, 750. The moves and the release over b are
    // reported to a in a's coordinates: b's (5, 50) is a's (145, 50), or 2175, 750.
    pointer_press(a, QPoint(90, 50));
    pointer_move(b, QPoint(5, 50));
    pointer_release(b, QPoint(6, 50));
    // b's left edge is 50 px right of a's right edge at 100.
    EXPECT_EQ(log, QStringList({"a down 1 0 1350 750", "a move 1 0 2175 750", "a move 1 0 2190 750",
                                "a up 1 0 2190 750"}));

    // The same when the moves and the release are handed to b itself: a hears them, b does not.
    log.clear();
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(90, 50));
    // b's (5, -20) is a's (145, -20), so the y coordinate comes out negative in twips: -300.
    QTest::mouseMove(b, QPoint(5, -20));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, -20));
    EXPECT_EQ(log,
              QStringList({"a down 1 0 1350 750", "a move 1 0 2175 -300", "a up 1 0 2175 -300"}));

    // A release without a press on the control is not its release.
    log.clear();
    // b never got the press, so its release reaches no handler.
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(log.isEmpty()) << log.join(" | ").toStdString();
}

TEST_F(mapped_case, a_control_its_press_hid_keeps_the_pointer_until_the_release) {
    // A grip hides itself when pressed and shows a twin in its place: Qt forgets such a press.
    on_mouse(a, {.down =
                     [this](int, int, long, long) {
                         a->hide();
                         log << "a down";
                     },
                 .move = [this](int b, int, long x,
                                long) { log << QString("a move %1 %2").arg(b).arg(x); },
                 .up =
                     [this](int, int, long x, long) {
                         a->show();
                         log << QString("a up %1").arg(x);
                     },
                 .dbl_click = nullptr});
    pointer_move(a, QPoint(50, 50));
    log.clear();
    pointer_press(a, QPoint(50, 50));
    pointer_move(a, QPoint(60, 50));
    pointer_move(b, QPoint(5, 50)); // over another control
    pointer_release(b, QPoint(5, 50));
    // The move to a's (60, 50) gives 900. The move over b gives 2175 in a's coordinates, and the
    // release, which shows a again, gives the same.
    EXPECT_EQ(log, QStringList({"a down", "a move 1 900", "a move 1 2175", "a up 2175"}));
    // The next press elsewhere is that control's.
    log.clear();
    // After that release, a press on b goes to b in b's own coordinates: (5, 50) is 75, 750.
    pointer_press(b, QPoint(5, 50));
    pointer_release(b, QPoint(5, 50));
    EXPECT_EQ(log, QStringList({"b down 1 0 75 750", "b up 1 0 75 750"}));
}

TEST_F(mapped_case, a_double_click_comes_instead_of_the_second_press) {
    pointer_move(a, QPoint(2, 2));
    log.clear();
    pointer_press(a, QPoint(2, 2));
    pointer_release(a, QPoint(2, 2));
    // The log shows a single dblclick where a second down would have been, and the release after
    // it still arrives as an up.
    QTest::mouseDClick(a, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(log,
              QStringList({"a down 1 0 30 30", "a up 1 0 30 30", "a dblclick", "a up 1 0 30 30"}));
}

TEST_F(mapped_case, a_scroll_area_reports_its_viewport_in_its_own_coordinates) {
    auto* tree = new QTreeWidget(&window);
    tree->setGeometry(20, 120, 200, 70);
    tree->show();
    // The handlers sit on the tree, but the click goes to its viewport. Positions are shifted by
    // the viewport's offset inside the tree before the scaling: with a viewport at (1, 1), the
    // click at (10, 5) would report 165, 90.
    listen(tree, "tree");
    const QPoint v = tree->viewport()->pos();
    ASSERT_GT(v.x(), 0); // the border
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(
        log,
        QStringList({QString("tree down 1 0 %1 %2").arg((10 + v.x()) * 15).arg((5 + v.y()) * 15),
                     QString("tree up 1 0 %1 %2").arg((10 + v.x()) * 15).arg((5 + v.y()) * 15)}));
}

#include "support/desktop_keys.h"
#include "support/drag.h"
#include "support/test_support.h"

#include "platform/mouse_events.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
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

    mapped_case() {
        window.resize(300, 200);
        a->setGeometry(10, 10, 100, 100);
        b->setGeometry(150, 10, 100, 100);
        listen(a, "a");
        listen(b, "b");
        window.show();
    }

    void listen(QWidget* w, const QString& name) {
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
    for (const press& p :
         {press{Qt::LeftButton, {}, "a down 1 0 150 300"},
          press{Qt::RightButton, Qt::ShiftModifier, "a down 2 1 150 300"},
          press{Qt::MiddleButton, Qt::ControlModifier, "a down 4 2 150 300"},
          press{Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, "a down 1 5 150 300"}}) {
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
    EXPECT_EQ(log, QStringList({"a move 0 0 15 30", "a down 1 0 15 30", "a down 2 0 15 30",
                                "a move 3 0 45 30", "a up 1 0 45 30", "a move 2 0 60 30",
                                "a up 2 0 60 30"}));
}

TEST_F(mapped_case, the_control_pressed_keeps_the_pointer_until_the_release) {
    // Through the window, as the window system delivers it: b is under the pointer.
    pointer_move(a, QPoint(90, 50));
    log.clear();
    pointer_press(a, QPoint(90, 50));
    pointer_move(b, QPoint(5, 50));
    pointer_release(b, QPoint(6, 50));
    // b's left edge is 50 px right of a's right edge at 100.
    EXPECT_EQ(log, QStringList({"a down 1 0 1350 750", "a move 1 0 2175 750", "a move 1 0 2190 750",
                                "a up 1 0 2190 750"}));

    // The same when the moves and the release are handed to b itself: a hears them, b does not.
    log.clear();
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(90, 50));
    QTest::mouseMove(b, QPoint(5, -20));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, -20));
    EXPECT_EQ(log,
              QStringList({"a down 1 0 1350 750", "a move 1 0 2175 -300", "a up 1 0 2175 -300"}));

    // A release without a press on the control is not its release.
    log.clear();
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
    EXPECT_EQ(log, QStringList({"a down", "a move 1 900", "a move 1 2175", "a up 2175"}));
    // The next press elsewhere is that control's.
    log.clear();
    pointer_press(b, QPoint(5, 50));
    pointer_release(b, QPoint(5, 50));
    EXPECT_EQ(log, QStringList({"b down 1 0 75 750", "b up 1 0 75 750"}));
}

TEST_F(mapped_case, a_double_click_comes_instead_of_the_second_press) {
    pointer_move(a, QPoint(2, 2));
    log.clear();
    pointer_press(a, QPoint(2, 2));
    pointer_release(a, QPoint(2, 2));
    QTest::mouseDClick(a, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(log,
              QStringList({"a down 1 0 30 30", "a up 1 0 30 30", "a dblclick", "a up 1 0 30 30"}));
}

TEST_F(mapped_case, a_scroll_area_reports_its_viewport_in_its_own_coordinates) {
    auto* tree = new QTreeWidget(&window);
    tree->setGeometry(20, 120, 200, 70);
    tree->show();
    listen(tree, "tree");
    const QPoint v = tree->viewport()->pos();
    ASSERT_GT(v.x(), 0); // the border
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(
        log,
        QStringList({QString("tree down 1 0 %1 %2").arg((10 + v.x()) * 15).arg((5 + v.y()) * 15),
                     QString("tree up 1 0 %1 %2").arg((10 + v.x()) * 15).arg((5 + v.y()) * 15)}));
}

TEST_F(with_app, keys_come_as_key_codes_and_character_codes) {
    QLineEdit edit;
    edit.show();
    QStringList log;
    on_keys(
        &edit,
        {.down = [&](int& code, int shift) { log << QString("down %1 %2").arg(code).arg(shift); },
         .press = [&](int& ascii) { log << QString("press %1").arg(ascii); },
         .up = [&](int& code, int shift) { log << QString("up %1 %2").arg(code).arg(shift); }});
    struct key {
        Qt::Key k;
        Qt::KeyboardModifiers mods;
        QStringList heard;
    };
    for (const key& k :
         {key{Qt::Key_A, {}, {"down 65 0", "press 97", "up 65 0"}},
          // The Shift, Ctrl and Alt keys come on their own first, each acting at its press.
          key{Qt::Key_A,
              Qt::ShiftModifier,
              {"down 16 1", "up 16 1", "down 65 1", "press 97", "up 65 1"}},
          key{Qt::Key_Return, {}, {"down 13 0", "press 13", "up 13 0"}},
          key{Qt::Key_Tab, {}, {"down 9 0", "press 9", "up 9 0"}},
          key{Qt::Key_Escape, {}, {"down 27 0", "press 27", "up 27 0"}},
          key{Qt::Key_Delete,
              Qt::ControlModifier,
              {"down 17 2", "up 17 2", "down 46 2", "up 46 2"}},
          key{Qt::Key_Up, {}, {"down 38 0", "up 38 0"}},
          key{Qt::Key_F1, Qt::AltModifier, {"down 18 4", "up 18 4", "down 112 4", "up 112 4"}},
          key{Qt::Key_5, Qt::KeypadModifier, {"down 101 0", "press 53", "up 101 0"}}}) {
        log.clear();
        QTest::keyClick(&edit, k.k, k.mods);
        EXPECT_EQ(log, k.heard) << QKeySequence(k.k).toString().toStdString();
    }
    // A capital typed as such.
    log.clear();
    QTest::keyClick(&edit, 'A');
    EXPECT_EQ(log, QStringList({"down 65 0", "press 65", "up 65 0"}));
    // Keys the handlers leave alone still reach the control.
    EXPECT_EQ(edit.text(), "aa5A");
}

// Two text boxes and a control that types nothing, each logging what its handlers hear; Enter's
// release in `a` and Tab's press move the focus on to `b`.
struct keyed_case : with_app {
    QWidget window;
    QLineEdit* a = new QLineEdit(&window);
    QLineEdit* b = new QLineEdit(&window);
    QWidget* c = new QWidget(&window);
    QStringList log;
    desktop_keys keys;

    keyed_case() {
        b->move(0, 40);
        c->setGeometry(0, 80, 50, 20);
        c->setFocusPolicy(Qt::StrongFocus);
        for (QWidget* e : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), c}) {
            const QString name = e == a ? "a" : e == b ? "b" : "c";
            on_keys(e, {.down =
                            [this, name](int& code, int) {
                                log << name + " down " + QString::number(code);
                                if (name != "a" || code != 9) return;
                                b->setFocus(Qt::TabFocusReason);
                                code = 0;
                            },
                        .press = {},
                        .up =
                            [this, name](int& code, int) {
                                log << name + " up " + QString::number(code);
                                if (name == "a" && code == 13) b->setFocus(Qt::OtherFocusReason);
                            }});
        }
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// A key acts where the focus is at its press, KeyUp included: keys pressed before its release
// land where it moved the focus, and its release acts nowhere.
TEST_F(keyed_case, a_key_acts_whole_at_its_press_where_the_focus_is) {
    a->setFocus();
    keys.overlapping(typed_keys("\rxy"));
    EXPECT_EQ(
        log, QStringList({"a down 13", "a up 13", "b down 88", "b up 88", "b down 89", "b up 89"}));
    EXPECT_EQ(a->text(), "");
    EXPECT_EQ(b->text(), "xy");
    log.clear();
    a->setFocus();
    keys.one_by_one(typed_keys("\t")); // its press moves the focus on
    EXPECT_EQ(log, QStringList{"a down 9"});
    ASSERT_TRUE(b->hasFocus());
    log.clear();
    // Pressed, then another window takes the activation (a box) and gives it back.
    keys.press(key_of(Qt::Key_Return));
    {
        QWidget box;
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    }
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return b->hasFocus(); }));
    keys.release(key_of(Qt::Key_Return));
    EXPECT_EQ(log, QStringList({"b down 13", "b up 13"}));
    // A release whose press no control got.
    log.clear();
    keys.release(key_of(Qt::Key_Delete));
    EXPECT_TRUE(log.isEmpty());
}

// A held key's repeats, as each desktop hands them on (on X a release and a press with one server
// time, some not marked as repeats; with a screen reader listening, copies with no time stamp):
// none acts where the focus went from the control it went down in; there, an arrow acts once a
// repeat, and a key that acts once acts once, but where it types.
class held_case : public keyed_case, public ::testing::WithParamInterface<desktop_kind> {};

TEST_P(held_case, a_held_key_repeats_only_where_it_went_down) {
    keys = desktop_keys(GetParam());
    a->setFocus();
    keys.hold(key_of(Qt::Key_Return), 6);
    EXPECT_EQ(log, QStringList({"a down 13", "a up 13"}));
    EXPECT_TRUE(b->hasFocus());
    log.clear();
    c->setFocus();
    keys.hold(key_of(Qt::Key_Delete), 6);
    EXPECT_EQ(log, QStringList({"c down 46", "c up 46"}));
    log.clear();
    keys.hold(key_of(Qt::Key_Down), 3);
    EXPECT_EQ(log, QStringList({"c down 40", "c up 40", "c down 40", "c up 40", "c down 40",
                                "c up 40", "c down 40", "c up 40"}));
    // In a text box Delete goes on deleting.
    b->setText("abcdef");
    b->setFocus();
    b->setCursorPosition(0);
    log.clear();
    keys.hold(key_of(Qt::Key_Delete), 3);
    EXPECT_EQ(b->text(), "ef");
    EXPECT_EQ(log.size(), 8);
    // Return acts once in a one-line box: it types no line there.
    log.clear();
    keys.hold(key_of(Qt::Key_Return), 4);
    EXPECT_EQ(log, QStringList({"b down 13", "b up 13"}));
    // Pressed again after its release, a key acts again.
    log.clear();
    c->setFocus();
    keys.one_by_one({key_of(Qt::Key_Delete), key_of(Qt::Key_Delete)});
    EXPECT_EQ(log, QStringList({"c down 46", "c up 46", "c down 46", "c up 46"}));
    // Where Return and Tab type, their repeats type on.
    QPlainTextEdit text(&window);
    text.show();
    text.setFocus();
    keys.hold(key_of(Qt::Key_Return), 2);
    keys.hold(key_of(Qt::Key_Tab), 1);
    EXPECT_EQ(text.toPlainText(), "\n\n\n\t\t");
}

INSTANTIATE_TEST_SUITE_P(desktops, held_case,
                         ::testing::Values(desktop_kind::x11, desktop_kind::x11_screen_reader,
                                           desktop_kind::wayland),
                         [](const auto& info) { return std::string(desktop_name(info.param)); });

TEST_F(with_app, a_handler_that_zeroes_the_code_keeps_the_key_from_the_control) {
    QLineEdit edit;
    edit.show();
    on_keys(&edit, {.down =
                        [](int& code, int) {
                            if (code == 'X') code = 0;
                        },
                    .press =
                        [](int& ascii) {
                            if (ascii == 'b') ascii = 0;
                        },
                    .up = {}});
    QTest::keyClicks(&edit, "abXc");
    EXPECT_EQ(edit.text(), "ac");
}

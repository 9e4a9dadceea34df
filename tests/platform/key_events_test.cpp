#include "support/desktop_keys.h"
#include "support/test_support.h"

#include "platform/key_events.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace pt;
using namespace pt::test;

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

// Keys the program never got (sent to a window a box had just blocked, or taken by a screen
// reader for a command of its own) and keys a program sent without a time leave the rule whole:
// after them a tap acts once, and a held key acts as above.
TEST_P(held_case, keys_never_delivered_or_sent_untimed_leave_taps_and_holds_whole) {
    keys = desktop_keys(GetParam());
    a->setFocus();
    keys.lost(key_of(Qt::Key_Return));
    EXPECT_TRUE(log.isEmpty());
    keys.one_by_one({key_of(Qt::Key_Return)});
    EXPECT_EQ(log, QStringList({"a down 13", "a up 13"}));
    // Held after one lost: no repeat reaches `b`, where its press moved the focus.
    log.clear();
    a->setFocus();
    keys.lost(key_of(Qt::Key_Return));
    keys.hold(key_of(Qt::Key_Return), 6);
    EXPECT_EQ(log, QStringList({"a down 13", "a up 13"}));
    EXPECT_TRUE(b->hasFocus());
    log.clear();
    c->setFocus();
    keys.lost(key_of(Qt::Key_Delete));
    keys.lost(key_of(Qt::Key_Delete));
    keys.hold(key_of(Qt::Key_Delete), 6);
    keys.one_by_one({key_of(Qt::Key_Delete)});
    EXPECT_EQ(log, QStringList({"c down 46", "c up 46", "c down 46", "c up 46"}));
    // Two taps with no time, one after the other: two strokes.
    log.clear();
    keys.sent_by_program({key_of(Qt::Key_Delete), key_of(Qt::Key_Delete)});
    EXPECT_EQ(log, QStringList({"c down 46", "c up 46", "c down 46", "c up 46"}));
    keys.hold(key_of(Qt::Key_Delete), 3);
    EXPECT_EQ(log.size(), 6);
}

// Space held on a button clicks it once, and a menu command's shortcut held runs it once; in a
// text box Space types on.
TEST_P(held_case, space_on_a_button_and_a_shortcut_act_once_a_hold) {
    keys = desktop_keys(GetParam());
    QPushButton button(QStringLiteral("Find next"), &window);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    QAction command(&window);
    command.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    window.addAction(&command);
    int runs = 0;
    QObject::connect(&command, &QAction::triggered, [&] { ++runs; });
    button.setFocus();
    keys.hold(key_of(Qt::Key_Space), 6);
    EXPECT_EQ(clicks, 1);
    keys.one_by_one({key_of(Qt::Key_Space)});
    EXPECT_EQ(clicks, 2);
    keys.hold(key_of(Qt::Key_K, Qt::ControlModifier), 6);
    EXPECT_EQ(runs, 1);
    keys.one_by_one({key_of(Qt::Key_K, Qt::ControlModifier)});
    EXPECT_EQ(runs, 2);
    b->clear();
    b->setFocus();
    keys.hold(key_of(Qt::Key_Space), 3);
    EXPECT_EQ(b->text(), "    ");
}

// The verdict a key event carries on its way is taken off before a control sees the event: every
// key event a control gets has only Qt's modifiers, and Ctrl+V held in a text box pastes again
// at each repeat.
TEST_P(held_case, no_control_sees_more_modifiers_than_the_keyboard_gave) {
    keys = desktop_keys(GetParam());
    QPlainTextEdit text(&window);
    text.show();
    // Every key event a control got with a modifier bit that is none of Qt's.
    struct watch : QObject {
        QStringList foreign;
        bool eventFilter(QObject* to, QEvent* e) override {
            const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
                             e->type() == QEvent::ShortcutOverride;
            if (!key || !to->isWidgetType()) return false;
            const auto mods = static_cast<const QInputEvent*>(e)->modifiers();
            if (mods & ~Qt::KeyboardModifierMask)
                foreign << QString("%1 %2 %3")
                               .arg(to->metaObject()->className())
                               .arg(e->type())
                               .arg(mods.toInt(), 0, 16);
            return false;
        }
    } seen;
    qApp->installEventFilter(&seen);
    a->setFocus();
    keys.hold(key_of(Qt::Key_Return), 4);
    keys.hold(key_of(Qt::Key_Delete), 4);
    c->setFocus();
    keys.hold(key_of(Qt::Key_Down), 4);
    keys.lost(key_of(Qt::Key_Delete));
    keys.sent_by_program({key_of(Qt::Key_Delete), key_of(Qt::Key_Delete)});
    keys.sent_at_once({key_of(Qt::Key_Delete), key_of(Qt::Key_Delete)});
    text.setFocus();
    keys.hold(key_of(Qt::Key_Tab), 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
    b->clear();
    b->setFocus();
    keys.hold(key_of(Qt::Key_V, Qt::ControlModifier), 4);
    EXPECT_EQ(b->text(), QStringLiteral("ab").repeated(5));
    EXPECT_EQ(text.toPlainText(), "\t\t\t\t");
    EXPECT_TRUE(seen.foreign.isEmpty()) << seen.foreign.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(desktops, held_case,
                         ::testing::Values(desktop_kind::x11, desktop_kind::x11_screen_reader,
                                           desktop_kind::wayland),
                         [](const auto& info) { return std::string(desktop_name(info.param)); });

// Two taps a program sends at once, with no time (as to a window) or with the server's times
// within one millisecond (as through the server): on X, Qt marks the second press as a repeat's,
// as it shares its time with the release before it; both taps act, the second where the first
// left the focus.
struct two_taps {
    const char* name;
    Qt::Key key;
    bool in_a; // from `a`, else from `c`
    QStringList heard;
};
void PrintTo(const two_taps& t, std::ostream* os) {
    *os << t.name;
}

const two_taps program_taps[] = {
    {"delete", Qt::Key_Delete, false, {"c down 46", "c up 46", "c down 46", "c up 46"}},
    {"tab", Qt::Key_Tab, true, {"a down 9", "b down 9"}},
    {"return", Qt::Key_Return, true, {"a down 13", "a up 13", "b down 13", "b up 13"}},
};

class tapped_case : public keyed_case,
                    public ::testing::WithParamInterface<std::tuple<two_taps, desktop_kind, bool>> {
};

TEST_P(tapped_case, two_taps_a_program_sends_at_once_both_act) {
    const auto& [taps, desktop, untimed] = GetParam();
    keys = desktop_keys(desktop);
    (taps.in_a ? static_cast<QWidget*>(a) : c)->setFocus();
    const std::vector<desk_key> sent{key_of(taps.key), key_of(taps.key)};
    if (untimed)
        keys.sent_by_program(sent);
    else
        keys.sent_at_once(sent);
    EXPECT_EQ(log, taps.heard);
}

INSTANTIATE_TEST_SUITE_P(keys, tapped_case,
                         ::testing::Combine(::testing::ValuesIn(program_taps),
                                            ::testing::Values(desktop_kind::x11,
                                                              desktop_kind::x11_screen_reader,
                                                              desktop_kind::wayland),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    desktop_name(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_untimed" : "_timed");
                         });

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

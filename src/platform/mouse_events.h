#pragma once
#include "input_codes.h"

#include <QPointF>
#include <functional>

class QEvent;
class QKeyEvent;
class QWidget;

namespace pt {

// Mouse and key events of a control as its handlers take them (Control_MouseDown(Button, Shift,
// X, Y) and so on): button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt, added up;
// X and Y in twips from the control's top-left corner (its border included), negative or past its
// size while the pointer is outside it.
//
// A control that got a press owns the pointer until the last button is up, as the originals
// captured it: the moves and the release are reported to it wherever the pointer goes, also when
// they are delivered to another widget (which then does not see them).
//
// A press that met a refusal (in the focus it moved, in its handler, or in what the control's own
// handling of it set off) ends its click there: what is left of it is not reported, so that the
// rest of a refused action does not go on without the user. Refused before the control's own
// handling, the press and its release are kept from the control too.
//
// Handlers run before the control's own handling of the event (a tree has not yet selected the
// node under a press). For a scroll area (tree, grid, list) the events of its viewport are
// reported in the area's coordinates.
//
// This runs as an application event filter installed once. Qt runs those filters by position, so
// a filter installed on the application from inside a handler would make it hear that event twice:
// install application filters before, not from handlers.
struct mouse_handlers {
    std::function<void(int button, int shift, long x, long y)> down; // button: the one pressed
    std::function<void(int button, int shift, long x, long y)> move; // button: those held down
    std::function<void(int button, int shift, long x, long y)> up;   // button: the one released
    // The second press of a double click: DblClick comes instead of a second MouseDown.
    std::function<void()> dbl_click;
};

// Key codes are those of the originals' key constants (13 Enter, 27 Esc, 38 Up, 46 Delete, 65 A,
// 112 F1, ...). A handler that sets the code to 0 keeps the key from the control; so does a
// KeyPress handler that sets the character code to 0. A KeyUp is reported only for a key whose
// press the control got and that it kept the focus through.
//
// A key acts whole at its press, where the focus is then: KeyDown, KeyPress, the control's own
// handling and KeyUp, so that keys pressed before its release land where it moved the focus; the
// release acts nowhere. A held key repeats only in the control it went down in while that keeps
// the focus; Delete repeats only in a text box, Enter and Tab only where they type a line break or
// a tab, Esc nowhere. On X a repeat is told from a new stroke by the server's times, which stay
// whole when Qt hands the key events on through the accessibility bus without theirs.
struct key_handlers {
    std::function<void(int& key_code, int shift)> down;
    std::function<void(int& key_ascii)> press; // a key that types a character (13 Enter, 9 Tab)
    std::function<void(int& key_code, int shift)> up;
};

// Attach handlers to a control; a second call for the same control replaces them. They are
// dropped with the control. Moves without a button held are reported too.
void on_mouse(QWidget* control, mouse_handlers handlers);
void on_keys(QWidget* control, key_handlers handlers);

// The key code and the character code of a key event (0 when it has none).
int key_code(const QKeyEvent* e);
int key_ascii(const QKeyEvent* e);

// For the drag layer.
namespace input_detail {
// While set, every mouse and key event for a widget goes to the hook first; true swallows it.
void set_capture_hook(std::function<bool(QWidget* receiver, QEvent* e)> hook);
// The pointer's screen position at the last mouse event.
QPointF pointer_global();
// Ends the press in progress without a report: its control gets a release away from any of its
// items, so that it leaves its pressed state, and its handlers hear nothing.
void end_press();
} // namespace input_detail

} // namespace pt

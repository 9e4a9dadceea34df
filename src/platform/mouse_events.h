#pragma once
#include "input_codes.h"

#include <QPointF>
#include <functional>

class QEvent;
class QWidget;

namespace pt {

// Mouse events of a control as its handlers take them (Control_MouseDown(Button, Shift,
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

// Attach handlers to a control; a second call for the same control replaces them. They are
// dropped with the control. Moves without a button held are reported too.
void on_mouse(QWidget* control, mouse_handlers handlers);

// For the drag and key layers.
namespace input_detail {
// While set, every mouse and key event for a widget goes to the hook first; true swallows it.
void set_capture_hook(std::function<bool(QWidget* receiver, QEvent* e)> hook);
const std::function<bool(QWidget* receiver, QEvent* e)>& capture_hook();
// The pointer's screen position at the last mouse event.
QPointF pointer_global();
// Ends the press in progress without a report: its control gets a release away from any of its
// items, so that it leaves its pressed state, and its handlers hear nothing.
void end_press();
} // namespace input_detail

} // namespace pt

#pragma once
#include <functional>

class QWidget;

namespace pt {

// Manual drag and drop of a proxy control (a label the window owns) that follows the pointer.
// No QDrag: its nested event loop cannot be driven from tests.
//
// A window starts a drag from one of its mouse handlers, while a button is down, once its own
// threshold is passed: begin_drag(proxy). The proxy is shown, raised and kept at the same offset
// from the pointer; the layer takes every mouse and key event of the application, wherever it is
// delivered, and no widget sees them (the move that started the drag included). As the pointer
// moves, the drop
// target under it (the nearest widget, from the one under the pointer up through its parents,
// that has handlers) gets DragOver with the state: 0 when the pointer enters it, 2 as it moves
// over it, 1 when it leaves it. Releasing the button over a target calls its DragDrop; releasing
// it over no target, or Esc, cancels (the target under the pointer gets a leave). Either way the
// proxy is hidden, the pointer and keyboard are free again, and then the drop handler and the
// starter's on_end(dropped) run, in that order, so that both may open boxes. The control that
// got the press gets no MouseUp for the release that ends a drag.
//
// x and y are twips in the target's own coordinates. source is the proxy: a target tells drags
// apart by its objectName and reads what was dragged from it or from the window's state.

enum drag_over_state { vb_enter = 0, vb_leave = 1, vb_over = 2 };

struct drop_target {
    std::function<void(QWidget* source, long x, long y, int state)> DragOver;
    std::function<void(QWidget* source, long x, long y)> DragDrop;
};

// Makes a widget a drop target; a second call replaces its handlers. Dropped with the widget.
void set_drop_target(QWidget* target, drop_target handlers);
void clear_drop_target(QWidget* target);

// Starts a drag of the proxy (cancelling one in progress). on_end gets whether it was dropped on a
// target.
void begin_drag(QWidget* proxy, std::function<void(bool dropped)> on_end = {});
// Ends the drag in progress as Esc does.
void cancel_drag();
bool drag_active();
// The proxy of the drag in progress, or nullptr.
QWidget* drag_source();

} // namespace pt

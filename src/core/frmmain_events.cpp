// Wiring of the main window's controls to their event handlers.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/shared.h"
#include "platform/input_codes.h"
#include "platform/toolbar.h"
#include "stock/tree_mouse.h"

#include <QMouseEvent>

namespace pt {

void frmmain::connect_events() {
    Frame1->installEventFilter(this);
    connect_commands();
    // The trees' clicks and drags, once every control a drag can end on exists.
    (new tree_mouse(*this))->attach();
}

bool frmmain::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Frame1) {
        const auto type = e->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            const long X = px_to_twx(long(std::floor(me->position().x())));
            const long Y = px_to_twy(long(std::floor(me->position().y())));
            const int shift = shift_code(me->modifiers());
            if (type == QEvent::MouseButtonPress)
                Frame1_MouseDown(button_code(me->button()), shift, X, Y);
            else if (type == QEvent::MouseMove)
                Frame1_MouseMove(button_code(me->buttons()), shift, X, Y);
            else
                Frame1_MouseUp(button_code(me->button()), shift, X, Y);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace pt

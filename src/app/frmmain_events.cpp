// Wiring of the main window's controls to their event handlers.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/shared.h"
#include "platform/mouse_events.h"
#include "platform/toolbar.h"
#include "stock/tree_mouse.h"

namespace pt {

void frmmain::connect_events() {
    using namespace std::placeholders;
    mouse_handlers splitter;
    splitter.down = std::bind(&frmmain::Frame1_MouseDown, this, _1, _2, _3, _4);
    splitter.move = std::bind(&frmmain::Frame1_MouseMove, this, _1, _2, _3, _4);
    splitter.up = std::bind(&frmmain::Frame1_MouseUp, this, _1, _2, _3, _4);
    on_mouse(Frame1, std::move(splitter));
    connect_commands();
    // The trees' clicks and drags, once every control a drag can end on exists.
    (new tree_mouse(*this))->attach();
}

} // namespace pt

#pragma once
#include <Qt>

namespace pt {

// Mouse buttons and shift keys as the event handlers take them: 1 left / Shift, 2 right / Ctrl,
// 4 middle / Alt, added up.
inline int button_code(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

inline int shift_code(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

} // namespace pt

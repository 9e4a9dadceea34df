#pragma once
#include "input_codes.h"

#include <functional>

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace pt {

// Key events of a control as its handlers take them (Control_KeyDown(KeyCode, Shift) and so on).
//
// Key codes are those of the originals' key constants (13 Enter, 27 Esc, 38 Up, 46 Delete, 65 A,
// 112 F1, ...). A handler that sets the code to 0 keeps the key from the control; so does a
// KeyPress handler that sets the character code to 0. A KeyUp is reported only for a key whose
// press the control got and that it kept the focus through.
//
// A key acts whole at its press, where the focus is then: KeyDown, KeyPress, the control's own
// handling and KeyUp, so that keys pressed before its release land where it moved the focus; the
// release acts nowhere. A held key repeats only in the control it went down in while that keeps
// the focus; Delete and Space repeat only in a text box, Enter and Tab only where they type a line
// break or a tab, Esc nowhere, and a menu shortcut runs its command once a hold.
struct key_handlers {
    std::function<void(int& key_code, int shift)> down;
    std::function<void(int& key_ascii)> press; // a key that types a character (13 Enter, 9 Tab)
    std::function<void(int& key_code, int shift)> up;
};

// Attach handlers to a control; a second call for the same control replaces them. They are
// dropped with the control.
void on_keys(QWidget* control, key_handlers handlers);

// The key code and the character code of a key event (0 when it has none).
int key_code(const QKeyEvent* e);
int key_ascii(const QKeyEvent* e);

namespace key_detail {
// Installs the key layer; the application object does, as it starts.
void install();

// The application object hands every event here before anything else sees it (see
// key_events.cpp: a key event is judged a repeat or a new stroke there, once, and the verdict
// travels with the event). True: the event is taken and goes no further.
class delivery {
  public:
    delivery(QObject* receiver, QEvent* e);
    ~delivery();
    delivery(const delivery&) = delete;
    delivery& operator=(const delivery&) = delete;
    bool taken() const { return taken_; }

  private:
    const QKeyEvent* event_ = nullptr;
    bool taken_ = false;
};
} // namespace key_detail

} // namespace pt

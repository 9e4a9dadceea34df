#pragma once
#include <QString>

class QLineEdit;

namespace pt {

// Removes every control character (NUL, tab, line breaks and the rest of C0, DEL, C1) from a text
// the user enters; the caller's text is changed too.
QString no_controls(QString& text);

// A one-line box that keeps no control character: whatever enters it (typed, pasted, dropped or
// set by the program) is cleaned by no_controls before the box shows it or tells of the change,
// and the caret stays after what it followed.
void keep_controls_out(QLineEdit* box);

// Gives the box the focus with its whole text selected, so that what is typed next replaces it:
// where a name the user typed was refused and the box shows a name to type over. Given while the
// box's window is inactive (a message box has just taken the activation), the focus and the
// selection arrive with the activation.
void focus_to_retype(QLineEdit* box);

} // namespace pt

#pragma once
#include <QPoint>
#include <QString>
#include <iosfwd>
#include <vector>

class QWidget;

namespace pt::test {

// The ways text reaches a box other than its own keys, each as the desktop delivers it. A box is
// a QLineEdit or a QTextEdit; its points are pixels in the box (a text edit's in its viewport).

// The point over the character at position pos of the box's text (its end when pos is the
// length).
QPoint text_point(QWidget* box, int pos);
// A click at the point, then a double click there, as the pointer gives them: the double click
// selects the word there.
void click_at(QWidget* box, QPoint p);
void double_click_at(QWidget* box, QPoint p);

// What a dead key or Compose gives: its letter committed to the focused box. An input method shows
// what is being composed first (its preedit), then commits.
void commit_composed(const QString& text, const QString& preedit = {});

// The box's own menu, opened at p as a right click there opens it (the window asks the box for
// its menu); the command shown as `command` ("Paste", "Undo"...) is chosen with a click on it.
// Fails the case, choosing nothing, when no menu opens or the command is not there or not enabled.
void choose_from_menu(QWidget* box, QPoint p, const QString& command);

// Whether the platform has a selection that a middle click pastes (X11 has, offscreen has not).
bool has_selection();
// Text selected in another program, pasted with a middle click at p.
void middle_click_paste(QWidget* box, QPoint p, const QString& text);

// Text dragged in from another program and dropped at p, through the box's window as the window
// system hands a drop over: enter, move, drop.
void drop_text(QWidget* box, QPoint p, const QString& text);

// The text a box shows (a line edit's or a text edit's) and what is selected in it.
QString text_of(const QWidget* box);
QString selected_in(const QWidget* box);

// Each way as a user takes it on a box that shows some text (at least one word): what is brought
// in goes to the end of the text, a click having put the caret there (a drop needs no click);
// Cut and Delete take the last word, selected by a double click; Undo takes back a Paste, Redo
// brings it back.
enum class text_way {
    composed,
    input_method,
    menu_paste,
    menu_cut,
    menu_delete,
    menu_undo,
    menu_redo,
    middle_click,
    drop
};
const std::vector<text_way>& all_text_ways();
const char* name_of(text_way way);
void PrintTo(text_way way, std::ostream* os);
// What Paste, a middle click and a drop bring in.
inline const QString brought_text = QStringLiteral(" mix");
// Changes the box's text the way given and returns what it should show then. The middle click
// needs has_selection().
QString change_text(QWidget* box, text_way way);

} // namespace pt::test

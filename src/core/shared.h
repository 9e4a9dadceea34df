#pragma once
#include <QColor>
#include <QString>
#include <functional>
#include <initializer_list>

class QTabBar;
class QWidget;
class QPushButton;
class QTreeWidget;

namespace pt {

struct app_error;

// Pixels to twips by the screen's twips per pixel, halves to even.
long px_to_twx(long px);
long px_to_twy(long px);

// Removes every apostrophe; the caller's text is changed too.
QString no_apos(QString& text);

// Whether a window of that name (compared without regard to case) is loaded, shown or hidden.
bool frm_loaded(const QString& name);

// A name as typed in a caption that reads "&" as a keyboard mnemonic (menus, tabs, buttons).
QString as_typed(const QString& name);

// The key as four digits; empty outside 0 to 9999.
QString key_str(long key);

// A control with its name as objectName; `indexed` spells a control array's element ("flt_btn[2]").
template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
QString indexed(const char* name, int i);

// The command button Command1(index) of a window: Enter presses only the window's default button.
QPushButton* command_button(QWidget* window, const QString& caption, int index,
                            std::function<void()> click);

// A control's text in that point size; 0 or less leaves it.
void set_point_size(QWidget* w, int pt);

// A control that takes the focus by a click only: keyboard movement between the window's controls
// is done by their own key handlers. A control that takes no focus keeps none.
void click_focus_only(QWidget* w);

// Paints a control's ground in the page colour.
void paint_page(QWidget* w, const QColor& c);

// Brings the widgets to the front of their siblings, the last one frontmost. Widgets that stand so
// already are left alone: a raise draws the whole widget again.
void raise_in_order(std::initializer_list<QWidget*> widgets);

// Sets a tab's caption; an unchanged caption leaves the strip as it is (a new caption lays out
// and draws the whole strip again).
void set_tab_text(QTabBar* strip, int index, const QString& text);

// A tree that hides its selection shows no selected node while another control has the focus.
void set_hide_selection(QTreeWidget* t, bool hide);

// Tells the user that an action failed and stored nothing: the error's number and text.
void show_error(const app_error& e);

} // namespace pt

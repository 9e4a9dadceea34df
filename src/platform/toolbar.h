#pragma once
#include <QMenu>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QToolButton;

namespace pt {

// A row of tool buttons standing in for the Windows Toolbar control: 1-based buttons, each with a
// picture from an image list above a one-word caption, a tooltip, a style, a Tag, a Value and, for
// drop-down buttons, a button menu of entries with keys.
//
// Layout: from a 2 px left margin, left to right. Every button but a separator has one common
// width, the widest of (caption + padding) and (picture + padding) over the visible buttons; a
// drop-down button is wider by its arrow part, a separator is 8 px wide. Hidden buttons take no
// room. A hidden button reports the left where it would sit if shown (the right edge of the
// visible buttons before it) and the width it would have if shown, so that a fit test on a hidden
// button asks whether a button of its size still fits at its place in the row.
//
// The toolbar spans its parent's width; its height is fixed for its font, which is the application
// font (not the owning window's). An index out of range raises app_error 35600.
class toolbar_ctl : public QWidget {
    Q_OBJECT
  public:
    enum class style_t { button, check, dropdown, separator };

    explicit toolbar_ctl(QWidget* parent = nullptr);
    ~toolbar_ctl() override;

    // Picture index -> pixmap (24 x 24); index 0 is no picture.
    void set_image_list(std::function<QPixmap(int)> pictures);

    int add_button(style_t style = style_t::button); // the new button's index
    int count() const;

    QString caption(int i) const;
    void set_caption(int i, const QString& text);
    QString tooltip(int i) const;
    void set_tooltip(int i, const QString& text);
    int image(int i) const;
    void set_image(int i, int picture);
    style_t style(int i) const;
    void set_style(int i, style_t s);
    QString tag(int i) const;
    void set_tag(int i, const QString& text);
    int value(int i) const; // 1 pressed, 0 not
    void set_value(int i, int v);
    bool is_visible(int i) const;
    void set_visible(int i, bool on);
    bool is_enabled(int i) const;
    void set_enabled(int i, bool on);

    // Button menus (shown by drop-down buttons); entries are 1-based.
    int add_menu_entry(int i, const QString& text, const QString& key);
    int menu_entry_count(int i) const;
    QString menu_entry_text(int i, int n) const;
    QString menu_entry_key(int i, int n) const;
    bool menu_entry_enabled(int i, int n) const;
    void set_menu_entry_enabled(int i, int n, bool on);
    bool menu_entry_visible(int i, int n) const;
    void set_menu_entry_visible(int i, int n, bool on);
    QMenu* button_menu(int i);
    // Pops the button menu up below the button without blocking, as a click on the arrow part of
    // a drop-down button does (and F4 / Alt+Down on a button given the focus; the buttons take
    // none from the user).
    void open_menu(int i);

    // Geometry in twips, in the toolbar's own coordinates.
    long button_left(int i) const;
    long button_width(int i) const;
    long button_height() const;
    QToolButton* tool_button(int i) const; // the widget of a button (hidden for a separator)

    void relayout(); // done after every change; public for an owner that changed the font
    // The toolbar and its buttons draw again what a change touches (a button its picture, text
    // or state, the bar its separators after a relayout), so that a refresh has nothing left to
    // draw: drawing the whole bar again would repaint every button.
    void redraw() {}

  signals:
    // A click on a button, by mouse or key; not on a separator, a disabled button or an arrow part.
    void ButtonClick(int index);
    void ButtonMenuClick(int index, QString key);
    void Click(); // a left click anywhere on the toolbar but an arrow part (its menu takes it)
    void MouseDown(int button, int shift, long x_twips, long y_twips);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void changeEvent(QEvent*) override;
    bool event(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    class tool_btn;
    friend class tool_btn;
    struct entry {
        style_t style = style_t::button;
        QString tag;
        int image = 0;
        bool visible = true;
        tool_btn* btn = nullptr;
        QMenu* menu = nullptr;
        QRect rect; // pixels; for a hidden button, where it would sit
    };

    entry& at(int i);
    const entry& at(int i) const;
    QAction* menu_action(int i, int n) const;
    void apply_style(int i);
    void apply_value(entry& e, bool pressed);
    void set_label(entry& e, const QString& caption, const QString& tip);
    void refresh_picture(entry& e);
    int arrow_width() const;
    void report_press(QMouseEvent* e, const QWidget* from);
    void report_release(QMouseEvent* e, const QWidget* from);

    std::vector<entry> buttons_;
    std::function<QPixmap(int)> pictures_;
    int button_h_ = 0;
};

} // namespace pt

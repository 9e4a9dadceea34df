#include "toolbar.h"

#include "input_codes.h"

#include "errors.h"
#include "twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QToolButton>

namespace pt {

namespace {
constexpr int margin_left = 2;
constexpr int margin_top = 2;
constexpr int margin_bottom = 1;
constexpr int picture_px = 24;
constexpr int pad_x = 8;
constexpr int pad_y = 6; // frame, the gap between picture and caption, room below the caption
constexpr int separator_px = 8;
constexpr long err_index = 35600; // the control's "Index out of bounds"

[[noreturn]] void out_of_bounds() {
    throw app_error(err_index, "Toolbar", "Index out of bounds");
}

QMouseEvent* as_mouse(QEvent* e) {
    return static_cast<QMouseEvent*>(e);
}

} // namespace

// A button that reports presses and releases to its toolbar and keeps the arrow part of a
// drop-down from opening the menu through QToolButton, whose nested exec() no test can drive.
class toolbar_ctl::tool_btn : public QToolButton {
  public:
    tool_btn(toolbar_ctl* owner, int index) : QToolButton(owner), owner_(owner), index_(index) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setAutoRaise(true);
        // As on a desktop toolbar: a click leaves the focus where the user works, and a focus
        // that the window passes on never lands here, where a Space would run the command.
        setFocusPolicy(Qt::NoFocus);
        setIconSize(QSize(picture_px, picture_px));
    }
    bool on_arrow(QPoint p) const {
        if (popupMode() != MenuButtonPopup) return false;
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        return style()
            ->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, this)
            .contains(p);
    }

  protected:
    // Here rather than in the handlers: a disabled button swallows its mouse events unhandled,
    // while the toolbar still reports presses and clicks on it.
    bool event(QEvent* e) override {
        QPointer<tool_btn> alive(this);
        if (e->type() == QEvent::MouseButtonPress) owner_->report_press(as_mouse(e), this);
        if (e->type() == QEvent::MouseButtonRelease && !isEnabled())
            owner_->report_release(as_mouse(e), this);
        return alive ? QToolButton::event(e) : true;
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && on_arrow(e->position().toPoint())) {
            owner_->open_menu(index_);
            e->accept();
            return;
        }
        QToolButton::mousePressEvent(e);
    }
    // After the base class, so that ButtonClick comes before Click.
    void mouseReleaseEvent(QMouseEvent* e) override {
        QPointer<tool_btn> alive(this);
        QToolButton::mouseReleaseEvent(e);
        if (alive) owner_->report_release(e, this);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const bool open = e->key() == Qt::Key_F4 ||
                          (e->key() == Qt::Key_Down && e->modifiers() & Qt::AltModifier);
        if (open && popupMode() == MenuButtonPopup) {
            owner_->open_menu(index_);
            return;
        }
        QToolButton::keyPressEvent(e);
    }
    // Only a check button toggles on a click; another button shows Value 1 but keeps it.
    void nextCheckState() override {
        if (owner_->style(index_) == style_t::check) QToolButton::nextCheckState();
    }

  private:
    toolbar_ctl* owner_;
    int index_;
};

namespace {
// What a screen reader is offered for a toolbar button. Qt's own interface for a button with a
// drop-down part offers only "show menu", so that its main click (the size cycle, the print)
// cannot be reached through the accessibility bus: this one offers the press as well.
class tool_btn_accessible : public QAccessibleWidget {
  public:
    explicit tool_btn_accessible(QToolButton* b)
        : QAccessibleWidget(b, b->menu() ? QAccessible::ButtonMenu : QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.checkable = button()->isCheckable();
        st.checked = button()->isChecked();
        st.pressed = button()->isDown();
        st.hasPopup = button()->menu() != nullptr;
        return st;
    }
    QStringList actionNames() const override {
        if (!button()->isEnabled()) return {};
        QStringList names{button()->isCheckable() ? toggleAction() : pressAction()};
        if (button()->menu()) names << showMenuAction();
        return names;
    }
    void doAction(const QString& name) override {
        if (!button()->isEnabled()) return;
        if (name == pressAction() || name == toggleAction()) {
            button()->click();
        } else if (name == showMenuAction()) {
            auto* bar = qobject_cast<toolbar_ctl*>(button()->parentWidget());
            for (int i = 1; bar && i <= bar->count(); ++i)
                if (bar->tool_button(i) == button()) bar->open_menu(i);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
};

QAccessibleInterface* toolbar_accessible(const QString&, QObject* object) {
    auto* b = qobject_cast<QToolButton*>(object);
    if (b && qobject_cast<toolbar_ctl*>(b->parentWidget())) return new tool_btn_accessible(b);
    return nullptr;
}
} // namespace

toolbar_ctl::toolbar_ctl(QWidget* parent) : QWidget(parent) {
    static const bool factory_installed = [] {
        QAccessible::installFactory(toolbar_accessible);
        return true;
    }();
    (void)factory_installed;
    setAutoFillBackground(true);
    // The owner's text size must not change the toolbar.
    setFont(QApplication::font());
    if (parent) {
        parent->installEventFilter(this);
        resize(parent->width(), height());
    }
    relayout();
}

toolbar_ctl::~toolbar_ctl() = default;

void toolbar_ctl::set_image_list(std::function<QPixmap(int)> pictures) {
    pictures_ = std::move(pictures);
    for (auto& e : buttons_)
        refresh_picture(e);
}

int toolbar_ctl::add_button(style_t s) {
    const int i = int(buttons_.size()) + 1;
    entry e;
    e.style = s;
    e.btn = new tool_btn(this, i);
    connect(e.btn, &QToolButton::clicked, this, [this, i] { emit ButtonClick(i); });
    buttons_.push_back(e);
    apply_style(i);
    return i;
}

int toolbar_ctl::count() const {
    return int(buttons_.size());
}

toolbar_ctl::entry& toolbar_ctl::at(int i) {
    if (i < 1 || i > count()) out_of_bounds();
    return buttons_[size_t(i - 1)];
}
const toolbar_ctl::entry& toolbar_ctl::at(int i) const {
    if (i < 1 || i > count()) out_of_bounds();
    return buttons_[size_t(i - 1)];
}

QString toolbar_ctl::caption(int i) const {
    return at(i).btn->text();
}
void toolbar_ctl::set_caption(int i, const QString& text) {
    set_label(at(i), text, tooltip(i));
    relayout(); // the common width follows the widest caption
}

QString toolbar_ctl::tooltip(int i) const {
    return at(i).btn->toolTip();
}
void toolbar_ctl::set_tooltip(int i, const QString& text) {
    set_label(at(i), caption(i), text);
}

void toolbar_ctl::set_label(entry& e, const QString& caption, const QString& tip) {
    e.btn->setText(caption);
    e.btn->setToolTip(tip);
    // A picture-only button is named by its tooltip.
    e.btn->setAccessibleName(caption.isEmpty() ? tip : caption);
}

int toolbar_ctl::image(int i) const {
    return at(i).image;
}
void toolbar_ctl::set_image(int i, int picture) {
    entry& e = at(i);
    // The same picture again: the button keeps the icon it has (a new one redraws it).
    if (e.image == picture && !e.btn->icon().isNull()) return;
    e.image = picture;
    refresh_picture(e);
}

toolbar_ctl::style_t toolbar_ctl::style(int i) const {
    return at(i).style;
}
void toolbar_ctl::set_style(int i, style_t s) {
    at(i).style = s;
    apply_style(i);
}

QString toolbar_ctl::tag(int i) const {
    return at(i).tag;
}
void toolbar_ctl::set_tag(int i, const QString& text) {
    at(i).tag = text;
}

int toolbar_ctl::value(int i) const {
    return at(i).btn->isChecked() ? 1 : 0;
}
void toolbar_ctl::set_value(int i, int v) {
    apply_value(at(i), v != 0);
}

bool toolbar_ctl::is_visible(int i) const {
    return at(i).visible;
}
void toolbar_ctl::set_visible(int i, bool on) {
    entry& e = at(i);
    e.visible = on;
    e.btn->setVisible(on && e.style != style_t::separator);
    relayout();
}

bool toolbar_ctl::is_enabled(int i) const {
    return at(i).btn->isEnabled();
}
void toolbar_ctl::set_enabled(int i, bool on) {
    at(i).btn->setEnabled(on);
}

QMenu* toolbar_ctl::button_menu(int i) {
    entry& e = at(i);
    if (!e.menu) {
        e.menu = new QMenu(this);
        connect(e.menu, &QMenu::triggered, this,
                [this, i](QAction* a) { emit ButtonMenuClick(i, a->data().toString()); });
        if (e.style == style_t::dropdown) e.btn->setMenu(e.menu);
    }
    return e.menu;
}

int toolbar_ctl::add_menu_entry(int i, const QString& text, const QString& key) {
    QAction* a = button_menu(i)->addAction(text);
    a->setData(key);
    return menu_entry_count(i);
}

int toolbar_ctl::menu_entry_count(int i) const {
    const entry& e = at(i);
    return e.menu ? int(e.menu->actions().size()) : 0;
}

QAction* toolbar_ctl::menu_action(int i, int n) const {
    if (n < 1 || n > menu_entry_count(i)) out_of_bounds();
    return at(i).menu->actions().at(n - 1);
}

QString toolbar_ctl::menu_entry_text(int i, int n) const {
    return menu_action(i, n)->text();
}
QString toolbar_ctl::menu_entry_key(int i, int n) const {
    return menu_action(i, n)->data().toString();
}
bool toolbar_ctl::menu_entry_enabled(int i, int n) const {
    return menu_action(i, n)->isEnabled();
}
void toolbar_ctl::set_menu_entry_enabled(int i, int n, bool on) {
    menu_action(i, n)->setEnabled(on);
}
bool toolbar_ctl::menu_entry_visible(int i, int n) const {
    return menu_action(i, n)->isVisible();
}
void toolbar_ctl::set_menu_entry_visible(int i, int n, bool on) {
    menu_action(i, n)->setVisible(on);
}

void toolbar_ctl::open_menu(int i) {
    const entry& e = at(i);
    if (!e.menu || e.menu->actions().isEmpty()) return;
    // popup(), not exec(): the caller's event loop goes on, as a test needs.
    e.menu->popup(mapToGlobal(QPoint(e.rect.left(), e.rect.bottom() + 1)));
}

long toolbar_ctl::button_left(int i) const {
    return round_even(at(i).rect.x() * twips_per_pixel_x());
}
long toolbar_ctl::button_width(int i) const {
    return round_even(at(i).rect.width() * twips_per_pixel_x());
}
long toolbar_ctl::button_height() const {
    return round_even(button_h_ * twips_per_pixel_y());
}

QToolButton* toolbar_ctl::tool_button(int i) const {
    return at(i).btn;
}

int toolbar_ctl::arrow_width() const {
    return QWidget::style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
}

void toolbar_ctl::relayout() {
    const QFontMetrics fm(font());
    button_h_ = picture_px + fm.height() + pad_y;
    setFixedHeight(margin_top + button_h_ + margin_bottom);

    int common = picture_px + pad_x;
    for (const auto& e : buttons_)
        if (e.visible && e.style != style_t::separator)
            common = std::max(common, fm.horizontalAdvance(e.btn->text()) + pad_x);

    int x = margin_left;
    for (auto& e : buttons_) {
        int w = common;
        if (e.style == style_t::separator) w = separator_px;
        if (e.style == style_t::dropdown) w += arrow_width();
        e.rect = QRect(x, margin_top, w, button_h_);
        if (e.style != style_t::separator) e.btn->setGeometry(e.rect);
        if (e.visible) x += w;
    }
    update();
}

void toolbar_ctl::apply_style(int i) {
    entry& e = at(i);
    const bool dropdown = e.style == style_t::dropdown;
    e.btn->setPopupMode(dropdown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    e.btn->setMenu(dropdown ? button_menu(i) : nullptr);
    apply_value(e, e.btn->isChecked());
    e.btn->setVisible(e.visible && e.style != style_t::separator);
    relayout();
}

void toolbar_ctl::apply_value(entry& e, bool pressed) {
    // Checkable only while it can show pressed: a plain button stays a plain button to a reader.
    e.btn->setCheckable(e.style == style_t::check || pressed);
    e.btn->setChecked(pressed);
}

void toolbar_ctl::refresh_picture(entry& e) {
    // The icon derives the greyed picture of a disabled button.
    e.btn->setIcon(pictures_ && e.image > 0 ? QIcon(pictures_(e.image)) : QIcon());
}

void toolbar_ctl::report_press(QMouseEvent* e, const QWidget* from) {
    const QPoint p = from->mapTo(this, e->position().toPoint());
    emit MouseDown(button_code(e->button()), shift_code(e->modifiers()), twips_x(p.x()),
                   twips_y(p.y()));
}

void toolbar_ctl::report_release(QMouseEvent* e, const QWidget* from) {
    const QPoint p = from->mapTo(this, e->position().toPoint());
    if (e->button() == Qt::LeftButton && rect().contains(p)) emit Click();
}

void toolbar_ctl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    opt.state |= QStyle::State_Horizontal;
    for (const auto& e : buttons_) {
        if (e.style != style_t::separator || !e.visible) continue;
        opt.rect = e.rect;
        QWidget::style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &opt, &p, this);
    }
}

// Presses and releases on empty space and on separators arrive here.
void toolbar_ctl::mousePressEvent(QMouseEvent* e) {
    report_press(e, this);
    e->accept();
}
void toolbar_ctl::mouseReleaseEvent(QMouseEvent* e) {
    report_release(e, this);
    e->accept();
}

void toolbar_ctl::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) relayout();
    QWidget::changeEvent(e);
}

bool toolbar_ctl::event(QEvent* e) {
    if (e->type() == QEvent::ApplicationFontChange) setFont(QApplication::font());
    return QWidget::event(e);
}

// Like a toolbar aligned to the top of its window, it spans the window's width.
bool toolbar_ctl::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        resize(parentWidget()->width(), height());
    return QWidget::eventFilter(watched, e);
}

} // namespace pt

/*
 * Helpers the windows share: pixel-to-twip conversion, shaping of text for captions and keys,
 * lookup of loaded top-level windows by name, and widget styling (point size, focus policy, page
 * colour, tree selection colours). command_button builds and wires a window's buttons,
 * raise_in_order restacks controls only when their order is wrong, and show_error turns an
 * app_error into the user's box. The functions keep no state of their own between calls.
 */
#include "shared.h"

#include "core/actions.h"
#include "platform/boxes.h"
#include "platform/errors.h"
#include "platform/twips.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QWidget>

namespace pt {

long px_to_twx(long px) {
    return twips_x(double(px));
}
long px_to_twy(long px) {
    return twips_y(double(px));
}

// The parameter is a non-const reference, so the caller's string loses its apostrophes as well as
// the returned copy.
QString no_apos(QString& text) {
    text.remove(QChar('\''));
    return text;
}

// Only top-level widgets with a non-empty objectName are compared, both sides upper-cased, so
// "FrmMain" finds "frmmain"; visibility is not checked, so a hidden window counts.
bool frm_loaded(const QString& name) {
    const QString wanted = name.toUpper();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->objectName().isEmpty() && w->objectName().toUpper() == wanted) return true;
    return false;
}

// Each ampersand is doubled so a caption that reads mnemonics shows it literally: "Salt & Pepper"
// becomes "Salt && Pepper".
QString as_typed(const QString& name) {
    QString t = name;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString key_str(long key) {
    // Negative keys and keys above 9999 give an empty string instead of a wider number; 42 gives
    // "0042".
    if (key < 0 || key > 9999) return QString();
    return QStringLiteral("%1").arg(key, 4, 10, QChar('0'));
}

QString indexed(const char* name, int i) {
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i);
}

void set_point_size(QWidget* w, int pt) {
    if (pt <= 0) return;
    QFont f = w->font();
    f.setPointSize(pt);
    w->setFont(f);
}

void click_focus_only(QWidget* w) {
    // A control at NoFocus stays there; any other policy, TabFocus or StrongFocus alike, becomes
    // ClickFocus.
    w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
}

void paint_page(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    // Base is set as well as Window so that edits and item views, which fill with Base, take the
    // colour too; autofill makes the Window colour paint.
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QPushButton* command_button(QWidget* window, const QString& caption, int index,
                            std::function<void()> click) {
    auto* b = named(new QPushButton(caption, window), indexed("Command1", index));
    // With autoDefault off, a focused button does not take Enter for itself; the window is the
    // connection's context, so the click handler goes with it.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, window, std::move(click));
    return b;
}

void show_error(const app_error& e) {
    // report_refusal is asked first; when it returns true no error box appears.
    if (report_refusal(e)) return;
    msg_box(QStringLiteral("Error ") + QString::number(e.number) + QStringLiteral(": ") +
                e.description + QStringLiteral("\r\rNothing was changed."),
            ok_only, critical, product_name);
}

void raise_in_order(std::initializer_list<QWidget*> widgets) {
    // In place when every widget's later siblings on screen are the widgets that follow it here.
    const auto in_place = [&] {
        for (auto w = widgets.begin(); w != widgets.end(); ++w) {
            const QWidget* parent = (*w)->parentWidget();
            if (!parent) return false;
            const QObjectList& siblings = parent->children();
            auto after = std::next(w);
            // A parent's children list runs from back to front, so the widgets after this one are
            // those above it. With widgets {a, b} and children [a, x, b], x comes after a where b
            // is expected, so in_place is false and both are raised.
            for (qsizetype i = siblings.indexOf(*w) + 1; i < siblings.size(); ++i) {
                const auto* s = qobject_cast<const QWidget*>(siblings[i]);
                if (!s || s->isWindow()) continue;
                // Listed widgets under another parent are passed over while matching this parent's
                // siblings.
                while (after != widgets.end() && (*after)->parentWidget() != parent)
                    ++after;
                if (after == widgets.end() || *after != s) return false;
                ++after;
            }
        }
        return true;
    };
    if (in_place()) return;
    for (QWidget* w : widgets)
        w->raise();
}

void set_tab_text(QTabBar* strip, int index, const QString& text) {
    if (strip->tabText(index) != text) strip->setTabText(index, text);
}

void set_hide_selection(QTreeWidget* t, bool hide) {
    QPalette p = t->palette();
    const QPalette def = QApplication::palette(t);
    // Hiding paints the inactive highlight in the inactive Base colour and its text in the Text
    // colour, so a selected node looks unselected without focus; showing takes back the
    // application palette's colours for this tree.
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               hide ? p.color(QPalette::Inactive, QPalette::Base)
                    : def.color(QPalette::Inactive, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               hide ? p.color(QPalette::Inactive, QPalette::Text)
                    : def.color(QPalette::Inactive, QPalette::HighlightedText));
    t->setPalette(p);
}

} // namespace pt

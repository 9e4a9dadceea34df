/*
 * Drives QLineEdit and QTextEdit boxes through the ways a user changes text other than typing
 * keys: dead keys and input methods, the context menu's Paste, Cut, Delete, Undo and Redo,
 * middle-click pasting of the selection, and drops. text_point turns a character position into a
 * pixel, and the click, menu and drop helpers send pointer, context-menu, input-method and drag
 * events there, then process events so the box has reacted before they return. change_text puts
 * brought_text on the clipboard, carries out one way at the text's end or on its last word, and
 * returns the text the box should hold afterwards, for a case to compare with text_of.
 */
#include "text_ways.h"

#include "support/drag.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>
#include <ostream>

namespace pt::test {

namespace {
// Where the pointer meets the box: a text edit's viewport, a line edit itself.
QWidget* surface(QWidget* box) {
    // A text edit takes pointer events on its viewport, so points are in viewport coordinates
    // there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) return area->viewport();
    return box;
}

// A menu command's words without its mnemonic mark and its shortcut.
QString words_of(const QAction* a) {
    // "&Paste\tCtrl+V" becomes "Paste": everything from the tab on is cut, then the ampersands are
    // removed.
    QString t = a->text();
    t.truncate(t.indexOf(QLatin1Char('\t')) < 0 ? t.size() : t.indexOf(QLatin1Char('\t')));
    return t.remove(QLatin1Char('&'));
}
} // namespace

QPoint text_point(QWidget* box, int pos) {
    // For a text edit, the centre of the caret rectangle at pos.
    if (auto* te = qobject_cast<QTextEdit*>(box)) {
        QTextCursor c(te->document());
        c.setPosition(pos);
        return te->cursorRect(c).center();
    }
    auto* le = qobject_cast<QLineEdit*>(box);
    if (!le) {
        ADD_FAILURE() << "no text box: " << box->metaObject()->className();
        return {};
    }
    // The pixels whose nearest caret place is pos and that nothing covers (a spin button over a
    // box's end): their middle, or just past the text's end.
    const int y = le->height() / 2;
    // A pixel counts only when the window's topmost child there is the box itself, not a widget
    // laid over it.
    const auto open = [le](QPoint at) {
        return le->window()->childAt(le->mapTo(le->window(), at)) == le;
    };
    int first = -1, last = -1;
    // Every pixel of the middle row is tried, and the run of pixels whose caret place is pos is
    // kept as first and last.
    for (int x = 0; x < le->width(); ++x)
        if (le->cursorPositionAt(QPoint(x, y)) == pos && open(QPoint(x, y))) {
            if (first < 0) first = x;
            last = x;
        }
    if (first < 0) {
        ADD_FAILURE() << "position " << pos << " of " << le->objectName().toStdString()
                      << " cannot be reached";
        return {le->width() / 2, y};
    }
    // The run for the end position reaches to the box's right edge, so 3 pixels into it stays
    // beside the text: first 40 and last 120 give x 43. Any other position takes the middle of its
    // run.
    return {pos == le->text().size() ? std::min(first + 3, last) : (first + last) / 2, y};
}

void click_at(QWidget* box, QPoint p) {
    // Press and release both go to the same surface point, making a single click.
    pointer_press(surface(box), p);
    pointer_release(surface(box), p);
    QApplication::processEvents();
}

void double_click_at(QWidget* box, QPoint p) {
    pointer_double_click(surface(box), p);
    QApplication::processEvents();
}

void commit_composed(const QString& text, const QString& preedit) {
    QObject* to = QGuiApplication::focusObject();
    ASSERT_NE(to, nullptr) << "nothing has the focus";
    // The preedit event shows uncommitted text with the cursor after its last character, as an
    // input method does while composing.
    if (!preedit.isEmpty()) {
        QInputMethodEvent composing(
            preedit,
            {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(preedit.size()), 1)});
        QApplication::sendEvent(to, &composing);
        QApplication::processEvents();
    }
    // The commit event has no preedit, so it replaces any composing text with the committed
    // string.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(to, &commit);
    QApplication::processEvents();
}

void choose_from_menu(QWidget* box, QPoint p, const QString& command) {
    // What the window gives the box for a right press: the request for its menu.
    QWidget* at = surface(box);
    // Sent straight to the surface, with the global point that the menu opens at.
    QContextMenuEvent request(QContextMenuEvent::Mouse, p, at->mapToGlobal(p));
    QApplication::sendEvent(at, &request);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened on " << box->objectName().toStdString();
    QAction* chosen = nullptr;
    // The last matching command is kept; separators are skipped because they have no words.
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && words_of(a) == command) chosen = a;
    // The menu is closed before failing so that no popup stays open into the next case; FAIL
    // returns from this function.
    if (!chosen || !chosen->isEnabled()) {
        menu->close();
        QApplication::processEvents();
        FAIL() << "the menu of " << box->objectName().toStdString() << " offers no "
               << command.toStdString() << (chosen ? " (disabled)" : "");
    }
    // The command is clicked inside the menu, as a user would, rather than triggered directly.
    const QPoint on = menu->actionGeometry(chosen).center();
    pointer_press(menu, on);
    pointer_release(menu, on);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stayed open";
}

bool has_selection() {
    // Only platforms with a selection clipboard can paste by middle click.
    return QGuiApplication::clipboard()->supportsSelection();
}

void middle_click_paste(QWidget* box, QPoint p, const QString& text) {
    // The text goes to the selection clipboard, which a middle click pastes from, not to the
    // ordinary one.
    QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    pointer_press(surface(box), p, Qt::MiddleButton);
    pointer_release(surface(box), p, Qt::MiddleButton);
    QApplication::processEvents();
}

void drop_text(QWidget* box, QPoint p, const QString& text) {
    QWidget* top = box->window();
    QWindow* win = top->windowHandle();
    ASSERT_NE(win, nullptr);
    // The point is moved into the top window's coordinates because the events go to its QWindow,
    // which delivers them to the widget under the point.
    const QPoint at = top->mapFromGlobal(surface(box)->mapToGlobal(p));
    QMimeData data;
    data.setText(text);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, {});
    QApplication::sendEvent(win, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, {});
    QApplication::sendEvent(win, &move);
    // A move that is not accepted means the box would refuse the drop; the test stops before
    // dropping.
    ASSERT_TRUE(move.isAccepted()) << box->objectName().toStdString() << " takes no drop there";
    QDropEvent drop(at, offered, &data, Qt::LeftButton, {});
    QApplication::sendEvent(win, &drop);
    QApplication::processEvents();
}

QString text_of(const QWidget* box) {
    if (const auto* te = qobject_cast<const QTextEdit*>(box)) return te->toPlainText();
    if (const auto* le = qobject_cast<const QLineEdit*>(box)) return le->text();
    // Anything that is neither kind reads as empty.
    return {};
}

QString selected_in(const QWidget* box) {
    if (const auto* te = qobject_cast<const QTextEdit*>(box))
        return te->textCursor().selectedText();
    if (const auto* le = qobject_cast<const QLineEdit*>(box)) return le->selectedText();
    return {};
}

const std::vector<text_way>& all_text_ways() {
    // Nine ways, in the order cases run through them.
    static const std::vector<text_way> ways{
        text_way::composed,  text_way::input_method, text_way::menu_paste,
        text_way::menu_cut,  text_way::menu_delete,  text_way::menu_undo,
        text_way::menu_redo, text_way::middle_click, text_way::drop};
    return ways;
}

const char* name_of(text_way way) {
    switch (way) {
    case text_way::composed:
        return "composed";
    case text_way::input_method:
        return "input_method";
    case text_way::menu_paste:
        return "menu_paste";
    case text_way::menu_cut:
        return "menu_cut";
    case text_way::menu_delete:
        return "menu_delete";
    case text_way::menu_undo:
        return "menu_undo";
    case text_way::menu_redo:
        return "menu_redo";
    case text_way::middle_click:
        return "middle_click";
    case text_way::drop:
        return "drop";
    }
    // Reached only for a value outside the named ones.
    return "?";
}

void PrintTo(text_way way, std::ostream* os) {
    *os << name_of(way);
}

// The clipboard is filled before any way runs, so menu Paste and the Undo and Redo ways paste
// brought_text; every way except the Cut and Delete ones acts at the text's end.
QString change_text(QWidget* box, text_way way) {
    const QString before = text_of(box);
    const QPoint end = text_point(box, int(before.size()));
    QGuiApplication::clipboard()->setText(brought_text);
    switch (way) {
    // A dead key gives one composed character with no preedit shown.
    case text_way::composed: // dead acute, then e
        click_at(box, end);
        commit_composed(QStringLiteral("\u00e9"));
        return before + QStringLiteral("\u00e9");
    case text_way::input_method:
        click_at(box, end);
        // The input method first shows "e" as preedit, then commits the accented letter over it.
        commit_composed(QStringLiteral("\u00eb"), QStringLiteral("e"));
        return before + QStringLiteral("\u00eb");
    case text_way::menu_paste:
        click_at(box, end);
        choose_from_menu(box, end, QStringLiteral("Paste"));
        return before + brought_text;
    case text_way::menu_cut:
    case text_way::menu_delete: {
        QRegularExpressionMatch last;
        // The last run of word characters is the word taken away.
        for (const auto& m : QRegularExpression(QStringLiteral("\\w+")).globalMatch(before))
            last = m;
        if (!last.hasMatch()) {
            ADD_FAILURE() << "no word to take from \"" << before.toStdString() << '"';
            return before;
        }
        // One character into the word, so the double click lands inside it: for "ab cd" the word
        // "cd" starts at 3, the click is at 4, and the expected result is "ab ".
        const QPoint in_word = text_point(box, int(last.capturedStart()) + 1);
        double_click_at(box, in_word);
        EXPECT_EQ(selected_in(box), last.captured());
        choose_from_menu(box, in_word,
                         way == text_way::menu_cut ? QStringLiteral("Cut")
                                                   : QStringLiteral("Delete"));
        return QString(before).remove(last.capturedStart(), last.capturedLength());
    }
    case text_way::menu_undo:
    case text_way::menu_redo:
        click_at(box, end);
        choose_from_menu(box, end, QStringLiteral("Paste"));
        // Each step is checked on the way, so a failure shows whether Paste, Undo or Redo went
        // wrong.
        EXPECT_EQ(text_of(box), before + brought_text);
        choose_from_menu(box, end, QStringLiteral("Undo"));
        if (way == text_way::menu_undo) return before;
        EXPECT_EQ(text_of(box), before);
        choose_from_menu(box, end, QStringLiteral("Redo"));
        return before + brought_text;
    case text_way::middle_click:
        // Only an expectation: the click and paste still run where the platform has no selection.
        EXPECT_TRUE(has_selection()) << "no selection to paste on this platform";
        click_at(box, end);
        middle_click_paste(box, end, brought_text);
        return before + brought_text;
    case text_way::drop:
        // No click first: a drop places the text at the pointer, not at the caret.
        drop_text(box, end, brought_text);
        return before + brought_text;
    }
    // Reached only for a way outside the switch: the text is expected unchanged.
    return before;
}

} // namespace pt::test

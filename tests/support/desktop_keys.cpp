#include "desktop_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace pt::test {

desk_key key_of(Qt::Key k, Qt::KeyboardModifiers mods) {
    QString text;
    if (k == Qt::Key_Return) text = QStringLiteral("\r");
    if (k == Qt::Key_Tab) text = QStringLiteral("\t");
    if (k == Qt::Key_Delete) text = QString(QChar(0x7f));
    return {k, text, mods};
}

std::vector<desk_key> typed_keys(const QString& text) {
    std::vector<desk_key> out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\r')) {
            out.push_back(key_of(Qt::Key_Return));
        } else if (c == QLatin1Char('\t')) {
            out.push_back(key_of(Qt::Key_Tab));
        } else {
            const Qt::Key k = QTest::asciiToKey(char(c.toLatin1()));
            out.push_back({k, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier});
        }
    }
    return out;
}

std::vector<desk_key> operator+(std::vector<desk_key> a, const std::vector<desk_key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void desktop_keys::send(bool press, const desk_key& k, bool repeat) {
    QWidget* to = QApplication::focusWidget();
    if (!to) to = QApplication::activeWindow();
    if (!to) return;
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, k.key, k.mods, k.text, repeat);
    e.setTimestamp(now_);
    QApplication::instance()->notify(to, &e);
    QApplication::processEvents();
}

void desktop_keys::press(const desk_key& k) {
    now_ += 30;
    send(true, k, false);
}

void desktop_keys::release(const desk_key& k) {
    now_ += 30;
    send(false, k, false);
}

void desktop_keys::one_by_one(const std::vector<desk_key>& keys) {
    for (const desk_key& k : keys) {
        press(k);
        release(k);
    }
}

void desktop_keys::overlapping(const std::vector<desk_key>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        press(keys[i]);
        if (i > 0) release(keys[i - 1]);
    }
    if (!keys.empty()) release(keys.back());
}

void desktop_keys::hold(const desk_key& k, int repeats) {
    press(k);
    for (int i = 0; i < repeats; ++i) {
        now_ += 33;
        // Qt marks a repeat only when it saw the press behind the release in time.
        const bool marked = i % 3 == 2;
        send(false, k, marked);
        send(true, k, marked);
    }
    release(k);
}

} // namespace pt::test

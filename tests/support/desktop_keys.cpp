#include "desktop_keys.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <xcb/xcb.h>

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

const char* desktop_name(desktop_kind d) {
    switch (d) {
    case desktop_kind::x11:
        return "x11";
    case desktop_kind::x11_screen_reader:
        return "x11_screen_reader";
    case desktop_kind::wayland:
        return "wayland";
    }
    return "";
}

namespace {

// The keyboard's hardware code of a key, as X numbers them (8 to 255).
quint32 hardware_code(Qt::Key k) {
    return 8 + quint32(k) % 240;
}

void native_event(bool press, quint32 code, quint32 time) {
    xcb_key_press_event_t ev{};
    ev.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    ev.detail = xcb_keycode_t(code);
    ev.time = time;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &ev, &result);
}

QWidget* focus_now() {
    QWidget* to = QApplication::focusWidget();
    return to ? to : QApplication::activeWindow();
}

} // namespace

void desktop_keys::send(const std::vector<event>& bunch) {
    struct copy {
        QPointer<QWidget> to;
        QKeyEvent* e;
    };
    std::vector<copy> copies;
    for (const event& ev : bunch) {
        const quint32 code = hardware_code(ev.key.key);
        // A repeat's release and press share the server's time.
        if (!(ev.press && ev.repeat)) now_ += 30;
        const auto type = ev.press ? QEvent::KeyPress : QEvent::KeyRelease;
        if (desktop_ != desktop_kind::wayland) native_event(ev.press, code, quint32(now_));
        auto* e = new QKeyEvent(type, ev.key.key, ev.key.mods, code, 0, 0, ev.key.text, ev.marked);
        if (desktop_ == desktop_kind::x11_screen_reader) {
            copies.push_back({focus_now(), e});
            continue;
        }
        e->setTimestamp(now_);
        if (QWidget* to = focus_now()) QApplication::instance()->notify(to, e);
        delete e;
        QApplication::processEvents();
    }
    for (const copy& c : copies) {
        if (c.to)
            QApplication::postEvent(c.to, c.e);
        else
            delete c.e;
    }
    QApplication::processEvents();
}

void desktop_keys::press(const desk_key& k) {
    send({{true, k}});
}

void desktop_keys::release(const desk_key& k) {
    send({{false, k}});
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
    repeat(k, repeats);
    release(k);
}

void desktop_keys::repeat(const desk_key& k, int repeats) {
    std::vector<event> bunch;
    for (int i = 0; i < repeats; ++i) {
        // Qt marks a repeat only when it saw the press behind the release in time; on Wayland
        // it makes them itself and marks them all.
        const bool marked = desktop_ == desktop_kind::wayland || i % 3 == 2;
        bunch.push_back({false, k, false, marked});
        bunch.push_back({true, k, true, marked});
        // The hand-over through the accessibility bus gives the copies on a few at a time.
        if (desktop_ != desktop_kind::x11_screen_reader || bunch.size() == 6 || i + 1 == repeats) {
            send(bunch);
            bunch.clear();
        }
    }
}

} // namespace pt::test

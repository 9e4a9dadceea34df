#include "desktop_keys.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <xcb/xcb.h>

// Qt's entry for a press from the window system, which asks the window (and through it the focus
// object) with a ShortcutOverride event whether it takes the key before a shortcut may: the
// question carries the key's time and hardware code, as on X. Qt Gui exports it; its header is
// not installed.
class QWindowSystemInterface {
  public:
    static bool handleShortcutEvent(QWindow* window, ulong timestamp, int k,
                                    Qt::KeyboardModifiers mods, quint32 nativeScanCode,
                                    quint32 nativeVirtualKey, quint32 nativeModifiers,
                                    const QString& text, bool autorep, ushort count);
};

namespace pt::test {

desk_key key_of(Qt::Key k, Qt::KeyboardModifiers mods) {
    QString text;
    if (k == Qt::Key_Return) text = QStringLiteral("\r");
    if (k == Qt::Key_Tab) text = QStringLiteral("\t");
    if (k == Qt::Key_Delete) text = QString(QChar(0x7f));
    if (k == Qt::Key_Space) text = QStringLiteral(" ");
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

// The server's clock, in ms: one for the whole run, as a server's times never go back.
unsigned long now_ = 100000;
// A held key's first repeat comes after the delay, the next ones each after the interval.
constexpr unsigned long repeat_delay = 500;
constexpr unsigned long repeat_interval = 30;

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

// The window the window system sends keys to: the active one.
QWindow* active_window() {
    if (QWindow* w = QGuiApplication::focusWindow()) return w;
    QWidget* to = QApplication::focusWidget();
    if (!to) to = QApplication::activeWindow();
    return to ? to->window()->windowHandle() : nullptr;
}

// What Qt's accessibility bridge does with key events while a listener is on the bus: it takes
// each key event a window gets from the window system and, once the listener has answered, posts
// a copy made as Qt makes it to that window; a key the listener takes for itself has no copy.
class bus_listener : public QObject {
  public:
    // Installed once, outside any delivery: a filter installed while the application's filters
    // run would hear that event twice.
    static bus_listener& get() {
        static bus_listener* b = [] {
            auto* l = new bus_listener;
            qApp->installEventFilter(l);
            return l;
        }();
        return *b;
    }
    bool listening = false;
    bool takes = false; // the listener takes the key events now coming
    struct copy {
        QPointer<QObject> to;
        QKeyEvent* e;
        bool taken;
    };
    std::vector<copy> copies;

    void answer() {
        std::vector<copy> now;
        now.swap(copies);
        for (const copy& c : now) {
            if (c.to && !c.taken)
                QApplication::postEvent(c.to, c.e);
            else
                delete c.e;
        }
    }

  protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        if (!listening || !e->spontaneous()) return false;
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        copies.push_back({target,
                          new QKeyEvent(k->type(), k->key(), k->modifiers(), k->nativeScanCode(),
                                        k->nativeVirtualKey(), k->nativeModifiers(), k->text(),
                                        k->isAutoRepeat(), k->count()),
                          takes});
        return true;
    }
};

} // namespace

desktop_keys::desktop_keys(desktop_kind d) : desktop_(d) {
    bus_listener::get();
}

void desktop_keys::send(const std::vector<event>& bunch) {
    bus_listener& bus = bus_listener::get();
    const bool reader = desktop_ == desktop_kind::x11_screen_reader;
    for (const event& ev : bunch) {
        const quint32 code = hardware_code(ev.key.key);
        now_ += ev.after;
        const ulong time = ev.untimed ? 0 : now_;
        if (desktop_ != desktop_kind::wayland) native_event(ev.press, code, quint32(time));
        // Dropped by Qt; with a screen reader, taken by it on the bus.
        if (ev.lost && !reader) continue;
        QWindow* window = active_window();
        if (!window) continue;
        // Before a press is delivered, Qt asks whether a shortcut takes it.
        if (ev.press &&
            QWindowSystemInterface::handleShortcutEvent(window, time, ev.key.key, ev.key.mods, code,
                                                        0, 0, ev.key.text, ev.marked, 1)) {
            QApplication::processEvents();
            continue;
        }
        const auto type = ev.press ? QEvent::KeyPress : QEvent::KeyRelease;
        QKeyEvent e(type, ev.key.key, ev.key.mods, code, 0, 0, ev.key.text, ev.marked);
        e.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&e);
        bus.listening = reader;
        bus.takes = ev.lost;
        QApplication::instance()->notify(window, &e);
        bus.listening = false;
        QApplication::processEvents();
    }
    bus.answer();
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
        // A repeat's release and press share the server's time.
        bunch.push_back({false, k, i == 0 ? repeat_delay : repeat_interval, marked});
        bunch.push_back({true, k, 0, marked});
        // The hand-over through the accessibility bus gives the copies on a few at a time.
        if (desktop_ != desktop_kind::x11_screen_reader || bunch.size() == 6 || i + 1 == repeats) {
            send(bunch);
            bunch.clear();
        }
    }
}

void desktop_keys::lost(const desk_key& k) {
    send({{true, k, 30, false, true}, {false, k, 30, false, true}});
}

void desktop_keys::sent_by_program(const std::vector<desk_key>& keys) {
    send_at_once(keys, true);
}

void desktop_keys::sent_at_once(const std::vector<desk_key>& keys) {
    send_at_once(keys, false);
}

void desktop_keys::send_at_once(const std::vector<desk_key>& keys, bool untimed) {
    std::vector<event> bunch;
    for (const desk_key& k : keys) {
        const unsigned long after = bunch.empty() ? 30 : 0;
        // A release and the next press of its key with one time: a repeat's, to Qt on X.
        const bool marked =
            desktop_ != desktop_kind::wayland && !bunch.empty() && bunch.back().key.key == k.key;
        if (marked) bunch.back().marked = true;
        bunch.push_back({true, k, after, marked, false, untimed});
        bunch.push_back({false, k, 0, false, false, untimed});
    }
    send(bunch);
}

} // namespace pt::test

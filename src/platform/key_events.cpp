#include "key_events.h"

#include "application.h"
#include "mouse_events.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTextEdit>
#include <array>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace pt {

namespace {

// How a held key's repeat is told from a new stroke.
//
// On X a repeat comes as a release and a press that the server stamps with one time; Qt marks it
// only when it saw the press behind the release in time. The server's events are read here as
// they come (`server_keys`), and each press's verdict is kept by its key's hardware code and its
// time, so that a key event Qt makes of one is judged by its own code and time: a lookup, not a
// pairing, which no event Qt drops can put out of step. A program that has the server type a
// key's taps at once (xdotool) may get a release and the next press stamped with one time too;
// but the server repeats a key only once it has been held for its repeat delay, so such a pair
// sooner after the key went down is a new stroke. Where the server's events were read, their
// verdict stands, whatever Qt's mark says.
//
// With a screen reader listening, Qt hands each key event it got from the window system through
// the accessibility bus and later delivers a copy, with no time stamp, or none at all when the
// screen reader takes the key for itself. So the verdict is made on the original, as the
// application object hands it to its window (before anything else sees it), and travels with the
// event in a modifier bit Qt leaves unused, which the copy keeps and the bus leaves out; the bit
// is taken off again before the event reaches a control.
//
// Qt's own mark is all there is on a desktop without the server's events (Wayland, where Qt makes
// the repeats and marks them all). Time 0 (an event a program sent, or a copy) is no shared time:
// X's release and press of a program's taps both carry it, and Qt marks them as a repeat's; such
// a press is a new stroke unless the bit says otherwise.
const Qt::KeyboardModifiers repeat_mark = Qt::KeyboardModifiers::fromInt(0x01000000);

// A key held for less was not repeated by the server: no desktop offers a repeat delay under
// 100 ms.
constexpr quint32 shortest_repeat_delay = 50;

class server_keys : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(message);
        const int kind = ev->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        const auto* k = static_cast<const xcb_key_press_event_t*>(message);
        key_state& st = keys_[k->detail];
        if (kind == XCB_KEY_PRESS && k->time != 0) {
            const bool repeat = st.last_was_release && st.last_time == k->time &&
                                (st.repeating || k->time - st.down_at >= shortest_repeat_delay);
            if (!repeat) st.down_at = k->time;
            st.repeating = repeat;
            st.presses[st.next++ % st.presses.size()] = {k->time, repeat};
        }
        st.last_was_release = kind == XCB_KEY_RELEASE;
        st.last_time = k->time;
        return false;
    }

    // Whether the server sent the press of this key at this time as a repeat; nothing when it
    // sent no such press. Qt judges an event shortly after it came, so a few of the latest are
    // enough.
    std::optional<bool> repeat_at(quint32 code, quint32 time) const {
        const auto it = keys_.constFind(code);
        if (time == 0 || it == keys_.constEnd()) return std::nullopt;
        const auto& p = it->presses;
        for (size_t i = 1; i <= p.size(); ++i) {
            const press& at = p[(it->next + p.size() - i) % p.size()];
            if (at.time == time) return at.repeat;
        }
        return std::nullopt;
    }

  private:
    struct press {
        quint32 time = 0;
        bool repeat = false;
    };
    struct key_state {
        bool last_was_release = false;
        quint32 last_time = 0;
        quint32 down_at = 0;    // its last press that was a new stroke
        bool repeating = false; // its last press was a repeat
        std::array<press, 32> presses{};
        size_t next = 0;
    };
    QHash<quint32, key_state> keys_; // by hardware key code
};

bool is_key_event(const QEvent* e) {
    return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
           e->type() == QEvent::ShortcutOverride;
}

// One filter on the application sees every key event before any control does: a key acts whole
// at its press, where the focus is then, and a held key's repeats act only where it went down.
class key_router : public QObject {
  public:
    static key_router* installed;

    static void install() {
        if (installed) return;
        installed = new key_router(qApp);
        qApp->installEventFilter(installed);
        qApp->installNativeEventFilter(&installed->server);
    }

    void map_keys(QWidget* control, key_handlers h) {
        if (!keys_.contains(control))
            connect(control, &QObject::destroyed, this, [this, control] { keys_.remove(control); });
        keys_.insert(control, std::move(h));
    }

    // The press of this key went to a shortcut: its repeats go nowhere.
    void taken_elsewhere(int k) { held_.insert(k, nullptr); }

    // Verdicts of the key events being delivered, the innermost last.
    struct judged {
        const QKeyEvent* e;
        bool repeat;
    };
    std::vector<judged> delivering;
    server_keys server;

    bool judge(const QKeyEvent* e) const {
        for (auto it = delivering.rbegin(); it != delivering.rend(); ++it)
            if (it->e == e) return it->repeat;
        if (e->QInputEvent::modifiers() & repeat_mark) return true;
        const auto time = quint32(e->timestamp());
        if (time == 0) return false;
        return server.repeat_at(e->nativeScanCode(), time).value_or(e->isAutoRepeat());
    }

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        return guarded_filter([&] { return filter(obj, e); });
    }

  private:
    explicit key_router(QObject* parent) : QObject(parent) {}

    bool filter(QObject* obj, QEvent* e) {
        if (!obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (const auto& hook = input_detail::capture_hook()) return hook(w, e);
            return key(w, static_cast<QKeyEvent*>(e));
        }
        case QEvent::FocusOut:
            // A key pressed before the focus left (for a box, another window, another control)
            // is not released in this control: its release is for where the focus went.
            forget_presses(w);
            return false;
        default:
            return false;
        }
    }

    // A key acts where the focus is at its press, and all of it acts then: the control's own
    // handling and its KeyUp handler run at the press, so that keys pressed before its release
    // (a fast typist's) land where it moved the focus. The release itself acts nowhere.
    //
    // A repeat goes nowhere once the control the key went down in has lost the focus; in that
    // control, a key that acts once repeats only where it types (below).
    bool key(QWidget* w, QKeyEvent* e) {
        if (e == passing_) {
            // On its way up from the control it was delivered to, which did not take it: a
            // mapped parent hears a press as the control it reached.
            if (w == passing_to_ || e->type() == QEvent::KeyRelease) return false;
            const auto h = keys_.constFind(w);
            return h != keys_.constEnd() && report_key(w, *h, e);
        }
        if (e->type() == QEvent::KeyRelease) {
            // Delivered from here too, so that its way up is not taken for another release.
            deliver(w, e);
            return true;
        }
        const int k = e->key();
        if (judge(e)) {
            if (held_.value(k) != w) return true;
            if (acts_once(k) && !repeats_in(k, w)) return true;
        } else {
            held_.insert(k, w);
        }
        const auto h = keys_.constFind(w);
        if (h == keys_.constEnd()) {
            // Delivered from here, so that its way up through the parents is told apart from
            // the next press.
            deliver(w, e);
            return true;
        }
        return report_key(w, *h, e);
    }

    // The press to the control's own handling (and on up through its parents).
    void deliver(QWidget* w, QKeyEvent* e) {
        const auto restore = qScopeGuard([this, was = passing_, was_to = passing_to_] {
            passing_ = was;
            passing_to_ = was_to;
        });
        passing_ = e;
        passing_to_ = w;
        QApplication::sendEvent(w, e);
        // It went its way up there: the event goes no further.
        e->accept();
    }

    bool report_key(QWidget* w, const key_handlers h, QKeyEvent* e) {
        const QPointer<QWidget> control = w;
        reporting r{w, false};
        reporting_.push_back(&r);
        const auto pop = qScopeGuard([this] { reporting_.pop_back(); });
        const int shift = shift_code(e->modifiers());
        bool kept = false;
        if (h.down) {
            int code = key_code(e);
            h.down(code, shift);
            kept = code == 0 && key_code(e) != 0;
        }
        if (!kept && h.press && key_ascii(e) != 0) {
            int ascii = key_ascii(e);
            h.press(ascii);
            kept = ascii == 0;
        }
        if (!kept && control) deliver(control, e);
        e->accept();
        // Only where the focus stayed: a key that moved it, or that a box took, is let go
        // where it went.
        if (h.up && control && !r.lost) {
            int code = key_code(e);
            h.up(code, shift);
        }
        return true;
    }

    static bool acts_once(int k) {
        return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Delete ||
               k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape ||
               k == Qt::Key_Space;
    }
    // Where such a key types, its repeats type on: Delete and Space in any text box; Return and
    // Tab only where they make a line break or a tab (in a one-line box Return presses the
    // window's default button again); Esc nowhere. A button Space clicks clicks once.
    static bool repeats_in(int k, const QWidget* w) {
        const auto* plain = qobject_cast<const QPlainTextEdit*>(w);
        const auto* rich = qobject_cast<const QTextEdit*>(w);
        const bool read_only = plain ? plain->isReadOnly() : rich && rich->isReadOnly();
        const bool multi_line = (plain || rich) && !read_only;
        const bool tab_types = plain ? !plain->tabChangesFocus() : rich && !rich->tabChangesFocus();
        switch (k) {
        case Qt::Key_Delete:
        case Qt::Key_Space: {
            const auto* line = qobject_cast<const QLineEdit*>(w);
            return multi_line || (line && !line->isReadOnly());
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return multi_line;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return multi_line && tab_types;
        default:
            return false;
        }
    }

    QHash<QWidget*, key_handlers> keys_;
    // By key: the control it went down in, while that keeps the focus.
    QHash<int, QPointer<QWidget>> held_;
    const QEvent* passing_ = nullptr; // a press on its way to its control's own handling
    QWidget* passing_to_ = nullptr;   // that control

    // The controls whose key is being reported, the innermost last; lost: it lost the focus since.
    struct reporting {
        const QWidget* control;
        bool lost;
    };
    std::vector<reporting*> reporting_;

    void forget_presses(const QWidget* w) {
        for (QPointer<QWidget>& origin : held_)
            if (origin == w) origin = nullptr;
        for (reporting* r : reporting_)
            if (r->control == w) r->lost = true;
    }
};

key_router* key_router::installed = nullptr;

} // namespace

void on_keys(QWidget* control, key_handlers handlers) {
    key_router::install();
    if (control) key_router::installed->map_keys(control, std::move(handlers));
}

namespace key_detail {

void install() {
    key_router::install();
}

delivery::delivery(QObject* receiver, QEvent* e) {
    key_router* r = key_router::installed;
    if (!r || !is_key_event(e)) return;
    auto* ke = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = ke->QInputEvent::modifiers();
    const bool shortcut = e->type() == QEvent::ShortcutOverride;
    if (!receiver->isWidgetType() && !shortcut) {
        // A window's own key event from the window system, before the accessibility bus may take
        // it: its verdict goes with it, and with the copy made of it.
        if (e->type() == QEvent::KeyPress && e->spontaneous() && r->judge(ke))
            ke->setModifiers(mods | repeat_mark);
        return;
    }
    bool repeat = r->judge(ke);
    ke->setModifiers(mods & ~repeat_mark);
    if (shortcut) {
        // Qt asks before it runs a shortcut (also again for a key event handed on); a repeat's
        // is claimed, so the command runs once a hold.
        bool handed_on = false;
        for (const auto& d : r->delivering) {
            if (d.e->type() != QEvent::KeyPress || d.e->key() != ke->key()) continue;
            handed_on = true;
            repeat = repeat || d.repeat;
        }
        if (repeat) {
            ke->accept();
            taken_ = true;
        } else if (!handed_on) {
            // Asked before the press is delivered: if the shortcut takes it, its repeats go
            // nowhere; if not, the press puts its control in place.
            r->taken_elsewhere(ke->key());
        }
        return;
    }
    r->delivering.push_back({ke, repeat});
    event_ = ke;
}

delivery::~delivery() {
    if (event_ && key_router::installed) key_router::installed->delivering.pop_back();
}

} // namespace key_detail

int key_code(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    struct code {
        int key, plain, on_keypad;
    };
    static constexpr code codes[] = {{Qt::Key_Backspace, 8, 8},
                                     {Qt::Key_Tab, 9, 9},
                                     {Qt::Key_Backtab, 9, 9},
                                     {Qt::Key_Clear, 12, 12},
                                     {Qt::Key_Return, 13, 13},
                                     {Qt::Key_Enter, 13, 13},
                                     {Qt::Key_Shift, 16, 16},
                                     {Qt::Key_Control, 17, 17},
                                     {Qt::Key_Alt, 18, 18},
                                     {Qt::Key_Pause, 19, 19},
                                     {Qt::Key_CapsLock, 20, 20},
                                     {Qt::Key_Escape, 27, 27},
                                     {Qt::Key_Space, 32, 32},
                                     {Qt::Key_PageUp, 33, 33},
                                     {Qt::Key_PageDown, 34, 34},
                                     {Qt::Key_End, 35, 35},
                                     {Qt::Key_Home, 36, 36},
                                     {Qt::Key_Left, 37, 37},
                                     {Qt::Key_Up, 38, 38},
                                     {Qt::Key_Right, 39, 39},
                                     {Qt::Key_Down, 40, 40},
                                     {Qt::Key_Insert, 45, 45},
                                     {Qt::Key_Delete, 46, 46},
                                     {Qt::Key_Asterisk, 56, 106},
                                     {Qt::Key_Plus, 187, 107},
                                     {Qt::Key_Minus, 189, 109},
                                     {Qt::Key_Period, 190, 110},
                                     {Qt::Key_Slash, 191, 111},
                                     {Qt::Key_NumLock, 144, 144},
                                     {Qt::Key_ScrollLock, 145, 145},
                                     {Qt::Key_Semicolon, 186, 186},
                                     {Qt::Key_Equal, 187, 187},
                                     {Qt::Key_Comma, 188, 188},
                                     {Qt::Key_QuoteLeft, 192, 192},
                                     {Qt::Key_BracketLeft, 219, 219},
                                     {Qt::Key_Backslash, 220, 220},
                                     {Qt::Key_BracketRight, 221, 221},
                                     {Qt::Key_Apostrophe, 222, 222}};
    for (const code& c : codes)
        if (c.key == k) return keypad ? c.on_keypad : c.plain;
    return 0;
}

int key_ascii(const QKeyEvent* e) {
    // Some platforms give these keys no text; their key codes are their characters.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
        return key_code(e);
    default:
        break;
    }
    const QString t = e->text();
    return t.isEmpty() ? 0 : int(t.at(0).unicode());
}

} // namespace pt

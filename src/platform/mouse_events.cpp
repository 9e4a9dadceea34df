#include "mouse_events.h"

#include "application.h"
#include "twips.h"

#include <QAbstractNativeEventFilter>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTextEdit>
#include <deque>
#include <vector>
#include <xcb/xcb.h>

namespace pt {

namespace {

// What the X server says of each key, read before Qt turns it into key events. A held key's
// repeats come as a release and a press that the server stamps with one time; Qt marks them only
// when it saw the press behind the release in time, and with a screen reader listening on the
// accessibility bus Qt hands every key event through the bus and gives on a copy without its time
// stamp, later and in bunches. The server's times are read here, where they are still whole, and
// each press's verdict waits in order for the key event Qt makes of it (known by the key's
// hardware code, which the copy keeps).
class x_keys : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(message);
        const int kind = ev->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        const auto* k = static_cast<const xcb_key_press_event_t*>(message);
        key_state& st = keys_[k->detail];
        const bool press = kind == XCB_KEY_PRESS;
        const bool repeat = press && st.last_was_release && st.last_time == k->time;
        st.last_was_release = !press;
        st.last_time = k->time;
        st.pending.push_back({press, repeat});
        // Events Qt never delivers (a screen reader's own keys) must not pile up.
        if (st.pending.size() > 64) st.pending.pop_front();
        return false;
    }

    enum class verdict { unknown, stroke, repeat };

    // The server's word on the key event Qt delivers now: its press a new stroke or a repeat.
    // A release takes its own entry and any press before it whose event Qt kept back (a press a
    // shortcut took is delivered no further, its release is); a press skips the releases Qt
    // dropped.
    verdict take(const QKeyEvent* e) {
        const auto it = keys_.find(e->nativeScanCode());
        if (it == keys_.end()) return verdict::unknown;
        std::deque<entry>& q = it->pending;
        const bool press = e->type() == QEvent::KeyPress;
        while (!q.empty()) {
            const entry front = q.front();
            q.pop_front();
            if (!press && !front.press) return verdict::unknown;
            if (press && front.press) return front.repeat ? verdict::repeat : verdict::stroke;
        }
        return verdict::unknown;
    }

  private:
    struct entry {
        bool press;
        bool repeat;
    };
    struct key_state {
        bool last_was_release = false;
        quint32 last_time = 0;
        std::deque<entry> pending;
    };
    QHash<quint32, key_state> keys_; // by hardware key code
};

// One filter on the application sees every event before any widget does: it finds the mapped
// control of a press, keeps the pointer with it until the last button is up, and lets the drag
// layer take over everything while a drag runs.
class input_router : public QObject {
  public:
    static input_router& get() {
        // Installed once and never again: installing a filter while the application's filters
        // are being run would run one of them twice for that event.
        static input_router* r = [] {
            auto* router = new input_router(qApp);
            qApp->installEventFilter(router);
            qApp->installNativeEventFilter(&router->x_);
            return router;
        }();
        return *r;
    }

    void map_mouse(QWidget* control, mouse_handlers h) {
        auto* area = qobject_cast<QAbstractScrollArea*>(control);
        QWidget* surface = area ? area->viewport() : control;
        surface->setMouseTracking(true);
        if (!mice_.contains(surface))
            connect(surface, &QObject::destroyed, this, [this, surface] { mice_.remove(surface); });
        mice_.insert(surface, {control, std::move(h)});
    }

    void map_keys(QWidget* control, key_handlers h) {
        if (!keys_.contains(control))
            connect(control, &QObject::destroyed, this, [this, control] { keys_.remove(control); });
        keys_.insert(control, std::move(h));
    }

    std::function<bool(QWidget*, QEvent*)> hook;
    QPointF pointer;

    void end_press() {
        QPointer<QWidget> surface = owner_;
        owner_ = nullptr;
        if (!surface) return;
        const QPointF away(-32000, -32000);
        QMouseEvent release(QEvent::MouseButtonRelease, away, surface->mapToGlobal(away),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        quiet_ = true;
        QApplication::sendEvent(surface, &release);
        quiet_ = false;
    }

  protected:
    // A handler's failure is caught here, before it could unwind through Qt's event delivery,
    // which frees its copies of the event only on a normal return.
    bool eventFilter(QObject* obj, QEvent* e) override {
        try {
            return filter(obj, e);
        } catch (...) {
            handle_failure(std::current_exception());
            return true;
        }
    }

    bool filter(QObject* obj, QEvent* e) {
        if (quiet_) return false;
        if (!obj->isWidgetType()) return orphan_event(e);
        auto* w = static_cast<QWidget*>(obj);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            pointer = static_cast<QMouseEvent*>(e)->globalPosition();
            if (hook) return hook(w, e);
            return mouse(w, static_cast<QMouseEvent*>(e));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(e);
            // Each event once, before it goes anywhere (not again on its way up to a parent).
            const x_keys::verdict v = ke == passing_ ? x_keys::verdict::unknown : x_.take(ke);
            if (hook) return hook(w, e);
            return key(w, ke, v);
        }
        case QEvent::Wheel:
            return hook && hook(w, e);
        case QEvent::FocusOut:
            // A key pressed before the focus left (for a box, another window, another control)
            // is not released in this control: its release is for where the focus went.
            forget_presses(w);
            return false;
        default:
            return false;
        }
    }

  private:
    struct mapped {
        QPointer<QWidget> control;
        mouse_handlers h;
    };

    explicit input_router(QObject* parent) : QObject(parent) {}

    static void report(const mapped& m, const std::function<void(int, int, long, long)>& fn,
                       int button, const QMouseEvent* e) {
        if (!fn || !m.control) return;
        const QPointF p = m.control->mapFromGlobal(e->globalPosition());
        fn(button, shift_code(e->modifiers()), twips_x(p.x()), twips_y(p.y()));
    }

    // Qt forgets a press whose widget is hidden while the button is down, and then gives the
    // moves and the release to no widget; the window still hears them, and the control keeps them.
    bool orphan_event(QEvent* e) {
        if (e->type() != QEvent::MouseMove && e->type() != QEvent::MouseButtonRelease) return false;
        if (!orphaned_ || !owner_ || hook || QWidget::mouseGrabber()) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        pointer = me->globalPosition();
        return mouse(owner_, me);
    }

    bool mouse(QWidget* w, QMouseEvent* e) {
        const bool handled = route(w, e);
        orphaned_ = owner_ && (orphaned_ || !owner_->isVisible());
        return handled;
    }

    bool route(QWidget* w, QMouseEvent* e) {
        // The owner's own events on their way up to its parents, when it did not take them.
        if (owner_ && w != owner_ && w->isAncestorOf(owner_)) return false;
        if (owner_ && !still_owned(w, e)) owner_ = nullptr;
        if (owner_ && w != owner_) {
            // Another widget got it while the pointer belongs to the owner.
            const mapped m = mice_.value(owner_);
            if (e->type() == QEvent::MouseMove) report(m, m.h.move, button_code(e->buttons()), e);
            if (e->type() == QEvent::MouseButtonRelease) release(m, e);
            return true;
        }
        const auto it = mice_.constFind(w);
        if (it == mice_.constEnd()) return false;
        const mapped m = *it;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            owner_ = w;
            orphaned_ = false;
            // A press refused before it got here (the focus it moved out of an editor) is not
            // reported; refused there or in its handler, the control takes neither the press
            // nor its release (a tree would choose the node, and its handling go on to the
            // database).
            if (refusals_noted() == refusals_at_press()) {
                if (e->type() == QEvent::MouseButtonPress)
                    report(m, m.h.down, button_code(e->button()), e);
                else if (m.h.dbl_click)
                    m.h.dbl_click();
            }
            press_refused_ = refusals_noted() != refusals_at_press();
            return press_refused_;
        case QEvent::MouseMove:
            report(m, m.h.move, button_code(e->buttons()), e);
            // The move that started a drag is the drag's: a tree would select the row under it.
            if (hook) return true;
            break;
        case QEvent::MouseButtonRelease:
            // Only the release of a press this control got.
            if (owner_ == w) {
                const bool refused = press_refused_;
                release(m, e);
                return refused;
            }
            break;
        default:
            break;
        }
        return false;
    }

    void release(const mapped& m, const QMouseEvent* e) {
        // Free the pointer first: the handler may open a menu or a box.
        if (e->buttons() == Qt::NoButton) owner_ = nullptr;
        if (refusals_noted() != refusals_at_press()) return;
        report(m, m.h.up, button_code(e->button()), e);
    }

    // Whether the press in progress still holds the pointer for this event.
    bool still_owned(QWidget* w, const QMouseEvent* e) const {
        // A move without a button held means the release went somewhere unseen.
        if (e->type() == QEvent::MouseMove && e->buttons() == Qt::NoButton) return false;
        // A press elsewhere starts afresh.
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
            w != owner_)
            return false;
        // A menu or a box opened since the press has the pointer now.
        QWidget* front = QApplication::activePopupWidget();
        if (!front) front = QApplication::activeModalWidget();
        return !front || front == owner_->window();
    }

    // A key acts where the focus is at its press, and all of it acts then: the control's own
    // handling and its KeyUp handler run at the press, so that keys pressed before its release
    // (a fast typist's) land where it moved the focus. The release itself acts nowhere.
    //
    // A held key's repeats come as presses, each after a release. The X server's verdict tells
    // them from new strokes; without one (another window system, or events not from it) Qt's mark
    // does, or the one time stamp of a release and its press. A repeat goes nowhere once the
    // control the key went down in has lost the focus; in that control, a key that acts once
    // repeats only where it types (below).
    bool key(QWidget* w, QKeyEvent* e, x_keys::verdict server) {
        if (e == passing_) {
            // On its way up from the control it was delivered to, which did not take it: a
            // mapped parent hears a press as the control it reached.
            if (w == passing_to_ || e->type() == QEvent::KeyRelease) return false;
            const auto h = keys_.constFind(w);
            return h != keys_.constEnd() && report_key(w, *h, e);
        }
        const int k = e->key();
        if (e->type() == QEvent::KeyRelease) {
            if (const auto it = held_.find(k); it != held_.end() && !e->isAutoRepeat()) {
                it->released = true;
                it->released_at = e->timestamp();
            }
            // Delivered from here too, so that its way up is not taken for another release.
            deliver(w, e);
            return true;
        }
        const auto it = held_.constFind(k);
        const bool repeat =
            server != x_keys::verdict::unknown
                ? server == x_keys::verdict::repeat
                : e->isAutoRepeat() || (it != held_.cend() && it->released && e->timestamp() != 0 &&
                                        it->released_at == e->timestamp());
        if (repeat) {
            if (it == held_.cend() || it->origin != w) return true;
            held_[k].released = false;
            if (acts_once(k) && !repeats_in(k, w)) return true;
        } else {
            held_.insert(k, {w, false, 0});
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
               k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape;
    }
    // Where such a key types, its repeats type on: Delete in any text box; Return and Tab only
    // where they make a line break or a tab (in a one-line box Return presses the window's
    // default button again); Esc nowhere.
    static bool repeats_in(int k, const QWidget* w) {
        const auto* plain = qobject_cast<const QPlainTextEdit*>(w);
        const auto* rich = qobject_cast<const QTextEdit*>(w);
        const bool read_only = plain ? plain->isReadOnly() : rich && rich->isReadOnly();
        const bool multi_line = (plain || rich) && !read_only;
        const bool tab_types = plain ? !plain->tabChangesFocus() : rich && !rich->tabChangesFocus();
        switch (k) {
        case Qt::Key_Delete: {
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

    QHash<QWidget*, mapped> mice_; // by the widget that receives the control's mouse events
    QHash<QWidget*, key_handlers> keys_;
    x_keys x_;
    struct held_key {
        QPointer<QWidget> origin; // the control the key went down in, while it keeps the focus
        bool released;
        ulong released_at;
    };
    QHash<int, held_key> held_;       // by key
    const QEvent* passing_ = nullptr; // a press on its way to its control's own handling
    QWidget* passing_to_ = nullptr;   // that control

    // The controls whose key is being reported, the innermost last; lost: it lost the focus since.
    struct reporting {
        const QWidget* control;
        bool lost;
    };
    std::vector<reporting*> reporting_;

    void forget_presses(const QWidget* w) {
        for (held_key& h : held_)
            if (h.origin == w) h.origin = nullptr;
        for (reporting* r : reporting_)
            if (r->control == w) r->lost = true;
    }
    QPointer<QWidget> owner_;    // the receiver of the press in progress
    bool orphaned_ = false;      // the owner was hidden while its press went on
    bool press_refused_ = false; // the press in progress was kept from its control
    bool quiet_ = false;
};

} // namespace

void on_mouse(QWidget* control, mouse_handlers handlers) {
    if (control) input_router::get().map_mouse(control, std::move(handlers));
}

void on_keys(QWidget* control, key_handlers handlers) {
    if (control) input_router::get().map_keys(control, std::move(handlers));
}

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

namespace input_detail {
void set_capture_hook(std::function<bool(QWidget*, QEvent*)> hook) {
    input_router::get().hook = std::move(hook);
}
QPointF pointer_global() {
    input_router& r = input_router::get();
    return r.pointer.isNull() ? QPointF(QCursor::pos()) : r.pointer;
}
void end_press() {
    input_router::get().end_press();
}
} // namespace input_detail

} // namespace pt

#include "mouse_events.h"

#include "application.h"
#include "twips.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>

namespace pt {

namespace {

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
            running = router;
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

    static inline input_router* running = nullptr;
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
    bool eventFilter(QObject* obj, QEvent* e) override {
        return guarded_filter([&] { return filter(obj, e); });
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
        case QEvent::Wheel:
            return hook && hook(w, e);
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

    QHash<QWidget*, mapped> mice_; // by the widget that receives the control's mouse events
    QPointer<QWidget> owner_;      // the receiver of the press in progress
    bool orphaned_ = false;        // the owner was hidden while its press went on
    bool press_refused_ = false;   // the press in progress was kept from its control
    bool quiet_ = false;
};

} // namespace

void on_mouse(QWidget* control, mouse_handlers handlers) {
    if (control) input_router::get().map_mouse(control, std::move(handlers));
}

namespace input_detail {
void set_capture_hook(std::function<bool(QWidget*, QEvent*)> hook) {
    input_router::get().hook = std::move(hook);
}
const std::function<bool(QWidget*, QEvent*)>& capture_hook() {
    // Not installed from here: the key layer asks while the application's filters run.
    static const std::function<bool(QWidget*, QEvent*)> none;
    return input_router::running ? input_router::running->hook : none;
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

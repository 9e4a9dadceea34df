#include "drag.h"

#include "mouse_events.h"
#include "twips.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace pt {

namespace {

QHash<QWidget*, drop_target>& targets() {
    static QHash<QWidget*, drop_target> t;
    return t;
}

struct drag_run {
    QPointer<QWidget> proxy;
    QPoint offset; // from the pointer to the proxy's top-left corner, screen pixels
    QPointer<QWidget> target;
    QPointF at; // the pointer, screen pixels
    std::function<void(bool)> on_end;
    bool was_transparent = false;
};

drag_run* run = nullptr;

QWidget* target_at(const QPoint& global) {
    // The proxy lets the pointer through to what lies under it.
    for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget())
        if (targets().contains(w)) return w;
    return nullptr;
}

void tell_over(QWidget* target, const QPointF& global, int state) {
    const drop_target t = targets().value(target);
    if (!t.DragOver || !run) return;
    const QPointF p = target->mapFromGlobal(global);
    t.DragOver(run->proxy, twips_x(p.x()), twips_y(p.y()), state);
}

// Ends the run: the proxy hides, pointer and keyboard are free. Returns the run's record.
std::unique_ptr<drag_run> finish() {
    std::unique_ptr<drag_run> r(run);
    run = nullptr;
    input_detail::set_capture_hook({});
    if (r->proxy) {
        r->proxy->hide();
        r->proxy->setAttribute(Qt::WA_TransparentForMouseEvents, r->was_transparent);
    }
    QApplication::restoreOverrideCursor();
    // The control that started the drag still holds its press.
    input_detail::end_press();
    return r;
}

void end_cancelled() {
    if (run->target) tell_over(run->target, input_detail::pointer_global(), vb_leave);
    if (!run) return; // the leave handler ended it
    const auto r = finish();
    if (r->on_end) r->on_end(false);
}

void follow(const QPointF& global) {
    QWidget* proxy = run->proxy;
    if (!proxy) return end_cancelled();
    run->at = global;
    const QPoint at = global.toPoint() + run->offset;
    proxy->move(proxy->parentWidget() ? proxy->parentWidget()->mapFromGlobal(at) : at);
    if (QApplication::overrideCursor() &&
        QApplication::overrideCursor()->shape() != proxy->cursor().shape())
        QApplication::changeOverrideCursor(proxy->cursor());

    QWidget* now = target_at(global.toPoint());
    if (now == run->target) {
        if (now) tell_over(now, global, vb_over);
        return;
    }
    if (run->target) tell_over(run->target, global, vb_leave);
    if (!run) return;
    run->target = now;
    if (now) tell_over(now, global, vb_enter);
}

void drop(const QPointF& global) {
    if (global != run->at) follow(global);
    if (!run) return;
    if (!run->target) return end_cancelled();
    const QPointer<QWidget> target = run->target;
    const auto r = finish();
    const drop_target t = targets().value(target);
    if (target && t.DragDrop) {
        const QPointF p = target->mapFromGlobal(global);
        t.DragDrop(r->proxy, twips_x(p.x()), twips_y(p.y()));
    }
    if (r->on_end) r->on_end(true);
}

// Every mouse and key event goes here while a drag runs; all of them are kept from the widgets.
bool capture(QWidget*, QEvent* e) {
    if (!run) return false;
    switch (e->type()) {
    case QEvent::MouseMove:
        follow(static_cast<QMouseEvent*>(e)->globalPosition());
        break;
    case QEvent::MouseButtonRelease:
        drop(static_cast<QMouseEvent*>(e)->globalPosition());
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) end_cancelled();
        break;
    default:
        break;
    }
    return true;
}

} // namespace

void set_drop_target(QWidget* target, drop_target handlers) {
    if (!target) return;
    if (!targets().contains(target))
        QObject::connect(target, &QObject::destroyed, [target] { targets().remove(target); });
    targets().insert(target, std::move(handlers));
}

void clear_drop_target(QWidget* target) {
    targets().remove(target);
}

void begin_drag(QWidget* proxy, std::function<void(bool)> on_end) {
    if (run) end_cancelled();
    if (!proxy) return;
    run = new drag_run;
    run->proxy = proxy;
    run->on_end = std::move(on_end);
    run->was_transparent = proxy->testAttribute(Qt::WA_TransparentForMouseEvents);
    proxy->setAttribute(Qt::WA_TransparentForMouseEvents);
    proxy->show();
    proxy->raise();
    const QPointF pointer = input_detail::pointer_global();
    run->offset = proxy->mapToGlobal(QPoint(0, 0)) - pointer.toPoint();
    QApplication::setOverrideCursor(proxy->cursor());
    // Every mouse and key event of the application comes here first, wherever it is delivered:
    // while the button is held the window system keeps the pointer with this application.
    input_detail::set_capture_hook(capture);
    follow(pointer);
}

void cancel_drag() {
    if (run) end_cancelled();
}

bool drag_active() {
    return run != nullptr;
}

QWidget* drag_source() {
    return run ? run->proxy.data() : nullptr;
}

} // namespace pt

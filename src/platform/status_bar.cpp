#include "platform/status_bar.h"

#include <QEvent>

namespace pt {

QVector<QRect> status_bar::laid_out() const {
    QVector<QRect> r;
    for (QObject* o : children())
        if (o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            r.append(w->isVisible() ? w->geometry() : QRect());
        }
    return r;
}

bool status_bar::event(QEvent* e) {
    if (e->type() == QEvent::LayoutRequest) {
        // The layout has already placed the panels when this arrives.
        QVector<QRect> now = laid_out();
        const int h = fontMetrics().height();
        if (now == last_ && h == last_height_) return QWidget::event(e);
        last_ = std::move(now);
        last_height_ = h;
    }
    return QStatusBar::event(e);
}

} // namespace pt

#include "platform/status_bar.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>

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

status_text_panel::status_text_panel(QWidget* bar) : QWidget(bar), label_(new QLabel(this)) {
    // Both draw their own background: the label's repaint stops at the label, the holder's at
    // the holder.
    setAutoFillBackground(true);
    label_->setAutoFillBackground(true);
}

QSize status_text_panel::tall(QSize s) const {
    s.setHeight(std::max(s.height(), label_->fontMetrics().height()));
    return s;
}

void status_text_panel::fit() {
    label_->setGeometry(0, 0, std::min(width(), label_->sizeHint().width()), height());
}

void status_text_panel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The bar has laid the panel out by the label's height as it is now.
    if (told_height_ < 0) told_height_ = minimumSizeHint().height();
    fit();
}

bool status_text_panel::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::LayoutRequest: {
        // The label's size hint changed: a new text or font.
        fit();
        const QSize least = minimumSizeHint();
        if (least.height() != told_height_ || least.width() > width()) {
            told_height_ = least.height();
            updateGeometry();
        }
        return true;
    }
    case QEvent::ToolTip:
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), label_->toolTip(), this);
        return true;
    default:
        return QWidget::event(e);
    }
}

} // namespace pt

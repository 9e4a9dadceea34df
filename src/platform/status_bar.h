#pragma once
#include <QRect>
#include <QStatusBar>
#include <QVector>

namespace pt {

// A status bar whose panels repaint only themselves when their text changes. Qt's status bar
// repaints itself whole (and the window behind it) at every layout request, which a label's new
// text makes although nothing moves; it is repainted whole only when a panel moved, resized,
// showed or hid, or its height changed.
class status_bar : public QStatusBar {
  public:
    explicit status_bar(QWidget* parent) : QStatusBar(parent) {}

  protected:
    bool event(QEvent* e) override;

  private:
    QVector<QRect> laid_out() const;
    QVector<QRect> last_;
    int last_height_ = -1;
};

} // namespace pt

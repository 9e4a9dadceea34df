#pragma once
#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace pt {

// Suspends drawing of a window for a scope (LockWindowUpdate / Redraw off).
class redraw_lock {
  public:
    // "Was on" means not switched off by hand: a child of a locked window reads as disabled
    // through its parent, and must come back on when the parent does.
    explicit redraw_lock(QWidget* w)
        : w_(w), was_(w && !w->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
        if (w_) w_->setUpdatesEnabled(false);
    }
    ~redraw_lock() {
        if (w_ && was_) w_->setUpdatesEnabled(true);
    }
    redraw_lock(const redraw_lock&) = delete;
    redraw_lock& operator=(const redraw_lock&) = delete;

  private:
    QPointer<QWidget> w_;
    bool was_;
};

// The hourglass pointer for a long operation; the default pointer comes back at scope end.
class hourglass {
  public:
    hourglass() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~hourglass() { QApplication::restoreOverrideCursor(); }
    hourglass(const hourglass&) = delete;
    hourglass& operator=(const hourglass&) = delete;
};

} // namespace pt

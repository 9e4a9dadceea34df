#pragma once
#include <QLabel>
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

// A text panel of a status bar: its label stands in a holder that takes the panel's place and
// is as wide as its text. A label put in the bar itself asks the bar, and the window around it,
// to be laid out again at every new text, and repaints its whole width; in the holder a new text
// repaints what the texts cover, and the bar hears of it only when the text no longer fits or
// its height changes. Outside the text the holder shows the panel's background and the label's
// tooltip.
class status_text_panel : public QWidget {
  public:
    explicit status_text_panel(QWidget* bar);
    QLabel* label() const { return label_; }
    QSize sizeHint() const override { return tall(label_->sizeHint()); }
    QSize minimumSizeHint() const override { return tall(label_->minimumSizeHint()); }

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    // A size at least a line of text high, with a text or without.
    QSize tall(QSize s) const;
    void fit();
    QLabel* label_;
    int told_height_ = -1;
};

} // namespace pt

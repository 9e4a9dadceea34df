#pragma once
#include <QDialog>
#include <QFrame>
#include <QScrollBar>
#include <QWidget>
#include <memory>

namespace pt {

struct page_source;

// The white page of a preview: draws one page of its source at the screen's scale.
class preview_page : public QWidget {
  public:
    preview_page(QWidget* parent, long width_twips, long height_twips);
    void show_page(std::shared_ptr<const page_source> source, int n);
    int page() const { return page_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::shared_ptr<const page_source> source_;
    int page_ = 0;
    long width_, height_;
};

// What both preview windows share: a strip of buttons along the top, the page below it, and
// scroll bars that slide the page when it is larger than the window.
class preview_window : public QDialog {
    Q_OBJECT

  public:
    QWidget* frame2 = nullptr; // the button strip
    preview_page* Frame1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QFrame* fill_box = nullptr;

    void Form_Resize();
    void VScroll1_Change();
    void HScroll1_Change();

  protected:
    // A window of the client size given (twips) with a strip of that height and a page of that
    // size; the ground behind the page in `ground`.
    preview_window(QWidget* owner, long width, long height, long strip_height, long page_width,
                   long page_height, const QColor& ground);
    void resizeEvent(QResizeEvent* e) override;

  private:
    long pg_margin = 0;
    long pg_range_h = 0, pg_range_w = 0; // how far the page travels; 0 while it fits
};

} // namespace pt

#pragma once
#include <QWidget>

namespace pt {

// Screen twips per pixel (1440 / logical DPI; 15 at 96 DPI). Tests may pin them.
double twips_per_pixel_x();
double twips_per_pixel_y();
void set_twips_per_pixel(double x, double y); // 0, 0 restores the screen's values

// Banker's rounding to a whole number, as the conversions of the layout need.
long round_even(double v);
// To a signed 16-bit value, rounding halves to even and clamping at the type's limits.
int to_int16(double v);

// A position or size in pixels (a fraction is cut off) to twips, and twips to the nearest pixel.
long twips_x(double px);
long twips_y(double px);
int pixels_x(long tw);
int pixels_y(long tw);

// Twip geometry of a control. A value set is kept as set; the widget sits at the nearest pixel.
long tw_left(const QWidget* w);
long tw_top(const QWidget* w);
long tw_width(const QWidget* w);
long tw_height(const QWidget* w);
void set_tw_left(QWidget* w, long v);
void set_tw_top(QWidget* w, long v);
void set_tw_width(QWidget* w, long v);  // a negative width is taken as 0
void set_tw_height(QWidget* w, long v); // a negative height is taken as 0
void set_tw_geometry(QWidget* w, long left, long top, long width, long height);

// A line control: a straight line between (X1, Y1) and (X2, Y2) in its parent's twips.
class line_ctl : public QWidget {
  public:
    explicit line_ctl(QWidget* parent, QColor colour = Qt::gray);
    long X1() const { return x1_; }
    long Y1() const { return y1_; }
    long X2() const { return x2_; }
    long Y2() const { return y2_; }
    void set_X1(long v) {
        x1_ = v;
        place();
    }
    void set_Y1(long v) {
        y1_ = v;
        place();
    }
    void set_X2(long v) {
        x2_ = v;
        place();
    }
    void set_Y2(long v) {
        y2_ = v;
        place();
    }
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void place();
    long x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor colour_;
};

} // namespace pt

/*
 * Converts between twips and pixels using a twips-per-pixel ratio, taken from the primary screen's
 * logical DPI unless set_twips_per_pixel pins it, and places widgets by twips. Each setter stores
 * the exact twip value as a widget property and then moves or resizes in pixels. Each getter
 * returns the stored value while it still rounds to the widget's current pixels, so a value set is
 * read back unchanged. line_ctl is a mouse-transparent widget that draws a line between two twip
 * points inside the box they span.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <limits>

namespace pt {

namespace {
// Ratios set by set_twips_per_pixel; zero or less means the screen's ratio is used.
double pinned_x = 0, pinned_y = 0;

double screen_tpp(bool horizontal) {
    const QScreen* s = QGuiApplication::primaryScreen();
    double dpi = 96.0;
    if (s) dpi = horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
    if (dpi <= 0) dpi = 96.0;
    // An inch is 1440 twips, so at 96 DPI one pixel is 15 twips.
    return 1440.0 / dpi;
}

const char* const k_left = "pt_tw_left";
const char* const k_top = "pt_tw_top";
const char* const k_width = "pt_tw_width";
const char* const k_height = "pt_tw_height";

long px_of(long tw, double tpp) {
    return round_even(double(tw) / tpp);
}

long read(const QWidget* w, const char* key, int px, double tpp) {
    const QVariant v = w->property(key);
    // A value set through these helpers is kept; if the widget moved by other means, read that.
    if (v.isValid() && px_of(v.toLongLong(), tpp) == px) return long(v.toLongLong());
    return round_even(px * tpp);
}
} // namespace

double twips_per_pixel_x() {
    return pinned_x > 0 ? pinned_x : screen_tpp(true);
}
double twips_per_pixel_y() {
    return pinned_y > 0 ? pinned_y : screen_tpp(false);
}
void set_twips_per_pixel(double x, double y) {
    pinned_x = x;
    pinned_y = y;
}

long round_even(double v) {
    // In the default rounding mode, nearbyint sends halves to the even neighbour: 2.5 gives 2 and
    // 3.5 gives 4.
    return long(std::nearbyint(v));
}

int to_int16(double v) {
    const double r = std::nearbyint(v);
    // Out-of-range values are clamped to the 16-bit limits instead of wrapping.
    if (r > std::numeric_limits<short>::max()) return std::numeric_limits<short>::max();
    if (r < std::numeric_limits<short>::min()) return std::numeric_limits<short>::min();
    return int(r);
}

long twips_x(double px) {
    // Only whole pixels count: 10.7 pixels become 10, which gives 150 twips at 15 per pixel.
    return round_even(std::floor(px) * twips_per_pixel_x());
}
long twips_y(double px) {
    return round_even(std::floor(px) * twips_per_pixel_y());
}
int pixels_x(long tw) {
    return int(px_of(tw, twips_per_pixel_x()));
}
int pixels_y(long tw) {
    return int(px_of(tw, twips_per_pixel_y()));
}

long tw_left(const QWidget* w) {
    return read(w, k_left, w->x(), twips_per_pixel_x());
}
long tw_top(const QWidget* w) {
    return read(w, k_top, w->y(), twips_per_pixel_y());
}
long tw_width(const QWidget* w) {
    return read(w, k_width, w->width(), twips_per_pixel_x());
}
long tw_height(const QWidget* w) {
    return read(w, k_height, w->height(), twips_per_pixel_y());
}

void set_tw_left(QWidget* w, long v) {
    w->setProperty(k_left, qlonglong(v));
    w->move(int(px_of(v, twips_per_pixel_x())), w->y());
}
void set_tw_top(QWidget* w, long v) {
    w->setProperty(k_top, qlonglong(v));
    w->move(w->x(), int(px_of(v, twips_per_pixel_y())));
}
void set_tw_width(QWidget* w, long v) {
    // Negative sizes become zero before storing, so the stored value matches what resize gets.
    if (v < 0) v = 0;
    w->setProperty(k_width, qlonglong(v));
    w->resize(int(px_of(v, twips_per_pixel_x())), w->height());
}
void set_tw_height(QWidget* w, long v) {
    if (v < 0) v = 0;
    w->setProperty(k_height, qlonglong(v));
    w->resize(w->width(), int(px_of(v, twips_per_pixel_y())));
}
void set_tw_geometry(QWidget* w, long left, long top, long width, long height) {
    set_tw_left(w, left);
    set_tw_top(w, top);
    set_tw_width(w, width);
    set_tw_height(w, height);
}

line_ctl::line_ctl(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

void line_ctl::place() {
    const double tx = twips_per_pixel_x(), ty = twips_per_pixel_y();
    const int ax = int(px_of(std::min(x1_, x2_), tx)), bx = int(px_of(std::max(x1_, x2_), tx));
    const int ay = int(px_of(std::min(y1_, y2_), ty)), by = int(px_of(std::max(y1_, y2_), ty));
    // The +1 takes in both end pixels, so a horizontal line still has a height of one.
    setGeometry(ax, ay, bx - ax + 1, by - ay + 1);
    update();
}

void line_ctl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(colour_);
    // When x and y grow together, the line runs from top-left to bottom-right of the box;
    // otherwise it runs from bottom-left to top-right.
    const bool x_rising = (x1_ <= x2_) == (y1_ <= y2_);
    if (x_rising)
        p.drawLine(0, 0, width() - 1, height() - 1);
    else
        p.drawLine(0, height() - 1, width() - 1, 0);
}

} // namespace pt

/*
 * Builds the frame both previews share, in twips converted through the twips helpers: a white
 * preview_page, a button strip, two scroll bars and a corner box. Every resize runs Form_Resize,
 * which works out how far the page may travel each way and puts the page back at its resting
 * place. The scroll handlers then move the page by the bar's 0 to 100 value taken as a percentage
 * of that travel. show_page only stores the source and page number and asks for a repaint;
 * paintEvent does the drawing.
 */
#include "preview_window.h"

#include "core/shared.h"
#include "output/page_source.h"
#include "platform/errors.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QPainter>

namespace pt {

namespace {
constexpr long bar = 270; // the scroll bars' thickness and the corner box's side, in twips
} // namespace

preview_page::preview_page(QWidget* parent, long width_twips, long height_twips)
    : QWidget(parent), width_(width_twips), height_(height_twips) {
    set_tw_width(this, width_twips);
    set_tw_height(this, height_twips);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// A page number below 1 leaves the page white.
void preview_page::show_page(std::shared_ptr<const page_source> source, int n) {
    source_ = std::move(source);
    page_ = n;
    update();
}

void preview_page::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!source_ || page_ < 1) return;
    // Lets draw_page work in twips: at 15 twips a pixel, a page 12240 twips wide covers 816
    // pixels.
    p.scale(1.0 / twips_per_pixel_x(), 1.0 / twips_per_pixel_y());
    try {
        source_->draw_page(p, page_, QRectF(0, 0, width_, height_));
    } catch (const app_error&) {
        // A page that cannot be read stays white; the page buttons report the failure.
    }
}

preview_window::preview_window(QWidget* owner, long width, long height, long strip_height,
                               long page_width, long page_height, const QColor& ground)
    : QDialog(owner) {
    setWindowIcon(app_icon());
    // Title, system menu, maximize and close buttons only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ground);
    setPalette(pal);
    setAutoFillBackground(true);

    Frame1 = named(new preview_page(this, page_width, page_height), QStringLiteral("Frame1"));
    frame2 = named(new QWidget(this), QStringLiteral("frame2"));
    frame2->setAutoFillBackground(true);
    QPalette strip = frame2->palette();
    // The corner box below takes the same palette, so it matches the strip.
    strip.setColor(QPalette::Window, QColor(212, 208, 200));
    frame2->setPalette(strip);
    set_tw_geometry(frame2, 0, 0, width, strip_height);
    VScroll1 = named(new QScrollBar(Qt::Vertical, this), QStringLiteral("VScroll1"));
    HScroll1 = named(new QScrollBar(Qt::Horizontal, this), QStringLiteral("HScroll1"));
    for (QScrollBar* s : {VScroll1, HScroll1}) {
        // The range 0 to 100 is read as a percentage of the travel; a page step moves a quarter of
        // it.
        s->setRange(0, 100);
        s->setSingleStep(5);
        s->setPageStep(25);
        s->setFocusPolicy(Qt::NoFocus);
    }
    VScroll1->setAccessibleName(QStringLiteral("Scroll the page up and down"));
    HScroll1->setAccessibleName(QStringLiteral("Scroll the page left and right"));
    set_tw_width(VScroll1, bar);
    set_tw_height(HScroll1, bar);
    fill_box = named(new QFrame(this), QStringLiteral("fill_box"));
    fill_box->setAutoFillBackground(true);
    fill_box->setPalette(strip);
    set_tw_width(fill_box, bar);
    set_tw_height(fill_box, bar);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });

    // The gap kept around the page on every side while it rests.
    pg_margin = px_to_twx(8);
    set_tw_top(Frame1, tw_height(frame2) + pg_margin);
    set_tw_left(Frame1, pg_margin);
    // The page sits under the strip, so when scrolled up it slides beneath the buttons.
    frame2->raise();
    resize(pixels_x(width), pixels_y(height));
}

void preview_window::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

// The scroll bars along the right and bottom edges, the corner box between them; the page back
// at its first place. A page that fits the window does not scroll.
void preview_window::Form_Resize() {
    const long w = twips_x(width()), h = twips_y(height());
    const long strip = tw_height(frame2);
    set_tw_width(frame2, w);
    set_tw_geometry(HScroll1, 0, h - bar, w - bar, bar);
    set_tw_geometry(VScroll1, w - bar, strip, bar, h - bar - strip);
    set_tw_left(fill_box, w - bar);
    set_tw_top(fill_box, h - bar);
    // Example: a 7140-twip window with a 555 strip and 270 bars sees 6315 twips of height; a 15840
    // page with a 120 margin travels 16080 - 6315 = 9765.
    const long seen_h = h - bar - strip, seen_w = w - bar;
    pg_range_h = std::max(0L, tw_height(Frame1) + 2 * pg_margin - seen_h);
    pg_range_w = std::max(0L, tw_width(Frame1) + 2 * pg_margin - seen_w);
    VScroll1->setEnabled(pg_range_h > 0);
    HScroll1->setEnabled(pg_range_w > 0);
    {
        // Keeps the handlers from running while the bars are reset; the page is placed directly
        // below.
        const QSignalBlocker v(VScroll1), hb(HScroll1);
        VScroll1->setValue(0);
        HScroll1->setValue(0);
    }
    set_tw_top(Frame1, strip + pg_margin);
    set_tw_left(Frame1, pg_margin);
    // Raised in this order so the page, which can reach under them, never covers the strip, bars
    // or corner box.
    frame2->raise();
    VScroll1->raise();
    HScroll1->raise();
    fill_box->raise();
}

void preview_window::VScroll1_Change() {
    // A value of 50 with a travel of 9765 lifts the page 4882 twips above its resting place.
    set_tw_top(Frame1, tw_height(frame2) + pg_margin -
                           long(VScroll1->value() / 100.0 * double(pg_range_h)));
}

void preview_window::HScroll1_Change() {
    // As for the vertical bar, measured from the left margin.
    set_tw_left(Frame1, pg_margin - long(HScroll1->value() / 100.0 * double(pg_range_w)));
}

} // namespace pt

/*
 * Draws the product's splash and about pictures with QPainter at a logical size for a device pixel
 * ratio, and picks the page-colour member of a resource picture family. Each public drawing starts
 * from canvas, a transparent pixmap with enough physical pixels for the ratio, so the helpers
 * paint in logical units. banner_art puts draw_basket in a square at the left and fits two lines
 * of text beside it; list_art and recipe_art first lay a shadowed sheet with sheet and draw inside
 * the rectangle it returns. Positions and pen widths are fractions of the target size, so each
 * drawing scales with it. page_bitmap reads the shared page_color through g().
 */
#include "artwork.h"

#include "core/app_state.h"
#include "platform/pictures.h"

#include "core/ui_font.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace pt {

namespace {
// Colours shared by the basket, the leaf, the title text and the ruled lines of the three
// drawings.
const QColor k_leaf(90, 160, 60);
const QColor k_leaf_dark(52, 110, 38);
const QColor k_wicker(192, 138, 74);
const QColor k_wicker_dark(128, 84, 40);
const QColor k_ink(47, 93, 31);
const QColor k_rule(175, 182, 170);

QPixmap canvas(QSize size, qreal dpr) {
    // Physical pixels are the logical size times the ratio, rounded up so no edge is cut: 100 x 40
    // at a ratio of 1.5 gives 150 x 60.
    QPixmap pm(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))));
    // With the ratio set, the painter works in logical coordinates and Qt scales them to the
    // physical pixels.
    pm.setDevicePixelRatio(dpr);
    // A new QPixmap has undefined contents, so it is cleared to transparent before anything is
    // drawn.
    pm.fill(Qt::transparent);
    return pm;
}

void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// A leaf from its stem to its tip, bulging by width to either side, with a pale midrib.
void draw_leaf(QPainter& p, QPointF stem, QPointF tip, qreal width) {
    // A unit vector perpendicular to the stem-to-tip line, times width, gives the point each
    // side's curve bends toward.
    const QPointF along = tip - stem;
    const qreal len = std::hypot(along.x(), along.y());
    // Divides by the stem-to-tip length, so stem and tip are expected to differ.
    const QPointF bulge = QPointF(-along.y(), along.x()) / len * width;
    const QPointF mid = (stem + tip) / 2;
    QPainterPath leaf(stem);
    // Two quadratic curves, out along one side to the tip and back along the other, close a
    // lens-shaped outline.
    leaf.quadTo(mid + bulge, tip);
    leaf.quadTo(mid - bulge, stem);
    // The outline width and the midrib width are fractions of the leaf's width, so both thicken
    // with a larger leaf.
    p.setPen(QPen(k_leaf_dark, width * 0.12));
    p.setBrush(k_leaf);
    p.drawPath(leaf);
    p.setPen(QPen(QColor(205, 232, 178), width * 0.1, Qt::SolidLine, Qt::RoundCap));
    // The midrib runs from the stem to a point 90% of the way along, since the mid point plus 0.8
    // of the remaining half is 0.5 + 0.4 of the length.
    p.drawLine(stem, mid + (tip - mid) * 0.8);
}

// A wicker basket holding an apple, an orange and a leaf, fitted to r.
void draw_basket(QPainter& p, const QRectF& r) {
    // Maps fractions of r to points: at(0.5, 0.5) is r's centre, so the basket keeps its
    // proportions at any size.
    const auto at = [&r](qreal x, qreal y) {
        return QPointF(r.left() + x * r.width(), r.top() + y * r.height());
    };
    // Every pen width and fruit radius is a fraction of the width, so a wider box draws a
    // proportionally thicker basket.
    const qreal u = r.width();

    p.setBrush(Qt::NoBrush);
    // The handle goes first, so the fruit and the basket body drawn afterwards cover its two ends.
    p.setPen(QPen(k_wicker_dark, u * 0.05, Qt::SolidLine, Qt::RoundCap));
    QPainterPath handle(at(0.2, 0.52));
    handle.cubicTo(at(0.2, 0.02), at(0.8, 0.02), at(0.8, 0.52));
    p.drawPath(handle);

    // The leaf is drawn before the apple and the orange, so both sit in front of it.
    draw_leaf(p, at(0.5, 0.44), at(0.86, 0.1), u * 0.1);
    p.setPen(QPen(QColor(150, 40, 25), u * 0.012));
    p.setBrush(QColor(217, 72, 43));
    p.drawEllipse(at(0.36, 0.43), u * 0.14, u * 0.13);
    p.setPen(QPen(QColor(180, 110, 20), u * 0.012));
    p.setBrush(QColor(240, 160, 48));
    p.drawEllipse(at(0.63, 0.46), u * 0.12, u * 0.12);

    // A trapezoid, wider at the rim than at the foot; the rim band drawn last covers its top edge.
    QPainterPath body(at(0.08, 0.53));
    body.lineTo(at(0.92, 0.53));
    body.lineTo(at(0.8, 0.95));
    body.lineTo(at(0.2, 0.95));
    body.closeSubpath();
    p.setPen(QPen(k_wicker_dark, u * 0.02, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(k_wicker);
    p.drawPath(body);

    // The weave is clipped to the body's outline, so the full-width lines and the slanted stays
    // end exactly at its edges; save and restore drop the clip again before the rim.
    p.save();
    p.setClipPath(body);
    p.setPen(QPen(k_wicker_dark, u * 0.012));
    for (qreal y : {0.67, 0.81})
        p.drawLine(at(0, y), at(1, y));
    // Five stays, i from 1 to 5, fan from the rim (x from 0.22 to 0.78) to the foot (x from 0.3 to
    // 0.7), following the body's slope.
    for (int i = 1; i < 6; ++i)
        p.drawLine(at(0.08 + i * 0.14, 0.53), at(0.2 + i * 0.1, 0.95));
    p.restore();

    p.setPen(QPen(k_wicker_dark, u * 0.015));
    p.setBrush(QColor(168, 113, 58));
    // The rim band is drawn last, over the body's top edge and the lower parts of the fruit.
    p.drawRoundedRect(QRectF(at(0.04, 0.49), at(0.96, 0.58)), u * 0.03, u * 0.03);
}

// A pixel-sized face of the windows' family.
QFont face(qreal pixels, bool bold) {
    QFont f = ui_font(9);
    // A pixel size below 1 is not allowed, so a tiny banner still gets a 1-pixel face rather than
    // an invalid one.
    f.setPixelSize(std::max(1, int(pixels)));
    f.setBold(bold);
    return f;
}

// Text on one line, made smaller when it would not fit the box.
void fitted_text(QPainter& p, const QRectF& box, const QString& text, QFont f, int align) {
    // Measures the text in the requested face; only a text wider than the box is shrunk.
    const qreal w = QFontMetricsF(f).horizontalAdvance(text);
    // The pixel size is scaled by the ratio of box width to text width: a 120-pixel-wide text in a
    // 90-pixel box at 30 pixels becomes 22 pixels.
    if (w > box.width()) f.setPixelSize(std::max(1, int(f.pixelSize() * box.width() / w)));
    p.setFont(f);
    p.drawText(box, align | Qt::TextSingleLine, text);
}

// A sheet with a soft shadow; returns the sheet's rectangle.
QRectF sheet(QPainter& p, QSize size, const QColor& fill, const QColor& edge, qreal radius) {
    // The shadow's offset is 4% of the width, never below 1: a 48-wide sheet gets 1.92.
    const qreal off = std::max(1.0, size.width() * 0.04);
    // The sheet is shrunk by the offset plus one pixel so the shifted shadow still fits the
    // pixmap; the 0.5 places a 1-pixel edge on whole pixel rows.
    const QRectF r(0.5, 0.5, size.width() - off - 1, size.height() - off - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // The translucent shadow is drawn first, shifted down and right, and the sheet covers all of
    // it but the offset strip.
    p.drawRoundedRect(r.translated(off, off), radius, radius);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    return r;
}
} // namespace

QPixmap banner_art(QSize size, qreal dpr) {
    QPixmap pm = canvas(size, dpr);
    QPainter p(&pm);
    smooth(p);
    // The banner fills the whole logical size; h drives the layout, so a taller banner scales the
    // basket and the text together.
    const QRectF r(0, 0, size.width(), size.height());
    const qreal h = r.height();

    // A vertical gradient from pale green at the top to cream at the bottom fills the rounded
    // background.
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0, QColor(232, 244, 220));
    bg.setColorAt(1, QColor(253, 251, 243));
    p.setPen(QPen(QColor(170, 200, 150), 1));
    p.setBrush(bg);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), h * 0.06, h * 0.06);

    // The basket takes a square of 80% of the height with a 10% margin above and at the left.
    const QRectF basket(h * 0.1, h * 0.1, h * 0.8, h * 0.8);
    draw_basket(p, basket);

    // The text column starts one margin right of the basket and stops 8% of the height short of
    // the right edge.
    const qreal left = basket.right() + h * 0.1;
    const qreal width = r.right() - left - h * 0.08;
    p.setPen(k_ink);
    // The name sits in the upper band aligned to its bottom, and the tag line below aligned to its
    // top, so the two lines meet near 60% of the height.
    fitted_text(p, QRectF(left, h * 0.2, width, h * 0.38), QStringLiteral("Pantrova"),
                face(h * 0.3, true), Qt::AlignLeft | Qt::AlignBottom);
    p.setPen(QColor(91, 107, 82));
    fitted_text(p, QRectF(left, h * 0.6, width, h * 0.16),
                QStringLiteral("Groceries, shopping lists and recipes"),
                face(std::max(10.0, h * 0.085), false), Qt::AlignLeft | Qt::AlignTop);
    return pm;
}

QPixmap list_art(QSize size, qreal dpr) {
    QPixmap pm = canvas(size, dpr);
    QPainter p(&pm);
    smooth(p);
    // Everything after this is placed in the sheet's rectangle r, not in the full size, so nothing
    // lands on the shadow.
    const QRectF r = sheet(p, size, Qt::white, QColor(150, 160, 150), 2);
    const qreal w = r.width(), h = r.height();

    p.setPen(Qt::NoPen);
    p.setBrush(k_leaf);
    // A green header band over the top 14% of the sheet, inset by one pixel so the sheet's edge
    // stays visible.
    p.drawRect(QRectF(r.left() + 1, r.top() + 1, w - 1, h * 0.14));

    const qreal box = h * 0.11;
    for (int i = 0; i < 4; ++i) {
        // Four rows at 26%, 44%, 62% and 80% of the sheet's height, each with a tick box 11% of
        // the height square.
        const qreal y = r.top() + h * (0.26 + i * 0.18);
        const QRectF tick_box(r.left() + w * 0.12, y, box, box);
        p.setPen(QPen(QColor(110, 120, 110), 1));
        p.setBrush(Qt::white);
        p.drawRect(tick_box);
        // Only the first and third rows get a tick, so the list reads as partly done.
        if (i % 2 == 0) {
            p.setPen(QPen(k_leaf_dark, std::max(1.2, box * 0.2), Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            QPainterPath tick(QPointF(tick_box.left() + box * 0.15, tick_box.top() + box * 0.5));
            tick.lineTo(tick_box.left() + box * 0.42, tick_box.bottom() - box * 0.15);
            // The tick's last point lies beyond the box's right and top edges, so the stroke
            // overshoots the box as a hand-drawn tick does.
            tick.lineTo(tick_box.right() + box * 0.15, tick_box.top() - box * 0.2);
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
        p.setPen(QPen(k_rule, std::max(1.0, h * 0.035), Qt::SolidLine, Qt::RoundCap));
        const qreal y_mid = y + box / 2;
        // The rule starts right of the box and ends 12% from the right edge on even rows and 26%
        // on odd rows.
        p.drawLine(QPointF(r.left() + w * 0.36, y_mid),
                   QPointF(r.right() - w * (0.12 + 0.14 * (i % 2)), y_mid));
    }
    return pm;
}

QPixmap recipe_art(QSize size, qreal dpr) {
    QPixmap pm = canvas(size, dpr);
    QPainter p(&pm);
    smooth(p);
    const QRectF r = sheet(p, size, QColor(255, 248, 231), QColor(200, 170, 120), 3);
    const qreal w = r.width(), h = r.height();
    // Maps fractions of the sheet's rectangle to points, as at does in draw_basket.
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * w, r.top() + y * h); };

    p.setPen(QPen(QColor(160, 160, 160), std::max(1.0, h * 0.025), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Two steam wisps rise from the bowl at 40% and 60% of the width, each an S-shaped cubic
    // curve.
    for (qreal x : {0.4, 0.6}) {
        QPainterPath steam(at(x, 0.3));
        steam.cubicTo(at(x - 0.08, 0.24), at(x + 0.08, 0.18), at(x, 0.1));
        p.drawPath(steam);
    }
    // The bowl is a flat rim line closed by two cubic curves meeting at its lowest point in the
    // middle.
    QPainterPath bowl(at(0.2, 0.32));
    bowl.lineTo(at(0.8, 0.32));
    bowl.cubicTo(at(0.8, 0.5), at(0.64, 0.52), at(0.5, 0.52));
    bowl.cubicTo(at(0.36, 0.52), at(0.2, 0.5), at(0.2, 0.32));
    p.setPen(QPen(QColor(150, 60, 35), 1));
    p.setBrush(QColor(205, 95, 60));
    p.drawPath(bowl);

    p.setPen(QPen(k_rule, std::max(1.0, h * 0.035), Qt::SolidLine, Qt::RoundCap));
    // Three text rules under the bowl; the third stops at 60% of the width, as the end of a
    // paragraph.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 0.64 + i * 0.12;
        p.drawLine(at(0.14, y), at(i == 2 ? 0.6 : 0.86, y));
    }
    return pm;
}

// The family's members run from base upward, one per page colour, so adding the current page_color
// (0 to 3) picks the member drawn on that colour.
QPixmap page_bitmap(int base) {
    return bitmap(base + g().page_color);
}

} // namespace pt

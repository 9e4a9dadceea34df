// The program's drawings for the platform's image lists, and what they mean: the page colours
// and the pictures of the stock status codes.
#include "artwork.h"

#include "platform/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace pt {

// Colours 1, 2 and 3 are pale red, green and blue tints; any other value, 0 included, falls to
// white.
QColor page_colour(int page_color) {
    switch (page_color) {
    case 1:
        return QColor(255, 204, 204);
    case 2:
        return QColor(204, 255, 204);
    case 3:
        return QColor(204, 204, 255);
    default:
        return QColor(255, 255, 255);
    }
}

namespace {

// ---- Palette ----------------------------------------------------------------------------------
const QColor paper_edge(100, 100, 100);
// Ink colours shared by the sheets, ticks, recipe cards and plus badges below.
const QColor rule_blue(120, 150, 210);
const QColor tick_green(0, 120, 0);
const QColor card_cream(255, 248, 220);
const QColor card_edge(140, 110, 60);
const QColor button_face(228, 228, 228);
const QColor plus_green(0, 150, 50);

using draw_fn = std::function<void(QPainter&)>;

// An invalid ground colour gives a transparent pixmap; a valid one fills it, for the pictures that
// must sit on a solid colour.
QPixmap render(QSize size, const QColor& ground, const draw_fn& draw) {
    QPixmap pm(size);
    // The pixmap is filled before the painter opens, so every drawing starts on a known ground.
    pm.fill(ground.isValid() ? ground : QColor(Qt::transparent));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    return pm;
}

QPen pen(const QColor& c, double width) {
    // Round caps and joins keep short strokes such as ticks and crosses from ending in hard
    // corners.
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A rectangle whose edge is exactly its outer pixels.
void edged_rect(QPainter& p, const QRect& r, const QColor& edge, const QColor& inside) {
    // Filling the whole rectangle with the edge colour and then the area one pixel in with the
    // inside colour gives a border of exactly one pixel without antialiasing.
    p.fillRect(r, edge);
    p.fillRect(r.adjusted(1, 1, -1, -1), inside);
}

// A crisp triangle, one pixel row at a time, with its apex at `apex`.
void pixel_triangle(QPainter& p, QPoint apex, int rows, bool up, const QColor& c) {
    for (int k = 0; k < rows; ++k)
        p.fillRect(QRect(apex.x() - k, apex.y() + (up ? k : -k), 2 * k + 1, 1), c);
}

void draw_letters(QPainter& p, const QRectF& r, const QString& s, int px, const QColor& c,
                  Qt::Alignment align = Qt::AlignCenter) {
    // A bold face of the given pixel size, so the letters keep the same size whatever the system's
    // screen resolution.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, align, s);
}

void draw_arrow(QPainter& p, QPointF from, QPointF to, double width, const QColor& c) {
    const QLineF line(from, to);
    // The head's length is 2.4 times the line width: 4.8 for a width of 2.
    const double head = width * 2.4;
    QLineF shaft = line;
    // The shaft stops 0.8 of a head short of the point, so its flat end hides under the head
    // instead of poking through the tip.
    shaft.setLength(std::max(0.0, line.length() - head * 0.8));
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(shaft);
    // Working from the point back toward the start, the two head sides are the back line turned 30
    // degrees either way.
    const QLineF back(to, from);
    QLineF left = back, right = back;
    left.setLength(head);
    right.setLength(head);
    left.setAngle(back.angle() + 30);
    right.setAngle(back.angle() - 30);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({to, left.p2(), right.p2()}));
}

// ---- Tick boxes and coupons ---------------------------------------------------------------------
enum class mark { none, tick, plus };

void draw_mark(QPainter& p, const QRect& in, mark m, const QColor& c) {
    if (m == mark::tick) {
        // The tick is a two-segment path through fractions of the box, from the middle of the left
        // side down to the bottom and up to the top right.
        const double x = in.x(), y = in.y(), w = in.width(), h = in.height();
        QPainterPath path;
        path.moveTo(x + w * 0.14, y + h * 0.50);
        path.lineTo(x + w * 0.40, y + h * 0.80);
        path.lineTo(x + w * 0.90, y + h * 0.16);
        // The stroke is a fifth of the box width but never below 2 pixels, so a small tick stays
        // visible.
        p.strokePath(path, pen(c, std::max(2.0, w * 0.2)));
    } else if (m == mark::plus) {
        // The plus's bar thickness is a fifth of the width, at least 2; each arm spans the width
        // less 2, leaving one pixel clear each side.
        const int t = std::max(2, in.width() / 5);
        const int len = in.width() - 2;
        // Centring subtracts the thickness first: a 10-wide area with t = 2 puts the vertical bar
        // at x + 4.
        const int cx = in.x() + (in.width() - t) / 2, cy = in.y() + (in.height() - t) / 2;
        p.fillRect(QRect(in.x() + 1, cy, len, t), c);
        p.fillRect(QRect(cx, in.y() + 1, t, len), c);
    }
}

// The default look is a dark grey edge around a white inside; callers pass a greyer pair for the
// disabled boxes.
struct box_look {
    QColor edge = QColor(70, 70, 70);
    QColor inside = Qt::white;
};

void draw_tick_box(QPainter& p, const QRect& box, mark m, const box_look& look = {}) {
    edged_rect(p, box, look.edge, look.inside);
    // The mark is drawn one pixel inside the edge; a plus is black and a tick green.
    draw_mark(p, box.adjusted(1, 1, -1, -1), m, m == mark::plus ? QColor(Qt::black) : tick_green);
}

// A gold ticket with notched ends and a perforation, so that a coupon never reads as a tick box.
void draw_coupon(QPainter& p, const QRect& area, const QColor& ground, bool ticked) {
    // The ticket is inset 3.5 pixels top and bottom, so a 16-pixel area gives a 9-pixel-tall
    // ticket centred in it.
    const QRectF t(area.x() + 0.5, area.y() + 3.5, area.width() - 1, area.height() - 7);
    QPainterPath ticket;
    ticket.addRect(t);
    p.setPen(QPen(QColor(150, 100, 0), 1));
    p.setBrush(QColor(255, 222, 100));
    p.drawPath(ticket);
    // The notches are discs painted in the ground colour over the ticket's ends, so a coupon only
    // looks right on the ground passed in.
    p.setPen(QPen(ground, 1));
    p.setBrush(ground);
    const double r = 2.0;
    p.drawEllipse(QPointF(t.left() - 0.5, t.center().y()), r, r);
    p.drawEllipse(QPointF(t.right() + 0.5, t.center().y()), r, r);
    p.setBrush(Qt::NoBrush);
    QPen dash(QColor(150, 100, 0), 1);
    // A dash pattern of one on, one off gives a dotted perforation line near the left end.
    dash.setDashPattern({1, 1});
    p.setPen(dash);
    p.drawLine(QPointF(t.left() + 3.5, t.top() + 1.5), QPointF(t.left() + 3.5, t.bottom() - 1));
    // The tick is drawn over the ticket in a fixed 10-pixel box, so it extends above the ticket.
    if (ticked) draw_mark(p, QRect(area.x() + 5, area.y() + 3, 10, 10), mark::tick, tick_green);
}

// ---- Lamps --------------------------------------------------------------------------------------
enum class lamp { non_stock, unlisted, buy, inactive, grey, led_off, led_on };

struct lamp_look {
    // An invalid b means a plain lamp; a valid one makes it checkered.
    QColor a, b; // b is the second colour of a checkered lamp
    bool glow = false;
};

// Each kind has its fixed colours; buy and led_on are the only kinds with a glow.
lamp_look look_of(lamp kind) {
    switch (kind) {
    case lamp::non_stock:
        return {QColor(225, 20, 20), QColor(255, 230, 0)};
    case lamp::unlisted:
        return {QColor(30, 50, 170), QColor(0, 0, 70)};
    case lamp::buy:
        return {QColor(0, 235, 255), QColor(), true};
    case lamp::inactive:
        return {QColor(0, 50, 230), QColor(0, 225, 255)};
    case lamp::grey:
        return {QColor(175, 175, 175), QColor()};
    case lamp::led_off:
        return {QColor(85, 105, 85), QColor()};
    case lamp::led_on:
        return {QColor(40, 225, 40), QColor(), true};
    }
    // Reached only for a value outside the enum; it gives an invalid colour and no glow.
    return {};
}

// A round lamp in r (whole pixels, a multiple of 4 wide so the checks fall on pixels).
void draw_lamp(QPainter& p, const QRectF& r, lamp kind) {
    const lamp_look look = look_of(kind);
    // The glow is a halo reaching 62% of the width from the centre, faded from 110 alpha at 70% of
    // its radius to nothing at its edge; it is drawn before the disc, so only its rim shows.
    if (look.glow) {
        QRadialGradient halo(r.center(), r.width() * 0.62);
        QColor c = look.a;
        c.setAlpha(110);
        halo.setColorAt(0.7, c);
        c.setAlpha(0);
        halo.setColorAt(1.0, c);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(r.center(), r.width() * 0.62, r.height() * 0.62);
    }
    QPainterPath disc;
    disc.addEllipse(r);
    p.save();
    // Clipping to the disc lets plain rectangle fills colour it, including the check cells.
    p.setClipPath(disc);
    p.fillRect(r, look.a);
    if (look.b.isValid()) {
        // A 4 x 4 grid of cells; cells whose row and column sum to an odd number take the second
        // colour. A 12-wide lamp gets 3-pixel cells.
        const double cell = r.width() / 4;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if ((i + j) % 2)
                    p.fillRect(QRectF(r.x() + i * cell, r.y() + j * cell, cell, cell), look.b);
    }
    // Shading: a bright spot up left and a darker rim make the disc read as a glass lamp.
    QRadialGradient shade(r.x() + r.width() * 0.35, r.y() + r.height() * 0.32, r.width() * 0.75);
    // The highlight is brighter on glowing lamps (alpha 200 against 150).
    shade.setColorAt(0.0, QColor(255, 255, 255, look.glow ? 200 : 150));
    shade.setColorAt(0.45, QColor(255, 255, 255, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 70));
    p.fillRect(r, shade);
    // The clip is restored before the rim, so the outline is not cut in half by the disc's edge.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(35, 35, 35), 1));
    // The rim is drawn half a pixel inside, so its 1-pixel pen falls within the lamp's rectangle.
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---- Status codes -------------------------------------------------------------------------------
struct status_look {
    mark box;
    lamp light;
};

// Codes 5 to 8 have their own mark and light; every other code, including any unknown one, shows
// no mark and the non-stock lamp.
status_look status_of(int code) {
    switch (code) {
    case 5:
        return {mark::none, lamp::unlisted};
    case 6:
        return {mark::none, lamp::inactive};
    case 7:
        return {mark::tick, lamp::buy};
    case 8:
        return {mark::plus, lamp::buy};
    default:
        return {mark::none, lamp::non_stock};
    }
}

// The item editor's status: a large lamp with the tick box in front of it.
void draw_status_badge(QPainter& p, int code) {
    const status_look s = status_of(code);
    // The lamp sits up and to the right at 20 pixels, a multiple of 4 as draw_lamp requires.
    draw_lamp(p, QRectF(11, 1, 20, 20), s.light);
    // The translucent square is one pixel larger than the box on each side toward the lamp, and is
    // drawn first so the box covers all but its rim.
    p.fillRect(QRect(0, 14, 18, 18), QColor(0, 0, 0, 40)); // shadow, so the box lifts off the lamp
    draw_tick_box(p, QRect(1, 15, 16, 16), s.box);
}

// ---- Buttons ------------------------------------------------------------------------------------
enum class press { normal, pressed, blank };

// A raised face has light top and left edges and dark bottom and right ones, with a mid-grey inner
// shade; pressed reverses the light and dark sides.
void draw_button_face(QPainter& p, const QRect& r, bool pressed) {
    p.fillRect(r, button_face);
    const QColor light = Qt::white, dark(64, 64, 64), mid(160, 160, 160);
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    if (pressed) {
        p.fillRect(QRect(l, t, r.width(), 1), dark);
        p.fillRect(QRect(l, t, 1, r.height()), dark);
        p.fillRect(QRect(l + 1, t + 1, r.width() - 2, 1), mid);
        p.fillRect(QRect(l + 1, t + 1, 1, r.height() - 2), mid);
        p.fillRect(QRect(l, b, r.width(), 1), light);
        p.fillRect(QRect(rt, t, 1, r.height()), light);
    } else {
        p.fillRect(QRect(l, t, r.width(), 1), light);
        p.fillRect(QRect(l, t, 1, r.height()), light);
        p.fillRect(QRect(l + 1, b - 1, r.width() - 2, 1), mid);
        p.fillRect(QRect(rt - 1, t + 1, 1, r.height() - 2), mid);
        p.fillRect(QRect(l, b, r.width(), 1), dark);
        p.fillRect(QRect(rt, t, 1, r.height()), dark);
    }
}

void draw_spin(QPainter& p, QSize size, bool up, press state) {
    const QRect r(QPoint(0, 0), size);
    draw_button_face(p, r, state == press::pressed);
    // Buttons 11 or more pixels wide get a 4-row arrow, narrower ones a 3-row arrow.
    const int rows = size.width() >= 11 ? 4 : 3;
    // A pressed button shifts its arrow one pixel down and right, as its sunken face suggests.
    const int shift = state == press::pressed ? 1 : 0;
    const int top = (size.height() - rows) / 2 + shift;
    // The apex is the arrow's top row when it points up and its bottom row when it points down; a
    // 13 x 14 button with 4 rows has its rows from y 5 to 8.
    const QPoint apex((size.width() - 1) / 2 + shift, up ? top : top + rows - 1);
    if (state == press::blank) { // nothing to decrease: an engraved arrow, as on a disabled button
        // The white copy one pixel down and right under the grey one gives the engraved look.
        pixel_triangle(p, apex + QPoint(1, 1), rows, up, Qt::white);
        pixel_triangle(p, apex, rows, up, QColor(150, 150, 150));
    } else {
        pixel_triangle(p, apex, rows, up, Qt::black);
    }
}

// A 9 x 10 calendar leaf with its two rings, top left at o.
void draw_calendar(QPainter& p, QPoint o) {
    // The leaf is drawn from one pixel down, leaving the top row for the two rings.
    edged_rect(p, QRect(o.x(), o.y() + 1, 9, 9), QColor(60, 60, 60), Qt::white);
    p.fillRect(QRect(o.x() + 1, o.y() + 2, 7, 2), QColor(205, 30, 30));
    for (int x : {2, 6})
        p.fillRect(QRect(o.x() + x, o.y(), 1, 2), Qt::black);
    for (int y : {5, 7})
        for (int x : {2, 4, 6})
            p.fillRect(QRect(o.x() + x, o.y() + y, 1, 1), QColor(90, 90, 90));
}

void draw_date_button(QPainter& p, QSize size, bool pressed) {
    draw_button_face(p, QRect(QPoint(0, 0), size), pressed);
    const int shift = pressed ? 1 : 0;
    // The leaf's 9 x 10 size is centred in the button and shifted like the spin arrows when
    // pressed.
    draw_calendar(p, QPoint((size.width() - 9) / 2 + shift, (size.height() - 10) / 2 + shift));
}

// ---- Glyphs -------------------------------------------------------------------------------------
// A pencil along the diagonal of r, its point down left.
void draw_pencil(QPainter& p, const QRectF& r) {
    // The painter is moved to the box's centre and turned 45 degrees counter-clockwise, so the
    // pencil's x axis runs from bottom left to top right.
    p.save();
    p.translate(r.center());
    p.rotate(-45);
    // Length plus thickness stays within the diagonal, so neither end is cut off.
    const double t = std::max(4.0, r.width() * 0.3), len = r.width() * 1.414 - t;
    const double x0 = -len / 2, tip = t * 1.1, cap = t * 0.6, band = t * 0.35;
    const QColor edge(80, 55, 10);
    p.setPen(QPen(edge, 0.8));
    p.setBrush(QColor(240, 205, 150));
    p.drawPolygon(QPolygonF({QPointF(x0, 0), QPointF(x0 + tip, -t / 2), QPointF(x0 + tip, t / 2)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(QPolygonF(
        {QPointF(x0, 0), QPointF(x0 + tip * 0.4, -t * 0.2), QPointF(x0 + tip * 0.4, t * 0.2)}));
    // The body takes what the tip (1.1 t), band (0.35 t) and cap (0.6 t) leave: 17.8 - 5.3 - 1.7 -
    // 2.9 = 8.0 for a 16-pixel box.
    const double body = len - tip - cap - band;
    p.setPen(QPen(edge, 0.8));
    p.setBrush(QColor(250, 190, 20));
    p.drawRect(QRectF(x0 + tip, -t / 2, body, t));
    p.setBrush(QColor(175, 175, 180));
    p.drawRect(QRectF(x0 + tip + body, -t / 2, band, t));
    p.setBrush(QColor(240, 120, 140));
    p.drawRoundedRect(QRectF(x0 + tip + body + band, -t / 2, cap, t), 1, 1);
    // Restores the transform, so drawings after the pencil are not rotated.
    p.restore();
}

// A red cross with a dark rim, so it reads on every page colour.
void draw_cross(QPainter& p, const QRectF& r) {
    // The cross's arms stop 20% in from each side, and its stroke is 20% of the width, never below
    // 2.2.
    const double m = r.width() * 0.2, w = std::max(2.2, r.width() * 0.2);
    const QLineF a(r.left() + m, r.top() + m, r.right() - m, r.bottom() - m);
    const QLineF b(r.right() - m, r.top() + m, r.left() + m, r.bottom() - m);
    // Each diagonal is stroked twice, first dark and 1.4 wider, then red over it, leaving a dark
    // rim around the red.
    for (const auto& [c, width] :
         {std::pair{QColor(110, 0, 0), w + 1.4}, std::pair{QColor(225, 25, 25), w}}) {
        p.setPen(pen(c, width));
        p.drawLine(a);
        p.drawLine(b);
    }
}

void draw_magnifier(QPainter& p, const QRectF& r) {
    const double w = r.width();
    const QPointF c(r.x() + w * 0.4, r.y() + w * 0.4);
    const double rad = w * 0.29;
    QLineF handle(c, QPointF(r.right() - w * 0.06, r.bottom() - w * 0.06));
    // The handle is moved to start where its line leaves the lens circle, so it does not show
    // through the translucent glass.
    handle.setP1(handle.pointAt(rad / handle.length()));
    p.setPen(pen(QColor(70, 40, 15), std::max(2.0, w * 0.17)));
    // The handle goes first; the lens drawn after covers the joint.
    p.drawLine(handle);
    p.setPen(QPen(QColor(45, 45, 45), std::max(1.2, w * 0.09)));
    // The glass gradient is centred up and left of the lens centre, so it reads as a highlight.
    QRadialGradient glass(c - QPointF(rad * 0.4, rad * 0.4), rad * 1.3);
    glass.setColorAt(0, QColor(255, 255, 255, 235));
    glass.setColorAt(1, QColor(150, 200, 240, 235));
    p.setBrush(glass);
    p.drawEllipse(c, rad, rad);
}

// A sheet of paper with a folded corner and `lines` ruled lines; ticks marks them as a list.
void draw_sheet(QPainter& p, const QRectF& r, int lines, bool ticks = false) {
    // For a 15 x 20 sheet at (2.5, 1.5): fold = round(4.5) = 5.
    const double fold = std::round(r.width() * 0.3);
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p.setPen(QPen(paper_edge, 1));
    p.setBrush(Qt::white);
    // The outline cuts the top right corner off; the grey triangle filled after it is the
    // turned-down flap.
    p.drawPolygon(QPolygonF({QPointF(l, t), QPointF(rt - fold, t), QPointF(rt, t + fold),
                             QPointF(rt, b), QPointF(l, b)}));
    p.setBrush(QColor(215, 215, 215));
    p.drawPolygon(
        QPolygonF({QPointF(rt - fold, t), QPointF(rt - fold, t + fold), QPointF(rt, t + fold)}));
    // With no lines the sheet stays blank.
    if (lines <= 0) return;
    // Lines start one pixel below the fold and share the remaining height, at least 2 pixels
    // apart. With the example above: top = 7.5, step = floor(13 / 4) = 3, giving lines at 7.5,
    // 10.5, 13.5 and 16.5.
    const double top = t + fold + 1, step = std::max(2.0, std::floor((b - 1 - top) / lines));
    for (int i = 0; i < lines; ++i) {
        // Flooring and adding 0.5 puts each 1-pixel line on a whole pixel row, so it stays crisp.
        const double y = std::floor(top + i * step) + 0.5;
        // On a list the rules start further right, leaving room for a green dot at each line's
        // start.
        const double x1 = ticks ? l + 4.5 : l + 2;
        if (ticks) {
            p.setPen(QPen(tick_green, 1));
            p.drawPoint(QPointF(l + 2.5, y));
        }
        p.setPen(QPen(rule_blue, 1));
        // Every second line ends two pixels shorter, so the rules read as text.
        p.drawLine(QPointF(x1, y), QPointF(rt - 2 - (i % 2) * 2, y));
    }
}

// A recipe index card: cream, a red rule under its title and blue lines.
void draw_card(QPainter& p, const QRectF& r) {
    p.setPen(QPen(card_edge, 1));
    p.setBrush(card_cream);
    p.drawRect(r);
    // Both rules are inset two pixels on each side; blue lines follow every 3 pixels from 6 below
    // the top while they stay one pixel above the bottom.
    const double l = r.left() + 2, rt = r.right() - 2;
    p.setPen(QPen(QColor(210, 40, 40), 1));
    p.drawLine(QPointF(l, r.top() + 3), QPointF(rt, r.top() + 3));
    p.setPen(QPen(rule_blue, 1));
    for (double y = r.top() + 6; y < r.bottom() - 1; y += 3)
        p.drawLine(QPointF(l, y), QPointF(rt, y));
}

void draw_plus_badge(QPainter& p, QPointF c, double rad) {
    // The white edge separates the badge from whatever it overlaps.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(plus_green);
    p.drawEllipse(c, rad, rad);
    // The arms reach 60% of the radius, with a stroke of 42% of it, never below 1.6.
    const double arm = rad * 0.6, w = std::max(1.6, rad * 0.42);
    p.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
}

void draw_folder(QPainter& p, const QRectF& r, const QColor& colour, bool open) {
    // The tab's height is a fifth of the folder's, rounded and at least 2.
    const double tab = std::max(2.0, std::round(r.height() * 0.2));
    const QColor edge = colour.darker(220);
    p.setPen(QPen(edge, 1));
    // The back with its tab is darker than the front, and the edge darker still, all derived from
    // the one colour passed in.
    p.setBrush(colour.darker(125));
    QPolygonF back({QPointF(r.left(), r.bottom()), QPointF(r.left(), r.top()),
                    QPointF(r.left() + r.width() * 0.38, r.top()),
                    QPointF(r.left() + r.width() * 0.48, r.top() + tab),
                    QPointF(r.right(), r.top() + tab), QPointF(r.right(), r.bottom())});
    p.drawPolygon(back);
    p.setBrush(colour);
    if (open) {
        // An open front is a parallelogram starting a quarter of the height below the tab, leaning
        // right so the back shows above it.
        const double y = r.top() + tab + r.height() * 0.25, skew = r.width() * 0.22;
        p.drawPolygon(
            QPolygonF({QPointF(r.left() + skew, y), QPointF(r.right(), y),
                       QPointF(r.right() - skew, r.bottom()), QPointF(r.left(), r.bottom())}));
    } else {
        p.drawRect(QRectF(r.left(), r.top() + tab + 1, r.width(), r.height() - tab - 1));
    }
}

void draw_envelope(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(110, 95, 70), 1));
    p.setBrush(QColor(250, 244, 225));
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
    // The flap's point falls at 55% of the height; the two bottom folds meet at 45%.
    const QPointF mid(r.center().x(), r.top() + r.height() * 0.55);
    p.drawPolyline(QPolygonF({r.topLeft(), mid, r.topRight()}));
    p.drawLine(r.bottomLeft(), QPointF(r.left() + r.width() * 0.38, r.top() + r.height() * 0.45));
    p.drawLine(r.bottomRight(), QPointF(r.right() - r.width() * 0.38, r.top() + r.height() * 0.45));
}

void draw_book(QPainter& p, const QRectF& r, bool open) {
    if (!open) {
        p.setPen(QPen(QColor(110, 20, 20), 1));
        p.setBrush(QColor(190, 40, 40));
        // A closed book is a red cover two pixels short of the right, with a white strip there for
        // the page edges and a gold title line.
        p.drawRect(r.adjusted(0, 0, -2, 0));
        p.setBrush(Qt::white); // the page edges
        p.drawRect(QRectF(r.right() - 2, r.top() + 1, 2, r.height() - 2));
        p.setPen(QPen(QColor(255, 220, 120), 1));
        p.drawLine(QPointF(r.left() + 3, r.top() + 3.5), QPointF(r.right() - 5, r.top() + 3.5));
        return;
    }
    // An open book has two white pages meeting at the centre, rising toward the spine, with blue
    // lines every 2.5 pixels on each.
    const double mid = r.center().x();
    p.setPen(QPen(QColor(110, 20, 20), 1));
    p.setBrush(QColor(190, 40, 40));
    p.drawRect(r.adjusted(0, 2, 0, 0));
    p.setPen(QPen(paper_edge, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(r.left() + 1, r.top() + 1), QPointF(mid, r.top() + 2),
                             QPointF(mid, r.bottom() - 1), QPointF(r.left() + 1, r.bottom() - 2)}));
    p.drawPolygon(
        QPolygonF({QPointF(mid, r.top() + 2), QPointF(r.right() - 1, r.top() + 1),
                   QPointF(r.right() - 1, r.bottom() - 2), QPointF(mid, r.bottom() - 1)}));
    p.setPen(QPen(rule_blue, 1));
    for (double y = r.top() + 4.5; y < r.bottom() - 3; y += 2.5) {
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(mid - 1.5, y));
        p.drawLine(QPointF(mid + 1.5, y), QPointF(r.right() - 2.5, y));
    }
}

void draw_stock_box(QPainter& p, const QRectF& r) {
    // The lid is 30% of the height; the box body takes the rest and two flaps fill the lid band,
    // half a pixel apart at the centre.
    const double lid = std::round(r.height() * 0.3);
    const QColor edge(110, 70, 30);
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(205, 150, 85));
    p.drawRect(QRectF(r.left(), r.top() + lid, r.width(), r.height() - lid));
    p.setBrush(QColor(230, 185, 120)); // the open flaps
    p.drawPolygon(QPolygonF({QPointF(r.left(), r.top() + lid), QPointF(r.left() + 2, r.top()),
                             QPointF(r.center().x() - 0.5, r.top()),
                             QPointF(r.center().x() - 0.5, r.top() + lid)}));
    p.drawPolygon(QPolygonF({QPointF(r.center().x() + 0.5, r.top() + lid),
                             QPointF(r.center().x() + 0.5, r.top()),
                             QPointF(r.right() - 2, r.top()), QPointF(r.right(), r.top() + lid)}));
    p.setPen(QPen(QColor(240, 220, 170), 2, Qt::SolidLine, Qt::FlatCap)); // tape
    p.drawLine(QPointF(r.center().x(), r.top() + lid + 1),
               QPointF(r.center().x(), r.top() + lid + 4));
}

void draw_carrot(QPainter& p, const QRectF& r) {
    const double w = r.width();
    // Fractions of the width serve for both axes, so the carrot is laid out in a square of r's
    // width.
    auto at = [&](double x, double y) { return QPointF(r.left() + x * w, r.top() + y * w); };
    p.setPen(pen(QColor(30, 130, 30), std::max(1.5, w * 0.09)));
    // The three leaves go first, so the body drawn after covers their bases.
    p.drawLine(at(0.66, 0.30), at(0.78, 0.02));
    p.drawLine(at(0.68, 0.32), at(0.98, 0.14));
    p.drawLine(at(0.67, 0.31), at(0.95, 0.0));
    QPainterPath body;
    body.moveTo(at(0.52, 0.24));
    body.quadTo(at(0.80, 0.28), at(0.78, 0.48));
    body.lineTo(at(0.06, 0.96));
    body.closeSubpath();
    p.setPen(QPen(QColor(170, 75, 0), 1));
    p.setBrush(QColor(245, 135, 25));
    p.drawPath(body);
    p.setPen(pen(QColor(190, 90, 0), 1));
    // Two short strokes across the body are its ridges.
    p.drawLine(at(0.52, 0.46), at(0.60, 0.52));
    p.drawLine(at(0.34, 0.62), at(0.42, 0.68));
}

void draw_printer(QPainter& p, const QRectF& r) {
    const double w = r.width();
    // As in draw_carrot, both axes scale with the width.
    auto rect = [&](double x, double y, double rw, double rh) {
        return QRectF(r.left() + x * w, r.top() + y * w, rw * w, rh * w);
    };
    p.setPen(QPen(paper_edge, 1));
    p.setBrush(Qt::white);
    // The paper feeding in behind is drawn first, so the printer's body covers its lower part; the
    // printed sheet below is drawn after, over the body.
    p.drawRect(rect(0.27, 0.04, 0.46, 0.36));
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, QColor(205, 205, 210));
    body.setColorAt(1, QColor(140, 140, 150));
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(body);
    p.drawRoundedRect(rect(0.04, 0.36, 0.92, 0.38), 2, 2);
    p.setBrush(Qt::white);
    p.setPen(QPen(paper_edge, 1));
    p.drawRect(rect(0.23, 0.62, 0.54, 0.34));
    p.setPen(QPen(rule_blue, 1));
    for (double y : {0.74, 0.84})
        p.drawLine(rect(0.3, y, 0.4, 0).topLeft(), rect(0.3, y, 0.4, 0).topRight());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 200, 40));
    p.drawEllipse(rect(0.78, 0.44, 0.1, 0.1));
}

void draw_can(QPainter& p, const QRectF& r) {
    // The ellipses of the top and bottom are 30% of the width tall, at least 3 pixels.
    const double eh = std::max(3.0, r.width() * 0.3);
    QLinearGradient metal(r.topLeft(), r.topRight());
    metal.setColorAt(0, QColor(140, 140, 145));
    metal.setColorAt(0.35, QColor(245, 245, 245));
    metal.setColorAt(1, QColor(120, 120, 125));
    QPainterPath body;
    body.moveTo(r.left(), r.top() + eh / 2);
    body.lineTo(r.left(), r.bottom() - eh / 2);
    // The body's bottom follows the lower half of the bottom ellipse, from 180 degrees through 180
    // more.
    body.arcTo(QRectF(r.left(), r.bottom() - eh, r.width(), eh), 180, 180);
    body.lineTo(r.right(), r.top() + eh / 2);
    body.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 75), 1));
    p.setBrush(metal);
    p.drawPath(body);
    QLinearGradient label(r.topLeft(), r.topRight());
    label.setColorAt(0, QColor(150, 20, 20));
    label.setColorAt(0.35, QColor(235, 60, 50));
    label.setColorAt(1, QColor(130, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(label);
    // The label is a red band over the middle 35% of the height, drawn over the metal.
    p.drawRect(
        QRectF(r.left() + 0.5, r.top() + r.height() * 0.35, r.width() - 1, r.height() * 0.35));
    p.setPen(QPen(QColor(70, 70, 75), 1));
    p.setBrush(QColor(215, 215, 220));
    // The lid ellipse is drawn last so it covers the body's top edge.
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), eh));
}

// Laid out on a 12-pixel grid, the size it is shown at, so the tines fall on whole pixels.
void draw_fork_and_knife(QPainter& p, const QRectF& r) {
    const QColor steel(60, 60, 75);
    p.save();
    p.translate(r.topLeft());
    // Scaling to 12 units makes each coordinate a pixel at the 12-pixel size, with 1-pixel strokes
    // on half coordinates.
    p.scale(r.width() / 12, r.height() / 12);
    p.setPen(QPen(steel, 1, Qt::SolidLine, Qt::FlatCap));
    // Three tines at x 1.5, 3.5 and 5.5 run down four units, then the curved neck joins them to a
    // 2-unit handle.
    for (double x : {1.5, 3.5, 5.5})
        p.drawLine(QPointF(x, 0), QPointF(x, 4));
    QPainterPath neck;
    neck.moveTo(1.5, 3.5);
    neck.quadTo(1.5, 6, 3.5, 6);
    neck.quadTo(5.5, 6, 5.5, 3.5);
    p.setPen(QPen(steel, 1.2));
    p.drawPath(neck);
    p.setPen(QPen(steel, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(3.5, 6), QPointF(3.5, 12));
    QPainterPath blade;
    // The knife's blade rises from (8, 7) along a straight back and a curved edge; its handle is
    // below it at x 9.
    blade.moveTo(8, 7);
    blade.lineTo(8, 0.5);
    blade.quadTo(11.5, 2, 11, 7);
    blade.closeSubpath();
    p.setPen(QPen(steel, 1));
    p.setBrush(QColor(205, 210, 220));
    p.drawPath(blade);
    p.setPen(QPen(steel, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(9, 7), QPointF(9, 12));
    // Restores the transform and scale for the caller.
    p.restore();
}

// The application's emblem: a preserving jar with a leaf on its front.
void draw_jar(QPainter& p, const QRectF& r) {
    const double w = r.width();
    auto rect = [&](double x, double y, double rw, double rh) {
        return QRectF(r.left() + x * w, r.top() + y * w, rw * w, rh * w);
    };
    // Edges are one twenty-fourth of the size, never below 1 pixel, so the icon's lines keep their
    // weight at any size.
    const double edge = std::max(1.0, w / 24);
    QLinearGradient glass(r.topLeft(), r.topRight());
    glass.setColorAt(0, QColor(175, 215, 225));
    glass.setColorAt(0.3, QColor(235, 250, 252));
    glass.setColorAt(1, QColor(150, 195, 210));
    p.setPen(QPen(QColor(60, 95, 110), edge));
    p.setBrush(glass);
    // Order matters: glass, then the orange preserve inside it, the red lid over the top, and the
    // leaf in front.
    p.drawRoundedRect(rect(0.12, 0.22, 0.76, 0.74), w * 0.14, w * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 40)); // the preserve
    p.drawRoundedRect(rect(0.17, 0.52, 0.66, 0.40), w * 0.1, w * 0.1);
    p.setPen(QPen(QColor(120, 20, 20), edge));
    p.setBrush(QColor(205, 40, 40));
    p.drawRoundedRect(rect(0.18, 0.06, 0.64, 0.18), w * 0.04, w * 0.04);
    QPainterPath leaf;
    leaf.moveTo(rect(0.30, 0.80, 0, 0).topLeft());
    leaf.quadTo(rect(0.28, 0.40, 0, 0).topLeft(), rect(0.72, 0.34, 0, 0).topLeft());
    leaf.quadTo(rect(0.72, 0.76, 0, 0).topLeft(), rect(0.30, 0.80, 0, 0).topLeft());
    p.setPen(QPen(QColor(20, 100, 20), edge));
    p.setBrush(QColor(60, 175, 50));
    p.drawPath(leaf);
    // The leaf's vein runs from its base to just past its middle.
    p.drawLine(rect(0.30, 0.80, 0, 0).topLeft(), rect(0.58, 0.50, 0, 0).topLeft());
}

// ---- Print layout sketches ----------------------------------------------------------------------
void draw_layout_sketch(QPainter& p, QSize size, int columns, bool headings) {
    // Antialiasing is off so each bar and box falls on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect page(0, 0, size.width(), size.height());
    edged_rect(p, page, QColor(90, 90, 90), Qt::white);
    // The dark bar is the list's title and the line under it its rule, at fixed positions from the
    // top left.
    p.fillRect(QRect(16, 14, 120, 10), QColor(60, 60, 60)); // the list's title
    p.fillRect(QRect(16, 30, size.width() - 32, 1), QColor(60, 60, 60));
    // Columns share the width left after 16-pixel margins and 14-pixel gaps: 238 pixels for one
    // column of a 270-wide page, (270 - 32 - 14) / 2 = 112 for two.
    const int gap = 14, left = 16,
              width = (size.width() - 2 * left - (columns - 1) * gap) / columns;
    // Percentages of the text space, cycled so the item lines differ in length.
    static const int lengths[] = {70, 45, 85, 60, 52, 90, 38, 66, 74, 48, 58, 80};
    // The item count runs across the columns, so the second column continues the length pattern
    // instead of repeating the first.
    int item = 0;
    for (int c = 0; c < columns; ++c) {
        const int x = left + c * (width + gap);
        int y = 40;
        // Rows are added while a 10-pixel row still ends above a 12-pixel bottom margin.
        for (int row = 0; y + 10 < size.height() - 12; ++row) {
            // With headings, rows 0, 6, 12 and so on of each column are pale blue heading bars 14
            // pixels tall instead of items.
            if (headings && row % 6 == 0) {
                p.fillRect(QRect(x, y, width, 10), QColor(215, 225, 245));
                p.fillRect(QRect(x + 3, y + 3, width / 3, 4), QColor(30, 60, 150));
                y += 14;
                continue;
            }
            edged_rect(p, QRect(x, y + 1, 7, 7), QColor(90, 90, 90), Qt::white);
            // The text bar takes a share of the width less 34 pixels: on a 238-wide column, 70% of
            // 204 is 142.
            const int text = (width - 34) * lengths[item++ % 12] / 100;
            p.fillRect(QRect(x + 11, y + 3, text, 3), QColor(130, 130, 130));
            // A short grey bar at the right end of each item line.
            p.fillRect(QRect(x + width - 14, y + 3, 12, 3), QColor(170, 170, 170));
            y += 12;
        }
    }
}

// ---- The resource bitmaps -----------------------------------------------------------------------
struct drawing {
    QSize size;
    // An empty draw function marks an id with no picture.
    QColor ground; // invalid: transparent
    draw_fn draw;
};

struct family {
    // A family covers four ids, base to base + 3, one per page colour in page_colour's order.
    int base;
    int side;
    // The ground is passed to the drawing so pictures such as the coupon can paint their notches
    // in it.
    std::function<void(QPainter&, const QColor& ground)> draw;
};

const std::vector<family>& families() {
    static const std::vector<family> list = {
        {113, 16,
         [](QPainter& p, const QColor&) { draw_tick_box(p, QRect(2, 2, 12, 12), mark::none); }},
        {117, 16,
         [](QPainter& p, const QColor& g) { draw_coupon(p, QRect(0, 0, 16, 16), g, false); }},
        {122, 16,
         [](QPainter& p, const QColor&) { draw_tick_box(p, QRect(2, 2, 12, 12), mark::tick); }},
        {126, 16,
         [](QPainter& p, const QColor& g) { draw_coupon(p, QRect(0, 0, 16, 16), g, true); }},
        {130, 16,
         [](QPainter& p, const QColor&) { draw_tick_box(p, QRect(2, 2, 12, 12), mark::plus); }},
        {166, 9,
         [](QPainter& p, const QColor&) {
             p.setPen(QPen(QColor(120, 0, 0), 1));
             p.setBrush(QColor(215, 20, 20));
             // A small red triangle pointing right.
             p.drawPolygon(QPolygonF({QPointF(1.5, 0.5), QPointF(8, 4.5), QPointF(1.5, 8.5)}));
         }},
        {171, 16,
         [](QPainter& p, const QColor&) { draw_lamp(p, QRectF(2, 2, 12, 12), lamp::non_stock); }},
        {175, 16,
         [](QPainter& p, const QColor&) { draw_lamp(p, QRectF(2, 2, 12, 12), lamp::unlisted); }},
        {179, 16,
         [](QPainter& p, const QColor&) { draw_lamp(p, QRectF(2, 2, 12, 12), lamp::buy); }},
        {183, 16,
         [](QPainter& p, const QColor&) { draw_lamp(p, QRectF(2, 2, 12, 12), lamp::inactive); }},
    };
    return list;
}

drawing picture_of(int id) {
    for (const family& f : families())
        if (id >= f.base && id < f.base + 4) {
            const QColor ground = page_colour(id - f.base);
            // The lambda keeps a copy of the family and of the ground, so the drawing stays valid
            // after this function returns.
            return {QSize(f.side, f.side), ground, [f, ground](QPainter& p) { f.draw(p, ground); }};
        }
    // A default QColor is invalid, so render leaves these pictures transparent.
    const QColor clear;
    // The per-text-size pictures: 9, 10 and 12 points in turn.
    if (id >= 101 && id <= 106) {
        // Three heights for the three text sizes; the first three ids are raised and the next
        // three pressed: id 105 is a pressed 13 x 24 button.
        const QSize size(13, std::array{19, 24, 28}[(id - 101) % 3]);
        return {size, button_face,
                [size, id](QPainter& p) { draw_date_button(p, size, id >= 104); }};
    }
    if (id >= 150 && id <= 164) {
        // Fifteen ids in five groups of three: within a group the index picks the size, and the
        // group picks up, up pressed, down, down pressed or blank.
        const int step = (id - 150) % 3,
                  kind = (id - 150) / 3; // up, up pressed, down, down pressed, blank
        const bool up = kind < 2;
        // Width 9, 11 or 13; up buttons are one pixel taller than down ones at the two larger
        // sizes. Id 157 is size index 1 of group 2, a normal down button 11 x 12.
        const QSize size(std::array{9, 11, 13}[step],
                         up ? std::array{10, 13, 15}[step] : std::array{10, 12, 14}[step]);
        // The blank group has up false, so its engraved arrow points down.
        const press state = kind == 4 ? press::blank : kind % 2 ? press::pressed : press::normal;
        return {size, button_face, [=](QPainter& p) { draw_spin(p, size, up, state); }};
    }
    switch (id) {
    case 108:
    case 109: {
        // Each glyph comes in a 15-pixel and a 16-pixel size, the lower id the smaller.
        const int s = id == 108 ? 15 : 16;
        return {QSize(s, s), clear, [s](QPainter& p) { draw_pencil(p, QRectF(0, 0, s, s)); }};
    }
    case 188:
    case 189: {
        const int s = id == 188 ? 15 : 16;
        return {QSize(s, s), clear, [s](QPainter& p) {
                    // The sheet takes the left 60% and the pencil the top right, overlapping it.
                    draw_sheet(p, QRectF(0.5, 2.5, s * 0.6, s - 3), 3);
                    draw_pencil(p, QRectF(s * 0.3, 0, s * 0.7, s * 0.7));
                }};
    }
    case 111:
    case 112: {
        const int s = id == 111 ? 15 : 16;
        return {QSize(s, s), clear, [s](QPainter& p) { draw_cross(p, QRectF(0, 0, s, s)); }};
    }
    case 121:
        // A disabled-looking box: grey edge and light grey inside, on white.
        return {QSize(16, 16), Qt::white, [](QPainter& p) {
                    draw_tick_box(p, QRect(2, 2, 12, 12), mark::none,
                                  {QColor(165, 165, 165), QColor(238, 238, 238)});
                }};
    case 142:
        return {QSize(16, 16), Qt::white,
                [](QPainter& p) { draw_lamp(p, QRectF(2, 2, 12, 12), lamp::grey); }};
    case 143:
        // The same empty box in darker greys on a grey ground.
        return {QSize(16, 16), QColor(192, 192, 192), [](QPainter& p) {
                    draw_tick_box(p, QRect(2, 2, 12, 12), mark::none,
                                  {QColor(128, 128, 128), QColor(205, 205, 205)});
                }};
    // The four status badges, each a 32-pixel square drawn for one of the status codes 5 to 8.
    case 134:
        return {QSize(32, 32), clear, [](QPainter& p) { draw_status_badge(p, 5); }};
    case 136:
        return {QSize(32, 32), clear, [](QPainter& p) { draw_status_badge(p, 6); }};
    case 137:
        return {QSize(32, 32), clear, [](QPainter& p) { draw_status_badge(p, 7); }};
    case 144:
        return {QSize(32, 32), clear, [](QPainter& p) { draw_status_badge(p, 8); }};
    case 138:
    case 139:
    case 140:
    case 141: {
        const QSize size(270, 350);
        return {size, Qt::white, [size, id](QPainter& p) {
                    // The two lower ids draw one column and the two upper ones two; the second id
                    // of each pair adds headings.
                    draw_layout_sketch(p, size, id < 140 ? 1 : 2, id == 139 || id == 141);
                }};
    }
    case 145:
    case 146: {
        // The higher id is the lit lamp; both are 10 pixels in a 16-pixel square.
        const lamp kind = id == 146 ? lamp::led_on : lamp::led_off;
        return {QSize(16, 16), clear,
                [kind](QPainter& p) { draw_lamp(p, QRectF(3, 3, 10, 10), kind); }};
    }
    case 147:
        return {QSize(12, 12), clear,
                [](QPainter& p) { draw_sheet(p, QRectF(1.5, 0.5, 10, 11), 3, true); }};
    case 148:
        return {QSize(12, 12), clear,
                [](QPainter& p) { draw_fork_and_knife(p, QRectF(0, 0, 12, 12)); }};
    case 149:
        return {QSize(12, 12), clear, [](QPainter& p) { draw_magnifier(p, QRectF(0, 0, 12, 12)); }};
    case 170:
        return {QSize(16, 16), clear, [](QPainter& p) {
                    p.setPen(QPen(QColor(0, 90, 0), 1));
                    p.setBrush(QColor(30, 175, 30));
                    // A right-to-left arrow: a point at the left, a head reaching x 7.5, and a
                    // shaft to the right edge.
                    p.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(7.5, 1.5), QPointF(7.5, 5.5),
                                             QPointF(14.5, 5.5), QPointF(14.5, 10.5),
                                             QPointF(7.5, 10.5), QPointF(7.5, 14.5)}));
                }};
    default:
        // An id outside every case gets an empty drawing, which register_artwork turns into a null
        // pixmap.
        return {};
    }
}

// ---- The toolbar --------------------------------------------------------------------------------
void draw_size_step(QPainter& p, bool larger) {
    const QColor letters(30, 30, 30), arrow(30, 90, 200);
    // The first letter is the size now, the second the size a click gives.
    const QRectF first(0, 3, 11, 20), second(9, 3, 11, 20);
    const Qt::Alignment foot = Qt::AlignHCenter | Qt::AlignBottom;
    draw_letters(p, first, larger ? "a" : "A", larger ? 11 : 18, letters, foot);
    draw_letters(p, second, larger ? "A" : "a", larger ? 18 : 11, letters, foot);
    // The arrow points up when the click makes the text larger and down when it makes it smaller.
    if (larger)
        draw_arrow(p, QPointF(21.5, 21), QPointF(21.5, 2), 2, arrow);
    else
        draw_arrow(p, QPointF(21.5, 2), QPointF(21.5, 21), 2, arrow);
}

void draw_toolbar(QPainter& p, int index) {
    switch (index) {
    case 1:
        draw_can(p, QRectF(3.5, 2.5, 13, 19));
        // Several tools pair a base drawing with the green plus badge at the bottom right corner.
        draw_plus_badge(p, QPointF(18, 18), 5.5);
        break;
    case 2:
        draw_sheet(p, QRectF(2.5, 1.5, 15, 20), 4, true);
        draw_plus_badge(p, QPointF(18, 18), 5.5);
        break;
    case 3:
        draw_sheet(p, QRectF(2.5, 1.5, 15, 20), 4, true);
        p.save();
        // The eraser is drawn in coordinates turned 35 degrees about a point on the sheet, and the
        // painter is restored after it.
        p.translate(15, 16);
        p.rotate(-35);
        p.setPen(QPen(QColor(120, 50, 60), 1));
        p.setBrush(QColor(240, 130, 150));
        p.drawRoundedRect(QRectF(-8, -3.5, 9, 7), 1.5, 1.5);
        p.setBrush(QColor(60, 110, 210));
        p.drawRect(QRectF(1, -3.5, 7, 7));
        p.restore();
        break;
    case 4:
        // Two blank sheets, offset 8 and 4 pixels up and right, lie behind a ticked list, so the
        // picture reads as a stack.
        for (double o : {8.0, 4.0})
            draw_sheet(p, QRectF(o + 0.5, 9.5 - o, 14, 17), 0);
        draw_sheet(p, QRectF(0.5, 9.5 - 0, 14, 14), 3, true);
        break;
    case 5:
        draw_card(p, QRectF(1.5, 4.5, 19, 14));
        draw_plus_badge(p, QPointF(18, 18), 5.5);
        break;
    case 6:
        draw_carrot(p, QRectF(1, 1, 19, 19));
        draw_plus_badge(p, QPointF(18, 18), 5.5);
        break;
    case 7:
        draw_printer(p, QRectF(0, 0, 24, 24));
        break;
    case 8:
        draw_sheet(p, QRectF(1.5, 0.5, 15, 20), 5);
        draw_magnifier(p, QRectF(8, 8, 16, 16));
        break;
    case 9:
        draw_sheet(p, QRectF(3.5, 0.5, 17, 23), 0);
        p.setPen(pen(QColor(30, 80, 200), 2));
        p.drawPolyline(QPolygonF({QPointF(6.5, 7), QPointF(9, 13), QPointF(12, 8.5),
                                  QPointF(15, 13), QPointF(17.5, 7)}));
        p.setPen(QPen(rule_blue, 1));
        for (double y : {16.5, 19.5})
            p.drawLine(QPointF(6, y), QPointF(18, y));
        break;
    case 10:
    case 11:
        // A recipe card or a list is drawn first, then the envelope over its lower part.
        if (index == 10)
            draw_card(p, QRectF(5.5, 1.5, 13, 13));
        else
            draw_sheet(p, QRectF(6.5, 0.5, 11, 15), 4, true);
        draw_envelope(p, QRectF(1.5, 10.5, 21, 12));
        break;
    case 12:
        draw_magnifier(p, QRectF(1, 1, 22, 22));
        break;
    case 13:
        p.setPen(QPen(QColor(110, 110, 110), 1));
        // The grey lines join the open folder to the two closed ones below it, as in a tree.
        p.drawPolyline(QPolygonF({QPointF(4.5, 9), QPointF(4.5, 20.5), QPointF(9, 20.5)}));
        p.drawLine(QPointF(4.5, 12.5), QPointF(9, 12.5));
        draw_folder(p, QRectF(0.5, 1.5, 12, 8), QColor(250, 200, 60), true);
        draw_folder(p, QRectF(9.5, 9.5, 13, 6), QColor(250, 200, 60), false);
        draw_folder(p, QRectF(9.5, 17.5, 13, 6), QColor(250, 200, 60), false);
        break;
    case 14:
        draw_letters(p, QRectF(0, 0, 15, 12), "A", 12, QColor(30, 30, 30));
        draw_letters(p, QRectF(0, 12, 15, 12), "Z", 12, QColor(30, 30, 30));
        // A down arrow beside A over Z.
        draw_arrow(p, QPointF(19.5, 2), QPointF(19.5, 22), 2, QColor(30, 90, 200));
        break;
    case 15:
        draw_folder(p, QRectF(1.5, 10.5, 21, 12), QColor(250, 200, 60), false);
        draw_arrow(p, QPointF(12, 0.5), QPointF(12, 15), 2.5, QColor(30, 90, 200));
        break;
    case 16:
        draw_size_step(p, false);
        break;
    case 17:
        draw_size_step(p, true);
        break;
    case 18:
        p.setPen(pen(QColor(50, 50, 50), 2.5));
        p.setBrush(Qt::NoBrush);
        // Two chevrons, 7 pixels apart, each 6 wide and 12 tall.
        for (double x : {5.0, 12.0})
            p.drawPolyline(QPolygonF({QPointF(x, 6), QPointF(x + 6, 12), QPointF(x, 18)}));
        break;
    }
}

void draw_tab(QPainter& p, int index) {
    switch (index) {
    case 1:
        draw_book(p, QRectF(2.5, 1.5, 11, 13), false);
        break;
    case 2:
        draw_book(p, QRectF(0.5, 2.5, 15, 11), true);
        break;
    case 3:
        draw_folder(p, QRectF(0.5, 2.5, 15, 11), QColor(250, 200, 60), false);
        break;
    case 4:
        draw_folder(p, QRectF(0.5, 2.5, 14, 11), QColor(250, 200, 60), true);
        break;
    case 13:
        draw_sheet(p, QRectF(2.5, 0.5, 11, 15), 4, true);
        break;
    case 14:
        draw_card(p, QRectF(0.5, 2.5, 15, 11));
        break;
    case 15:
        draw_stock_box(p, QRectF(1.5, 2.5, 13, 12));
        break;
    }
}

bool is_tab_picture(int index) {
    // The tabs' list has pictures for indices 1 to 4 and 13 to 15 only.
    return (index >= 1 && index <= 4) || (index >= 13 && index <= 15);
}

void draw_stock_tree(QPainter& p, int index) {
    // Indices 1 to 4 are folders: the first two blue, the last two red, the even ones open.
    if (index <= 4) {
        const QColor colour = index <= 2 ? QColor(70, 130, 230) : QColor(220, 50, 40);
        draw_folder(p, QRectF(0.5, 2.5, 15, 11), colour, index % 2 == 0);
        return;
    }
    // Higher indices show a tick box and a lamp side by side in the 32-pixel width; index 9 has no
    // case in status_of and so gets the non-stock lamp and no mark.
    const status_look s = status_of(index);
    draw_tick_box(p, QRect(2, 2, 12, 12), s.box);
    draw_lamp(p, QRectF(18, 2, 12, 12), s.light);
}

// A picture of an image list: one size for the list, a transparent ground.
QPixmap list_picture(int index, bool exists, QSize size, void (*draw)(QPainter&, int)) {
    // An index outside the list's range gives a null pixmap.
    if (!exists) return QPixmap();
    return render(size, QColor(), [=](QPainter& p) { draw(p, index); });
}

QPixmap cursor_picture(int id) {
    return render(QSize(32, 32), QColor(), [id](QPainter& p) {
        // The pointer outline is drawn without antialiasing so its black edge stays crisp at the
        // hot spot; antialiasing returns for the badge or pencil beside it.
        p.setRenderHint(QPainter::Antialiasing, false);
        const QPolygon arrow({QPoint(0, 0), QPoint(0, 15), QPoint(4, 11), QPoint(7, 17),
                              QPoint(9, 16), QPoint(6, 10), QPoint(11, 10)});
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
        p.setRenderHint(QPainter::Antialiasing);
        // Id 101 adds the plus badge; any other id gets the pencil, and only 101 and 102 are
        // registered.
        if (id == 101)
            draw_plus_badge(p, QPointF(17, 18), 6);
        else
            draw_pencil(p, QRectF(10, 10, 16, 16));
    });
}

} // namespace

QPixmap page_step_glyph(int step) {
    return render(QSize(16, 16), QColor(), [step](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20));
        // Steps 0 and 1 point left and steps 0 and 3 have a bar; step 0 has its tip at x 5 and its
        // base at 11 with the bar at x 2 to 4, step 1 its tip at 4 and its base at 10.
        const bool back = step < 2;
        const bool bar = step == 0 || step == 3;
        // The triangle points the way the button goes; a bar stands at the end it reaches.
        const double tip = back ? (bar ? 5 : 4) : (bar ? 11 : 12);
        const double base = back ? tip + 6 : tip - 6;
        p.drawPolygon(QPolygonF({QPointF(tip, 8), QPointF(base, 2), QPointF(base, 14)}));
        if (bar) p.drawRect(back ? QRectF(2, 2, 2, 12) : QRectF(12, 2, 2, 12));
    });
}

void register_artwork() {
    register_pictures(image_list::bitmaps, [](int id) {
        const drawing pic = picture_of(id);
        // A picture with no drawing becomes a null pixmap.
        return pic.draw ? render(pic.size, pic.ground, pic.draw) : QPixmap();
    });
    register_pictures(image_list::toolbar, [](int i) {
        // Each list callback draws one index at the list's fixed size on a transparent ground.
        return list_picture(i, i >= 1 && i <= 18, QSize(24, 24), draw_toolbar);
    });
    register_pictures(image_list::tabs, [](int i) {
        return list_picture(i, is_tab_picture(i), QSize(16, 16), draw_tab);
    });
    register_pictures(image_list::stock_tree, [](int i) {
        return list_picture(i, i >= 1 && i <= 9, QSize(32, 16), draw_stock_tree);
    });
    register_pictures(image_list::cursors, [](int id) {
        return id == 101 || id == 102 ? cursor_picture(id) : QPixmap();
    });
    register_pictures(image_list::icon, [](int s) {
        // The icon is drawn at whatever side s is asked for.
        return render(QSize(s, s), QColor(), [s](QPainter& p) { draw_jar(p, QRectF(0, 0, s, s)); });
    });
}

} // namespace pt

#include "list_canvas.h"

#include "core/ui_font.h"
#include "platform/pictures.h"

#include <QPainter>
#include <algorithm>
#include <array>

namespace pt {

namespace {

// The page's pixel amounts are at 15 twips a pixel, whatever the screen.
constexpr int px = 15;
constexpr int column_offset = 337 * px; // column 2 lies this far right of column 1

// The horizontal places of one column, in twips: the design's two-column layout, or the single
// column widened to the page.
struct column_geometry {
    int title_left, title_width, emblem_left;
    std::array<int, 4> label_left; // ITEM, QTY, CPN, ASL
    std::array<int, 4> label_width;
    std::array<int, 5> header_x; // left edge, the three inner lines, right edge
    int header_right;
    int row_left, row_right;  // the row's top and bottom lines
    std::array<int, 5> row_x; // left edge, item|qty, qty|cpn, cpn|aisle, right edge
    int tick_left, item_left, item_width, qty_left, qty_width, cpn_left, cpn_width, aisle_left,
        aisle_width;
};

column_geometry geometry(int columns) {
    column_geometry c{1530,
                      3795,
                      3285,
                      {1515, 4635, 5025, 5460},
                      {3090, 360, 360, 315},
                      {1440, 4620, 5010, 5400, 5775},
                      5785,
                      1425,
                      5755,
                      {1425, 4605, 5010, 5385, 5745},
                      1080,
                      1455,
                      3030,
                      4695,
                      285,
                      5040,
                      330,
                      5445,
                      285};
    if (columns == 1) {
        c.title_width = 570 * px;
        c.emblem_left = 380 * px;
        c.label_width[0] = 488 * px;
        c.label_left[1] = 622 * px;
        c.label_left[2] = 648 * px;
        c.label_left[3] = 678 * px;
        c.header_x = {1440, 620 * px, 647 * px, 672 * px, 702 * px};
        c.header_right = 702 * px;
        c.row_right = 703 * px;
        c.row_x = {1425, 620 * px, 647 * px, 672 * px, 702 * px};
        c.item_width = 488 * px;
        c.qty_left = 626 * px;
        c.cpn_left = 649 * px;
        c.aisle_left = 682 * px;
    }
    return c;
}

// The vertical places that follow the type size, in twips.
struct size_geometry {
    int item_pt, small_pt, box_height, header_label_top, stretch, pitch;
};

size_geometry sizes(int size) {
    switch (size) {
    case 1:
        return {10, 10, 16 * px, 133 * px, 2 * px, 22 * px};
    case 2:
        return {12, 10, 20 * px, 135 * px, 6 * px, 26 * px};
    default:
        return {9, 9, 195, 1965, 0, 20 * px};
    }
}

constexpr int title_top = 1305, emblem_top = 945, header_top = 1890, header_bottom = 2220,
              header_line_top = 1905, header_label_height = 195, rows_top = 2700, box_top = 2775,
              tick_top = 2745, tick_width = 195, tick_height = 225;

// A font sized in the page's twips (20 a point), so that it scales with the page.
QFont font(int points, bool bold = false, bool struck = false) {
    QFont f = ui_font(points);
    f.setPixelSize(points * 20);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(bold);
    f.setStrikeOut(struck);
    return f;
}

// What one page draws with: its fonts, made once, and the ruling and box outlines, gathered and
// drawn together at the end. Everything on the page is opaque black, so the order of drawing
// changes no pixel, while one call for all lines costs far less than one call a line.
struct page_ink {
    page_ink(QPainter& p, const size_geometry& s)
        : p(p), item(font(s.item_pt)), heading(font(s.item_pt, true)), small(font(s.small_pt)),
          label(font(8)), label_struck(font(8, false, true)), item_metrics(item, p.device()),
          heading_metrics(heading, p.device()) {}
    ~page_ink() {
        p.setPen(QPen(Qt::black, 15));
        p.setBrush(Qt::NoBrush);
        p.drawLines(lines);
        p.drawRects(boxes);
    }
    QPainter& p;
    const QFont item, heading, small, label, label_struck;
    const QFontMetrics item_metrics, heading_metrics;
    QVector<QLine> lines;
    QVector<QRect> boxes;
};

// A text box without border, its text on one line.
void text_box(QPainter& p, const QRect& r, const QString& text, const QFont& f,
              Qt::Alignment align = Qt::AlignLeft) {
    p.setFont(f);
    p.drawText(r, int(align | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// A text box whose text, when longer than the box, ends in an ellipsis instead of running into
// the next box, the next column or off the paper.
void cut_box(QPainter& p, const QRect& r, const QString& text, const QFont& f,
             const QFontMetrics& m, Qt::Alignment align = Qt::AlignLeft) {
    text_box(p, r, m.elidedText(text, Qt::ElideRight, r.width()), f, align);
}

void tick_box(page_ink& ink, const QRect& r, bool ticked) {
    const QRect box(r.left(), r.top() + (r.height() - tick_width) / 2, tick_width, tick_width);
    ink.boxes.push_back(box.adjusted(15, 15, -15, -15));
    if (!ticked) return;
    ink.p.setPen(QPen(Qt::black, 25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPoint tick[] = {QPoint(box.left() + 45, box.top() + 100),
                           QPoint(box.left() + 85, box.top() + 145),
                           QPoint(box.left() + 155, box.top() + 50)};
    ink.p.drawPolyline(tick, 3);
    ink.p.setPen(Qt::black);
}

void hline(page_ink& ink, int x1, int x2, int y) {
    ink.lines.push_back(QLine(x1, y, x2, y));
}
void vline(page_ink& ink, int x, int y1, int y2) {
    ink.lines.push_back(QLine(x, y1, x, y2));
}

// The emblem, the title and the header box over one column, shifted right by dx.
void column_header(page_ink& ink, const column_geometry& c, const size_geometry& s, int dx,
                   const QString& title, bool top_line) {
    QPainter& p = ink.p;
    const QPixmap emblem = app_icon().pixmap(16, 16);
    p.drawPixmap(QRect(c.emblem_left + dx, emblem_top, 16 * px, 16 * px), emblem);
    // The title stays centred under the emblem and may take the column's width on either side of
    // that centre; a longer one is cut, rather than run into the next column or off the paper.
    const int centre = c.title_left + c.title_width / 2;
    const int half = std::min(centre - c.header_x.front(), c.header_x.back() - centre);
    cut_box(p, QRect(centre - half + dx, title_top, 2 * half, s.box_height), title, ink.item,
            ink.item_metrics, Qt::AlignHCenter);
    static const char* const captions[] = {"ITEM", "QTY", "CPN", "ASL"};
    for (int i = 0; i < 4; ++i)
        text_box(
            p,
            QRect(c.label_left[i] + dx, s.header_label_top, c.label_width[i], header_label_height),
            QString::fromLatin1(captions[i]), ink.label, Qt::AlignHCenter);
    hline(ink, 1440 + dx, c.header_right + dx, header_top);
    hline(ink, 1440 + dx, c.header_right + dx, header_bottom + s.stretch);
    for (int x : c.header_x)
        vline(ink, x + dx, header_line_top, header_bottom + s.stretch);
    if (top_line) hline(ink, c.row_left + dx, c.row_right + dx, rows_top);
}

void draw_row(page_ink& ink, const page_row& row, const column_geometry& c, const size_geometry& s,
              int dx, int dy, bool show_tick) {
    if (row.kind == row_kind::blank) return;
    QPainter& p = ink.p;
    const int top = box_top + dy, bottom = rows_top + dy + s.pitch;
    hline(ink, c.row_left + dx, c.row_right + dx, bottom);
    if (row.kind != row_kind::item) {
        cut_box(p, QRect(c.item_left + dx, top, c.item_width, s.box_height), row.text, ink.heading,
                ink.heading_metrics, Qt::AlignHCenter);
        return;
    }
    for (int x : c.row_x)
        vline(ink, x + dx, rows_top + dy, bottom);
    cut_box(p, QRect(c.item_left + dx, top, c.item_width, s.box_height), row.text, ink.item,
            ink.item_metrics);
    text_box(p, QRect(c.qty_left + dx, top, c.qty_width, s.box_height), row.qty, ink.small);
    if (row.cpn)
        text_box(p, QRect(c.cpn_left + dx, top, c.cpn_width, 195), QStringLiteral("CPN"),
                 row.cpn_expired ? ink.label_struck : ink.label);
    text_box(p, QRect(c.aisle_left + dx, top, c.aisle_width, s.box_height), row.aisle, ink.small);
    if (show_tick)
        tick_box(ink, QRect(c.tick_left + dx, tick_top + dy, tick_width, tick_height), row.ticked);
}

} // namespace

void draw_list_page(QPainter& p, const list_page& page, const print_options& o,
                    const QString& title) {
    p.save();
    // The ruling runs along the axes: smoothing it would cost much and show nothing.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    const column_geometry c = geometry(o.columns);
    const size_geometry s = sizes(o.size);
    const int per_column = rows_per_column(o.size);
    // The grouped orders open each column with a heading, which has no top edge.
    const bool top_line = o.order == 0;
    {
        page_ink ink(p, s);
        column_header(ink, c, s, 0, title, top_line);
        if (page.second_header) column_header(ink, c, s, column_offset, title, top_line);
        for (size_t i = 0; i < page.rows.size(); ++i) {
            const int r = int(i);
            const bool second = r >= per_column;
            const int dx = second ? column_offset : 0;
            const int dy = (second ? r - per_column : r) * s.pitch;
            draw_row(ink, page.rows[i], c, s, dx, dy, !o.buy_it_only);
        }
    }
    p.restore();
}

} // namespace pt

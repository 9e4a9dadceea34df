#include "recipe_canvas.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pt {

void draw_recipe_sheet(QPainter& p, const recipe_sheet& sheet) {
    p.save();
    p.setPen(Qt::black);
    if (sheet.first) {
        p.setFont(recipe_font(true));
        p.drawText(recipe_title_box(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   sheet.title);
        p.setFont(recipe_font());
        for (int i = 0; i < sheet.lines.size(); ++i) {
            // A line box shows one row: a longer text is cut at its right edge.
            const QRectF box = recipe_line_box(i);
            p.save();
            p.setClipRect(box, Qt::IntersectClip);
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, sheet.lines[i]);
            p.restore();
        }
    }
    const QFont font = recipe_font();
    p.setFont(font);
    const QFontMetricsF m(font);
    for (int i = 0; i < sheet.body_lines.size(); ++i) {
        const QPointF base(sheet.body_box.left(),
                           sheet.body_box.top() + i * m.lineSpacing() + m.ascent());
        p.drawText(base, sheet.body_lines[i]);
    }
    p.restore();
}

recipe_pages::recipe_pages(recipe_doc doc) : doc_(std::move(doc)), sheets_(recipe_sheets(doc_)) {}

void recipe_pages::draw_page(QPainter& p, int n, const QRectF&) const {
    if (n < 1 || n > page_count()) return;
    draw_recipe_sheet(p, sheets_[size_t(n - 1)]);
}

} // namespace pt

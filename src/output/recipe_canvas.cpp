/*
 * Draws one recipe_sheet in twips; recipe_pages serves the sheets laid out once from a recipe as a
 * page_source.
 */
#include "recipe_canvas.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pt {

void draw_recipe_sheet(QPainter& p, const recipe_sheet& sheet) {
    p.save();
    p.setPen(Qt::black);
    if (sheet.first) {
        const QFont bold = recipe_font(true);
        p.setFont(bold);
        const double pitch = QFontMetricsF(bold).lineSpacing();
        // Title rows stack down from the title box by the bold font's line spacing.
        for (int i = 0; i < sheet.title_rows.size(); ++i)
            p.drawText(recipe_title_box().translated(0, i * pitch),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, sheet.title_rows[i]);
    }
    const QFont font = recipe_font();
    p.setFont(font);
    for (int i = 0; i < int(sheet.rows.size()); ++i)
        p.drawText(recipe_row_box(sheet, i), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   sheet.rows[size_t(i)].text);
    const QFontMetricsF m(font);
    for (int i = 0; i < sheet.body_lines.size(); ++i) {
        // The ascent moves the baseline down so that row 0's top meets the box's top.
        const QPointF base(sheet.body_box.left(),
                           sheet.body_box.top() + i * m.lineSpacing() + m.ascent());
        p.drawText(base, sheet.body_lines[i]);
    }
    p.restore();
}

// The sheets are laid out from the member doc_, declared before sheets_ and so built first; the
// parameter has been moved from by then.
recipe_pages::recipe_pages(recipe_doc doc) : doc_(std::move(doc)), sheets_(recipe_sheets(doc_)) {}

void recipe_pages::draw_page(QPainter& p, int n, const QRectF&) const {
    // A page outside 1 to the count draws nothing; the page rectangle is unused, as the sheets
    // hold fixed positions.
    if (n < 1 || n > page_count()) return;
    draw_recipe_sheet(p, sheets_[size_t(n - 1)]);
}

} // namespace pt

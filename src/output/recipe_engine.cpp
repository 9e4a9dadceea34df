#include "recipe_engine.h"

#include "platform/twips.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

namespace pt {

namespace {
// The page is laid out at 15 twips a pixel, whatever the screen: the page is paper.
constexpr double tw_px = 15;
constexpr double page_h = 15840; // US Letter, 11 inches

// The first page's boxes.
constexpr double line_left = 1140, line_top = 1500, line_w = 10110, line_h = 285;
constexpr double line_pitch = line_h + 11 * tw_px;
constexpr double body_left = 960, body_w = 10290;

QRectF first_body_box(int n_upper) {
    const int n = std::min(n_upper, printed_lines_max - 1);
    const double top = line_top + (n + 2) * line_pitch;
    const double height = top > page_h - 50 * tw_px ? 10 * tw_px : page_h - top - 50 * tw_px;
    return {body_left, top, body_w, height};
}

// The pages after the first hold the instructions alone.
const QRectF next_body_box(body_left, 100 * tw_px, body_w, page_h - 200 * tw_px);

bool blank(const QString& s) {
    return s.trimmed().isEmpty();
}

// The rows that fit the box, as texts; the text from the first row that does not fit comes back.
QStringList fill_box(const QString& text, const QRectF& box, QString& left_over) {
    const QFont font = recipe_font();
    const double pitch = QFontMetricsF(font).lineSpacing();
    const auto fit = size_t(std::max(0.0, std::floor(box.height() / pitch)));
    const std::vector<text_row> rows =
        text.isEmpty() ? std::vector<text_row>{} : wrap_rows(text, font, box.width());
    QStringList out;
    for (size_t i = 0; i < rows.size() && i < fit; ++i) {
        QString row = text.mid(rows[i].start, rows[i].length);
        while (!row.isEmpty() && row.back().isSpace())
            row.chop(1);
        out << row;
    }
    left_over = rows.size() > fit ? text.mid(rows[fit].start) : QString();
    return out;
}
} // namespace

QRectF recipe_title_box() {
    return {1125, 510, 10125, 405};
}

QRectF recipe_line_box(int i) {
    return {line_left, line_top + i * line_pitch, line_w, line_h};
}

QString long_recipe_question() {
    return QStringLiteral("Recipes with more than 26 ingredients \r"
                          "will print only the first 26 ingredients\r\r"
                          "you may prefer to Cancel and open this recipe in your \r"
                          "word processing application\r\r"
                          "Click OK to continue anyway");
}

instruction_split split_instructions(const QString& body, int n_upper, int page_h_px) {
    instruction_split s;
    const long estimate = round_even(double(body.size()) / 98.0 * 26.0);
    const long space = round_even(double(page_h_px) - (double(n_upper) * 30.0 + 260.0));
    if (space >= estimate) {
        s.first = body;
        return s;
    }
    s.more = true;
    if (space >= 60) {
        const qsizetype cut = qsizetype(space / 26) * 98;
        s.first = body.left(cut);
        s.rest = body.mid(cut);
        // The cut falls after a blank, or the first page gets nothing.
        while (!s.first.isEmpty() && !s.first.endsWith(QLatin1Char(' '))) {
            s.rest.prepend(s.first.back());
            s.first.chop(1);
        }
    } else {
        s.rest = body;
    }
    return s;
}

std::vector<recipe_sheet> recipe_sheets(const recipe_doc& doc) {
    const int n_upper = std::max(0, int(doc.lines.size()) - 1);
    const instruction_split split =
        split_instructions(doc.body, n_upper, int(std::lround(page_h / tw_px)));

    std::vector<recipe_sheet> pages(1);
    recipe_sheet& first = pages.front();
    first.first = true;
    first.title = doc.title;
    first.lines = doc.lines.mid(0, printed_lines_max);
    first.body_box = first_body_box(n_upper);
    // What the first page's box cannot show goes on with the rest, so that nothing is cut.
    QString overflow;
    first.body_lines = fill_box(split.first, first.body_box, overflow);
    QString rest = overflow + split.rest;

    // Further pages while anything but blanks is left; a page with nothing on it is not made.
    while (!blank(rest)) {
        recipe_sheet next;
        next.body_box = next_body_box;
        QString left;
        next.body_lines = fill_box(rest, next.body_box, left);
        pages.push_back(next);
        if (left.size() >= rest.size()) break; // a box too small for one row: never the case here
        rest = left;
    }
    return pages;
}

QFont recipe_font(bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(12 * 20); // 12 points in twips
    f.setBold(bold);
    // Rows wrap alike on the screen, in the preview and on paper.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

std::vector<text_row> wrap_rows(const QString& text, const QFont& font, double width) {
    std::vector<text_row> rows;
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qsizetype at = 0;
    while (at <= text.size()) {
        // One paragraph up to the next line break (CR LF, CR or LF).
        qsizetype end = at;
        while (end < text.size() && text[end] != QLatin1Char('\r') &&
               text[end] != QLatin1Char('\n'))
            ++end;
        const QString para = text.mid(at, end - at);
        if (para.isEmpty()) {
            rows.push_back({int(at), 0});
        } else {
            QTextLayout layout(para, font);
            layout.setTextOption(wrap);
            layout.beginLayout();
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                l.setLineWidth(width);
                rows.push_back({int(at + l.textStart()), l.textLength()});
            }
            layout.endLayout();
        }
        if (end >= text.size()) break;
        at = end + (text.mid(end, 2) == QLatin1String("\r\n") ? 2 : 1);
        if (at == text.size()) break; // a break at the very end opens no further row
    }
    return rows;
}

} // namespace pt

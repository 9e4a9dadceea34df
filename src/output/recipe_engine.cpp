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

// The ingredient rows' boxes: the first page's start below the title, a later page's at its top.
constexpr double line_left = 1140, line_top = 1500, line_w = 10110, line_h = 285;
constexpr double line_pitch = line_h + 11 * tw_px;
// A row that carries on a line stands in by as much as the word processor's hanging indent.
constexpr double line_hang = 360;
constexpr double body_left = 960, body_w = 10290;
// How far down the first page and the pages after it are written.
constexpr double first_bottom = page_h - 50 * tw_px;
constexpr double next_top = 100 * tw_px, next_bottom = page_h - 100 * tw_px;

// The box of instructions of a page one empty row slot below its last ingredient row (below the
// empty first slot when it has none), down to the page's bottom; a sliver when that lies above.
QRectF body_box_below(double rows_top, size_t rows, double bottom) {
    const double top = rows_top + double(std::max<size_t>(rows, 1) + 1) * line_pitch;
    return {body_left, top, body_w, top > bottom ? 10 * tw_px : bottom - top};
}

// The pages after the ones with ingredient rows hold the instructions alone.
const QRectF next_body_box(body_left, next_top, body_w, next_bottom - next_top);

bool blank(const QString& s) {
    return s.trimmed().isEmpty();
}

QString without_trailing_blanks(QString row) {
    while (!row.isEmpty() && row.back().isSpace())
        row.chop(1);
    return row;
}

// The rows that fit the box, as texts; the text from the first row that does not fit comes back.
QStringList fill_box(const QString& text, const QRectF& box, QString& left_over,
                     const QFont& font = recipe_font()) {
    const double pitch = QFontMetricsF(font).lineSpacing();
    const auto fit = size_t(std::max(0.0, std::floor(box.height() / pitch)));
    const std::vector<text_row> rows =
        text.isEmpty() ? std::vector<text_row>{} : wrap_rows(text, font, box.width());
    QStringList out;
    for (size_t i = 0; i < rows.size() && i < fit; ++i)
        out << without_trailing_blanks(text.mid(rows[i].start, rows[i].length));
    left_over = rows.size() > fit ? text.mid(rows[fit].start) : QString();
    return out;
}

// Every printed line as the rows it needs in its box, in order.
std::vector<line_row> line_rows(const QStringList& lines) {
    const QFont font = recipe_font();
    std::vector<line_row> out;
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            out.push_back({});
            continue;
        }
        bool continued = false;
        for (const text_row& r : wrap_rows(line, font, line_w, line_hang)) {
            out.push_back({without_trailing_blanks(line.mid(r.start, r.length)), continued});
            continued = true;
        }
    }
    return out;
}

// The title's rows: wrapped to the title's width in the room above the first ingredient row; a
// title that needs more room ends the last row there with an ellipsis, so that no title runs off
// the paper or into the lines.
QStringList title_rows(const QString& title) {
    const QFont font = recipe_font(true);
    const QRectF first = recipe_title_box();
    const QRectF box(first.left(), first.top(), first.width(), line_top - first.top());
    QString left_over;
    QStringList rows = fill_box(title, box, left_over, font);
    if (!left_over.isEmpty() && !rows.isEmpty())
        rows.back() = QFontMetricsF(font).elidedText(rows.back() + QLatin1Char(' ') + left_over,
                                                     Qt::ElideRight, box.width());
    return rows;
}

// How many rows stand on a page from `top` down to `bottom`.
size_t rows_that_fit(double top, double bottom) {
    return size_t(std::max(0.0, std::floor((bottom - top - line_h) / line_pitch) + 1));
}
} // namespace

QRectF recipe_title_box() {
    return {1125, 510, 10125, 405};
}

QRectF recipe_row_box(const recipe_sheet& sheet, int i) {
    const bool in = i >= 0 && size_t(i) < sheet.rows.size() && sheet.rows[size_t(i)].continued;
    const double hang = in ? line_hang : 0;
    return {line_left + hang, sheet.rows_top + i * line_pitch, line_w - hang, line_h};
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
    // The page counts the rows its lines take; the lines it leaves out still count once each.
    const QStringList printed = doc.lines.mid(0, printed_lines_max);
    const std::vector<line_row> rows = line_rows(printed);
    const int n_upper =
        std::max(0, int(rows.size() + size_t(doc.lines.size() - printed.size())) - 1);
    const instruction_split split =
        split_instructions(doc.body, n_upper, int(std::lround(page_h / tw_px)));

    // The rows fill the first page and go on at the top of the next, in order, each once.
    std::vector<recipe_sheet> pages(1);
    pages.front().first = true;
    pages.front().title_rows = title_rows(doc.title);
    pages.front().rows_top = line_top;
    double bottom = first_bottom;
    for (size_t at = 0;;) {
        recipe_sheet& page = pages.back();
        const size_t n = std::min(rows.size() - at, rows_that_fit(page.rows_top, bottom));
        page.rows.assign(rows.begin() + qsizetype(at), rows.begin() + qsizetype(at + n));
        at += n;
        if (at >= rows.size()) break;
        recipe_sheet next;
        next.rows_top = next_top;
        pages.push_back(next);
        bottom = next_bottom;
    }

    // The instructions start below the last row. On the first page they take the share the
    // character rule gives it; what its box cannot show goes on with the rest, so that nothing
    // is cut. Rows that run past the first page leave the rule nothing to share there.
    recipe_sheet& last = pages.back();
    last.body_box = body_box_below(last.rows_top, last.rows.size(), bottom);
    QString rest;
    if (pages.size() == 1) {
        QString overflow;
        last.body_lines = fill_box(split.first, last.body_box, overflow);
        rest = overflow + split.rest;
    } else {
        last.body_lines = fill_box(doc.body, last.body_box, rest);
    }

    // Further pages while anything but blanks is left; a page with nothing on it is not made.
    while (!blank(rest)) {
        recipe_sheet next;
        next.rows_top = next_top;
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

std::vector<text_row> wrap_rows(const QString& text, const QFont& font, double width, double hang) {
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
            double w = width;
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                l.setLineWidth(w);
                w = width - hang;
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

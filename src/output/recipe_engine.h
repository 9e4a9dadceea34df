#pragma once
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace pt {

// A recipe as the page shows it: the title, every ingredient line's text (none for a recipe
// without lines) and the instructions with CR LF line breaks (empty for the tip text).
struct recipe_doc {
    QString title;
    QStringList lines;
    QString body;
};

// The page takes at most this many ingredient lines.
constexpr int printed_lines_max = 26;

// The question asked before a recipe with more lines than that is printed (OK goes on).
QString long_recipe_question();

// How the instructions are shared between the first page and the pages after it, by the rule of
// 98 characters a 26-pixel row: the first page's share ends after a blank, or is empty.
struct instruction_split {
    QString first, rest;
    bool more = false; // something is left for the pages after the first
};
// n_upper is the highest index of the lines (0 for a recipe without lines); page_h_px the page
// height in pixels (1056 for a US Letter page).
instruction_split split_instructions(const QString& body, int n_upper, int page_h_px = 1056);

// One printed row of an ingredient line: a line too long for its box wraps onto further rows,
// which stand indented below its first.
struct line_row {
    QString text;
    bool continued = false; // carries on the line of the row above
    bool operator==(const line_row&) const = default;
};

// One printed page. The first carries the title; the ingredient lines' rows follow it, onto the
// pages after it when they need more room; below the last row, and on every page after it, a box
// of instructions.
struct recipe_sheet {
    bool first = false;
    QStringList title_rows;     // the first page's title, as the rows it takes
    std::vector<line_row> rows; // the ingredient lines' rows on this page
    double rows_top = 0;        // the top of the first row's box, twips
    QRectF body_box;            // where the instructions stand, twips
    QStringList body_lines;     // the instructions' rows as they wrap in the box
};

// The pages of a recipe: the first, and as many more as its ingredient lines and instructions
// need (none when nothing is left for them). Laid out on a US Letter page in twips.
std::vector<recipe_sheet> recipe_sheets(const recipe_doc& doc);

// The first page's title box (its first row; further rows stand a line below each other), and
// the box of row i (from 0) of a page's ingredient rows, twips; a
// row that carries on a line stands indented.
QRectF recipe_title_box();
QRectF recipe_row_box(const recipe_sheet& sheet, int i);

// The face of the printed recipe: 12 points, sized in twips for a painter that draws in twips.
QFont recipe_font(bool bold = false);

// Where each row of the text starts and how long it is, wrapped at blanks (or anywhere for a
// word wider than the box) to the width in the font's units; a line break starts a row and an
// empty line is an empty row. The rows after a paragraph's first are narrower by `hang`.
struct text_row {
    int start = 0, length = 0;
};
std::vector<text_row> wrap_rows(const QString& text, const QFont& font, double width,
                                double hang = 0);

} // namespace pt

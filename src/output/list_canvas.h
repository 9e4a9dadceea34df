#pragma once
#include "output/list_pages.h"

class QPainter;

namespace pt {

// The printed size of a list page canvas, in twips.
constexpr int list_page_width = 11880, list_page_height = 15120;

// Draws one list page in twips from the page's top-left corner: over each column used the
// emblem, the title and the header box (ITEM, QTY, CPN, ASL), then the rows with their ruling.
// The type size sets the fonts, the row pitch and the rows per column; one column spans the page.
void draw_list_page(QPainter& p, const list_page& page, const print_options& o,
                    const QString& title);

} // namespace pt

#pragma once
#include <QColor>
#include <QPixmap>
#include <QSize>

namespace pt {

// Registers the program's drawings with the platform's image lists: the resource pictures (their
// page-colour families drawn on that colour, the pictures that sit on a control painted in the
// page colour on a transparent ground), the toolbar's, the tabs', the stock tree's (the status
// codes' tick boxes and lights), the hover pointers and the application icon. Called once at start.
void register_artwork();

// The four page colours (0 white, 1 rose, 2 green, 3 blue).
QColor page_colour(int page_color);

// The picture of a page-colour family (base + the current page colour).
QPixmap page_bitmap(int base);

// The glyphs of the page buttons (16 x 16): 0 first page (a bar and a left-pointing triangle),
// 1 previous, 2 next, 3 last page (a right-pointing triangle and a bar).
QPixmap page_step_glyph(int step);

// The product's own pictures for the splash and about windows, drawn at a logical size for a
// device pixel ratio so that they stay sharp on high-density screens.

// A banner: a basket of produce with a leaf, the name "Pantrova" and a tag line.
QPixmap banner_art(QSize size, qreal dpr);
// A small shopping list with tick boxes.
QPixmap list_art(QSize size, qreal dpr);
// A small recipe card with a bowl.
QPixmap recipe_art(QSize size, qreal dpr);

} // namespace pt

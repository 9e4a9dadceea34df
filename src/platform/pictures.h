#pragma once
#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace pt {

// The picture with the resource id the windows name (101 to 189). A family that follows the page
// colour has four consecutive ids (base + page colour 0 to 3), drawn on that colour. An id that
// has no picture gives a null pixmap. Pictures that sit on a control painted in the page colour
// (the floating buttons, lamps and status pictures) are drawn on a transparent ground.
QPixmap bitmap(int id);
bool has_bitmap(int id);

// The four page colours (0 white, 1 rose, 2 green, 3 blue).
QColor page_colour(int page_color);

// The toolbar's image list: pictures 1 to 18, 24 x 24, on a transparent ground.
QPixmap toolbar_picture(int index);

// The image list of the tab strips and the recipe tree, 16 x 16: 1 a recipe, 2 the selected
// recipe, 3 a closed folder, 4 an open folder, 13 a shopping list, 14 a recipe card, 15 stock.
QPixmap tab_picture(int index);

// The stock tree's image list, 32 x 16: 1 and 2 a blue folder closed and open, 3 and 4 a red
// folder closed and open, 5 to 9 the tick box and the light of that stock status code.
QPixmap stock_tree_picture(int index);

// The item editor's hover pointers: 101 add, 102 edit; any other id gives the arrow.
QCursor resource_cursor(int id);

// The application icon in 16, 32 and 48 pixels.
QIcon app_icon();

} // namespace pt

#pragma once
#include <QPixmap>

namespace pt {

// The picture with the resource id the windows name (101 to 189). A family that follows the page
// colour has four consecutive ids (base + page colour 0 to 3), drawn on that colour. An id that
// has no picture gives a null pixmap.
QPixmap bitmap(int id);
bool has_bitmap(int id);

// The four page colours (0 white, 1 rose, 2 green, 3 blue).
QColor page_colour(int page_color);

} // namespace pt

#include "pictures.h"

namespace pt {

QColor page_colour(int page_color) {
    switch (page_color) {
    case 1: return QColor(255, 204, 204);
    case 2: return QColor(204, 255, 204);
    case 3: return QColor(204, 204, 255);
    default: return QColor(255, 255, 255);
    }
}

QPixmap bitmap(int) { return QPixmap(); }
bool has_bitmap(int) { return false; }

} // namespace pt

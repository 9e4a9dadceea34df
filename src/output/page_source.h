#pragma once
#include <QString>

class QPainter;
class QRectF;

namespace pt {

// Pages ready to draw: what the print job and the preview windows take, whatever they hold (a
// shopping list, a recipe). The page is drawn in twips (1440 per inch) from its top-left corner;
// the caller sets the painter's scale for the device.
struct page_source {
    virtual ~page_source() = default;
    // The window title's subject ("Weekly list", the recipe's name).
    virtual QString title() const = 0;
    // The number of pages, counted with the options of the moment.
    virtual int page_count() const = 0;
    // Draws page n (1-based) on a page of the given size in twips.
    virtual void draw_page(QPainter& p, int n, const QRectF& page_twips) const = 0;
};

} // namespace pt

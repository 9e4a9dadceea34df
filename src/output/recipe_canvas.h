#pragma once
#include "output/page_source.h"
#include "output/recipe_engine.h"

#include <vector>

namespace pt {

// Draws one page of a recipe in twips: the bold centred title on the first page, the ingredient
// lines' rows standing on the page, and the instructions' rows in their box.
void draw_recipe_sheet(QPainter& p, const recipe_sheet& sheet);

// A recipe's pages for the print job and the preview, laid out once when made: the recipe as it
// stood when it was asked for.
class recipe_pages : public page_source {
  public:
    explicit recipe_pages(recipe_doc doc);
    QString title() const override { return doc_.title; }
    int page_count() const override { return int(sheets_.size()); }
    void draw_page(QPainter& p, int n, const QRectF& page_twips) const override;
    const std::vector<recipe_sheet>& sheets() const { return sheets_; }

  private:
    recipe_doc doc_;
    std::vector<recipe_sheet> sheets_;
};

} // namespace pt

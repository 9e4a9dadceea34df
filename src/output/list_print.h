#pragma once
#include "output/list_pages.h"
#include "output/page_source.h"

#include <optional>

class QWidget;

namespace pt {

// A shopping list (or all lists) as printed pages. Counting the pages reads the stored print
// options and the list's entries as they stand and lays the pages out; drawing draws from that
// layout (made first if there is none), so a count and the pages drawn after it agree.
class list_source : public page_source {
  public:
    list_source(short list_key, bool all_lists, QDateTime now);
    QString title() const override;
    int page_count() const override;
    void draw_page(QPainter& p, int n, const QRectF& page_twips) const override;
    // The next count takes the layout the last one made instead of reading the list again: for
    // a count that follows at once, with nothing between for the user to change.
    void reuse_layout_once() const { reuse_layout_ = layout_.has_value(); }

  private:
    struct layout {
        print_options options;
        QString title;
        std::vector<list_page> pages;
    };
    const layout& laid_out() const;
    short list_key_;
    bool all_lists_;
    QDateTime now_;
    mutable std::optional<layout> layout_;
    mutable bool reuse_layout_ = false;
};

// Prints the shown list (`alist`, or all lists while they are shown) with the stored print
// options, or with preview opens it in the list preview owned by `owner` from its first page
// (in the open preview if there is one). Nothing to print gives a message and nothing else; so
// does a failure of the printer or the database.
void print_list(QWidget* owner, bool preview);

} // namespace pt

#pragma once
#include "output/preview_window.h"

#include <QPushButton>
#include <array>
#include <memory>

namespace pt {

struct page_source;

// The recipe preview: one page of its source, modal to its owner, closed by any of its buttons.
// "< Prev" is enabled when the page has one before it, "Next >" when it has one after it.
class prev_rcp : public preview_window {
    Q_OBJECT

  public:
    // What the user chose; closing the window by its frame or Escape counts as Close.
    enum answer { close_preview, print_now, previous_page, next_page };

    prev_rcp(QWidget* owner, std::shared_ptr<const page_source> source, int page);

    void Command1_Click(int index);
    answer choice() const { return choice_; }

    // 0 "Print", 1 "Close", 2 "< Prev", 3 "Next >".
    std::array<QPushButton*, 4> Command1{};

  private:
    std::shared_ptr<const page_source> source_;
    answer choice_ = close_preview;
};

// Shows page `page` of the source in a new recipe preview, modal to `owner`, and gives the
// user's answer once the window has closed.
prev_rcp::answer preview_page_of(QWidget* owner, std::shared_ptr<const page_source> source,
                                 int page);

} // namespace pt

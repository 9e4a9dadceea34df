#pragma once
#include "output/preview_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>

namespace pt {

struct page_source;

// The list preview: pages through its source one page at a time, Print sends every page to the
// printer. Modeless, it blocks its owner (the main window) while it is open; windows without an
// owner, such as the print setup window, stay usable. Every page shown is counted and drawn with
// what the source holds at that moment.
class prev_frm : public preview_window {
    Q_OBJECT

  public:
    prev_frm(QWidget* owner, std::shared_ptr<const page_source> source);

    // Shows the source in a preview owned by `owner`, from page 1: in the open preview when there
    // is one (with this source), else in a new one.
    static prev_frm* open(QWidget* owner, std::shared_ptr<const page_source> source);
    // The open preview, if any.
    static prev_frm* open_preview();
    // Counts and draws the open preview's page again (the print options changed).
    static void refresh_open();

    // Sets the page buttons from the page shown and the page count.
    void pg_refresh();
    // Shows page n (brought into 1 to the page count), counted and drawn anew.
    void pg_show(long n);
    void Command1_Click(int index);

    long pg_ttl = 0; // pages of the source
    long pg_cur = 0; // the page shown

    // 0 first, 1 previous, 2 next, 3 last page, 4 Close, 5 Print.
    std::array<QPushButton*, 6> Command1{};
    QFrame* Frame3 = nullptr;
    QLineEdit* txt_pg = nullptr;

    void done(int r) override;

  private:
    std::shared_ptr<const page_source> source_;
    QWidget* owner_;
};

} // namespace pt

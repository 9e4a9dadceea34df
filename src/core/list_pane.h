#pragma once
#include <QString>

namespace pt {

// What the stock tree asks of the shopping lists and the main grid: an item onto the list shown,
// the Lists menu, and the grid's row mark and editors. The shell implements it; the main window
// hands it down.
class list_pane {
  public:
    // Puts the stock item of a tree node key onto the list shown.
    virtual void stock_to_list(const QString& item_key) = 0;
    // The user's choice of the list to show: kept as the shown list, and for the next start, once
    // the database took it; refused, the grid keeps its list.
    virtual void show_list(short list_no) = 0;
    // Selects and shows the entry's row.
    virtual void mark_entry(short entry) = 0;
    // The mark a right click left on the grid's row goes.
    virtual void drop_row_mark() = 0;
    // Whether the grid's row editors are open; they close.
    virtual bool overlay_open() const = 0;
    virtual void lv_edit_off() = 0;

  protected:
    ~list_pane() = default;
};

} // namespace pt

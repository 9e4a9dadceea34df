#pragma once
#include "lists/entry_store.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace pt {

class changes;

// One row of a grid's row array (`lv_array`): what the grid row stands for.
struct grid_row {
    short entry = -1; // the list entry (groc_1 key); below 1 when the row's list lacks the item
    short list = 0;   // the row's shopping list
    short item = 0;   // the stock item
    bool to_get = false;
    bool cpn = false;
    bool on_list = true; // the item is on the row's list (always, in the main grid)
};

// What receives a grid row's edits. Each call names the grid row and what the row array holds
// for it, and answers whether the edit was taken; a refused edit (the entry is gone) leaves the
// row as it was. The grid shows a taken edit in its own cells; whoever commits it to the
// database tells the change notice.
class row_sink {
  public:
    virtual ~row_sink() = default;
    // The grid's rows were filled anew.
    virtual void rows_filled(const std::vector<grid_row>& /*rows*/) {}
    // Description, quantity or aisle, as the editor holds it.
    virtual bool set_text(int row, const grid_row& r, entry_field field, const QString& value) = 0;
    // The coupon on or off; on gives the expiry date as stored (ISO), nothing when refused.
    virtual std::optional<QString> set_coupon(int row, const grid_row& r, bool on) = 0;
    virtual bool set_expiry(int row, const grid_row& r, const QDate& expiry) = 0;
    virtual bool set_to_get(int row, const grid_row& r, bool to_get) = 0;
    // The item put on or taken off the row's list.
    virtual bool set_on_list(int row, const grid_row& r, bool on) = 0;
};

// The main grid's sink: every edit goes through the entry store at once and is told to the
// change notice.
class store_sink : public row_sink {
  public:
    explicit store_sink(changes& notice) : notice_(notice) {}
    bool set_text(int row, const grid_row& r, entry_field field, const QString& value) override;
    std::optional<QString> set_coupon(int row, const grid_row& r, bool on) override;
    bool set_expiry(int row, const grid_row& r, const QDate& expiry) override;
    bool set_to_get(int row, const grid_row& r, bool to_get) override;
    // Taking an entry off its list removes it; the main grid's rows are all on their lists.
    bool set_on_list(int row, const grid_row& r, bool on) override;

  private:
    changes& notice_;
};

// A row as the item editor holds it until OK (`ed_array`, one per grid row).
struct pending_row {
    short entry = -1;  // col 0: the entry, below 1 when none
    short list = 0;    // col 1
    short item = 0;    // col 2
    short on_list = 2; // col 3: 0 on the list to buy, 1 on the list, 2 not on the list
    short cpn = 0;     // col 4: 1 coupon set
    short change = 0;  // col 5: 0 none, 1 modified, 2 renamed, 3 add, 4 remove
    // The values edited; what is not edited stays as stored (an add stores blanks for them).
    std::optional<QString> desc, qty, aisle;
    std::optional<QDate> expiry;
};

// The item editor's sink: every edit is kept in `ed_array`; nothing reaches the database.
class collecting_sink : public row_sink {
  public:
    std::vector<pending_row> ed_array;

    void rows_filled(const std::vector<grid_row>& rows) override;
    bool set_text(int row, const grid_row& r, entry_field field, const QString& value) override;
    // On: the stored expiry date when it is still to come, else today.
    std::optional<QString> set_coupon(int row, const grid_row& r, bool on) override;
    bool set_expiry(int row, const grid_row& r, const QDate& expiry) override;
    bool set_to_get(int row, const grid_row& r, bool to_get) override;
    // On: a stored entry taken off in this window comes back as loaded, with nothing pending;
    // any other row becomes a pending add to buy, its fields blank. Off: a stored entry is to be
    // removed, a pending add is dropped.
    bool set_on_list(int row, const grid_row& r, bool on) override;

  private:
    pending_row* at(int row);
    // Marks an edited row modified, unless it is to be added.
    void mark(pending_row& p);

    std::vector<grid_row> loaded_; // the rows as filled
};

} // namespace pt

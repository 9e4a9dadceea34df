#pragma once
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace pt {

// One list entry with its link row, stock item and list, as the grid shows it.
struct entry_row {
    short key = 0; // groc_1.key_id
    QString item;
    short cat = 0;
    QString desc;
    QString qty;
    QString aisle;
    bool to_get = false;
    short item_id = 0;
    short list = 0;
    QString list_name;
    bool cpn = false;
    QString created; // the coupon expiry date as stored
};

// The entries of one list, or of every list when list is below 1, ordered by item name without
// regard to case, then by entry key. An entry shows only while its link row, stock item and list
// all exist.
std::vector<entry_row> entries_of_list(short list);

// The list entry that links the stock item to the list (the first by link key), or -1 when the
// item is not on that list.
short entry_of_item_on_list(short item_id, short list_key);

// One entry as entries_of_list gives it, if it shows.
std::optional<entry_row> entry_by_key(short groc_key);

// How many entries of the list (of every list below 1) come before the entry in that order.
int entry_rank(short list, short groc_key);

// The first entry of a stock item on a list (its item name and buy-it flag), if any.
struct entry_brief {
    QString item;
    bool to_get = false;
};
std::optional<entry_brief> first_entry_on_list(short item, short list);

// A list entry about to be made.
struct new_entry {
    short list = 0;
    short item = 0;
    QString desc;
    QString qty; // as typed, stored trimmed (one blank when empty)
    bool to_get = true;
    bool cpn = false;
    QDateTime created;  // the coupon expiry date
    QDateTime modified; // the time of adding
    QString aisle;
};

// The entry an add from the stock tree or the list manager makes: one of the item to buy, a
// quantity of 1, a blank description and aisle, made at t.
new_entry fresh_entry(short list, short item, const QDateTime& t);

// Stores the entry, its link row and the stock item's buy-it flag and status together; returns
// the new entry's key, or -1 when the stock item does not exist (nothing is stored); code, when
// given, receives the item's new status code.
short insert_entry(const new_entry& e, short* code = nullptr);

// Removes an entry with its link rows and brings its stock item's status up to date, all or
// nothing. Returns the stock item of its link row, -1 when it had none.
short delete_entry(short groc_key);

// Stores the stock item's status code as its entries give it; the code.
short store_status(short item);

// The stock item of an entry by its link row, -1 when there is none.
short item_of_entry(short groc_key);

// Sets the buy-it flag of an entry on a list and the status of its stock item. Returns the stock
// item, or -1 when the entry has no link row on that list (nothing changes); code, when given,
// receives the item's new status code.
short set_entry_to_get(short groc_key, short list, bool to_get, short* code = nullptr);

// Clearing a list, each all or nothing and ending with the link-row clean-up. found is false
// when the list had nothing for the mode (nothing changed); items are the stock items touched,
// statuses their new status codes, entries the entries changed or removed.
struct clear_result {
    bool found = false;
    std::vector<short> items;
    std::vector<short> statuses;
    std::vector<short> entries;
};
// Sets the buy-it flag of every entry of the stock item, on every list, and stores the item's
// status code, together; the new code.
short set_item_to_get(short item, bool to_get);

// Unticks every ticked entry of the list and its stock item's buy-it flag.
clear_result uncheck_list_entries(short list);
// Removes the unticked entries of the list.
clear_result delete_unchecked_entries(short list);
// Removes every entry of the list.
clear_result delete_list_entries(short list);

// Stores the expiry date of an entry's coupon as text.
QString date_value(const QDateTime& t);
// A stored date read back: a date without a time is at midnight; invalid when kept in another
// form.
QDateTime stored_date(const QString& stored);

// The text fields a row editor writes. Each setter returns false when the entry does not exist.
enum class entry_field { desc, qty, aisle };
// Stores the text as given (an empty text as one blank).
bool set_entry_text(short groc_key, entry_field field, const QString& value);
// Turns the entry's coupon on. An expiry date before today (or none) becomes today; the expiry
// date as stored afterwards, or nothing when the entry does not exist.
std::optional<QString> set_coupon_on(short groc_key, const QDate& today);
// Turns the coupon off; the expiry date is kept for a later tick.
bool set_coupon_off(short groc_key);
// Stores the coupon's expiry date.
bool set_entry_expiry(short groc_key, const QDate& expiry);

} // namespace pt

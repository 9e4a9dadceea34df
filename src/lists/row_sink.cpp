/*
 * Gives the two row sinks. store_sink writes each edit at once through the entry store and then
 * signals the changes notice. collecting_sink writes nothing: rows_filled builds one pending_row
 * per grid row, and the later calls edit those by row index. Before rows_filled, at() finds
 * nothing, so every edit is refused.
 */
#include "row_sink.h"

#include "core/changes.h"
#include "core/clock.h"
#include "stock/stock_store.h"

namespace pt {

// ---- Through the entry store

bool store_sink::set_text(int, const grid_row& r, entry_field field, const QString& value) {
    // A refused write returns without any notice.
    if (!set_entry_text(r.entry, field, value)) return false;
    emit notice_.entry_changed(r.entry);
    return true;
}

std::optional<QString> store_sink::set_coupon(int, const grid_row& r, bool on) {
    std::optional<QString> stored;
    // An empty string marks a coupon turned off successfully, and nullopt a refusal.
    if (on)
        stored = set_coupon_on(r.entry, today());
    else if (set_coupon_off(r.entry))
        stored = QString();
    if (stored) emit notice_.entry_changed(r.entry);
    return stored;
}

bool store_sink::set_expiry(int, const grid_row& r, const QDate& expiry) {
    if (!set_entry_expiry(r.entry, expiry)) return false;
    emit notice_.entry_changed(r.entry);
    return true;
}

bool store_sink::set_to_get(int, const grid_row& r, bool to_get) {
    short code = 0;
    // A negative item means refused. code is filled by the call and goes out with the item's
    // status.
    const short item = set_entry_to_get(r.entry, r.list, to_get, &code);
    if (item < 0) return false;
    emit notice_.entries_ticked({r.entry}, to_get);
    emit notice_.item_status(item, code);
    return true;
}

bool store_sink::set_on_list(int, const grid_row& r, bool on) {
    // Turning a row on creates nothing here; it only reports the row as it stands.
    if (on) return r.on_list;
    const short item = delete_entry(r.entry);
    emit notice_.entries_removed({r.entry});
    // The item's status is read again after the entry is removed.
    if (item >= 0) emit notice_.item_status(item, lite_status(item));
    return true;
}

// ---- Kept until OK

namespace {
// A row as filled: on its list (to buy or not) with its coupon, or off it; nothing edited.
pending_row as_loaded(const grid_row& r) {
    pending_row p;
    p.entry = r.entry;
    p.list = r.list;
    p.item = r.item;
    // Example: off its list gives 2, on its list and to buy gives 0, and on its list but not to
    // buy gives 1.
    p.on_list = !r.on_list ? 2 : r.to_get ? 0 : 1;
    p.cpn = r.on_list && r.cpn ? 1 : 0;
    return p;
}
} // namespace

void collecting_sink::rows_filled(const std::vector<grid_row>& rows) {
    // The loaded rows are kept so that a removal can be undone in set_on_list.
    loaded_ = rows;
    ed_array.clear();
    ed_array.reserve(rows.size());
    for (const grid_row& r : rows)
        ed_array.push_back(as_loaded(r));
}

pending_row* collecting_sink::at(int row) {
    // An out-of-range row gives nullptr, and the caller refuses the edit.
    return row >= 0 && size_t(row) < ed_array.size() ? &ed_array[size_t(row)] : nullptr;
}

void collecting_sink::mark(pending_row& p) {
    // A pending add stays an add; any other value, renamed included, becomes modified.
    if (p.change != 3) p.change = 1;
}

bool collecting_sink::set_text(int row, const grid_row&, entry_field field, const QString& value) {
    pending_row* p = at(row);
    if (!p || p->on_list == 2) return false;
    (field == entry_field::desc ? p->desc : field == entry_field::qty ? p->qty : p->aisle) = value;
    mark(*p);
    return true;
}

std::optional<QString> collecting_sink::set_coupon(int row, const grid_row&, bool on) {
    pending_row* p = at(row);
    if (!p || p->on_list == 2) return std::nullopt;
    p->cpn = on ? 1 : 0;
    if (on) {
        // A stored expiry date still to come is offered again; else the coupon runs from today.
        QDate d = today();
        // Only a stored entry is checked. A stored date five days ahead is kept, while a past one
        // gives today.
        if (p->entry > 0)
            if (const std::optional<entry_row> e = entry_by_key(p->entry)) {
                const QDate stored = stored_date(e->created).date();
                if (stored.isValid() && stored > d) d = stored;
            }
        p->expiry = d;
    }
    mark(*p);
    // On gives the date just set. Off leaves expiry as it was and answers with an empty string.
    return on ? p->expiry->toString(Qt::ISODate) : QString();
}

bool collecting_sink::set_expiry(int row, const grid_row&, const QDate& expiry) {
    pending_row* p = at(row);
    if (!p || p->on_list == 2) return false;
    p->expiry = expiry;
    mark(*p);
    return true;
}

bool collecting_sink::set_to_get(int row, const grid_row&, bool to_get) {
    pending_row* p = at(row);
    if (!p || p->on_list == 2) return false;
    p->on_list = to_get ? 0 : 1;
    mark(*p);
    return true;
}

bool collecting_sink::set_on_list(int row, const grid_row&, bool on) {
    pending_row* p = at(row);
    if (!p) return false;
    // The row is restored only when it was to be removed and a loaded row exists at that index.
    if (on && p->change == 4 && size_t(row) < loaded_.size()) {
        // Its removal is cancelled: the stored entry stays as it is.
        *p = as_loaded(loaded_[size_t(row)]);
        return true;
    }
    // Every edit is dropped and the row's identity is kept.
    pending_row fresh;
    fresh.entry = p->entry;
    fresh.list = p->list;
    fresh.item = p->item;
    const short entry = fresh.entry;
    *p = fresh;
    if (on) {
        p->on_list = 0;
        p->change = 3;
    } else {
        // A pending add with no stored entry goes back to no change, not on the list.
        p->change = entry > 0 ? 4 : 0;
    }
    return true;
}

} // namespace pt

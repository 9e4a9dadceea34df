/*
 * Reads and stores the item editor's data: a stock item's category and name, the lists and
 * categories offered for choice, and the list entries tied to an item. commit_item stores the
 * editor's whole result in one transaction, committed only after every step has run: it inserts a
 * new item, applies each added, removed or modified entry, renames or recategorises an existing
 * item, links recipe lines to it, and returns the keys it touched with the item's status. Queries
 * go through run, scalar and each_row with positional parameters.
 */
#include "item_store.h"

#include "core/db.h"
#include "lists/entry_store.h"
#include "stock/stock_edit_store.h"
#include "stock/stock_store.h"

#include <QSqlQuery>

namespace pt {

namespace {
// Only the first row is used; no row gives nullopt. Column 0 is the category, column 1 the name.
std::optional<item_name_cat> name_cat_of(QSqlQuery q) {
    if (!q.next()) return std::nullopt;
    return item_name_cat{short(q.value(0).toInt()), q.value(1).toString()};
}
} // namespace

std::optional<item_name_cat> stock_item_of(short item) {
    return name_cat_of(
        run(QStringLiteral("SELECT i1.cat, i1.Item FROM items_1 i1 WHERE i1.key_id = ?"), {item}));
}

std::optional<item_name_cat> stock_item_of_line(short line_key) {
    return name_cat_of(run(QStringLiteral("SELECT i1.cat, i1.Item FROM recipe_2 r2, items_1 i1 "
                                          "WHERE i1.key_id = r2.item_ref AND r2.key_id = ?"),
                           {line_key}));
}

// The editor's two long reads (a row per list, a row per category: up to 32,767 each) run on
// kept statements.

std::vector<list_row> lists_in_table_order() {
    std::vector<list_row> out;
    each_row(QStringLiteral("SELECT key_id, list_name FROM list_name ORDER BY key_id"), {},
             [&out](const QSqlQuery& q) {
                 out.push_back({short(q.value(0).toInt()), q.value(1).toString()});
             });
    return out;
}

std::vector<cat_choice> categories_to_choose() {
    std::vector<cat_choice> out;
    // Category 0 is left out; equal descriptions, compared without regard to case, fall back to
    // key order.
    each_row(QStringLiteral("SELECT key_id, cat_desc FROM cat WHERE key_id > 0 "
                            "ORDER BY cat_desc COLLATE NOCASE, key_id"),
             {}, [&out](const QSqlQuery& q) {
                 out.push_back({short(q.value(0).toInt()), q.value(1).toString().trimmed()});
             });
    return out;
}

std::vector<entry_row> entries_of_item_by_list(short item) {
    // One row per tie between the item and a list entry, ordered by list and then entry key, so
    // each list's entries stand together; every row's item_id is the asked item.
    QSqlQuery q = run(
        QStringLiteral("SELECT g1.key_id, g1.Item, g1.\"Desc\", g1.Created, g1.aisle, g1.to_get, "
                       "g1.cpn, g1.Qty, i1.cat, t.List FROM groc_1 g1, tie t, items_1 i1 "
                       "WHERE g1.key_id = t.groc_id AND t.item_id = i1.key_id AND t.item_id = ? "
                       "ORDER BY t.List, g1.key_id"),
        {item});
    std::vector<entry_row> out;
    while (q.next()) {
        entry_row e;
        e.key = short(q.value(0).toInt());
        e.item = q.value(1).toString();
        e.desc = q.value(2).toString();
        e.created = q.value(3).toString();
        e.aisle = q.value(4).toString();
        e.to_get = q.value(5).toInt() != 0;
        e.cpn = q.value(6).toInt() != 0;
        e.qty = q.value(7).toString();
        e.cat = short(q.value(8).toInt());
        e.list = short(q.value(9).toInt());
        e.item_id = item;
        out.push_back(std::move(e));
    }
    return out;
}

bool item_on_any_list(short item) {
    // One tie row is enough: next() reports whether the query found any.
    return run(QStringLiteral("SELECT t.List FROM tie t WHERE t.item_id = ?"), {item}).next();
}

namespace {
QString blank_if_empty(const QString& s) {
    // Empty or all-blank text stores a single blank rather than an empty string; other text is
    // stored trimmed.
    return s.trimmed().isEmpty() ? QStringLiteral(" ") : s.trimmed();
}

short insert_item(const item_commit& c) {
    const short key = get_key_id(QStringLiteral("items_1"));
    const QString t = date_value(c.now);
    // A new item starts with to_get 0, Qty 0, a blank description and Status 5, in category 0 when
    // none was chosen; modified and Created take the same time.
    run(QStringLiteral("INSERT INTO items_1 (key_id, Item, to_get, cat, Qty, modified, Created, "
                       "\"Desc\", Status) VALUES (?, ?, 0, ?, 0, ?, ?, ' ', 5)"),
        {key, c.name, c.cat.value_or(0), t, t});
    return key;
}

// A changed entry: its flags, and the values edited; the others stay as stored (a NULL bound
// keeps the column).
bool update_entry(const entry_change& r) {
    const auto text = [](const std::optional<QString>& v) {
        // A present value is bound trimmed or as a blank; an absent one as a null string, which
        // COALESCE turns into the stored column.
        return v ? QVariant(blank_if_empty(*v)) : QVariant(QMetaType::fromType<QString>());
    };
    // The expiry overwrites Created only for a coupon entry that has a date; otherwise the null
    // keeps Created.
    const QVariant expiry = r.cpn && r.expiry
                                ? QVariant(date_value(QDateTime(*r.expiry, QTime(0, 0))))
                                : QVariant(QMetaType::fromType<QString>());
    return run(QStringLiteral("UPDATE groc_1 SET to_get = ?, cpn = ?, \"Desc\" = COALESCE(?, "
                              "\"Desc\"), Qty = COALESCE(?, Qty), aisle = COALESCE(?, aisle), "
                              "Created = COALESCE(?, Created) WHERE key_id = ?"),
               {int(r.to_get), int(r.cpn), text(r.desc), text(r.qty), text(r.aisle), expiry,
                r.entry})
               .numRowsAffected() > 0;
}

short recipe_of_line(short line) {
    return short(
        scalar(QStringLiteral("SELECT r_ref FROM recipe_2 WHERE key_id = ?"), {line}).toInt());
}
} // namespace

item_committed commit_item(const item_commit& c) {
    item_committed done;
    transaction tr;
    // A negative key means the item is not stored yet; its new key replaces it for every later
    // step.
    const bool fresh = c.item < 0;
    const short item = fresh ? insert_item(c) : c.item;
    done.item = item;
    for (const entry_change& r : c.rows) {
        switch (r.what) {
        case entry_change::add: {
            new_entry e;
            e.list = r.list;
            e.item = item;
            e.desc = r.desc.value_or(QString()).trimmed();
            e.qty = r.qty.value_or(QString()).trimmed();
            e.aisle = r.aisle.value_or(QString()).trimmed();
            e.to_get = r.to_get;
            e.cpn = r.cpn;
            e.created = r.cpn && r.expiry ? QDateTime(*r.expiry, QTime(0, 0)) : c.now;
            e.modified = c.now;
            const short key = insert_entry(e);
            // A key that is not positive is not reported as added.
            if (key > 0) done.added.push_back(key);
            break;
        }
        case entry_change::remove:
            delete_entry(r.entry);
            done.removed.push_back(r.entry);
            break;
        case entry_change::modify:
            if (update_entry(r)) done.changed.push_back(r.entry);
            break;
        }
    }
    // Only an existing item is renamed; relinked lists the lines unlinked by the rename first,
    // then those linked.
    if (!fresh && c.rename) {
        const item_rename relinked = rename_item(item, c.name);
        done.relinked = relinked.unlinked;
        done.relinked.insert(done.relinked.end(), relinked.linked.begin(), relinked.linked.end());
    }
    if (!fresh && c.cat) set_item_cat(item, *c.cat);
    // A new item takes over the first recipe line of its name that has no stock item (item_ref
    // -1); any further such lines stay unlinked.
    if (fresh && c.link_by_name) {
        const std::vector<short> lines =
            keys_named(QStringLiteral("recipe_2"), QStringLiteral("Item"), c.name,
                       QStringLiteral(" AND item_ref = -1"));
        if (!lines.empty()) {
            run(QStringLiteral("UPDATE recipe_2 SET item_ref = ? WHERE key_id = ?"),
                {item, lines.front()});
            done.relinked.emplace_back(lines.front(), recipe_of_line(lines.front()));
        }
    }
    // The status is read after the entry changes, so it reflects them.
    done.status = store_status(item);
    // The recipe line the editor was opened for is pointed at the item, and reported only when a
    // row changed.
    if (c.line > 0 &&
        run(QStringLiteral("UPDATE recipe_2 SET item_ref = ? WHERE key_id = ?"), {item, c.line})
                .numRowsAffected() > 0)
        done.relinked.emplace_back(c.line, recipe_of_line(c.line));
    tr.commit();
    return done;
}

} // namespace pt

/*
 * Reads and writes shopping-list entries (groc_1 rows), their links to stock items (tie rows) and
 * the cached status of those items (items_1). Adding, deleting and ticking entries run inside a
 * transaction and end by recomputing the affected items' Status through lite_status, so the stored
 * status follows the entries. The readers share one SELECT over entries, links, items and lists,
 * and entry_rank counts in the same order that entries_of_list sorts. Bulk clears go through
 * change_entries: it collects the matching entries and their items first, then changes the rows,
 * cleans the links and restatuses the items.
 */
#include "entry_store.h"

#include "core/db.h"
#include "stock/stock_store.h"

#include <QSqlQuery>

#include <algorithm>

namespace pt {

namespace {

// An empty text is stored as a single space, so "" is never written. For example, set_entry_text
// with "" writes " ", and insert_entry does the same for the description, quantity and aisle.
QString blank_if_empty(const QString& s) {
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

// The cached status of a stock item follows its entries; untick also clears its buy-it flag.
short restatus(short item, bool untick = false) {
    // The code is computed from the item's entries as they stand inside the caller's transaction,
    // written to items_1 and returned so that callers can report it.
    const short code = lite_status(item);
    exec(untick ? QStringLiteral("UPDATE items_1 SET to_get = 0, Status = ? WHERE key_id = ?")
                : QStringLiteral("UPDATE items_1 SET Status = ? WHERE key_id = ?"),
         {code, item});
    return code;
}

// Whether any entry of the list meets the fixed condition, the stock items of those entries and
// the entries.
clear_result matching(short list, const QString& condition) {
    clear_result r;
    // The condition is appended after "t.List = ?", so it must begin with " AND"; an empty one
    // picks every entry of the list. The LEFT JOIN keeps entries whose stock item is gone, giving
    // column 2 the value 0. Those items are not collected, and each existing item is collected
    // once even when several of its entries match.
    QSqlQuery q =
        run(QStringLiteral("SELECT g1.key_id, t.item_id, i.key_id IS NOT NULL FROM groc_1 "
                           "g1 JOIN tie t ON g1.key_id = t.groc_id LEFT JOIN items_1 i ON "
                           "i.key_id = t.item_id WHERE t.List = ?") +
                condition,
            {list});
    while (q.next()) {
        r.found = true;
        r.entries.push_back(short(q.value(0).toInt()));
        const short item = short(q.value(1).toInt());
        if (q.value(2).toInt() != 0 &&
            std::find(r.items.begin(), r.items.end(), item) == r.items.end())
            r.items.push_back(item);
    }
    return r;
}

// Applies a fixed change to the entries of a list that the fixed condition picks, cleans the link
// rows and brings their stock items' statuses (and with untick, their buy-it flags) up to date,
// all or nothing.
clear_result change_entries(short list, const QString& condition, const QString& entry_change,
                            bool untick = false) {
    // Matching, changing, link cleanup and restatusing all sit in one transaction, committed only
    // at the end.
    transaction tr;
    clear_result r = matching(list, condition);
    // The change repeats the same condition as a subquery, so it touches exactly the entries that
    // matching found; when nothing matched, no change statement runs.
    if (r.found)
        run(entry_change +
                QStringLiteral(" WHERE key_id IN (SELECT g1.key_id FROM groc_1 g1 JOIN tie t ON "
                               "g1.key_id = t.groc_id WHERE t.List = ?") +
                condition + QStringLiteral(")"),
            {list});
    // Link rows of removed entries go, on whatever list they stand.
    tie_clean();
    // Statuses are recomputed after tie_clean, so lite_status sees the entries as they are after
    // the change; r.statuses lines up with r.items, one code per item.
    for (short k : r.items)
        r.statuses.push_back(restatus(k, untick));
    tr.commit();
    return r;
}

// The query ends in a space so that a WHERE clause can follow. Its inner joins drop entries whose
// link, item or list is missing, and its column order is the one entry_of reads by index.
const char* const entry_query =
    "SELECT g.key_id, g.Item, i.cat, g.\"Desc\", g.Qty, g.aisle, g.to_get, t.item_id, t.List, "
    "l.list_name, g.cpn, g.Created FROM groc_1 g JOIN tie t ON g.key_id = t.groc_id "
    "JOIN items_1 i ON i.key_id = t.item_id JOIN list_name l ON l.key_id = t.List ";

} // namespace

QString date_value(const QDateTime& t) {
    return t.toString(Qt::ISODate);
}

QDateTime stored_date(const QString& stored) {
    const QString s = stored.trimmed();
    const QDateTime t = QDateTime::fromString(s, Qt::ISODate);
    // A value that holds only a day falls back to midnight of that day; if neither form parses,
    // the result is an invalid QDateTime.
    return t.isValid() ? t : QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
}

namespace {
entry_row entry_of(const QSqlQuery& q) {
    entry_row r;
    r.key = short(q.value(0).toInt());
    r.item = q.value(1).toString();
    r.cat = short(q.value(2).toInt());
    r.desc = q.value(3).toString();
    r.qty = q.value(4).toString();
    r.aisle = q.value(5).toString();
    r.to_get = q.value(6).toInt() != 0;
    r.item_id = short(q.value(7).toInt());
    r.list = short(q.value(8).toInt());
    r.list_name = q.value(9).toString();
    r.cpn = q.value(10).toInt() != 0;
    r.created = q.value(11).toString();
    return r;
}

QString list_condition(short list) {
    // A list key below 1 means every list with a positive key; that condition has no placeholder,
    // which is why callers bind the list only when it is 1 or above.
    return list < 1 ? QStringLiteral("t.List > 0") : QStringLiteral("t.List = ?");
}
} // namespace

std::vector<entry_row> entries_of_list(short list) {
    const QString sql = QLatin1String(entry_query) + QStringLiteral("WHERE ") +
                        list_condition(list) +
                        QStringLiteral(" ORDER BY g.Item COLLATE NOCASE, g.key_id");
    QSqlQuery q = list < 1 ? run(sql) : run(sql, {list});
    std::vector<entry_row> rows;
    while (q.next())
        rows.push_back(entry_of(q));
    return rows;
}

std::optional<entry_row> entry_by_key(short groc_key) {
    QSqlQuery q =
        run(QLatin1String(entry_query) + QStringLiteral("WHERE g.key_id = ? LIMIT 1"), {groc_key});
    if (!q.next()) return std::nullopt;
    return entry_of(q);
}

int entry_rank(short list, short groc_key) {
    // The same order as entries_of_list: by name without case, then by key.
    const QString sql =
        QStringLiteral("SELECT count(*) FROM groc_1 g JOIN tie t ON g.key_id = t.groc_id JOIN "
                       "items_1 i ON i.key_id = t.item_id JOIN list_name l ON l.key_id = t.List, "
                       "groc_1 m WHERE m.key_id = ? AND ") +
        list_condition(list) +
        QStringLiteral(" AND (g.Item < m.Item COLLATE NOCASE OR (g.Item = m.Item COLLATE NOCASE "
                       "AND g.key_id < m.key_id))");
    // Counts the entries that sort before the given one under the same filter, i.e. its zero-based
    // position in entries_of_list(list). An unknown key yields 0, since the join on m then
    // produces no rows.
    return (list < 1 ? scalar(sql, {groc_key}) : scalar(sql, {groc_key, list})).toInt();
}

short entry_of_item_on_list(short item_id, short list_key) {
    const QVariant groc = scalar(
        QStringLiteral("SELECT groc_id FROM tie WHERE item_id = ? AND List = ? ORDER BY key_id"),
        {item_id, list_key});
    // The result is -1 when the item has no link on that list; ORDER BY key_id puts the oldest
    // link first when there are several.
    return groc.isValid() ? short(groc.toInt()) : short(-1);
}

std::optional<entry_brief> first_entry_on_list(short item, short list) {
    QSqlQuery q = run(QStringLiteral("SELECT g1.Item, g1.to_get FROM groc_1 g1 JOIN tie t ON "
                                     "t.groc_id = g1.key_id WHERE t.item_id = ? AND t.List = ? "
                                     "ORDER BY t.key_id LIMIT 1"),
                      {item, list});
    if (!q.next()) return std::nullopt;
    return entry_brief{q.value(0).toString(), q.value(1).toInt() != 0};
}

// A new entry starts out to buy, with quantity "1", a blank description and aisle, and created and
// modified both set to t; cpn keeps new_entry's default.
new_entry fresh_entry(short list, short item, const QDateTime& t) {
    new_entry e;
    e.list = list;
    e.item = item;
    e.desc = QStringLiteral(" ");
    e.qty = QStringLiteral("1");
    e.to_get = true;
    e.created = e.modified = t;
    e.aisle = QStringLiteral(" ");
    return e;
}

// Returns the new groc_1 key, or -1 when the stock item does not exist. When code is given, it
// receives the item's recomputed status.
short insert_entry(const new_entry& e, short* code) {
    transaction tr;
    const QVariant name =
        scalar(QStringLiteral("SELECT Item FROM items_1 WHERE key_id = ?"), {e.item});
    if (!name.isValid()) return -1;
    const short groc = get_key_id(QStringLiteral("groc_1"));
    // List and item_id are written as 0 here; the entry's list and item are recorded in the tie
    // row inserted next.
    exec(QStringLiteral(
             "INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, "
             "Created, modified, List, item_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
         {groc, name.toString().trimmed(), blank_if_empty(e.desc), blank_if_empty(e.qty.trimmed()),
          blank_if_empty(e.aisle), int(e.to_get), int(e.cpn), date_value(e.created),
          date_value(e.modified)});
    const short link = get_key_id(QStringLiteral("tie"));
    exec(QStringLiteral("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (?, ?, ?, ?)"),
         {link, groc, e.item, e.list});
    // The stock item's own buy-it flag takes the new entry's flag before the status is recomputed.
    exec(QStringLiteral("UPDATE items_1 SET to_get = ? WHERE key_id = ?"), {int(e.to_get), e.item});
    const short stored = restatus(e.item);
    tr.commit();
    if (code) *code = stored;
    return groc;
}

short store_status(short item) {
    return restatus(item);
}

short item_of_entry(short groc_key) {
    const QVariant v =
        scalar(QStringLiteral("SELECT item_id FROM tie WHERE groc_id = ? ORDER BY key_id LIMIT 1"),
               {groc_key});
    return v.isValid() ? short(v.toInt()) : short(-1);
}

short delete_entry(short groc_key) {
    transaction tr;
    // The item is read before the rows go, because deleting the tie row removes the only link to
    // it.
    const short item = item_of_entry(groc_key);
    run(QStringLiteral("DELETE FROM groc_1 WHERE key_id = ?"), {groc_key});
    run(QStringLiteral("DELETE FROM tie WHERE groc_id = ?"), {groc_key});
    // An entry with no link yields -1, and no status is recomputed.
    if (item >= 0) restatus(item);
    tie_clean();
    tr.commit();
    return item;
}

short set_entry_to_get(short groc_key, short list, bool to_get, short* code) {
    transaction tr;
    // The update happens only when the entry is linked on that list to an existing stock item;
    // otherwise -1 is returned and nothing is written.
    const QVariant item =
        scalar(QStringLiteral("SELECT t.item_id FROM groc_1 g JOIN tie t ON g.key_id = t.groc_id "
                              "JOIN items_1 i ON i.key_id = t.item_id WHERE g.key_id = ? AND "
                              "t.List = ? LIMIT 1"),
               {groc_key, list});
    if (!item.isValid()) return -1;
    exec(QStringLiteral("UPDATE groc_1 SET to_get = ? WHERE key_id = ?"), {int(to_get), groc_key});
    const short stored = restatus(short(item.toInt()));
    tr.commit();
    if (code) *code = stored;
    return short(item.toInt());
}

short set_item_to_get(short item, bool to_get) {
    transaction tr;
    // Ticks or unticks every entry of the item on every list, then restatuses the item once.
    run(QStringLiteral("UPDATE groc_1 SET to_get = ? WHERE key_id IN "
                       "(SELECT t.groc_id FROM tie t WHERE t.item_id = ?)"),
        {int(to_get), item});
    const short code = restatus(item);
    tr.commit();
    return code;
}

clear_result uncheck_list_entries(short list) {
    // Passing untick also clears the buy-it flag of each item whose entries were unticked.
    return change_entries(list, QStringLiteral(" AND g1.to_get <> 0"),
                          QStringLiteral("UPDATE groc_1 SET to_get = 0"), true);
}

clear_result delete_unchecked_entries(short list) {
    return change_entries(list, QStringLiteral(" AND g1.to_get = 0"),
                          QStringLiteral("DELETE FROM groc_1"));
}

clear_result delete_list_entries(short list) {
    return change_entries(list, QString(), QStringLiteral("DELETE FROM groc_1"));
}

namespace {
bool entry_exists(short groc_key) {
    return scalar(QStringLiteral("SELECT 1 FROM groc_1 WHERE key_id = ?"), {groc_key}).isValid();
}
} // namespace

bool set_entry_text(short groc_key, entry_field field, const QString& value) {
    // Returns false and writes nothing when the entry does not exist.
    if (!entry_exists(groc_key)) return false;
    // Fixed column names only; the value is bound.
    const QString column = field == entry_field::desc  ? QStringLiteral("\"Desc\"")
                           : field == entry_field::qty ? QStringLiteral("Qty")
                                                       : QStringLiteral("aisle");
    run(QStringLiteral("UPDATE groc_1 SET ") + column + QStringLiteral(" = ? WHERE key_id = ?"),
        {blank_if_empty(value), groc_key});
    return true;
}

std::optional<QString> set_coupon_on(short groc_key, const QDate& today) {
    const QVariant stored =
        scalar(QStringLiteral("SELECT Created FROM groc_1 WHERE key_id = ?"), {groc_key});
    if (!stored.isValid()) return std::nullopt;
    QString created = stored.toString().trimmed();
    const QDate day = stored_date(created).date();
    // A stored day from today onward is kept; an unreadable or past day becomes today. The stored
    // value is returned so that callers can show it.
    if (!day.isValid() || day < today) created = today.toString(Qt::ISODate);
    run(QStringLiteral("UPDATE groc_1 SET cpn = 1, Created = ? WHERE key_id = ?"),
        {created, groc_key});
    return created;
}

bool set_coupon_off(short groc_key) {
    if (!entry_exists(groc_key)) return false;
    run(QStringLiteral("UPDATE groc_1 SET cpn = 0 WHERE key_id = ?"), {groc_key});
    return true;
}

bool set_entry_expiry(short groc_key, const QDate& expiry) {
    if (!entry_exists(groc_key)) return false;
    run(QStringLiteral("UPDATE groc_1 SET Created = ? WHERE key_id = ?"),
        {expiry.toString(Qt::ISODate), groc_key});
    return true;
}

} // namespace pt

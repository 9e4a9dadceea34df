/*
 * Runs the SQL behind the stock tree's delete, move, find and buy-flag commands over items_1, cat,
 * tie, groc_1, list_name and recipe_2. Both deletes share remove_item_rows, which takes the items
 * as SQL text (a subquery or a lone placeholder) with one bound value. Each delete runs inside one
 * transaction that is committed only after every statement has returned. Each returns a
 * stock_delete built from rows read before they were removed, so callers can tell the views what
 * went.
 */
#include "stock_edit_store.h"

#include "core/db.h"
#include "stock/stock_store.h"

#include <QSqlQuery>

namespace pt {

namespace {
// Column 0 of each remaining row, as short, in the query's order.
std::vector<short> keys(QSqlQuery q) {
    std::vector<short> out;
    while (q.next())
        out.push_back(short(q.value(0).toInt()));
    return out;
}

// Removes the entries and link rows of the stock items the subquery names and unlinks their
// ingredient lines; the caller deletes the item rows. Part of the caller's transaction.
void remove_item_rows(stock_delete& done, const QString& items, short bind) {
    // Entries are read first, while their tie rows still exist. The list is left-joined, so an
    // entry whose list row is gone comes back with an empty name; a link whose groc_1 row is gone
    // is not reported. Example: delete_stock_item(12) passes "?" with 12 bound, so the clause
    // reads item_id IN (?).
    QSqlQuery q = run(QStringLiteral("SELECT t.groc_id, t.List, COALESCE(l.list_name, '') "
                                     "FROM tie t JOIN groc_1 g ON g.key_id = t.groc_id "
                                     "LEFT JOIN list_name l ON l.key_id = t.List "
                                     "WHERE t.item_id IN (") +
                          items + QStringLiteral(") ORDER BY t.key_id"),
                      {bind});
    while (q.next())
        done.entries.push_back(
            {q.value(2).toString(), short(q.value(0).toInt()), short(q.value(1).toInt())});
    // The entry rows are found through tie, so this must run before tie's rows go; in the other
    // order it would find nothing to delete.
    run(QStringLiteral("DELETE FROM groc_1 WHERE key_id IN (SELECT t.groc_id FROM tie t "
                       "WHERE t.item_id IN (") +
            items + QStringLiteral("))"),
        {bind});
    run(QStringLiteral("DELETE FROM tie WHERE item_id IN (") + items + QStringLiteral(")"), {bind});
    // The recipes are read before their lines are unlinked, because afterwards no line names the
    // items.
    done.unlinked_recipes =
        keys(run(QStringLiteral("SELECT DISTINCT r_ref FROM recipe_2 WHERE item_ref IN (") + items +
                     QStringLiteral(") ORDER BY r_ref"),
                 {bind}));
    // -1 marks a non-stock line; the line's text stays.
    run(QStringLiteral("UPDATE recipe_2 SET item_ref = -1 WHERE item_ref IN (") + items +
            QStringLiteral(")"),
        {bind});
}
} // namespace

std::optional<category_contents> category_contents_of(short cat_key) {
    QSqlQuery q = run(QStringLiteral("SELECT cat_desc FROM cat WHERE key_id = ?"), {cat_key});
    // With no cat row the result is nothing, and no further reads run.
    if (!q.next()) return std::nullopt;
    category_contents c{q.value(0).toString(), {}, 0};
    c.items = keys(
        run(QStringLiteral("SELECT key_id FROM items_1 WHERE cat = ? ORDER BY key_id"), {cat_key}));
    // Counts tie rows without joining groc_1 or list_name, so it can exceed the count of entries
    // entries_with_lists gives for the same items.
    c.links = scalar(QStringLiteral("SELECT count(*) FROM tie t, items_1 i "
                                    "WHERE t.item_id = i.key_id AND i.cat = ?"),
                     {cat_key})
                  .toInt();
    return c;
}

std::optional<QString> stock_item_name(short item_key) {
    const QVariant v =
        scalar(QStringLiteral("SELECT Item FROM items_1 WHERE key_id = ?"), {item_key});
    if (!v.isValid()) return std::nullopt;
    return v.toString().trimmed();
}

std::vector<listed_entry> entries_with_lists(short item_key) {
    // Both joins are inner, so a link whose list or entry row is gone is left out here, though the
    // delete still removes its tie row.
    QSqlQuery q = run(QStringLiteral("SELECT l.list_name, t.groc_id, t.List "
                                     "FROM tie t JOIN list_name l ON l.key_id = t.List "
                                     "JOIN groc_1 g ON g.key_id = t.groc_id "
                                     "WHERE t.item_id = ? ORDER BY t.key_id"),
                      {item_key});
    std::vector<listed_entry> out;
    while (q.next())
        out.push_back(
            {q.value(0).toString(), short(q.value(1).toInt()), short(q.value(2).toInt())});
    return out;
}

stock_delete delete_category(short cat_key) {
    stock_delete done;
    transaction t;
    // A subquery over items_1, so the item rows must still exist while remove_item_rows runs; they
    // are deleted only after it.
    const QString items = QStringLiteral("SELECT i.key_id FROM items_1 i WHERE i.cat = ?");
    remove_item_rows(done, items, cat_key);
    run(QStringLiteral("DELETE FROM items_1 WHERE cat = ?"), {cat_key});
    run(QStringLiteral("DELETE FROM cat WHERE key_id = ?"), {cat_key});
    tie_clean();
    // Reached only when every statement above has returned; a throw skips it.
    t.commit();
    return done;
}

stock_delete delete_stock_item(short item_key) {
    stock_delete done;
    transaction t;
    // "?" with item_key bound makes the item set just this one key.
    remove_item_rows(done, QStringLiteral("?"), item_key);
    run(QStringLiteral("DELETE FROM items_1 WHERE key_id = ?"), {item_key});
    tie_clean();
    t.commit();
    return done;
}

std::optional<item_place> item_place_of(short item_key) {
    QSqlQuery q = run(QStringLiteral("SELECT cat, Item FROM items_1 WHERE key_id = ?"), {item_key});
    // With no row the result is nothing.
    if (!q.next()) return std::nullopt;
    return item_place{short(q.value(0).toInt()), q.value(1).toString().trimmed()};
}

void set_item_cat(short item_key, short cat_key) {
    run(QStringLiteral("UPDATE items_1 SET cat = ? WHERE key_id = ?"), {cat_key, item_key});
}

std::vector<short> lines_using_item(short recipe, short item_key) {
    return keys(run(QStringLiteral("SELECT key_id FROM recipe_2 WHERE r_ref = ? AND item_ref = ? "
                                   "ORDER BY key_id"),
                    {recipe, item_key}));
}

std::vector<item_link> links_of_item(short item_key) {
    QSqlQuery q = run(QStringLiteral("SELECT t.List, t.groc_id, g.to_get FROM tie t "
                                     "JOIN groc_1 g ON g.key_id = t.groc_id "
                                     "WHERE t.item_id = ? ORDER BY t.key_id"),
                      {item_key});
    std::vector<item_link> out;
    while (q.next())
        out.push_back(
            {short(q.value(0).toInt()), short(q.value(1).toInt()), q.value(2).toInt() != 0});
    return out;
}

short store_to_get(short entry, short item_key, bool to_get) {
    transaction t;
    // The flag is written before lite_status reads it, so the stored code counts the new value.
    // Both writes share the one transaction.
    run(QStringLiteral("UPDATE groc_1 SET to_get = ? WHERE key_id = ?"), {to_get ? 1 : 0, entry});
    const short code = lite_status(item_key);
    run(QStringLiteral("UPDATE items_1 SET Status = ? WHERE key_id = ?"), {code, item_key});
    t.commit();
    return code;
}

std::vector<short> find_items(const QString& text) {
    // Ties within a category and a name fall back to key order.
    return keys_containing(QStringLiteral("items_1"), QStringLiteral("Item"), text,
                           QStringLiteral(" ORDER BY cat, Item COLLATE NOCASE, key_id"));
}

std::vector<short> find_recipes(const QString& text) {
    return keys_containing(QStringLiteral("recipe_1"), QStringLiteral("r_name"), text,
                           QStringLiteral(" ORDER BY r_name COLLATE NOCASE, key_id"));
}

} // namespace pt

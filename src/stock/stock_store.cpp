/*
 * Reads and writes the stock side of the database: categories, stock items, their tie link rows
 * with groc_1 list entries, and the status code and words shown for an item. Status is derived in
 * two places that must agree. lite_status and get_status read one item, while recipe_items reads
 * every item of a recipe at once. All of them build their results through status_code, entry_words
 * and status_words, so the same rows give the same code and words. The tree builders return rows
 * in case-insensitive name order with key order breaking ties, and category_before finds a
 * neighbour in that same order.
 */
#include "stock_store.h"

#include "core/db.h"

#include <QSqlQuery>

namespace pt {

std::optional<QString> list_name_of(short list_key) {
    const QVariant name =
        scalar(QStringLiteral("SELECT list_name FROM list_name WHERE key_id = ?"), {list_key});
    // An invalid value from scalar is taken as no row.
    if (!name.isValid()) return std::nullopt;
    return name.toString();
}

QString get_list_name(short list_key) {
    // Example: a key with no row, such as 0, gives "All".
    return list_name_of(list_key).value_or(QStringLiteral("All"));
}

namespace {
bool item_exists(short key) {
    // True when a row exists; the selected 1 itself is never read.
    return scalar(QStringLiteral("SELECT 1 FROM items_1 WHERE key_id = ?"), {key}).isValid();
}

// Column 0 of every row converted to T, in query order.
template <class T> std::vector<T> column_of(QSqlQuery q) {
    std::vector<T> out;
    while (q.next())
        out.push_back(q.value(0).value<T>());
    return out;
}
} // namespace

namespace {
// The code and the words of an item from its entries, as lite_status and get_status give them.
short status_code(int entries, int to_buy, bool exists) {
    // Examples: no entries with an items_1 row give 5, no entries and no row give 9, and three
    // entries with two to buy give 8.
    if (entries == 0) return exists ? 5 : 9;
    return to_buy == 0 ? 6 : to_buy == 1 ? 7 : 8;
}
QString entry_words(bool active, const QString& list_name) {
    // Example: true and "Home" give "Active On Home list".
    return (active ? QStringLiteral("Active On ") : QStringLiteral("Inactive On ")) + list_name +
           QStringLiteral(" list");
}
QString status_words(const QStringList& pieces, bool exists, const QVariant& cat) {
    // Example: pieces "Active On Home list" and "Inactive On Work list" with cat "Dairy " give
    // "Active On Home list :: Inactive On Work list :: Dairy category".
    QString text = pieces.join(QStringLiteral(" :: "));
    if (pieces.isEmpty())
        text = exists ? QStringLiteral("Not listed") : QStringLiteral("Non-stock item");
    // An invalid cat, meaning no category row, adds nothing.
    if (cat.isValid())
        text += QStringLiteral(" :: ") + cat.toString().trimmed() + QStringLiteral(" category");
    return text;
}
} // namespace

short lite_status(short i_stat) {
    int entries = 0, to_buy = 0;
    each_row(QStringLiteral("SELECT g1.to_get FROM groc_1 g1, tie t "
                            "WHERE t.groc_id = g1.key_id AND t.item_id = ?"),
             {i_stat}, [&](const QSqlQuery& q) {
                 ++entries;
                 if (q.value(0).toInt() != 0) ++to_buy;
             });
    // An item with any link row counts as existing without the items_1 check, so it gets 6 to 8
    // even when its items_1 row is gone. item_exists runs only for an unlisted key.
    return status_code(entries, to_buy, entries > 0 || item_exists(i_stat));
}

QString get_status(short item_id) {
    // The list names come with the entries ("All" for a key that names no list), and the item's
    // existence with its category: two reads, not one per entry.
    QStringList pieces;
    // Inner join on groc_1: a link whose entry row is gone gives no piece. Pieces come in tie
    // rowid order.
    each_row(QStringLiteral("SELECT g1.to_get, l.list_name, l.key_id IS NOT NULL "
                            "FROM tie t JOIN groc_1 g1 ON t.groc_id = g1.key_id "
                            "LEFT JOIN list_name l ON l.key_id = t.List "
                            "WHERE t.item_id = ? ORDER BY t.rowid"),
             {item_id}, [&](const QSqlQuery& q) {
                 pieces << entry_words(q.value(0).toInt() != 0, q.value(2).toInt() != 0
                                                                    ? q.value(1).toString()
                                                                    : QStringLiteral("All"));
             });
    bool found = false;
    QVariant cat;
    // The LEFT JOIN keeps the item's row when its cat row is gone. found is then set but cat stays
    // invalid, so no category is named.
    each_row(QStringLiteral("SELECT c.key_id IS NOT NULL, c.cat_desc FROM items_1 i1 "
                            "LEFT JOIN cat c ON c.key_id = i1.cat WHERE i1.key_id = ?"),
             {item_id}, [&](const QSqlQuery& q) {
                 found = true;
                 if (q.value(0).toInt() != 0) cat = q.value(1);
             });
    // Existence as in lite_status: any piece makes the item count as existing.
    return status_words(pieces, !pieces.isEmpty() || found, cat);
}

QHash<short, item_look> recipe_items(short recipe_key) {
    QHash<short, item_look> out;
    // What the two reads gather for each item before its words and code are built.
    struct read_item {
        bool exists;
        QString name;
        QVariant cat;
        QStringList pieces;
        int to_buy = 0;
    };
    QHash<short, read_item> items;
    // The items and their category rows, where they exist. Both reads run at every recipe
    // opened, so their statements are kept prepared.
    each_row(QStringLiteral("SELECT DISTINCT r.item_ref, i.key_id IS NOT NULL, i.Item, "
                            "c.key_id IS NOT NULL, c.cat_desc FROM recipe_2 r "
                            "LEFT JOIN items_1 i ON i.key_id = r.item_ref "
                            "LEFT JOIN cat c ON c.key_id = i.cat WHERE r.r_ref = ?"),
             {recipe_key}, [&items](const QSqlQuery& i) {
                 // item_ref -1, a non-stock line, or a key with no items_1 row gets exists false
                 // and no category. A category key without its row also leaves cat invalid.
                 items.insert(short(i.value(0).toInt()),
                              {i.value(1).toBool(),
                               i.value(2).toString(),
                               i.value(3).toBool() ? i.value(4) : QVariant(),
                               {},
                               0});
             });
    // Their entries, in the order get_status reads them: the link rows by item.
    // Each with its list's name, as get_list_name gives it: "All" where the list row is gone.
    each_row(QStringLiteral("SELECT t.item_id, g1.to_get, l.key_id IS NOT NULL, "
                            "l.list_name FROM tie t JOIN groc_1 g1 ON t.groc_id = "
                            "g1.key_id LEFT JOIN list_name l ON l.key_id = t.List "
                            "WHERE t.item_id IN (SELECT item_ref FROM recipe_2 WHERE "
                            "r_ref = ?) ORDER BY t.item_id, t.rowid"),
             {recipe_key}, [&items](const QSqlQuery& e) {
                 const auto it = items.find(short(e.value(0).toInt()));
                 // A row for a key the first read did not give is skipped.
                 if (it == items.end()) return;
                 const bool active = e.value(1).toInt() != 0;
                 const QString name =
                     e.value(2).toBool() ? e.value(3).toString() : QStringLiteral("All");
                 it->pieces << entry_words(active, name);
                 // Active entries are counted as lite_status counts to_get not 0.
                 if (active) ++it->to_buy;
             });
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        const read_item& r = *it;
        // Each joined link row gave one piece, so pieces.size() is the entry count. Any entry
        // makes the item exist, as in lite_status and get_status.
        const bool exists = r.exists || !r.pieces.isEmpty();
        // The name is kept only when the items_1 row exists.
        out.insert(it.key(), {r.exists ? r.name : QString(), status_words(r.pieces, exists, r.cat),
                              status_code(int(r.pieces.size()), r.to_buy, exists)});
    }
    return out;
}

std::vector<stock_cat> categories_by_name() {
    QSqlQuery q =
        // Counted by the index on items_1.cat for each category: on a full table that is half
        // the time of grouping every item and joining the groups.
        run(QStringLiteral("SELECT c.key_id, c.cat_desc, c.Expand, (SELECT count(*) FROM items_1 i "
                           "WHERE i.cat = c.key_id) FROM cat c "
                           "WHERE c.key_id > 0 ORDER BY c.cat_desc COLLATE NOCASE, c.key_id"));
    std::vector<stock_cat> out;
    while (q.next())
        out.push_back({short(q.value(0).toInt()), q.value(1).toString(), q.value(2).toInt() != 0,
                       q.value(3).toInt()});
    return out;
}

std::vector<stock_item> items_by_name() {
    QSqlQuery q = run(QStringLiteral("SELECT key_id, Item, cat, Status FROM items_1 "
                                     "ORDER BY Item COLLATE NOCASE, key_id"));
    std::vector<stock_item> out;
    while (q.next())
        out.push_back({short(q.value(0).toInt()), q.value(1).toString(), short(q.value(2).toInt()),
                       short(q.value(3).toInt())});
    return out;
}

stock_cat ensure_other() {
    QSqlQuery q = run(QStringLiteral("SELECT Expand, (SELECT count(*) FROM items_1 i "
                                     "WHERE i.cat = 0) FROM cat WHERE key_id = 0"));
    // The returned name is always "OTHER", whatever cat_desc holds.
    if (q.next()) return {0, QStringLiteral("OTHER"), q.value(0).toInt() != 0, q.value(1).toInt()};
    // A missing row is inserted closed. Items may already carry cat 0, so they are still counted.
    run(QStringLiteral("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 0)"));
    const int items = scalar(QStringLiteral("SELECT count(*) FROM items_1 WHERE cat = 0")).toInt();
    return {0, QStringLiteral("OTHER"), false, items};
}

void store_expand(short cat_key, bool open) {
    run(QStringLiteral("UPDATE cat SET Expand = ? WHERE key_id = ?"), {open ? 1 : 0, cat_key});
}

void close_all_categories() {
    run(QStringLiteral("UPDATE cat SET Expand = 0"));
}

bool category_name_taken(const QString& name, short except_key) {
    // Returns true on the first matching key other than except_key. Example: renaming category 4
    // to a name only it holds yields just 4, which is skipped, so false. The default -1 lets any
    // match count.
    for (short k : keys_named(QStringLiteral("cat"), QStringLiteral("cat_desc"), name, {}))
        if (k != except_key) return true;
    return false;
}

bool item_name_taken(const QString& name, short except_key) {
    for (short k : keys_named(QStringLiteral("items_1"), QStringLiteral("Item"), name, {}))
        if (k != except_key) return true;
    return false;
}

short insert_category(const QString& name) {
    const short key = get_key_id(QStringLiteral("cat"));
    run(QStringLiteral("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (?, ?, 0)"), {key, name});
    return key;
}

short category_before(short cat_key) {
    // Uses the same order as categories_by_name, taking the greatest (name, key) below the given
    // category's, with OTHER excluded. Example: with Bread (2), dairy (5) and Fruit (3),
    // category_before(3) gives 5 and category_before(2) gives -1. A key with no row also gives -1.
    const QVariant v = scalar(
        QStringLiteral("SELECT b.key_id FROM cat b, cat c WHERE c.key_id = ? AND b.key_id > 0 "
                       "AND (b.cat_desc COLLATE NOCASE < c.cat_desc OR (b.cat_desc COLLATE NOCASE "
                       "= c.cat_desc AND b.key_id < c.key_id)) "
                       "ORDER BY b.cat_desc COLLATE NOCASE DESC, b.key_id DESC LIMIT 1"),
        {cat_key});
    return v.isValid() ? short(v.toInt()) : short(-1);
}

void rename_category(short key, const QString& name) {
    run(QStringLiteral("UPDATE cat SET cat_desc = ? WHERE key_id = ?"), {name, key});
}

std::vector<short> lists_of_item(short item_key) {
    // One value per tie row, so a list linked twice appears twice.
    return column_of<short>(
        run(QStringLiteral("SELECT List FROM tie WHERE item_id = ? ORDER BY key_id"), {item_key}));
}

std::vector<short> entries_of_item(short item_key, short list_key) {
    // Example: list_key 0 or -1 returns the item's entries on all lists.
    if (list_key < 1)
        return column_of<short>(
            run(QStringLiteral("SELECT groc_id FROM tie WHERE item_id = ? ORDER BY key_id"),
                {item_key}));
    return column_of<short>(run(
        QStringLiteral("SELECT groc_id FROM tie WHERE item_id = ? AND List = ? ORDER BY key_id"),
        {item_key, list_key}));
}

item_rename rename_item(short key, const QString& name) {
    // The trimmed name goes to items_1 and to every list entry linked through tie.
    const QString t = name.trimmed();
    item_rename done;
    transaction tx;
    run(QStringLiteral("UPDATE items_1 SET Item = ? WHERE key_id = ?"), {t, key});
    run(QStringLiteral("UPDATE groc_1 SET Item = ? WHERE key_id IN "
                       "(SELECT groc_id FROM tie WHERE item_id = ?)"),
        {t, key});
    // Lines still linked to the key are read before they are cut loose, so unlinked can name them.
    QSqlQuery cut =
        run(QStringLiteral("SELECT key_id, r_ref FROM recipe_2 WHERE item_ref = ? ORDER BY key_id"),
            {key});
    while (cut.next())
        done.unlinked.emplace_back(short(cut.value(0).toInt()), short(cut.value(1).toInt()));
    run(QStringLiteral("UPDATE recipe_2 SET item_ref = -1 WHERE item_ref = ?"), {key});
    // The non-stock lines matched by name include those just cut loose. A cut line whose text
    // carries the new name is therefore listed in both unlinked and linked, and ends up linked
    // again.
    for (short line : keys_named(QStringLiteral("recipe_2"), QStringLiteral("Item"), name,
                                 QStringLiteral(" AND item_ref = -1"))) {
        run(QStringLiteral("UPDATE recipe_2 SET item_ref = ? WHERE key_id = ?"), {key, line});
        // Each relinked line's recipe is read with its own query.
        done.linked.emplace_back(
            line,
            short(scalar(QStringLiteral("SELECT r_ref FROM recipe_2 WHERE key_id = ?"), {line})
                      .toInt()));
    }
    // The commit comes last; a throw before it skips it.
    tx.commit();
    return done;
}

std::vector<std::pair<QString, short>> recipe_lines_in_category(short recipe, short cat_key) {
    // Inner join on items_1: non-stock lines and lines whose item row is gone are left out. Rows
    // come in line key order.
    QSqlQuery q = run(QStringLiteral("SELECT r2.Item, i1.key_id FROM recipe_2 r2, items_1 i1 "
                                     "WHERE r2.item_ref = i1.key_id AND r2.r_ref = ? "
                                     "AND i1.cat = ? ORDER BY r2.key_id"),
                      {recipe, cat_key});
    std::vector<std::pair<QString, short>> out;
    while (q.next())
        out.emplace_back(q.value(0).toString(), short(q.value(1).toInt()));
    return out;
}

} // namespace pt

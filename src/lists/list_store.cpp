/*
 * Reads and writes the list_name table of shopping lists through the shared run and scalar query
 * helpers: it lists the shopping lists by name, marks one active, renames one, counts its tie
 * rows, deletes one, creates one and picks which list to show. delete_list and insert_list wrap
 * their statements in a transaction and commit only after every statement has run. insert_list
 * also clears the Active flag of one earlier list before it adds the new active list.
 */
#include "list_store.h"

#include "core/db.h"
#include "lists/entry_store.h"

#include <QSqlQuery>

#include <QSqlQuery>

namespace pt {

std::vector<list_row> lists_by_name() {
    QSqlQuery q = run(QStringLiteral(
        "SELECT key_id, list_name FROM list_name ORDER BY list_name COLLATE NOCASE, key_id"));
    std::vector<list_row> rows;
    while (q.next())
        rows.push_back({short(q.value(0).toInt()), q.value(1).toString()});
    return rows;
}

std::optional<QString> mark_list_active(short list_key) {
    QSqlQuery q =
        run(QStringLiteral("SELECT list_name, Active FROM list_name WHERE key_id = ?"), {list_key});
    // An unknown key returns before any value is read and writes nothing.
    if (!q.next()) return std::nullopt;
    const QString name = q.value(0).toString();
    const bool active = q.value(1).toInt() != 0;
    // The read ends before the write: a connection that still reads cannot wait for another
    // program's hold on writing, and would be refused at once.
    q.finish();
    // Written only when it changes: a write waits for the disk.
    if (!active)
        run(QStringLiteral("UPDATE list_name SET Active = 1 WHERE key_id = ?"), {list_key});
    return name;
}

void rename_list_row(short list_key, const QString& name) {
    run(QStringLiteral("UPDATE list_name SET list_name = ? WHERE key_id = ?"), {name, list_key});
}

int list_link_count(short list_key) {
    return scalar(QStringLiteral("SELECT count(*) FROM tie WHERE List = ?"), {list_key}).toInt();
}

clear_result delete_list(short list_key) {
    transaction tr;
    // The entries go first and the list row after, and the commit follows both, so they are
    // committed together.
    clear_result r = delete_list_entries(list_key);
    run(QStringLiteral("DELETE FROM list_name WHERE key_id = ?"), {list_key});
    tr.commit();
    return r;
}

short first_list_key() {
    const QVariant k =
        scalar(QStringLiteral("SELECT key_id FROM list_name ORDER BY key_id LIMIT 1"));
    // An empty table gives no row and an invalid QVariant, which becomes -1.
    return k.isValid() ? short(k.toInt()) : short(-1);
}

// Example: saved 7 for a deleted list, with lists "bread" (3) and "Apples" (9), fails the EXISTS
// test and is not 0, so it falls through to the first by name without regard to case, 9. A
// negative saved value takes the same path.
short resolve_list(short saved) {
    if (saved > 0 &&
        scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM list_name WHERE key_id = ?)"), {saved})
            .toBool())
        return saved;
    // All lists, or the first by name: neither needs every list read.
    if (saved == 0)
        return scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM list_name)")).toBool()
                   ? short(0)
                   : short(-1);
    const QVariant first = scalar(QStringLiteral(
        "SELECT key_id FROM list_name ORDER BY list_name COLLATE NOCASE, key_id LIMIT 1"));
    return first.isValid() ? short(first.toInt()) : short(-1);
}

bool list_name_taken(const QString& name, short except_key) {
    // keys_named gives every key carrying the name; any key other than except_key counts, so the
    // default -1 lets every match count.
    for (short k : keys_named(QStringLiteral("list_name"), QStringLiteral("list_name"), name))
        if (k != except_key) return true;
    return false;
}

short insert_list(const QString& name, const QDateTime& modified) {
    transaction tx;
    // Only the lowest-keyed active list is cleared; any other list still marked active keeps its
    // flag.
    run(QStringLiteral("UPDATE list_name SET Active = 0 WHERE key_id = "
                       "(SELECT key_id FROM list_name WHERE Active <> 0 ORDER BY key_id LIMIT 1)"));
    const short key = get_key_id(QStringLiteral("list_name"));
    run(QStringLiteral("INSERT INTO list_name (key_id, list_name, Active, modified) "
                       "VALUES (?, ?, 1, ?)"),
        {key, name, modified.toString(Qt::ISODate)});
    tx.commit();
    return key;
}

} // namespace pt

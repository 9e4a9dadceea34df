#include "list_print_store.h"

#include "core/db.h"
#include "lists/entry_store.h"

#include <QSqlQuery>

namespace pt {

std::vector<print_entry> entries_to_print(short list_key, bool all_lists, bool buy_it_only,
                                          entry_order order, QVariant* list_name) {
    // Only the columns the order and the entry need: the category name groups the order by
    // category alone, and only a coupon's date is read. Every text read costs a conversion.
    QString sql = QStringLiteral("SELECT g.Item, g.\"Desc\", g.Qty, g.aisle, ");
    sql +=
        order == entry_order::by_category ? QStringLiteral("c.cat_desc") : QStringLiteral("NULL");
    sql += QStringLiteral(", g.to_get, g.cpn, CASE WHEN g.cpn <> 0 THEN g.Created END, ");
    // The list's name rides along with the rows (SQLite reads it once): a statement of its own
    // costs more than the column.
    sql += list_name ? QStringLiteral("(SELECT list_name FROM list_name WHERE key_id = ?)")
                     : QStringLiteral("NULL");
    sql += QStringLiteral(
        " "
        "FROM groc_1 g JOIN tie t ON g.key_id = t.groc_id JOIN items_1 i ON i.key_id = t.item_id "
        "JOIN cat c ON c.key_id = i.cat WHERE ");
    sql += all_lists ? QStringLiteral("t.List > 0") : QStringLiteral("t.List = ?");
    if (buy_it_only) sql += QStringLiteral(" AND g.to_get <> 0");
    switch (order) {
    case entry_order::by_category:
        sql += QStringLiteral(" ORDER BY c.cat_desc COLLATE NOCASE, g.Item COLLATE NOCASE, "
                              "g.key_id");
        break;
    case entry_order::by_aisle:
        sql += QStringLiteral(" ORDER BY g.aisle COLLATE NOCASE, g.Item COLLATE NOCASE, g.key_id");
        break;
    case entry_order::by_item:
        sql += QStringLiteral(" ORDER BY g.Item COLLATE NOCASE, g.key_id");
        break;
    }
    const QVariant name_key = all_lists ? short(0) : list_key;
    QSqlQuery q = list_name ? (all_lists ? run(sql, {name_key}) : run(sql, {name_key, list_key}))
                            : (all_lists ? run(sql) : run(sql, {list_key}));
    std::vector<print_entry> rows;
    while (q.next()) {
        print_entry e;
        e.item = q.value(0).toString();
        e.desc = q.value(1).toString();
        e.qty = q.value(2).toString();
        e.aisle = q.value(3).toString();
        e.cat_desc = q.value(4).toString();
        e.to_get = q.value(5).toInt() != 0;
        e.cpn = q.value(6).toInt() != 0;
        // Turning a stored date into a local time is not free.
        if (e.cpn) e.created = stored_date(q.value(7).toString());
        if (list_name && rows.empty()) *list_name = q.value(8);
        rows.push_back(std::move(e));
    }
    return rows;
}

} // namespace pt

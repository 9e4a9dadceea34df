#include "item_store.h"

#include "core/db.h"

#include <QSqlQuery>

namespace pt {

namespace {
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

std::vector<list_row> lists_in_table_order() {
    QSqlQuery q = run(QStringLiteral("SELECT key_id, list_name FROM list_name ORDER BY key_id"));
    std::vector<list_row> out;
    while (q.next())
        out.push_back({short(q.value(0).toInt()), q.value(1).toString()});
    return out;
}

std::vector<entry_row> entries_of_item_by_list(short item) {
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
    return run(QStringLiteral("SELECT t.List FROM tie t WHERE t.item_id = ?"), {item}).next();
}

} // namespace pt

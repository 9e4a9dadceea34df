#include "stock_store.h"

#include "core/db.h"
#include "lists/list_store.h"

#include <QSqlQuery>

namespace pt {

namespace {
bool item_exists(short key) {
    return scalar(QStringLiteral("SELECT 1 FROM items_1 WHERE key_id = ?"), {key}).isValid();
}
} // namespace

short lite_status(short i_stat) {
    QSqlQuery q = run(QStringLiteral("SELECT g1.to_get FROM groc_1 g1, tie t "
                                     "WHERE t.groc_id = g1.key_id AND t.item_id = ?"),
                      {i_stat});
    int entries = 0, to_buy = 0;
    while (q.next()) {
        ++entries;
        if (q.value(0).toInt() != 0) ++to_buy;
    }
    if (entries == 0) return item_exists(i_stat) ? 5 : 9;
    return to_buy == 0 ? 6 : to_buy == 1 ? 7 : 8;
}

QString get_status(short item_id) {
    QSqlQuery q = run(QStringLiteral("SELECT g1.to_get, t.List FROM tie t, groc_1 g1 "
                                     "WHERE t.groc_id = g1.key_id AND t.item_id = ?"),
                      {item_id});
    QStringList pieces;
    while (q.next()) {
        const bool active = q.value(0).toInt() != 0;
        pieces << (active ? QStringLiteral("Active On ") : QStringLiteral("Inactive On ")) +
                      get_list_name(short(q.value(1).toInt())) + QStringLiteral(" list");
    }
    QString text = pieces.join(QStringLiteral(" :: "));
    if (pieces.isEmpty())
        text =
            item_exists(item_id) ? QStringLiteral("Not listed") : QStringLiteral("Non-stock item");
    const QVariant cat = scalar(QStringLiteral("SELECT cat.cat_desc FROM cat, items_1 i1 "
                                               "WHERE i1.cat = cat.key_id AND i1.key_id = ?"),
                                {item_id});
    if (cat.isValid())
        text += QStringLiteral(" :: ") + cat.toString().trimmed() + QStringLiteral(" category");
    return text;
}

} // namespace pt

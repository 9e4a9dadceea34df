#include "list_store.h"

#include "core/db.h"

#include <QSqlQuery>

namespace pt {

QString get_list_name(short list_key) {
    const QVariant name =
        scalar(QStringLiteral("SELECT list_name FROM list_name WHERE key_id = ?"), {list_key});
    return name.isValid() ? name.toString() : QStringLiteral("All");
}

bool list_name_taken(const QString& name) {
    return !keys_named(QStringLiteral("list_name"), QStringLiteral("list_name"), name).empty();
}

short insert_list(const QString& name, const QDateTime& modified) {
    transaction tx;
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

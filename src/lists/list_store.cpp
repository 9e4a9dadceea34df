#include "list_store.h"

#include "core/db.h"
#include "lists/entry_store.h"

#include <QSqlQuery>

namespace pt {

std::optional<QString> list_name_of(short list_key) {
    const QVariant name =
        scalar(QStringLiteral("SELECT list_name FROM list_name WHERE key_id = ?"), {list_key});
    if (!name.isValid()) return std::nullopt;
    return name.toString();
}

QString get_list_name(short list_key) {
    return list_name_of(list_key).value_or(QStringLiteral("All"));
}

std::vector<list_row> lists_by_name() {
    QSqlQuery q = run(QStringLiteral(
        "SELECT key_id, list_name FROM list_name ORDER BY list_name COLLATE NOCASE, key_id"));
    std::vector<list_row> rows;
    while (q.next())
        rows.push_back({short(q.value(0).toInt()), q.value(1).toString()});
    return rows;
}

std::optional<QString> mark_list_active(short list_key) {
    const std::optional<QString> name = list_name_of(list_key);
    if (name) run(QStringLiteral("UPDATE list_name SET Active = 1 WHERE key_id = ?"), {list_key});
    return name;
}

void rename_list_row(short list_key, const QString& name) {
    run(QStringLiteral("UPDATE list_name SET list_name = ? WHERE key_id = ?"), {name, list_key});
}

int list_link_count(short list_key) {
    return scalar(QStringLiteral("SELECT count(*) FROM tie WHERE List = ?"), {list_key}).toInt();
}

std::vector<short> delete_list(short list_key) {
    transaction tr;
    std::vector<short> items = delete_list_entries(list_key).items;
    run(QStringLiteral("DELETE FROM list_name WHERE key_id = ?"), {list_key});
    tr.commit();
    return items;
}

short first_list_key() {
    const QVariant k =
        scalar(QStringLiteral("SELECT key_id FROM list_name ORDER BY key_id LIMIT 1"));
    return k.isValid() ? short(k.toInt()) : short(-1);
}

short resolve_list(short saved) {
    if (saved > 0 &&
        scalar(QStringLiteral("SELECT 1 FROM list_name WHERE key_id = ?"), {saved}).isValid())
        return saved;
    const std::vector<list_row> lists = lists_by_name();
    if (lists.empty()) return -1;
    return saved == 0 ? short(0) : lists.front().key;
}

} // namespace pt

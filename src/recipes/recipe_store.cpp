#include "recipe_store.h"

#include "core/db.h"

#include <QSqlQuery>

namespace pt {

std::optional<QString> recipe_name(short recipe_key) {
    const QVariant name =
        scalar(QStringLiteral("SELECT r_name FROM recipe_1 r1 WHERE r1.key_id = ?"), {recipe_key});
    if (!name.isValid()) return std::nullopt;
    return name.toString();
}

short insert_recipe(const QString& name, const QString& cat_code, const QString& body) {
    const short key = get_key_id(QStringLiteral("recipe_1"));
    run(QStringLiteral("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (?, ?, ?, ?)"),
        {key, name, body, cat_code});
    return key;
}

} // namespace pt

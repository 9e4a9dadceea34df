#include "recipe_store.h"

#include "core/db.h"

namespace pt {

short insert_recipe(const QString& name, const QString& cat_code, const QString& body) {
    const short key = get_key_id(QStringLiteral("recipe_1"));
    run(QStringLiteral("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (?, ?, ?, ?)"),
        {key, name, body, cat_code});
    return key;
}

} // namespace pt

#include "recipe_store.h"

#include "core/db.h"

namespace pt {

std::optional<QString> recipe_name(short recipe_key) {
    const QVariant name =
        scalar(QStringLiteral("SELECT r_name FROM recipe_1 r1 WHERE r1.key_id = ?"), {recipe_key});
    if (!name.isValid()) return std::nullopt;
    return name.toString();
}

} // namespace pt

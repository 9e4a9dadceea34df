#pragma once
#include <QString>
#include <optional>

namespace pt {

// The stored name of a recipe, or nothing when no recipe has that key.
std::optional<QString> recipe_name(short recipe_key);

// A new recipe of the category code "01" to "15"; its key.
short insert_recipe(const QString& name, const QString& cat_code, const QString& body);

} // namespace pt

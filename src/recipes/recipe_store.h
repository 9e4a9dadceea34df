#pragma once
#include <QString>
#include <optional>

namespace pt {

// The stored name of a recipe, or nothing when no recipe has that key.
std::optional<QString> recipe_name(short recipe_key);

} // namespace pt

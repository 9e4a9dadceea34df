#pragma once
#include <QString>

namespace pt {

// A new recipe of the category code "01" to "15"; its key.
short insert_recipe(const QString& name, const QString& cat_code, const QString& body);

} // namespace pt

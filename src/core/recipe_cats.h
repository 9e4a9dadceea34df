#pragma once
#include <QString>
#include <array>

namespace pt {

// The fifteen fixed recipe categories, in their order: the code of a category is its position
// (1 to 15) written with two digits. Fixed texts, no store: the move window of either tree offers
// them as well as the recipe tree and its store.
constexpr int recipe_cat_count = 15;

inline const std::array<const char*, recipe_cat_count>& recipe_categories() {
    static const std::array<const char*, recipe_cat_count> names{
        "poultry", "meat",   "seafood",    "vegetarian", "pasta",
        "rice",    "dairy",  "vegetables", "sides",      "salads",
        "soups",   "breads", "desserts",   "favorites",  "others"};
    return names;
}

// "poultry" for 1 ... "others" for 15; empty outside.
inline QString recipe_cat_caption(int code) {
    if (code < 1 || code > recipe_cat_count) return {};
    return QLatin1String(recipe_categories()[size_t(code - 1)]);
}

// "01" ... "15".
inline QString recipe_cat_code(int code) {
    return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'));
}

// Blanks removed, "3" read as "03".
inline QString recipe_cat_of_text(const QString& stored) {
    QString c = stored;
    c.remove(QLatin1Char(' '));
    return c.size() == 1 ? QLatin1Char('0') + c : c;
}

} // namespace pt

#pragma once
#include <QString>
#include <array>
#include <utility>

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

// The category (1 to 15) whose code recipe_cat_of_text gives for a stored text, 0 for none; read
// in place, for the tree's fill of every recipe.
inline int recipe_cat_number(QStringView stored) {
    char16_t c[2] = {u'0', u'0'};
    int n = 0;
    for (const QChar ch : stored) {
        if (ch == u' ') continue;
        if (n == 2) return 0;
        c[n++] = ch.unicode();
    }
    if (n == 1)
        std::swap(c[0], c[1]); // one character: a leading 0 before it
    else if (n != 2)
        return 0;
    for (const char16_t d : c)
        if (d < u'0' || d > u'9') return 0;
    const int code = (c[0] - u'0') * 10 + (c[1] - u'0');
    return code >= 1 && code <= recipe_cat_count ? code : 0;
}

} // namespace pt

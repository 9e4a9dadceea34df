#pragma once
#include <QString>

#include "recipes/recipe_store.h"

namespace pt {

// A number as text with room for its sign: " 12", " 0", "-1".
QString num_text(long n);

// The text of an ingredient line: quantity, measure, item and comment, outer blanks removed,
// each only when not empty, joined by blanks (a line of quantity and measure ends in a blank).
QString ingred_line_text(const ingred_row& row);

// The capitals A to Z of a line's text and its other characters.
struct char_counts {
    int caps = 0, others = 0;
};
char_counts count_chars(const QString& text);

// The line's Tag: others "^" capitals "^" item, the counts with room for their sign.
QString ingred_tag(const QString& text, const QString& item);

// The body's text gains the degree sign when it ends in one of the oven temperatures.
QString with_degree_sign(const QString& text);
// Backspace at the end of a temperature with its sign takes the sign and the last digit first
// (the box's own Backspace then takes one more). Returns whether the text changed.
bool backspace_degree(QString& text);

// Line breaks as the database keeps them (CR LF) and as the text box holds them (LF).
QString to_crlf(const QString& text);
QString from_crlf(const QString& text);

} // namespace pt

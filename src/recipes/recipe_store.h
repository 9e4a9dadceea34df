#pragma once
#include "core/recipe_cats.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace pt {

// Outer blanks removed (blanks only: line breaks at either end of a body are the user's).
QString trim_blanks(const QString& s);

// The body stored and shown for a recipe without instructions (line breaks CR LF); a new recipe
// starts with it.
const QString& recipe_help_text();

// A recipe as the tree shows it.
struct recipe_entry {
    short key = 0;
    QString name; // as stored
    QString cat;  // as stored
};
// Every recipe with a positive key, by its name as shown (outer blanks aside), without regard
// to case.
std::vector<recipe_entry> recipes_by_name();

// The recipe's name, body and category as stored; nothing when the key names no recipe.
struct recipe_row {
    QString name, body, cat;
};
std::optional<recipe_row> recipe_of(short key);

// One ingredient line as stored.
struct ingred_row {
    short key = 0;
    short item_ref = -1;
    QString item, qty, measure, comment;
};
// The recipe's lines in their order (equal positions by key), after storing their positions
// as 0, 1, 2 ... so that gaps and duplicates left by earlier changes are closed.
std::vector<ingred_row> lines_renumbered(short recipe);

// Stores the page's title and body. A title of blanks keeps the stored name; an empty body
// stores the help text. False, and nothing stored, when the key names no recipe.
bool store_recipe_page(short key, const QString& title, const QString& body);

// Removes the recipe and every one of its lines, together.
void delete_recipe(short key);

// Files the recipe under another category code.
void set_recipe_cat(short key, const QString& code);

// The stock item's name exactly as stored; empty when no stock item has the key.
QString get_ingred_name(short item);
// The tooltip of a line linked to the stock item: its name, " - " and its status words; the
// status words alone when there is no name of two characters or more (a non-stock line).
QString get_ttt(short item);
// The same from the item's name and its status words, already read.
QString ttt_text(const QString& item_name, const QString& status);

// The stored name of a recipe, or nothing when no recipe has that key.
std::optional<QString> recipe_name(short recipe_key);

// A new recipe of the category code "01" to "15"; its key.
short insert_recipe(const QString& name, const QString& cat_code, const QString& body);

// One ingredient line as stored; nothing when no line has the key.
std::optional<ingred_row> ingred_of(short key);

// The columns of a stored line to write; those left empty keep their value. Texts are stored
// without outer blanks, an empty one as one blank, a measure cut to its first 20 characters.
struct ingred_fields {
    std::optional<QString> qty = {}, measure = {}, item = {}, comment = {};
    std::optional<short> item_ref = {};
};
// A measure as it is stored: its first 20 characters, without outer blanks.
QString stored_measure(const QString& measure);
// Writes the line's given columns in one statement; false when no line has the key.
bool update_ingred(short key, const ingred_fields& f);

// A new line of the recipe, its texts stored as update_ingred stores them, at place order; its key.
short insert_ingred(short recipe, short item_ref, const ingred_row& texts, short order);

// Whether the stock item is linked to a line of the recipe.
bool item_on_recipe(short item, short recipe);

// Stores the lines' places: the line keyed keys[j] at place j, together; keys with no line are
// passed over.
void store_line_orders(const std::vector<short>& keys);

// Removes one line and renumbers the lines left of its recipe 0, 1, 2 ..., together; false
// (and nothing changed) when no line has the key.
bool delete_ingred(short key);

// The stock item a typed ingredient name stands for: the name without apostrophes and outer
// blanks, a final s dropped when more than one letter is left, equal without regard to case to
// an item's name or to that name with an s; one named as typed comes first. -1 when none.
short stock_item_for_name(const QString& typed);

// The stock items whose name begins with the text, without regard to case and with no character
// of it a wildcard, by name: (key, name as stored).
std::vector<std::pair<short, QString>> stock_items_beginning(const QString& prefix);

} // namespace pt

#pragma once
#include "lists/entry_store.h"
#include "output/recipe_engine.h"

#include <QDate>
#include <vector>

class QWidget;

namespace pt {

class recipe_page;

// The recipe as the page shows it now, edits not yet stored included; the tip text of a recipe
// without instructions is no part of it.
recipe_doc recipe_doc_of(const recipe_page& page);

// The recipe's line slots as the exports write them: its lines, or one empty slot for a recipe
// without lines.
QStringList line_slots(const recipe_doc& doc);

// The entries a list export shows: those of the list (of every list below 1), ordered by item
// name, only the buy-it ones when asked.
std::vector<entry_row> export_rows(short list, bool buy_it_only);

// The coupon mark of an entry: none without a coupon, else whether it ran out before today.
enum class coupon { none, valid, expired };
coupon coupon_of(const entry_row& e, const QDate& today);

// What both exports ask first: the anti-virus notice while it is due, then for a list which
// entries to take (0 cancelled, 1 buy-it entries only, 2 all). Returns 2 for a recipe.
short ask_export(QWidget* owner, bool list);

} // namespace pt

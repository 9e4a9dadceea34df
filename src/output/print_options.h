#pragma once

#include <QString>

namespace pt {

// The list print options as the print setup window stores them (section "reports"). They are
// read where a print or preview needs them, so that every page follows the choices of the moment.
struct print_options {
    short order = 1;         // 0 alphabetic by item, 1 grouped by category, 2 grouped by aisle
    short columns = 2;       // 1 or 2
    bool buy_it_only = true; // only the entries ticked to buy
    short size = 0;          // type size: 0 Small, 1 Medium, 2 Large
};

// The stored options; a value that is missing, not a number or out of range gives its default.
print_options read_print_options();

// A stored print option as a whole number; anything else gives the default.
short print_option(const QString& text, short def);

// Rows in one column of a printed list page at a type size (35, 32, 27).
int rows_per_column(int size);

} // namespace pt

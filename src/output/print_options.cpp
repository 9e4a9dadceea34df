/*
 * Reads the four list print options from the stored preferences, each with a default given as
 * text, and turns each into a value within its range.
 */
#include "print_options.h"

#include "core/prefs.h"
#include "platform/twips.h"

namespace pt {

short print_option(const QString& text, short def) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Text that is not a number, or one like 40000 that exceeds a short, gives the default.
    if (!ok || v < -32768 || v > 32767) return def;
    return short(to_int16(v));
}

print_options read_print_options() {
    const std::vector<QString> v = prefs({{pk::report_sort, QStringLiteral("1")},
                                          {pk::report_col_ct, QStringLiteral("2")},
                                          {pk::report_active, QStringLiteral("1")},
                                          {pk::report_size, QStringLiteral("0")}});
    print_options o;
    o.order = print_option(v[0], 1);
    // An order outside 0 to 2, such as 5, becomes 1.
    if (o.order < 0 || o.order > 2) o.order = 1;
    // Anything but one column is two, as the window's own reading treats it.
    o.columns = print_option(v[1], 2) == 1 ? 1 : 2;
    o.buy_it_only = print_option(v[2], 1) == 1;
    o.size = print_option(v[3], 0);
    if (o.size < 0 || o.size > 2) o.size = 0;
    return o;
}

int rows_per_column(int size) {
    // Size 2 gives 27 rows and 1 gives 32; any other value, 0 included, gives 35.
    return size == 2 ? 27 : size == 1 ? 32 : 35;
}

} // namespace pt

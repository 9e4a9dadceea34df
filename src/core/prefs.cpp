/*
 * Reads and writes preferences in the pref_app store, turning a store's app_error into the
 * caller's default on reads and ignoring it on writes. prefs() asks for all values at one opening
 * and falls back to one pref() each when that fails. First-run defaults go out in one batch write,
 * either all of them or only those the store lacks.
 */
#include "prefs.h"

#include "core/settings.h"

namespace pt {

namespace {
QString section_of(const pref_key& k) {
    return QString::fromLatin1(k.section);
}
QString key_of(const pref_key& k) {
    return QString::fromLatin1(k.key);
}
} // namespace

QString pref(const pref_key& k, const QString& def) {
    try {
        // Any app_error, whether on opening or on reading, yields def, so a caller always gets a
        // string.
        return reg_read(pref_app, section_of(k), key_of(k), def);
    } catch (const app_error&) {
        return def;
    }
}

std::vector<QString> prefs(const std::vector<pref_ask>& asked) {
    std::vector<reg_value> values;
    values.reserve(asked.size());
    for (const pref_ask& a : asked)
        values.push_back({section_of(a.key), key_of(a.key), a.def});
    try {
        return reg_read_all(pref_app, values);
    } catch (const app_error&) {
        // One value that cannot be read leaves the others as read: each on its own.
        std::vector<QString> out;
        for (const pref_ask& a : asked)
            out.push_back(pref(a.key, a.def));
        return out;
    }
}

void write_pref(const pref_key& k, const QString& value) {
    try {
        reg_write(pref_app, section_of(k), key_of(k), value);
    } catch (const app_error&) {
    }
}

namespace {
// The values written at first run; pk::sort_r has no entry, so its readers always fall back on
// their own default.
const std::pair<pref_key, const char*> first_run[] = {
    {pk::fheight, "8000"},  {pk::fwidth, "9000"},     {pk::wstate, "2"},
    {pk::seprtr, "4000"},   {pk::sort, "cat"},        {pk::alist, "0"},
    {pk::arcp, "0"},        {pk::tv_view, "1"},       {pk::lv_view, "1"},
    {pk::s_all, "0"},       {pk::font, "9"},          {pk::report_col_ct, "2"},
    {pk::report_sort, "1"}, {pk::report_sort_r, "1"}, {pk::report_active, "1"},
    {pk::report_size, "0"}, {pk::load, "load"},       {pk::aisle, "1"},
    {pk::cpn, "1"},         {pk::color, "3"},         {pk::av_warn, "0"},
    {pk::clean, "0"},
};

// With only_missing, each key is checked on its own with reg_has; when nothing is missing, no
// write is made at all. The app_error from reg_write_all is not caught here, so set_reg and
// complete_reg raise it.
void write_first_run(bool only_missing) {
    std::vector<reg_value> values;
    for (const auto& [k, value] : first_run)
        if (!only_missing || !reg_has(pref_app, section_of(k), key_of(k)))
            values.push_back({section_of(k), key_of(k), QString::fromLatin1(value)});
    if (!values.empty()) reg_write_all(pref_app, values);
}
} // namespace

void set_reg() {
    write_first_run(false);
}

void complete_reg() {
    write_first_run(true);
}

} // namespace pt

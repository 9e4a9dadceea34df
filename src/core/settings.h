#pragma once
#include <QString>
#include <functional>

#include "platform/errors.h"

namespace pt {

// The preference store: string values in <config folder>/<app>.ini, one group per section.
// Both raise app_error with the numbers below.
void reg_write(const QString& app, const QString& section, const QString& key,
               const QString& value);
QString reg_read(const QString& app, const QString& section, const QString& key,
                 const QString& def);

// Tests watch what is stored, in order; nullptr stops watching.
using reg_observer =
    std::function<void(const QString& section, const QString& key, const QString& value)>;
void set_reg_observer(reg_observer o);

// The file that holds an application's preferences.
QString reg_file(const QString& app);

constexpr long err_app_empty = err_base + 1000;
constexpr long err_section_empty = err_base + 1001;
constexpr long err_key_empty = err_base + 1002;
constexpr long err_store = err_base + 2000; // + result code or value type

// Result codes and value types of the store, in the numbering callers know.
constexpr long rc_not_found = 2;
constexpr long rc_access_denied = 5;
constexpr long rc_invalid_data = 13;
constexpr long type_binary = 3;
constexpr long type_dword = 4;
constexpr long type_multi_string = 7;

// The application name every preference lives under.
inline const QString pref_app = QStringLiteral("pntrva");

// Reads a preference as a number: the value of the leading number in the text, 0 when none.
double pref_number(const QString& text);

} // namespace pt

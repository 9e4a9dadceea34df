#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "platform/errors.h"

namespace pt {

// The preference store: string values in <config folder>/<app>.ini, one group per section.
// Both raise app_error with the numbers below.
void reg_write(const QString& app, const QString& section, const QString& key,
               const QString& value);
QString reg_read(const QString& app, const QString& section, const QString& key,
                 const QString& def);
// Whether the value is stored at all.
bool reg_has(const QString& app, const QString& section, const QString& key);

// Several values stored as one replacement of the file: all of them or, when the process dies
// or the store refuses, none.
struct reg_value {
    QString section, key, value;
};
void reg_write_all(const QString& app, const std::vector<reg_value>& values);
// Several values read at one opening of the store, each as reg_read would read it (the asked
// value is its default), in the order asked; raises as reg_read would at the first failure.
std::vector<QString> reg_read_all(const QString& app, const std::vector<reg_value>& asked);

// Tests watch what is stored, in order; nullptr stops watching.
using reg_observer =
    std::function<void(const QString& section, const QString& key, const QString& value)>;
void set_reg_observer(reg_observer o);

// The file that holds an application's preferences.
QString reg_file(const QString& app);

// At the start of the one running instance: removes what ended processes left beside the store
// (the new files of a replacement, under the store's own name for them, and a lock nobody holds),
// and trims a store grown past what the program could have written (bigger than reg_file_limit)
// to the sections it keeps ("prefs" and "reports", without lines longer than any value of its
// own), so that storing a value does not take as long as reading the junk. The trim holds the
// store's lock as a store does; without it the file stays as it is.
void tidy_reg(const QString& app);
constexpr qint64 reg_file_limit = 256 * 1024;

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
// A whole number from a preference: the leading number without its fraction when it lies in
// lo to hi, def when it does not or there is none.
long pref_long(const QString& text, long lo, long hi, long def);

} // namespace pt

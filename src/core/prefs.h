#pragma once
#include <QString>
#include <vector>

namespace pt {

// A preference's place in the store: its section and key.
struct pref_key {
    const char* section;
    const char* key;
};

// Every preference the program keeps. Each reader gives its own default where it reads.
namespace pk {
constexpr pref_key fheight{"prefs", "fheight"};
constexpr pref_key fwidth{"prefs", "fwidth"};
constexpr pref_key wstate{"prefs", "wstate"};
constexpr pref_key seprtr{"prefs", "seprtr"};
constexpr pref_key sort{"prefs", "sort"};
constexpr pref_key sort_r{"prefs", "sort_r"};
constexpr pref_key alist{"prefs", "alist"};
constexpr pref_key arcp{"prefs", "arcp"};
constexpr pref_key tv_view{"prefs", "tv_view"};
constexpr pref_key lv_view{"prefs", "lv_view"};
constexpr pref_key s_all{"prefs", "s_all"};
constexpr pref_key font{"prefs", "font"};
constexpr pref_key load{"prefs", "load"};
constexpr pref_key aisle{"prefs", "aisle"};
constexpr pref_key cpn{"prefs", "cpn"};
constexpr pref_key color{"prefs", "color"};
constexpr pref_key av_warn{"prefs", "av_warn"};
constexpr pref_key clean{"prefs", "clean"};
constexpr pref_key report_col_ct{"reports", "col_ct"};
constexpr pref_key report_sort{"reports", "sort"};
constexpr pref_key report_sort_r{"reports", "sort_r"};
constexpr pref_key report_active{"reports", "active"};
constexpr pref_key report_size{"reports", "size"};
} // namespace pk

// A preference that cannot be read must not end the program: the reader's default stands.
QString pref(const pref_key& k, const QString& def);
// Several preferences, each with its reader's default, read at one opening of the store: the
// same values as one pref() each.
struct pref_ask {
    pref_key key;
    QString def;
};
std::vector<QString> prefs(const std::vector<pref_ask>& asked);
// A preference that cannot be stored is not worth ending the program for either.
void write_pref(const pref_key& k, const QString& value);

// Writes every first-run preference, the marker "load" after the values it stands for, as one
// replacement of the store. Raises app_error when the store refuses.
void set_reg();
// A later start: writes the first-run values that are missing (a store from before they were all
// written at once, or edited by hand). Raises app_error when the store refuses.
void complete_reg();

} // namespace pt

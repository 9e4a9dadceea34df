#pragma once
#include "output/export_source.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace pt {

class main_frame;

// The user's text as RTF: "\", "{" and "}" escaped, a tab as "\tab ", characters of the code page
// the header declares (1252) beyond ASCII as \'hh, any other as \uN? (UTF-16 units, signed). Line
// breaks pass unchanged.
QByteArray rtf_text(const QString& text);

// The documents, their lines ending in CR LF.
QByteArray recipe_rtf(const recipe_doc& doc);
QByteArray list_rtf(const QString& list_name, const std::vector<entry_row>& rows,
                    const QDate& today);

// Writes the recipe on the page (r_or_l 0) or the shown list (any other value) as recipe.rtf or
// list.rtf in the application folder and opens it with the desktop's program for it.
void send_to_rtf(main_frame& w, int r_or_l);

} // namespace pt

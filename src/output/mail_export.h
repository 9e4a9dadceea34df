#pragma once
#include "output/export_source.h"

#include <QDate>
#include <QString>
#include <vector>

namespace pt {

class main_frame;

// A list's mail text: the name and " list", the header of padded captions, one line of fixed
// columns an entry (item, description, quantity, aisle, "CPN" or "[CPN]" once expired). Lines end
// in CR LF.
QString list_mail_body(const QString& list_name, const std::vector<entry_row>& rows,
                       const QDate& today);
// A recipe's mail text: its name, an empty line, each line slot, an empty line, the instructions.
QString recipe_mail_body(const recipe_doc& doc);

// Hands the recipe on the page (r_not_l) or the shown list to the mail program as a new message.
void send_to_email(main_frame& w, bool r_not_l);

} // namespace pt

#pragma once
#include <QString>

namespace pt {

// The program's name, as the program sets it at start: the default caption of the boxes, and the
// root of the names below.
void set_app_name(const QString& name);
QString app_name();

// The application folder: $<NAME>_HOME (the name in capitals) when set, else the executable's
// folder, no trailing slash.
QString app_folder();
// The user's configuration folder ($XDG_CONFIG_HOME or ~/.config), read at each call.
QString config_folder();

} // namespace pt

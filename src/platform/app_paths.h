#pragma once
#include <QString>

namespace pt {

// The application folder: $PANTROVA_HOME when set, else the executable's folder, no trailing slash.
QString app_folder();
// The user's configuration folder ($XDG_CONFIG_HOME or ~/.config), read at each call.
QString config_folder();

} // namespace pt

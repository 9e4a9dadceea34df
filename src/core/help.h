#pragma once
#include <QString>

namespace pt {

// The help page the program ships: help/pthelp.html in the application folder.
QString help_file();

// The help command: opens the help page with the program registered for it without waiting,
// or says that it is missing.
void help_launch();

} // namespace pt

#pragma once
#include <QString>

class QWidget;

namespace pt {

// The help page the program ships: help/pthelp.html in the application folder.
QString help_file();

// Opens the help page with the program registered for it without waiting; when that program
// cannot be started or gives up, says so, naming the file, over owner while it is open.
void open_help(QWidget* owner);

// The help command: opens the help page as open_help does, or says that it is missing.
void help_launch(QWidget* owner = nullptr);

} // namespace pt

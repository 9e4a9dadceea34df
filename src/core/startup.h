#pragma once
#include <QString>
#include <functional>

namespace pt {

// The program's name.
inline const QString product_name = QStringLiteral("Pantrova");

// Gives the platform layer what is the program's own: its name and its drawings. Before any window.
void prepare_platform();

// The start procedure: creates the application, loads the main window and runs the message loop.
int Main(int argc, char** argv);

// Creates and loads the main window; an error during the load ends in the fatal-error box and
// the end of the process.
void load_main_window();

// The text of the fatal-error box.
QString fatal_text(long number, const QString& description);

// Runs a user action from an event handler. A database failure inside it (its transaction has
// stored nothing) ends in the fatal-error box and the end of the process, as an error during the
// load does; nothing of it leaves the handler. False when the action failed.
bool run_action(const std::function<void()>& action);

} // namespace pt

#pragma once
#include "core/actions.h"

namespace pt {

// Gives the platform layer what is the program's own: its name and its drawings. Before any window.
void prepare_platform();

// SIGTERM and SIGHUP close the main window as its close box does. Once, with the application made.
void close_on_termination_request();

// The start procedure: creates the application, loads the main window and runs the message loop.
int Main(int argc, char** argv);

// Creates and loads the main window; an error during the load ends in the fatal-error box and
// the end of the process.
void load_main_window();

} // namespace pt

#pragma once

namespace pt {

// The start procedure: creates the application, loads the main window and runs the message loop.
int Main(int argc, char** argv);

} // namespace pt

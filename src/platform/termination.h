#pragma once
#include <functional>

namespace pt {

// Runs fn from the event loop when the process is asked to end: SIGTERM (kill, the session's end)
// and SIGHUP (the terminal or the session gone). The signal handler itself only wakes the loop.
// Call once, with an application object made.
void on_termination_request(std::function<void()> fn);

} // namespace pt

#pragma once
#include <functional>

namespace pt {

// Ends the program ("must shut down", a second instance, the close of the main window). The real
// terminator ends the process at once; its exit handlers release the instance lock. Tests replace
// it with one that only records the end. Either way the caller returns right after the call and
// runs nothing more of what it was doing.
void end_program(int code = 0);

using terminator = std::function<void(int)>;
// nullptr restores the real one.
void set_terminator(terminator t);

} // namespace pt

#pragma once
#include <functional>

namespace pt {

// Ends the process at once ("must shut down", a second instance). Tests replace it with one that
// throws program_ended, so the code after the call does not run.
[[noreturn]] void end_program(int code = 0);

struct program_ended {
    int code;
};

using terminator = std::function<void(int)>;
// A replacement must not return normally (it should throw); nullptr restores the real one.
void set_terminator(terminator t);

} // namespace pt

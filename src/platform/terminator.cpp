/*
 * Keeps one process-wide terminator; end_program calls it when one is set, else exits with the
 * code.
 */
#include "terminator.h"

#include <cstdlib>

namespace pt {

namespace {
terminator& current() {
    static terminator t;
    return t;
}
} // namespace

void set_terminator(terminator t) {
    current() = std::move(t);
}

void end_program(int code) {
    if (current()) {
        current()(code);
        return;
    }
    std::exit(code);
}

} // namespace pt

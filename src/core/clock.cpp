/*
 * Answers "now" from the clock a test set, or from the system clock when none is set.
 */
#include "clock.h"

namespace pt {

namespace {
clock_source& source() {
    // A function-local static exists before its first use, even when called during start-up.
    static clock_source c;
    return c;
}
} // namespace

QDateTime now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

QDate today() {
    return now().date();
}

void set_clock(clock_source c) {
    source() = std::move(c);
}

} // namespace pt

/*
 * A function-local static holds the process's single app_state; g returns it and reset_app_state
 * overwrites it.
 */
#include "app_state.h"

namespace pt {

namespace {
app_state& instance() {
    static app_state s;
    return s;
}
} // namespace

app_state& g() {
    return instance();
}
void reset_app_state() {
    instance() = app_state{};
}

} // namespace pt

#include "application.h"

namespace pt {

namespace {
failure_handler& current() {
    static failure_handler h;
    return h;
}
unsigned long refusals = 0;
} // namespace

void note_refusal() {
    ++refusals;
}

unsigned long refusals_noted() {
    return refusals;
}

void set_failure_handler(failure_handler h) {
    current() = std::move(h);
}

void handle_failure(std::exception_ptr e) {
    if (!current()) std::rethrow_exception(e);
    current()(std::move(e));
}

application::application(int& argc, char** argv) : QApplication(argc, argv) {}

bool application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handle_failure(std::current_exception());
        return false;
    }
}

} // namespace pt

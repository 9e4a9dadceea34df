/*
 * Routes every event through application::notify, which passes any exception from its delivery to
 * the installed failure handler. It also counts refused actions and takes a snapshot of that count
 * as each outermost mouse press arrives.
 */
#include "application.h"

#include "key_events.h"

namespace pt {

namespace {
failure_handler& current() {
    static failure_handler h;
    return h;
}
unsigned long refusals = 0;
// The count as the press being delivered came in, before anything it set off (the focus it
// moves out of an editor) could be refused.
unsigned long refusals_before_press = 0;
int presses_in_delivery = 0;

struct press_delivery {
    const bool press;
    explicit press_delivery(const QEvent* e)
        : press(e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        // Only the outermost press takes the snapshot, so a press delivered while another is still
        // in delivery keeps the earlier count.
        if (press && presses_in_delivery++ == 0) refusals_before_press = refusals;
    }
    ~press_delivery() {
        if (press) --presses_in_delivery;
    }
};
} // namespace

unsigned long refusals_at_press() {
    return refusals_before_press;
}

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
    // With no handler installed, the exception is rethrown and leaves notify as if it had never
    // been caught.
    if (!current()) std::rethrow_exception(e);
    current()(std::move(e));
}

application::application(int& argc, char** argv) : QApplication(argc, argv) {
    key_detail::install();
}

bool application::notify(QObject* receiver, QEvent* event) {
    const press_delivery delivery(event);
    try {
        const key_detail::delivery key(receiver, event);
        if (key.taken()) return true;
        return QApplication::notify(receiver, event);
    } catch (...) {
        handle_failure(std::current_exception());
        return false;
    }
}

} // namespace pt

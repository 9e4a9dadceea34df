#pragma once
#include <QApplication>
#include <exception>
#include <functional>

namespace pt {

// The application object. An exception that leaves the handler of an event (a click, a key, a
// timer, a queued call) never unwinds through Qt's event loop, which cannot carry it and would
// end the process: it goes to the failure handler instead, and the loop goes on.
class application : public QApplication {
  public:
    application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

using failure_handler = std::function<void(std::exception_ptr)>;
// What receives those failures; nullptr restores the default, which ends the process as an
// uncaught exception would.
void set_failure_handler(failure_handler h);
// Hands a caught failure to the handler.
void handle_failure(std::exception_ptr e);
// Runs an application event filter's work. A handler's failure is caught here, before it could
// unwind through Qt's event delivery, which frees its copies of the event only on a normal
// return; the event then counts as taken.
template <class Work> bool guarded_filter(Work&& work) {
    try {
        return work();
    } catch (...) {
        handle_failure(std::current_exception());
        return true;
    }
}
// Counts an action refused with a message (another program holding the database, its disk, a
// full table), wherever it was caught; what follows an input that met one (the release of a
// refused press) can tell by the count.
void note_refusal();
unsigned long refusals_noted();
// The count as the last mouse press came in, before it was delivered.
unsigned long refusals_at_press();

} // namespace pt

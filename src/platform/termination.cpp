/*
 * Turns SIGTERM and SIGHUP into a call of fn on the event loop: the handler writes one byte into
 * one end of a socket pair, and a notifier on the other end wakes the loop, reads the byte back
 * and runs fn.
 */
#include "termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pt {

namespace {
int wake_fd[2] = {-1, -1};

void on_signal(int) {
    const char b = 1;
    // Nothing but a write is safe here; a full pipe means a wake is pending already.
    [[maybe_unused]] const ssize_t n = ::write(wake_fd[0], &b, 1);
}
} // namespace

void on_termination_request(std::function<void()> fn) {
    // A second call, or a socket pair that cannot be made, returns without installing anything, so
    // the first fn stays the only one.
    if (wake_fd[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, wake_fd) != 0) return;
    auto* notifier =
        new QSocketNotifier(wake_fd[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fn = std::move(fn)] {
        char b;
        [[maybe_unused]] const ssize_t n = ::read(wake_fd[1], &b, 1);
        fn();
    });
    struct sigaction sa = {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

} // namespace pt

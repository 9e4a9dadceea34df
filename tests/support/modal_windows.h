#pragma once
#include <QDialog>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

class QAction;

namespace pt::test {

// Modal windows answered by the test. Each answer waits for the next window of its class that
// opens through exec_modal: the window is shown (not run in a loop of its own) and the answer gets
// it, to fill it and press its buttons as a user would; what those buttons leave as the window's
// result is what exec_modal gives. A modal window that no answer waits for fails the test at once
// with its class and title and is rejected; one left open by its answer fails it too.
namespace detail {
struct window_answer {
    std::string class_name;
    std::function<bool(QDialog&)> matches;
    std::function<void(QDialog&)> run;
};
void expect_window(window_answer a);
} // namespace detail

template <class T> void on_next_window(std::function<void(T&)> fn) {
    static_assert(std::is_base_of_v<QDialog, T>, "modal windows are dialogs");
    detail::expect_window({T::staticMetaObject.className(),
                           [](QDialog& d) { return dynamic_cast<T*>(&d) != nullptr; },
                           [fn = std::move(fn)](QDialog& d) { fn(static_cast<T&>(d)); }});
}

// Answers still waiting for their window; forget_windows drops them.
std::vector<std::string> windows_pending();
void forget_windows();
// While set, a message box shown for real by a case is its own to answer, not a stray.
void leave_boxes_up(bool on);

// Answers modal windows for the whole test program, and fails a test at once when a modal window
// opens outside exec_modal (a QDialog::exec of its own would wait for a user forever).
void install_window_script();

// Triggers a command as the user would choose it. A disabled or hidden command (or one in a
// disabled or hidden menu) cannot be chosen: that fails the test and nothing is triggered.
bool trigger_enabled(QAction* action);

} // namespace pt::test

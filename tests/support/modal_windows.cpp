#include "modal_windows.h"

#include "platform/modal.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <gtest/gtest.h>

namespace pt::test {

namespace {
std::deque<detail::window_answer>& answers() {
    static std::deque<detail::window_answer> a;
    return a;
}

// The windows being answered right now: shown without a loop of their own, so not strays.
std::vector<QPointer<QDialog>>& answering() {
    static std::vector<QPointer<QDialog>> a;
    return a;
}

std::string describe(const QDialog& d) {
    return std::string(d.metaObject()->className()) + " \"" + d.windowTitle().toStdString() + '"';
}

int answer_window(QDialog& window) {
    auto& queue = answers();
    auto it = std::find_if(queue.begin(), queue.end(),
                           [&](detail::window_answer& a) { return a.matches(window); });
    if (it == queue.end()) {
        ADD_FAILURE() << "modal window " << describe(window) << " opened and nothing answered it";
        return QDialog::Rejected;
    }
    const detail::window_answer a = *it;
    queue.erase(it);

    // As exec() does: modal to the application unless the window asked for less, result reset.
    const bool set_modality = window.windowModality() == Qt::NonModal;
    if (set_modality) window.setWindowModality(Qt::ApplicationModal);
    window.setResult(0);
    QPointer<QDialog> guard(&window);
    {
        answering().emplace_back(&window);
        struct done {
            ~done() { answering().pop_back(); } // also when the answer throws
        } d;
        window.show();
        a.run(window);
    }
    if (!guard) return QDialog::Rejected;
    if (window.isVisible()) {
        ADD_FAILURE() << "modal window " << describe(window) << " was left open by its answer";
        window.reject();
    }
    if (set_modality) window.setWindowModality(Qt::NonModal);
    return window.result();
}

bool boxes_left_up = false;

// A dialog running its own exec() loop in a test waits for a user who never comes: reject it.
void reject_strays() {
    if (QThread::currentThread()->loopLevel() == 0) return;
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    if (boxes_left_up && qobject_cast<QMessageBox*>(d)) return;
    for (const auto& a : answering())
        if (a == d) return;
    ADD_FAILURE() << "modal window " << describe(*d) << " opened outside exec_modal";
    d->reject();
}
} // namespace

namespace detail {
void expect_window(window_answer a) {
    answers().push_back(std::move(a));
}
} // namespace detail

std::vector<std::string> windows_pending() {
    std::vector<std::string> names;
    for (const auto& a : answers())
        names.push_back(a.class_name);
    return names;
}

void forget_windows() {
    answers().clear();
}

void leave_boxes_up(bool on) {
    boxes_left_up = on;
}

void install_window_script() {
    set_modal_responder(answer_window);
    auto* watch = new QTimer(qApp);
    watch->setInterval(100);
    QObject::connect(watch, &QTimer::timeout, reject_strays);
    watch->start();
}

namespace {
// Whether a command can be reached: it is enabled and shown, and so is one of the menus it sits
// in (the same command may stand in several), up to the menu bar.
bool reachable(const QAction* action, std::string& why, int depth = 0) {
    const std::string name = action->objectName().isEmpty() ? action->text().toStdString()
                                                            : action->objectName().toStdString();
    // A hidden action also reads as disabled: ask about the hiding first.
    if (!action->isVisible())
        why = name + " is hidden";
    else if (!action->isEnabled())
        why = name + " is disabled";
    if (!why.empty()) return false;
    if (depth > 8) return true;
    bool in_menu = false;
    for (QObject* o : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(o);
        if (!menu || menu->menuAction() == action) continue;
        in_menu = true;
        std::string menu_why;
        if (reachable(menu->menuAction(), menu_why, depth + 1)) return true;
        why = menu_why;
    }
    return !in_menu;
}
} // namespace

bool trigger_enabled(QAction* action) {
    if (!action) {
        ADD_FAILURE() << "no command to trigger";
        return false;
    }
    std::string why;
    if (!reachable(action, why)) {
        ADD_FAILURE() << "cannot choose " << action->text().toStdString() << ": " << why;
        return false;
    }
    action->trigger();
    return true;
}

} // namespace pt::test

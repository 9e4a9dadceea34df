#include "actions.h"

#include "core/db.h"
#include "platform/app_paths.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/errors.h"
#include "platform/termination.h"
#include "platform/terminator.h"

#include <QDir>
#include <QScopedValueRollback>
#include <QTimer>

namespace pt {

namespace {
std::function<void()> refusal_follow_up;
bool refusal_up = false;

// The folder the refusals of the disk name, as the user finds it.
QString database_folder() {
    return QDir::toNativeSeparators(app_folder() + QStringLiteral("/ptdata"));
}
} // namespace

bool refusal_shown() {
    return refusal_up;
}

void set_refusal_follow_up(std::function<void()> follow_up) {
    refusal_follow_up = std::move(follow_up);
}

QString fatal_text(long number, const QString& description) {
    // A number that is not negative keeps a blank in the place of its sign.
    const QString n =
        number < 0 ? QString::number(number) : QStringLiteral(" ") + QString::number(number);
    return QStringLiteral("Pantrova encountered an error\rAnd must shut down\r\rError ") + n +
           QStringLiteral(": ") + description;
}

bool run_action(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (...) {
        handle_failure(std::current_exception());
        return false;
    }
}

QString held_elsewhere_text() {
    return QStringLiteral("The database is in use by another program\r(a backup or synchronisation "
                          "tool, a database shell or another copy of Pantrova).\r\rNothing was "
                          "changed. Please try again when that program has finished.");
}

QString disk_full_text() {
    return QStringLiteral("The disk holding the database is full\r(") + database_folder() +
           QStringLiteral(").\r\rNothing was changed. Please try again when space has been freed "
                          "on it.");
}

QString folder_read_only_text() {
    return QStringLiteral("The folder of the database cannot be written\r(") + database_folder() +
           QStringLiteral(").\r\rNothing was changed. Please try again when it can be written.");
}

QString table_full_text(const app_error& e) {
    return e.description + QStringLiteral("\r\rNothing was added.");
}

bool report_refusal(const app_error& e) {
    if (table_full(e)) {
        note_refusal();
        msg_box(table_full_text(e), ok_only, exclamation, product_name);
        return true;
    }
    if (!held_elsewhere(e) && !disk_refused(e)) return false;
    note_refusal();
    // One action may meet the refusal in several handlers (a click and the focus it moves): the
    // user hears of it once. The flag falls when the event loop takes the next event.
    static bool told = false;
    if (!told) {
        told = true;
        const QScopedValueRollback<bool> up(refusal_up, true);
        msg_box(held_elsewhere(e) ? held_elsewhere_text()
                : disk_full(e)    ? disk_full_text()
                                  : folder_read_only_text(),
                ok_only, exclamation, product_name);
        QTimer::singleShot(0, [] { told = false; });
    }
    if (refusal_follow_up) refusal_follow_up();
    return true;
}

void report_failure(std::exception_ptr failure) {
    long number = -2147467259L; // unspecified failure
    QString description;
    try {
        std::rethrow_exception(failure);
    } catch (const app_error& e) {
        if (report_refusal(e)) return;
        number = e.number;
        description = e.description;
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        description = QStringLiteral("Unknown failure");
    }
    // The box's own window takes the activation, and a handler that runs then (the page saved as
    // the window goes inactive) may fail the same way: the program is ending, its box is up.
    static bool ending = false;
    if (ending) return;
    ending = true;
    msg_box(fatal_text(number, description), ok_only, no_icon, product_name);
    end_program(1);
    ending = false; // only a test's terminator returns
}

} // namespace pt

#pragma once
#include <QString>
#include <exception>
#include <functional>

#include "platform/errors.h"

namespace pt {

// The program's name.
inline const QString product_name = QStringLiteral("Pantrova");

// The text of the fatal-error box.
QString fatal_text(long number, const QString& description);

// Runs a user action from an event handler; nothing of a failure inside it leaves the handler.
// False when the action failed; the failure went to report_failure.
bool run_action(const std::function<void()>& action);

// The one error path of the program's handlers (run_action, and every event through the
// application object). Another program holding the database, its disk refusing the write, or a
// full table, is refused by report_refusal and the program runs on; any other failure ends in
// the fatal-error box (once) and the end of the process, as an error during the load does.
void report_failure(std::exception_ptr e);

// Another program holding the database, or its disk refusing the write (full, or its folder not
// writable): one message that names the cause (the same action's further refusals show none),
// and the views are brought back to what the database holds as soon as it can be read. A full
// table: a message that says so. False, showing nothing, for any other failure. In every case
// the action's transaction stored nothing.
bool report_refusal(const app_error& e);

// Whether the message of such a refusal is up. Its window takes the activation, and the focus from
// the editor the user typed in: what stores an edit as its window or editor is left asks this and
// stores nothing then. The message says that nothing was changed, and a second try would wait
// again for the same hold while the message cannot be answered. An edited page stays edited, and
// is stored when it is left after the message; the follow-up drops a grid row's or an open line's
// typing as the message is answered.
bool refusal_shown();

// What brings the views back after another program's hold or the disk refused an action; the
// shell sets it.
void set_refusal_follow_up(std::function<void()> follow_up);

// The texts of those messages.
QString held_elsewhere_text();
QString disk_full_text();
QString folder_read_only_text();
QString table_full_text(const app_error& e);

} // namespace pt

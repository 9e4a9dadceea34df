#pragma once
#include <functional>

class QDialog;

namespace pt {

// Every modal window of the program opens here: exec_modal shows the window, waits until it is
// closed and gives its result (QDialog::Accepted or Rejected), as QDialog::exec does.
int exec_modal(QDialog& window);

// What answers a modal window: the user (the default) or a script in tests, which gets the
// window instead of the user and returns its result without blocking. An empty function restores
// the user.
using modal_responder = std::function<int(QDialog&)>;
void set_modal_responder(modal_responder r);

} // namespace pt

/*
 * Opens modal windows through one stored responder, falling back to QDialog::exec when none is
 * set.
 */
#include "modal.h"

#include <QDialog>

namespace pt {

namespace {
modal_responder& responder() {
    static modal_responder r;
    return r;
}
} // namespace

void set_modal_responder(modal_responder r) {
    responder() = std::move(r);
}

int exec_modal(QDialog& window) {
    if (responder()) return responder()(window);
    return window.exec();
}

} // namespace pt

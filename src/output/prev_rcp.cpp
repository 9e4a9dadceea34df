/*
 * Builds the recipe preview: four buttons in the top strip and the requested page drawn below, the
 * window centred on a screen. A button only records the answer it stands for and closes the
 * dialog. preview_page_of runs the window modally on the stack and returns that answer after it
 * closes, so the caller decides whether to print, step a page or stop.
 */
#include "prev_rcp.h"

#include "core/shared.h"
#include "output/page_source.h"
#include "platform/errors.h"
#include "platform/modal.h"
#include "platform/twips.h"

#include <QApplication>
#include <QScreen>

namespace pt {

prev_rcp::prev_rcp(QWidget* owner, std::shared_ptr<const page_source> source, int page)
    : preview_window(owner, 10920, 7140, 555, 12240, 15840,
                     QApplication::palette().color(QPalette::Dark)),
      source_(std::move(source)) {
    setObjectName(QStringLiteral("prev_rcp"));
    setWindowTitle(QStringLiteral("Preview recipe"));
    static const char* const captions[] = {"Print", "Close", "< Prev", "Next >"};
    const long lefts[] = {420, 1245, 2460, 3300};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = command_button(frame2, QString::fromLatin1(captions[i]), i,
                                        [this, i] { Command1_Click(i); });
        set_tw_geometry(b, lefts[i], 120, 795, 345);
        b->setFocusPolicy(Qt::NoFocus);
        Command1[size_t(i)] = b;
    }
    int pages = 0;
    try {
        pages = source_->page_count();
    } catch (const app_error& e) {
        show_error(e);
    }
    // If page_count threw, pages stays 0, so "Next >" is disabled; with 3 pages and page 3, "<
    // Prev" is enabled and "Next >" is not.
    Command1[2]->setEnabled(page > 1);
    Command1[3]->setEnabled(page < pages);
    // Any page past the count gives 0, which the page draws as plain white.
    Frame1->show_page(source_, page <= pages ? page : 0);
    Form_Resize();
    // Without an owner the primary screen is used; the window's centre is moved onto the available
    // area's centre.
    if (const QScreen* s = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void prev_rcp::Command1_Click(int index) {
    // Indexed by button: 0 Print, 1 Close, 2 previous, 3 next; only Close ends the dialog as
    // Rejected.
    static const answer answers[] = {print_now, close_preview, previous_page, next_page};
    choice_ = answers[index];
    done(index == 1 ? Rejected : Accepted);
}

prev_rcp::answer preview_page_of(QWidget* owner, std::shared_ptr<const page_source> source,
                                 int page) {
    prev_rcp w(owner, std::move(source), page);
    exec_modal(w);
    return w.choice();
}

} // namespace pt

/*
 * Sends a page_source to the desktop printer as one job. The printer state from start_print is
 * checked first; then every page is drawn into the job's PDF writer, and the job is submitted only
 * after the painter has ended without error. Each failure shows an exclamation message owned by
 * parent and returns false.
 */
#include "print_job.h"

#include "output/page_source.h"
#include "platform/boxes.h"
#include "platform/desktop.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace pt {

namespace {

void tell(const QString& text, QWidget* parent) {
    msg_box(text, ok_only, exclamation, QStringLiteral("Pantrova"), parent);
}

} // namespace

bool print_pages(const page_source& source, QWidget* parent) {
    const int pages = source.page_count();
    // A source with no pages returns false without a message and without starting a job.
    if (pages < 1) return false;
    const QString not_started =
        QStringLiteral("The printer could not start printing.\rNothing was printed.");
    print_start start = desktop().start_print(source.title());
    switch (start.state) {
    case printer_state::none:
        tell(QStringLiteral("There is no printer to print on.\rInstall a printer and make it the "
                            "default printer, then try again."),
             parent);
        return false;
    case printer_state::missing:
        tell(QStringLiteral("The printer queue \"%1\" named by %2 does not exist.\rNothing was "
                            "printed.")
                 .arg(start.queue.name, start.queue.variable),
             parent);
        return false;
    case printer_state::refusing:
        tell(not_started, parent);
        return false;
    case printer_state::ready:
        break;
    }
    QPdfWriter& out = start.job->pages();
    QPainter p;
    if (!p.begin(&out)) {
        tell(not_started, parent);
        return false;
    }
    // The paper in inches times 1440 gives twips: Letter, 8.5 by 11 inches, is 12240 by 15840.
    const QRectF paper = out.pageLayout().fullRect(QPageLayout::Inch);
    const QRectF page_twips(0, 0, paper.width() * 1440, paper.height() * 1440);
    // Logical DPI over 1440 turns twips into device units: at 1200 dpi one twip is about 0.83
    // units.
    const double scale_x = out.logicalDpiX() / 1440.0, scale_y = out.logicalDpiY() / 1440.0;
    bool ok = true;
    for (int n = 1; n <= pages && ok; ++n) {
        // Every page but the first opens a new page; a failure stops drawing and reports the error
        // below.
        if (n > 1) ok = out.newPage();
        if (!ok) break;
        // Save and restore keep the scale from compounding from one page to the next.
        p.save();
        p.scale(scale_x, scale_y);
        source.draw_page(p, n, page_twips);
        p.restore();
    }
    // The pages go to the printer together, only once all are drawn.
    if (!(p.end() && ok)) {
        tell(QStringLiteral("The printer stopped with an error.\rNothing was printed."), parent);
        return false;
    }
    // A job that was drawn but not taken gives the not-started message.
    if (!start.job->submit()) {
        tell(not_started, parent);
        return false;
    }
    return true;
}

} // namespace pt

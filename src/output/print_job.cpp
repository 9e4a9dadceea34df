#include "print_job.h"

#include "output/page_source.h"
#include "platform/boxes.h"
#include "platform/desktop.h"

#include <QPainter>
#include <QPrinter>

namespace pt {

namespace {

void tell(const QString& text, QWidget* parent) {
    msg_box(text, ok_only, exclamation, QStringLiteral("Pantrova"), parent);
}

} // namespace

bool print_pages(const page_source& source, QWidget* parent) {
    const int pages = source.page_count();
    if (pages < 1) return false;
    std::unique_ptr<QPrinter> printer = desktop().printer();
    // Without a printer Qt falls back to a PDF writer that has no file to write.
    if (!printer || !printer->isValid() ||
        (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty())) {
        tell(QStringLiteral("There is no printer to print on.\rInstall a printer and make it the "
                            "default printer, then try again."),
             parent);
        return false;
    }
    printer->setFullPage(true);
    printer->setDocName(source.title());
    QPainter p;
    if (!p.begin(printer.get())) {
        tell(QStringLiteral("The printer could not start printing.\rNothing was printed."), parent);
        return false;
    }
    const QRectF paper = printer->paperRect(QPrinter::Inch);
    const QRectF page_twips(0, 0, paper.width() * 1440, paper.height() * 1440);
    const double scale_x = printer->logicalDpiX() / 1440.0,
                 scale_y = printer->logicalDpiY() / 1440.0;
    bool ok = true;
    for (int n = 1; n <= pages && ok; ++n) {
        if (n > 1) ok = printer->newPage();
        if (!ok) break;
        p.save();
        p.scale(scale_x, scale_y);
        source.draw_page(p, n, page_twips);
        p.restore();
    }
    ok = p.end() && ok && printer->printerState() != QPrinter::Error;
    if (!ok)
        tell(QStringLiteral("The printer stopped with an error.\rThe pages may not all have been "
                            "printed."),
             parent);
    return ok;
}

} // namespace pt

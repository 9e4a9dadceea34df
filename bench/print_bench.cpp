// Printing a household list of 250 entries to PDF and preparing its first preview page, each
// beside its floor: the same texts painted with QPainter, one drawText a cell, on a PDF and on a
// page-sized image.
#include "full_db.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/settings.h"
#include "output/list_canvas.h"
#include "output/list_print.h"
#include "output/print_job.h"
#include "platform/desktop.h"
#include "platform/twips.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr short bench_list = 1; // 250 entries

// The household database and a preference store with every entry printed alphabetically in two
// columns at the small size; the connection open, printing to PDF files in a folder.
struct print_session {
    QTemporaryDir root;
    QByteArray old_home = qgetenv("PANTROVA_HOME"), old_config = qgetenv("XDG_CONFIG_HOME");
    std::shared_ptr<pt::recording_desktop> desk;
    print_session() {
        const QString home = root.path() + QStringLiteral("/household");
        QDir().mkpath(home + QStringLiteral("/ptdata"));
        QString error;
        if (!pt::bench::make_household_db(QStringLiteral(PT_SCHEMA_FILE),
                                          home + QStringLiteral("/ptdata/groc.db"), &error))
            qFatal("print bench: %s", qPrintable(error));
        qputenv("PANTROVA_HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", root.path().toLocal8Bit());
        for (const auto& [k, v] :
             {std::pair{"sort", "0"}, {"col_ct", "2"}, {"active", "0"}, {"size", "0"}})
            pt::reg_write(pt::pref_app, QStringLiteral("reports"), QString::fromLatin1(k),
                          QString::fromLatin1(v));
        pt::open_conn(home);
        desk = std::make_shared<pt::recording_desktop>(root.path());
        pt::set_desktop(desk);
    }
    ~print_session() {
        pt::set_desktop(nullptr);
        pt::close_conn();
        qputenv("PANTROVA_HOME", old_home);
        qputenv("XDG_CONFIG_HOME", old_config);
    }
    // The cell texts of the list as printed, with their places on the page in twips.
    struct cell {
        QPoint at;
        QString text;
    };
    std::vector<std::vector<cell>> pages() {
        pt::list_source src(bench_list, false, pt::now());
        std::vector<std::vector<cell>> out(size_t(src.page_count()));
        // Not measured: the same texts the engine lays out, placed row by row as the canvas does.
        const auto entries =
            pt::entries_to_print(bench_list, false, false, pt::entry_order::by_item);
        const int per_page = 70;
        for (size_t i = 0; i < entries.size(); ++i) {
            const int r = int(i) % per_page, col = r / 35, row = r % 35;
            const int x = 1455 + col * 5055, y = 2775 + row * 300;
            auto& page = out[i / per_page];
            page.push_back({QPoint(x, y), entries[i].item});
            page.push_back({QPoint(x + 3240, y), entries[i].qty});
            page.push_back({QPoint(x + 3990, y), entries[i].aisle});
        }
        return out;
    }
};

print_session& session() {
    static print_session s;
    return s;
}

void clean_pdfs() {
    for (const QString& f : session().desk->printed)
        QFile::remove(f);
    session().desk->printed.clear();
}

void BM_print_list(benchmark::State& state) {
    session();
    for (auto _ : state) {
        pt::list_source src(bench_list, false, pt::now());
        if (!pt::print_pages(src)) state.SkipWithError("the print failed");
        state.PauseTiming();
        clean_pdfs();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_print_list)->Unit(benchmark::kMillisecond);

void BM_print_list_floor(benchmark::State& state) {
    const auto pages = session().pages();
    const QFont f(QStringLiteral("Liberation Sans"), 9);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(session().root.path() + QStringLiteral("/floor.pdf"));
        printer.setFullPage(true);
        QPainter p(&printer);
        p.scale(printer.logicalDpiX() / 1440.0, printer.logicalDpiY() / 1440.0);
        QFont tf = f;
        tf.setPixelSize(180);
        p.setFont(tf);
        for (size_t n = 0; n < pages.size(); ++n) {
            if (n > 0) printer.newPage();
            for (const auto& c : pages[n])
                p.drawText(c.at, c.text);
        }
        p.end();
    }
}
BENCHMARK(BM_print_list_floor)->Unit(benchmark::kMillisecond);

// The preview's first page: counted from the stored options and the entries, and drawn on a
// page-sized image at the screen's scale.
void BM_preview_page(benchmark::State& state) {
    session();
    QImage img(pt::pixels_x(11900), pt::pixels_y(15000), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pt::list_source src(bench_list, false, pt::now());
        benchmark::DoNotOptimize(src.page_count());
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(1.0 / pt::twips_per_pixel_x(), 1.0 / pt::twips_per_pixel_y());
        src.draw_page(p, 1, QRectF(0, 0, 11900, 15000));
    }
}
BENCHMARK(BM_preview_page)->Unit(benchmark::kMillisecond);

void BM_preview_page_floor(benchmark::State& state) {
    const auto pages = session().pages();
    QImage img(pt::pixels_x(11900), pt::pixels_y(15000), QImage::Format_ARGB32_Premultiplied);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(180);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(1.0 / pt::twips_per_pixel_x(), 1.0 / pt::twips_per_pixel_y());
        p.setFont(f);
        for (const auto& c : pages[0])
            p.drawText(c.at, c.text);
    }
}
BENCHMARK(BM_preview_page_floor)->Unit(benchmark::kMillisecond);

} // namespace

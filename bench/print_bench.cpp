// Printing a household list of 250 entries to PDF and preparing its first preview page, each
// beside its floor: the same rows read with one statement and the same page content painted
// plainly with QPainter, on a PDF and on a page-sized image.
#include "full_db.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/settings.h"
#include "output/list_canvas.h"
#include "output/list_print.h"
#include "output/print_job.h"
#include "platform/desktop.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr short bench_list = 1; // 250 entries

// The household database and a preference store with every entry printed alphabetically in two
// columns at the small size; the connection open, printing to PDF files in a folder.
struct print_session {
    // The temporary folder holds the household database, the config folder and the printed PDFs,
    // and goes with the session.
    QTemporaryDir root;
    // The environment values in force before the session; the destructor puts them back.
    QByteArray old_home = qgetenv("PANTROVA_HOME"), old_config = qgetenv("XDG_CONFIG_HOME");
    std::shared_ptr<pt::recording_desktop> desk;
    // The database is made first. The environment values are set before the report preferences are
    // written and the connection is opened, so both run against the session's folders.
    print_session() {
        const QString home = root.path() + QStringLiteral("/household");
        QDir().mkpath(home + QStringLiteral("/ptdata"));
        QString error;
        // qFatal ends the run, since a benchmark without its database has nothing to measure.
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
        // The recording desktop collects the paths of printed files in printed, which clean_pdfs
        // empties.
        desk = std::make_shared<pt::recording_desktop>(root.path());
        pt::set_desktop(desk);
    }
    // Undoes the constructor in reverse order: the desktop first, then the connection, then the
    // environment.
    ~print_session() {
        pt::set_desktop(nullptr);
        pt::close_conn();
        qputenv("PANTROVA_HOME", old_home);
        qputenv("XDG_CONFIG_HOME", old_config);
    }
};

// Made by the first benchmark that calls it and kept for the rest of the run. Every benchmark
// shares one database, and the setup is done outside each timed loop.
print_session& session() {
    static print_session s;
    return s;
}

// Removes each PDF the print wrote and forgets the paths, so files do not pile up across
// iterations.
void clean_pdfs() {
    for (const QString& f : session().desk->printed)
        QFile::remove(f);
    session().desk->printed.clear();
}

// ---- The floors: a plain program that reads the list's rows with one statement, cuts them into
// pages of two columns of 35 rows and draws a page as the printed list shows it (emblem, title and
// header over each column, each row's ruling, three cell texts and buy-it box), one call a text.

struct plain_row {
    QString item, qty, aisle;
    bool to_get = false;
};

struct plain_list {
    QString title;
    std::vector<plain_row> rows;
    static constexpr int per_page = 70, per_column = 35;
    // Rounds up: 250 rows give (250 + 69) / 70 = 4 pages, and no rows give 0 pages.
    int page_count() const { return int((rows.size() + per_page - 1) / per_page); }
};

plain_list read_plain_list() {
    QSqlQuery q(pt::conn());
    q.setForwardOnly(true);
    // The join with cat drops any entry whose item has no category row.
    q.prepare(QStringLiteral(
        "SELECT g.Item, g.\"Desc\", g.Qty, g.aisle, g.to_get, l.list_name FROM groc_1 g JOIN tie t "
        "ON g.key_id = t.groc_id JOIN items_1 i ON i.key_id = t.item_id JOIN cat c ON c.key_id = "
        "i.cat JOIN list_name l ON l.key_id = t.List WHERE t.List = ? ORDER BY g.Item COLLATE "
        "NOCASE, g.key_id"));
    q.addBindValue(bench_list);
    q.exec();
    plain_list list;
    while (q.next()) {
        const QString desc = q.value(1).toString();
        // The description is added after ": " only when it is not blank, so "Milk" with "2%"
        // becomes "Milk: 2%", and "Milk" with "  " stays "Milk".
        list.rows.push_back(
            {desc.trimmed().isEmpty() ? q.value(0).toString() : q.value(0).toString() + ": " + desc,
             q.value(2).toString(), q.value(3).toString(), q.value(4).toInt() != 0});
        // The title comes from the first row's list name, so an empty list keeps an empty title.
        if (list.title.isEmpty()) list.title = q.value(5).toString() + " list";
    }
    return list;
}

// Draws in twips of the page, which the caller's painter scale maps to device units. The second
// column is the first shifted 5055 twips right.
void draw_plain_page(QPainter& p, const plain_list& list, int page) {
    static const QPixmap emblem = pt::app_icon().pixmap(16, 16);
    QFont text(QStringLiteral("Liberation Sans")), caption = text;
    // These sizes are in twips under the caller's scale: 180 twips is 9 points and 160 twips is 8
    // points.
    text.setPixelSize(180);
    caption.setPixelSize(160);
    const size_t first = size_t(page) * plain_list::per_page;
    const size_t end = std::min(list.rows.size(), first + plain_list::per_page);
    QVector<QLine> ruling;
    QVector<QRect> boxes;
    p.setPen(QPen(Qt::black, 15));
    // A column's header is drawn only if the page has rows for it. A page of 20 rows draws one
    // header and a page of 40 draws two, since 35 < 40.
    for (int col = 0; col < 2 && first + size_t(col * plain_list::per_column) < end; ++col) {
        const int dx = col * 5055;
        p.drawPixmap(QRect(3285 + dx, 945, 240, 240), emblem);
        p.setFont(text);
        p.drawText(QRect(1530 + dx, 1305, 3795, 195), Qt::AlignCenter, list.title);
        p.setFont(caption);
        p.drawText(QPoint(1515 + dx, 2130), QStringLiteral("ITEM"));
        p.drawText(QPoint(4635 + dx, 2130), QStringLiteral("QTY"));
        p.drawText(QPoint(5025 + dx, 2130), QStringLiteral("CPN"));
        p.drawText(QPoint(5460 + dx, 2130), QStringLiteral("ASL"));
        // Lines and boxes are gathered here and drawn with one drawLines and one drawRects after
        // the loop.
        ruling << QLine(1440 + dx, 1890, 5785 + dx, 1890) << QLine(1440 + dx, 2220, 5785 + dx, 2220)
               << QLine(1425 + dx, 2700, 5755 + dx, 2700);
        for (int x : {1440, 4620, 5010, 5400, 5775})
            ruling << QLine(x + dx, 1905, x + dx, 2220);
    }
    p.setFont(text);
    for (size_t i = first; i < end; ++i) {
        const int r = int(i - first), dx = r / plain_list::per_column * 5055,
                  y = 2700 + r % plain_list::per_column * 300;
        const plain_row& row = list.rows[i];
        p.drawText(QPoint(1455 + dx, y + 225), row.item);
        p.drawText(QPoint(4695 + dx, y + 225), row.qty);
        p.drawText(QPoint(5445 + dx, y + 225), row.aisle);
        ruling << QLine(1425 + dx, y + 300, 5755 + dx, y + 300);
        for (int x : {1425, 4605, 5010, 5385, 5745})
            ruling << QLine(x + dx, y, x + dx, y + 300);
        boxes << QRect(1095 + dx, y + 75, 165, 165);
        // The tick is drawn inside the box only for rows marked to get.
        if (row.to_get)
            p.drawPolyline(QPolygon({QPoint(1125 + dx, y + 160), QPoint(1165 + dx, y + 205),
                                     QPoint(1235 + dx, y + 110)}));
    }
    p.drawLines(ruling);
    p.drawRects(boxes);
}

void BM_print_list(benchmark::State& state) {
    // The session is made before the timed loop, so its setup is not measured.
    session();
    for (auto _ : state) {
        pt::list_source src(bench_list, false, pt::now());
        // A failed print is reported as this benchmark's error.
        if (!pt::print_pages(src)) state.SkipWithError("the print failed");
        // Deleting the PDFs is kept out of the measured time.
        state.PauseTiming();
        clean_pdfs();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_print_list)->Unit(benchmark::kMillisecond);

void BM_print_list_floor(benchmark::State& state) {
    session();
    for (auto _ : state) {
        const plain_list list = read_plain_list();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Each iteration writes the same file, replacing the last one.
        printer.setOutputFileName(session().root.path() + QStringLiteral("/floor.pdf"));
        printer.setFullPage(true);
        QPainter p(&printer);
        // One painter unit becomes one twip: at 1200 dpi a twip is 1200 / 1440, about 0.83 device
        // pixels.
        p.scale(printer.logicalDpiX() / 1440.0, printer.logicalDpiY() / 1440.0);
        for (int n = 0; n < list.page_count(); ++n) {
            // The printer starts on its first page, so a new page is begun only before the second
            // and later ones.
            if (n > 0) printer.newPage();
            draw_plain_page(p, list, n);
        }
        p.end();
    }
}
BENCHMARK(BM_print_list_floor)->Unit(benchmark::kMillisecond);

// The preview's first page: counted from the stored options and the entries, and drawn on a
// page-sized image at the screen's scale.
void BM_preview_page(benchmark::State& state) {
    session();
    // The image is one page of 11900 by 15000 twips, in screen pixels. It is made once and filled
    // white on every pass.
    QImage img(pt::pixels_x(11900), pt::pixels_y(15000), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pt::list_source src(bench_list, false, pt::now());
        // DoNotOptimize keeps the page count from being thrown away, so counting pages stays in
        // the measured time.
        benchmark::DoNotOptimize(src.page_count());
        img.fill(Qt::white);
        QPainter p(&img);
        // Twips are mapped to the image's pixels, so the page is drawn in the same units as on
        // paper.
        p.scale(1.0 / pt::twips_per_pixel_x(), 1.0 / pt::twips_per_pixel_y());
        // The program's draw_page numbers pages from 1, while the floor's draw_plain_page below
        // starts at 0.
        src.draw_page(p, 1, QRectF(0, 0, 11900, 15000));
    }
}
BENCHMARK(BM_preview_page)->Unit(benchmark::kMillisecond);

void BM_preview_page_floor(benchmark::State& state) {
    session();
    QImage img(pt::pixels_x(11900), pt::pixels_y(15000), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const plain_list list = read_plain_list();
        benchmark::DoNotOptimize(list.page_count());
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(1.0 / pt::twips_per_pixel_x(), 1.0 / pt::twips_per_pixel_y());
        draw_plain_page(p, list, 0);
    }
}
BENCHMARK(BM_preview_page_floor)->Unit(benchmark::kMillisecond);

} // namespace

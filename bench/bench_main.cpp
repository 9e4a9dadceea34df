// Benchmarks on a database filled to the key limit: key-giving, the preference store and the main
// window's start-up.
#include "full_db.h"

#include "core/app_state.h"
#include "core/db.h"
#include "core/frmmain.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/boxes.h"
#include "platform/terminator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Application folders: one with the full database, one where a single low key is free again.
QString full_home;
QString gap_home;
constexpr short gap_key = 100;

QString db_file(const QString& home) {
    return home + QStringLiteral("/ptdata/groc.db");
}

[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "pt_bench: %s\n", qPrintable(why));
    std::abort();
}

// expect: the key the table must give, or 0 when it must refuse for want of keys.
void BM_get_key_id(benchmark::State& state, bool gap, const char* table, short expect) {
    pt::open_conn(gap ? gap_home : full_home);
    const QString t = QString::fromLatin1(table);
    for (auto _ : state) {
        short key = 0;
        try {
            key = pt::get_key_id(t);
        } catch (const pt::app_error& e) {
            if (e.number != pt::err_no_key_left) {
                state.SkipWithError(e.what());
                break;
            }
        }
        if (key != expect) {
            state.SkipWithError("unexpected key");
            break;
        }
        benchmark::DoNotOptimize(key);
    }
    pt::close_conn();
}
BENCHMARK_CAPTURE(BM_get_key_id, full_items_1, false, "items_1", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_get_key_id, full_recipe_1, false, "recipe_1", 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_get_key_id, gap_items_1, true, "items_1", gap_key)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_get_key_id, gap_recipe_1, true, "recipe_1", gap_key)
    ->Unit(benchmark::kMicrosecond);

void BM_reg_read(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(pt::reg_read(pt::pref_app, QStringLiteral("prefs"),
                                              QStringLiteral("color"), QStringLiteral("3")));
}
BENCHMARK(BM_reg_read)->Unit(benchmark::kMicrosecond);

void BM_reg_write(benchmark::State& state) {
    // Alternating values, so that every write changes the file.
    bool odd = false;
    for (auto _ : state) {
        pt::reg_write(pt::pref_app, QStringLiteral("prefs"), QStringLiteral("color"),
                      odd ? QStringLiteral("2") : QStringLiteral("3"));
        odd = !odd;
    }
    pt::reg_write(pt::pref_app, QStringLiteral("prefs"), QStringLiteral("color"),
                  QStringLiteral("3"));
}
BENCHMARK(BM_reg_write)->Unit(benchmark::kMicrosecond);

// A new main window loaded against the full database and shown. Closing it (its shutdown stores
// preferences and ends through the terminator) and deleting it, which frees the single-instance
// lock for the next one, are not timed.
void BM_startup(benchmark::State& state) {
    for (auto _ : state) {
        auto* w = new pt::frmmain;
        try {
            w->Form_Load();
        } catch (const pt::app_error& e) {
            delete w;
            state.SkipWithError(e.what());
            break;
        }
        QApplication::processEvents();
        state.PauseTiming();
        w->close();
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the splash window
        pt::reset_app_state();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_startup)->Unit(benchmark::kMillisecond);

void BM_make_full_db(benchmark::State& state) {
    const QString file = QDir::temp().filePath(
        QStringLiteral("pt_bench_full_%1.db").arg(QCoreApplication::applicationPid()));
    for (auto _ : state) {
        QString error;
        if (!pt::bench::make_full_db(QStringLiteral(PT_SCHEMA_FILE), file, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.PauseTiming();
        QFile::remove(file);
        state.ResumeTiming();
    }
    QFile::remove(file);
}
BENCHMARK(BM_make_full_db)->Unit(benchmark::kMillisecond);

// The two application folders under root and the preferences in their own folder.
// The offscreen platform repeats the same warnings for every window; each is shown once.
void once_per_message(QtMsgType type, const QMessageLogContext&, const QString& text) {
    static QSet<QString> seen;
    if (type < QtCriticalMsg && seen.contains(text)) return;
    seen.insert(text);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (type == QtFatalMsg) std::abort();
}

void make_folders(const QString& root) {
    full_home = root + QStringLiteral("/full");
    gap_home = root + QStringLiteral("/gap");
    for (const QString& home : {full_home, gap_home})
        if (!QDir().mkpath(home + QStringLiteral("/ptdata")))
            fail(QStringLiteral("cannot create ") + home);

    QElapsedTimer t;
    t.start();
    QString error;
    if (!pt::bench::make_full_db(QStringLiteral(PT_SCHEMA_FILE), db_file(full_home), &error))
        fail(error);
    std::fprintf(stderr, "full database made in %.2f s\n", double(t.elapsed()) / 1000.0);

    if (!QFile::copy(db_file(full_home), db_file(gap_home)))
        fail(QStringLiteral("cannot copy the database"));
    // Only key-giving reads this folder, so the rows left pointing at the removed ones do no harm.
    pt::open_conn(gap_home);
    for (const char* table : {"items_1", "recipe_1"})
        pt::run(QStringLiteral("DELETE FROM %1 WHERE key_id = ?").arg(QLatin1String(table)),
                {gap_key});
    pt::close_conn();

    qputenv("PANTROVA_HOME", full_home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    // The first-run values, so that reads and start-ups see a used store.
    pt::set_reg();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(once_per_message);
    QApplication app(argc, argv);
    pt::prepare_platform();
    QFont f(QStringLiteral("Liberation Sans"), 9);
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);

    // Nothing measured here asks the user anything; a box would wait for ever.
    pt::set_box_responder([](const pt::box_record& b) -> pt::box_reply {
        fail(QStringLiteral("unexpected box \"%1\": %2").arg(b.title, b.text));
        return {};
    });
    pt::set_terminator([](int code) { throw pt::program_ended{code}; });

    QTemporaryDir root;
    if (!root.isValid()) fail(QStringLiteral("no temporary folder"));
    make_folders(root.path());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

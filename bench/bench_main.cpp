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
#include "platform/pictures.h"
#include "platform/terminator.h"
#include "platform/tree_view.h"
#include "stock/stock_tree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Application folders: one with the full database, one where a single low key is free again.
QString full_home;
QString gap_home;
QString household_home;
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

// A main window loaded against a folder's database, for the lifetime of one benchmark.
struct loaded_window {
    explicit loaded_window(const QString& home) {
        const QByteArray old = qgetenv("PANTROVA_HOME");
        qputenv("PANTROVA_HOME", home.toLocal8Bit());
        w = new pt::frmmain;
        w->Form_Load();
        QApplication::processEvents();
        qputenv("PANTROVA_HOME", old);
    }
    ~loaded_window() {
        w->close();
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pt::reset_app_state();
    }
    pt::frmmain* w;
};

// The stock tree built by category, as start-up and the sort command build it.
void BM_tv_load(benchmark::State& state, const QString* home) {
    loaded_window lw(*home);
    for (auto _ : state)
        lw.w->stock().tv_load(false);
    state.counters["nodes"] = lw.w->stock().TreeView1->node_count();
}
BENCHMARK_CAPTURE(BM_tv_load, household, &household_home)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_tv_load, full, &full_home)->Unit(benchmark::kMillisecond);

// Its floor: the same rows read and a plain tree filled with the same texts and pictures and the
// same folders opened, hidden while it fills, in the same window.
void BM_tv_load_floor(benchmark::State& state, const QString* home) {
    loaded_window lw(*home);
    auto* t = new QTreeWidget(lw.w->stock().TreeView1->parentWidget());
    t->setHeaderHidden(true);
    t->setIconSize(QSize(32, 16));
    t->setGeometry(lw.w->stock().TreeView1->geometry());
    QIcon icons[10];
    for (int i = 1; i < 10; ++i)
        icons[i] = QIcon(pt::stock_tree_picture(i));
    int nodes = 0;
    for (auto _ : state) {
        t->hide();
        t->clear();
        QHash<int, QTreeWidgetItem*> folder;
        QList<QTreeWidgetItem*> opened;
        QSqlQuery c(pt::conn());
        c.setForwardOnly(true);
        c.exec(QStringLiteral("SELECT c.key_id, c.cat_desc, c.Expand, (SELECT count(*) FROM "
                              "items_1 i WHERE i.cat = c.key_id) FROM cat c WHERE c.key_id > 0 "
                              "ORDER BY c.cat_desc COLLATE NOCASE"));
        while (c.next()) {
            auto* n = new QTreeWidgetItem(t, QStringList{c.value(1).toString().trimmed()});
            const bool open = c.value(2).toInt() && c.value(3).toInt();
            n->setIcon(0, icons[open ? 2 : 1]);
            folder.insert(c.value(0).toInt(), n);
            if (open) opened.append(n);
        }
        auto* other = new QTreeWidgetItem(t, QStringList{QStringLiteral("OTHER")});
        int items = 0;
        QSqlQuery i(pt::conn());
        i.setForwardOnly(true);
        i.exec(QStringLiteral("SELECT key_id, Item, cat, Status FROM items_1 "
                              "ORDER BY Item COLLATE NOCASE"));
        while (i.next()) {
            auto* n = new QTreeWidgetItem(folder.value(i.value(2).toInt(), other),
                                          QStringList{i.value(1).toString().trimmed()});
            n->setIcon(0, icons[std::clamp(i.value(3).toInt(), 5, 9)]);
            ++items;
        }
        for (QTreeWidgetItem* n : opened)
            n->setExpanded(true);
        t->show();
        nodes = int(folder.size()) + 1 + items;
    }
    state.counters["nodes"] = nodes;
    delete t;
}
BENCHMARK_CAPTURE(BM_tv_load_floor, household, &household_home)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_tv_load_floor, full, &full_home)->Unit(benchmark::kMillisecond);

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
    household_home = root + QStringLiteral("/household");
    for (const QString& home : {full_home, gap_home, household_home})
        if (!QDir().mkpath(home + QStringLiteral("/ptdata")))
            fail(QStringLiteral("cannot create ") + home);

    QElapsedTimer t;
    t.start();
    QString error;
    if (!pt::bench::make_full_db(QStringLiteral(PT_SCHEMA_FILE), db_file(full_home), &error))
        fail(error);
    std::fprintf(stderr, "full database made in %.2f s\n", double(t.elapsed()) / 1000.0);

    if (!pt::bench::make_household_db(QStringLiteral(PT_SCHEMA_FILE), db_file(household_home),
                                      &error))
        fail(error);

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
    // Closing a window ends the program with 0, which the process survives here; another end is
    // an error box's.
    pt::set_terminator([](int code) {
        if (code != 0) fail(QStringLiteral("the program ended (%1)").arg(code));
    });

    QTemporaryDir root;
    if (!root.isValid()) fail(QStringLiteral("no temporary folder"));
    make_folders(root.path());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

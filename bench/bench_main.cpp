// Benchmarks on a database filled to the key limit and on a household's: key-giving, the
// preference store, the main window's start-up and the trees' builds, each beside its floor.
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
#include "recipes/recipe_tree.h"
#include "stock/stock_tree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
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

// A new main window loaded against a folder's database and shown. Closing it (its shutdown stores
// preferences and ends through the terminator) and deleting it, which frees the single-instance
// lock for the next one, are not timed.
void BM_startup(benchmark::State& state, const QString* home) {
    const QByteArray old = qgetenv("PANTROVA_HOME");
    qputenv("PANTROVA_HOME", home->toLocal8Bit());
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
    qputenv("PANTROVA_HOME", old);
}
BENCHMARK_CAPTURE(BM_startup, household, &household_home)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_startup, full, &full_home)->Unit(benchmark::kMillisecond);

// Reads every row of a statement's result, each value as the window would take it.
int read_rows(QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) fail(q.lastError().text());
    int rows = 0;
    const int cols = q.record().count();
    while (q.next()) {
        for (int c = 0; c < cols; ++c)
            benchmark::DoNotOptimize(q.value(c).toString());
        ++rows;
    }
    return rows;
}

// The start-up's floor: a bare main window with the same widgets, shown empty (menu bar, toolbar,
// the two tab strips, the two trees, the grid, the status bar), and the raw reads of the rows the
// start-up shows: categories and stock items, recipes, the shown list's entries.
void BM_startup_floor(benchmark::State& state, const QString* home) {
    const QString file = db_file(*home);
    const short list = short(pt::pref(pt::pk::alist, QStringLiteral("0")).toInt());
    int rows = 0;
    for (auto _ : state) {
        auto* w = new QMainWindow;
        for (const char* m : {"List", "Recipe", "Edit", "Tools", "View", "Help"})
            w->menuBar()->addMenu(QString::fromLatin1(m))->addAction(QStringLiteral("-"));
        auto* bar = w->addToolBar(QStringLiteral("Toolbar1"));
        for (int i = 1; i <= 12; ++i)
            bar->addAction(QIcon(pt::tab_picture(i % 15 + 1)), QString::number(i));
        auto* central = new QWidget(w);
        w->setCentralWidget(central);
        QTabBar* tabs[2];
        for (QTabBar*& t : tabs) {
            t = new QTabBar(central);
            t->addTab(QStringLiteral("Stock"));
            t->addTab(QStringLiteral("Recipes"));
        }
        tabs[1]->move(240, 0);
        QTreeWidget* trees[2];
        for (QTreeWidget*& t : trees) {
            t = new QTreeWidget(central);
            t->setHeaderHidden(true);
            t->setGeometry(0, 30, 230, 300);
        }
        trees[1]->hide();
        auto* grid = new QTableWidget(0, 8, central);
        grid->setGeometry(240, 30, 340, 300);
        for (int i = 0; i < 6; ++i)
            w->statusBar()->addWidget(new QLabel(w->statusBar()), i == 0 ? 1 : 0);
        w->resize(600, 414);

        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
            db.setDatabaseName(file);
            if (!db.open()) fail(db.lastError().text());
            rows = read_rows(db, QStringLiteral("SELECT key_id, cat_desc, Expand FROM cat "
                                                "ORDER BY cat_desc COLLATE NOCASE"));
            rows += read_rows(db, QStringLiteral("SELECT key_id, Item, cat, Status FROM items_1 "
                                                 "ORDER BY Item COLLATE NOCASE"));
            rows += read_rows(db, QStringLiteral("SELECT r_name, key_id, cat FROM recipe_1 "
                                                 "ORDER BY r_name COLLATE NOCASE"));
            // The shown list's entries as the grid shows them; list 0 shows every list.
            rows += read_rows(
                db,
                QStringLiteral(
                    "SELECT g.key_id, g.Item, i.cat, g.\"Desc\", g.Qty, g.aisle, "
                    "g.to_get, t.item_id, t.List, l.list_name, g.cpn, g.Created FROM "
                    "groc_1 g JOIN tie t ON g.key_id = t.groc_id JOIN items_1 i ON "
                    "i.key_id = t.item_id JOIN list_name l ON l.key_id = t.List WHERE ") +
                    (list < 1 ? QStringLiteral("t.List > 0 ORDER BY g.Item COLLATE NOCASE")
                              : QStringLiteral("t.List = ? ORDER BY g.Item COLLATE NOCASE")),
                list < 1 ? QVariantList{} : QVariantList{list});
        }
        w->show();
        QApplication::processEvents();
        state.PauseTiming();
        QSqlDatabase::removeDatabase(QStringLiteral("floor"));
        delete w;
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_startup_floor, household, &household_home)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_startup_floor, full, &full_home)->Unit(benchmark::kMillisecond);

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

// The recipe tree built by category, as start-up builds it.
void BM_recip_load(benchmark::State& state, const QString* home) {
    loaded_window lw(*home);
    for (auto _ : state)
        lw.w->rtree().recip_load(false);
    state.counters["nodes"] = lw.w->rtree().TreeView1->node_count();
}
BENCHMARK_CAPTURE(BM_recip_load, household, &household_home)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_recip_load, full, &full_home)->Unit(benchmark::kMillisecond);

// Its floor: the same rows read and a plain tree filled with the fifteen folders and the recipes
// under them, with the same pictures, drawing suspended while it fills.
void BM_recip_load_floor(benchmark::State& state, const QString* home) {
    loaded_window lw(*home);
    auto* t = new QTreeWidget(lw.w->rtree().TreeView1->parentWidget());
    t->setHeaderHidden(true);
    t->setIconSize(QSize(16, 16));
    t->setGeometry(lw.w->rtree().TreeView1->geometry());
    const QIcon folder_icon(pt::tab_picture(3)), recipe_icon(pt::tab_picture(1));
    int nodes = 0;
    for (auto _ : state) {
        t->setUpdatesEnabled(false);
        t->clear();
        QList<QTreeWidgetItem*> folders;
        for (int code = 1; code <= 15; ++code) {
            auto* f = new QTreeWidgetItem(QStringList{QString::number(code)});
            f->setIcon(0, folder_icon);
            folders.append(f);
        }
        QSqlQuery r(pt::conn());
        r.setForwardOnly(true);
        r.exec(QStringLiteral("SELECT r_name, key_id, cat FROM recipe_1 WHERE key_id > 0 "
                              "ORDER BY trim(r_name) COLLATE NOCASE"));
        int recipes = 0;
        while (r.next()) {
            const QString name = r.value(0).toString();
            const QString cat = r.value(2).toString();
            const int code = std::clamp(cat.trimmed().toInt(), 1, 15);
            auto* n = new QTreeWidgetItem(folders[code - 1], QStringList{name.trimmed()});
            n->setIcon(0, recipe_icon);
            ++recipes;
        }
        t->addTopLevelItems(folders);
        t->setUpdatesEnabled(true);
        nodes = 15 + recipes;
    }
    state.counters["nodes"] = nodes;
    delete t;
}
BENCHMARK_CAPTURE(BM_recip_load_floor, household, &household_home)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_recip_load_floor, full, &full_home)->Unit(benchmark::kMillisecond);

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

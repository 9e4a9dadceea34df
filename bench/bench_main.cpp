// Benchmarks on a database filled to the key limit and on a household's: key-giving, the
// preference store, the main window's start-up and the trees' builds, each beside its floor.
#include "full_db.h"
#include "plain_fills.h"

#include "app/frmmain.h"
#include "app/startup.h"
#include "core/app_state.h"
#include "core/db.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "platform/boxes.h"
#include "platform/pictures.h"
#include "platform/terminator.h"
#include "platform/tree_view.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_tree.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

// The start-up's floor: a plain main window with the same widgets (menu bar, toolbar, the two tab
// strips, the two trees, the grid, the status bar) showing what the program shows after start-up,
// read with plain queries on a connection of its own: the stock tree by category with the same
// folders open, the recipe tree by category (built, hidden behind the stock tree, its folders
// closed, as no recipe was chosen), the shown list's rows in the grid (every list's when none is
// chosen: 5,000 on the household database, 32,766 on the full one), and a Lists menu entry per
// list with "All" after them when there are two or more, the shown one ticked. Like the
// program's, the entries are made at start-up and join the menu when it first opens (a menu
// looks along its entries at every insert). rows: the rows read. The connection "floor" stays
// open until the caller removes it.
QMainWindow* floor_window(const QString& home, int* rows) {
    const QString file = db_file(home);
    const short list = short(pt::pref(pt::pk::alist, QStringLiteral("0")).toInt());
    auto* w = new QMainWindow;
    QMenu* lists = nullptr;
    for (const char* m : {"List", "Recipe", "Edit", "Tools", "View", "Help"}) {
        QMenu* menu = w->menuBar()->addMenu(QString::fromLatin1(m));
        menu->addAction(QStringLiteral("-"));
        if (!lists) lists = menu;
    }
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
    trees[0]->setIconSize(QSize(32, 16));
    trees[1]->setIconSize(QSize(16, 16));
    trees[1]->hide();
    auto* grid = new QTableWidget(0, 8, central);
    grid->setGeometry(240, 30, 340, 300);
    for (int i = 0; i < 6; ++i)
        w->statusBar()->addWidget(new QLabel(w->statusBar()), i == 0 ? 1 : 0);
    w->resize(600, 414);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
    db.setDatabaseName(file);
    if (!db.open()) fail(db.lastError().text());
    *rows = pt::bench::fill_plain_stock(*trees[0], db);
    *rows += pt::bench::fill_plain_recipes(*trees[1], db);
    pt::bench::fill_plain(*grid, list, db);
    *rows += grid->rowCount();

    QSqlQuery l(db);
    l.setForwardOnly(true);
    if (!l.exec(QStringLiteral("SELECT key_id, list_name FROM list_name "
                               "ORDER BY list_name COLLATE NOCASE, key_id")))
        fail(l.lastError().text());
    auto entries = std::make_shared<QList<QAction*>>();
    const auto entry = [&](const QString& text, int key) {
        auto* a =
            new QAction(QString::number(entries->size() + 1) + QStringLiteral(": ") + text, lists);
        a->setCheckable(true);
        a->setChecked(key == std::max<int>(list, 0));
        entries->append(a);
    };
    while (l.next())
        entry(l.value(1).toString().trimmed(), l.value(0).toInt());
    *rows += int(entries->size());
    if (entries->size() >= 2) entry(QStringLiteral("All"), 0);
    QObject::connect(lists, &QMenu::aboutToShow, lists, [lists, entries] {
        if (entries->isEmpty()) return;
        lists->addActions(*entries);
        entries->clear();
    });
    db = QSqlDatabase();
    w->show();
    QApplication::processEvents();
    return w;
}

void BM_startup_floor(benchmark::State& state, const QString* home) {
    int rows = 0;
    for (auto _ : state) {
        QMainWindow* w = floor_window(*home, &rows);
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
    int nodes = 0;
    for (auto _ : state)
        nodes = pt::bench::fill_plain_stock(*t, pt::conn());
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
    int nodes = 0;
    for (auto _ : state)
        nodes = pt::bench::fill_plain_recipes(*t, pt::conn());
    state.counters["nodes"] = nodes;
    delete t;
}
BENCHMARK_CAPTURE(BM_recip_load_floor, household, &household_home)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_recip_load_floor, full, &full_home)->Unit(benchmark::kMillisecond);

// ---- Opening a recipe

// Two recipes with lines, opened in turn so that every opening changes the page and the stored
// choice.
constexpr short recipe_a = 1, recipe_b = 2;

// A recipe opened by a click on its node in the recipe tree (the tree's own press and release
// handlers), with the recipe page shown in the window, until the window is repainted. The node
// is brought into view beforehand, untimed.
void BM_open_recipe(benchmark::State& state, const QString* home) {
    loaded_window lw(*home);
    pt::frmmain& w = *lw.w;
    pt::g().tv_l_not_r = false;
    pt::g().lv_l_not_r = false;
    w.l_r_refresh();
    pt::tree_view* tree = w.rtree().TreeView1;
    QTreeWidgetItem* nodes[2] = {w.rtree().recipe_node(recipe_a), w.rtree().recipe_node(recipe_b)};
    if (!nodes[0] || !nodes[1]) {
        state.SkipWithError("no recipe node");
        return;
    }
    for (QTreeWidgetItem* n : nodes)
        if (n->parent()) n->parent()->setExpanded(true);
    pt::bench::settle();
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree->scrollToItem(nodes[turn]);
        pt::bench::settle();
        const QRect r = tree->node_rect(nodes[turn], true);
        state.ResumeTiming();
        w.stock().TreeView1_MouseDown(1, 1, 0, r.center().x(), r.center().y());
        w.stock().TreeView1_MouseUp(1, 1, 0, r.center().x(), r.center().y());
        pt::bench::settle();
        turn = 1 - turn;
    }
    if (pt::g().arcp != (turn ? recipe_a : recipe_b))
        state.SkipWithError("the recipe did not open");
    state.counters["lines"] = double(w.page().ingred.size());
}
BENCHMARK_CAPTURE(BM_open_recipe, household, &household_home)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_open_recipe, full, &full_home)->Unit(benchmark::kMillisecond);

// Its floor: a plain page of the same size in a window of the main window's size (a title, a
// light, a tick box and a label per line with its tooltip, the body, and a status text naming the
// recipe, as the program's page and status bar show them), filled from one read of the recipe,
// one of its lines with their items and categories and one of their entries for the tooltips, the
// choice stored, until the window is repainted.
void BM_open_recipe_floor(benchmark::State& state, const QString* home) {
    loaded_window lw(*home);
    QWidget window;
    window.resize(lw.w->size());
    auto* page = new QWidget(&window);
    page->setGeometry(lw.w->page().Frame4->geometry());
    auto* title = new QLineEdit(page);
    title->setGeometry(10, 5, 300, 22);
    auto* body = new QTextEdit(page);
    std::vector<QLabel*> lights, ticks, lines;
    const QPixmap light = pt::bitmap(175), tick = pt::bitmap(113);
    auto* status = new QLabel(&window);
    status->setGeometry(0, window.height() - 20, 500, 17);
    QSettings prefs(pt::reg_file(pt::pref_app), QSettings::IniFormat);
    window.show();
    lw.w->hide();
    pt::bench::settle();
    QSqlDatabase db = pt::conn();
    int turn = 0;
    for (auto _ : state) {
        const short key = turn ? recipe_b : recipe_a;
        turn = 1 - turn;
        QSqlQuery r(db);
        r.prepare(QStringLiteral("SELECT r_name, r_body FROM recipe_1 WHERE key_id = ?"));
        r.addBindValue(key);
        r.exec();
        r.next();
        title->setText(r.value(0).toString().trimmed());
        status->setText(title->text() + QStringLiteral(" recipe"));
        body->setPlainText(r.value(1).toString());
        QSqlQuery e(db);
        e.prepare(QStringLiteral("SELECT t.item_id, g.to_get, l.list_name FROM tie t JOIN groc_1 "
                                 "g ON g.key_id = t.groc_id LEFT JOIN list_name l ON l.key_id = "
                                 "t.List WHERE t.item_id IN (SELECT item_ref FROM recipe_2 WHERE "
                                 "r_ref = ?)"));
        e.addBindValue(key);
        e.exec();
        QHash<int, QString> words;
        while (e.next())
            words[e.value(0).toInt()] += (e.value(1).toInt() ? QStringLiteral("Active On ")
                                                             : QStringLiteral("Inactive On ")) +
                                         e.value(2).toString() + QStringLiteral(" list :: ");
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT r.Qty, r.Measure, r.Item, r.comment, r.item_ref, i.Item, "
                                 "c.cat_desc FROM recipe_2 r LEFT JOIN items_1 i ON i.key_id = "
                                 "r.item_ref LEFT JOIN cat c ON c.key_id = i.cat WHERE r.r_ref = ? "
                                 "ORDER BY r.\"Order\""));
        q.addBindValue(key);
        q.exec();
        size_t n = 0;
        while (q.next()) {
            if (n == lines.size()) {
                lights.push_back(new QLabel(page));
                lights.back()->setPixmap(light);
                ticks.push_back(new QLabel(page));
                ticks.back()->setPixmap(tick);
                lines.push_back(new QLabel(page));
            }
            lights[n]->setGeometry(10, 40 + int(n) * 20, 16, 16);
            ticks[n]->setGeometry(30, 40 + int(n) * 20, 16, 16);
            lines[n]->setGeometry(50, 40 + int(n) * 20, 300, 18);
            lines[n]->setText(q.value(0).toString().trimmed() + QLatin1Char(' ') +
                              q.value(1).toString().trimmed() + QLatin1Char(' ') +
                              q.value(2).toString().trimmed() + QLatin1Char(' ') +
                              q.value(3).toString().trimmed());
            lines[n]->setToolTip(q.value(5).toString() + QStringLiteral(" - ") +
                                 words.value(q.value(4).toInt()) + q.value(6).toString());
            lights[n]->show();
            ticks[n]->show();
            lines[n]->show();
            ++n;
        }
        for (size_t i = n; i < lines.size(); ++i) {
            lights[i]->hide();
            ticks[i]->hide();
            lines[i]->hide();
        }
        body->setGeometry(10, 50 + int(n) * 20, 400, 200);
        prefs.setValue(QStringLiteral("prefs/arcp"), QString::number(key));
        prefs.sync();
        pt::bench::settle();
    }
}
BENCHMARK_CAPTURE(BM_open_recipe_floor, household, &household_home)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_open_recipe_floor, full, &full_home)->Unit(benchmark::kMillisecond);

// ---- Peak memory after start-up

// The process's peak resident size in kB (VmHWM), 0 when it cannot be read.
long peak_kb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// In a process of its own (this program started with --peak): the main window started on a
// folder, or the start-up's floor holding the same content, then the peak printed.
int peak_probe(const QString& what, const QString& home) {
    qputenv("PANTROVA_HOME", home.toLocal8Bit());
    if (what == QLatin1String("program")) {
        auto* w = new pt::frmmain;
        w->Form_Load();
        QApplication::processEvents();
    } else {
        int rows = 0;
        floor_window(home, &rows);
    }
    QApplication::processEvents();
    std::printf("%ld\n", peak_kb());
    return 0;
}

// The peak resident size of a process that starts the program (or the floor) on a folder and
// shows it, in MB; the time is that of the whole process and means nothing.
void BM_peak_memory(benchmark::State& state, const QString* home, const char* what) {
    double mb = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), QString::fromLatin1(what), *home});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("the probe failed");
            break;
        }
        mb = double(p.readAllStandardOutput().trimmed().toLong()) / 1024.0;
    }
    state.counters["peak_MB"] = mb;
}
BENCHMARK_CAPTURE(BM_peak_memory, household, &household_home, "program")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_peak_memory, household_floor, &household_home, "floor")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_peak_memory, full, &full_home, "program")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_peak_memory, full_floor, &full_home, "floor")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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

    if (argc == 4 && qstrcmp(argv[1], "--peak") == 0)
        return peak_probe(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    // Run with a screen reader's bridge asked for (QT_LINUX_ACCESSIBILITY_ALWAYS_ON on a desktop
    // with the accessibility bus), the bridge joins once the bus answers: the figures then carry
    // what the program tells a screen reader.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    benchmark::AddCustomContext("accessibility",
                                QAccessible::isActive() ? "a screen reader's bridge" : "off");

    QTemporaryDir root;
    if (!root.isValid()) fail(QStringLiteral("no temporary folder"));
    make_folders(root.path());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

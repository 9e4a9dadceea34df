// The shopping lists beside their floors, on a household database and on the full one: filling
// the grid with one list and with all lists beside the raw read of the same rows into a plain
// table widget; an add, a tick and a clear beside the raw statements they need.
#include "full_db.h"
#include "plain_fills.h"
#include "window_session.h"

#include "app/frmmain.h"
#include "core/app_state.h"
#include "core/db.h"
#include "core/settings.h"
#include "lists/entry_store.h"
#include "lists/grid_columns.h"
#include "lists/list_grid.h"
#include "lists/shop_lists.h"
#include "platform/pictures.h"
#include "platform/terminator.h"
#include "stock/stock_store.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QSettings>
#include <QSqlQuery>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using pt::bench::bench_item;
using pt::bench::bench_list;
using pt::bench::click;
using pt::bench::db_kind;
using pt::bench::freed_key;
using pt::bench::raw;
using pt::bench::window_session;

// ---- Filling the grid

// The events a fill tells a screen reader's bridge of, counted on one fill apart from the timed
// ones (the count stands in for the bridge); 0 when no bridge runs.
long events_told(const std::function<void()>& fill) {
    if (!QAccessible::isActive()) return 0;
    static long told = 0;
    told = 0;
    const QAccessible::UpdateHandler bridge =
        QAccessible::installUpdateHandler([](QAccessibleEvent*) { ++told; });
    fill();
    QAccessible::installUpdateHandler(bridge);
    return told;
}

void BM_lv_load(benchmark::State& state, db_kind kind, short list) {
    window_session session(kind);
    for (auto _ : state)
        session.w().lists().lv_load(list);
    state.counters["rows"] = double(session.w().grid().Listview1->Rows());
    state.counters["reader_events"] =
        double(events_told([&] { session.w().lists().lv_load(list); }));
}

// The floor's fill, on the program's connection.
void fill_plain(QTableWidget& table, short list) {
    pt::bench::fill_plain(table, list, pt::conn());
}

void BM_lv_load_floor(benchmark::State& state, db_kind kind, short list) {
    window_session session(kind);
    QTableWidget table;
    table.setColumnCount(8);
    table.resize(600, 400);
    table.show();
    for (auto _ : state)
        fill_plain(table, list);
    state.counters["reader_events"] = double(events_told([&] { fill_plain(table, list); }));
}

// ---- A list switch from the Lists menu

// The second list the switch goes to and from.
constexpr short other_list = 2;

// Choosing a list from the Lists menu, the measured list and another in turn, with the window
// shown, until it is repainted.
void BM_list_switch(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    pt::frmmain& w = session.w();
    QAction* entries[2] = {nullptr, nullptr};
    for (QAction* a : w.mnu_list_list)
        for (int i = 0; i < 2; ++i)
            if (a->data().toInt() == (i ? other_list : bench_list)) entries[i] = a;
    if (!entries[0] || !entries[1]) {
        state.SkipWithError("no menu entry");
        return;
    }
    pt::bench::settle();
    int turn = 1;
    for (auto _ : state) {
        entries[turn]->trigger();
        pt::bench::settle();
        turn = 1 - turn;
    }
}

// Its floor: a window of the main window's size whose menu holds an entry per list; the choice
// ticks one entry and unticks the other, is stored, and fills a plain table of the grid's size.
void BM_list_switch_floor(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    QMainWindow window;
    window.resize(session.w().size());
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Shopping lists"));
    QAction* entries[2] = {menu->addAction(QStringLiteral("1")),
                           menu->addAction(QStringLiteral("2"))};
    for (QAction* a : entries)
        a->setCheckable(true);
    auto* table = new QTableWidget(0, 8, &window);
    window.setCentralWidget(table);
    QSettings prefs(pt::reg_file(pt::pref_app), QSettings::IniFormat);
    session.w().hide();
    window.show();
    pt::bench::settle();
    int turn = 1;
    for (auto _ : state) {
        entries[1 - turn]->setChecked(false);
        entries[turn]->setChecked(true);
        const short list = turn ? other_list : bench_list;
        prefs.setValue(QStringLiteral("prefs/alist"), QString::number(list));
        prefs.sync();
        fill_plain(*table, list);
        pt::bench::settle();
        turn = 1 - turn;
    }
}

// ---- An add, a tick, a clear

// The entries of a stock item that its status is counted from.
const QString status_sql = QStringLiteral(
    "SELECT g1.to_get FROM groc_1 g1, tie t WHERE t.groc_id = g1.key_id AND t.item_id = ?");

// Reads every row of a result, as a status count does.
void drain(QSqlQuery q) {
    while (q.next()) {
    }
}

void BM_add_item(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    pt::shop_lists& lists = session.w().lists();
    const QDateTime t = QDateTime::currentDateTime();
    for (auto _ : state) {
        pt::new_entry e;
        e.list = bench_list;
        e.item = bench_item;
        e.qty = QStringLiteral("1");
        e.created = e.modified = t;
        lists.add_item(e, false);
        state.PauseTiming();
        lists.groc_del(pt::g().cur_groc, false, true);
        state.ResumeTiming();
    }
}

// The floor: the statements an add needs (the item's name, the two keys by the rule's count,
// the entry, its link row, the item's flag and its status from its entries), in one transaction.
void BM_add_item_floor(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    QSqlDatabase db = pt::conn();
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate);
    for (auto _ : state) {
        db.transaction();
        QSqlQuery name =
            raw(QStringLiteral("SELECT Item FROM items_1 WHERE key_id = ?"), {bench_item});
        name.next();
        QSqlQuery gk = raw(QStringLiteral("SELECT count(*), max(key_id) FROM groc_1"), {});
        gk.next();
        const int groc = kind == db_kind::full ? freed_key : gk.value(1).toInt() + 1;
        raw(QStringLiteral("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, "
                           "Created, modified) VALUES (?, ?, ' ', '1', ' ', 1, 0, ?, ?)"),
            {groc, name.value(0), stamp, stamp});
        QSqlQuery tk = raw(QStringLiteral("SELECT count(*), max(key_id) FROM tie"), {});
        tk.next();
        const int link = kind == db_kind::full ? freed_key : tk.value(1).toInt() + 1;
        raw(QStringLiteral("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (?, ?, ?, ?)"),
            {link, groc, bench_item, bench_list});
        raw(QStringLiteral("UPDATE items_1 SET to_get = 1 WHERE key_id = ?"), {bench_item});
        drain(raw(status_sql, {bench_item}));
        raw(QStringLiteral("UPDATE items_1 SET Status = 7 WHERE key_id = ?"), {bench_item});
        db.commit();
        state.PauseTiming();
        raw(QStringLiteral("DELETE FROM groc_1 WHERE key_id = ?"), {groc});
        raw(QStringLiteral("DELETE FROM tie WHERE key_id = ?"), {link});
        state.ResumeTiming();
    }
}

// A tick as the grid's buy-it box stores it: the entry's flag and its item's status.
void BM_tick(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    bool on = false;
    for (auto _ : state) {
        pt::set_entry_to_get(1, bench_list, on);
        on = !on;
    }
}

// The raw statements of a tick of the list's first entry, in one transaction.
void tick_statements(bool on) {
    QSqlDatabase db = pt::conn();
    db.transaction();
    QSqlQuery q = raw(QStringLiteral("SELECT t.item_id FROM tie t WHERE t.groc_id = ? AND "
                                     "t.List = ?"),
                      {1, bench_list});
    q.next();
    const QVariant item = q.value(0);
    raw(QStringLiteral("UPDATE groc_1 SET to_get = ? WHERE key_id = ?"), {int(on), 1});
    drain(raw(status_sql, {item}));
    raw(QStringLiteral("UPDATE items_1 SET Status = 7 WHERE key_id = ?"), {item});
    db.commit();
}

void BM_tick_floor(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    bool on = false;
    for (auto _ : state) {
        tick_statements(on);
        on = !on;
    }
}

// A floor's window: the main window's size, a plain table of the grid's eight columns as its
// centre, shown in the program's place.
struct plain_window {
    QMainWindow window;
    QTableWidget* table = new QTableWidget(0, 8, &window);

    explicit plain_window(window_session& session) {
        window.resize(session.w().size());
        window.setCentralWidget(table);
    }
    void show(window_session& session) {
        session.w().hide();
        window.show();
        pt::bench::settle();
    }
};

// ---- A tick as a user makes it, with its repaint

// Sums the area that paint events ask to draw, over every widget, while it lives.
class painted_area : public QObject {
  public:
    painted_area() { qApp->installEventFilter(this); }
    ~painted_area() override { qApp->removeEventFilter(this); }
    double pixels = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType())
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixels += double(r.width()) * r.height();
        return false;
    }
};

// A click on the buy-it box of the list's first row, the window shown, until it is repainted.
void BM_tick_shown(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    pt::frmmain& w = session.w();
    pt::flex_grid* lv = w.grid().Listview1;
    w.show();
    pt::bench::settle();
    const QModelIndex box = lv->model()->index(0, w.grid().columns().col_of(pt::col_role::buy_it));
    const QPoint at = lv->visualRect(box).center();
    painted_area painted;
    for (auto _ : state) {
        click(lv->viewport(), at);
        pt::bench::settle();
    }
    state.counters["px"] = benchmark::Counter(painted.pixels, benchmark::Counter::kAvgIterations);
}

// Its floor: the same rows in a plain table of the grid's size in a window of the main window's
// size; a click on the box runs the tick's statements (as BM_tick_floor) and changes the row's
// two pictures, until repainted.
void BM_tick_shown_floor(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    plain_window plain(session);
    QTableWidget* table = plain.table;
    fill_plain(*table, bench_list);
    const QPixmap lit[2] = {pt::bitmap(183), pt::bitmap(179)},
                  box[2] = {pt::bitmap(113), pt::bitmap(122)};
    bool on = false;
    QObject::connect(table, &QTableWidget::cellClicked, [&](int r, int c) {
        if (c != 1) return;
        tick_statements(on);
        table->item(r, 0)->setData(Qt::DecorationRole, lit[on]);
        table->item(r, 1)->setData(Qt::DecorationRole, box[on]);
        on = !on;
    });
    plain.show(session);
    const QPoint at = table->visualItemRect(table->item(0, 1)).center();
    painted_area painted;
    for (auto _ : state) {
        click(table->viewport(), at);
        pt::bench::settle();
    }
    state.counters["px"] = benchmark::Counter(painted.pixels, benchmark::Counter::kAvgIterations);
}

// ---- What a screen reader reads

// Every accessible object under an interface, read as a screen reader that reads the whole window
// reads it (name, role, state); the number of objects.
int read_all(QAccessibleInterface* i) {
    if (!i) return 0;
    (void)i->text(QAccessible::Name);
    (void)i->role();
    (void)i->state();
    int n = 1;
    for (int c = 0, count = i->childCount(); c < count; ++c)
        n += read_all(i->child(c));
    return n;
}

// The main window with every list shown, read whole after each fill (the fill untimed).
void BM_reader_all_lists(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    pt::frmmain& w = session.w();
    w.show();
    int objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.lists().lv_load(0);
        pt::bench::settle();
        state.ResumeTiming();
        objects = read_all(QAccessible::queryAccessibleInterface(&w));
    }
    state.counters["objects"] = objects;
}

// Its floor: a plain table of the same rows in a window of the main window's size.
void BM_reader_all_lists_floor(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    plain_window plain(session);
    plain.show(session);
    int objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill_plain(*plain.table, 0);
        pt::bench::settle();
        state.ResumeTiming();
        objects = read_all(QAccessible::queryAccessibleInterface(&plain.window));
    }
    state.counters["objects"] = objects;
}

// Unticking every entry of the list; between rounds every entry is ticked again, unmeasured.
void tick_all(short list) {
    pt::run(QStringLiteral("UPDATE groc_1 SET to_get = 1 WHERE key_id IN (SELECT groc_id FROM tie "
                           "WHERE List = ?)"),
            {list});
}

void BM_clear_list(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    for (auto _ : state) {
        state.PauseTiming();
        tick_all(bench_list);
        state.ResumeTiming();
        session.w().lists().clear_list(1);
    }
}

// The floor: one update of the entries, each item's flag and status from its entries, and the
// link-row clean-up that ends every clear.
void BM_clear_list_floor(benchmark::State& state, db_kind kind) {
    window_session session(kind);
    QSqlDatabase db = pt::conn();
    for (auto _ : state) {
        state.PauseTiming();
        tick_all(bench_list);
        state.ResumeTiming();
        db.transaction();
        QSqlQuery q = raw(QStringLiteral("SELECT DISTINCT t.item_id FROM tie t JOIN groc_1 g ON "
                                         "g.key_id = t.groc_id WHERE t.List = ? AND g.to_get <> 0"),
                          {bench_list});
        std::vector<int> items;
        while (q.next())
            items.push_back(q.value(0).toInt());
        raw(QStringLiteral("UPDATE groc_1 SET to_get = 0 WHERE key_id IN (SELECT groc_id FROM tie "
                           "WHERE List = ?)"),
            {bench_list});
        for (int k : items) {
            drain(raw(status_sql, {k}));
            raw(QStringLiteral("UPDATE items_1 SET to_get = 0, Status = 6 WHERE key_id = ?"), {k});
        }
        raw(QStringLiteral("DELETE FROM tie WHERE item_id NOT IN (SELECT key_id FROM items_1)"));
        raw(QStringLiteral("DELETE FROM tie WHERE groc_id NOT IN (SELECT key_id FROM groc_1)"));
        db.commit();
    }
}

#define PT_LIST_BENCH(fn, tag, unit, ...)                                                          \
    BENCHMARK_CAPTURE(fn, household##tag, db_kind::household __VA_OPT__(, ) __VA_ARGS__)           \
        ->Unit(unit);                                                                              \
    BENCHMARK_CAPTURE(fn, full##tag, db_kind::full __VA_OPT__(, ) __VA_ARGS__)->Unit(unit)

PT_LIST_BENCH(BM_lv_load, _list, benchmark::kMillisecond, bench_list);
PT_LIST_BENCH(BM_lv_load_floor, _list, benchmark::kMillisecond, bench_list);
PT_LIST_BENCH(BM_lv_load, _all, benchmark::kMillisecond, short(0));
PT_LIST_BENCH(BM_lv_load_floor, _all, benchmark::kMillisecond, short(0));
PT_LIST_BENCH(BM_list_switch, , benchmark::kMillisecond);
PT_LIST_BENCH(BM_list_switch_floor, , benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_reader_all_lists, household, db_kind::household)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_reader_all_lists_floor, household, db_kind::household)
    ->Unit(benchmark::kMillisecond);
PT_LIST_BENCH(BM_add_item, , benchmark::kMillisecond);
PT_LIST_BENCH(BM_add_item_floor, , benchmark::kMillisecond);
PT_LIST_BENCH(BM_tick, , benchmark::kMicrosecond);
PT_LIST_BENCH(BM_tick_floor, , benchmark::kMicrosecond);
PT_LIST_BENCH(BM_tick_shown, , benchmark::kMillisecond);
PT_LIST_BENCH(BM_tick_shown_floor, , benchmark::kMillisecond);
PT_LIST_BENCH(BM_clear_list, , benchmark::kMillisecond);
PT_LIST_BENCH(BM_clear_list_floor, , benchmark::kMillisecond);

} // namespace

// Changes list entries in a tight loop until it is killed: adds, ticks, removals and clears on
// the database of the application folder given, with the random seed given.
#include "core/db.h"
#include "lists/entry_store.h"

#include <QCoreApplication>
#include <cstdio>
#include <random>

// The parent passes the application folder and the seed; with either one missing the child returns
// 2, which the parent sees as a normal exit rather than a crash.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    pt::open_conn(QString::fromLocal8Bit(argv[1]));
    // The same seed replays the same run of changes, so the parent's seeds trace is enough to
    // repeat a failure.
    std::mt19937 rng(unsigned(std::strtoul(argv[2], nullptr, 10)));
    const auto pick = [&](int lo, int hi) {
        return short(std::uniform_int_distribution(lo, hi)(rng));
    };
    const QDateTime when(QDate(2026, 12, 14), QTime(12, 0));
    bool told = false;
    for (;;) {
        const short list = pick(1, 3);
        // Each of the ten picks is equally likely: 0 to 3 insert (40%), 4 and 5 tick (20%), 6 and
        // 7 delete (20%), 8 unchecks (10%), 9 clears (10%).
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            pt::new_entry e;
            e.list = list;
            e.item = pick(1, 20);
            e.qty = pick(0, 5);
            e.to_get = pick(0, 1) != 0;
            e.created = e.modified = when;
            pt::insert_entry(e);
            break;
        }
        case 4:
        case 5:
            pt::set_entry_to_get(pick(1, 60), list, pick(0, 1) != 0);
            break;
        case 6:
        case 7:
            pt::delete_entry(pick(1, 60));
            break;
        case 8:
            pt::uncheck_list_entries(list);
            break;
        default:
            if (pick(0, 1))
                pt::delete_unchecked_entries(list);
            else
                pt::delete_list_entries(list);
        }
        // "ready" goes out once, after the first change has finished; the flush pushes it through
        // the pipe so the parent's wait for output can return.
        if (!told) {
            std::puts("ready");
            std::fflush(stdout);
            told = true;
        }
    }
}

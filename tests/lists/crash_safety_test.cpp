/*
 * Kills the crash child fifty times at random moments against three lists and twenty items, and
 * checks the database after each kill. The checks are SQLite's integrity check, no tie row
 * pointing at a missing entry or item, no entry without a tie row, and each item's stored Status
 * equal to lite_status.
 */
#include "support/test_support.h"

#include "stock/stock_store.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

using namespace pt;
using namespace pt::test;

// A child process changes list entries and is killed at a random moment, again and again; the
// database must always come back whole: no half-made entry, no stray link row, every cached
// status right.
TEST_F(with_app, list_changes_survive_a_kill_at_any_moment) {
    seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Weekly', 1), "
         "(2, 'Market', 0), (3, 'Party', 0)");
    // Items 1 to 20 match the child's pick(1, 20), so every entry it inserts names an existing
    // item.
    seed("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 20) "
         "INSERT INTO items_1 (key_id, Item, cat, Status) SELECT k, 'item ' || k, 0, 5 FROM n");
    const quint32 first_seed = QRandomGenerator::global()->generate();
    // The pauses come from the same start value as the child seeds, so a failing round can be
    // replayed.
    QRandomGenerator pause(first_seed);
    for (int round = 0; round < 50; ++round) {
        // Round r runs the child with seed first_seed + r, the pair the trace prints.
        const quint32 child_seed = first_seed + quint32(round);
        QProcess child;
        child.start(QStringLiteral(PT_CRASH_CHILD),
                    {env->app_folder(), QString::number(child_seed)});
        ASSERT_TRUE(child.waitForStarted(5000));
        // Output means the child printed "ready", so at least one change has finished before the
        // pause.
        ASSERT_TRUE(child.waitForReadyRead(5000)) << child.readAllStandardError().toStdString();
        QThread::usleep(pause.bounded(30000));
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(5000));
        // A normal exit (for example code 2 for missing arguments) would mean no kill landed
        // mid-change.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << "the child stopped by itself: " << child.readAllStandardError().toStdString();

        SCOPED_TRACE("seeds " + std::to_string(first_seed) + "+" + std::to_string(round));
        // An ASSERT here ends the test, because the later queries say little about a damaged file.
        ASSERT_EQ(scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(scalar("SELECT count(*) FROM tie WHERE groc_id NOT IN (SELECT key_id FROM "
                         "groc_1) OR item_id NOT IN (SELECT key_id FROM items_1)")
                      .toInt(),
                  0);
        EXPECT_EQ(scalar("SELECT count(*) FROM groc_1 WHERE key_id NOT IN (SELECT groc_id FROM "
                         "tie)")
                      .toInt(),
                  0);
        QSqlQuery q = run("SELECT key_id, Status FROM items_1");
        while (q.next()) {
            const short item = short(q.value(0).toInt());
            ASSERT_EQ(q.value(1).toInt(), lite_status(item)) << "item " << item;
        }
    }
}

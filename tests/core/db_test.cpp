/*
 * Tests the database layer against a live SQLite file: how get_key_id picks the next free key in a
 * table, how tie_clean drops link rows, how transactions nest and roll back, how kept statements
 * are rebound and reused, and how opening, closing and refused writes are reported. Most tests run
 * on the with_app fixture and fill tables through seed, then read them back with keys_of, rows_of
 * or scalar. fail_statement(n) arms a failure of the nth statement run after it, and 0 disarms it.
 * The conn_open tests build their own app_env so they can start with no database at all.
 */
#include "support/test_support.h"

#include "core/db.h"

#include <QDir>
#include <QSqlQuery>
#include <optional>

using namespace pt;
using namespace pt::test;

namespace {
// Inserts one row per key: cat gets a description "c<key>", while any other table is filled with
// link-shaped rows that all point at groc 1, item 1 and list 1.
void fill_keys(const QString& table, std::initializer_list<int> keys) {
    for (int k : keys) {
        if (table == "cat")
            seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (?, ?, 0)",
                 {k, QString("c%1").arg(k)});
        else
            seed("INSERT INTO " + table + " (key_id, groc_id, item_id, List) VALUES (?, 1, 1, 1)",
                 {k});
    }
}
} // namespace

class key_case : public with_app,
                 public ::testing::WithParamInterface<std::pair<std::vector<int>, int>> {};

// Each parameter pairs the keys already in tie with the key expected back. {1, 3, 4} gives 2 but
// {1, 2, 4} gives 5, so the result is neither simply the lowest gap nor the highest key plus one.
// An empty table gives 1, and a negative key next to 1 and 2 still gives 3.
TEST_P(key_case, next_key_follows_the_walk) {
    for (int k : GetParam().first)
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (?, 1, 1, 1)", {k});
    EXPECT_EQ(get_key_id("tie"), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(get_key_id, key_case,
                         ::testing::Values(std::pair<std::vector<int>, int>{{}, 1},
                                           std::pair<std::vector<int>, int>{{1, 2, 3}, 4},
                                           std::pair<std::vector<int>, int>{{1, 3, 4}, 2},
                                           std::pair<std::vector<int>, int>{{1, 2, 4}, 5},
                                           std::pair<std::vector<int>, int>{{2}, 3},
                                           std::pair<std::vector<int>, int>{{2, 3, 4, 7}, 1},
                                           std::pair<std::vector<int>, int>{{-5, 1, 2}, 3}));

TEST_F(with_app, get_key_id_ignores_the_other_category_and_trims_the_name) {
    // Key 0 already exists here, yet the first key handed out for cat is 1.
    seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 0)");
    EXPECT_EQ(get_key_id("cat"), 1);
    fill_keys("tie", {1, 2});
    EXPECT_EQ(get_key_id(" tie "), 3);
}

TEST_F(with_app, get_key_id_refuses_a_name_that_is_not_a_table) {
    // An empty name, a name carrying a second statement, a system table and a name in the wrong
    // case are all rejected before any SQL is run.
    for (const char* bad : {"", "tie; DROP TABLE cat", "sqlite_master", "TIE"}) {
        EXPECT_THROW(get_key_id(bad), app_error) << bad;
    }
    // Reading cat with no error afterwards shows the injected DROP never ran.
    EXPECT_EQ(keys_of("cat").size(), 0u); // the table is still there to read
}

TEST_F(with_app, get_key_id_past_32767_takes_the_lowest_free_key) {
    // Keys 1..10 and 12..32767: the walk would give 32768; the gap at 11 is used instead.
    seed("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 32767) "
         "INSERT INTO tie (key_id, groc_id, item_id, List) SELECT k, 1, 1, 1 FROM n WHERE k <> 11");
    // The table holds 32766 rows, so the one gap is found only by the search for the lowest free
    // key.
    EXPECT_EQ(get_key_id("tie"), 11);
    // With only 32767 itself, the lowest free key is 1.
    seed("DELETE FROM tie WHERE key_id < 32767");
    EXPECT_EQ(get_key_id("tie"), 1);
}

// With every key from 1 to 32767 taken, get_key_id must throw instead of returning a number.
TEST_F(with_app, get_key_id_refuses_when_no_key_is_left) {
    seed("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 32767) "
         "INSERT INTO tie (key_id, groc_id, item_id, List) SELECT k, 1, 1, 1 FROM n");
    try {
        get_key_id("tie");
        FAIL() << "a full table handed out a key";
    } catch (const app_error& e) {
        EXPECT_EQ(e.number, err_no_key_left);
        EXPECT_TRUE(e.description.contains("full")) << e.description.toStdString();
    }
}

TEST_F(with_app, tie_clean_removes_only_orphaned_link_rows) {
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (1, 'milk', 0), (2, 'eggs', 0)");
    seed("INSERT INTO groc_1 (key_id, Item) VALUES (10, 'milk'), (11, 'eggs'), (12, 'milk')");
    // Row 3 names an item (9) that does not exist and row 4 names a groc row (99) that does not
    // exist. Row 5 has both sides present but sits on another list, so a different List value does
    // not make a row orphaned.
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES "
         "(1, 10, 1, 1), (2, 11, 2, 1), (3, 12, 9, 1), (4, 99, 1, 1), (5, 12, 1, 2)");
    tie_clean();
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{1, 2, 5}));
    tie_clean(); // nothing orphaned: nothing changes
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{1, 2, 5}));
    // The linked tables themselves are never touched by the clean-up.
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(keys_of("items_1"), (std::vector<int>{1, 2}));
}

TEST_F(with_app, transaction_commits_all_or_nothing_and_nests) {
    {
        transaction t;
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (1, 'a')");
        {
            // Its destructor runs without commit, so it rolls back key 2 alone while the outer
            // transaction goes on.
            transaction inner;
            seed("INSERT INTO cat (key_id, cat_desc) VALUES (2, 'b')");
        } // inner rolled back
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (3, 'c')");
        t.commit();
    }
    EXPECT_EQ(keys_of("cat"), (std::vector<int>{1, 3}));
    try {
        transaction t;
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (4, 'd')");
        // The duplicate key makes seed throw, so commit is skipped and the destructor takes key 4
        // back out.
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (1, 'duplicate key')");
        t.commit();
    } catch (const app_error&) {
    }
    EXPECT_EQ(keys_of("cat"), (std::vector<int>{1, 3}));
}

TEST_F(with_app, a_statement_failing_inside_a_transaction_leaves_every_row_as_it_was) {
    seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (1, 'Dairy', 1), (5, NULL, 0)");
    const QStringList cols{"key_id", "cat_desc", "Expand"};
    // rows_of reports a NULL column as "<null>".
    const table_rows before{{"1", "Dairy", "1"}, {"5", "<null>", "0"}};
    ASSERT_EQ(rows_of("cat", cols), before);
    const auto three_statements = [](bool guarded) {
        // With optional, the same three statements run either inside a transaction or with none,
        // and commit is called only when one was opened.
        std::optional<transaction> t;
        if (guarded) t.emplace();
        run("UPDATE cat SET cat_desc = ? WHERE key_id = 1", {"Milk"});
        run("INSERT INTO cat (key_id, cat_desc) VALUES (2, ?)", {"Bread"});
        run("INSERT INTO cat (key_id, cat_desc) VALUES (3, ?)", {"Fruit"});
        if (t) t->commit();
    };
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        // n = 1, 2 and 3 fails the UPDATE, the first INSERT or the second INSERT in turn. Each run
        // must leave the rows as they were, with the armed failure used up.
        fail_statement(n);
        EXPECT_THROW(three_statements(true), app_error);
        EXPECT_FALSE(statement_failure_pending());
        EXPECT_EQ(rows_of("cat", cols), before);
    }
    // Unguarded, the statements before the failing one stay stored.
    fail_statement(2);
    EXPECT_THROW(three_statements(false), app_error);
    // The UPDATE ran before the failing second statement, and nothing rolls it back.
    EXPECT_EQ(rows_of("cat", cols), (table_rows{{"1", "Milk", "1"}, {"5", "<null>", "0"}}));

    // Disarmed, all three are stored.
    fail_statement(4);
    fail_statement(0);
    three_statements(true);
    EXPECT_EQ(
        rows_of("cat", cols),
        (table_rows{
            {"1", "Milk", "1"}, {"2", "Bread", "0"}, {"3", "Fruit", "0"}, {"5", "<null>", "0"}}));
}

TEST_F(with_app, kept_statements_rebind_nest_and_let_go_of_the_database) {
    seed("INSERT INTO cat (key_id, cat_desc) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    const QString sql = "SELECT key_id, cat_desc FROM cat WHERE key_id >= ? ORDER BY key_id";
    // The same statement run again from a row of its own: both runs read every row.
    QStringList seen;
    // The outer run reads keys 2 and 3, and for each of them the same SQL run from 1 reads a, b
    // and c. That gives b, a, b, c, c, a, b, c.
    each_row(sql, {2}, [&](const QSqlQuery& outer) {
        seen << outer.value(1).toString();
        each_row(sql, {1}, [&](const QSqlQuery& inner) { seen << inner.value(1).toString(); });
    });
    EXPECT_EQ(seen, (QStringList{"b", "a", "b", "c", "c", "a", "b", "c"}));
    // Run again with other values, it reads the rows as they are now.
    exec("UPDATE cat SET cat_desc = ? WHERE key_id = ?", {"B", 2});
    exec("UPDATE cat SET cat_desc = ? WHERE key_id = ?", {"C", 3});
    EXPECT_EQ(scalar(sql, {3}).toInt(), 3);
    EXPECT_EQ(scalar("SELECT cat_desc FROM cat WHERE key_id = ?", {2}).toString(), "B");
    // No row has a key of 4 or more, so scalar returns an invalid QVariant.
    EXPECT_FALSE(scalar(sql, {4}).isValid());
    // A statement read in part holds no lock: another program can take the database.
    EXPECT_EQ(scalar(sql, {1}).toInt(), 1);
    { outside_lock hold(env->db_file()); }
    // A failing statement is reported and leaves its statement usable.
    EXPECT_THROW(exec("INSERT INTO cat (key_id, cat_desc) VALUES (?, ?)", {1, "x"}), app_error);
    // The same INSERT text that just failed on duplicate key 1 runs again with new values and
    // succeeds.
    exec("INSERT INTO cat (key_id, cat_desc) VALUES (?, ?)", {4, "d"});
    EXPECT_EQ(keys_of("cat"), (std::vector<int>{1, 2, 3, 4}));
    // The armed failure counts them as it counts any statement.
    fail_statement(2);
    // The scalar call is the first statement counted, so the UPDATE, the second, is the one that
    // fails and leaves row 4 as "d".
    EXPECT_NO_THROW(scalar(sql, {1}));
    EXPECT_THROW(exec("UPDATE cat SET cat_desc = 'e' WHERE key_id = 4"), app_error);
    EXPECT_EQ(scalar("SELECT cat_desc FROM cat WHERE key_id = 4").toString(), "d");
}

TEST_F(with_app, values_are_bound_not_spliced) {
    // Bound as a value, the quote and the DELETE stay plain text, and reading it back shows the
    // table was not emptied.
    const QString hostile = "x'); DELETE FROM cat; --";
    seed("INSERT INTO cat (key_id, cat_desc) VALUES (1, ?)", {hostile});
    EXPECT_EQ(scalar("SELECT cat_desc FROM cat WHERE cat_desc = ?", {hostile}).toString(), hostile);
}

TEST(conn_open, missing_or_broken_file_fails_and_is_not_created) {
    // Passing false builds the environment with no database file, so opening must fail without
    // creating one.
    app_env env(false);
    EXPECT_THROW(open_conn(env.app_folder()), app_error);
    EXPECT_FALSE(QFile::exists(env.db_file()));
    EXPECT_FALSE(conn_is_open());
    QDir(env.app_folder()).mkpath("ptdata");
    QFile junk(env.db_file());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are not a SQLite database, so opening the file fails even though it
    // exists.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(open_conn(env.app_folder()), app_error);
}

TEST(conn_open, opens_the_shipped_schema_read_write) {
    app_env env;
    ASSERT_TRUE(conn_is_open());
    for (const char* t : {"groc_1", "tie", "items_1", "cat", "list_name", "recipe_1", "recipe_2"})
        EXPECT_TRUE(scalar("SELECT count(*) FROM " + QString(t)).isValid()) << t;
    // A successful insert shows the connection was opened for writing as well as reading.
    seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, \"Order\") VALUES (1, 1, -1, "
         "'salt', 0)");
    close_conn();
    EXPECT_FALSE(conn_is_open());
}

// A write that SQLite refuses for want of room (the page limit stands in for a full disk: SQLite
// refuses both with the same number) is told as a full disk, a refusal of the moment; a database
// moved away under the connection (its folder renamed), which SQLite refuses as read-only, stays
// a failure: no change of the disk mends it.
TEST_F(with_app, a_write_refused_for_want_of_room_is_a_full_disk) {
    // Capping the page count at its current value means any write that needs a new page is
    // refused. The 100000-character description is far too long to fit in free space.
    run(QStringLiteral("PRAGMA max_page_count = %1").arg(scalar("PRAGMA page_count").toInt()));
    try {
        run("INSERT INTO cat (key_id, cat_desc) VALUES (1, ?)", {QString(100000, u'x')});
        ADD_FAILURE() << "the write went through";
    } catch (const app_error& e) {
        EXPECT_TRUE(disk_full(e)) << e.number;
        EXPECT_TRUE(refused(e));
    }
    EXPECT_EQ(keys_of("cat"), std::vector<int>{});
}

TEST_F(with_app, a_database_moved_away_is_no_refusal) {
    const QString folder = env->app_folder() + "/ptdata";
    // Renaming the folder moves the database file away while the connection is still open.
    ASSERT_TRUE(QDir().rename(folder, folder + "-moved"));
    try {
        run("INSERT INTO cat (key_id, cat_desc) VALUES (1, 'a')");
        ADD_FAILURE() << "the write went through";
    } catch (const app_error& e) {
        EXPECT_EQ(e.number, 1032) << e.description.toStdString(); // SQLITE_READONLY_DBMOVED
        EXPECT_FALSE(refused(e));
    }
    // The folder is put back so keys_of can read the table that never received the row.
    ASSERT_TRUE(QDir().rename(folder + "-moved", folder));
    EXPECT_EQ(keys_of("cat"), std::vector<int>{});
}

/*
 * Exercises the list store against a seeded database: list_name holds the lists, items_1 the stock
 * items with a cached Status, groc_1 the entries, and tie links each entry to its item and list.
 * Each test seeds rows directly, calls one store function, then reads the tables back. Several
 * tests add a trigger that aborts part of a write and expect app_error with every table unchanged.
 * Most tests also check the Status values that each change recomputes.
 */
#include "support/test_support.h"

#include "lists/entry_store.h"
#include "lists/list_store.h"

#include <QSqlQuery>
#include <set>

using namespace pt;
using namespace pt::test;

namespace {

// Lists Weekly (1) and Market (2); stock items Milk (1), Eggs (2), Bread (3), Jam (4);
// Milk (entry 1, coupon dated 2031-05-04) and Eggs (entry 2) on Weekly, Bread (entry 3) on Market.
class lists_fixture : public with_app {
  protected:
    // Both lists start with Active 0, so no list is marked active until a test marks one.
    lists_fixture() {
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Weekly', 0), "
             "(2, 'Market', 0)");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Milk', 0, 7), "
             "(2, 'Eggs', 0, 6), (3, 'Bread', 0, 7), (4, 'Jam', 0, 5)");
        // Milk's Created holds a bare date, not a full timestamp, and it is the only entry with a
        // coupon.
        entry(1, 1, 1, "Milk", true, "2031-05-04", true);
        entry(2, 2, 1, "Eggs", false);
        entry(3, 3, 2, "Bread", true);
    }
    // Writes the groc_1 row and then its tie row, using the entry key as both the tie key and its
    // groc_id; Desc and aisle are stored as one space and Qty as '1'.
    static void entry(int key, int item, int list, const QString& name, bool to_get,
                      const QString& created = "2026-01-01T00:00:00", bool cpn = false) {
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, Created, "
             "modified) VALUES (?, ?, ' ', '1', ' ', ?, ?, ?, '2026-01-01T00:00:00')",
             {key, name, int(to_get), int(cpn), created});
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (?, ?, ?, ?)",
             {key, key, item, list});
    }
    // Reads the first column of the first row, so it serves both for count(*) and for reading a
    // single flag.
    static int count(const QString& sql, std::initializer_list<QVariant> binds = {}) {
        return scalar(sql, binds).toInt();
    }
    // The cached status of every stock item, by key.
    static std::vector<int> statuses() {
        std::vector<int> st;
        QSqlQuery q = run("SELECT Status FROM items_1 ORDER BY key_id");
        while (q.next())
            st.push_back(q.value(0).toInt());
        return st;
    }
    // Keeps the order the rows came in, so tests can compare sort order as well as membership.
    static std::vector<short> keys(const std::vector<entry_row>& rows) {
        std::vector<short> k;
        for (const entry_row& r : rows)
            k.push_back(r.key);
        return k;
    }
};

} // namespace

// The stored name comes back with its spaces, and 0, a negative key or a key with no row all read
// as "All".
TEST_F(with_app, get_list_name_reads_the_stored_name_or_all) {
    seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (3, ' Weekly ', 1)");
    EXPECT_EQ(get_list_name(3), " Weekly "); // as stored
    EXPECT_EQ(get_list_name(0), "All");
    EXPECT_EQ(get_list_name(-1), "All");
    EXPECT_EQ(get_list_name(4), "All");
}

// Names sort without case and ties go by key, so list 1 reads Eggs 2, jam 5, Milk 1, milk 9; list
// 0 or -1 means every list, so Bread 3 from Market leads.
TEST_F(lists_fixture, entries_come_by_name_without_case_then_by_key) {
    entry(9, 1, 1, "milk", false); // a second Milk, lower-case, with a higher key
    entry(5, 4, 1, "jam", true);
    EXPECT_EQ(keys(entries_of_list(1)), (std::vector<short>{2, 5, 1, 9}));
    EXPECT_EQ(keys(entries_of_list(0)), (std::vector<short>{3, 2, 5, 1, 9}));
    EXPECT_EQ(keys(entries_of_list(-1)), keys(entries_of_list(0)));

    // Index 2 in list 1's order is the upper-case Milk, entry 1.
    const entry_row milk = entries_of_list(1)[2];
    EXPECT_EQ(milk.item, "Milk");
    EXPECT_EQ(milk.item_id, 1);
    EXPECT_EQ(milk.list, 1);
    EXPECT_EQ(milk.list_name, "Weekly");
    EXPECT_TRUE(milk.to_get);
    EXPECT_TRUE(milk.cpn);
    EXPECT_EQ(milk.created, "2031-05-04");
}

// Apple on Market moves positions only in the all-lists order, yet the rank still equals the index
// there, as it does for list 1.
TEST_F(lists_fixture, an_entrys_rank_is_its_place_in_the_order) {
    entry(9, 1, 1, "milk", false);
    entry(5, 4, 1, "jam", true);
    entry(7, 4, 2, "Apple", true);
    for (short list : {short(1), short(0)}) {
        const std::vector<entry_row> rows = entries_of_list(list);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(entry_rank(list, rows[i].key), int(i)) << "list " << list << " row " << i;
            EXPECT_EQ(entry_by_key(rows[i].key)->item, rows[i].item);
        }
    }
    // A key with no entry gives an empty optional rather than throwing.
    EXPECT_FALSE(entry_by_key(42).has_value());
}

// Entries are joined through tie to both items_1 and list_name, so each of these three is left out
// and all lists shows only Bread 3, Eggs 2 and Milk 1.
TEST_F(lists_fixture, an_entry_shows_only_with_its_link_row_item_and_list) {
    entry(5, 4, 7, "Jam", true);   // list 7 does not exist
    entry(6, 99, 1, "Gone", true); // stock item 99 does not exist
    seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (8, 'Loose', 1)"); // no link row
    EXPECT_EQ(keys(entries_of_list(0)), (std::vector<short>{3, 2, 1}));
    // Entry 5 is linked to list 7, but with no list_name row the list still reads as empty.
    EXPECT_TRUE(entries_of_list(7).empty());
}

// The arguments are item then list; of the two Eggs entries on Weekly, entry 2 with the lower key
// is returned.
TEST_F(lists_fixture, the_first_entry_of_an_item_on_a_list) {
    entry(5, 2, 1, "Eggs", true);
    const auto eggs = first_entry_on_list(2, 1);
    ASSERT_TRUE(eggs.has_value());
    EXPECT_EQ(eggs->item, "Eggs");
    EXPECT_FALSE(eggs->to_get); // entry 2, not the later ticked one
    EXPECT_FALSE(first_entry_on_list(2, 2).has_value());
    // Unlike entries_of_list, 0 and -1 are not read as every list here.
    EXPECT_FALSE(first_entry_on_list(2, 0).has_value());
    EXPECT_FALSE(first_entry_on_list(2, -1).has_value());
}

TEST_F(lists_fixture, inserting_an_entry_writes_its_row_link_and_item_flag) {
    // The stock name is padded with spaces so the test can check that the insert stores the
    // trimmed name.
    seed("UPDATE items_1 SET Item = '  Jam ' WHERE key_id = 4");
    new_entry e;
    e.list = 2;
    e.item = 4;
    e.desc = "";
    e.qty = "0";
    e.to_get = false;
    e.cpn = true;
    e.created = QDateTime(QDate(2031, 5, 4), QTime(0, 0));
    e.modified = QDateTime(QDate(2026, 12, 14), QTime(16, 50, 2));
    e.aisle = "";
    // The item's flag is set beforehand so the test can see the insert clear it to match the new
    // unticked entry.
    seed("UPDATE items_1 SET to_get = 1 WHERE key_id = 4");
    // The returned key is 4, the first free key above the seeded 1 to 3, and the tie row takes the
    // same key.
    const short key = insert_entry(e);
    EXPECT_EQ(key, 4);
    QSqlQuery q = run("SELECT Item, \"Desc\", Qty, aisle, to_get, cpn, Created, modified, List, "
                      "item_id FROM groc_1 WHERE key_id = 4");
    ASSERT_TRUE(q.next());
    // Empty Desc and aisle are stored as one space, times are written to the second, and groc_1's
    // own List and item_id stay 0 because the link lives only in tie.
    const QStringList want{
        "Jam", " ", "0", " ", "0", "1", "2031-05-04T00:00:00", "2026-12-14T16:50:02", "0", "0"};
    for (int c = 0; c < want.size(); ++c)
        EXPECT_EQ(q.value(c).toString(), want[c]) << "column " << c;
    EXPECT_EQ(count("SELECT count(*) FROM tie WHERE key_id = 4 AND groc_id = 4 AND item_id = 4 "
                    "AND List = 2"),
              1);
    EXPECT_EQ(count("SELECT to_get FROM items_1 WHERE key_id = 4"), 0);
    // Only Jam's status moves, from 5 to 6, now that it has an unticked entry.
    EXPECT_EQ(statuses(), (std::vector<int>{7, 6, 7, 6}));
}

TEST_F(lists_fixture, inserting_for_a_missing_item_stores_nothing) {
    new_entry e;
    e.list = 1;
    e.item = 42;
    // An item key with no items_1 row gives -1 and no rows in either table.
    EXPECT_EQ(insert_entry(e), -1);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{1, 2, 3}));
}

// The trigger aborts the tie insert after the groc_1 row is written, so the whole insert must roll
// back, including Jam's flag and status.
TEST_F(lists_fixture, an_insert_that_fails_half_way_stores_nothing) {
    seed("CREATE TRIGGER no_links BEFORE INSERT ON tie BEGIN SELECT RAISE(ABORT, 'full'); END");
    new_entry e;
    e.list = 1;
    e.item = 4;
    EXPECT_THROW(insert_entry(e), app_error);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(count("SELECT to_get FROM items_1 WHERE key_id = 4"), 0);
    EXPECT_EQ(statuses(), (std::vector<int>{7, 6, 7, 5}));
}

TEST_F(lists_fixture, deleting_an_entry_takes_every_link_row_with_it) {
    // A second tie row also points at entry 1, on Market.
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (4, 1, 1, 2)"); // a stray twin
    // Returns the deleted key and removes every tie row for that entry; Milk's status drops from 7
    // to 5 with no entry left.
    EXPECT_EQ(delete_entry(1), 1);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{2, 3}));
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{2, 3}));
    EXPECT_EQ(statuses(), (std::vector<int>{5, 6, 7, 5}));
}

TEST_F(lists_fixture, deleting_an_entry_without_link_row_or_row) {
    seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (8, 'Loose', 1)");
    // With no tie row the call reports -1, yet the unlinked groc_1 row 8 is still removed; key 30
    // matches nothing and changes nothing.
    EXPECT_EQ(delete_entry(8), -1);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(delete_entry(30), -1);
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{1, 2, 3}));
}

TEST_F(lists_fixture, a_delete_that_fails_half_way_keeps_the_entry) {
    seed("CREATE TRIGGER keep_links BEFORE DELETE ON tie BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(delete_entry(1), app_error);
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
}

// Arguments are entry, list and flag; the entry key comes back only when the entry is linked to
// that list, and list 0 is not a wildcard.
TEST_F(lists_fixture, a_tick_acts_on_the_entry_of_the_given_list_only) {
    entry(5, 2, 2, "Eggs", true);
    EXPECT_EQ(set_entry_to_get(2, 1, true), 2);
    EXPECT_EQ(count("SELECT to_get FROM groc_1 WHERE key_id = 2"), 1);
    // Eggs now has two ticked entries, 2 and 5, and its status goes from 6 to 8; unticking entry 2
    // later leaves it at 7.
    EXPECT_EQ(statuses()[1], 8);
    EXPECT_EQ(set_entry_to_get(2, 2, false), -1); // entry 2 is not on Market
    EXPECT_EQ(set_entry_to_get(2, 0, false), -1);
    EXPECT_EQ(count("SELECT to_get FROM groc_1 WHERE key_id = 2"), 1);
    EXPECT_EQ(set_entry_to_get(2, 1, false), 2);
    EXPECT_EQ(count("SELECT to_get FROM groc_1 WHERE key_id = 2"), 0);
    EXPECT_EQ(statuses()[1], 7);
}

// Only ticked entries of list 1 are cleared, here Milk 1 and Bread 5, and r.items names their
// stock items 1 and 3; Bread's Market entry 3 and the flags of Eggs and Jam stay set.
TEST_F(lists_fixture, clearing_ticks_unticks_the_list_and_its_items) {
    entry(5, 3, 1, "Bread", true);
    seed("UPDATE items_1 SET to_get = 1");
    const clear_result r = uncheck_list_entries(1);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(std::set<short>(r.items.begin(), r.items.end()), (std::set<short>{1, 3}));
    EXPECT_EQ(count("SELECT count(*) FROM groc_1 WHERE to_get <> 0"), 1); // Bread on Market
    EXPECT_EQ(count("SELECT to_get FROM groc_1 WHERE key_id = 3"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM items_1 WHERE to_get <> 0"), 2); // Eggs and Jam
    EXPECT_EQ(statuses(), (std::vector<int>{6, 6, 7, 5}));
    // A second call finds nothing ticked, so found is false and items is empty.
    EXPECT_FALSE(uncheck_list_entries(1).found);
    EXPECT_TRUE(uncheck_list_entries(1).items.empty());
}

// One delete mode: the function to run, its list, whether it should find anything, the groc_1 keys
// left and every item's status afterwards.
struct delete_case {
    const char* name;
    clear_result (*clear)(short);
    short list;
    bool found;
    std::vector<int> entries_left;
    std::vector<int> statuses;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const delete_case& c, std::ostream* os) {
    *os << c.name;
}

class deleting_entries : public lists_fixture, public ::testing::WithParamInterface<delete_case> {};

// Tie row 9 points at a missing groc_1 row; the tie count check passes only if each mode also
// removes that orphan, even when nothing else matches.
TEST_P(deleting_entries, removes_what_the_mode_picks_with_its_link_rows) {
    const delete_case& c = GetParam();
    entry(5, 4, 1, "Jam", false);
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (9, 77, 1, 2)"); // an orphan
    const clear_result r = c.clear(c.list);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(keys_of("groc_1"), c.entries_left);
    EXPECT_EQ(count("SELECT count(*) FROM tie WHERE groc_id NOT IN (SELECT key_id FROM groc_1)"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM tie"), int(c.entries_left.size()));
    EXPECT_EQ(statuses(), c.statuses);
}

// Unchecked on Weekly removes Eggs 2 and Jam 5; all on Weekly removes 1, 2 and 5; list 0 is no
// wildcard for delete_list_entries; Market's only entry is ticked.
INSTANTIATE_TEST_SUITE_P(
    modes, deleting_entries,
    ::testing::Values(
        delete_case{"unchecked", delete_unchecked_entries, 1, true, {1, 3}, {7, 5, 7, 5}},
        delete_case{"all", delete_list_entries, 1, true, {3}, {5, 5, 7, 5}},
        // Nothing matches: the seeded codes stay as they were.
        delete_case{"all_of_all_lists", delete_list_entries, 0, false, {1, 2, 3, 5}, {7, 6, 7, 5}},
        delete_case{
            "none_unchecked", delete_unchecked_entries, 2, false, {1, 2, 3, 5}, {7, 6, 7, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(lists_fixture, deleting_a_list_takes_its_entries_and_link_rows) {
    // Returns the items of the removed entries and their new statuses, both 5 once Milk and Eggs
    // have no entry.
    const clear_result r = delete_list(1);
    EXPECT_EQ(std::set<short>(r.items.begin(), r.items.end()), (std::set<short>{1, 2}));
    EXPECT_EQ(r.statuses, (std::vector<short>{5, 5}));
    EXPECT_EQ(keys_of("list_name"), (std::vector<int>{2}));
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{3}));
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{3}));
    EXPECT_EQ(statuses(), (std::vector<int>{5, 5, 7, 5}));
}

TEST_F(lists_fixture, a_list_delete_that_fails_keeps_list_and_entries) {
    // The abort comes at the list row, so the entry and link deletes done with it must roll back
    // too.
    seed("CREATE TRIGGER keep_lists BEFORE DELETE ON list_name BEGIN SELECT RAISE(ABORT, 'no'); "
         "END");
    EXPECT_THROW(delete_list(1), app_error);
    EXPECT_EQ(keys_of("list_name"), (std::vector<int>{1, 2}));
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{1, 2, 3}));
}

// Names sort without case, so apples comes before Market; marking a list active returns its name
// and clears Active on the others, while key 0 gives no name.
TEST_F(lists_fixture, lists_by_name_and_marking_one_active) {
    seed("INSERT INTO list_name (key_id, list_name) VALUES (3, 'apples')");
    std::vector<QString> names;
    for (const list_row& l : lists_by_name())
        names.push_back(l.name);
    EXPECT_EQ(names, (std::vector<QString>{"apples", "Market", "Weekly"}));
    EXPECT_EQ(mark_list_active(2), QString("Market"));
    EXPECT_EQ(count("SELECT Active FROM list_name WHERE key_id = 2"), 1);
    EXPECT_EQ(count("SELECT Active FROM list_name WHERE key_id = 1"), 0);
    EXPECT_FALSE(mark_list_active(0).has_value());
}

TEST_F(lists_fixture, renaming_and_counting_a_list) {
    rename_list_row(1, " Big shop ");
    EXPECT_EQ(get_list_name(1), " Big shop ");
    // Counts tie rows for the list: 2 on Weekly and 0 for a key with no list.
    EXPECT_EQ(list_link_count(1), 2);
    EXPECT_EQ(list_link_count(3), 0);
}

// A saved key that exists, or 0 for all lists, is shown as is; an unknown or negative key falls
// back to Market, 2, while first_list_key gives 1.
TEST_F(lists_fixture, the_list_to_show_for_a_saved_choice) {
    const std::vector<std::pair<short, short>> cases{{1, 1}, {2, 2}, {0, 0}, {9, 2}, {-1, 2}};
    for (const auto& [saved, shown] : cases)
        EXPECT_EQ(resolve_list(saved), shown) << "saved " << saved;
    EXPECT_EQ(first_list_key(), 1);
    seed("DELETE FROM list_name");
    // With no lists left, even 0 resolves to -1.
    for (short saved : {1, 0, -1})
        EXPECT_EQ(resolve_list(saved), -1) << "saved " << saved;
    EXPECT_EQ(first_list_key(), -1);
}

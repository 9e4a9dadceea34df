/*
 * Calls the stock, list and recipe store functions directly on the test database, without any
 * window. The tests cover the name-taken checks, the rows the category and item trees are built
 * from, the OTHER category, stored folder states, where a new category is placed, renaming items
 * and categories, and inserting lists and recipes.
 */
#include "stock_fixtures.h"

#include "lists/list_store.h"
#include "recipes/recipe_store.h"
#include "stock/stock_store.h"

#include <QSqlQuery>

using namespace pt;
using namespace pt::test;

namespace {

// Names are compared trimmed and without regard to case, including non-ASCII letters and emoji.
// "%", "_" and "*" are taken literally, so "50% off" does not match "50 cents off", and an empty
// name matches nothing. Apostrophes count, so "o'brien" matches "O'Brien".
TEST_F(with_app, names_match_trimmed_without_case_and_without_wildcards) {
    const QStringList stored{"50 cents off", "a_c", "x\\y",   "[sale]", "Äpfel",
                             "🍎 apple",      "חלב", " Milk ", "O'Brien"};
    for (int i = 0; i < stored.size(); ++i)
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (?, ?)", {i + 1, stored[i]});
    struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"50% off", false}, {"50 CENTS OFF", true}, {"abc", false},    {"a_c", true},
        {"x\\y", true},     {"x%", false},          {"[", false},      {"[SALE]", true},
        {"äpfel", true},    {"ÄPFEL ", true},       {"🍎 APPLE", true}, {"🍎", false},
        {"חלב", true},      {"milk", true},         {"  MILK", true},  {"o'brien", true},
        {"%", false},       {"_", false},           {"*", false},      {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(category_name_taken(QString::fromUtf8(c.name)), c.taken);
    }
}

TEST_F(with_app, a_row_does_not_count_as_its_own_duplicate) {
    seed("INSERT INTO items_1 (key_id, Item) VALUES (1, 'Milk'), (2, 'Bread')");
    seed("INSERT INTO cat (key_id, cat_desc) VALUES (3, 'Dairy')");
    EXPECT_FALSE(item_name_taken("MILK", 1));
    // The second argument is a key to leave out: Milk is not its own duplicate, but it is one for
    // row 2.
    EXPECT_TRUE(item_name_taken("MILK", 2));
    EXPECT_FALSE(category_name_taken("dairy", 3));
    EXPECT_TRUE(category_name_taken("dairy", -1));
}

TEST_F(with_app, tree_rows_come_in_name_order_with_their_counts) {
    seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 1), (1, 'dairy', 1), "
         "(2, 'Bakery', 0), (3, 'Meat', 1)");
    seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'milk', 1, 7), "
         "(2, 'Cheese', 1, 5), (3, 'Bread', 2, 6), (4, 'Apples', 0, 5), (5, 'Jam', 9, 8)");
    const auto cats = categories_by_name();
    // OTHER (key 0) is left out: the other three come back in name order regardless of case, each
    // with its item count; Jam's category 9 has no row and is counted nowhere.
    ASSERT_EQ(cats.size(), 3u);
    EXPECT_EQ(cats[0].name, "Bakery");
    EXPECT_EQ(cats[0].items, 1);
    EXPECT_EQ(cats[1].name, "dairy");
    EXPECT_TRUE(cats[1].expand);
    EXPECT_EQ(cats[1].items, 2);
    EXPECT_EQ(cats[2].name, "Meat");
    EXPECT_EQ(cats[2].items, 0);

    QStringList names;
    for (const auto& i : items_by_name())
        names << i.name + QString::number(i.status);
    // Items are also sorted regardless of case, so "milk" comes after "Jam".
    EXPECT_EQ(names, QStringList({"Apples5", "Bread6", "Cheese5", "Jam8", "milk7"}));

    const stock_cat other = ensure_other();
    EXPECT_TRUE(other.expand);
    // An existing OTHER is returned as stored, open and with its one item.
    EXPECT_EQ(other.items, 1);
}

TEST_F(with_app, other_is_created_closed_when_missing) {
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (1, 'Salt', 0)");
    const stock_cat other = ensure_other();
    EXPECT_FALSE(other.expand);
    EXPECT_EQ(other.items, 1);
    // A missing OTHER is created closed, with key 0 and its item count.
    EXPECT_EQ(column("SELECT cat_desc || Expand FROM cat WHERE key_id = 0"), QStringList{"OTHER0"});
    ensure_other();
    // A second call finds the row and adds no other.
    EXPECT_EQ(column("SELECT count(*) FROM cat"), QStringList{"1"});
}

TEST_F(with_app, folder_states_are_stored) {
    seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 1), (1, 'A', 0), "
         "(2, 'B', 1)");
    store_expand(1, true);
    store_expand(2, false);
    EXPECT_EQ(column("SELECT Expand FROM cat ORDER BY key_id"), QStringList({"1", "1", "0"}));
    close_all_categories();
    // Closing all resets every folder, OTHER included.
    EXPECT_EQ(column("SELECT Expand FROM cat ORDER BY key_id"), QStringList({"0", "0", "0"}));
}

TEST_F(with_app, a_new_category_follows_the_one_before_it_by_name) {
    seed("INSERT INTO cat (key_id, cat_desc) VALUES (0, 'OTHER'), (1, 'Bakery'), (2, 'dairy')");
    EXPECT_EQ(category_before(insert_category("Apples")), -1);
    EXPECT_EQ(category_before(insert_category("cheese")), 1);
    // OTHER is skipped when finding the category before: Zucchini comes after OTHER by name, yet
    // gets dairy.
    EXPECT_EQ(category_before(insert_category("Zucchini")), 2); // after OTHER by name
    // Pasta also follows dairy; Zucchini sorts after it and is not counted.
    EXPECT_EQ(category_before(insert_category("Pasta")), 2);
    EXPECT_EQ(column("SELECT cat_desc || Expand FROM cat WHERE key_id > 2 ORDER BY key_id"),
              QStringList({"Apples0", "cheese0", "Zucchini0", "Pasta0"}));
}

TEST_F(with_app, only_other_present_puts_a_new_category_first) {
    seed("INSERT INTO cat (key_id, cat_desc) VALUES (0, 'OTHER')");
    // OTHER alone counts as nothing before, so -1.
    EXPECT_EQ(category_before(insert_category("Zebra")), -1);
}

// Milk (1) on Home twice and on Work; Bread (2) on Home. Recipe 1 has a line linked to Milk, a
// non-stock line "whole MILK" and one linked to Bread; recipe 2 a non-stock "Whole milk".
class item_rename_case : public with_app {
  protected:
    void SetUp() override {
        seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (1, 'Milk', 0), (2, 'Bread', 0)");
        seed("INSERT INTO list_name (key_id, list_name) VALUES (1, 'Home'), (2, 'Work')");
        seed("INSERT INTO groc_1 (key_id, Item) VALUES (1, 'Milk'), (2, 'Milk'), (3, 'Milk'), "
             "(4, 'Bread')");
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 1, 1, 1), "
             "(2, 2, 1, 1), (3, 3, 1, 2), (4, 4, 2, 1)");
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item) VALUES (1, 1, 1, 'Milk'), "
             "(2, 1, -1, 'whole MILK'), (3, 1, 2, 'Bread'), (4, 2, -1, 'Whole milk'), "
             "(5, 2, 2, 'Whole milk')");
    }
};

TEST_F(item_rename_case, renames_entries_and_relinks_lines) {
    // The new name is trimmed.
    const item_rename r = rename_item(1, "  Whole milk ");
    EXPECT_EQ(column("SELECT Item FROM items_1 ORDER BY key_id"),
              QStringList({"Whole milk", "Bread"}));
    EXPECT_EQ(column("SELECT Item FROM groc_1 ORDER BY key_id"),
              QStringList({"Whole milk", "Whole milk", "Whole milk", "Bread"}));
    EXPECT_EQ(column("SELECT item_ref || Item FROM recipe_2 ORDER BY key_id"),
              QStringList({"-1Milk", "1whole MILK", "2Bread", "1Whole milk", "2Whole milk"}));
    EXPECT_EQ(r.unlinked, (std::vector<std::pair<short, short>>{{1, 1}}));
    EXPECT_EQ(r.linked, (std::vector<std::pair<short, short>>{{2, 1}, {4, 2}}));
}

TEST_F(item_rename_case, a_failing_step_stores_nothing) {
    // The trigger refuses any relink, so the rename fails partway through.
    seed("CREATE TRIGGER no_relink BEFORE UPDATE OF item_ref ON recipe_2 WHEN NEW.item_ref > 0 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(rename_item(1, "Whole milk"), app_error);
    EXPECT_EQ(column("SELECT Item FROM items_1 ORDER BY key_id"), QStringList({"Milk", "Bread"}));
    EXPECT_EQ(column("SELECT DISTINCT Item FROM groc_1 ORDER BY Item"),
              QStringList({"Bread", "Milk"}));
    EXPECT_EQ(column("SELECT item_ref FROM recipe_2 ORDER BY key_id"),
              QStringList({"1", "-1", "2", "-1", "2"}));
}

TEST_F(item_rename_case, lists_and_entries_of_an_item) {
    EXPECT_EQ(lists_of_item(1), (std::vector<short>{1, 1, 2}));
    // List 0 takes entries from every list; lists_of_item gives one list key per entry, so Home
    // appears twice.
    EXPECT_EQ(entries_of_item(1, 1), (std::vector<short>{1, 2}));
    EXPECT_EQ(entries_of_item(1, 0), (std::vector<short>{1, 2, 3}));
    EXPECT_TRUE(lists_of_item(7).empty());
}

TEST_F(with_app, category_rename_and_lines_of_a_category) {
    seed("INSERT INTO cat (key_id, cat_desc) VALUES (0, 'OTHER'), (1, 'Dairy')");
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (1, 'Milk', 1), (2, 'Salt', 0)");
    seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item) VALUES (1, 5, 1, 'milk'), "
         "(2, 5, 2, 'salt'), (3, 6, 1, 'Milk'), (4, 5, -1, 'Milk')");
    rename_category(1, "Dairy & eggs");
    EXPECT_EQ(column("SELECT cat_desc FROM cat ORDER BY key_id"),
              QStringList({"OTHER", "Dairy & eggs"}));
    EXPECT_EQ(recipe_lines_in_category(5, 1),
              (std::vector<std::pair<QString, short>>{{"milk", 1}}));
}

TEST_F(with_app, a_new_list_becomes_the_only_active_one) {
    seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Home', 1), (2, 'Work', 0)");
    EXPECT_TRUE(list_name_taken(" home"));
    // " home" is trimmed and case-folded to match Home, while "Home%" is taken literally.
    EXPECT_FALSE(list_name_taken("Home%"));
    const short key = insert_list("Mums", QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    EXPECT_EQ(key, 3);
    EXPECT_EQ(column("SELECT list_name || Active || coalesce(modified, '') FROM list_name "
                     "ORDER BY key_id"),
              QStringList({"Home0", "Work0", "Mums12026-03-01T09:30:00"}));
}

TEST_F(with_app, a_new_recipe_row) {
    // The apostrophe is kept, and the first recipe gets key 1.
    EXPECT_EQ(insert_recipe("Pie's crust", "07", "body"), 1);
    EXPECT_EQ(column("SELECT r_name || '|' || cat || '|' || r_body FROM recipe_1"),
              QStringList{"Pie's crust|07|body"});
}

} // namespace

/*
 * Tests the stock store functions straight against the database, with no window, over a small
 * catalogue seeded for each case. Cases cover what a category holds, deleting a category or an
 * item along with its list entries and ties, and what happens to the recipe lines that named them.
 * They also check that a delete failing at any statement leaves every row, and that text searches
 * take wildcard characters literally. Finally they cover reading and changing an item's category
 * and finding the recipe lines that use it.
 */
#include "support/test_support.h"

#include "stock/stock_edit_store.h"

#include <functional>

using namespace pt;
using namespace pt::test;

namespace {

// Dairy (1) with Milk (1) and Cheese (2), Bakery (2) with Bread (3), OTHER (0); lists Home (1)
// and Work (2); Milk on Home, Cheese on Home and Work; recipe Pie (1) with a Milk line and a
// non-stock line, Tart (2) with a Bread line.
class edit_store : public with_app {
  protected:
    void SetUp() override {
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (0, 'OTHER'), (1, 'Dairy'), (2, 'Bakery')");
        seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (1, 'Milk', 1), (2, 'Cheese', 1), "
             "(3, 'Bread', 2)");
        seed("INSERT INTO list_name (key_id, list_name) VALUES (1, 'Home'), (2, 'Work')");
        entry(1, 1, 1);
        entry(2, 2, 1);
        entry(3, 2, 2);
        seed("INSERT INTO recipe_1 (key_id, r_name, cat) VALUES (1, 'Pie', '13'), (2, 'Tart', "
             "'13')");
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment) VALUES "
             "(1, 1, 1, 'Milk', '1', 'cup', 'cold'), (2, 1, -1, 'Salt', ' ', ' ', ' '), "
             "(3, 2, 3, 'Bread', '2', ' ', ' ')");
    }
    // Makes one list entry and the tie that puts the item on a list, both with the same key.
    void entry(int key, int item, int list) {
        seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (?, 'x', 1)", {key});
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (?, ?, ?, ?)",
             {key, key, item, list});
    }
    // A snapshot of every table a delete can touch, with the recipe lines' text columns included,
    // so an unlinked line counts as a change.
    table_rows every_row() {
        table_rows all;
        for (const auto& [t, cols] : std::vector<std::pair<QString, QStringList>>{
                 {"cat", {"key_id", "cat_desc"}},
                 {"items_1", {"key_id", "Item", "cat"}},
                 {"groc_1", {"key_id"}},
                 {"tie", {"key_id", "groc_id", "item_id", "List"}},
                 {"recipe_2", {"key_id", "item_ref", "Item", "Qty", "Measure", "comment"}}})
            for (auto& r : rows_of(t, cols)) {
                r.insert(r.begin(), t);
                all.push_back(r);
            }
        return all;
    }
};

// `category_contents_of` gives the name, the item keys and the number of ties, and an empty result
// for a missing category. The delete reports the three entries removed and only Pie as a recipe
// with an unlinked line; Tart's Bread line is in Bakery.
TEST_F(edit_store, a_category_goes_with_its_items_entries_and_links_and_unlinks_its_lines) {
    const auto c = category_contents_of(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "Dairy");
    EXPECT_EQ(c->items, (std::vector<short>{1, 2}));
    EXPECT_EQ(c->links, 3); // Cheese on two lists counts twice
    EXPECT_FALSE(category_contents_of(7));

    const stock_delete done = delete_category(1);
    EXPECT_EQ(done.entries.size(), 3u);
    EXPECT_EQ(done.unlinked_recipes, (std::vector<short>{1}));
    EXPECT_EQ(rows_of("cat", {"key_id"}), (table_rows{{"0"}, {"2"}}));
    EXPECT_EQ(rows_of("items_1", {"key_id"}), (table_rows{{"3"}}));
    EXPECT_EQ(rows_of("groc_1", {"key_id"}), (table_rows{}));
    EXPECT_EQ(rows_of("tie", {"key_id"}), (table_rows{}));
    // The line keeps its text, quantity, measure and comment; only its link goes.
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "item_ref", "Item", "Qty", "Measure", "comment"}),
              (table_rows{{"1", "-1", "Milk", "1", "cup", "cold"},
                          {"2", "-1", "Salt", " ", " ", " "},
                          {"3", "3", "Bread", "2", " ", " "}}));
}

// Each failure must throw `app_error` and leave the snapshot whole. The first `n` the action runs
// through without reaching is returned once the failure is cleared. Getting above 4 means
// statements 1 to 4 each failed and were undone.
TEST_F(edit_store, a_delete_that_fails_at_any_statement_changes_no_row) {
    // Each statement of the delete in turn fails, until the delete runs through.
    const auto every_statement = [this](const std::function<void()>& action) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            const table_rows before = every_row();
            fail_statement(n);
            try {
                action();
            } catch (const app_error&) {
                EXPECT_EQ(every_row(), before);
                continue;
            }
            EXPECT_TRUE(statement_failure_pending());
            fail_statement(0);
            EXPECT_NE(every_row(), before);
            return n;
        }
    };
    EXPECT_GT(every_statement([] { delete_stock_item(2); }), 4);
    EXPECT_GT(every_statement([] { delete_category(1); }), 4);
}

// Entries come in list order, Home then Work. Deleting Milk removes entry 1 and its tie and
// unlinks Pie's Milk line, but leaves Dairy in place.
TEST_F(edit_store, an_item_goes_with_its_entries_and_links_only) {
    const auto entries = entries_with_lists(2);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].list_name, "Home");
    EXPECT_EQ(entries[1].list_name, "Work");
    EXPECT_EQ(*stock_item_name(2), "Cheese");
    EXPECT_FALSE(stock_item_name(9));

    delete_stock_item(1);
    EXPECT_EQ(rows_of("items_1", {"key_id"}), (table_rows{{"2"}, {"3"}}));
    EXPECT_EQ(rows_of("groc_1", {"key_id"}), (table_rows{{"2"}, {"3"}}));
    EXPECT_EQ(rows_of("tie", {"key_id"}), (table_rows{{"2"}, {"3"}}));
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "item_ref"}),
              (table_rows{{"1", "-1"}, {"2", "-1"}, {"3", "3"}}));
    EXPECT_EQ(rows_of("cat", {"key_id"}), (table_rows{{"0"}, {"1"}, {"2"}}));
}

// Matching ignores case and takes "%", "_", "\" and "'" literally. So "y_s" finds soy_sauce but
// not soysauce, and an empty text matches all eleven items. Item results follow the category key:
// Pineapple (0), apple pie mix (1), then Apple (2).
TEST_F(edit_store, find_matches_the_text_literally_without_case) {
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (4, 'Apple', 2), (5, 'Pineapple', 0), "
         "(6, 'apple pie mix', 1), (7, '100% juice', 0), (8, 'soy_sauce', 0), (9, 'a\\b', 0), "
         "(10, 'soysauce', 0), (11, 'O''Brien crisps', 0)");
    const std::pair<const char*, std::vector<short>> cases[] = {
        // By category key, then name: OTHER (0) first.
        {"APPLE", {5, 6, 4}}, {"%", {7}}, {"y_s", {8}}, {"\\", {9}}, {"'b", {11}}, {"xyz", {}},
    };
    for (const auto& [text, keys] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(find_items(QString::fromLatin1(text)), keys);
    }
    EXPECT_EQ(find_items("").size(), 11u);
    seed("INSERT INTO recipe_1 (key_id, r_name, cat) VALUES (3, 'apple tart', '13'), "
         "(4, '50% rye', '12')");
    EXPECT_EQ(find_recipes("TART"), (std::vector<short>{3, 2}));
    EXPECT_EQ(find_recipes("%"), (std::vector<short>{4}));
}

TEST_F(edit_store, an_item_changes_category_and_its_lines_are_found) {
    ASSERT_TRUE(item_place_of(1));
    EXPECT_EQ(item_place_of(1)->cat, 1);
    set_item_cat(1, 2);
    EXPECT_EQ(rows_of("items_1", {"key_id", "cat"}),
              (table_rows{{"1", "2"}, {"2", "1"}, {"3", "2"}}));
    EXPECT_EQ(lines_using_item(1, 1), (std::vector<short>{1}));
    EXPECT_EQ(lines_using_item(2, 1), (std::vector<short>{}));
    EXPECT_FALSE(item_place_of(42));
}

} // namespace

/*
 * Tests lite_status and get_status, which work out an item's standing from items_1, cat, tie,
 * groc_1 and list_name: one as a code, the other as status-bar words. In these cases 5 means on no
 * list, 6 listed but to buy on none, 7 one entry to buy, 8 two or more to buy, and 9 no item and
 * no links.
 */
#include "support/test_support.h"

#include "stock/stock_store.h"

using namespace pt;
using namespace pt::test;

namespace {

// Categories Dairy (1) and OTHER (0); lists Home (1) and Work (2).
class status_codes : public with_app {
  protected:
    void SetUp() override {
        // Category names are trimmed in the words, but list names are not: " Work" shows as "On
        // Work" with two spaces.
        seed(
            "INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 0), (1, ' Dairy ', 0)");
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Home', 1), (2, ' "
             "Work', 0)");
    }
    void item(int key, const QString& name, int cat) {
        seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (?, ?, ?)", {key, name, cat});
    }
    // One list entry with its link row.
    void entry(int key, int item_key, int list, bool to_get) {
        // Each entry uses one key for both its groc_1 row and its tie link.
        seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (?, 'x', ?)", {key, to_get ? 1 : 0});
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (?, ?, ?, ?)",
             {key, key, item_key, list});
    }
};

TEST_F(status_codes, code_and_words_for_each_standing) {
    item(1, "Milk", 1);   // on no list
    item(2, "Cheese", 1); // two lists, to buy on neither
    entry(1, 2, 1, false);
    entry(2, 2, 2, false);
    item(3, "Bread", 0); // to buy once
    entry(3, 3, 1, true);
    entry(4, 3, 2, false);
    item(4, "Eggs", 1); // twice on the same list, both to buy
    entry(5, 4, 1, true);
    entry(6, 4, 1, true);
    item(5, "Jam", 7);    // category row missing
    entry(7, 5, 9, true); // list row missing: named "All"

    struct {
        short key;
        short code;
        const char* words;
    } cases[] = {
        {1, 5, "Not listed :: Dairy category"},
        {2, 6, "Inactive On Home list :: Inactive On  Work list :: Dairy category"},
        {3, 7, "Active On Home list :: Inactive On  Work list :: OTHER category"},
        {4, 8, "Active On Home list :: Active On Home list :: Dairy category"},
        {5, 7, "Active On All list"},
        {-1, 9, "Non-stock item"},
        {99, 9, "Non-stock item"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(lite_status(c.key), c.code);
        EXPECT_EQ(get_status(c.key), QString::fromUtf8(c.words));
    }
}

TEST_F(status_codes, links_without_an_item_row_still_count) {
    entry(1, 42, 1, true);
    entry(2, 42, 2, true);
    // Two entries to buy give code 8 even with no items_1 row, and the words then carry no
    // category part.
    EXPECT_EQ(lite_status(42), 8);
    EXPECT_EQ(get_status(42), "Active On Home list :: Active On  Work list");
}

TEST_F(status_codes, entries_of_other_items_do_not_count) {
    item(1, "Milk", 1);
    item(2, "Cheese", 1);
    entry(1, 2, 1, true);
    EXPECT_EQ(lite_status(1), 5);
    // Milk's code ignores Cheese's entry to buy.
    EXPECT_EQ(lite_status(2), 7);
}

} // namespace

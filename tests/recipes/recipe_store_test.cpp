/*
 * Tests for the recipe store, which keeps recipes in recipe_1, their ingredient lines in recipe_2
 * and stock items in items_1 with captions in cat. Each test seeds rows with plain SQL through
 * seed, calls one store function, then reads the tables back with scalar, keys_of or rows_of to
 * check exactly what was written or left alone. The category tests use no fixture and touch no
 * table; the rest run under with_app. The helpers fill only the columns a test cares about and put
 * a single space in the others.
 */
#include "support/test_support.h"

#include "recipes/recipe_store.h"

#include <QSqlQuery>

using namespace pt;
using namespace pt::test;

namespace {
// The body defaults to one space; the four values bind to the placeholders in the column order
// given.
void add_recipe(int key, const QString& name, const QString& cat, const QString& body = " ") {
    seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (?, ?, ?, ?)",
         {key, name, body, cat});
}
// Qty, Measure and comment are stored as a single space, and item_ref defaults to -1. "Order" is
// quoted because ORDER is an SQL keyword.
void add_line(int key, int recipe, int order, const QString& item, int item_ref = -1) {
    seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, \"Order\") "
         "VALUES (?, ?, ?, ?, ' ', ' ', ' ', ?)",
         {key, recipe, item_ref, item, order});
}
QVariant value_of(const QString& sql, std::initializer_list<QVariant> binds = {}) {
    return scalar(sql, binds);
}
} // namespace

// The captions run from 1 to 15, so 0 and 16 give an empty caption. Codes are two digits with a
// leading zero, and recipe_cat_of_text trims the text and pads it the same way.
TEST(recipe_categories, fifteen_fixed_captions_and_codes) {
    EXPECT_EQ(recipe_cat_caption(1), "poultry");
    EXPECT_EQ(recipe_cat_caption(2), "meat");
    EXPECT_EQ(recipe_cat_caption(13), "desserts");
    EXPECT_EQ(recipe_cat_caption(15), "others");
    EXPECT_EQ(recipe_cat_caption(0), "");
    EXPECT_EQ(recipe_cat_caption(16), "");
    EXPECT_EQ(recipe_cat_code(2), "02");
    EXPECT_EQ(recipe_cat_code(15), "15");
    EXPECT_EQ(recipe_cat_of_text("3"), "03");
    EXPECT_EQ(recipe_cat_of_text(" 12 "), "12");
    EXPECT_EQ(recipe_cat_of_text("02"), "02");
}

// The tree files a recipe by the number of its stored code: the folder whose code the text gives.
TEST(recipe_categories, number_of_a_stored_code_names_the_same_folder_as_its_text) {
    // The inputs mix padding, inner spaces, out-of-range numbers, non-digits, extra digits and a
    // non-ASCII character, so both functions are compared on odd input as well as plain input.
    for (const char* stored :
         {"3",  " 3", "3 ", "03", " 1 2 ", "12", "15",  "16",  "0",  "00",
          "99", "",   " ",  "x",  "0x",    "1x", "001", "123", "-1", "\u0663"}) {
        const QString text = QString::fromUtf8(stored);
        // The expected number is the code whose two-digit form recipe_cat_of_text yields, or 0 if
        // none does, so recipe_cat_number must name the same folder for every stored text.
        int expected = 0;
        for (int code = 1; code <= recipe_cat_count; ++code)
            if (recipe_cat_of_text(text) == recipe_cat_code(code)) expected = code;
        EXPECT_EQ(recipe_cat_number(text), expected) << stored;
    }
    // Inner spaces are dropped, so " 1 3" reads as 13.
    EXPECT_EQ(recipe_cat_number(QStringLiteral(" 1 3")), 13);
    EXPECT_EQ(recipe_cat_number(QStringLiteral("7")), 7);
}

// The key-0 row is left out. The order ignores case and the leading space, so "Apple pie", "
// Borscht", "chili" comes out even though a space sorts before letters.
TEST_F(with_app, recipes_by_name_ignores_case_and_keys_below_one) {
    add_recipe(1, "chili", "02");
    add_recipe(2, "Apple pie", "13");
    add_recipe(3, " Borscht", "11"); // by the name as shown
    add_recipe(0, "Zero", "15");
    const auto rows = recipes_by_name();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Apple pie");
    EXPECT_EQ(rows[1].name, " Borscht");
    EXPECT_EQ(rows[2].name, "chili");
    EXPECT_EQ(rows[2].key, 1);
    EXPECT_EQ(rows[2].cat, "02");
}

// The sorted Order values 0, 5, 9 give beef, beans, onion, which are renumbered 0, 1, 2. Read back
// by key 10, 11, 12, they come out as 1, 0, 2.
TEST_F(with_app, lines_come_in_their_order_and_are_renumbered) {
    add_recipe(1, "Chili", "02");
    add_recipe(2, "Apple pie", "13");
    add_line(10, 1, 5, "beans");
    add_line(11, 1, 0, "beef");
    add_line(12, 1, 9, "onion");
    add_line(13, 2, 7, "apples");
    const auto lines = lines_renumbered(1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].item, "beef");
    EXPECT_EQ(lines[1].item, "beans");
    EXPECT_EQ(lines[2].item, "onion");
    EXPECT_EQ(value_of("SELECT group_concat(\"Order\") FROM "
                       "(SELECT \"Order\" FROM recipe_2 WHERE r_ref = 1 ORDER BY key_id)")
                  .toString(),
              "1,0,2");
    // Another recipe's lines keep theirs.
    EXPECT_EQ(value_of("SELECT \"Order\" FROM recipe_2 WHERE key_id = 13").toInt(), 7);
}

// Key 20 was inserted after key 21 but comes first, so equal Order values are settled by key. A
// recipe with no lines gives an empty list.
TEST_F(with_app, lines_of_equal_order_keep_a_stable_order) {
    add_recipe(1, "Chili", "02");
    add_line(21, 1, 3, "second");
    add_line(20, 1, 3, "first");
    const auto lines = lines_renumbered(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].key, 20);
    EXPECT_EQ(lines[1].key, 21);
    EXPECT_TRUE(lines_renumbered(2).empty());
}

// The cases run in sequence on the same row, so a blank title keeps the name stored by the case
// before it. Trailing spaces are trimmed from the body but "\r\n" is kept. An empty or all-space
// body is stored as the help text.
TEST_F(with_app, page_store_trims_keeps_the_name_for_a_blank_title_and_fills_the_help_text) {
    add_recipe(1, "Chili", "02", "old");
    struct {
        QString title, body, name, stored_body;
    } cases[] = {
        {"  Texas chili ", "Bake at 350\u00ba  ", "Texas chili", "Bake at 350\u00ba"},
        {"   ", "Stir\r\n", "Texas chili", "Stir\r\n"},
        {"", "", "Texas chili", recipe_help_text()},
        {"Chili", "   ", "Chili", recipe_help_text()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(store_recipe_page(1, c.title, c.body));
        EXPECT_EQ(value_of("SELECT r_name FROM recipe_1 WHERE key_id = 1").toString(), c.name)
            << c.title.toStdString();
        EXPECT_EQ(value_of("SELECT r_body FROM recipe_1 WHERE key_id = 1").toString(),
                  c.stored_body);
    }
    // An unknown key returns false and adds no row.
    EXPECT_FALSE(store_recipe_page(7, "Ghost", "text"));
    EXPECT_EQ(keys_of("recipe_1"), std::vector<int>{1});
}

TEST_F(with_app, help_text_reads_as_the_page_shows_it) {
    const QString& t = recipe_help_text();
    EXPECT_TRUE(t.startsWith("Enter your recipe instructions here. \r\n\r\nTo add to the list"));
    EXPECT_TRUE(t.contains("(fork and knife icon labeled INGRDNT) or select the stock item"));
    EXPECT_TRUE(t.endsWith("page. \r\n\r\nTip: add ingredients quickly with the shortcut key: "
                           "(CTRL + i)"));
}

// All twenty lines of recipe 1 go; the line belonging to recipe 2 stays.
TEST_F(with_app, deleting_a_recipe_takes_all_its_lines_and_nothing_else) {
    add_recipe(1, "Chili", "02");
    add_recipe(2, "Apple pie", "13");
    for (int i = 0; i < 20; ++i)
        add_line(100 + i, 1, i, QStringLiteral("part %1").arg(i));
    add_line(200, 2, 0, "apples");
    delete_recipe(1);
    EXPECT_EQ(keys_of("recipe_1"), std::vector<int>{2});
    EXPECT_EQ(keys_of("recipe_2"), std::vector<int>{200});
}

// The trigger aborts any line delete. The throw must leave the recipe row in place too, so the
// recipe and its lines are removed together or not at all.
TEST_F(with_app, a_delete_that_fails_part_way_leaves_the_recipe_whole) {
    add_recipe(1, "Chili", "02");
    add_line(10, 1, 0, "beans");
    seed("CREATE TRIGGER no_line_delete BEFORE DELETE ON recipe_2 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(delete_recipe(1), app_error);
    EXPECT_EQ(keys_of("recipe_1"), std::vector<int>{1});
    EXPECT_EQ(keys_of("recipe_2"), std::vector<int>{10});
}

// The category is stored without padding, and an unknown key gives an empty optional.
TEST_F(with_app, category_is_stored_as_given) {
    add_recipe(1, "Chili", "2");
    set_recipe_cat(1, "13");
    EXPECT_EQ(recipe_of(1)->cat, "13");
    EXPECT_FALSE(recipe_of(5).has_value());
}

// The name comes back untrimmed. Both -1 and a missing key give an empty string.
TEST_F(with_app, ingredient_name_is_the_stored_name_or_empty) {
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (4, ' Kidney beans ', 0)");
    EXPECT_EQ(get_ingred_name(4), " Kidney beans ");
    EXPECT_EQ(get_ingred_name(-1), "");
    EXPECT_EQ(get_ingred_name(9), "");
}

// The tooltip trims the name and adds the category caption; for item 5, named "X", the name part
// is left out entirely.
TEST_F(with_app, line_tooltip_names_the_item_and_its_status) {
    seed("INSERT INTO cat (key_id, cat_desc) VALUES (2, 'Canned')");
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (4, ' Kidney beans ', 2)");
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (5, 'X', 2)");
    EXPECT_EQ(get_ttt(4), "Kidney beans - Not listed :: Canned category");
    EXPECT_EQ(get_ttt(5), "Not listed :: Canned category");
    EXPECT_EQ(get_ttt(-1), "Non-stock item");
}

// Matching trims the typed name, ignores case, and drops one trailing s or 's. "Tomatoes" misses
// "Tomatos", and % and _ match nothing. The name " Leeks " matches "Leeks" before the stem "leek"
// matches item 6, and the case-folding extends to È.
TEST_F(with_app, a_typed_name_stands_for_the_stock_item_of_its_stem_exactly) {
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (1, 'Egg', 0), (2, 'Tomatos', 0), "
         "(3, 'ss', 0), (4, 'Bread', 0), (5, ' Leeks ', 0), (6, 'Leek', 0), (7, 'Crème', 0)");
    const std::pair<const char*, int> cases[] = {
        {"Egg", 1},    {"egg", 1},       {"Eggs", 1}, {" EGGS ", 1}, {"egg's", 1}, {"Eggsx", -1},
        {"Tomato", 2}, {"Tomatoes", -1}, {"s", 3},    {"b", -1},     {"%", -1},    {"E_g", -1},
        {"", -1},      {"Leeks", 5},     {"leek", 6}, {"CRÈMES", 7}};
    for (const auto& [typed, key] : cases)
        EXPECT_EQ(stock_item_for_name(QString::fromUtf8(typed)), key) << typed;
}

TEST_F(with_app, the_pick_list_finds_names_by_their_beginning_with_no_wildcard) {
    seed("INSERT INTO items_1 (key_id, Item, cat) VALUES (1, 'carrot', 0), (2, 'Cardamom', 0), "
         "(3, 'Celery', 0), (4, '50% cocoa', 0), (5, 'a_b', 0), (6, 'axb', 0)");
    const auto names = [](const QString& prefix) {
        QStringList out;
        for (const auto& [key, name] : stock_items_beginning(prefix))
            out << QString::number(key) + ":" + name;
        return out;
    };
    EXPECT_EQ(names("car"), (QStringList{"2:Cardamom", "1:carrot"}));
    EXPECT_EQ(names("CARROT"), (QStringList{"1:carrot"}));
    EXPECT_EQ(names("50%"), (QStringList{"4:50% cocoa"}));
    EXPECT_EQ(names("a_"), (QStringList{"5:a_b"}));
    EXPECT_EQ(names("%"), QStringList{});
    EXPECT_EQ(names("\\"), QStringList{});
}

// Only the fields given are written, each trimmed. A 25-letter Measure is cut to 20 characters, an
// empty Qty is stored as a single space, and an unknown key returns false.
TEST_F(with_app, a_line_stores_the_columns_given_trimmed_and_only_those) {
    add_recipe(1, "Chili", "02");
    add_line(10, 1, 0, "beans", 4);
    const QStringList cols{"Qty", "Measure", "Item", "comment", "item_ref"};
    EXPECT_TRUE(update_ingred(10, {.qty = " 2 ", .measure = " abcdefghijklmnopqrstuvwxy"}));
    EXPECT_EQ(rows_of("recipe_2", cols),
              (table_rows{{"2", "abcdefghijklmnopqrst", "beans", " ", "4"}}));
    EXPECT_TRUE(update_ingred(10, {.qty = "", .item = "red beans", .item_ref = -1}));
    EXPECT_EQ(rows_of("recipe_2", cols),
              (table_rows{{" ", "abcdefghijklmnopqrst", "red beans", " ", "-1"}}));
    EXPECT_FALSE(update_ingred(11, {.comment = "x"}));
    EXPECT_EQ(ingred_of(10)->item, "red beans");
    EXPECT_FALSE(ingred_of(11).has_value());
    EXPECT_FALSE(delete_ingred(11));
    EXPECT_TRUE(delete_ingred(10));
    EXPECT_EQ(keys_of("recipe_2"), std::vector<int>{});
}

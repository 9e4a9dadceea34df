#include "support/test_support.h"

#include "lists/list_store.h"

using namespace pt;
using namespace pt::test;

TEST_F(with_app, get_list_name_reads_the_stored_name_or_all) {
    seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (3, ' Weekly ', 1)");
    EXPECT_EQ(get_list_name(3), " Weekly "); // as stored
    EXPECT_EQ(get_list_name(0), "All");
    EXPECT_EQ(get_list_name(-1), "All");
    EXPECT_EQ(get_list_name(4), "All");
}

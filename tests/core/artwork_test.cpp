/*
 * Checks the program's pictures against fixed tables. It confirms each resource id exists at its
 * size and gaps give null pixmaps. Page-colour families must sit on their colour and differ from
 * each other. The toolbar, tab and stock tree image lists must hold distinct pictures of one size,
 * and the app icon and cursors are checked too. The pairwise helper is shared by the family and
 * image-list tests.
 */
#include "core/artwork.h"
#include "platform/pictures.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace pt;

namespace {

// Both ends are inclusive, so {138, 141, …} covers four ids that all have one size.
struct id_range {
    int first, last;
    QSize size;
};

// Every resource picture the windows load, with its size in pixels.
const std::vector<id_range> resource_pictures = {
    {101, 101, {13, 19}}, {102, 102, {13, 24}}, {103, 103, {13, 28}}, // calendar button
    {104, 104, {13, 19}}, {105, 105, {13, 24}}, {106, 106, {13, 28}}, // pressed
    {108, 108, {15, 15}}, {109, 109, {16, 16}}, {188, 188, {15, 15}},   {189, 189, {16, 16}},
    {111, 111, {15, 15}}, {112, 112, {16, 16}}, {113, 133, {16, 16}},   {134, 134, {32, 32}},
    {136, 137, {32, 32}}, {144, 144, {32, 32}}, {138, 141, {270, 350}}, {142, 143, {16, 16}},
    {145, 146, {16, 16}}, {147, 149, {12, 12}}, {150, 150, {9, 10}},    {151, 151, {11, 13}},
    {152, 152, {13, 15}}, // spin up, by text size
    {153, 153, {9, 10}},  {154, 154, {11, 13}}, {155, 155, {13, 15}},   {156, 156, {9, 10}},
    {157, 157, {11, 12}}, {158, 158, {13, 14}}, // spin down
    {159, 159, {9, 10}},  {160, 160, {11, 12}}, {161, 161, {13, 14}},   {162, 162, {9, 10}},
    {163, 163, {11, 12}}, {164, 164, {13, 14}}, {166, 169, {9, 9}},     {170, 170, {16, 16}},
    {171, 186, {16, 16}},
};

// The families that follow the page colour (base + page colour 0 to 3).
const std::vector<int> family_bases = {113, 117, 122, 126, 130, 166, 171, 175, 179, 183};

// Compares every pair once, so n pictures cost n(n−1)/2 image comparisons. The failure names both
// ids.
template <class Pictures> void expect_pairwise_different(const Pictures& pictures) {
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i].second.toImage(), pictures[j].second.toImage())
                << pictures[i].first << " and " << pictures[j].first << " look the same";
}

} // namespace

TEST(pictures, every_resource_picture_exists_in_its_size) {
    for (const id_range& r : resource_pictures)
        for (int id = r.first; id <= r.last; ++id) {
            // The trace puts the failing id on every expectation inside this iteration.
            SCOPED_TRACE(id);
            EXPECT_TRUE(has_bitmap(id));
            const QPixmap pm = bitmap(id);
            ASSERT_FALSE(pm.isNull());
            EXPECT_EQ(pm.size(), r.size);
        }
}

TEST(pictures, ids_without_a_picture_give_a_null_pixmap) {
    // The ids fall in the gaps of resource_pictures (100, 107, 110, 135, 165, 187, 190) or outside
    // it (−1, 0, 1000).
    for (int id : {-1, 0, 100, 107, 110, 135, 165, 187, 190, 1000}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(has_bitmap(id));
        EXPECT_TRUE(bitmap(id).isNull());
    }
}

TEST(pictures, families_stand_on_their_page_colour_and_differ_from_each_other) {
    for (int colour = 0; colour < 4; ++colour) {
        std::vector<std::pair<int, QPixmap>> members;
        for (int base : family_bases) {
            // Family member = base + colour; base 117 at colour 2 is bitmap 119.
            const int id = base + colour;
            const QImage img = bitmap(id).toImage();
            // Only the top-left and bottom-right pixels are tested as the ground.
            EXPECT_EQ(img.pixelColor(0, 0), page_colour(colour)) << "bitmap " << id;
            EXPECT_EQ(img.pixelColor(img.width() - 1, img.height() - 1), page_colour(colour))
                << "bitmap " << id;
            members.emplace_back(id, bitmap(id));
        }
        // Pictures are compared only within one colour, so the same family across colours is never
        // compared.
        expect_pairwise_different(members);
    }
    // The greyed pictures stand on their own grounds.
    EXPECT_EQ(bitmap(121).toImage().pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(bitmap(142).toImage().pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(bitmap(143).toImage().pixelColor(0, 0), QColor(192, 192, 192));
}

TEST(pictures, image_lists_hold_distinct_pictures_of_their_size) {
    struct image_list {
        const char* name;
        std::function<QPixmap(int)> get;
        std::vector<int> indexes, absent;
        QSize size;
    };
    const std::vector<image_list> lists = {
        {"toolbar",
         toolbar_picture,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         {0, 19},
         {24, 24}},
        {"tabs", tab_picture, {1, 2, 3, 4, 13, 14, 15}, {0, 5, 12, 16}, {16, 16}},
        {"stock tree", stock_tree_picture, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 10}, {32, 16}},
    };
    for (const image_list& list : lists) {
        SCOPED_TRACE(list.name);
        std::vector<std::pair<int, QPixmap>> pictures;
        for (int i : list.indexes) {
            pictures.emplace_back(i, list.get(i));
            EXPECT_EQ(pictures.back().second.size(), list.size) << "picture " << i;
        }
        expect_pairwise_different(pictures);
        // Indexes just outside each list's range must give null pixmaps rather than a fallback
        // picture.
        for (int i : list.absent)
            EXPECT_TRUE(list.get(i).isNull()) << "picture " << i;
    }
    EXPECT_EQ(app_icon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    // The two cursors differ only in their pixmap, and cursor 103 is the standard arrow shape.
    EXPECT_NE(resource_cursor(101).pixmap().toImage(), resource_cursor(102).pixmap().toImage());
    EXPECT_EQ(resource_cursor(103).shape(), Qt::ArrowCursor);
}

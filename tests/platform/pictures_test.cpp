#include "platform/pictures.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace pt;

namespace {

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
            SCOPED_TRACE(id);
            EXPECT_TRUE(has_bitmap(id));
            const QPixmap pm = bitmap(id);
            ASSERT_FALSE(pm.isNull());
            EXPECT_EQ(pm.size(), r.size);
        }
}

TEST(pictures, ids_without_a_picture_give_a_null_pixmap) {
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
            const int id = base + colour;
            const QImage img = bitmap(id).toImage();
            EXPECT_EQ(img.pixelColor(0, 0), page_colour(colour)) << "bitmap " << id;
            EXPECT_EQ(img.pixelColor(img.width() - 1, img.height() - 1), page_colour(colour))
                << "bitmap " << id;
            members.emplace_back(id, bitmap(id));
        }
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
        for (int i : list.absent)
            EXPECT_TRUE(list.get(i).isNull()) << "picture " << i;
    }
    EXPECT_EQ(app_icon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    EXPECT_NE(resource_cursor(101).pixmap().toImage(), resource_cursor(102).pixmap().toImage());
    EXPECT_EQ(resource_cursor(103).shape(), Qt::ArrowCursor);
}

// Not a check: draws every picture at four times its size (and beside it at its own size) into
// /tmp/pictures.png, one sheet per group as well, for judging the artwork by eye. Run with
// --gtest_also_run_disabled_tests --gtest_filter=*contact_sheet*.
TEST(pictures, DISABLED_contact_sheet) {
    using entry = std::pair<QString, QPixmap>;
    std::vector<std::pair<QString, std::vector<entry>>> groups;
    auto ids = [](std::initializer_list<std::pair<int, int>> ranges) {
        std::vector<entry> out;
        for (auto [a, b] : ranges)
            for (int id = a; id <= b; ++id)
                if (has_bitmap(id)) out.emplace_back(QString::number(id), bitmap(id));
        return out;
    };
    groups.push_back({"boxes", ids({{113, 133}, {121, 121}, {142, 143}, {166, 169}})});
    groups.push_back({"lights", ids({{171, 186}, {142, 142}, {145, 146}, {170, 170}})});
    groups.push_back({"buttons", ids({{101, 112}, {188, 189}, {147, 164}})});
    auto status = ids({{134, 137}, {144, 144}});
    for (int i = 1; i <= 9; ++i)
        status.emplace_back("tree " + QString::number(i), stock_tree_picture(i));
    groups.push_back({"status", status});
    std::vector<entry> lists;
    for (int i = 1; i <= 18; ++i)
        lists.emplace_back("tool " + QString::number(i), toolbar_picture(i));
    for (int i : {1, 2, 3, 4, 13, 14, 15})
        lists.emplace_back("tab " + QString::number(i), tab_picture(i));
    for (int id : {101, 102})
        lists.emplace_back("cursor " + QString::number(id), resource_cursor(id).pixmap());
    for (int s : {16, 32, 48})
        lists.emplace_back("icon " + QString::number(s), app_icon().pixmap(s, s));
    groups.push_back({"lists", lists});
    groups.push_back({"sketches", ids({{138, 141}})});

    auto sheet_of = [](const std::vector<entry>& entries) {
        const int width = 1200, gap = 10, label = 14;
        std::vector<QRect> cells;
        int x = gap, y = gap, row_h = 0;
        for (const auto& [name, pm] : entries) {
            const int scale = pm.width() > 100 ? 1 : 4;
            const QSize cell(pm.width() * scale + gap + pm.width(), pm.height() * scale + label);
            if (x + cell.width() > width) {
                x = gap;
                y += row_h + gap;
                row_h = 0;
            }
            cells.emplace_back(QPoint(x, y), cell);
            x += cell.width() + 2 * gap;
            row_h = std::max(row_h, cell.height());
        }
        QImage img(width, y + row_h + gap, QImage::Format_RGB32);
        img.fill(QColor(250, 250, 250));
        QPainter p(&img);
        for (size_t i = 0; i < entries.size(); ++i) {
            const QPixmap& pm = entries[i].second;
            const int scale = pm.width() > 100 ? 1 : 4;
            const QRect big(cells[i].topLeft(), pm.size() * scale);
            p.fillRect(big.adjusted(-1, -1, 1, 1), QColor(200, 200, 200));
            p.fillRect(big, Qt::white);
            p.drawPixmap(big, pm.scaled(big.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
            p.drawPixmap(big.right() + gap, big.top(), pm);
            p.setPen(Qt::black);
            p.drawText(QPoint(big.left(), big.bottom() + label - 2), entries[i].first);
        }
        return img;
    };
    std::vector<entry> all;
    for (const auto& [name, entries] : groups) {
        sheet_of(entries).save("/tmp/pictures_" + name + ".png");
        all.insert(all.end(), entries.begin(), entries.end());
    }
    ASSERT_TRUE(sheet_of(all).save("/tmp/pictures.png"));
}

#include "core/artwork.h"
#include "platform/pictures.h"

#include <gtest/gtest.h>

using namespace pt;

// A list's pictures come from the maker registered for it, each drawn once and then kept; an id
// the maker has no picture for gives a null pixmap.
TEST(pictures, image_lists_draw_through_their_registered_maker_once_per_id) {
    int calls = 0;
    register_pictures(image_list::bitmaps, [&calls](int id) {
        ++calls;
        if (id != 7) return QPixmap();
        QPixmap pm(3, 5);
        pm.fill(Qt::red);
        return pm;
    });
    EXPECT_EQ(bitmap(7).size(), QSize(3, 5));
    EXPECT_EQ(bitmap(7).toImage().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(has_bitmap(7));
    EXPECT_FALSE(has_bitmap(8));
    EXPECT_TRUE(bitmap(8).isNull());
    register_artwork(); // the program's drawings again, for the cases that follow
    EXPECT_TRUE(bitmap(7).isNull()) << "a new maker starts with nothing kept";
    EXPECT_FALSE(bitmap(111).isNull());
}

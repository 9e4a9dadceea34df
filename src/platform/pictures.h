#pragma once
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <functional>

namespace pt {

// The image lists the windows take their pictures from, by id. The program registers how each
// list's pictures are drawn, once at start; a picture is drawn on first use and kept.
enum class image_list {
    bitmaps,    // the resource pictures the windows name (101 to 189)
    toolbar,    // the toolbar's, 1 to 18
    tabs,       // the tab strips' and the recipe tree's
    stock_tree, // the stock tree's
    cursors,    // the item editor's hover pointers: 101 add, 102 edit
    icon,       // the application icon, by its side in pixels
};

// Draws the picture with that id, or gives a null pixmap when the list has none of that id.
using picture_maker = std::function<QPixmap(int id)>;
void register_pictures(image_list list, picture_maker make);

// The picture with that id in the list; a null pixmap when there is none (or nothing registered).
QPixmap picture(image_list list, int id);

// The resource picture with that id. A family that follows the page colour has four consecutive
// ids (base + page colour 0 to 3).
QPixmap bitmap(int id);
bool has_bitmap(int id);

// Toolbar pictures 1 to 18 (24 x 24); the tab strips' and recipe tree's 16 x 16 pictures: 1 a
// recipe, 2 the selected recipe, 3 a closed folder, 4 an open folder, 13 a shopping list, 14 a
// recipe card, 15 stock; the stock tree's 32 x 16 pictures: 1 and 2 a blue folder closed and open,
// 3 and 4 a red folder closed and open, 5 to 9 the tick box and light of a stock status code.
QPixmap toolbar_picture(int index);
QPixmap tab_picture(int index);
QPixmap stock_tree_picture(int index);

// The item editor's hover pointers: 101 add, 102 edit; any other id gives the arrow.
QCursor resource_cursor(int id);

// The application icon in 16, 32 and 48 pixels.
QIcon app_icon();

} // namespace pt

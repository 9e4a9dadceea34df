/*
 * Keeps one drawing function per image list, each with a cache of the pictures it has drawn by id;
 * picture draws on first request, and every named accessor and the cursor and icon builders go
 * through it.
 */
#include "pictures.h"

#include <QHash>
#include <map>

namespace pt {

namespace {
struct registered_list {
    picture_maker make;
    QHash<int, QPixmap> drawn; // pictures are drawn once and kept: grid rows ask on every row
};

std::map<image_list, registered_list>& lists() {
    static std::map<image_list, registered_list> l;
    return l;
}
} // namespace

void register_pictures(image_list list, picture_maker make) {
    // Registering again replaces the maker and empties that list's cache, so later requests
    // redraw.
    lists()[list] = registered_list{std::move(make), {}};
}

QPixmap picture(image_list list, int id) {
    auto it = lists().find(list);
    if (it == lists().end() || !it->second.make) return QPixmap();
    QHash<int, QPixmap>& drawn = it->second.drawn;
    auto p = drawn.find(id);
    // A null result is cached too, so a missing id is asked of the maker once.
    if (p == drawn.end()) p = drawn.insert(id, it->second.make(id));
    return *p;
}

QPixmap bitmap(int id) {
    return picture(image_list::bitmaps, id);
}

bool has_bitmap(int id) {
    return !bitmap(id).isNull();
}

QPixmap toolbar_picture(int index) {
    return picture(image_list::toolbar, index);
}

QPixmap tab_picture(int index) {
    return picture(image_list::tabs, index);
}

QPixmap stock_tree_picture(int index) {
    return picture(image_list::stock_tree, index);
}

QCursor resource_cursor(int id) {
    const QPixmap pm = picture(image_list::cursors, id);
    return pm.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pm, 0, 0);
}

QIcon app_icon() {
    QIcon icon;
    for (int s : {16, 32, 48})
        icon.addPixmap(picture(image_list::icon, s));
    return icon;
}

} // namespace pt

#pragma once
#include <QObject>
#include <QString>
#include <vector>

namespace pt {

// The change notice. Whoever commits a change emits it once, after its transaction; every view
// that shows what changed (the stock tree, the grids, the recipe page, the status bar, the list
// manager) subscribes and brings itself in step. A view never repaints another view.
//
// A view subscribes with a context object, so that the connection goes with the view:
//     connect(&notice, &changes::item_status, this, [this](short item, short code) { ... });
class changes : public QObject {
    Q_OBJECT

  signals:
    // A stock item's status code (5 unlisted, 6 listed, 7 to buy on one list, 8 on several, 9
    // gone) after its entries, its category or its name changed.
    void item_status(short item, short code);
    // A stock item took a new name.
    void item_renamed(short item, const QString& name);
    // A stock item was made, or filed under another category: the stock tree shows its node
    // there, selected.
    void item_filed(short item);
    // A category took a new name (the status words of its items name it).
    void category_renamed(short cat);

    // A list entry was made, with its link row.
    void entry_added(short entry);
    // An entry's description, quantity, aisle, coupon or expiry date changed.
    void entry_changed(short entry);
    // The buy-it flag of these entries is now to_get.
    void entries_ticked(const std::vector<short>& entries, bool to_get);
    // These entries are gone, with their link rows.
    void entries_removed(const std::vector<short>& entries);

    // A shopping list was made, renamed or deleted (its entries' removal is told first).
    void list_added(short list);
    void list_renamed(short list, const QString& name);
    void list_deleted(short list);

    // An ingredient line of a recipe was stored, added or removed; or it was linked to a stock
    // item or cut loose from one.
    void line_changed(short recipe, short line);
    // A recipe took a new name, or moved to another recipe category.
    void recipe_renamed(short recipe, const QString& name);
    void recipe_moved(short recipe, const QString& cat);
};

} // namespace pt

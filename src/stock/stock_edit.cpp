/*
 * Carries out the stock tree's delete and move commands. A command reads what it needs through the
 * store functions, asks the user when items or list entries would go, and has the store change the
 * database in one call. It then tells the other views through the notice signals and brings the
 * tree, status panel and menu into line. An app_error from a store call is shown and ends the
 * command, and the tree nodes are changed only after the store calls in the try block have
 * returned.
 */
#include "stock_edit.h"

#include "core/app_state.h"
#include "core/changes.h"
#include "core/main_frame.h"
#include "core/recipe_book.h"
#include "core/shared.h"
#include "platform/boxes.h"
#include "platform/errors.h"
#include "platform/pictures.h"
#include "stock/stock_edit_store.h"
#include "stock/stock_store.h"
#include "stock/stock_tree.h"

namespace pt {

namespace {
// Message lines in the boxes below are broken with a lone carriage return.
const QString cr = QStringLiteral("\r");

// Hides every label in the stock window's flt_btn set. It runs after a delete and before a move,
// so none is left over a node that was removed or moved.
void hide_floating(main_frame& w) {
    for (QLabel* b : w.stock().flt_btn)
        b->hide();
}

void set_status_panel(main_frame& w, const QString& text) {
    w.set_status_text(text);
}

// The views follow what a delete removed: the entries, and the items, which are gone (status 9).
void tell_deleted(main_frame& w, const stock_delete& done, const std::vector<short>& items) {
    // All entry keys go out in one entries_removed signal, which is skipped when the delete
    // removed no entry; each item then gets its own item_status signal.
    std::vector<short> entries;
    for (const listed_entry& e : done.entries)
        entries.push_back(e.entry);
    if (!entries.empty()) emit w.notice().entries_removed(entries);
    for (short item : items)
        emit w.notice().item_status(item, 9);
}

// The closed picture of a category left without items: none for "OTHER", as the tree's build
// shows it.
} // namespace

void tv_del_cat(main_frame& w, short cat_key) {
    // While sort_alpha is set, the command does nothing.
    if (g().sort_alpha) return;
    // Key 0 is OTHER: it is refused with a message and nothing is stored.
    if (cat_key == 0) {
        msg_box(QStringLiteral("You cannot Delete the 'OTHER' Category - ") + cr + cr +
                    QStringLiteral("Tip: you can move stock items to other categories-") + cr +
                    QStringLiteral("       by dragging them where you want them -") + cr +
                    QStringLiteral("       or right-click an item and choose 'move'") + cr,
                ok_only, exclamation, QStringLiteral("Warning"));
        return;
    }
    try {
        const std::optional<category_contents> c = category_contents_of(cat_key);
        // A key with no category row ends the command silently.
        if (!c) return;
        // An empty category is deleted without asking.
        if (!c->items.empty()) {
            const size_t n = c->items.size();
            // Example: 3 items and 2 link rows give "There are 3 stock items" and then "- 2 of
            // these are on shopping lists". links counts rows, so one item on two lists also gives
            // 2.
            QString text = n == 1 ? QStringLiteral("There is 1 stock item ")
                                  : QStringLiteral("There are ") + QString::number(n) +
                                        QStringLiteral(" stock items ");
            text += cr + QStringLiteral(" in the ") + c->name + QStringLiteral(" category -") + cr;
            if (c->links == 1)
                text += cr + QStringLiteral("- one of these is on a shopping list ") + cr;
            else if (c->links >= 2)
                text += cr + QStringLiteral("- ") + QString::number(c->links) +
                        QStringLiteral(" of these are on shopping lists ") + cr;
            text += cr + cr + QStringLiteral("Are you sure you want to delete the category?") + cr +
                    cr + QStringLiteral("Tip: you can rename the category by double-") + cr +
                    QStringLiteral("       clicking on it and entering a new name") + cr + cr +
                    QStringLiteral("Tip: you can move items to other categories-") + cr +
                    QStringLiteral("       by dragging them where you want them") + cr +
                    QStringLiteral("       or right-click an item and choose 'move'") + cr;
            // Any answer but Yes leaves the database and the tree as they were.
            if (msg_box(text, yes_no, exclamation, QStringLiteral("Warning")) != ans_yes) return;
        }
        const stock_delete done = delete_category(cat_key);
        // c->items was read before the delete, so each removed item still gets status 9.
        tell_deleted(w, done, c->items);
    } catch (const app_error& e) {
        show_error(e);
        return;
    }
    tree_view* tree = w.stock().TreeView1;
    // Deleting the QTreeWidgetItem takes it and its child nodes out of the tree. A missing node
    // comes back as nullptr, and deleting that does nothing.
    delete tree->node(tree_key("cat", cat_key));
    // Nothing may go on naming the category that is gone.
    hide_floating(w);
    // The panel names whatever node the tree selected after the removal, or is blanked when none
    // is selected.
    if (const QTreeWidgetItem* now = tree->SelectedItem())
        set_status_panel(w, now->text(0) + QStringLiteral(" category"));
    else
        set_status_panel(w, QStringLiteral(" "));
    // Runs last, once the tree and the selection are final.
    w.set_mnu_stock();
}

void tv_del_item(main_frame& w, short item_key) {
    const app_state& s = g();
    // With tv_l_not_r clear, item_key is ignored and only a selected recipe key of 1 or more is
    // deleted.
    if (!s.tv_l_not_r) {
        // The four digits after "rcp" in the selected node's key.
        short recipe = w.rtree().selected_recipe();
        if (recipe >= 1) w.rtree().recip_del(recipe);
        return;
    }
    try {
        const std::optional<QString> name = stock_item_name(item_key);
        // With no such item, nothing is asked and nothing is deleted.
        if (!name) return;
        const std::vector<listed_entry> entries = entries_with_lists(item_key);
        // An item on no list is deleted without asking.
        if (!entries.empty()) {
            QString text;
            // Example: one entry on list "Home " gives "Milk appears on the Home list -", because
            // the list name is trimmed.
            if (entries.size() == 1) {
                text = *name + QStringLiteral(" appears on the ") + entries[0].list_name.trimmed() +
                       QStringLiteral(" list -") + cr +
                       QStringLiteral("Deleting it will remove it from the list");
            } else {
                text = *name + QStringLiteral(" appears on the following lists:") + cr + cr;
                for (const listed_entry& e : entries)
                    text += QStringLiteral("* ") + e.list_name.trimmed() + cr;
                text += cr + cr + QStringLiteral("Deleting it will remove it from those lists");
            }
            // Cancel leaves everything unchanged.
            if (msg_box(text, ok_cancel, information, QStringLiteral("Warning")) != ans_ok) return;
        }
        const stock_delete done = delete_stock_item(item_key);
        tell_deleted(w, done, {item_key});
    } catch (const app_error& e) {
        show_error(e);
        return;
    }

    tree_view* tree = w.stock().TreeView1;
    QTreeWidgetItem* node = tree->node(tree_key("item", item_key));
    // In the category view, the node's parent is its category.
    if (node && !s.sort_alpha) {
        QTreeWidgetItem* parent = node->parent();
        if (parent) {
            // The parent is selected before the node is deleted, so the selection never rests on a
            // deleted node.
            tree->set_SelectedItem(parent);
            set_status_panel(w, parent->text(0) + QStringLiteral(" category"));
        }
        delete node;
        w.stock().close_emptied(parent);
    } else if (node) {
        // In the alphabetical view the row above takes the selection, or the row below when the
        // node was first; with neither, the panel is blanked.
        QTreeWidgetItem* next = tree->itemAbove(node);
        if (!next) next = tree->itemBelow(node);
        if (next) {
            tree->set_SelectedItem(next);
            // The next node's number is taken as the item key for its status.
            w.show_item_status(short(tree_view::number_of(next)));
        } else {
            set_status_panel(w, QStringLiteral(" "));
        }
        delete node;
    }
    hide_floating(w);
    w.set_mnu_stock();
}

void mv_item(main_frame& w, short cat_to) {
    const app_state& s = g();
    // Hidden first, so the floating labels are gone even when the move stops early.
    hide_floating(w);
    const short item = s.cur_item;
    tree_view* tree = w.stock().TreeView1;
    try {
        const std::optional<item_place> place = item_place_of(item);
        // An item that is gone, or already in cat_to, is left alone.
        if (!place || place->cat == cat_to) return;
        QTreeWidgetItem* target = tree->node(tree_key("cat", cat_to));
        // With no tree node for the category, nothing is stored, so the database and the tree stay
        // in step.
        if (!target) return;
        set_item_cat(item, cat_to);
        // The code is read after the category change. The node is refiled with it under cat_to,
        // then selected and scrolled into view when filing returns one.
        const short code = lite_status(item);
        if (QTreeWidgetItem* node = w.stock().file_item_node(item, place->name, cat_to, code)) {
            tree->set_SelectedItem(node);
            tree->scrollToItem(node);
        }

        // The item's words name its new category, wherever they are shown.
        emit w.notice().item_status(item, code);
        w.show_item_status(item);
    } catch (const app_error& e) {
        show_error(e);
    }
}

} // namespace pt

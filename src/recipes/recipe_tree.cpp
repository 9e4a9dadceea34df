#include "recipe_tree.h"

#include "core/app_state.h"
#include "core/main_frame.h"
#include "core/shared.h"
#include "platform/boxes.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_store.h"

#include <array>

namespace pt {

namespace {
// Pictures of the tree's image list.
constexpr int pic_recipe = 1, pic_recipe_selected = 2, pic_folder = 3, pic_folder_open = 4;

const QString rcp = QStringLiteral("rcp");
const QString rcat = QStringLiteral("rcat");

bool is_recipe(const QTreeWidgetItem* node) {
    return node && tree_view::key_of(node).startsWith(rcp);
}
} // namespace

recipe_tree::recipe_tree(main_frame& w, QWidget* parent)
    : recipe_book(w, parent, 1, QStringLiteral("Recipes")) {
    TreeView1->hide();
    TreeView1->set_image_list(tab_picture, QSize(16, 16));
    // A recipe node shows its own picture while selected.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
                if (is_recipe(before)) TreeView1->set_image(before, pic_recipe);
                if (is_recipe(now)) TreeView1->set_image(now, pic_recipe_selected);
            });
    // A recipe's node carries its stored name.
    connect(&w.notice(), &changes::recipe_renamed, this, [this](short recipe, const QString& name) {
        if (QTreeWidgetItem* node = recipe_node(recipe)) node->setText(0, name);
    });
}

void recipe_tree::unload() {}

QTreeWidgetItem* recipe_tree::recipe_node(long key) const {
    return key < 0 ? nullptr : TreeView1->node(tree_key("rcp", key));
}

short recipe_tree::selected_recipe() const {
    const QTreeWidgetItem* node = TreeView1->SelectedItem();
    return is_recipe(node) ? short(tree_view::number_of(node)) : short(0);
}

void recipe_tree::select_shown() {
    TreeView1->set_SelectedItem(recipe_node(g().arcp));
}

void recipe_tree::recip_load() {
    recip_load(g().sort_alpha_r);
}

void recipe_tree::recip_load(bool n_or_c) {
    const app_state& s = g();
    tree_view* t = TreeView1;
    t->setUpdatesEnabled(false);
    t->clear();
    QTreeWidgetItem* current = nullptr;
    const std::vector<recipe_entry> recipes = recipes_by_name();
    {
        tree_view::fill fill(*t, qsizetype(recipes.size()) + recipe_cat_count);
        // Folders and flat nodes are made out of the tree and join it at once.
        QList<QTreeWidgetItem*> top;
        // The folders by category number (1 to 15; 0 for none).
        std::array<QTreeWidgetItem*, recipe_cat_count + 1> folder{};
        if (!n_or_c) {
            for (int code = 1; code <= recipe_cat_count; ++code) {
                const QString c = recipe_cat_code(code);
                if (QTreeWidgetItem* n =
                        t->new_node(rcat + c, recipe_cat_caption(code), pic_folder)) {
                    folder[size_t(code)] = n;
                    top.append(n);
                }
            }
        } else {
            top.reserve(qsizetype(recipes.size()));
        }
        QTreeWidgetItem* others = folder[recipe_cat_count];
        for (const recipe_entry& r : recipes) {
            const QString key = tree_key("rcp", r.key);
            QTreeWidgetItem* node = nullptr;
            if (n_or_c) {
                node = t->new_node(key, trim_blanks(r.name), pic_recipe);
                if (node) top.append(node);
            } else {
                // A code outside the fifteen files the recipe with the others rather than losing
                // it.
                QTreeWidgetItem* parent = folder[size_t(recipe_cat_number(r.cat))];
                node = t->add_node(parent ? parent : others, key, trim_blanks(r.name), pic_recipe);
            }
            if (node && r.key == s.arcp && s.arcp >= 1) current = node;
        }
        t->addTopLevelItems(top);
        // A root kept sorted (by a recipe added since the last build) sorts them as added one
        // by one would.
        if (t->sorted(nullptr)) t->set_sorted(nullptr, true);
    }
    QAction* move = w_.mnu_recipe_move;
    if (current) {
        if (!n_or_c) {
            t->set_image(current->parent(), pic_folder_open);
            tree_view::set_Expanded(current->parent(), true);
        }
        t->set_SelectedItem(current);
        t->scrollToItem(current);
    }
    if (current && !n_or_c) {
        move->setText(QStringLiteral("Move ") + current->text(0) + QStringLiteral(" recipe"));
        move->setEnabled(true);
    } else {
        move->setText(QStringLiteral("Move recipe"));
        move->setEnabled(false);
    }
    t->setUpdatesEnabled(true);
    w_.Toolbar1->update();
}

void recipe_tree::mv_rcp(const QString& rcat_to, long r_id_tmp) {
    app_state& s = g();
    const short recipe = short(r_id_tmp);
    s.drag_on = false; // the drag is over whatever the move does
    // Read and stored before the tree or the page change: refused by the database, the recipe
    // stays in its folder, the page on the recipe it showed, and the tree marks that one again
    // (the press that began a drag selected the dragged recipe).
    std::optional<recipe_row> row;
    QString from;
    try {
        row = recipe_of(recipe);
        if (row) from = recipe_cat_of_text(row->cat);
        if (row && from != rcat_to) set_recipe_cat(recipe, rcat_to);
    } catch (...) {
        select_shown();
        throw;
    }
    if (row) {
        if (from == rcat_to) {
            s.arcp = recipe;
            return;
        }
        QTreeWidgetItem* node = recipe_node(recipe);
        QTreeWidgetItem* target = TreeView1->node(rcat + rcat_to);
        // The flat tree has no folders: the recipe keeps its place there.
        if (node && target) {
            TreeView1->move_node(node, target);
            QTreeWidgetItem* old_folder = TreeView1->node(rcat + from);
            if (old_folder && old_folder->childCount() == 0)
                TreeView1->set_image(old_folder, pic_folder);
            TreeView1->set_sorted(target, true);
            TreeView1->set_SelectedItem(node);
            TreeView1->scrollToItem(node);
        }
    }
    // The page shows the recipe moved, which is then the recipe shown.
    try {
        emit w_.notice().recipe_moved(recipe, rcat_to);
    } catch (...) {
        select_shown();
        throw;
    }
    s.arcp = recipe;
    w_.set_mnu_recipe();
}

void recipe_tree::recip_del(short& r_temp) {
    const std::optional<QString> stored = recipe_name(r_temp);
    if (!stored) return;
    const QString name = trim_blanks(*stored);
    if (msg_box(QStringLiteral("Are you sure you want to \r") + QStringLiteral("delete the ") +
                    name + QStringLiteral(" recipe?"),
                yes_no, exclamation, QStringLiteral("Warning"), &w_) != ans_yes)
        return;
    // What was typed on the page goes to its own recipe first: stored after the delete, a line
    // of the recipe deleted would be left under a key that names no recipe.
    w_.page().store_page();
    delete_recipe(r_temp);

    QTreeWidgetItem* node = recipe_node(r_temp);
    QTreeWidgetItem* folder = node ? node->parent() : nullptr;
    QTreeWidgetItem* neighbour = nullptr;
    if (node) {
        const int at = folder ? folder->indexOfChild(node) : TreeView1->indexOfTopLevelItem(node);
        auto sibling = [&](int i) -> QTreeWidgetItem* {
            if (i < 0) return nullptr;
            return folder ? folder->child(i) : TreeView1->topLevelItem(i);
        };
        neighbour = at > 0 ? sibling(at - 1) : sibling(at + 1);
        delete node;
    }
    app_state& s = g();
    // The page, and what new lines go under, follow the recipe shown next.
    if (neighbour) {
        r_temp = short(tree_view::number_of(neighbour));
        TreeView1->set_SelectedItem(neighbour);
        TreeView1->scrollToItem(neighbour);
        s.arcp = r_temp;
        w_.page().set_recipe(r_temp);
    } else {
        s.arcp = -1;
        w_.page().set_recipe(-1);
        if (folder) {
            TreeView1->set_image(folder, pic_folder);
            TreeView1->set_SelectedItem(folder);
        }
    }
    w_.set_mnu_recipe();
}

void recipe_tree::new_rcp() {
    w_.open_name_entry(2);
}

} // namespace pt

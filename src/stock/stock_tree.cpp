#include "stock_tree.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/artwork.h"
#include "core/changes.h"
#include "core/char_fit.h"
#include "core/main_frame.h"
#include "core/prefs.h"
#include "core/recipe_book.h"
#include "core/shared.h"
#include "platform/boxes.h"
#include "platform/flex_grid.h"
#include "platform/guards.h"
#include "platform/modal.h"
#include "platform/key_events.h"
#include "platform/mouse_events.h"
#include "platform/pictures.h"
#include "platform/text_entry.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "stock/stock_edit.h"
#include "stock/stock_edit_store.h"
#include "stock/stock_store.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <array>
#include <unordered_map>

namespace pt {

namespace {
constexpr int key_delete = 46, key_enter = 13, key_up = 38, key_down = 40;

bool is_other(const QTreeWidgetItem* node) {
    return tree_view::kind_of(node) == QLatin1String("cat") && tree_view::number_of(node) == 0;
}
bool is_item(const QTreeWidgetItem* node) {
    return tree_view::kind_of(node) == QLatin1String("item");
}

void set_action(QAction* a, const QString& text, bool enabled, bool visible = true) {
    a->setText(text);
    a->setEnabled(enabled);
    a->setVisible(visible);
}

// The names in the notice of an item's rename: one line per link row.
QString list_lines(short item) {
    QStringList names;
    for (short list : lists_of_item(item))
        names << get_list_name(list).trimmed();
    return names.join(QLatin1Char('\r'));
}
} // namespace

stock_tree::stock_tree(main_frame& w, QWidget* parent)
    : tree_pane(w, parent, 0, QStringLiteral("Stock")) {
    // An item's node shows its status code as picture and Tag.
    connect(&w_.notice(), &changes::item_status, this, [this](short item, short code) {
        if (QTreeWidgetItem* node = TreeView1->node(tree_key("item", item))) {
            TreeView1->set_image(node, code);
            tree_view::set_tag(node, QString::number(code));
        }
    });
    connect(&w_.notice(), &changes::item_renamed, this, [this](short item, const QString& name) {
        QTreeWidgetItem* node = TreeView1->node(tree_key("item", item));
        if (node && node->text(0) != name.trimmed()) node->setText(0, name.trimmed());
    });
    connect(&w_.notice(), &changes::item_filed, this, [this](short item) {
        const std::optional<item_place> place = item_place_of(item);
        if (!place) return;
        if (QTreeWidgetItem* node =
                file_item_node(item, place->name, place->cat, lite_status(item))) {
            TreeView1->set_SelectedItem(node);
            TreeView1->scrollToItem(node);
        }
    });
}

void stock_tree::close_emptied(QTreeWidgetItem* cat) {
    if (!cat || cat->childCount() > 0) return;
    const int image = tree_view::key_of(cat) == QLatin1String("cat0000") ? 0 : 1;
    TreeView1->set_image(cat, image);
    tree_view::set_tag(cat, QString::number(image));
}

QTreeWidgetItem* stock_tree::file_item_node(short item, const QString& name, short cat,
                                            short code) {
    tree_view* tree = TreeView1;
    const bool flat = g().sort_alpha;
    QTreeWidgetItem* target = flat ? nullptr : tree->node(tree_key("cat", cat));
    const QString key = tree_key("item", item);
    QTreeWidgetItem* node = tree->node(key);
    if (!flat && !target) return node;
    QTreeWidgetItem* left = node ? node->parent() : nullptr;
    if (!node)
        node = tree->add_node(target, key, name);
    else if (left != target)
        tree->move_node(node, target);
    if (!node) return nullptr;
    node->setText(0, name);
    tree->set_image(node, code);
    tree_view::set_tag(node, QString::number(code));
    tree->set_sorted(target, true);
    if (target) target->setExpanded(true);
    if (left && left != target) close_emptied(left);
    return node;
}

void stock_tree::make_floating(QWidget* parent) {
    for (int i = 0; i < 3; ++i) {
        flt_btn[i] = named(new QLabel(parent), indexed("flt_btn", i));
        flt_btn[i]->hide();
    }
    // Each takes the words of its tooltip when it is shown beside an item.
    flt_btn[0]->setAccessibleName(QStringLiteral("Add to list"));
    flt_btn[1]->setAccessibleName(QStringLiteral("Add to recipe"));
    flt_btn[2]->setAccessibleName(QStringLiteral("Locate on shopping lists"));
    drag_label_tree = named(new QLabel(parent), QStringLiteral("drag_label_tree"));
    drag_label_tree->hide();

    wire_events(0);
    wire_events(1);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Focus that goes to a popup or to another program is not a move within the window.
        if (!now || now->window() != w_.window()) return;
        for (int i = 0; i < 2; ++i)
            if (old == tree(i) && now != tree(i)) {
                TreeView1_LostFocus(i, now);
                if (!now->objectName().startsWith(QLatin1String("flt_btn"))) TreeView1_Validate(i);
            }
    });
}

tree_view* stock_tree::tree(int index) const {
    return index == 0 ? TreeView1 : w_.rtree().TreeView1;
}

void stock_tree::wire_events(int index) {
    tree_view* t = tree(index);
    // The mouse comes through the tree mouse (stock/tree_mouse), which the window attaches once
    // the controls a drag ends on exist; it hands presses and releases on to the handlers here.
    on_keys(t, {.down = [this, index](int& k, int s) { TreeView1_KeyDown(index, k, s); },
                .press = [this, index](int& k) { TreeView1_KeyPress(index, k); },
                .up = [this, index](int& k, int s) { TreeView1_KeyUp(index, k, s); }});
    connect(t, &QTreeWidget::itemExpanded, this,
            [this, index](QTreeWidgetItem* n) { TreeView1_Expand(index, n); });
    connect(t, &QTreeWidget::itemCollapsed, this,
            [this, index](QTreeWidgetItem* n) { TreeView1_Collapse(index, n); });
    t->BeforeLabelEdit = [this, index](QTreeWidgetItem* n, bool& cancel) {
        TreeView1_BeforeLabelEdit(index, n, cancel);
    };
    t->AfterLabelEdit = [this, index](QTreeWidgetItem* n, bool& cancel, QString& s) {
        TreeView1_AfterLabelEdit(index, n, cancel, s);
    };
}

void stock_tree::load() {
    for (int i = 0; i < 3; ++i)
        flt_btn[i]->setPixmap(bitmap(147 + i));
}

void stock_tree::set_page_colour(const QColor& c) {
    paint_page(flt_btn[1], c);
    paint_page(flt_btn[0], c);
}

void stock_tree::set_tabstops() {
    tree_pane::set_tabstops();
    for (QLabel* b : flt_btn)
        click_focus_only(b);
}

void stock_tree::unload() {}

// ---- Building the tree

void stock_tree::tv_load(bool a_or_c) {
    const bool was_visible = !TreeView1->isHidden();
    TreeView1->hide();
    hourglass wait;
    filling_ = true;
    TreeView1->clear();
    TreeView1->set_image_list(stock_tree_picture, QSize(32, 16));
    w_.rtree().TreeView1->set_image_list(tab_picture, QSize(16, 16));

    const std::vector<stock_item> items = items_by_name();
    // Tags are the status as text: one shared string for each status.
    std::array<QString, 16> status_tags;
    const auto tag_of_status = [&status_tags](short status) {
        if (status < 0 || status >= short(status_tags.size())) return QString::number(status);
        QString& t = status_tags[size_t(status)];
        if (t.isNull()) t = QString::number(status);
        return t;
    };
    if (a_or_c) {
        for (QLabel* b : {flt_btn[0], flt_btn[1]})
            set_tw_left(b, 150);
        tree_view::fill fill(*TreeView1, qsizetype(items.size()));
        QList<QTreeWidgetItem*> nodes;
        nodes.reserve(qsizetype(items.size()));
        for (const stock_item& i : items)
            if (QTreeWidgetItem* n = TreeView1->new_node(tree_key("item", i.key), i.name.trimmed(),
                                                         i.status, tag_of_status(i.status)))
                nodes.append(n);
        TreeView1->addTopLevelItems(nodes);
        if (TreeView1->sorted(nullptr)) TreeView1->set_sorted(nullptr, true);
    } else {
        for (QLabel* b : {flt_btn[0], flt_btn[1]})
            set_tw_left(b, 700);
        const std::vector<stock_cat> cats = categories_by_name();
        // A category without items is stored closed; only those open ones are written.
        for (const stock_cat& c : cats)
            if (c.expand && c.items == 0) store_expand(c.key, false);
        const stock_cat other = ensure_other();
        tree_view::fill fill(*TreeView1, qsizetype(cats.size() + items.size()) + 1);
        // The folders are filled while out of the tree, so that it hears of them once.
        std::unordered_map<short, QTreeWidgetItem*> folder;
        folder.reserve(cats.size());
        QList<QTreeWidgetItem*> folders;
        folders.reserve(qsizetype(cats.size()) + 1);
        std::vector<int> to_open; // rows at the root
        for (const stock_cat& c : cats) {
            const bool open = c.expand && c.items > 0;
            QTreeWidgetItem* n =
                TreeView1->new_node(tree_key("cat", c.key), c.name.trimmed(), open ? 2 : 1,
                                    open ? QStringLiteral("2") : QStringLiteral("1"));
            if (!n) continue;
            TreeView1->set_sorted(n, true);
            folder.emplace(c.key, n);
            if (open) to_open.push_back(int(folders.size()));
            folders.append(n);
        }
        // OTHER keeps its items in the order they come, which is by name.
        QTreeWidgetItem* other_node =
            TreeView1->new_node(tree_key("cat", 0), QStringLiteral("OTHER"));
        folders.append(other_node);
        for (const stock_item& i : items) {
            // An item whose category row is gone is shown under OTHER rather than lost.
            const auto f = folder.find(i.cat);
            QTreeWidgetItem* parent = f == folder.end() ? other_node : f->second;
            TreeView1->add_node(parent, tree_key("item", i.key), i.name.trimmed(), i.status,
                                tag_of_status(i.status));
        }
        if (other_node->childCount() > 0) {
            const bool open = other.expand;
            TreeView1->set_image(other_node, open ? 4 : 3);
            tree_view::set_tag(other_node, open ? QStringLiteral("4") : QStringLiteral("3"));
            if (open) to_open.push_back(int(folders.size()) - 1);
            other_node->setForeground(0, QColor(255, 0, 0));
        }
        TreeView1->addTopLevelItems(folders);
        // Opened by row: finding the row of a node searches the whole root.
        for (int row : to_open)
            TreeView1->setExpanded(TreeView1->model()->index(row, 0), true);
    }
    filling_ = false;
    w_.Toolbar1->redraw();
    if (was_visible) TreeView1->show();
}

void stock_tree::sort_by_cat() {
    run_action([this] { sort_by(false); });
}

void stock_tree::sort_by_alpha() {
    run_action([this] { sort_by(true); });
}

void stock_tree::sort_by(bool alpha) {
    app_state& s = g();
    const QString value = alpha ? QStringLiteral("alpha") : QStringLiteral("cat");
    if (s.tv_l_not_r) {
        if (s.sort_alpha == alpha) return;
        tv_load(alpha);
        w_.mnu_view_sort_alpha->setChecked(alpha);
        w_.mnu_view_sort_cat->setChecked(!alpha);
        s.sort_alpha = alpha;
        write_pref(pk::sort, value);
    } else {
        if (s.sort_alpha_r == alpha) return;
        s.sort_alpha_r = alpha; // the recipe tree's build reads its order here
        w_.rtree().recip_load();
        w_.mnu_view_sort_alpha_r->setChecked(alpha);
        w_.mnu_view_sort_cat_r->setChecked(!alpha);
        write_pref(pk::sort_r, value);
    }
    w_.set_sort_btn();
    w_.set_mnu_recipe();
    w_.set_mnu_stock();
}

void stock_tree::close_folders() {
    if (g().tv_l_not_r) {
        // The folders' pictures follow their events; their stored state is written once below.
        filling_ = true;
        TreeView1->collapseAll();
        filling_ = false;
        TreeView1->unselect_hidden();
        // The node buttons stood beside a node the folders now hide.
        for (QLabel* b : flt_btn)
            b->hide();
        run_action(close_all_categories);
        w_.set_mnu_stock();
    } else {
        w_.rtree().TreeView1->collapseAll();
        w_.rtree().TreeView1->unselect_hidden();
        w_.set_mnu_recipe();
    }
}

void stock_tree::tv_del_cat(const QString& cat_key) {
    // For a stock item, the category it stands in.
    const QTreeWidgetItem* node = TreeView1->node(cat_key);
    if (node && is_item(node)) node = node->parent();
    if (node) pt::tv_del_cat(w_, short(tree_view::number_of(node)));
}

void stock_tree::tv_del_item(const QString& item_key) {
    // A key that names no node names no item (-1): only the recipe view's delete acts on it.
    const QTreeWidgetItem* node = TreeView1->node(item_key);
    pt::tv_del_item(w_, node ? short(tree_view::number_of(node)) : short(-1));
}

// ---- New categories

void stock_tree::new_cat() {
    w_.open_new_category();
}

void stock_tree::add_cat_node(short key, const QString& name) {
    if (g().sort_alpha) return; // shown the next time the tree shows categories
    const short before = category_before(key);
    QTreeWidgetItem* after = before < 0 ? nullptr : TreeView1->node(tree_key("cat", before));
    QTreeWidgetItem* n = TreeView1->add_node(nullptr, tree_key("cat", key), name, 1);
    if (!n) return;
    tree_view::set_tag(n, QStringLiteral("1"));
    // add_node puts it last; move it after its predecessor, or first.
    QTreeWidgetItem* root = TreeView1->invisibleRootItem();
    root->takeChild(root->indexOfChild(n));
    root->insertChild(after ? root->indexOfChild(after) + 1 : 0, n);
    TreeView1->set_sorted(n, true);
    TreeView1->set_SelectedItem(n);
    TreeView1->scrollToItem(n);
}

// ---- Selection

void stock_tree::set_status_text(const QString& text) {
    w_.set_status_text(text);
}

QString stock_tree::category_status(const QTreeWidgetItem* node) const {
    return node->text(0) + QStringLiteral(" category: ") + QString::number(node->childCount()) +
           QStringLiteral(" stock items");
}

void stock_tree::set_popup_states(const QTreeWidgetItem* node) {
    main_frame& m = w_;
    const app_state& s = g();
    // Names show in the captions as typed, an ampersand included.
    const QString text = node->text(0), shown = as_typed(text);
    set_action(m.mnu_tv_ni, m.mnu_tv_ni->text(), true);
    if (!is_item(node)) {
        const bool other = is_other(node);
        set_action(m.mnu_tv_edit, QStringLiteral("Edit stock item"), false);
        set_action(m.mnu_tv_di, QStringLiteral("Delete stock item"), false);
        set_action(m.mnu_tv_rename, m.mnu_tv_rename->text(), false, false);
        m.mnu_tv_move->setEnabled(false);
        m.mnu_tv_sep_1->setVisible(true);
        m.mnu_tv_nc->setVisible(true);
        set_action(m.mnu_tv_rn,
                   other ? QStringLiteral("Rename category")
                         : QStringLiteral("Rename ") + shown + QStringLiteral(" category"),
                   !other);
        set_action(m.mnu_tv_dc,
                   other ? QStringLiteral("Delete category")
                         : QStringLiteral("Delete ") + shown + QStringLiteral(" category"),
                   !other);
        set_action(m.mnu_tv_ai, QStringLiteral("Add to shopping list"), false);
        set_action(m.mnu_tv_air, QStringLiteral("Add to recipe"), false);
        return;
    }
    set_action(m.mnu_tv_edit, QStringLiteral("Edit stock item ") + shown, true);
    set_action(m.mnu_tv_di, QStringLiteral("Delete stock item ") + shown, true);
    set_action(m.mnu_tv_rename, m.mnu_tv_rename->text(), true);
    set_action(m.mnu_tv_rn, m.mnu_tv_rn->text(), true, false);
    set_action(m.mnu_tv_dc, m.mnu_tv_dc->text(), true, false);

    // Long names are cut so that the caption stays readable.
    const QString first = first_chars(text, 30);
    const QString cut = as_typed(first.trimmed()) +
                        (first.size() < text.size() ? QStringLiteral("... ") : QStringLiteral(" "));
    QString list_caption;
    if (s.alist > 0)
        list_caption = QStringLiteral("Add ") + cut + QStringLiteral("to ") +
                       as_typed(get_list_name(s.alist).trimmed()) + QStringLiteral(" list");
    else if (s.alist == 0)
        list_caption = QStringLiteral("Add ") + cut + QStringLiteral("to a shopping list");
    else
        list_caption = QStringLiteral("Add to shopping list");
    set_action(m.mnu_tv_ai, list_caption, s.alist >= 0 && tree_view::image_of(node) >= 5);
    m.mnu_edit_stock_to_list->setVisible(true);
    if (s.alist < 0) set_action(m.mnu_list_del, QStringLiteral("Delete shopping list"), false);

    if (text.trimmed().isEmpty()) {
        const QTreeWidgetItem* sel = TreeView1->SelectedItem();
        set_action(m.mnu_tv_air,
                   QStringLiteral("Add ") + (sel ? as_typed(sel->text(0)) : QString()) +
                       QStringLiteral(" to recipe"),
                   false);
    } else {
        set_action(m.mnu_tv_air,
                   QStringLiteral("Add item to ") + as_typed(s.arcp_name.trimmed()) +
                       QStringLiteral(" recipe"),
                   !s.lv_l_not_r);
    }
    for (QAction* a : {m.mnu_tv_nc, m.mnu_tv_sep_1, m.mnu_tv_move})
        a->setVisible(!s.sort_alpha);
    if (!s.sort_alpha) m.mnu_tv_move->setEnabled(true);
}

void stock_tree::TreeView1_NodeClick(int index, QTreeWidgetItem* node) {
    if (MouseUp_off) {
        MouseUp_off = false;
        return;
    }
    if (!node) return;
    if (index == 1) {
        w_.mnu_tv_r_move->setEnabled(tree_view::kind_of(node) != QLatin1String("rcat") &&
                                     !g().sort_alpha_r);
        return;
    }
    if (is_item(node)) {
        g().cur_item = short(tree_view::number_of(node));
        w_.show_item_status(g().cur_item);
    } else {
        set_status_text(category_status(node));
    }
    set_popup_states(node);
    w_.set_mnu_stock();
}

// A press notes the node and arms a drag; the release acts at the press point.
void stock_tree::TreeView1_MouseDown(int index, int, int, long x, long y) {
    tree_view* t = tree(index);
    // The whole row is the node's: what the tree highlights is what the handlers act on.
    hit_node = t->row_at(x, y);
    if (hit_node) {
        t->set_SelectedItem(hit_node);
        if (is_item(hit_node)) g().cur_item = short(tree_view::number_of(hit_node));
    }
    down_x = x;
    down_y = y;
    tree_armed = true;
}

void stock_tree::TreeView1_MouseUp(int index, int button, int, long, long) {
    tree_armed = false;
    app_state& s = g();
    if (s.drag_on) {
        s.drag_on = false;
        return;
    }
    tree_view* t = tree(index);
    hit_node = t->row_at(down_x, down_y);
    if (!hit_node) {
        flt_btn[0]->hide();
        flt_btn[1]->hide();
        return;
    }
    t->set_SelectedItem(hit_node);
    if (is_item(hit_node)) s.cur_item = short(tree_view::number_of(hit_node));
    // The menus follow the node under the pointer, whatever the last click was.
    TreeView1_NodeClick(index, hit_node);
    if (index == 0) {
        // The status light and the floating buttons are the tree mouse's, after this.
        if (button != 1) w_.mnu_tv_menu->popup(QCursor::pos());
    } else if (tree_view::kind_of(hit_node) == QLatin1String("rcat") && down_x > 550) {
        // The folder's text: its count, and no popup.
        w_.mnu_tv_r_del->setEnabled(false);
        set_status_text(hit_node->text(0) + QStringLiteral(":  ") +
                        QString::number(hit_node->childCount()) + QStringLiteral(" recipes"));
    } else {
        // A recipe opens; any click but on a folder's text brings the recipe page.
        if (tree_view::kind_of(hit_node) == QLatin1String("rcp")) {
            open_recipe(hit_node, true);
        } else {
            s.lv_l_not_r = false;
            w_.l_r_refresh();
        }
        if (button != 1) w_.mnu_tv_r_menu->popup(QCursor::pos());
    }
    w_.set_mnu_recipe();
}

// Shows a recipe of the recipe tree on the page.
void stock_tree::open_recipe(QTreeWidgetItem* node, bool from_mouse) {
    app_state& s = g();
    const short key = short(tree_view::number_of(node));
    if (from_mouse && key == s.arcp) {
        s.lv_l_not_r = false;
        w_.l_r_refresh();
        return;
    }
    // The page stores what was typed on it under the recipe shown so far, then shows the choice
    // and stores it as the next start's; storing its plain digits here first would replace the
    // preference file once more (a lock file, a new file and two flushes to disk) for a value
    // overwritten at once. The choice is the recipe shown only once the page shows it.
    try {
        w_.pane().open_recipe(key);
    } catch (...) {
        // Refused (another program holds the database): the page keeps its recipe, and it stays
        // the one the tree marks and the views come back to.
        w_.rtree().select_shown();
        throw;
    }
    s.arcp = key;
    s.arcp_name = node->text(0).trimmed();
    s.lv_l_not_r = false;
    w_.l_r_refresh();
    set_action(w_.mnu_tv_r_del, QStringLiteral("Delete ") + as_typed(node->text(0).trimmed()),
               true);
    set_status_text(s.arcp_name + QStringLiteral(" recipe"));
}

// ---- Keys

void stock_tree::TreeView1_KeyDown(int index, int& key_code, int) {
    if (key_code != key_delete) return;
    QTreeWidgetItem* node = tree(index)->SelectedItem();
    if (!node) return;
    const QString key = tree_view::key_of(node);
    if (index == 0) {
        if (tree_view::kind_of(node) == QLatin1String("cat"))
            tv_del_cat(key);
        else
            tv_del_item(key);
    } else if (tree_view::kind_of(node) == QLatin1String("rcp")) {
        short recipe = short(tree_view::number_of(node));
        w_.rtree().recip_del(recipe);
    } else {
        msg_box(QStringLiteral("Cannot delete recipe categories"), ok_only, information,
                QStringLiteral("Info"), &w_);
    }
}

void stock_tree::TreeView1_KeyPress(int, int& key_ascii) {
    if (key_ascii == key_enter) key_ascii = 0;
}

void stock_tree::TreeView1_KeyUp(int index, int& key_code, int) {
    QTreeWidgetItem* node = tree(index)->SelectedItem();
    const bool arrow = key_code == key_up || key_code == key_down;
    if (node && index == 0) {
        // A selection made from the keyboard is the item in hand, as a click makes it.
        if (is_item(node)) g().cur_item = short(tree_view::number_of(node));
        if (arrow) {
            hit_node = node;
            if (is_item(node))
                w_.show_item_status(short(tree_view::number_of(node)));
            else
                set_status_text(category_status(node));
            flt_btn[0]->hide();
            flt_btn[1]->hide();
        }
        w_.set_mnu_stock();
    } else if (node && arrow) {
        hit_node = node;
        if (tree_view::kind_of(node) == QLatin1String("rcp"))
            open_recipe(node, false);
        else
            set_status_text(node->text(0) + QStringLiteral(": ") +
                            QString::number(node->childCount()) + QStringLiteral(" recipes"));
    }
    w_.set_mnu_recipe();
}

// ---- Focus

void stock_tree::TreeView1_LostFocus(int, QWidget* now) {
    if (now && now->objectName().startsWith(QLatin1String("flt_btn"))) return;
    flt_btn[0]->hide();
    flt_btn[1]->hide();
}

void stock_tree::TreeView1_Validate(int) {
    for (QLabel* b : flt_btn)
        b->hide();
}

// ---- Folders

void stock_tree::set_folder_picture(int index, QTreeWidgetItem* node, bool open) {
    int picture = open ? 4 : 3; // the recipe tree's folders and OTHER's red one
    if (index == 0 && !is_other(node)) picture = open ? 2 : 1;
    tree(index)->set_image(node, picture);
    if (index == 0) tree_view::set_tag(node, QString::number(picture));
}

void stock_tree::TreeView1_Expand(int index, QTreeWidgetItem* node) {
    if (g().loading || is_item(node)) return;
    set_folder_picture(index, node, true);
    if (index == 0 && !filling_)
        run_action([&] { store_expand(short(tree_view::number_of(node)), true); });
}

void stock_tree::TreeView1_Collapse(int index, QTreeWidgetItem* node) {
    if (g().loading || is_item(node)) return;
    set_folder_picture(index, node, false);
    if (index == 0 && !filling_)
        run_action([&] { store_expand(short(tree_view::number_of(node)), false); });
}

// ---- Label editing

void stock_tree::start_label_edit(int index) {
    tree(index)->StartLabelEdit(tree(index)->SelectedItem());
}

void stock_tree::TreeView1_BeforeLabelEdit(int index, QTreeWidgetItem* node, bool& cancel) {
    if (index == 0 && is_other(node)) cancel = true;
}

void stock_tree::TreeView1_DblClick(int index) {
    if (index != 1) return;
    QTreeWidgetItem* node = tree(1)->SelectedItem();
    if (node && node->parent()) tree(1)->StartLabelEdit(node);
}

void stock_tree::TreeView1_AfterLabelEdit(int index, QTreeWidgetItem* node, bool& cancel,
                                          QString& new_string) {
    if (!run_action([&] { after_label_edit(index, node, cancel, new_string); })) cancel = true;
}

void stock_tree::after_label_edit(int index, QTreeWidgetItem* node, bool& cancel,
                                  QString& new_string) {
    const QString old = node->text(0).trimmed();
    no_controls(new_string); // a name keeps no control character, typed or pasted
    if (index == 1) {
        if (new_string.trimmed().isEmpty()) {
            msg_box(QStringLiteral("You must provide a name \rfor your recipe"), ok_only, no_icon,
                    product_name, &w_);
            cancel = true;
            return;
        }
        w_.pane().rename_recipe(new_string.trimmed());
        w_.Frame1->setProperty("Tag", QStringLiteral("clean"));
        return;
    }
    if (new_string.trimmed() == old) {
        cancel = true; // nothing to store; the node keeps its text as it was
        return;
    }
    QString n = new_string;
    no_apos(n);
    const bool category = tree_view::kind_of(node) == QLatin1String("cat");
    if (n.trimmed() == old) {
        msg_box(QStringLiteral("Sorry - you can't put an \rapostrophe in ") +
                    (category ? QStringLiteral("a Category name") : QStringLiteral("an Item name")),
                ok_only, information, QStringLiteral("Tamblo info"), &w_);
        cancel = true;
        return;
    }
    // A name that is only blanks (or was only apostrophes) names nothing.
    if (n.trimmed().isEmpty()) {
        msg_box(QStringLiteral("You must provide a name \rfor your ") +
                    (category ? QStringLiteral("stock category") : QStringLiteral("stock item")),
                ok_only, no_icon, product_name, &w_);
        cancel = true;
        return;
    }
    if (category)
        rename_category(node, n, cancel);
    else
        rename_item(node, n, cancel);
    if (!cancel) new_string = n.trimmed();
}

void stock_tree::rename_category(QTreeWidgetItem* node, const QString& n, bool& cancel) {
    const QString t = n.trimmed();
    const short key = short(tree_view::number_of(node));
    if (category_name_taken(t, key)) {
        msg_box(t + QStringLiteral(" category already exists\r\rTip: You can move stock items to "
                                   "other categories\r       by dragging them where you want them "
                                   "-\r       or right-click an item and choose 'move'"),
                ok_only, exclamation, QStringLiteral("Stock category"), &w_);
        cancel = true;
        return;
    }
    pt::rename_category(key, t);
    emit w_.notice().category_renamed(key);
}

void stock_tree::rename_item(QTreeWidgetItem* node, const QString& n, bool& cancel) {
    app_state& s = g();
    const QString t = n.trimmed();
    const short item = short(tree_view::number_of(node));
    s.cur_item = item;
    if (item_name_taken(t, item)) {
        msg_box(QStringLiteral("Stock item ") + t +
                    QStringLiteral(" already exists -\r\n\rYou can't create two stock\ritems "
                                   "with the same name"),
                ok_only, information, QStringLiteral("Duplicate stock item name"), &w_);
        cancel = true;
        return;
    }
    if (lite_status(item) > 5) {
        const QString text = QStringLiteral("'") + node->text(0).trimmed() +
                             QStringLiteral("' appears on the following list(s):\r\r") +
                             list_lines(item) + QStringLiteral("\r\rChanging the item to '") + t +
                             QStringLiteral("'\rwill change it on the list(s) too");
        if (msg_box(text, ok_cancel, information, QStringLiteral("Rivolist notice"), &w_) !=
            ans_ok) {
            cancel = true;
            return;
        }
    }
    const item_rename done = pt::rename_item(item, t);

    // The lines cut loose from the item follow the name; the lines now linked to it follow
    // their line.
    emit w_.notice().item_renamed(item, t);
    for (const auto& [line, recipe] : done.linked)
        emit w_.notice().line_changed(recipe, line);
}

} // namespace pt

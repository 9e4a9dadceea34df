/*
 * Handles the mouse on the stock tree (index 0) and the recipe tree (index 1) before the
 * stock_tree handlers see it, and serves the drop targets across the window. A drag starts in
 * TreeView1_MouseMove only while stock_tree::tree_armed is set and the pointer has left the press
 * point in down_x/down_y. It moves the shared drag_label_tree proxy, whose "Tag" and "drag_kind"
 * properties the drop handlers read back. g().drag_on, tree_armed and MouseUp_off are shared with
 * stock_tree and the main window, and the begin_drag callback resets them. On release, a stock
 * item's press point picks between its status light and the floating buttons.
 */
#include "tree_mouse.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/changes.h"
#include "core/item_editor_opener.h"
#include "core/main_frame.h"
#include "core/recipe_book.h"
#include "core/shared.h"
#include "platform/drag.h"
#include "platform/errors.h"
#include "platform/flex_grid.h"
#include "platform/mouse_events.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "stock/stock_edit.h"
#include "stock/stock_edit_store.h"
#include "stock/stock_store.h"
#include "stock/stock_tree.h"

#include <cmath>

namespace pt {

namespace {
// A drag starts once either axis moves more than this. For example, a press at (100, 100) and a
// move to (140, 160) start one, because 60 > 50.
constexpr long drag_threshold = 50; // twips from the press point

const QString drag_kind = QStringLiteral("drag_kind");

// Tree drags are recognised by the proxy's object name alone, and a null source is never one.
bool is_tree_drag(const QWidget* source) {
    return source && source->objectName() == QLatin1String("drag_label_tree");
}
bool is_ingred_drag(const QWidget* source) {
    return source && source->objectName() == QLatin1String("drag_label_ingred");
}
// Node keys are told apart by prefix ("item", "cat", "rcp", "rca"); a null node matches none.
bool starts(const QTreeWidgetItem* node, const char* prefix) {
    return node && tree_view::key_of(node).startsWith(QLatin1String(prefix));
}

// The node of the row a drop lands on: tried from X = 1580 twips leftwards in steps of 50, so
// that a drop right of a short text still finds its row.
QTreeWidgetItem* drop_row(const tree_view* tree, long y) {
    // X runs 1580, 1530, … 230, which is 28 hit tests on the row's Y. If every one misses, for
    // example below the last row, the drop finds no row.
    for (long x = 1580; x > 200; x -= 50)
        if (QTreeWidgetItem* n = tree->HitTest(x, y)) return n;
    return nullptr;
}
} // namespace

// "drag_kind" is written by TreeView1_MouseMove on the one reused proxy. A check is only
// meaningful together with is_tree_drag.
bool is_stock_item_drag(const QWidget* source) {
    return is_tree_drag(source) &&
           source->property("drag_kind").toString() == QLatin1String("item");
}

bool is_recipe_drag(const QWidget* source) {
    return is_tree_drag(source) && source->property("drag_kind").toString() == QLatin1String("rcp");
}

// Both results come from node_rect's text rectangle offset by the tree's own position. A null
// rectangle, with no selection, gives 0.
float get_indent(main_frame& w, int tv_index) {
    const tree_view* tree = tv_index == 0 ? w.stock().TreeView1 : w.rtree().TreeView1;
    const QTreeWidgetItem* node = tree->SelectedItem();
    const QRect r = node ? tree->node_rect(node, true) : QRect();
    return r.isNull() ? 0.0f : float(tw_left(tree) + r.left());
}

float get_topdent(main_frame& w) {
    const tree_view* tree = w.stock().TreeView1;
    const QTreeWidgetItem* node = tree->SelectedItem();
    const QRect r = node ? tree->node_rect(node, true) : QRect();
    return r.isNull() ? 0.0f : float(tw_top(tree) + r.top());
}

// Parented to the main frame, so it lives and dies with the window it reads through w_.
tree_mouse::tree_mouse(main_frame& w) : QObject(&w), w_(w) {}

// Both trees get identical handlers, told apart only by the captured index. Double clicks go
// straight to stock_tree.
void tree_mouse::attach() {
    stock_tree& st = w_.stock();
    for (int i = 0; i < 2; ++i) {
        tree_view* t = i == 0 ? st.TreeView1 : w_.rtree().TreeView1;
        on_mouse(
            t, {.down = [this, i](int b, int s, long x,
                                  long y) { TreeView1_MouseDown(i, b, s, x, y); },
                .move = [this, i](int b, int s, long x,
                                  long y) { TreeView1_MouseMove(i, b, s, x, y); },
                .up = [this, i](int b, int s, long x, long y) { TreeView1_MouseUp(i, b, s, x, y); },
                .dbl_click = [&st, i] { st.TreeView1_DblClick(i); }});
        set_drop_target(
            t, {.DragOver = [this, i](QWidget* src, long x, long y,
                                      int state) { TreeView1_DragOver(i, src, x, y, state); },
                .DragDrop = [this, i](QWidget* src, long x,
                                      long y) { TreeView1_DragDrop(i, src, x, y); }});
    }
    for (int i = 0; i < 3; ++i)
        on_mouse(st.flt_btn[i],
                 {.down = {},
                  .move = [this, i](int, int, long, long) { flt_btn_MouseMove(i); },
                  .up =
                      [this, i](int b, int, long x, long y) {
                          // A floating button has no press handler and acts on release. The
                          // release must be with the left button and inside the label's own
                          // bounds, so releasing outside cancels the click.
                          QLabel* btn = w_.stock().flt_btn[i];
                          if (b == 1 && x >= 0 && y >= 0 && x < tw_width(btn) && y < tw_height(btn))
                              flt_btn_Click(i);
                      },
                  .dbl_click = {}});
    // The proxy has the size of the dragged text and no caption: an outline follows the pointer.
    st.drag_label_tree->setFrameShape(QFrame::Box);
    st.drag_label_tree->setText(QString());

    // The controls that end a drag without a drop, and the window's bare surface.
    set_drop_target(w_.Toolbar1, {.DragOver = [this](QWidget* s, long x, long y,
                                                     int st) { w_.Toolbar1_DragOver(s, x, y, st); },
                                  .DragDrop = [this](QWidget* s, long x,
                                                     long y) { w_.Toolbar1_DragDrop(s, x, y); }});
    // A drop on a tab strip or the status bar disarms the tree before the window's own handler
    // runs.
    for (int i = 0; i < 2; ++i)
        set_drop_target(w_.TabStrip1[i],
                        {.DragOver = [this, i](QWidget* s, long x, long y,
                                               int st) { w_.TabStrip1_DragOver(i, s, x, y, st); },
                         .DragDrop =
                             [this, i](QWidget* s, long x, long y) {
                                 w_.stock().tree_armed = false;
                                 w_.TabStrip1_DragDrop(i, s, x, y);
                             }});
    set_drop_target(w_.StatusBar1,
                    {.DragOver = [this](QWidget* s, long x, long y,
                                        int st) { w_.StatusBar1_DragOver(s, x, y, st); },
                     .DragDrop =
                         [this](QWidget* s, long x, long y) {
                             w_.stock().tree_armed = false;
                             w_.StatusBar1_DragDrop(s, x, y);
                         }});
    // The splitter frame ends drags without a drop. The bare client area gets drag-over feedback
    // only and has no drop handler.
    end_drag_target(w_, w_.Frame1);
    set_drop_target(w_.client, {.DragOver = [this](QWidget* s, long x, long y,
                                                   int st) { w_.Form_DragOver(s, x, y, st); },
                                .DragDrop = {}});
}

void end_drag_target(main_frame& w, QWidget* target) {
    set_drop_target(target, {.DragOver =
                                 [&w](QWidget* s, long, long, int state) {
                                     if (is_ingred_drag(s)) w.pane().ingred_drag_over(state);
                                 },
                             .DragDrop =
                                 [&w](QWidget* s, long, long) {
                                     // Any drop here disarms the tree. Only an ingredient-line
                                     // drag also clears drag_on and removes the page's insert
                                     // mark; a tree drag stops after disarming.
                                     w.stock().tree_armed = false;
                                     if (!is_ingred_drag(s)) return;
                                     g().drag_on = false;
                                     w.pane().hide_insert_mark();
                                 }});
}

void tree_mouse::TreeView1_MouseDown(int index, int button, int shift, long x, long y) {
    stock_tree& st = w_.stock();
    // Cleared on every press, so only the press just made can swallow the next release.
    press_committed_ = false;
    tree_view* t = index == 0 ? st.TreeView1 : w_.rtree().TreeView1;
    // Presses away from any row leave the list side untouched and go straight to stock_tree.
    if (QTreeWidgetItem* node = t->row_at(x, y)) {
        // The grid's mark of a right click goes, and its row editor closes.
        list_pane& lists = w_.list_side();
        lists.drop_row_mark();
        if (lists.overlay_open()) lists.lv_edit_off();
        recipe_pane& page = w_.pane();
        if (page.line_open()) {
            // The open ingredient line stores the field in hand.
            run_action([&] { page.store_field_in_hand(); });
            // The open line's field is stored first, and then the pressed node's number becomes
            // the current item. The return skips stock_tree's press handler, so this press neither
            // arms a drag nor records a press point.
            g().cur_item = short(tree_view::number_of(node));
            // The release of this press would act at an older press point: it is ignored.
            press_committed_ = true;
            return;
        }
    }
    st.TreeView1_MouseDown(index, button, shift, x, y);
}

void tree_mouse::TreeView1_MouseMove(int index, int button, int, long x, long y) {
    stock_tree& st = w_.stock();
    app_state& s = g();
    // Moves before an armed press, or after the drag ended, do nothing. While armed, hit_node
    // follows the selection on every move, even without a button down.
    if (!st.tree_armed) return;
    tree_view* t = index == 0 ? st.TreeView1 : w_.rtree().TreeView1;
    QTreeWidgetItem* node = t->SelectedItem();
    st.hit_node = node;
    if (!node || button != 1) return;
    const bool moved =
        std::abs(x - st.down_x) > drag_threshold || std::abs(y - st.down_y) > drag_threshold;
    if (!moved) return;
    // Stock items drag only while no ingredient line is open, and recipes only while the recipe
    // tree is not in alphabetic order. Category and folder nodes never drag.
    const bool item = index == 0 && starts(node, "item") && !w_.pane().line_open();
    const bool recipe = index == 1 && starts(node, "rcp") && !s.sort_alpha_r;
    if (!item && !recipe) return;

    QLabel* proxy = st.drag_label_tree;
    // The proxy is 90 twips per character of the node text by 200 twips high; "Butter" gives 540 ×
    // 200.
    set_tw_geometry(proxy, tw_left(st.TreeView1) + x, tw_top(st.TreeView1) + y,
                    90 * node->text(0).size(), 200);
    // An item carries its trimmed text, and a recipe its number as text, which TreeView1_DragDrop
    // converts back with toLong.
    proxy->setProperty("Tag", item ? node->text(0).trimmed()
                                   : QString::number(tree_view::number_of(node)));
    proxy->setProperty("drag_kind", item ? QStringLiteral("item") : QStringLiteral("rcp"));
    // The item dragged is the one the drop acts on, whatever was pressed before.
    if (item) s.cur_item = short(tree_view::number_of(node));
    proxy->show();
    s.drag_on = true;
    // MouseUp_off tells stock_tree to swallow the next node click that the drag would otherwise
    // cause.
    st.MouseUp_off = true;
    st.TreeView1->setToolTip(QString());
    begin_drag(proxy, [this](bool) {
        // Every drop and every cancel ends the drag for the whole window. The release that
        // ends it reaches no tree, so no node click is left to swallow.
        g().drag_on = false;
        w_.stock().tree_armed = false;
        w_.stock().MouseUp_off = false;
    });
}

void tree_mouse::TreeView1_MouseUp(int index, int button, int shift, long x, long y) {
    stock_tree& st = w_.stock();
    app_state& s = g();
    // A release after a press swallowed by TreeView1_MouseDown only disarms; nothing else runs.
    if (press_committed_) {
        press_committed_ = false;
        st.tree_armed = false;
        return;
    }
    const bool ends_drag = s.drag_on;
    tree_view* t = index == 0 ? st.TreeView1 : w_.rtree().TreeView1;
    // The row is looked up at the press point, not the release point. While a drag is on there is
    // no row, so only stock_tree's handler runs and the buttons stay as they were.
    QTreeWidgetItem* node = ends_drag ? nullptr : t->row_at(st.down_x, st.down_y);
    if (node && index == 0 && button == 1 && starts(node, "item")) {
        t->set_SelectedItem(node);
        s.cur_item = short(tree_view::number_of(node));
        // A left-button release on the light hides nothing and never reaches stock_tree's release
        // handler, but the item is already selected and current.
        if (status_light(node, st.down_x)) {
            st.tree_armed = false;
            return;
        }
    }
    st.TreeView1_MouseUp(index, button, shift, x, y);
    if (!node || index != 0 || button != 1) return;
    if (starts(node, "item")) {
        // The buttons are placed from the selected node's text left and top, which the lines above
        // have just set to this item.
        floating_buttons(node, long(get_indent(w_, 0)), long(get_topdent(w_)));
    } else {
        // A category row hides the add buttons but leaves the locate button as it was.
        st.flt_btn[0]->hide();
        st.flt_btn[1]->hide();
    }
}

// The light lies in the right half of the item's picture, left of its text.
bool tree_mouse::status_light(QTreeWidgetItem* node, long x) {
    const tree_view* t = w_.stock().TreeView1;
    const QRect text = t->node_rect(node, true), whole = t->node_rect(node, false);
    // The light's left edge is halfway between the row's left and the text's left. With the row at
    // 300 and the text at 780, presses in [540, 780) hit the light.
    const long light_left = text.left() - (text.left() - whole.left()) / 2;
    if (x < light_left || x >= text.left()) return false;

    const short item = short(tree_view::number_of(node));
    const QString tag = tree_view::tag_of(node);
    app_state& s = g();
    try {
        const std::vector<item_link> links = links_of_item(item);
        // Tag "6" always ends the click. With several links it opens the item editor in edit mode
        // 2 with no current grocery entry; with one link it ticks that entry; with none it does
        // nothing.
        if (tag == QLatin1String("6")) {
            if (links.size() > 1) {
                s.cur_groc = 0;
                s.cur_item = item;
                s.edit_mode = 2;
                open_item_editor(item_edit_request::from_state());
            } else if (links.size() == 1) {
                tick(node, links[0], true);
            }
            return true;
        }
        // Tag "7" unticks the first linked entry marked to_get, and tag "5" adds the item to the
        // list. Both let the release go on to the node click and the buttons.
        if (tag == QLatin1String("7")) {
            for (const item_link& e : links)
                if (e.to_get) {
                    tick(node, e, false);
                    break;
                }
        } else if (tag == QLatin1String("5")) {
            w_.list_side().stock_to_list(tree_view::key_of(node));
        }
    } catch (const app_error& e) {
        show_error(e);
        return true;
    }
    return false;
}

// Ticks or unticks one entry from the item's light; the views follow the change notice and the
// status bar shows the item's words.
void tree_mouse::tick(QTreeWidgetItem* node, const item_link& e, bool to_get) {
    const short item = short(tree_view::number_of(node));
    // store_to_get writes the entry and returns the item's new status code, which the notice hands
    // to every view before the status bar is refreshed.
    const short code = store_to_get(e.entry, item, to_get);
    emit w_.notice().entries_ticked({e.entry}, to_get);
    emit w_.notice().item_status(item, code);
    w_.show_item_status(item);
}

void tree_mouse::floating_buttons(QTreeWidgetItem* node, long x0, long y0) {
    const app_state& s = g();
    stock_tree& st = w_.stock();
    std::array<QLabel*, 3>& b = st.flt_btn;
    const tree_view* t = st.TreeView1;
    // The buttons drop below the text by a distance set by the font size: 90 twips at 12 pt or
    // more, 70 at 10 pt, otherwise 40.
    const long dy = s.fnt_hld >= 12 ? 90 : s.fnt_hld == 10 ? 70 : 40;
    // The tree's own row height: its rows are as tall as its pictures and text need.
    const long h = t->node_rect(node, true).height();
    // Rows too near the bottom of the visible rows get no add buttons. For example, 20 visible
    // rows of 240 give 4800, and a row 4750 below the tree's top gives 4850, so both are hidden.
    // The locate button is not touched here.
    if (100 + (y0 - tw_top(t)) >= t->GetVisibleCount() * h) {
        b[0]->hide();
        b[1]->hide();
        return;
    }
    const QString text = node->text(0);
    const auto place = [&](QLabel* btn, long left, const QString& tip) {
        btn->setToolTip(tip);
        btn->setAccessibleName(tip);
        set_tw_left(btn, left);
        set_tw_top(btn, y0 + dy);
        btn->raise();
    };
    // With the list side active, tag "5" items get the add-to-list button, which is placed but
    // shown only when a list is chosen (alist > 0). Other items get the locate button unless the
    // row editor is open.
    if (s.lv_l_not_r) {
        if (tree_view::tag_of(node) == QLatin1String("5")) {
            b[2]->hide();
            if (x0 > 900) {
                place(b[0], x0 - 900,
                      QStringLiteral("Add ") + text + QStringLiteral(" to ") +
                          get_list_name(s.alist) + QStringLiteral(" list"));
                if (s.alist > 0) b[0]->show();
            } else {
                b[0]->hide();
            }
        } else {
            b[0]->hide();
            if (x0 > 900 && !w_.list_side().overlay_open()) {
                place(b[2], x0 - 900,
                      QStringLiteral("Locate ") + text + QStringLiteral(" on shopping lists"));
                b[2]->show();
            } else if (x0 <= 900) {
                b[2]->hide();
            }
        }
        return;
    }
    // Buttons sit 900 twips left of the text, so items indented 900 or less get none.
    if (x0 <= 900) {
        b[1]->hide();
        return;
    }
    const short item = short(tree_view::number_of(node));
    // An item already used by a line of the current recipe that the page shows gets no
    // add-to-recipe button.
    if (!lines_using_item(s.arcp, item).empty() && w_.pane().shows_item(item)) {
        b[1]->hide();
        return;
    }
    place(b[1], x0 - px_to_twx(60),
          QStringLiteral("Add ") + text + QStringLiteral(" to ") + s.arcp_name +
              QStringLiteral(" recipe"));
    b[1]->show();
}

void tree_mouse::flt_btn_Click(int index) {
    app_state& s = g();
    stock_tree& st = w_.stock();
    std::array<QLabel*, 3>& b = st.flt_btn;
    // Add-to-list acts on the selected node rather than hit_node from the press. Only tag "5"
    // items are added, and then every button hides.
    if (index == 0) {
        b[0]->hide();
        st.hit_node = st.TreeView1->SelectedItem();
        if (st.hit_node && tree_view::tag_of(st.hit_node) == QLatin1String("5")) {
            w_.list_side().stock_to_list(tree_view::key_of(st.hit_node));
            s.edit_mode = 1;
            for (QLabel* btn : b)
                btn->hide();
        }
        return;
    }
    if (index == 1) {
        b[1]->hide();
        // Add-to-recipe hands the item's text to the page as an ingredient drag, with add_status
        // 1.
        s.add_status = 1;
        const QTreeWidgetItem* node = st.TreeView1->SelectedItem();
        if (node && starts(node, "item")) {
            s.cur_item = short(tree_view::number_of(node));
            w_.pane().drag_ingred(node->text(0));
        }
        return;
    }
    // Locate uses cur_item, set when the item was released on. It shows the first linked entry,
    // switching lists only when a single list is shown and it is not that entry's list.
    if (s.lv_l_not_r) w_.list_side().lv_edit_off();
    try {
        const std::vector<item_link> links = links_of_item(s.cur_item);
        if (!links.empty()) {
            const item_link first = links.front();
            // The list shown is the one the next start shows, once the database took the switch.
            if (!s.show_all && first.list != s.alist) w_.list_side().show_list(first.list);
            w_.list_side().mark_entry(first.entry);
        }
    } catch (const app_error& e) {
        show_error(e);
    }
    // The locate button hides whether or not the lookup failed.
    b[2]->hide();
}

void tree_mouse::flt_btn_MouseMove(int index) {
    // Hovering tints the button; this code never restores its colour.
    paint_page(w_.stock().flt_btn[index], QColor(192, 255, 255));
}

void tree_mouse::TreeView1_DragDrop(int index, QWidget* source, long, long y) {
    app_state& s = g();
    w_.stock().tree_armed = false;
    // Any drop here disarms the tree. A drop from outside the trees, such as an ingredient line,
    // ends its drag and removes the insert mark.
    if (!is_tree_drag(source)) {
        s.drag_on = false;
        w_.pane().hide_insert_mark();
        return;
    }
    if (index == 0) {
        // The stock tree takes a stock item, while it shows its categories.
        if (s.sort_alpha || !is_stock_item_drag(source)) return;
        QTreeWidgetItem* row = drop_row(w_.stock().TreeView1, y);
        if (!row) return;
        QTreeWidgetItem* cat = starts(row, "cat") ? row : row->parent();
        if (cat) mv_item(w_, short(tree_view::number_of(cat)));
        return;
    }
    if (s.sort_alpha_r || !is_recipe_drag(source)) return;
    QTreeWidgetItem* row = drop_row(w_.rtree().TreeView1, y);
    if (!row) return; // below the last row: nothing to file it in
    QTreeWidgetItem* folder = starts(row, "rca") ? row : row->parent();
    if (!folder) return;
    // The folder is passed as the last two characters of its key, and the recipe as the number
    // carried in the proxy's Tag.
    w_.rtree().mv_rcp(tree_view::key_of(folder).right(2),
                      source->property("Tag").toString().toLong());
}

void tree_mouse::TreeView1_DragOver(int, QWidget* source, long, long, int state) {
    // Only ingredient-line drags get feedback over the trees; tree drags show none here.
    if (is_ingred_drag(source)) w_.pane().ingred_drag_over(state);
}

} // namespace pt

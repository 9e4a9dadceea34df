// New ingredient lines (typed or a stock item), moving lines by dragging them, and the lines'
// tick boxes that put an ingredient's stock item to buy.
#include "recipe_page.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/artwork.h"
#include "core/changes.h"
#include "core/item_editor_opener.h"
#include "core/main_frame.h"
#include "core/shared.h"
#include "lists/entry_store.h"
#include "lists/list_grid.h"
#include "lists/shop_lists.h"
#include "platform/boxes.h"
#include "platform/drag.h"
#include "platform/flex_grid.h"
#include "platform/guards.h"
#include "platform/mouse_events.h"
#include "platform/pictures.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "recipes/line_tags.h"
#include "recipes/recipe_store.h"
#include "recipes/recipe_text.h"
#include "stock/stock_edit_store.h"
#include "stock/stock_store.h"
#include "stock/stock_tree.h"
#include "stock/tree_mouse.h"

#include <cmath>

namespace pt {

using namespace line_tags;

namespace {
bool is_line_drag(const QWidget* source) {
    return source && source->objectName() == QLatin1String("drag_label_ingred");
}
bool is_tree_label(const QWidget* source) {
    return source && source->objectName() == QLatin1String("drag_label_tree");
}
} // namespace

// ---- Starting a new line

bool recipe_page::leave_open_line() {
    if (!editors_open()) return true;
    // Leaving the editors stores the open line; a missing name keeps it open.
    Text1->setFocus(Qt::OtherFocusReason);
    lf_validate();
    return !editors_open();
}

void recipe_page::open_new_line(bool typed) {
    app_state& s = g();
    QLabel* imgScratch = w_.grid().imgScratch;
    ingred_chng = {};
    new_line_ = true;
    s.edit_mode = typed ? 5 : 4;
    set_tag_of(imgScratch, QStringLiteral("ns"));
    for (int n = 0; n < 4; ++n)
        set_tag_of(editor(n), QStringLiteral(" "));
    show_r_line(typed, 0);
    imgScratch->setToolTip(QStringLiteral("Cancel adding ingredient"));
    imgScratch->setAccessibleName(imgScratch->toolTip());
    imgScratch->show();
    imgScratch->raise();
    w_.grid().imgedit->hide();
}

void recipe_page::add_ns_ingred() {
    if (!has_recipe()) return; // lines go only under a recipe on the page
    if (!leave_open_line()) return;
    app_state& s = g();
    item_ref_hld = 0;
    scroll_to_top();
    const int i = shown(lite[0]) ? int(lite.size()) : 0;
    s.add_status = 4;
    w_.stock().flt_btn[1]->hide();
    open_new_line(true);
    index_id = short(i);
}

bool recipe_page::check_exist(short i_key) const {
    return item_on_recipe(i_key, g().arcp);
}

bool recipe_page::shows_item(short item) const {
    const QString tag = QString::number(item);
    for (const QLabel* c : Check1)
        if (c && tag_of(c) == tag) return true;
    return false;
}

void recipe_page::drag_ingred(const QString& str_ingred) {
    app_state& s = g();
    s.add_status = 1;
    s.drag_on = false;
    w_.stock().tree_armed = false;
    if (!has_recipe() || !leave_open_line()) return;
    const int i = shown(lite[0]) ? int(lite.size()) : 0;
    if (check_exist(s.cur_item) &&
        msg_box(
            trim_blanks(str_ingred) +
                QStringLiteral(" already appears on this recipe\rWould you like to add it again?"),
            yes_no, question, QStringLiteral("Item already on recipe"), &w_) != ans_yes)
        return;
    const QString name = get_ingred_name(s.cur_item);
    if (name.isEmpty()) return; // the stock item is gone
    const short item = s.cur_item;
    if (s.lv_l_not_r) {
        // The page and its editors are hidden behind the grid: the item goes in as the recipe's
        // last line at once, and the page shows it when it is shown.
        ingred_row row;
        row.item = name;
        line_committed(s.arcp, pt::insert_ingred(s.arcp, item, row, short(i)));
        set_recipe(s.arcp);
        return;
    }
    open_new_line(false);
    // The stock item's name, taken as given: the line is added when the editors close.
    show_value_style(ing_flt_txtItem);
    set_tag_of(ing_flt_txtItem, name);
    ing_flt_txtItem->setText(name);
    ingred_chng[2] = ingred_chng[4] = true;
    s.cur_item = item;
    item_ref_hld = item;
    if (open_line_ >= 0) {
        set_tag_of(Check1[size_t(open_line_)], QString::number(item));
        set_lites(open_line_, lite_status(item));
        set_tag_of(ingred[size_t(open_line_)], QStringLiteral(" "));
    }
    index_id = short(i);
}

void recipe_page::add_ingred(const QString& s_item, const QString& s_qty, const QString& s_measure,
                             const QString& s_comment) {
    app_state& s = g();
    const int i = open_line_;
    if (i < 0 || size_t(i) >= ingred.size()) return;
    // The stock item the final name stands for, as the item editor's change handling keeps it,
    // however the add began: a dragged or picked item renamed is that item no more.
    const short ref = item_ref_hld < 1 ? short(-1) : short(item_ref_hld);
    if (ref > 0) {
        s.cur_item = ref;
        s.add_status = 1;
    }
    ingred_row row;
    row.item = s_item;
    row.qty = s_qty;
    row.measure = s_measure;
    row.comment = s_comment;
    // Into the recipe the line was typed on, which the page shows until it shows another, at the
    // line's place on the page, whichever pane is shown.
    const short recipe = short(tag_number(title));
    const short key = pt::insert_ingred(recipe, ref, row, short(i));
    line_committed(recipe, key);
    new_line_ = false;
    const std::optional<ingred_row> stored = ingred_of(key);
    const QString text = ingred_line_text(stored ? *stored : row);
    QLabel* line = ingred[size_t(i)];
    line->setText(text);
    set_tag_of(line, ingred_tag(text, trim_blanks(s_item)));
    set_tag_of(lite[size_t(i)], QString::number(key));
    set_tag_of(Check1[size_t(i)], QString::number(ref));
    if (ref > 0) {
        line->setToolTip(get_ttt(ref));
        set_lites(i, lite_status(ref));
    } else {
        line->setToolTip(QStringLiteral("Unlisted stock item"));
        set_lites(i, 9);
    }
    for (QLabel* c : {lite[size_t(i)], ingred[size_t(i)], Check1[size_t(i)]})
        c->show();
    lay_out_lines();
    fit_text_height();
    show_scroll_bar();
    index_id = short(i + 1);
}

void recipe_page::store_open_line() {
    if (!editors_open() || open_line_ < 0) return;
    const bool named = !open_text(2).isEmpty();
    if (new_line_) {
        if (!named) return;
        const auto given = [this](int n) {
            const QString t = open_text(n);
            return t.isEmpty() ? QStringLiteral(" ") : t;
        };
        add_ingred(given(2), given(0), given(1), given(3));
        return;
    }
    if (!row_open_) return;
    // Every field typed and not yet left is marked; an item cleared keeps its stored name.
    for (int n : {0, 1, 3}) {
        const QString t = open_text(n), was = trim_blanks(tag_of(editor(n)));
        if (t != was) ingred_chng[size_t(n)] = ingred_chng[4] = true;
    }
    if (!named) ingred_chng[2] = false;
    ingred_updt(open_line_);
}

void recipe_page::close_open_line() {
    if (!editors_open()) return;
    redraw_lock lock(&w_);
    store_open_line();
    put_editors_away();
    set_tag_of(ListIngred, QStringLiteral("4"));
    if (new_line_) drop_new_line(); // no name: nothing was stored
    open_line_ = -1;
    row_open_ = false;
    VScroll1->setEnabled(true);
}

void recipe_page::drop_new_line() {
    const size_t last = lite.size() - 1;
    if (last >= 1) {
        // Gone from the page at once: it counts its lines by its controls.
        put_line_aside(last);
        Check1.pop_back();
        ingred.pop_back();
        lite.pop_back();
    } else {
        for (QLabel* c : {Check1[0], lite[0], ingred[0]})
            c->hide();
    }
    for (int n = 0; n < 4; ++n) {
        editor(n)->setText(QStringLiteral(" "));
        set_tag_of(editor(n), QStringLiteral(" "));
    }
    new_line_ = false;
    ingred_chng = {};
    lay_out_lines();
    fit_text_height();
    show_scroll_bar();
}

// ---- Dragging a line to another place

void recipe_page::ingred_MouseMove(int i, int button, int, long x, long y) {
    app_state& s = g();
    if (ingred_x0 < 1 || button != 1 || s.drag_on) return;
    if (std::abs(x - ingred_x0) <= 50 && std::abs(y - ingred_y0) <= 50) return;
    QLabel* line = ingred[size_t(i)];
    QLabel* proxy = drag_label_ingred;
    const QPoint at = line->mapTo(proxy->parentWidget(), QPoint(0, 0));
    // An outline of the line, wide and high enough for its text, follows the pointer.
    proxy->setFont(line->font());
    proxy->setText(line->text());
    proxy->setFrameShape(QFrame::Box);
    const QFontMetrics fm(line->font());
    const long wide = std::max<long>(px_to_twx(6) * long(line->text().size()),
                                     px_to_twx(fm.horizontalAdvance(line->text()) + 8));
    set_tw_geometry(proxy, px_to_twx(at.x()), px_to_twy(at.y()) + y, wide,
                    std::max<long>(200, px_to_twy(fm.height() + 4)));
    set_tag_of(proxy, QString::number(i) + QStringLiteral(":0"));
    proxy->show();
    proxy->raise();
    s.drag_on = true;
    begin_drag(proxy, [this](bool) {
        // Every end of a line drag, dropped or not, leaves no drag pending.
        g().drag_on = false;
        ingred_x0 = -1;
        insert_ingred->hide();
        drag_label_ingred->unsetCursor();
    });
}

void recipe_page::ingred_drag_over(int state) {
    if (state == vb_enter) {
        drag_label_ingred->setCursor(Qt::ForbiddenCursor);
        insert_ingred->hide();
    } else if (state == vb_leave) {
        drag_label_ingred->unsetCursor();
    }
}

void recipe_page::hide_insert_mark() {
    insert_ingred->hide();
}

void recipe_page::show_marker(long top) {
    insert_ingred->setPixmap(page_bitmap(166));
    set_tw_geometry(insert_ingred, px_to_twx(3), top, px_to_twx(9), px_to_twy(9));
    insert_ingred->show();
    insert_ingred->raise();
}

// A recipe dragged from the recipe tree is no ingredient: the pointer says so over the page.
void recipe_page::refuse_recipe(QWidget* source, int state) {
    if (!is_tree_label(source) || is_stock_item_drag(source)) return;
    if (state == vb_enter) source->setCursor(Qt::ForbiddenCursor);
    if (state == vb_leave) source->unsetCursor();
}

void recipe_page::ingred_DragOver(int i, QWidget* source, int state) {
    refuse_recipe(source, state);
    if (!is_line_drag(source) || !g().drag_on) return;
    QString t = tag_of(source);
    set_tag_of(source, t.left(t.indexOf(QLatin1Char(':')) + 1) + QString::number(i));
    const long below = px_to_twy(g().fnt_hld == 12 ? 19 : 15);
    show_marker(tw_top(ingred[size_t(i)]) + below);
    drag_label_ingred->unsetCursor();
}

void recipe_page::Frame3_DragOver(QWidget* source, long y, int state) {
    refuse_recipe(source, state);
    if (!is_line_drag(source) || !g().drag_on || y >= tw_top(ingred[0])) return;
    QString t = tag_of(source);
    set_tag_of(source, t.left(t.indexOf(QLatin1Char(':')) + 1) + QStringLiteral("-1"));
    show_marker(tw_top(ingred[0]) - px_to_twy(6));
}

void recipe_page::page_drop(QWidget* source, int on_line) {
    app_state& s = g();
    if (is_tree_label(source)) {
        // The drag is over wherever it is dropped: the next line drag may start, and the next
        // tree drag starts with the ordinary pointer.
        s.drag_on = false;
        source->unsetCursor();
        if (!is_stock_item_drag(source) || !s.tv_l_not_r) return;
        s.add_status = 1;
        drag_ingred(tag_of(source));
        return;
    }
    if (!is_line_drag(source) || !s.drag_on) return;
    insert_ingred->hide();
    s.drag_on = false;
    const QString t = tag_of(source);
    const int from = t.section(QLatin1Char(':'), 0, 0).toInt();
    const int to = on_line >= 0 ? on_line : t.section(QLatin1Char(':'), 1).toInt();
    ingred_move(from, to);
}

void recipe_page::ingred_move(int from, int to) {
    const int n = int(ingred.size());
    if (from < 0 || from >= n || to < -1 || to >= n) return;
    const int target = from > to ? to + 1 : to;
    // The new order is stored before the page shows it: refused, the lines stay in their stored
    // places, the focus the press gave the dragged line with it.
    std::vector<short> keys;
    for (int j = 0; j < n; ++j)
        keys.push_back(tag_number(lite[size_t(j)]));
    const short moved_key = keys[size_t(from)];
    keys.erase(keys.begin() + from);
    keys.insert(keys.begin() + target, moved_key);
    store_line_orders(keys);
    struct line_state {
        QString text, tip, tag, check, light;
    };
    const auto take = [&](int i) {
        const size_t k = size_t(i);
        return line_state{ingred[k]->text(), ingred[k]->toolTip(), tag_of(ingred[k]),
                          tag_of(Check1[k]), tag_of(lite[k])};
    };
    const auto put = [&](int i, const line_state& v) {
        const size_t k = size_t(i);
        ingred[k]->setText(v.text);
        ingred[k]->setToolTip(v.tip);
        set_tag_of(ingred[k], v.tag);
        set_tag_of(Check1[k], v.check);
        set_tag_of(lite[k], v.light);
        const short item = short(trim_blanks(v.check).toInt());
        set_lites(i, item > 0 ? lite_status(item) : short(9));
    };
    const line_state moving = take(from);
    const int step = from > to ? -1 : 1;
    for (int i = from; i != target; i += step)
        put(i, take(i + step));
    put(target, moving);
    // The focus the press gave the line goes with it: a key pressed next acts on the line moved,
    // not on the one its label shows now.
    if (Frame3->window()->focusWidget() == ingred[size_t(from)])
        ingred[size_t(target)]->setFocus(Qt::OtherFocusReason);
    lay_out_lines();
}

// ---- Tick boxes

item_edit_request recipe_page::line_request(int i) const {
    item_edit_request r = item_edit_request::from_state();
    if (i < 0 || size_t(i) >= lite.size()) return r;
    r.line = short(i);
    r.line_key = tag_number(lite[size_t(i)]);
    r.line_item = rcp_item(i);
    return r;
}

void recipe_page::Check1_MouseUp(int i) {
    app_state& s = g();
    if (i < 0 || size_t(i) >= Check1.size()) return;
    index_id = short(i);
    i_ingred = short(i);
    s.cur_item = tag_number(Check1[size_t(i)]);
    s.add_status = 5;
    const std::optional<ingred_row> row = ingred_of(tag_number(lite[size_t(i)]));
    if (!row) return; // the line was removed meanwhile
    s.edit_mode = lite_status(row->item_ref) == 9 ? 5 : 3;
    const short status = lite_status(s.cur_item);
    const short chck_val = status == 7                                   ? 0
                           : status == 8                                 ? 2
                           : (status == 5 || status == 6 || status == 9) ? 1
                                                                         : 0;
    recipe_chck(chck_val, row->key);
}

void recipe_page::recipe_chck(short chck_val, short r_ref_temp) {
    app_state& s = g();
    s.cur_item = tag_number(Check1[size_t(index_id)]);
    const std::optional<ingred_row> row = ingred_of(r_ref_temp);
    if (!row) return;
    const short item = row->item_ref;
    if (item < 1) {
        if (chck_val != 1) return;
        s.cur_groc = -1;
        // The item editor takes the typed ingredient into stock (mode 5).
        open_item_editor(line_request(index_id));
        return;
    }
    const std::vector<item_link> links = links_of_item(item);
    if (links.empty()) {
        s.cur_groc = -1;
        s.cur_item = item;
        s.edit_mode = 3;
        // The item editor puts the line's stock item on lists (mode 3).
        open_item_editor(line_request(index_id));
        return;
    }
    const bool to_get = chck_val == 1;
    const short code = set_item_to_get(item, to_get);
    s.cur_groc = links.front().entry;
    // Every entry of the item, on every list, and with them every view of the item.
    std::vector<short> entries;
    for (const item_link& e : links)
        entries.push_back(e.entry);
    emit w_.notice().entries_ticked(entries, to_get);
    emit w_.notice().item_status(item, code);
    w_.show_item_status(item);
    // The lines just ticked keep a box that takes the next click, whatever lists hold the item.
    const QPixmap tick = bitmap((to_get ? 122 : 113) + s.page_color);
    for (size_t k = 0; k < Check1.size(); ++k) {
        if (tag_number(Check1[k]) != item) continue;
        Check1[k]->setPixmap(tick);
        Check1[k]->setEnabled(true);
    }
    tree_view* tree = w_.stock().TreeView1;
    if (QTreeWidgetItem* node = tree->node(tree_key("item", item))) {
        if (node->parent()) node->parent()->setExpanded(true);
        tree->scrollToItem(node);
    }
}

// ---- Wiring of the page's drops

void recipe_page::wire_drops() {
    const auto background = [this](QWidget* c, bool frame) {
        set_drop_target(c, {.DragOver =
                                [this, frame](QWidget* src, long, long y, int state) {
                                    run_action([&] {
                                        if (frame)
                                            Frame3_DragOver(src, y, state);
                                        else
                                            refuse_recipe(src, state);
                                    });
                                },
                            .DragDrop = [this](QWidget* src, long,
                                               long) { run_action([&] { page_drop(src, -1); }); }});
    };
    background(Frame3, true);
    background(Text1, false);
    background(title, false);
    // The scroll bar takes no drop: a drag ends there.
    end_drag_target(w_, VScroll1);
}

void recipe_page::wire_line_drops(int i) {
    set_drop_target(ingred[size_t(i)],
                    {.DragOver = [this, i](QWidget* src, long, long,
                                           int state) { ingred_DragOver(i, src, state); },
                     .DragDrop = [this, i](QWidget* src, long,
                                           long) { run_action([&] { page_drop(src, i); }); }});
    // The light and the tick box take only stock items; a dragged line dropped there stays.
    for (QLabel* c : {lite[size_t(i)], Check1[size_t(i)]})
        set_drop_target(c, {.DragOver = [this](QWidget* src, long, long,
                                               int state) { refuse_recipe(src, state); },
                            .DragDrop =
                                [this](QWidget* src, long, long) {
                                    run_action([&] {
                                        if (is_tree_label(src)) page_drop(src, -1);
                                    });
                                }});
    on_mouse(Check1[size_t(i)],
             {.down = {},
              .move = {},
              .up =
                  [this, i](int, int, long, long) {
                      // A disabled box, as any disabled control, takes no click.
                      if (size_t(i) < Check1.size() && Check1[size_t(i)]->isEnabled())
                          run_action([&] { Check1_MouseUp(i); });
                  },
              .dbl_click = {}});
}

} // namespace pt

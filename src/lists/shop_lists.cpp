#include "shop_lists.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/artwork.h"
#include "core/changes.h"
#include "core/clock.h"
#include "core/db.h"
#include "core/item_editor_opener.h"
#include "core/main_frame.h"
#include "core/prefs.h"
#include "core/shared.h"
#include "lists/entry_store.h"
#include "lists/grid_widths.h"
#include "lists/list_grid.h"
#include "lists/list_list.h"
#include "lists/list_store.h"
#include "lists/lst_clr_dlg.h"
#include "platform/app_paths.h"
#include "platform/boxes.h"
#include "platform/drag.h"
#include "platform/guards.h"
#include "platform/modal.h"
#include "platform/pictures.h"
#include "platform/terminator.h"
#include "platform/text_entry.h"
#include "stock/stock_store.h"
#include "stock/stock_tree.h"
#include "stock/tree_mouse.h"

#include <algorithm>

namespace pt {

namespace {

// A list name in a menu caption: an ampersand stays an ampersand.
QString menu_text(const QString& name) {
    return as_typed(name.trimmed());
}

// A database failure in the middle of a list operation: nothing of it was stored; the program's
// one error path tells the user (and ends the program unless the failure is a refusal).
void fail(const app_error& e) {
    report_failure(std::make_exception_ptr(e));
}

const QString list_info = QStringLiteral("list info");

} // namespace

shop_lists::shop_lists(main_frame& w, QWidget* parent) : w_(w) {
    frmCreateList = named(new QFrame(parent), QStringLiteral("frmCreateList"));
    frmCreateList->setAutoFillBackground(true);
    txtCreateList = named(new QLabel(frmCreateList), QStringLiteral("txtCreateList"));
    txtCreateList->setWordWrap(true);
    txtCreateList->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    frmCreateList->hide();
    QWidget* grid = w_.grid().Listview1;
    set_drop_target(grid, {.DragOver = {}, .DragDrop = [this](QWidget* source, long x, long y) {
                               Listview1_DragDrop(source, x, y);
                           }});
}

void shop_lists::set_page_colour(const QColor& c) {
    paint_page(frmCreateList, c);
    paint_page(txtCreateList, c);
}

void shop_lists::set_text_size(short size) {
    set_point_size(txtCreateList, size);
}

void shop_lists::set_tabstops() {
    click_focus_only(txtCreateList);
}

void shop_lists::unload() {}

// ---- The grid and the Lists menu

namespace {
// What a fill shows, read, and the list marked active, before anything shown changes: refused by
// the database, a fill leaves the window as it was.
struct list_read {
    std::vector<entry_row> entries;
    std::optional<QString> name;
};
list_read read_list(short list_no) {
    if (!conn_is_open()) open_conn(app_folder());
    list_read r;
    r.entries = entries_of_list(list_no);
    r.name = mark_list_active(list_no);
    return r;
}
} // namespace

void shop_lists::lv_load(short list_no) {
    const list_read r = read_list(list_no);
    lv_fill(list_no, r.entries, r.name);
}

void shop_lists::show_list(short list_no) {
    app_state& s = g();
    const list_read r = read_list(list_no);
    // The choice is kept only once the database took it.
    s.alist = list_no;
    write_pref(pk::s_all, list_no < 1 ? QStringLiteral("1") : QStringLiteral("0"));
    write_pref(pk::alist, QString::number(list_no));
    lv_fill(list_no, r.entries, r.name);
}

void shop_lists::lv_fill(short list_no, const std::vector<entry_row>& entries,
                         const std::optional<QString>& name) {
    app_state& s = g();
    list_grid& lg = w_.grid();
    s.show_all = list_no < 1;
    lg.fill(list_no, entries);

    if (name) {
        w_.mnu_list_RenameList->setText(QStringLiteral("Rename ") + menu_text(*name) +
                                        QStringLiteral(" List"));
        w_.mnu_list_RenameList->setVisible(true);
    } else {
        w_.mnu_list_RenameList->setText(QStringLiteral("Rename List"));
        w_.mnu_list_RenameList->setVisible(false);
    }
    if (list_list* m = list_manager()) m->set_list(g().alist);
    lg.set_col_widths();
    lg.set_headers();
    s.lv_l_not_r = true;
    w_.l_r_refresh();

    // Only the entry shown before and the one shown now change.
    const std::vector<QAction*>& menu = w_.mnu_list_list;
    QAction* shown = s.show_all ? menu.back() : nullptr;
    if (!s.show_all)
        if (const auto it = entry_of_.constFind(s.alist); it != entry_of_.cend())
            shown = menu[size_t(*it)];
    if (ticked_ && ticked_ != shown) ticked_->setChecked(false);
    if (shown) shown->setChecked(true);
    ticked_ = shown;
    w_.set_tab_captions();
}

void shop_lists::set_mnu_lists() {
    app_state& s = g();
    if (!build_list_menu()) return;
    // A stored choice that names no list (an old preference file, a copied database) shows the
    // first list instead of an empty grid that adds would go to unseen.
    if (const short shown = resolve_list(s.alist); shown != s.alist) {
        s.alist = shown;
        s.show_all = false;
        write_pref(pk::alist, QString::number(s.alist));
        write_pref(pk::s_all, QStringLiteral("0"));
    }
    lv_load(s.alist);
}

void shop_lists::set_mnu_lists(short list_no) {
    if (!build_list_menu()) {
        write_pref(pk::alist, QString::number(g().alist));
        return;
    }
    show_list(list_no);
}

bool shop_lists::build_list_menu() {
    app_state& s = g();
    const std::vector<list_row> lists = lists_by_name();
    std::vector<QAction*>& menu = w_.mnu_list_list;
    // The entries already made are reused in place: a menu looks along all its entries to take
    // one out, so only those beyond the new count go.
    const size_t wanted = std::max<size_t>(1, lists.size() + (lists.size() >= 2 ? 1 : 0));
    while (menu.size() > wanted) {
        // The menu may be delivering one of its commands right now.
        w_.mnu_list_menu->removeAction(menu.back());
        menu.back()->deleteLater();
        menu.pop_back();
        --w_.ctl_ct_hld;
    }
    entry_of_.clear();
    ticked_ = nullptr;
    QAction* first = menu[0];
    first->setVisible(true);
    first->setChecked(false);

    if (lists.empty()) {
        s.alist = -1;
        w_.mnu_list_sep1->setVisible(false);
        first->setVisible(false);
        first->setText(QStringLiteral("list"));
        first->setData(-1);
        // Nothing of a list that is gone stays in the grid.
        w_.grid().clear_rows();
        set_CreateList(s.lv_l_not_r);
        return false;
    }

    frmCreateList->hide();
    w_.mnu_list_sep1->setVisible(true);
    entry_of_.reserve(qsizetype(wanted));
    while (menu.size() < wanted) {
        w_.new_list_entry();
        ++w_.ctl_ct_hld;
    }
    // The list shown keeps its tick until a fill shows another: a fill the database refuses
    // leaves the menu true to the grid.
    const auto tick = [this](QAction* a, bool shown) {
        a->setChecked(shown);
        if (shown) ticked_ = a;
    };
    for (size_t i = 0; i < lists.size(); ++i) {
        QAction* a = menu[i];
        a->setText(QString::number(i + 1) + QStringLiteral(": ") + menu_text(lists[i].name));
        a->setData(int(lists[i].key));
        a->setVisible(true);
        tick(a, !s.show_all && lists[i].key == s.alist);
        entry_of_.insert(lists[i].key, int(i));
    }
    if (lists.size() >= 2) {
        QAction* all = menu.back();
        all->setText(QString::number(lists.size() + 1) + QStringLiteral(": All"));
        all->setData(0);
        all->setVisible(true);
        tick(all, s.show_all);
    }
    if (s.show_all) w_.mnu_list_RenameList->setVisible(false);
    return true;
}

void shop_lists::set_CreateList(bool show) {
    const app_state& s = g();
    const flex_grid* lv = w_.grid().Listview1;
    set_tw_geometry(frmCreateList, tw_left(lv), tw_top(lv), tw_width(lv), tw_height(lv));
    const long fw = tw_width(frmCreateList), fh = tw_height(frmCreateList);
    set_tw_geometry(txtCreateList, fw / 4, fh / 4, fw / 2, fh * 3 / 4);
    txtCreateList->setText(
        QStringLiteral("There are no shopping lists: \r\n\r\nTo create a new shopping list, click "
                       "the 'New' list button on the toolbar (notepad icon marked 'New' on the far "
                       "left)  - or choose 'Shopping list/New list' from the menu bar"));
    if (!show) return;
    const QColor page(QRgb(s.page_rgb));
    paint_page(frmCreateList, page);
    paint_page(txtCreateList, page);
    set_point_size(txtCreateList, s.fnt_hld);
    frmCreateList->show();
    frmCreateList->raise();
    for (int i : {0, 2, 3})
        w_.grid().listheader[size_t(i)]->raise();
}

// ---- List entries

bool shop_lists::set_row(short groc_id) {
    return w_.grid().select_entry(groc_id);
}

void shop_lists::add_item(const new_entry& e, bool new_item) {
    new_entry trimmed = e;
    trimmed.desc = e.desc.trimmed();
    trimmed.aisle = e.aisle.trimmed();
    try {
        add_entry(trimmed, new_item);
    } catch (const app_error& err) {
        // The entry's rows are stored all together or not at all.
        if (report_refusal(err)) return;
        msg_box(QStringLiteral("Pantrova has encountered an error\rand must shut down"), ok_only,
                no_icon, QStringLiteral("Pantrova"));
        end_program(1);
    }
}

void shop_lists::add_entry(const new_entry& e, bool new_item) {
    app_state& s = g();
    short code = 0;
    const short key = insert_entry(e, &code);
    if (key < 0) {
        msg_box(QStringLiteral("Stock item not found"), ok_only, no_icon,
                QStringLiteral("Warning"));
        return;
    }
    s.cur_groc = key;
    // The grid takes the new row where the list's order puts it.
    emit w_.notice().entry_added(key);
    emit w_.notice().item_status(e.item, code);

    if (e.list == s.alist || s.show_all) {
        list_grid& lg = w_.grid();
        if (!new_item && s.lv_l_not_r && lg.select_entry(key)) {
            lg.Listview1->set_Col(2);
            if (w_.isEnabled() && s.add_status != 3) {
                lg.open_entry(key);
                s.add_status = 1;
            }
        }
        for (QLabel* b : w_.stock().flt_btn)
            b->hide();
        w_.stock().tree_armed = false;
    }
    // The notice has already brought the words up to date when the bar showed them.
    if (s.tv_l_not_r && !new_item && w_.status_item() != e.item) w_.show_item_status(e.item);
}

void shop_lists::groc_del(short groc_key_id, bool /*from_lie*/, bool /*hndl_tv*/) {
    short item = -1;
    // Editing ends before its row goes.
    if (w_.grid().overlay_open()) w_.grid().lv_edit_off();
    try {
        item = delete_entry(groc_key_id);
    } catch (const app_error& e) {
        fail(e);
        return;
    }
    emit w_.notice().entries_removed({groc_key_id});
    if (item >= 0) {
        emit w_.notice().item_status(item, lite_status(item));
        w_.grid().hide_line();
    }
}

bool shop_lists::chck_item(short item_id, short list_id) {
    const auto entry = first_entry_on_list(item_id, list_id);
    if (!entry) return false;
    const QString text =
        QStringLiteral("There is already an ") +
        (entry->to_get ? QStringLiteral("active") : QStringLiteral("inactive")) +
        QStringLiteral(" ") + entry->item.trimmed() + QStringLiteral("\r stock item on the ") +
        get_list_name(list_id) +
        QStringLiteral(" list -\r\rDo you want to add another?\r\rChoose YES to add another, NO "
                       "to Cancel:");
    // No is the default: Enter adds no second entry.
    return msg_box(text, yes_no, question, QStringLiteral("Question"), nullptr, default_button2) !=
           ans_yes;
}

void shop_lists::stock_to_list(short i_i_id_tmp) {
    app_state& s = g();
    try {
        if (chck_item(i_i_id_tmp, s.alist)) return;
    } catch (const app_error& e) {
        fail(e);
        return;
    }
    s.edit_mode = 1;
    if (s.alist < 0) {
        msg_box(QStringLiteral("There are no lists to add to -\r\n\r\nTo create a new list click "
                               "the\r\nNew list button on the toolbar\r\n(notepad icon marked "
                               "'New') or go to\r\nShopping List/New on the menu bar"),
                ok_only, exclamation, QStringLiteral("No lists"));
        return;
    }
    if (s.show_all) {
        s.add_status = 3;
        s.cur_groc = -1;
        s.cur_item = i_i_id_tmp;
        // The item editor in mode 1, where the user picks the lists.
        open_item_editor(item_edit_request::from_state());
        return;
    }
    add_item(fresh_entry(s.alist, i_i_id_tmp, now()), false);
}

void shop_lists::stock_to_list(const QString& item_key) {
    if (!item_key.startsWith(QLatin1String("item"))) return;
    bool ok = false;
    const int key = item_key.mid(4).toInt(&ok);
    if (ok) stock_to_list(short(key));
}

void shop_lists::Listview1_DragDrop(QWidget* source, long, long) {
    // Only a stock item from the stock tree is taken (a dragged recipe has the same proxy); the
    // item in hand is the one the drag started on.
    if (is_stock_item_drag(source)) stock_to_list(g().cur_item);
}

// ---- List operations

void shop_lists::new_list() {
    w_.open_name_entry(1);
}

void shop_lists::rename_list() {
    app_state& s = g();
    const auto old = list_name_of(s.alist);
    if (!old) return;
    QString name = input_box(QStringLiteral("Enter a new name for the ") + *old +
                                 QStringLiteral(" list\r- or choose CANCEL\r\rNew name:"),
                             QStringLiteral("Pantrova"));
    // Control characters and apostrophes go first, so that a name of nothing else is refused as
    // blank.
    no_controls(name);
    no_apos(name);
    name = name.trimmed();
    if (name.isEmpty()) return;
    try {
        // Two lists of one name could not be told apart: refused as for a new list.
        if (list_name_taken(name, s.alist)) {
            w_.refuse_list_name(name, &w_);
            return;
        }
        rename_list_row(s.alist, name);
    } catch (const app_error& e) {
        fail(e);
        return;
    }
    if (const auto it = entry_of_.constFind(s.alist); it != entry_of_.cend())
        w_.mnu_list_list[size_t(*it)]->setText(QString::number(*it + 1) + QStringLiteral(": ") +
                                               menu_text(name));
    emit w_.notice().list_renamed(s.alist, name);
    w_.mnu_list_RenameList->setText(QStringLiteral("Rename ") + menu_text(name) +
                                    QStringLiteral(" List"));
    w_.l_r_refresh();
}

void shop_lists::list_del() {
    app_state& s = g();
    if (s.alist < 1) return;
    const int n = list_link_count(s.alist);
    const QString name = get_list_name(s.alist);
    const QString text =
        n == 0 ? QStringLiteral("Are you sure you want to \rdelete the ") + name +
                     QStringLiteral(" list?")
               : QStringLiteral("The ") + name + QStringLiteral(" list has ") + QString::number(n) +
                     QStringLiteral(" items on it\rAre you sure you want to delete it?");
    if (msg_box(text, yes_no, exclamation, QStringLiteral("Warning")) != ans_yes) return;

    hourglass wait;
    redraw_lock lock(&w_);
    const short gone = s.alist;
    clear_result r;
    try {
        r = delete_list(gone);
    } catch (const app_error& e) {
        fail(e);
        return;
    }
    w_.grid().clear_rows();
    tell_cleared(r, false);

    s.alist = first_list_key();
    if (s.alist < 0) {
        list_grid& lg = w_.grid();
        for (int i = 0; i < 2; ++i) {
            if (!lg.Cmd_ShowCol[size_t(i)]->isChecked()) continue;
            lg.Cmd_ShowCol[size_t(i)]->setChecked(false);
            lg.col_show(i, true);
        }
    }
    if (s.arcp > 0) w_.pane().set_recipe(s.arcp);
    s.lv_l_not_r = true;
    w_.l_r_refresh();
    set_mnu_lists(s.alist);
    emit w_.notice().list_deleted(gone);
    w_.set_tab_captions();
}

void shop_lists::lst_clr_dlg() {
    pt::lst_clr_dlg dlg(
        &w_, [this](short clr_type) { clear_list(clr_type); }, [this] { list_del(); });
    exec_modal(dlg);
}

void shop_lists::clear_list(short clr_type) {
    app_state& s = g();
    flex_grid* lv = w_.grid().Listview1;
    const QString name = get_list_name(s.alist).trimmed();
    // The rows are about to go under the row editors: what is typed there is stored first.
    if (clr_type != 1 && w_.grid().overlay_open()) w_.grid().lv_edit_off();
    clear_result r;
    try {
        r = clr_type == 1   ? uncheck_list_entries(s.alist)
            : clr_type == 2 ? delete_unchecked_entries(s.alist)
                            : delete_list_entries(s.alist);
    } catch (const app_error& e) {
        fail(e);
        return;
    }
    if (!r.found) {
        const QString what = clr_type == 1   ? QStringLiteral("No 'buy-it' items in the ")
                             : clr_type == 2 ? QStringLiteral("No unchecked items in the ")
                                             : QStringLiteral("No items in the ");
        msg_box(what + name + QStringLiteral(" list"), ok_only, information, list_info);
        return;
    }
    redraw_lock lock(lv);
    tell_cleared(r, clr_type == 1);
}

void shop_lists::tell_cleared(const clear_result& r, bool unticked) {
    changes& n = w_.notice();
    if (unticked)
        emit n.entries_ticked(r.entries, false);
    else
        emit n.entries_removed(r.entries);
    for (size_t i = 0; i < r.items.size() && i < r.statuses.size(); ++i)
        emit n.item_status(r.items[i], r.statuses[i]);
}

} // namespace pt

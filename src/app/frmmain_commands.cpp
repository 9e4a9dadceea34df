// The toolbar's, the tab strips' and the status bar's events, and the menu commands.
#include "frmmain.h"

#include "platform/input_codes.h"

#include "app/new_item_rcp.h"
#include "app/startup.h"
#include "core/app_state.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "core/shared.h"
#include "item_editor/l_item_edit.h"
#include "lists/entry_store.h"
#include "lists/list_grid.h"
#include "lists/list_list.h"
#include "lists/shop_lists.h"
#include "output/list_print.h"
#include "output/mail_export.h"
#include "output/pic_frm.h"
#include "output/print_rcp.h"
#include "output/rtf_export.h"
#include "platform/application.h"
#include "platform/guards.h"
#include "platform/mouse_events.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "stock/find_item.h"
#include "stock/move_item.h"
#include "stock/stock_tree.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace pt {

namespace {
// A checkable item has already changed its check mark when it reports the choice; the commands
// read the mark as the user saw it and set it themselves, so it is put back first.
void undo_own_check(QAction* a) {
    if (!a->isCheckable()) return;
    const QSignalBlocker quiet(a);
    a->setChecked(!a->isChecked());
}

bool is_ingred_drag(const QWidget* source) {
    return source && source->objectName() == QLatin1String("drag_label_ingred");
}
} // namespace

void frmmain::connect_commands() {
    // Every command goes through the program's error path, however it was chosen (a menu, a
    // shortcut, a screen reader): its failure never reaches the code that chose it.
    const auto on = [this](QAction* a, void (frmmain::*handler)()) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            undo_own_check(a);
            run_action([&] { (this->*handler)(); });
        });
    };
    const std::pair<QAction*, void (frmmain::*)()> commands[] = {
        {mnu_list_new, &frmmain::mnu_list_new_Click},
        {mnu_list_Print, &frmmain::mnu_list_Print_Click},
        {mnu_list_prntsetup, &frmmain::mnu_list_prntsetup_Click},
        {mnu_list_clear, &frmmain::mnu_list_clear_Click},
        {mnu_list_del, &frmmain::mnu_list_del_Click},
        {mnu_list_RenameList, &frmmain::mnu_list_RenameList_Click},
        {mnu_list_exit, &frmmain::mnu_list_exit_Click},
        {mnu_recipe_add_ingred, &frmmain::mnu_recipe_add_ingred_Click},
        {mnu_recipe_new, &frmmain::mnu_recipe_new_Click},
        {mnu_recipe_prnt, &frmmain::mnu_recipe_prnt_Click},
        {mnu_recipe_del, &frmmain::mnu_recipe_del_Click},
        {mnu_recipe_move, &frmmain::mnu_recipe_move_Click},
        {mnu_edit_add_stck, &frmmain::mnu_edit_add_stck_Click},
        {mnu_edit_move, &frmmain::mnu_edit_move_Click},
        {mnu_edit_stock_to_list, &frmmain::mnu_edit_stock_to_list_Click},
        {mnu_edit_add_cat, &frmmain::mnu_edit_add_cat_Click},
        {mnu_edit_rn_cat, &frmmain::mnu_edit_rn_cat_Click},
        {mnu_edit_del_cat, &frmmain::mnu_edit_del_cat_Click},
        {mnu_tools_listlist, &frmmain::mnu_tools_listlist_Click},
        {mnu_tools_find_item, &frmmain::mnu_tools_find_item_Click},
        {mnu_tools_find_recipe, &frmmain::mnu_tools_find_recipe_Click},
        {mnu_tools_wp_rcp, &frmmain::mnu_tools_wp_rcp_Click},
        {mnu_tools_wp_list, &frmmain::mnu_tools_wp_list_Click},
        {mnu_tools_email_rcp, &frmmain::mnu_tools_email_rcp_Click},
        {mnu_tools_email_list, &frmmain::mnu_tools_email_list_Click},
        {mnu_view_stock, &frmmain::mnu_view_stock_Click},
        {mnu_view_rcp, &frmmain::mnu_view_rcp_Click},
        {mnu_view_shoplist, &frmmain::mnu_view_shoplist_Click},
        {mnu_view_rcpepages, &frmmain::mnu_view_rcpepages_Click},
        {mnu_view_sort_cat, &frmmain::mnu_view_sort_cat_Click},
        {mnu_view_sort_alpha, &frmmain::mnu_view_sort_alpha_Click},
        {mnu_view_sort_cat_r, &frmmain::mnu_view_sort_cat_r_Click},
        {mnu_view_sort_alpha_r, &frmmain::mnu_view_sort_alpha_r_Click},
        {mnu_view_cpn, &frmmain::mnu_view_cpn_Click},
        {mnu_view_aisle, &frmmain::mnu_view_aisle_Click},
        {mnu_view_cntrct_all, &frmmain::mnu_view_cntrct_all_Click},
        {mnu_view_color, &frmmain::mnu_view_color_Click},
        {mnu_help_launch, &frmmain::mnu_help_launch_Click},
        {mnu_help_about, &frmmain::mnu_help_about_Click},
        {mnu_lv_ed, &frmmain::mnu_lv_ed_Click},
        {mnu_lv_di, &frmmain::mnu_lv_di_Click},
        {mnu_tv_ni, &frmmain::mnu_tv_ni_Click},
        {mnu_tv_edit, &frmmain::mnu_tv_edit_Click},
        {mnu_tv_di, &frmmain::mnu_tv_di_Click},
        {mnu_tv_rename, &frmmain::mnu_tv_rename_Click},
        {mnu_tv_move, &frmmain::mnu_edit_move_Click},
        {mnu_tv_nc, &frmmain::mnu_edit_add_cat_Click},
        {mnu_tv_rn, &frmmain::mnu_edit_rn_cat_Click},
        {mnu_tv_dc, &frmmain::mnu_edit_del_cat_Click},
        {mnu_tv_ai, &frmmain::mnu_tv_ai_Click},
        {mnu_tv_air, &frmmain::mnu_tv_air_Click},
        {mnu_tv_r_del, &frmmain::mnu_recipe_del_Click},
        {mnu_tv_r_move, &frmmain::mnu_recipe_move_Click},
        {mnu_tv_r_new, &frmmain::mnu_recipe_new_Click},
        {mnu_ingred_del, &frmmain::mnu_ingred_del_Click},
        {mnu_more_find, &frmmain::mnu_more_find_Click},
        {mnu_more_sort_alpha, &frmmain::mnu_more_sort_alpha_Click},
        {mnu_more_sort_cat, &frmmain::mnu_more_sort_cat_Click},
        {mnu_more_close_folders, &frmmain::mnu_view_cntrct_all_Click},
        {mnu_more_sml, &frmmain::mnu_more_sml_Click},
        {mnu_more_mdm, &frmmain::mnu_more_mdm_Click},
        {mnu_more_lrg, &frmmain::mnu_more_lrg_Click},
    };
    for (const auto& [action, handler] : commands)
        on(action, handler);

    // The list entries come and go with the lists and join the menu when it opens: a menu looks
    // along its entries at every insert, so thousands of lists put in one by one at start-up
    // would cost the square of their number.
    connect(mnu_list_menu, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : mnu_list_list)
            if (a->associatedObjects().isEmpty()) mnu_list_menu->insertAction(mnu_list_sep2, a);
    });

    connect(Toolbar1, &toolbar_ctl::ButtonClick, this,
            [this](int index) { run_action([&] { Toolbar1_ButtonClick(index); }); });
    connect(Toolbar1, &toolbar_ctl::ButtonMenuClick, this, [this](int, const QString& key) {
        run_action([&] { Toolbar1_ButtonMenuClick(key); });
    });
    connect(Toolbar1, &toolbar_ctl::Click, this, &frmmain::Toolbar1_Click);
    connect(Toolbar1, &toolbar_ctl::MouseDown, this, &frmmain::Toolbar1_MouseDown);

    for (int i = 0; i < 2; ++i) {
        QTabBar* strip = TabStrip1[i];
        connect(strip, &QTabBar::tabBarClicked, this, [this, i, strip](int) {
            run_action([&] { TabStrip1_Click(i); });
            // Refused, in the focus the press moved or in the store of what an editor held: the
            // click ends here (its release is not reported), and the tab the press chooses goes
            // back to the pane shown.
            if (refusals_noted() == refusals_at_press()) return;
            QTimer::singleShot(0, this, [i, strip] {
                strip->setCurrentIndex((i == 0 ? g().tv_l_not_r : g().lv_l_not_r) ? 0 : 1);
            });
        });
        mouse_handlers mouse;
        mouse.up = [this, i](int button, int shift, long x, long y) {
            TabStrip1_MouseUp(i, button, shift, x, y);
        };
        on_mouse(strip, std::move(mouse));
        // A tab chosen without a click (the wheel, a screen reader) leaves the editors and
        // switches the pane as a click does; refused, the tab goes back to the pane shown.
        // Looked at once the event is done: a command that shows a pane sets the tab first and
        // the view after it.
        connect(strip, &QTabBar::currentChanged, this, [this, i, strip] {
            QTimer::singleShot(0, this, [this, i, strip] {
                const bool first = strip->currentIndex() == 0;
                const bool shown = i == 0 ? g().tv_l_not_r : g().lv_l_not_r;
                if (first == shown || QApplication::mouseButtons() != Qt::NoButton) return;
                bool left = false;
                run_action([&] { left = leave_editors(); });
                if (left)
                    TabStrip1_MouseUp(i, 0, 0, 0, 0);
                else
                    strip->setCurrentIndex(shown ? 0 : 1);
            });
        });
    }
}

// ---- Toolbar

void frmmain::Toolbar1_ButtonClick(int index) {
    app_state& s = g();
    switch (index) {
    case 1:
        lists().new_list();
        break;
    case 2:
        lists().lst_clr_dlg();
        break;
    case 3:
        if (frm_loaded(QStringLiteral("list_list")) && Toolbar1->value(3) == 1) {
            mnu_tools_listlist->setChecked(false);
            if (list_list* m = list_manager()) m->close();
        } else {
            show_list_manager(*this);
            Toolbar1->set_value(3, 1);
            mnu_tools_listlist->setChecked(true);
        }
        break;
    case 5:
        rtree().new_rcp();
        break;
    case 6:
        page().add_ns_ingred();
        break;
    case 8:
        s.edit_mode = 0;
        s.cur_item = 0;
        s.cur_groc = 0;
        open_item_editor(item_edit_request::from_state());
        break;
    case 10:
    case 11:
        if (s.lv_l_not_r) {
            print_list(this, index == 11);
            break;
        }
        print_rcp(*this, index == 11);
        prnt_cont = false;
        prnt_back = false;
        break;
    case 12:
        send_to_rtf(*this, s.lv_l_not_r ? 1 : 0);
        break;
    case 13:
        send_to_email(*this, Toolbar1->tag(13) != QLatin1String("list"));
        break;
    case 15:
        find_item::open_modal(*this);
        break;
    case 16:
        if (Toolbar1->tag(16) == QLatin1String("CAT"))
            stock().sort_by_alpha();
        else
            stock().sort_by_cat();
        break;
    case 17:
        if (Toolbar1->tag(17) == QLatin1String("MORE")) {
            const QPoint at(Toolbar1->tool_button(17)->x(), Toolbar1->height());
            mnu_more_menu->popup(Toolbar1->mapToGlobal(at));
        } else {
            stock().close_folders();
        }
        break;
    case 18: {
        // The size cycle: 9, 10, 12, 10, 9, ... The direction is set here only where the new size
        // is 10; size_step sets it for 9 and 12 and re-applies any other size as it is.
        const short was = s.fnt_hld;
        short next = was;
        if (was == 9)
            next = 10;
        else if (was == 10)
            next = Toolbar1->tag(14) == QLatin1String("UP") ? 12 : 9;
        else if (was == 12)
            next = 10;
        if (next == 10 && was != 10) set_size_direction(was == 9);
        if (grid().desc_brdr->isVisible()) grid().hide_line();
        size_step(next);
        break;
    }
    default: // the separators
        break;
    }
}

void frmmain::set_size_direction(bool up) {
    Toolbar1->set_tag(14, up ? QStringLiteral("UP") : QStringLiteral("DN"));
    Toolbar1->set_image(18, up ? 17 : 16);
    Toolbar1->set_tooltip(18, up ? QStringLiteral("Make size larger")
                                 : QStringLiteral("Make size smaller"));
}

void frmmain::Toolbar1_ButtonMenuClick(const QString& key) {
    const QString k = key.toUpper();
    if (k == QLatin1String("SML"))
        size_step(9);
    else if (k == QLatin1String("MDM"))
        size_step(10);
    else if (k == QLatin1String("LRG"))
        size_step(12);
    else if (k == QLatin1String("ALPHA"))
        stock().sort_by_alpha();
    else if (k == QLatin1String("CAT"))
        stock().sort_by_cat();
    else if (k == QLatin1String("PRNT_OPT"))
        pic_frm::open(this);
}

void frmmain::Toolbar1_Click() {
    stock().flt_btn[0]->hide();
    stock().flt_btn[1]->hide();
}

void frmmain::Toolbar1_MouseDown(int, int, long, long) {
    if (page().ing_flt_txtQty->isVisible()) page().Text1->setFocus();
}

void frmmain::Toolbar1_DragDrop(QWidget* source, long, long) {
    stock().tree_armed = false;
    if (!is_ingred_drag(source)) return;
    g().drag_on = false;
    page().insert_ingred->hide();
}

void frmmain::Toolbar1_DragOver(QWidget* source, long, long, int state) {
    if (is_ingred_drag(source)) page().ingred_drag_over(state); // the no-drop pointer
}

// ---- Tab strips and status bar

void frmmain::TabStrip1_MouseUp(int index, int, int, long, long) {
    app_state& s = g();
    redraw_lock lock(this);
    const bool first = TabStrip1[index]->currentIndex() == 0;
    if (index == 0) {
        write_pref(pk::tv_view, first ? QStringLiteral("1") : QStringLiteral("0"));
        show_left_pane(first);
    } else {
        s.lv_l_not_r = first;
        write_pref(pk::lv_view, first ? QStringLiteral("1") : QStringLiteral("0"));
        l_r_refresh();
    }
}

void frmmain::show_left_pane(bool stock) {
    g().tv_l_not_r = stock;
    l_r_refresh();
    left_tree()->setFocus(Qt::OtherFocusReason);
}

void frmmain::TabStrip1_Click(int) {
    // The strips take no focus, so no editor is left: the open line is stored here.
    leave_editors();
}

bool frmmain::leave_editors() {
    const unsigned long before = refusals_noted();
    page().close_open_line();
    grid().desc_brdr->hide();
    grid().frmEditDel->hide();
    grid().hide_line();
    return refusals_noted() == before;
}

void frmmain::TabStrip1_DragDrop(int, QWidget* source, long, long) {
    if (!is_ingred_drag(source)) return;
    g().drag_on = false;
    page().insert_ingred->hide();
}

void frmmain::TabStrip1_DragOver(int, QWidget* source, long, long, int state) {
    if (is_ingred_drag(source)) page().ingred_drag_over(state); // the no-drop pointer
}

void frmmain::StatusBar1_DragDrop(QWidget* source, long, long) {
    if (!is_ingred_drag(source)) return;
    g().drag_on = false;
    page().insert_ingred->hide();
}

void frmmain::StatusBar1_DragOver(QWidget* source, long, long, int state) {
    if (!is_ingred_drag(source)) return;
    page().ingred_drag_over(state);
    g().drag_on = false;
    page().insert_ingred->hide();
}

// ---- View switches

// Each view command leaves the editors first, as a tab click does: a refused leaving changes no
// view and stores no choice.
void frmmain::mnu_view_stock_Click() {
    if (leave_editors()) show_left_pane(true);
}

void frmmain::mnu_view_rcp_Click() {
    if (leave_editors()) show_left_pane(false);
}

void frmmain::mnu_view_rcpepages_Click() {
    if (!mnu_view_shoplist->isChecked() || !leave_editors()) return;
    write_pref(pk::lv_view, QStringLiteral("0"));
    mnu_view_rcpepages->setChecked(true);
    mnu_view_shoplist->setChecked(false);
    g().lv_l_not_r = false;
    l_r_refresh();
}

void frmmain::mnu_view_shoplist_Click() {
    if (!mnu_view_rcpepages->isChecked() || !leave_editors()) return;
    mnu_view_shoplist->setChecked(true);
    mnu_view_rcpepages->setChecked(false);
    write_pref(pk::lv_view, QStringLiteral("1"));
    g().lv_l_not_r = true;
    l_r_refresh();
}

// ---- Shopping lists menu

void frmmain::mnu_list_new_Click() {
    lists().new_list();
}

QAction* frmmain::new_list_entry() {
    auto* a = new QAction(mnu_list_menu);
    a->setObjectName(QStringLiteral("mnu_list_list"));
    a->setCheckable(true);
    // Entries are reused as the lists change: the one chosen is found when it is chosen.
    connect(a, &QAction::triggered, this, [this, a] {
        const auto it = std::find(mnu_list_list.begin(), mnu_list_list.end(), a);
        if (it == mnu_list_list.end()) return;
        undo_own_check(a);
        run_action([&] { mnu_list_list_Click(int(it - mnu_list_list.begin())); });
    });
    mnu_list_list.push_back(a);
    return a;
}

void frmmain::mnu_list_list_Click(int index) {
    app_state& s = g();
    redraw_lock lock(this);
    // The fill ticks the chosen entry and unticks the one shown before.
    choose_list(QString::number(mnu_list_list[size_t(index)]->data().toInt()));
    s.lv_l_not_r = true;
    l_r_refresh();
}

void frmmain::choose_list(const QString& tag) {
    lists().show_list(tag == QLatin1String("0") ? short(0) : short(to_int16(pref_number(tag))));
}

void frmmain::mnu_list_Print_Click() {
    print_list(this, false);
}

void frmmain::mnu_list_prntsetup_Click() {
    pic_frm::open(this);
}

void frmmain::mnu_list_clear_Click() {
    lists().lst_clr_dlg();
}

void frmmain::mnu_list_del_Click() {
    lists().list_del();
}

void frmmain::mnu_list_RenameList_Click() {
    lists().rename_list();
}

void frmmain::mnu_list_exit_Click() {
    Form_Unload();
}

// ---- Recipes menu

void frmmain::mnu_recipe_add_ingred_Click() {
    if (page().ing_flt_txtQty->isVisible()) {
        page().Text1->setFocus();
        return;
    }
    page().add_ns_ingred();
}

void frmmain::mnu_recipe_new_Click() {
    rtree().new_rcp();
}

void frmmain::mnu_recipe_prnt_Click() {
    print_rcp(*this, true);
    prnt_cont = false;
    prnt_back = false;
}

void frmmain::mnu_recipe_del_Click() {
    short key = rtree().selected_recipe();
    if (key >= 1) rtree().recip_del(key);
}

void frmmain::mnu_recipe_move_Click() {
    g().move_mode = 0;
    move_item::open(*this);
}

// ---- Stock menu and the stock tree's popup

void frmmain::mnu_edit_add_stck_Click() {
    app_state& s = g();
    s.cur_item = -1;
    s.edit_mode = 0;
    open_item_editor(item_edit_request::from_state());
}

void frmmain::mnu_tv_ni_Click() {
    app_state& s = g();
    s.cur_groc = 0;
    s.edit_mode = 0;
    open_item_editor(item_edit_request::from_state());
}

void frmmain::mnu_edit_move_Click() {
    g().move_mode = -1;
    move_item::open(*this);
}

void frmmain::mnu_edit_stock_to_list_Click() {
    const QTreeWidgetItem* node = stock().selected_node();
    if (!node || !tree_view::key_of(node).startsWith(QLatin1String("item"))) return;
    lists().stock_to_list(short(tree_view::number_of(node)));
}

void frmmain::mnu_tv_ai_Click() {
    mnu_edit_stock_to_list_Click();
}

void frmmain::mnu_tv_air_Click() {
    const QTreeWidgetItem* node = stock().selected_node();
    if (!node || !tree_view::key_of(node).startsWith(QLatin1String("item"))) return;
    g().add_status = 1;
    g().cur_item = short(tree_view::number_of(node));
    page().drag_ingred(node->text(0));
}

void frmmain::mnu_edit_add_cat_Click() {
    stock().new_cat();
}

void frmmain::mnu_edit_rn_cat_Click() {
    const QTreeWidgetItem* node = stock().selected_node();
    if (!node || node->parent() || tree_view::key_of(node) == QLatin1String("cat0000")) return;
    stock().start_label_edit(0);
}

void frmmain::mnu_tv_rename_Click() {
    stock().start_label_edit(0);
}

void frmmain::mnu_edit_del_cat_Click() {
    stock().tv_del_cat(tree_view::key_of(stock().selected_node()));
}

void frmmain::mnu_tv_di_Click() {
    stock().tv_del_item(tree_view::key_of(stock().selected_node()));
}

void frmmain::mnu_tv_edit_Click() {
    app_state& s = g();
    const QTreeWidgetItem* node = stock().selected_node();
    if (!node) return;
    s.cur_item = short(tree_view::number_of(node));
    // No link row has list 0, so while all lists are shown the item is never on the shown list.
    s.cur_groc = entry_of_item_on_list(s.cur_item, s.alist);
    s.edit_mode = 2;
    lv2_not_tv2 = false;
    open_item_editor(item_edit_request::from_state());
}

void frmmain::open_item_edit(item_edit_request r) {
    // The category of the stock tree's selected node: a folder's own, an item's folder's; none
    // while the tree is flat.
    const QTreeWidgetItem* node = stock().selected_node();
    if (node && !g().sort_alpha) {
        const QTreeWidgetItem* folder = node->parent() ? node->parent() : node;
        if (tree_view::key_of(folder).startsWith(QLatin1String("cat")))
            r.tree_cat = short(tree_view::number_of(folder));
    }
    r.cpn_shown = grid().Cmd_ShowCol[0]->isChecked();
    r.aisle_shown = grid().Cmd_ShowCol[1]->isChecked();
    l_item_edit::open(*this, std::move(r));
}

// ---- Tools menu

void frmmain::mnu_tools_listlist_Click() {
    show_list_manager(*this);
    mnu_tools_listlist->setChecked(true);
}

void frmmain::mnu_tools_find_item_Click() {
    find_item::open_modeless(*this, 0);
}

void frmmain::mnu_tools_find_recipe_Click() {
    find_item::open_modeless(*this, 1);
}

void frmmain::mnu_more_find_Click() {
    find_item::open_modal(*this);
}

void frmmain::mnu_tools_wp_rcp_Click() {
    send_to_rtf(*this, 0);
}

void frmmain::mnu_tools_wp_list_Click() {
    send_to_rtf(*this, 1);
}

void frmmain::mnu_tools_email_rcp_Click() {
    send_to_email(*this, true);
}

void frmmain::mnu_tools_email_list_Click() {
    send_to_email(*this, false);
}

// ---- View menu: sorting, columns, folders

void frmmain::mnu_view_sort_cat_Click() {
    if (!mnu_view_sort_alpha->isChecked()) return;
    stock().sort_by_cat();
}

void frmmain::mnu_view_sort_alpha_Click() {
    if (!mnu_view_sort_cat->isChecked()) return;
    stock().sort_by_alpha();
}

void frmmain::mnu_view_sort_cat_r_Click() {
    if (!mnu_view_sort_alpha_r->isChecked()) return;
    stock().sort_by_cat();
}

void frmmain::mnu_view_sort_alpha_r_Click() {
    if (!mnu_view_sort_cat_r->isChecked()) return;
    stock().sort_by_alpha();
}

void frmmain::mnu_more_sort_alpha_Click() {
    stock().sort_by_alpha();
}

void frmmain::mnu_more_sort_cat_Click() {
    stock().sort_by_cat();
}

void frmmain::mnu_view_cntrct_all_Click() {
    stock().close_folders();
}

void frmmain::col_toggle(int i) {
    QToolButton* toggle = grid().Cmd_ShowCol[size_t(i)];
    toggle->setChecked(!toggle->isChecked());
    // The column, this item's caption and the preference.
    grid().col_show(i, !toggle->isChecked());
    const long W = Width() - 2 * lborder - tw_width(stock().TreeView1) - px_to_twx(14);
    if (W < px_to_twx(400)) shift_splitter(W);
    grid().even_cols(); // shares the Item and Description widths
    grid().relay_row(); // the open row's editors over the new widths
}

void frmmain::mnu_view_cpn_Click() {
    col_toggle(0);
}
void frmmain::mnu_view_aisle_Click() {
    col_toggle(1);
}

// ---- Popups of the grid and the recipe page

void frmmain::mnu_lv_ed_Click() {
    app_state& s = g();
    const int row = grid().picked_row();
    if (row < 0) return;
    s.cur_groc = grid().row_at(row).entry;
    s.cur_item = grid().row_at(row).item;
    s.edit_mode = 2;
    lv2_not_tv2 = true;
    item_edit_request r = item_edit_request::from_state();
    r.from_grid = true;
    open_item_editor(std::move(r));
}

void frmmain::mnu_lv_di_Click() {
    if (const short entry = grid().picked_entry(); entry > 0) lists().groc_del(entry, false, true);
}

void frmmain::mnu_ingred_del_Click() {
    run_action([this] { page().ingred_del(mnu_ingred_del->property("Tag").toInt()); });
}

void frmmain::open_name_entry(short mode) {
    new_item_rcp::open(*this, mode);
}

void frmmain::open_new_category(QWidget* owner) {
    new_item_rcp::open_category(*this, owner);
}

void frmmain::refuse_list_name(const QString& name, QWidget* parent) {
    new_item_rcp::list_name_refused(name, parent);
}

} // namespace pt

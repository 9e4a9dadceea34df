// Which tree and which page the main window shows, and the captions, states and tooltips that
// follow them, the shown list and the shown recipe.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/prefs.h"
#include "core/shared.h"
#include "lists/list_grid.h"
#include "lists/list_store.h"
#include "lists/shop_lists.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_store.h"
#include "stock/stock_tree.h"
#include "stock/tree_mouse.h"

#include <QApplication>
#include <QFontMetrics>

namespace pt {

namespace {
void caption(QAction* a, const QString& text, bool enabled) {
    a->setText(text);
    a->setEnabled(enabled);
}
} // namespace

void frmmain::show_item_status(short item) {
    set_status_text(get_status(item));
    status_item_ = item;
}

void frmmain::show_add_to_recipe(const QString& name) {
    const app_state& s = g();
    if (!s.tv_l_not_r || s.lv_l_not_r || !stock().TreeView1->SelectedItem()) return;
    // A node just added has no place on screen until the tree lays its rows out.
    stock().TreeView1->doItemsLayout();
    const long x = long(get_indent(*this, 0)), y = long(get_topdent(*this));
    if (x <= 900) return;
    QLabel* b = stock().flt_btn[1];
    const QString tip = QStringLiteral("Add ") + name + QStringLiteral(" to recipe");
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    set_tw_left(b, x - 900);
    set_tw_top(b, y + 30);
    b->show();
    b->raise();
}

void frmmain::set_status_text(const QString& text) {
    status_item_ = -1;
    StatusBar1_panel[0]->setText(text);
    StatusBar1_panel[0]->setToolTip(text);
}

void frmmain::l_r_refresh() {
    app_state& s = g();
    // Nothing is drawn before control returns to the event loop, so the changes below appear at
    // once without suspending the window's drawing; suspending it would draw the whole window
    // again afterwards, where only what changed needs it.

    // 2. Left pane.
    if (s.tv_l_not_r) {
        mnu_tv_ai->setText(QStringLiteral("Add to list"));
        mnu_tv_air->setText(QStringLiteral("Add to recipe"));
        caption(mnu_list_del, QStringLiteral("Delete list"), false);
        view_stock();
    } else {
        view_rcps();
    }

    // Button 2 clears the shown list in either view.
    const QString name = get_list_name(s.alist);
    const QString named = QStringLiteral(" ") + name + QStringLiteral(" list");
    // Menu captions show the name as typed, an ampersand included.
    const QString in_menu = QStringLiteral(" ") + as_typed(name) + QStringLiteral(" list");
    Toolbar1->set_tooltip(2, s.alist > 0 ? QStringLiteral("Clear") + named
                                         : QStringLiteral("Clear lists"));

    if (s.lv_l_not_r) {
        // 3. The shopping-list grid. A line open on the page goes behind it stored, whatever
        // command showed the grid (a menu or another window takes the focus from no editor).
        page().close_open_line();
        TabStrip1[1]->setCurrentIndex(0);
        mnu_view_shoplist->setChecked(true);
        mnu_view_rcpepages->setChecked(false);
        Toolbar1->set_enabled(6, false);
        StatusBar1_panel[5]->hide();
        mnu_list_clear->setEnabled(true);
        page().VScroll1->hide();
        grid().Listview1->raise();
        grid().Listview1->show();
        // The page behind the grid is covered, so that neither the keyboard nor a reader reaches
        // it; a focus on the page passes to the tree, as the grid holds no entry the user chose,
        // also one the window kept there while another window was active: the window's return
        // gives it there.
        if (page().cover(true) && !focusWidget() && !keeping_focus_)
            if (QWidget* to = work_place()) to->setFocus(Qt::OtherFocusReason);
        grid().set_row_tooltips(true);
        mnu_recipe_add_ingred->setEnabled(false);
        Toolbar1->set_image(13, 11);

        // 3.6 The items that follow the shown list.
        const bool one = s.alist > 0, all = s.alist == 0;
        if (one) {
            caption(mnu_list_del,
                    QStringLiteral("Delete ") + as_typed(name.trimmed()) + QStringLiteral(" list"),
                    true);
            caption(mnu_list_Print, QStringLiteral("Print") + in_menu, true);
            mnu_list_clear->setText(QStringLiteral("Clear") + in_menu);
            Toolbar1->set_tooltip(10, QStringLiteral("Print") + named);
            Toolbar1->set_tooltip(11, QStringLiteral("Preview") + named);
            Toolbar1->set_tooltip(12, QStringLiteral("Open") + named +
                                          QStringLiteral(" in word processor"));
            Toolbar1->set_tooltip(13, QStringLiteral("Send ") + name +
                                          QStringLiteral(" list by email"));
        } else {
            caption(mnu_list_del, QStringLiteral("Delete list"), false);
            caption(mnu_list_Print,
                    all ? QStringLiteral("Print all lists") : QStringLiteral("Print lists"), all);
            mnu_list_clear->setText(QStringLiteral("Clear lists"));
            Toolbar1->set_tooltip(10, all ? QStringLiteral("Print all shopping lists")
                                          : QStringLiteral("Print list"));
            Toolbar1->set_tooltip(11, all ? QStringLiteral("Preview all shopping lists")
                                          : QStringLiteral("Preview list"));
            Toolbar1->set_tooltip(12,
                                  all ? QStringLiteral("Open all shopping lists in word processor")
                                      : QStringLiteral("Open list in word processor"));
            // With no list the disabled button names what it would send once a list exists.
            Toolbar1->set_tooltip(13, all ? QStringLiteral("Send all lists by email")
                                          : QStringLiteral("Send list by email"));
        }
        Toolbar1->set_enabled(2, one);
        for (int i = 10; i <= 13; ++i)
            Toolbar1->set_enabled(i, s.alist >= 0);

        // 3.7 With no list, the create-list panel.
        if (s.alist < 0) lists().set_CreateList(true);

        // 3.8 The header strip.
        const bool listed = s.alist >= 0;
        grid().listheader[0]->show();
        grid().listheader[0]->raise();
        for (int i = 0; i <= 2; ++i) {
            grid().listheader_lbl[i]->setVisible(listed);
            grid().listheader_lbl[i]->raise();
        }
        grid().set_hdr_vis(); // the further header pieces
        grid().listheader_lbl[3]->raise();
        grid().listheader_lbl[4]->raise();
        TabStrip1[1]->raise();
        for (QWidget* c : std::initializer_list<QWidget*>{
                 grid().Cmd_ShowCol[0], grid().Cmd_ShowCol[1], grid().listheader_sprtr[0]}) {
            c->setVisible(listed);
            c->raise();
        }

        // 3.9
        Toolbar1->set_tag(13, QStringLiteral("list"));
        mnu_view_cpn->setEnabled(true);
        mnu_view_aisle->setEnabled(true);
        page().title->setEnabled(false);
    } else {
        // 4. The recipe page. A row open in the grid goes behind it stored, as the tab leaves it,
        // whatever showed the page (another window, as the Find window, leaves the row's editor
        // the window's focus).
        if (grid().row_open()) grid().lv_edit_off();
        // 4.1 A page whose lines are of another text size (changed while it was hidden) is rebuilt.
        const auto& lines = page().ingred;
        if (lines.size() > 1 && lines[1]->font().pointSize() != lines[0]->font().pointSize())
            page().set_recipe(s.arcp);
        TabStrip1[1]->setCurrentIndex(1);
        mnu_view_shoplist->setChecked(false);
        mnu_view_rcpepages->setChecked(true);
        // Lines go only under a recipe on the page.
        mnu_recipe_add_ingred->setEnabled(page().has_recipe());
        StatusBar1_panel[5]->show();
        Toolbar1->set_enabled(6, page().has_recipe());
        // 4.3 The scroll bar shows when the page is taller than Frame4.
        page().show_scroll_bar();
        freize_rt[2]->show();
        page().cover(false);
        raise_in_order({page().Frame4, page().Frame3, page().VScroll1});
        grid().Listview1->hide();
        // A focus the window keeps on a control of the grid, hidden now, goes where the user
        // works, also one kept while another window is active: the window's return gives it
        // there. The cross the page's open line borrows stays shown.
        if (const QWidget* f = focusWidget(); grid().holds(f) && !f->isVisible() && !keeping_focus_)
            if (QWidget* to = work_place()) to->setFocus(Qt::OtherFocusReason);
        grid().set_row_tooltips(false);
        for (QWidget* c : std::initializer_list<QWidget*>{
                 grid().listheader[0], grid().listheader[2], grid().listheader[3],
                 grid().listheader_lbl[0], grid().listheader_lbl[1], grid().listheader_lbl[2],
                 grid().listheader_lbl[3], grid().listheader_lbl[4], grid().Cmd_ShowCol[0],
                 grid().Cmd_ShowCol[1], grid().listheader_sprtr[0]})
            c->hide();
        Toolbar1->set_tooltip(10, QStringLiteral("Print recipe"));
        Toolbar1->set_tooltip(11, QStringLiteral("Preview recipe"));
        Toolbar1->set_tooltip(12, QStringLiteral("Open recipe in word processor"));
        Toolbar1->set_tooltip(13, QStringLiteral("Send recipe by email"));
        for (int i = 10; i <= 13; ++i)
            Toolbar1->set_enabled(i, s.arcp > 0);
        Toolbar1->set_image(13, 10);
        Toolbar1->set_tag(13, QStringLiteral("rcp"));
        mnu_view_cpn->setEnabled(false);
        mnu_view_aisle->setEnabled(false);
        page().title->setEnabled(true);
    }

    // 5.
    if (s.alist < 0) mnu_list_RenameList->setText(QStringLiteral("Rename list"));
    mnu_list_RenameList->setVisible(s.alist >= 1);
    mnu_tv_ai->setEnabled(s.alist >= 1);
    mnu_list_clear->setEnabled(s.alist >= 1);

    // 6. An edited page is saved.
    page().save_edits();

    // 7.
    stock().flt_btn[0]->hide();
    stock().flt_btn[1]->hide();

    // 8. The selected node stays marked only while the tree matches the page.
    set_hide_selection(stock().TreeView1, !(s.lv_l_not_r && s.tv_l_not_r));
    set_hide_selection(rtree().TreeView1, !(!s.lv_l_not_r && !s.tv_l_not_r));

    // 9.
    grid().imgedit->setPixmap(bitmap((s.lv_l_not_r ? 108 : 188) + (s.fnt_hld >= 12 ? 1 : 0)));

    // 10.
    set_mnu_recipe();
    set_mnu_stock();
    // The name read above: the captions need no statement of their own.
    set_tab_captions(name);
}

void frmmain::view_stock() {
    app_state& s = g();
    stock().TreeView1->show();
    rtree().TreeView1->hide();
    s.tv_l_not_r = true;
    // The whole of the window's load counts: the views it shows are the ones it has just read.
    if (!s.loading && !form_loading_) write_pref(pk::tv_view, QStringLiteral("1"));
    for (QAction* a : {mnu_view_sort, mnu_view_sort_alpha, mnu_view_sort_cat})
        a->setEnabled(true);
    for (QAction* a : {mnu_view_sort_r, mnu_view_sort_alpha_r, mnu_view_sort_cat_r})
        a->setEnabled(false);
    mnu_view_stock->setChecked(true);
    mnu_view_rcp->setChecked(false);
    set_sort_btn();
    Toolbar1->redraw();
    if (Toolbar1->tag(17) != QLatin1String("MORE"))
        Toolbar1->set_tooltip(17, QStringLiteral("Close all stock folders"));
    if (TabStrip1[0]->currentIndex() == 1) TabStrip1[0]->setCurrentIndex(0);
}

void frmmain::view_rcps() {
    const app_state& s = g();
    rtree().TreeView1->show();
    stock().TreeView1->hide();
    // tv_l_not_r is the caller's to set.
    if (!s.loading && !form_loading_) write_pref(pk::tv_view, QStringLiteral("0"));
    for (QLabel* b : stock().flt_btn)
        b->hide();
    for (QAction* a : {mnu_view_sort, mnu_view_sort_alpha, mnu_view_sort_cat})
        a->setEnabled(false);
    for (QAction* a : {mnu_view_sort_r, mnu_view_sort_alpha_r, mnu_view_sort_cat_r})
        a->setEnabled(true);
    mnu_view_stock->setChecked(false);
    mnu_view_rcp->setChecked(true);
    set_sort_btn();
    if (Toolbar1->tag(17) != QLatin1String("MORE"))
        Toolbar1->set_tooltip(17, QStringLiteral("Close all recipe folders"));
    Toolbar1->redraw();
    if (TabStrip1[0]->currentIndex() == 0) TabStrip1[0]->setCurrentIndex(1);
}

void frmmain::set_tab_captions() {
    const app_state& s = g();
    set_tab_captions(s.alist > 0 ? get_list_name(s.alist) : QString());
}

void frmmain::set_tab_captions(const QString& list_name) {
    const app_state& s = g();
    // The room the strip keeps for everything but the list's name.
    long fixed_px = 330;
    if (s.fnt_hld == 10) fixed_px = 340;
    if (s.fnt_hld == 12) fixed_px = 360;
    const QString name = s.alist > 0 ? list_name.trimmed() : QString();
    QString list_caption;
    long estimate = 0;
    if (s.alist > 0) {
        list_caption = QStringLiteral("Shopping list: ") + as_typed(name);
        // The name as the strip draws it, not a count of characters: with a wide font a long name
        // would run under the column toggles.
        estimate = px_to_twx(QFontMetrics(TabStrip1[1]->font()).horizontalAdvance(name));
    } else if (s.alist == 0) {
        list_caption = QStringLiteral("All shopping lists");
    } else {
        list_caption = QStringLiteral("No shopping lists");
    }
    if (tw_width(TabStrip1[1]) > px_to_twx(fixed_px) + estimate) {
        set_tab_text(TabStrip1[1], 0, list_caption);
        set_tab_text(TabStrip1[1], 1, QStringLiteral("Recipe"));
    } else {
        set_tab_text(TabStrip1[1], 0, QStringLiteral("Shopping lists"));
        set_tab_text(TabStrip1[1], 1, QStringLiteral("Recipes"));
    }
    if (s.alist > 0)
        setWindowTitle(QStringLiteral("Pantrova (") + name + QStringLiteral(" list)"));
    else if (s.alist == 0)
        setWindowTitle(QStringLiteral("Pantrova (") + QStringLiteral("viewing all lists)"));
    else
        setWindowTitle(QStringLiteral("Pantrova"));
}

void frmmain::set_mnu_recipe() {
    const app_state& s = g();
    const QTreeWidgetItem* node = s.tv_l_not_r ? nullptr : rtree().selected_node();
    if (!node || !tree_view::key_of(node).startsWith(QLatin1String("rcp"))) {
        caption(mnu_recipe_prnt, QStringLiteral("Print recipe"), false);
        caption(mnu_recipe_del, QStringLiteral("Delete recipe"), false);
        caption(mnu_recipe_move, QStringLiteral("Move recipe"), false);
        return;
    }
    const QString name = as_typed(node->text(0));
    caption(mnu_recipe_prnt, QStringLiteral("Print ") + name + QStringLiteral(" recipe"), true);
    caption(mnu_recipe_del, QStringLiteral("Delete ") + name + QStringLiteral(" recipe"), true);
    if (s.sort_alpha_r)
        caption(mnu_recipe_move, QStringLiteral("Move recipe"), false);
    else
        caption(mnu_recipe_move, QStringLiteral("Move ") + name + QStringLiteral(" recipe"), true);
}

void frmmain::set_mnu_stock() {
    const app_state& s = g();
    const QTreeWidgetItem* node = s.tv_l_not_r ? stock().selected_node() : nullptr;
    const QString key = tree_view::key_of(node);
    const QString text = node ? as_typed(node->text(0)) : QString();
    const bool item = node && key.startsWith(QLatin1String("item"));
    const bool other = key == QLatin1String("cat0000");
    const bool category = node && !item && !other;

    if (item && !s.sort_alpha)
        caption(mnu_edit_move,
                QStringLiteral("Move ") + text + QStringLiteral(" to a different category"), true);
    else
        caption(mnu_edit_move, QStringLiteral("Move item to a different category"), false);
    if (item)
        caption(mnu_edit_stock_to_list,
                QStringLiteral("Add ") + text + QStringLiteral(" to shopping list"), true);
    else
        caption(mnu_edit_stock_to_list, QStringLiteral("Add item to shopping list"), false);
    if (category) {
        caption(mnu_edit_del_cat, QStringLiteral("Delete ") + text + QStringLiteral(" category"),
                true);
        caption(mnu_edit_rn_cat, QStringLiteral("Rename ") + text + QStringLiteral(" category"),
                true);
    } else if (other) {
        caption(mnu_edit_del_cat, QStringLiteral("Delete category"), false);
        caption(mnu_edit_rn_cat, QStringLiteral("Rename category"), false);
    } else {
        caption(mnu_edit_del_cat, QStringLiteral("Delete Category"), false);
        caption(mnu_edit_rn_cat, QStringLiteral("Rename Category"), false);
    }
}

} // namespace pt

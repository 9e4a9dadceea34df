#pragma once
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <array>
#include <vector>

#include "core/changes.h"
#include "core/list_pane.h"
#include "core/recipe_pane.h"
#include "platform/twips.h"

namespace pt {

class toolbar_ctl;
class stock_tree;
class recipe_book;
class list_grid;
class shop_lists;
class recipe_page;

// What the main window offers the windows and parts it makes: the change notice, the status bar
// and captions, the menu and toolbar states, the controls of the frame that the parts place
// themselves by, and the other parts a part asks. The shell (app/frmmain) implements it and
// hands it down when it makes a part or opens a window, so that the subsystems need not know
// the shell.
class main_frame : public QMainWindow {
    Q_OBJECT

  public:
    using QMainWindow::QMainWindow;

    // ---- The change notice, which every view follows
    virtual changes& notice() = 0;

    // ---- The status bar's text (panel 1)
    // Shows the status words of a stock item; they follow its later changes.
    virtual void show_item_status(short item) = 0;
    // The stock item whose words the status bar shows, -1 none.
    virtual short status_item() const = 0;
    // Shows a text of no item.
    virtual void set_status_text(const QString& text) = 0;
    // The floating button that adds the stock tree's selected item (named name) to the recipe,
    // beside that node, while the stock tree and the recipe page are shown.
    virtual void show_add_to_recipe(const QString& name) = 0;

    // ---- Views, captions, menus and toolbar after a part changed what they reflect
    virtual void l_r_refresh() = 0;
    virtual void set_mnu_recipe() = 0;
    virtual void set_mnu_stock() = 0;
    virtual void set_tab_captions() = 0;
    virtual void set_sort_btn() = 0;
    // A new Lists menu entry at the end of mnu_list_list, checkable and wired to the menu's
    // handler; it joins the menu when the menu next opens.
    virtual QAction* new_list_entry() = 0;
    // Shows the list that a Lists menu entry or a list manager row stands for by its Tag (a list
    // key, "0" all lists) and stores the choice.
    virtual void choose_list(const QString& tag) = 0;
    virtual void mnu_view_cpn_Click() = 0;
    virtual void mnu_view_aisle_Click() = 0;

    // ---- The name-entry window
    // Asks for the name of a new list (mode 1) or recipe (mode 2) and creates it on OK.
    virtual void open_name_entry(short mode) = 0;
    // Asks for a new stock category over owner (the main window when null); new_cat_hld then
    // holds its key, or -1 when none was created.
    virtual void open_new_category(QWidget* owner = nullptr) = 0;
    // Tells that another list carries the name: a new list and a renamed one are refused alike.
    virtual void refuse_list_name(const QString& name, QWidget* parent) = 0;

    // ---- Drops on the frame's controls, which a drag over a part passes on
    virtual void Form_DragOver(QWidget* source, long x, long y, int state) = 0;
    virtual void Toolbar1_DragDrop(QWidget* source, long x, long y) = 0;
    virtual void Toolbar1_DragOver(QWidget* source, long x, long y, int state) = 0;
    virtual void TabStrip1_DragDrop(int index, QWidget* source, long x, long y) = 0;
    virtual void TabStrip1_DragOver(int index, QWidget* source, long x, long y, int state) = 0;
    virtual void StatusBar1_DragDrop(QWidget* source, long x, long y) = 0;
    virtual void StatusBar1_DragOver(QWidget* source, long x, long y, int state) = 0;

    // ---- The parts
    virtual stock_tree& stock() = 0;
    // The recipe tree as the parts below the recipes ask it.
    virtual recipe_book& rtree() = 0;
    virtual list_grid& grid() = 0;
    virtual shop_lists& lists() = 0;
    virtual recipe_page& page() = 0;
    // The recipe page as the grid and the list windows ask it.
    virtual recipe_pane& pane() = 0;
    // The shopping lists and the main grid as the stock tree asks them.
    virtual list_pane& list_side() = 0;

    // ---- Public variables of the window
    long lborder = 0;  // window frame width, twips
    long tbheight = 0; // caption height, twips
    short ctl_ct_hld = 0;
    bool prnt_cont = false, prnt_back = false;
    bool lv2_not_tv2 = false;
    short new_cat_hld = -1;
    short name_dlg_mode = 0;
    // Raised while the window loads, while the recipe page is rebuilt and while a line's light is
    // painted: a resize does not move the splitter and a text-size change skips the page.
    bool layout_hold = false;
    // Raised while the views come back to what the database holds after another program's hold
    // refused an action: nothing is stored meanwhile (typing on the recipe page waits there for
    // its next save).
    bool showing_stored = false;

    // The number of controls on the window: the fixed ones and three per ingredient line.
    virtual int control_count() const = 0;

    // ---- Controls
    QWidget* client = nullptr; // the client area below the menu bar
    toolbar_ctl* Toolbar1 = nullptr;
    std::array<QTabBar*, 2> TabStrip1{};
    QFrame* Frame1 = nullptr; // the splitter bar
    QFrame* frame2 = nullptr; // the ghost bar while dragging
    std::array<line_ctl*, 3> freize_top{};
    std::array<line_ctl*, 3> freize_rt{};
    std::array<line_ctl*, 2> freize_lft{};
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 6> StatusBar1_panel{}; // panels 1 to 6 at indices 0 to 5

    // ---- Menus
    QAction* mnu_list = nullptr;
    QMenu* mnu_list_menu = nullptr;
    QAction* mnu_list_new = nullptr;
    QAction* mnu_list_sep1 = nullptr;
    std::vector<QAction*> mnu_list_list;
    QAction* mnu_list_sep2 = nullptr;
    QAction* mnu_list_Print = nullptr;
    QAction* mnu_list_prntsetup = nullptr;
    QAction* mnu_list_sep3 = nullptr;
    QAction* mnu_list_clear = nullptr;
    QAction* mnu_list_del = nullptr;
    QAction* mnu_list_RenameList = nullptr;
    QAction* mnu_list_sep4 = nullptr;
    QAction* mnu_list_exit = nullptr;
    QAction* mnu_recipe = nullptr;
    QMenu* mnu_recipe_menu = nullptr;
    QAction* mnu_recipe_add_ingred = nullptr;
    QAction* mnu_recipe_sep1 = nullptr;
    QAction* mnu_recipe_new = nullptr;
    QAction* mnu_recipe_prnt = nullptr;
    QAction* mnu_recipe_del = nullptr;
    QAction* mnu_recipe_move = nullptr;
    QAction* mnu_edit = nullptr;
    QMenu* mnu_edit_menu = nullptr;
    QAction* mnu_edit_add_stck = nullptr;
    QAction* mnu_edit_move = nullptr;
    QAction* mnu_edit_stock_to_list = nullptr;
    QAction* mnu_edit_sep1 = nullptr;
    QAction* mnu_edit_add_cat = nullptr;
    QAction* mnu_edit_rn_cat = nullptr;
    QAction* mnu_edit_del_cat = nullptr;
    QAction* mnu_edit_sep2 = nullptr;
    QMenu* mnu_edit_sep2_menu = nullptr;
    QAction* mnu_tools_listlist = nullptr;
    QAction* mnu_tools_find = nullptr;
    QMenu* mnu_tools_find_menu = nullptr;
    QAction* mnu_tools_find_item = nullptr;
    QAction* mnu_tools_find_recipe = nullptr;
    QAction* mnu_tools_wp = nullptr;
    QMenu* mnu_tools_wp_menu = nullptr;
    QAction* mnu_tools_wp_rcp = nullptr;
    QAction* mnu_tools_wp_list = nullptr;
    QAction* mnu_tool_email = nullptr;
    QMenu* mnu_tool_email_menu = nullptr;
    QAction* mnu_tools_email_rcp = nullptr;
    QAction* mnu_tools_email_list = nullptr;
    QAction* mnu_view = nullptr;
    QMenu* mnu_view_menu = nullptr;
    QAction* mnu_view_stock = nullptr;
    QAction* mnu_view_rcp = nullptr;
    QAction* mnu_view_sep1 = nullptr;
    QAction* mnu_view_shoplist = nullptr;
    QAction* mnu_view_rcpepages = nullptr;
    QAction* mnu_view_sep2 = nullptr;
    QAction* mnu_view_sort = nullptr;
    QMenu* mnu_view_sort_menu = nullptr;
    QAction* mnu_view_sort_cat = nullptr;
    QAction* mnu_view_sort_alpha = nullptr;
    QAction* mnu_view_sort_r = nullptr;
    QMenu* mnu_view_sort_r_menu = nullptr;
    QAction* mnu_view_sort_cat_r = nullptr;
    QAction* mnu_view_sort_alpha_r = nullptr;
    QAction* mnu_view_sep3 = nullptr;
    QAction* mnu_view_cpn = nullptr;
    QAction* mnu_view_aisle = nullptr;
    QAction* mnu_view_sep4 = nullptr;
    QAction* mnu_view_cntrct_all = nullptr;
    QAction* mnu_view_sep5 = nullptr;
    QAction* mnu_view_color = nullptr;
    QAction* mnu_help = nullptr;
    QMenu* mnu_help_menu = nullptr;
    QAction* mnu_help_launch = nullptr;
    QAction* mnu_help_about = nullptr;
    QAction* mnu_lv = nullptr;
    QMenu* mnu_lv_menu = nullptr;
    QAction* mnu_lv_ed = nullptr;
    QAction* mnu_lv_di = nullptr;
    QAction* mnu_tv = nullptr;
    QMenu* mnu_tv_menu = nullptr;
    QAction* mnu_tv_ni = nullptr;
    QAction* mnu_tv_edit = nullptr;
    QAction* mnu_tv_di = nullptr;
    QAction* mnu_tv_rename = nullptr;
    QAction* mnu_tv_move = nullptr;
    QAction* mnu_tv_sep_1 = nullptr;
    QAction* mnu_tv_nc = nullptr;
    QAction* mnu_tv_rn = nullptr;
    QAction* mnu_tv_dc = nullptr;
    QAction* mnu_tv_sep_2 = nullptr;
    QAction* mnu_tv_ai = nullptr;
    QAction* mnu_tv_air = nullptr;
    QAction* mnu_tv_r = nullptr;
    QMenu* mnu_tv_r_menu = nullptr;
    QAction* mnu_tv_r_del = nullptr;
    QAction* mnu_tv_r_move = nullptr;
    QAction* mnu_tv_r_new = nullptr;
    QAction* mnu_ingred = nullptr;
    QMenu* mnu_ingred_menu = nullptr;
    QAction* mnu_ingred_del = nullptr;
    QAction* mnu_more = nullptr;
    QMenu* mnu_more_menu = nullptr;
    QAction* mnu_more_find = nullptr;
    QAction* mnu_more_sort = nullptr;
    QMenu* mnu_more_sort_menu = nullptr;
    QAction* mnu_more_sort_alpha = nullptr;
    QAction* mnu_more_sort_cat = nullptr;
    QAction* mnu_more_close_folders = nullptr;
    QAction* mnu_more_size = nullptr;
    QMenu* mnu_more_size_menu = nullptr;
    QAction* mnu_more_sml = nullptr;
    QAction* mnu_more_mdm = nullptr;
    QAction* mnu_more_lrg = nullptr;
};

} // namespace pt

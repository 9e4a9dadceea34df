#pragma once
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <array>
#include <memory>
#include <vector>

#include "core/changes.h"
#include "core/db.h"
#include "core/item_editor_opener.h"
#include "core/main_frame.h"
#include "platform/twips.h"
#include "recipes/recipe_tree.h"

class QTimer;

namespace pt {

class toolbar_ctl;
class instance_lock;
class frmSplash;
class stock_tree;
class list_grid;
class shop_lists;
class recipe_page;

// The main window: the frame (menus, toolbar, tab strips, splitter, edge lines, status bar) and
// the start-up and shutdown order. The panes' contents are its parts, each owning its controls
// and state: the stock tree, the recipe tree, the grid, the shopping lists and the recipe page.
// The window hands each part the page colour, the text size, the resize and the unload.
class frmmain : public main_frame, private list_pane {
    Q_OBJECT

  public:
    frmmain();
    ~frmmain() override;

    // ---- Window events and start-up / shutdown
    void Form_Initialize();
    // Raises app_error, which the start procedure reports. The load reads first and takes the
    // write lock at its first write (database: transaction::reads_first) or as it begins.
    // reads_outdated: what it read was changed by another program before it could write, and the
    // start begins again with another window.
    void Form_Load(transaction::intent database = transaction::reads_first);
    void Form_Resize();
    void Form_Deactivate();
    void Form_KeyDown(int key_code, int shift);
    void Form_DragOver(QWidget* source, long x, long y, int state) override;
    void Form_Unload(); // the shutdown sequence; ends the process
    // Closes the window as its close box does; asked during the load, once the load is done.
    void request_close();
    // Stores the window's size, state and views, and saves an edited recipe page, as closing
    // does, without closing.
    void store_window_state();
    void set_tabstops();
    // After an action that another program's hold on the database refused: the list menu and
    // the grid show again what the database holds, as soon as it can be read and written.
    void show_stored_later();

    // The window's outer size and state in the units the layout uses (see frmmain.cpp).
    long Width() const;
    long Height() const;
    void set_Width(long tw);
    void set_Height(long tw);
    int WindowState() const; // 0 normal, 1 minimised, 2 maximised
    void set_WindowState(int state);

    // ---- Layout
    void frame_refresh(double X);
    void frm_refresh();
    void freize_refresh();
    void shift_splitter(long W);
    void Frame1_MouseDown(int button, int shift, long X, long Y);
    void Frame1_MouseMove(int button, int shift, long X, long Y);
    void Frame1_MouseUp(int button, int shift, long X, long Y);

    // ---- Text size
    void font_reset(short& font_hold);
    void mnu_more_sml_Click();
    void mnu_more_mdm_Click();
    void mnu_more_lrg_Click();

    // ---- Toolbar
    void set_toolbar();
    void set_sort_btn() override;
    void Toolbar1_ButtonClick(int index);
    void Toolbar1_ButtonMenuClick(const QString& key);
    void Toolbar1_Click();
    void Toolbar1_MouseDown(int button, int shift, long x, long y);
    void Toolbar1_DragDrop(QWidget* source, long x, long y) override;
    void Toolbar1_DragOver(QWidget* source, long x, long y, int state) override;

    // ---- View switching and captions
    void l_r_refresh() override;
    void view_stock();
    void view_rcps();
    void set_mnu_recipe() override;
    void set_mnu_stock() override;
    void set_tab_captions() override;
    // The same with the shown list's name already read.
    void set_tab_captions(const QString& list_name);
    void TabStrip1_MouseUp(int index, int button, int shift, long x, long y);
    // The left pane the user chose (the stock tree, else the recipe tree), its tree taking the
    // focus: what is typed next acts there, not on a control of the pane left.
    void show_left_pane(bool stock);
    void TabStrip1_Click(int index);
    // The open recipe line and grid row left, storing what they hold; false when that was
    // refused (the user has been told): what leaving them was for does not go on.
    bool leave_editors();
    void TabStrip1_DragDrop(int index, QWidget* source, long x, long y) override;
    void TabStrip1_DragOver(int index, QWidget* source, long x, long y, int state) override;
    void StatusBar1_DragDrop(QWidget* source, long x, long y) override;
    void StatusBar1_DragOver(QWidget* source, long x, long y, int state) override;

    // ---- Page colour, help
    void set_color(short i);
    void mnu_view_color_Click();
    void mnu_help_launch_Click();
    void mnu_help_about_Click();

    // ---- The change notice, which every view follows
    changes& notice() override { return notice_; }

    // ---- The status bar's text (panel 1)
    // Shows the status words of a stock item; they follow its later changes.
    void show_item_status(short item) override;
    short status_item() const override { return status_item_; }
    // Shows a text of no item.
    void set_status_text(const QString& text) override;
    void show_add_to_recipe(const QString& name) override;

    // ---- The parts
    stock_tree& stock() override { return *stock_; }
    recipe_tree& rtree() override { return *rtree_; }
    list_grid& grid() override { return *grid_; }
    shop_lists& lists() override { return *lists_; }
    recipe_page& page() override { return *page_; }
    recipe_pane& pane() override;
    list_pane& list_side() override { return *this; }

    // The number of controls on the window: the fixed ones and three per ingredient line.
    int control_count() const override;

    // ---- The name-entry window
    void open_name_entry(short mode) override;
    void open_new_category(QWidget* owner = nullptr) override;
    void refuse_list_name(const QString& name, QWidget* parent) override;

    // ---- Commands
    // Menu commands; an item that does what another does is wired to that item's handler.
    void mnu_list_new_Click();
    void mnu_list_list_Click(int index);
    // A new Lists menu entry at the end of mnu_list_list, checkable and wired to
    // mnu_list_list_Click; it joins the menu when the menu next opens.
    QAction* new_list_entry() override;
    // Shows the list that a Lists menu entry or a list manager row stands for by its Tag (a list
    // key, "0" all lists) and stores the choice.
    void choose_list(const QString& tag) override;
    void mnu_list_Print_Click();
    void mnu_list_prntsetup_Click();
    void mnu_list_clear_Click();
    void mnu_list_del_Click();
    void mnu_list_RenameList_Click();
    void mnu_list_exit_Click();
    void mnu_recipe_add_ingred_Click();
    void mnu_recipe_new_Click(); // also mnu_tv_r_new
    void mnu_recipe_prnt_Click();
    void mnu_recipe_del_Click();  // also mnu_tv_r_del
    void mnu_recipe_move_Click(); // also mnu_tv_r_move
    void mnu_edit_add_stck_Click();
    void mnu_edit_move_Click(); // also mnu_tv_move
    void mnu_edit_stock_to_list_Click();
    void mnu_edit_add_cat_Click(); // also mnu_tv_nc
    void mnu_edit_rn_cat_Click();  // also mnu_tv_rn
    void mnu_edit_del_cat_Click(); // also mnu_tv_dc
    void mnu_tools_listlist_Click();
    void mnu_tools_find_item_Click();
    void mnu_tools_find_recipe_Click();
    void mnu_tools_wp_rcp_Click();
    void mnu_tools_wp_list_Click();
    void mnu_tools_email_rcp_Click();
    void mnu_tools_email_list_Click();
    void mnu_view_stock_Click();
    void mnu_view_rcp_Click();
    void mnu_view_shoplist_Click();
    void mnu_view_rcpepages_Click();
    void mnu_view_sort_cat_Click();
    void mnu_view_sort_alpha_Click();
    void mnu_view_sort_cat_r_Click();
    void mnu_view_sort_alpha_r_Click();
    void mnu_view_cpn_Click() override;
    void mnu_view_aisle_Click() override;
    void mnu_view_cntrct_all_Click(); // also mnu_more_close_folders
    void mnu_lv_ed_Click();
    void mnu_lv_di_Click();
    void mnu_tv_ni_Click();
    void mnu_tv_edit_Click();
    void mnu_tv_di_Click();
    void mnu_tv_rename_Click();
    void mnu_tv_ai_Click();
    void mnu_tv_air_Click();
    void mnu_ingred_del_Click();
    void mnu_more_find_Click();
    void mnu_more_sort_alpha_Click();
    void mnu_more_sort_cat_Click();

    // Opens the item editor with what the stock tree and the grid show now.
    void open_item_edit(item_edit_request r);

  private:
    // ---- What the stock tree asks of the lists and the grid
    void stock_to_list(const QString& item_key) override;
    void show_list(short list_no) override;
    void mark_entry(short entry) override;
    void drop_row_mark() override;
    bool overlay_open() const override;
    void lv_edit_off() override;

  private:
    void col_toggle(int i);
    void set_size_direction(bool up);

  protected:
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void build_controls();
    void maximise_without_window_manager();
    long width_of(int px) const;  // the Width of a window px pixels wide
    long height_of(int px) const; // the Height of a window px pixels high
    int menu_bar_height() const;
    QSize normal_size() const;     // pixels: the size a restore gives
    QSize room_for_window() const; // pixels: the largest window the work area holds
    void keep_on_screen();
    void build_menus();
    void build_toolbar();
    void connect_events();
    void connect_commands(); // toolbar, tab strips, status bar and menus
    void set_pane_heights();
    void place_page_edge();
    void set_size_mnu();
    void paint_page_colour();
    void shutdown();
    void store_sizes_and_views();
    void size_step(short new_size);
    void load(transaction::intent database);
    void close_splash();
    // The focus stays where the user works: when the control that has it is hidden it goes
    // there at once; when the control went, or the window is activated with none, once the
    // event is over.
    void keep_focus_later();
    void keep_focus();
    QWidget* work_place() const;
    QWidget* left_tree() const; // the tree the left pane shows

    changes notice_;
    short status_item_ = -1; // the item whose words the status bar shows, -1 none
    std::unique_ptr<stock_tree> stock_;
    std::unique_ptr<recipe_tree> rtree_;
    std::unique_ptr<list_grid> grid_;
    std::unique_ptr<shop_lists> lists_;
    std::unique_ptr<recipe_page> page_;
    std::unique_ptr<instance_lock> lock_;
    frmSplash* splash_ = nullptr;
    bool form_loading_ = false; // Form_Load is running
    bool unloaded_ = false;
    bool close_requested_ = false; // asked to close while loading
    // Split state: the panes' geometry at the start of a splitter move (twips).
    bool split_drag = false;
    long split_x0 = 0, tree_w0 = 0, split_left0 = 0, grid_w0 = 0, grid_left0 = 0;
    int fixed_controls_ = 0;
    long normal_w_ = 0, normal_h_ = 0;          // the normal size while maximised or minimised
    std::pair<long, long> stored_size_{0, 0};   // the normal size as last stored
    bool emulated_max_ = false;                 // maximised by hand, without a window manager
    QTimer* show_stored_ = nullptr;             // show_stored_later's wait for the database
    std::vector<QPointer<QWidget>> focus_path_; // the last focus in the window, then its parents
    QMetaObject::Connection focus_follower_;    // keeps focus_path_
    bool keeping_focus_ = false; // a fill hides and shows again the control that has the focus
};

frmmain* main_window(); // the loaded main window, or nullptr

} // namespace pt

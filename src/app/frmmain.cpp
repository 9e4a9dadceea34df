/*
 * Builds the program's main window: the constructor makes the controls, menus and toolbar,
 * connects them and initialises them. The window owns the stock tree, recipe tree, list grid,
 * recipe page and shop lists, and passes many calls straight on to them. It keeps a process-wide
 * pointer to itself for main_window() and registers itself as the item editor opener; on
 * destruction it undoes both, but only if it is still the registered window. Size and state are
 * also offered in twips and as 0, 1 and 2 for normal, minimised and maximised. While the window is
 * not normal, sizes set are held in normal_w_ and normal_h_ until it returns to normal.
 */
#include "frmmain.h"

#include "core/item_editor_opener.h"

#include "core/app_state.h"
#include "core/frmSplash.h"
#include "core/shared.h"
#include "lists/list_grid.h"
#include "lists/shop_lists.h"
#include "platform/instance_lock.h"
#include "platform/pictures.h"
#include "platform/status_bar.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_tree.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

namespace pt {

namespace {
// The window main_window() returns: null before the first frmmain is made and after the registered
// one is destroyed.
frmmain* the_main = nullptr;

// The menu bar counts as this many pixels of the window's height: the layout's formulas leave
// exactly that much above the panes for it, whatever height the desktop's menu bar has.
constexpr int menu_bar_px = 20;
} // namespace

frmmain* main_window() {
    return the_main;
}

frmmain::frmmain() {
    // Set before the parts are built below, so main_window() already returns this window while
    // they are made.
    the_main = this;
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(QStringLiteral("Pantrova"));
    setWindowIcon(app_icon());
    build_controls();
    build_menus();
    build_toolbar();
    connect_events();
    Form_Initialize();
    // The opener captures this window; the destructor sets an empty opener in its place when this
    // window is the registered one.
    set_item_editor_opener([this](item_edit_request r) { open_item_edit(std::move(r)); });
}

frmmain::~frmmain() {
    // The focus moves as the controls go: what follows it here is gone by then.
    disconnect(focus_follower_);
    // A second frmmain being destroyed leaves the first one's registration and opener in place.
    if (the_main == this) {
        the_main = nullptr;
        set_item_editor_opener({});
    }
}

// fixed_controls_ is taken at the end of build_controls: every widget under client, nested ones
// too, less the three of the first ingredient line. Each ingredient line adds 3, so 60 fixed
// widgets, 2 ingredients and 4 Lists menu entries give 60 + 6 + 3 = 69.
int frmmain::control_count() const {
    // The Lists menu's entries beyond its first are counted as they come and go (ctl_ct_hld).
    return fixed_controls_ + 3 * int(page_->ingred.size()) +
           std::max(0, int(mnu_list_list.size()) - 1);
}

// ---- Window size in twips. Qt sizes a window by its client area and leaves the frame to the
// window manager, so the frame width and caption height are 0 here and Width and Height are the
// client area's, with the menu bar counted as menu_bar_px.
long frmmain::Width() const {
    // At 15 twips a pixel, an 800 pixel wide client area gives 12000 twips plus two borders.
    return width_of(width());
}

long frmmain::Height() const {
    return height_of(height());
}

long frmmain::width_of(int px) const {
    return px_to_twx(px) + 2 * lborder;
}

long frmmain::height_of(int px) const {
    // The real menu bar height is swapped for the fixed menu_bar_px before converting, then the
    // toolbar and two borders are added. At 15 twips a pixel, 600 pixels with a 25 pixel menu bar
    // give (600 − 25 + 20) × 15 = 8925 twips, plus 2 × lborder and tbheight.
    return px_to_twy(px - menu_bar_height() + menu_bar_px) + 2 * lborder + tbheight;
}

// Until the window shows, the menu bar has not been laid out: the height it will take.
int frmmain::menu_bar_height() const {
    const QMenuBar* mb = menuBar();
    // With no menu bar, none of the window's height is given to it.
    if (!mb) return 0;
    if (mb->isVisible()) return mb->height();
    const int h = mb->heightForWidth(width());
    // heightForWidth gives the wrapped height at the current width; when it gives no positive
    // answer, the size hint is used.
    return h > 0 ? h : mb->sizeHint().height();
}

QSize frmmain::normal_size() const {
    // A normal window's current size is its normal size.
    if (WindowState() == 0) return size();
    const QRect normal = normalGeometry();
    // Each side takes the size stored while not normal first, then the platform's normal geometry
    // if valid, then the current size.
    const int w = normal_w_ > 0 ? int(normal_w_) : normal.isValid() ? normal.width() : width();
    const int h = normal_h_ > 0 ? int(normal_h_) : normal.isValid() ? normal.height() : height();
    return {w, h};
}

namespace {
// Room for the window's frame, which is the window manager's and unknown until the window shows:
// borders and a title bar.
constexpr int frame_allowance_w = 16;
constexpr int frame_allowance_h = 40;

QRect work_area(const QWidget* w) {
    const QScreen* sc = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the area is empty, which both callers treat as having no limit.
    return sc ? sc->availableGeometry() : QRect();
}
} // namespace

QSize frmmain::room_for_window() const {
    const QRect area = work_area(this);
    constexpr int unbounded = 1 << 20; // no screen: any size the numbers can hold
    // With no work area the room is 1 << 20 = 1048576 pixels each way.
    if (area.isEmpty()) return {unbounded, unbounded};
    // A 1920 × 1040 work area leaves 1904 × 1000 for the window, and the room is never below 1 ×
    // 1.
    return {std::max(1, area.width() - frame_allowance_w),
            std::max(1, area.height() - frame_allowance_h)};
}

// A normal window whose frame lies partly outside the work area is moved into it, its title bar
// first.
void frmmain::keep_on_screen() {
    // Only a normal window is moved; a maximised or minimised one is left where the platform put
    // it.
    if (WindowState() != 0) return;
    const QRect area = work_area(this);
    const QRect frame = frameGeometry();
    if (area.isEmpty() || area.contains(frame)) return;
    // The inner min pulls the far edge into the area and the outer max, applied last, keeps the
    // left and top edges inside. With an area 1920 wide from 0 and an 800 wide frame at x = 1500,
    // x becomes min(1500, 1120) = 1120. A frame wider than the area gets x = area.left().
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    move(x, y);
}

void frmmain::set_Width(long tw) {
    // Undoes width_of, giving at least one pixel however few the twips.
    const int px = std::max(1, pixels_x(tw - 2 * lborder));
    if (WindowState() != 0) { // kept for the normal state
        normal_w_ = px;
        return;
    }
    resize(px, height());
}

void frmmain::set_Height(long tw) {
    const int mb = menu_bar_height();
    // Undoes height_of: after the borders and toolbar are taken off, menu_bar_px is subtracted and
    // the real bar's height added back. At 15 twips a pixel, 8925 twips give 595 − 20 + 25 = 600
    // pixels with a 25 pixel bar.
    const int px = std::max(1, pixels_y(tw - 2 * lborder - tbheight) - menu_bar_px + mb);
    if (WindowState() != 0) {
        normal_h_ = px;
        return;
    }
    resize(width(), px);
}

int frmmain::WindowState() const {
    // Minimised is tested first, so a window both minimised and flagged maximised reports 1.
    if (isMinimized()) return 1;
    // emulated_max_ keeps the window reported as maximised after maximise_without_window_manager
    // has given it the work area, even if the platform has dropped its flag.
    if (isMaximized() || emulated_max_) return 2;
    return 0;
}

void frmmain::set_WindowState(int state) {
    const Qt::WindowStates was = windowState();
    // Any state but maximised ends the emulation.
    if (state != 2) emulated_max_ = false;
    // Minimising clears the maximised flag and keeps any other state flags.
    if (state == 1)
        setWindowState((was & ~Qt::WindowMaximized) | Qt::WindowMinimized);
    else if (state == 2) {
        // Only a normal window's size is kept as the one to restore, and a size already stored by
        // set_Width or set_Height is not overwritten.
        if (WindowState() == 0) {
            normal_w_ = normal_w_ ? normal_w_ : width();
            normal_h_ = normal_h_ ? normal_h_ : height();
        }
        setWindowState((was & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        // Called on every maximise; the timer it starts does nothing if the window has already
        // been maximised to the work area.
        maximise_without_window_manager();
    } else {
        setWindowState(was & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        // Sizes stored by set_Width, set_Height or maximising are applied, then cleared so a later
        // restore does not use them again.
        if (normal_w_ > 0 || normal_h_ > 0) {
            resize(normal_w_ > 0 ? int(normal_w_) : width(),
                   normal_h_ > 0 ? int(normal_h_) : height());
            normal_w_ = normal_h_ = 0;
        }
    }
}

// Without a window manager (a bare X server) nothing maximises the window: once shown, a window
// still flagged maximised but smaller than the work area is given the work area.
void frmmain::maximise_without_window_manager() {
    QTimer::singleShot(300, this, [this] {
        QScreen* sc = screen();
        // By the time the timer fires the window may be hidden, restored or on no screen, and then
        // nothing is done.
        if (!sc || !isVisible() || !isMaximized()) return;
        const QRect area = sc->availableGeometry();
        // Only a frame more than 8 pixels short of the work area in both directions counts as not
        // maximised.
        if (frameGeometry().width() < area.width() - 8 &&
            frameGeometry().height() < area.height() - 8) {
            emulated_max_ = true; // the platform may drop the flag it cannot honour
            // setGeometry gives the work area to the window's client area, not its frame.
            setGeometry(area);
        }
    });
}

void frmmain::build_controls() {
    // Every part's controls are made under client, the central widget.
    client = named(new QWidget(this), QStringLiteral("client"));
    setCentralWidget(client);
    QWidget* c = client;

    // The parts make their controls in the order that stacks them: the trees, the tab strips, the
    // grid and the recipe page under the splitter and edge lines, the grid's row overlay and the
    // panels over them, and the drag labels on top.
    stock_ = std::make_unique<stock_tree>(*this, c);
    rtree_ = std::make_unique<recipe_tree>(*this, c);

    // Two tab strips, neither taking focus: strip 0 switches between Stock and Recipes, strip 1
    // between List and Recipe.
    for (int i = 0; i < 2; ++i) {
        TabStrip1[i] = named(new QTabBar(c), indexed("TabStrip1", i));
        TabStrip1[i]->setDrawBase(false);
        TabStrip1[i]->setExpanding(false);
        TabStrip1[i]->setFocusPolicy(Qt::NoFocus);
    }
    TabStrip1[0]->addTab(QStringLiteral("Stock"));
    TabStrip1[0]->addTab(QStringLiteral("Recipes"));
    TabStrip1[0]->setTabToolTip(0, QStringLiteral("Show stock"));
    // Both strips give their two tabs the keys tab1 and tab2 in their data, in tab order.
    TabStrip1[0]->setTabData(0, QStringLiteral("tab1"));
    TabStrip1[0]->setTabData(1, QStringLiteral("tab2"));
    TabStrip1[1]->addTab(QStringLiteral("List"));
    TabStrip1[1]->addTab(QStringLiteral("Recipe"));
    TabStrip1[1]->setTabToolTip(0, QStringLiteral("Show shopping list"));
    TabStrip1[1]->setTabToolTip(1, QStringLiteral("Show recipes"));
    TabStrip1[1]->setTabData(0, QStringLiteral("tab1"));
    TabStrip1[1]->setTabData(1, QStringLiteral("tab2"));

    grid_ = std::make_unique<list_grid>(*this, c, false);
    page_ = std::make_unique<recipe_page>(*this, c);

    Frame1 = named(new QFrame(c), QStringLiteral("Frame1"));
    Frame1->setCursor(Qt::SizeHorCursor); // the west-east sizing arrow
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setAccessibleName(QStringLiteral("Splitter"));
    frame2 = named(new QFrame(c), QStringLiteral("frame2"));
    frame2->setAutoFillBackground(true);
    // frame2 is a plain grey block and starts hidden.
    frame2->setPalette(QPalette(QColor(128, 128, 128)));
    frame2->hide();

    // Edge lines: top and left darker than right and bottom.
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // Three top lines, the third one light, then three right lines and two left lines.
    for (int i = 0; i < 3; ++i) {
        freize_top[i] = named(new line_ctl(c, i == 2 ? light : shadow), indexed("freize_top", i));
        freize_rt[i] = named(new line_ctl(c, light), indexed("freize_rt", i));
    }
    for (int i = 0; i < 2; ++i)
        freize_lft[i] = named(new line_ctl(c, shadow), indexed("freize_lft", i));

    grid_->make_overlay(c);
    lists_ = std::make_unique<shop_lists>(*this, c);
    stock_->make_floating(c);
    page_->make_drag_label(c);

    // Status bar: the status text, then the legend of the status lights.
    StatusBar1 = named(new status_bar(this), QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    setStatusBar(StatusBar1);
    // Five legend panels follow the status text, each with a short caption and a longer tooltip.
    const std::pair<const char*, const char*> legend[] = {
        {" Buy-it +", "Is active on more than one shopping list"},
        {" Buy-it", "Active on one shopping list"},
        {" Inactive", "Inactive on at least one shopping list"},
        {" Unlisted", "Not listed on any shopping list"},
        {" Non-stock", "Non-stock item on a recipe"}};
    // A new text repaints the text alone, not the bar and the window behind it as well.
    auto* text_panel = new status_text_panel(StatusBar1);
    StatusBar1->addWidget(text_panel, 1);
    // Panel 0 is the text panel's label; panels 1 to 5 are the legend.
    StatusBar1_panel[0] = named(text_panel->label(), QStringLiteral("StatusBar1_panel1"));
    // The words of the item the status bar shows follow its changes.
    connect(&notice_, &changes::item_status, this, [this](short item, short) {
        // Only the item the status bar shows at that moment is refreshed; changes to other items
        // are ignored.
        if (item == status_item_) show_item_status(item);
    });
    for (int i = 0; i < 5; ++i) {
        auto* p = named(new QLabel(QLatin1String(legend[i].first), StatusBar1),
                        QStringLiteral("StatusBar1_panel%1").arg(i + 2));
        p->setToolTip(QLatin1String(legend[i].second));
        p->setFrameShape(QFrame::StyledPanel);
        StatusBar1_panel[i + 1] = p;
        // Permanent widgets sit at the bar's right and are not covered by temporary messages.
        StatusBar1->addPermanentWidget(p);
    }
    // Panel 5, the Non-stock legend, starts hidden.
    StatusBar1_panel[5]->hide();

    set_tw_left(TabStrip1[0], 15);

    // The first ingredient line is counted as a line, not among the fixed controls.
    fixed_controls_ = int(client->findChildren<QWidget*>().size()) - 3;
}

void frmmain::build_menus() {
    // Menus are built in bar order: Shopping lists, Recipes, Stock, Tools, View and Help, then the
    // pop-up menus that stay off the bar.
    mnu_list_menu = new QMenu(QStringLiteral("Shopping lists"), this);
    mnu_list_menu->setObjectName(QStringLiteral("mnu_list"));
    // The menu's action carries the same object name as the menu, so a lookup by that name can
    // find either.
    mnu_list = mnu_list_menu->menuAction();
    mnu_list->setObjectName(QStringLiteral("mnu_list"));
    menuBar()->addMenu(mnu_list_menu);
    mnu_list_new = mnu_list_menu->addAction(QStringLiteral("New"));
    mnu_list_new->setObjectName(QStringLiteral("mnu_list_new"));
    mnu_list_sep1 = mnu_list_menu->addSeparator();
    mnu_list_sep1->setObjectName(QStringLiteral("mnu_list_sep1"));
    // The entry from new_list_entry sits between the first two separators. mnu_list_list[0] is
    // then hidden, and control_count counts only the list entries after the first.
    mnu_list_menu->addAction(new_list_entry());
    mnu_list_list[0]->setText(QStringLiteral("list"));
    mnu_list_list[0]->setVisible(false);
    mnu_list_sep2 = mnu_list_menu->addSeparator();
    mnu_list_sep2->setObjectName(QStringLiteral("mnu_list_sep2"));
    mnu_list_Print = mnu_list_menu->addAction(QStringLiteral("Print"));
    mnu_list_Print->setObjectName(QStringLiteral("mnu_list_Print"));
    mnu_list_prntsetup = mnu_list_menu->addAction(QStringLiteral("Print setup"));
    mnu_list_prntsetup->setObjectName(QStringLiteral("mnu_list_prntsetup"));
    mnu_list_sep3 = mnu_list_menu->addSeparator();
    mnu_list_sep3->setObjectName(QStringLiteral("mnu_list_sep3"));
    mnu_list_clear = mnu_list_menu->addAction(QStringLiteral("Clear shopping list"));
    mnu_list_clear->setObjectName(QStringLiteral("mnu_list_clear"));
    mnu_list_del = mnu_list_menu->addAction(QStringLiteral("Delete shopping list"));
    mnu_list_del->setObjectName(QStringLiteral("mnu_list_del"));
    mnu_list_RenameList = mnu_list_menu->addAction(QStringLiteral("Rename shopping list"));
    mnu_list_RenameList->setObjectName(QStringLiteral("mnu_list_RenameList"));
    mnu_list_sep4 = mnu_list_menu->addSeparator();
    mnu_list_sep4->setObjectName(QStringLiteral("mnu_list_sep4"));
    mnu_list_exit = mnu_list_menu->addAction(QStringLiteral("Exit"));
    mnu_list_exit->setObjectName(QStringLiteral("mnu_list_exit"));
    mnu_recipe_menu = new QMenu(QStringLiteral("Recipes"), this);
    mnu_recipe_menu->setObjectName(QStringLiteral("mnu_recipe"));
    mnu_recipe = mnu_recipe_menu->menuAction();
    mnu_recipe->setObjectName(QStringLiteral("mnu_recipe"));
    menuBar()->addMenu(mnu_recipe_menu);
    mnu_recipe_add_ingred = mnu_recipe_menu->addAction(QStringLiteral("Add ingredient"));
    mnu_recipe_add_ingred->setObjectName(QStringLiteral("mnu_recipe_add_ingred"));
    // Ctrl+I, Ctrl+A and Ctrl+F are the only shortcuts set in these menus.
    mnu_recipe_add_ingred->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    mnu_recipe_sep1 = mnu_recipe_menu->addSeparator();
    mnu_recipe_sep1->setObjectName(QStringLiteral("mnu_recipe_sep1"));
    mnu_recipe_new = mnu_recipe_menu->addAction(QStringLiteral("New recipe"));
    mnu_recipe_new->setObjectName(QStringLiteral("mnu_recipe_new"));
    mnu_recipe_prnt = mnu_recipe_menu->addAction(QStringLiteral("Print recipe"));
    mnu_recipe_prnt->setObjectName(QStringLiteral("mnu_recipe_prnt"));
    mnu_recipe_del = mnu_recipe_menu->addAction(QStringLiteral("Delete recipe"));
    mnu_recipe_del->setObjectName(QStringLiteral("mnu_recipe_del"));
    // Delete recipe starts disabled, as does Move stock item further down.
    mnu_recipe_del->setEnabled(false);
    mnu_recipe_move = mnu_recipe_menu->addAction(QStringLiteral("Move recipe"));
    mnu_recipe_move->setObjectName(QStringLiteral("mnu_recipe_move"));
    mnu_edit_menu = new QMenu(QStringLiteral("Stock"), this);
    mnu_edit_menu->setObjectName(QStringLiteral("mnu_edit"));
    mnu_edit = mnu_edit_menu->menuAction();
    mnu_edit->setObjectName(QStringLiteral("mnu_edit"));
    menuBar()->addMenu(mnu_edit_menu);
    mnu_edit_add_stck = mnu_edit_menu->addAction(QStringLiteral("New stock item"));
    mnu_edit_add_stck->setObjectName(QStringLiteral("mnu_edit_add_stck"));
    mnu_edit_move = mnu_edit_menu->addAction(QStringLiteral("Move stock item"));
    mnu_edit_move->setObjectName(QStringLiteral("mnu_edit_move"));
    mnu_edit_move->setEnabled(false);
    mnu_edit_stock_to_list = mnu_edit_menu->addAction(QStringLiteral("Add stock item to list"));
    mnu_edit_stock_to_list->setObjectName(QStringLiteral("mnu_edit_stock_to_list"));
    mnu_edit_stock_to_list->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    mnu_edit_sep1 = mnu_edit_menu->addSeparator();
    mnu_edit_sep1->setObjectName(QStringLiteral("mnu_edit_sep1"));
    mnu_edit_add_cat = mnu_edit_menu->addAction(QStringLiteral("New stock category"));
    mnu_edit_add_cat->setObjectName(QStringLiteral("mnu_edit_add_cat"));
    mnu_edit_rn_cat = mnu_edit_menu->addAction(QStringLiteral("Rename stock category"));
    mnu_edit_rn_cat->setObjectName(QStringLiteral("mnu_edit_rn_cat"));
    mnu_edit_del_cat = mnu_edit_menu->addAction(QStringLiteral("Delete stock category"));
    mnu_edit_del_cat->setObjectName(QStringLiteral("mnu_edit_del_cat"));
    // The Tools menu is held as mnu_edit_sep2_menu and its action as mnu_edit_sep2.
    mnu_edit_sep2_menu = new QMenu(QStringLiteral("Tools"), this);
    mnu_edit_sep2_menu->setObjectName(QStringLiteral("mnu_edit_sep2"));
    mnu_edit_sep2 = mnu_edit_sep2_menu->menuAction();
    mnu_edit_sep2->setObjectName(QStringLiteral("mnu_edit_sep2"));
    menuBar()->addMenu(mnu_edit_sep2_menu);
    mnu_tools_listlist = mnu_edit_sep2_menu->addAction(QStringLiteral("List manager"));
    mnu_tools_listlist->setObjectName(QStringLiteral("mnu_tools_listlist"));
    // Find, Word processor and Email are submenus of Tools, each action named like its submenu.
    mnu_tools_find_menu = mnu_edit_sep2_menu->addMenu(QStringLiteral("Find"));
    mnu_tools_find_menu->setObjectName(QStringLiteral("mnu_tools_find"));
    mnu_tools_find = mnu_tools_find_menu->menuAction();
    mnu_tools_find->setObjectName(QStringLiteral("mnu_tools_find"));
    mnu_tools_find_item = mnu_tools_find_menu->addAction(QStringLiteral("Stock item(s)"));
    mnu_tools_find_item->setObjectName(QStringLiteral("mnu_tools_find_item"));
    mnu_tools_find_item->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    mnu_tools_find_recipe = mnu_tools_find_menu->addAction(QStringLiteral("Recipe(s)"));
    mnu_tools_find_recipe->setObjectName(QStringLiteral("mnu_tools_find_recipe"));
    mnu_tools_wp_menu = mnu_edit_sep2_menu->addMenu(QStringLiteral("Word processor"));
    mnu_tools_wp_menu->setObjectName(QStringLiteral("mnu_tools_wp"));
    mnu_tools_wp = mnu_tools_wp_menu->menuAction();
    mnu_tools_wp->setObjectName(QStringLiteral("mnu_tools_wp"));
    mnu_tools_wp_rcp =
        mnu_tools_wp_menu->addAction(QStringLiteral("Open recipe in word processor"));
    mnu_tools_wp_rcp->setObjectName(QStringLiteral("mnu_tools_wp_rcp"));
    mnu_tools_wp_list =
        mnu_tools_wp_menu->addAction(QStringLiteral("Open shopping list in word processor"));
    mnu_tools_wp_list->setObjectName(QStringLiteral("mnu_tools_wp_list"));
    mnu_tool_email_menu = mnu_edit_sep2_menu->addMenu(QStringLiteral("Email"));
    mnu_tool_email_menu->setObjectName(QStringLiteral("mnu_tool_email"));
    mnu_tool_email = mnu_tool_email_menu->menuAction();
    mnu_tool_email->setObjectName(QStringLiteral("mnu_tool_email"));
    mnu_tools_email_rcp = mnu_tool_email_menu->addAction(QStringLiteral("Recipe"));
    mnu_tools_email_rcp->setObjectName(QStringLiteral("mnu_tools_email_rcp"));
    mnu_tools_email_list = mnu_tool_email_menu->addAction(QStringLiteral("Shopping list"));
    mnu_tools_email_list->setObjectName(QStringLiteral("mnu_tools_email_list"));
    mnu_view_menu = new QMenu(QStringLiteral("View"), this);
    mnu_view_menu->setObjectName(QStringLiteral("mnu_view"));
    mnu_view = mnu_view_menu->menuAction();
    mnu_view->setObjectName(QStringLiteral("mnu_view"));
    menuBar()->addMenu(mnu_view_menu);
    mnu_view_stock = mnu_view_menu->addAction(QStringLiteral("Stock list"));
    mnu_view_stock->setObjectName(QStringLiteral("mnu_view_stock"));
    mnu_view_stock->setCheckable(true);
    // Stock list, Shopping list and By category for stock start ticked; every other checkable
    // entry starts unticked.
    mnu_view_stock->setChecked(true);
    mnu_view_rcp = mnu_view_menu->addAction(QStringLiteral("Recipes list"));
    mnu_view_rcp->setObjectName(QStringLiteral("mnu_view_rcp"));
    mnu_view_sep1 = mnu_view_menu->addSeparator();
    mnu_view_sep1->setObjectName(QStringLiteral("mnu_view_sep1"));
    mnu_view_shoplist = mnu_view_menu->addAction(QStringLiteral("Shopping list"));
    mnu_view_shoplist->setObjectName(QStringLiteral("mnu_view_shoplist"));
    mnu_view_shoplist->setCheckable(true);
    mnu_view_shoplist->setChecked(true);
    mnu_view_rcpepages = mnu_view_menu->addAction(QStringLiteral("Recipe pages"));
    mnu_view_rcpepages->setObjectName(QStringLiteral("mnu_view_rcpepages"));
    mnu_view_sep2 = mnu_view_menu->addSeparator();
    mnu_view_sep2->setObjectName(QStringLiteral("mnu_view_sep2"));
    mnu_view_sort_menu = mnu_view_menu->addMenu(QStringLiteral("Sort stock"));
    mnu_view_sort_menu->setObjectName(QStringLiteral("mnu_view_sort"));
    mnu_view_sort = mnu_view_sort_menu->menuAction();
    mnu_view_sort->setObjectName(QStringLiteral("mnu_view_sort"));
    mnu_view_sort_cat = mnu_view_sort_menu->addAction(QStringLiteral("By category"));
    mnu_view_sort_cat->setObjectName(QStringLiteral("mnu_view_sort_cat"));
    mnu_view_sort_cat->setCheckable(true);
    mnu_view_sort_cat->setChecked(true);
    mnu_view_sort_alpha = mnu_view_sort_menu->addAction(QStringLiteral("Alphabetic"));
    mnu_view_sort_alpha->setObjectName(QStringLiteral("mnu_view_sort_alpha"));
    mnu_view_sort_r_menu = mnu_view_menu->addMenu(QStringLiteral("Sort recipes"));
    mnu_view_sort_r_menu->setObjectName(QStringLiteral("mnu_view_sort_r"));
    mnu_view_sort_r = mnu_view_sort_r_menu->menuAction();
    mnu_view_sort_r->setObjectName(QStringLiteral("mnu_view_sort_r"));
    mnu_view_sort_cat_r = mnu_view_sort_r_menu->addAction(QStringLiteral("By category"));
    mnu_view_sort_cat_r->setObjectName(QStringLiteral("mnu_view_sort_cat_r"));
    mnu_view_sort_alpha_r = mnu_view_sort_r_menu->addAction(QStringLiteral("Alphabetic"));
    mnu_view_sort_alpha_r->setObjectName(QStringLiteral("mnu_view_sort_alpha_r"));
    mnu_view_sep3 = mnu_view_menu->addSeparator();
    mnu_view_sep3->setObjectName(QStringLiteral("mnu_view_sep3"));
    // The two Hide entries are plain actions and cannot hold a tick.
    mnu_view_cpn = mnu_view_menu->addAction(QStringLiteral("Hide coupon-expiry column"));
    mnu_view_cpn->setObjectName(QStringLiteral("mnu_view_cpn"));
    mnu_view_aisle = mnu_view_menu->addAction(QStringLiteral("Hide aisle column"));
    mnu_view_aisle->setObjectName(QStringLiteral("mnu_view_aisle"));
    mnu_view_sep4 = mnu_view_menu->addSeparator();
    mnu_view_sep4->setObjectName(QStringLiteral("mnu_view_sep4"));
    mnu_view_cntrct_all = mnu_view_menu->addAction(QStringLiteral("Close all folders"));
    mnu_view_cntrct_all->setObjectName(QStringLiteral("mnu_view_cntrct_all"));
    mnu_view_sep5 = mnu_view_menu->addSeparator();
    mnu_view_sep5->setObjectName(QStringLiteral("mnu_view_sep5"));
    mnu_view_color = mnu_view_menu->addAction(QStringLiteral("page view color..."));
    mnu_view_color->setObjectName(QStringLiteral("mnu_view_color"));
    mnu_help_menu = new QMenu(QStringLiteral("Help"), this);
    mnu_help_menu->setObjectName(QStringLiteral("mnu_help"));
    mnu_help = mnu_help_menu->menuAction();
    mnu_help->setObjectName(QStringLiteral("mnu_help"));
    menuBar()->addMenu(mnu_help_menu);
    mnu_help_launch = mnu_help_menu->addAction(QStringLiteral("Pantrova help topics"));
    mnu_help_launch->setObjectName(QStringLiteral("mnu_help_launch"));
    mnu_help_about = mnu_help_menu->addAction(QStringLiteral("About Pantrova"));
    mnu_help_about->setObjectName(QStringLiteral("mnu_help_about"));
    // The menus from here to the end are made with the window as parent but are not added to the
    // menu bar.
    mnu_lv_menu = new QMenu(QStringLiteral("lv_options"), this);
    mnu_lv_menu->setObjectName(QStringLiteral("mnu_lv"));
    mnu_lv = mnu_lv_menu->menuAction();
    mnu_lv->setObjectName(QStringLiteral("mnu_lv"));
    mnu_lv_ed = mnu_lv_menu->addAction(QStringLiteral("Edit item"));
    mnu_lv_ed->setObjectName(QStringLiteral("mnu_lv_ed"));
    mnu_lv_di = mnu_lv_menu->addAction(QStringLiteral("Remove item"));
    mnu_lv_di->setObjectName(QStringLiteral("mnu_lv_di"));
    mnu_tv_menu = new QMenu(QStringLiteral("tv_ Options"), this);
    mnu_tv_menu->setObjectName(QStringLiteral("mnu_tv"));
    mnu_tv = mnu_tv_menu->menuAction();
    mnu_tv->setObjectName(QStringLiteral("mnu_tv"));
    mnu_tv_ni = mnu_tv_menu->addAction(QStringLiteral("New stock item"));
    mnu_tv_ni->setObjectName(QStringLiteral("mnu_tv_ni"));
    mnu_tv_edit = mnu_tv_menu->addAction(QStringLiteral("Edit stock item"));
    mnu_tv_edit->setObjectName(QStringLiteral("mnu_tv_edit"));
    mnu_tv_di = mnu_tv_menu->addAction(QStringLiteral("Delete item"));
    mnu_tv_di->setObjectName(QStringLiteral("mnu_tv_di"));
    mnu_tv_rename = mnu_tv_menu->addAction(QStringLiteral("Rename item"));
    mnu_tv_rename->setObjectName(QStringLiteral("mnu_tv_rename"));
    mnu_tv_move = mnu_tv_menu->addAction(QStringLiteral("Move item"));
    mnu_tv_move->setObjectName(QStringLiteral("mnu_tv_move"));
    mnu_tv_sep_1 = mnu_tv_menu->addSeparator();
    mnu_tv_sep_1->setObjectName(QStringLiteral("mnu_tv_sep_1"));
    mnu_tv_nc = mnu_tv_menu->addAction(QStringLiteral("New category"));
    mnu_tv_nc->setObjectName(QStringLiteral("mnu_tv_nc"));
    mnu_tv_rn = mnu_tv_menu->addAction(QStringLiteral("Rename category"));
    mnu_tv_rn->setObjectName(QStringLiteral("mnu_tv_rn"));
    mnu_tv_dc = mnu_tv_menu->addAction(QStringLiteral("Delete category"));
    mnu_tv_dc->setObjectName(QStringLiteral("mnu_tv_dc"));
    mnu_tv_sep_2 = mnu_tv_menu->addSeparator();
    mnu_tv_sep_2->setObjectName(QStringLiteral("mnu_tv_sep_2"));
    mnu_tv_ai = mnu_tv_menu->addAction(QStringLiteral("Add item to list"));
    mnu_tv_ai->setObjectName(QStringLiteral("mnu_tv_ai"));
    mnu_tv_air = mnu_tv_menu->addAction(QStringLiteral("Add item to recipe"));
    mnu_tv_air->setObjectName(QStringLiteral("mnu_tv_air"));
    mnu_tv_r_menu = new QMenu(QStringLiteral("tv_options_rcp"), this);
    mnu_tv_r_menu->setObjectName(QStringLiteral("mnu_tv_r"));
    mnu_tv_r = mnu_tv_r_menu->menuAction();
    mnu_tv_r->setObjectName(QStringLiteral("mnu_tv_r"));
    mnu_tv_r_del = mnu_tv_r_menu->addAction(QStringLiteral("Delete recipe"));
    mnu_tv_r_del->setObjectName(QStringLiteral("mnu_tv_r_del"));
    mnu_tv_r_move = mnu_tv_r_menu->addAction(QStringLiteral("Move recipe"));
    mnu_tv_r_move->setObjectName(QStringLiteral("mnu_tv_r_move"));
    mnu_tv_r_new = mnu_tv_r_menu->addAction(QStringLiteral("New recipe"));
    mnu_tv_r_new->setObjectName(QStringLiteral("mnu_tv_r_new"));
    mnu_ingred_menu = new QMenu(QStringLiteral("ingred"), this);
    mnu_ingred_menu->setObjectName(QStringLiteral("mnu_ingred"));
    mnu_ingred = mnu_ingred_menu->menuAction();
    mnu_ingred->setObjectName(QStringLiteral("mnu_ingred"));
    mnu_ingred_del = mnu_ingred_menu->addAction(QStringLiteral("Delete ingredient"));
    mnu_ingred_del->setObjectName(QStringLiteral("mnu_ingred_del"));
    mnu_more_menu = new QMenu(QStringLiteral("More..."), this);
    mnu_more_menu->setObjectName(QStringLiteral("mnu_more"));
    mnu_more = mnu_more_menu->menuAction();
    mnu_more->setObjectName(QStringLiteral("mnu_more"));
    mnu_more_find = mnu_more_menu->addAction(QStringLiteral("Find"));
    mnu_more_find->setObjectName(QStringLiteral("mnu_more_find"));
    mnu_more_sort_menu = mnu_more_menu->addMenu(QStringLiteral("Sort"));
    mnu_more_sort_menu->setObjectName(QStringLiteral("mnu_more_sort"));
    mnu_more_sort = mnu_more_sort_menu->menuAction();
    mnu_more_sort->setObjectName(QStringLiteral("mnu_more_sort"));
    mnu_more_sort_alpha = mnu_more_sort_menu->addAction(QStringLiteral("Alphabetically"));
    mnu_more_sort_alpha->setObjectName(QStringLiteral("mnu_more_sort_alpha"));
    mnu_more_sort_cat = mnu_more_sort_menu->addAction(QStringLiteral("By category"));
    mnu_more_sort_cat->setObjectName(QStringLiteral("mnu_more_sort_cat"));
    mnu_more_close_folders = mnu_more_menu->addAction(QStringLiteral("Snap closed all folders"));
    mnu_more_close_folders->setObjectName(QStringLiteral("mnu_more_close_folders"));
    mnu_more_size_menu = mnu_more_menu->addMenu(QStringLiteral("Size"));
    mnu_more_size_menu->setObjectName(QStringLiteral("mnu_more_size"));
    mnu_more_size = mnu_more_size_menu->menuAction();
    mnu_more_size->setObjectName(QStringLiteral("mnu_more_size"));
    mnu_more_sml = mnu_more_size_menu->addAction(QStringLiteral("Small"));
    mnu_more_sml->setObjectName(QStringLiteral("mnu_more_sml"));
    mnu_more_mdm = mnu_more_size_menu->addAction(QStringLiteral("Medium"));
    mnu_more_mdm->setObjectName(QStringLiteral("mnu_more_mdm"));
    mnu_more_lrg = mnu_more_size_menu->addAction(QStringLiteral("Large"));
    mnu_more_lrg->setObjectName(QStringLiteral("mnu_more_lrg"));

    // Fourteen entries are made checkable; three of them were already checkable and ticked above,
    // and setting the flag again changes nothing for those.
    for (QAction* a :
         {mnu_view_stock, mnu_view_rcp, mnu_view_shoplist, mnu_view_rcpepages, mnu_view_sort_cat,
          mnu_view_sort_alpha, mnu_view_sort_cat_r, mnu_view_sort_alpha_r, mnu_more_sort_alpha,
          mnu_more_sort_cat, mnu_more_sml, mnu_more_mdm, mnu_more_lrg, mnu_tools_listlist})
        a->setCheckable(true);
}

// The window owns each part through a unique pointer, and these members pass calls straight to the
// one part that does the work.
recipe_pane& frmmain::pane() {
    return *page_;
}

void frmmain::stock_to_list(const QString& item_key) {
    lists_->stock_to_list(item_key);
}

void frmmain::show_list(short list_no) {
    lists_->show_list(list_no);
}

void frmmain::mark_entry(short entry) {
    grid_->mark_entry(entry);
}

void frmmain::drop_row_mark() {
    grid_->drop_row_mark();
}

// Whether the grid's row overlay is open is the grid's state; the window holds no copy of it.
bool frmmain::overlay_open() const {
    return grid_->overlay_open();
}

void frmmain::lv_edit_off() {
    grid_->lv_edit_off();
}

} // namespace pt

// Start-up, window events and shutdown of the main window.
#include "frmmain.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/artwork.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "core/shared.h"
#include "lists/list_grid.h"
#include "lists/shop_lists.h"
#include "platform/app_paths.h"
#include "platform/boxes.h"
#include "platform/guards.h"
#include "platform/input_codes.h"
#include "platform/instance_lock.h"
#include "platform/pictures.h"
#include "platform/terminator.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_store.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_tree.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <limits>

namespace pt {

namespace {
short whole(const QString& text) {
    return short(to_int16(pref_number(text)));
}

} // namespace

void frmmain::Form_Initialize() {
    page().VScroll1->raise();
    freize_top[1]->raise();
}

void frmmain::Form_Load(transaction::intent database) {
    try {
        load(database);
    } catch (const reads_outdated&) {
        // The start begins again with another window, which shows a splash of its own.
        close_splash();
        throw;
    }
}

void frmmain::close_splash() {
    if (!splash_) return;
    splash_->hide();
    splash_->deleteLater();
    splash_ = nullptr;
}

void frmmain::load(transaction::intent database) {
    app_state& s = g();
    form_loading_ = true;
    struct clear_flag {
        bool& f;
        ~clear_flag() { f = false; }
    } loading_guard{form_loading_};

    // 2. One instance per application folder.
    lock_ = std::make_unique<instance_lock>(app_folder());
    switch (lock_->acquire()) {
    case instance_lock::taken:
        break;
    case instance_lock::held:
        lock_.reset();
        msg_box(QStringLiteral("A previous instance of Pantrova\ris already running"), ok_only,
                no_icon, QStringLiteral("Pantrova"));
        end_program(0);
        return;
    case instance_lock::refused: {
        // No other copy runs: the start fails as one whose database cannot be written does.
        const QString why = lock_->refusal();
        lock_.reset();
        throw app_error(-2147467259L /* unspecified failure */, QStringLiteral("Form_Load"), why);
    }
    }
    // What ended runs left beside the preferences goes before the first of them is read.
    tidy_reg(pref_app);

    // 3. The splash window.
    splash_ = new frmSplash;
    splash_->show();
    splash_->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // 4.
    s.loading = true;

    list_grid& lg = grid();
    recipe_page& rp = page();

    // 6. The print options are read where a print needs them.
    s.page_color = whole(pref(pk::color, QStringLiteral("3")));
    // Another number would choose pictures of another family by its offset: the default stands.
    if (s.page_color < 0 || s.page_color > 3) s.page_color = 3;
    s.page_rgb = page_colour(s.page_color).rgb() & 0xffffffu;

    // 5, 7, 9, 10 and 14. The parts' 9-point pictures (font_reset replaces them for the other
    // sizes), the grid's columns and toggles, the page's editors' offset.
    lg.load();
    stock().load();
    rp.load();

    // 8. Qt sizes windows by their client area; the frame is the window manager's.
    lborder = 0;
    tbheight = 0;

    // 11. First run; a later start fills in what an earlier one left out.
    try {
        if (pref(pk::load, QStringLiteral("fail")) == QLatin1String("fail"))
            set_reg();
        else
            complete_reg();
    } catch (const app_error&) {
    }

    // 12.
    s.fnt_hld = whole(pref(pk::font, QStringLiteral("9")));
    Toolbar1->set_image_list(toolbar_picture);

    // 13. The size button's direction.
    set_size_direction(s.fnt_hld < 12);

    // 15.
    set_toolbar();
    Toolbar1->redraw();

    // 16. Tab pictures.
    TabStrip1[1]->setTabIcon(0, tab_picture(13));
    TabStrip1[1]->setTabIcon(1, tab_picture(14));
    TabStrip1[0]->setTabIcon(0, tab_picture(15));
    TabStrip1[0]->setTabIcon(1, tab_picture(14));

    // 17.
    paint_page_colour();

    // 18. The database; a failure ends the start-up in the fatal-error box. What the load
    // writes (a list marked active, "OTHER", the folders of empty categories) is kept only when
    // the load completes: a start that is refused changes nothing.
    open_conn(app_folder());
    transaction load_writes(database);

    // 19.
    s.alist = whole(pref(pk::alist, QStringLiteral("0")));
    s.show_all = pref(pk::s_all, QStringLiteral("0")) == QLatin1String("1");
    s.arcp = whole(pref(pk::arcp, QStringLiteral("0")));

    // 20.
    set_tw_width(lg.Listview1, px_to_twx(234));
    ctl_ct_hld = short(control_count() - 3);

    // 21. The list menu, and the grid filled with the shown list.
    lists().set_mnu_lists();

    // 22.
    if (s.arcp < 1) {
        s.arcp_name.clear();
    } else {
        if (const auto name = recipe_name(s.arcp)) s.arcp_name = name->trimmed();
    }

    // 23.
    layout_hold = true;
    {
        QFont f = rp.ingred[0]->font();
        f.setPointSize(s.fnt_hld);
        rp.ingred[0]->setFont(f);
    }

    // 24. Tree orders, and the trees.
    s.sort_alpha = pref(pk::sort, QStringLiteral("cat")) == QLatin1String("alpha");
    s.sort_alpha_r = pref(pk::sort_r, QStringLiteral("cat")) == QLatin1String("alpha");
    mnu_view_sort_alpha->setChecked(s.sort_alpha);
    mnu_view_sort_cat->setChecked(!s.sort_alpha);
    mnu_view_sort_alpha_r->setChecked(s.sort_alpha_r);
    mnu_view_sort_cat_r->setChecked(!s.sort_alpha_r);
    stock().tv_load(s.sort_alpha);
    rtree().recip_load();
    s.loading = false;

    // 25.
    s.lv_l_not_r = pref_number(pref(pk::lv_view, QStringLiteral("1"))) == 1;
    s.tv_l_not_r = pref_number(pref(pk::tv_view, QStringLiteral("1"))) == 1;

    // 26.
    set_sort_btn();
    l_r_refresh();
    if (!s.tv_l_not_r) view_rcps();

    // 27. The window is hidden until step 37, which gives it its stored state before it first
    // shows; maximising it here would make the size it has now (not the stored one, step 30) the
    // size a restore gives it.
    close_splash();

    // 28. The print options are read where a print needs them.

    // 29, 30. The splitter and the size of the normal state; a number out of range gives the
    // default. The window must fit the screen's work area, and the splitter must leave both
    // panes in the window as it will show.
    int state = whole(pref(pk::wstate, QStringLiteral("0")));
    if (state < 0 || state > 2) state = 0;
    const long most = std::numeric_limits<int>::max();
    long split = pref_long(pref(pk::seprtr, {}), 0, most, px_to_twx(267));
    const QSize room = room_for_window();
    const long h = pref_long(pref(pk::fheight, {}), 0, most, px_to_twx(414));
    const long w = pref_long(pref(pk::fwidth, {}), 0, most, px_to_twx(600));
    const long fit_h = std::min(h, height_of(room.height()));
    const long fit_w = std::min(w, width_of(room.width()));
    set_Height(fit_h);
    set_Width(fit_w);
    const long shown_w = state == 2 ? width_of(room.width()) : Width();
    // Room for the tree's 13 px, and for the grid's 220 px with its edges beside the bar.
    split = std::max(px_to_twx(20), std::min(split, shown_w - px_to_twx(250)));
    set_tw_left(Frame1, split);
    split_x0 = tw_left(Frame1);

    // 31.
    const bool cpn_shown = pref(pk::cpn, QStringLiteral("0")) == QLatin1String("0");
    const bool aisle_shown = pref(pk::aisle, QStringLiteral("0")) == QLatin1String("0");
    lg.Cmd_ShowCol[0]->setChecked(cpn_shown);
    lg.Cmd_ShowCol[0]->setProperty("Tag", cpn_shown ? QStringLiteral("1") : QStringLiteral("0"));
    lg.Cmd_ShowCol[1]->setChecked(aisle_shown);
    lg.Cmd_ShowCol[1]->setProperty("Tag", aisle_shown ? QStringLiteral("1") : QStringLiteral("0"));

    // 32.
    rp.ingred_btn_up = true;

    // 33.
    if (s.fnt_hld != 9) font_reset(s.fnt_hld);

    // 34. Splitter start values. The stored left is the bar's, which a move leaves 5 px left of
    // the grid (Frame1_MouseUp): the grid goes back 5 px right of it, and the tree 12 px left of
    // the grid as ever, so that a restart keeps the panes where the user left them.
    tree_w0 = split_x0 - px_to_twx(7);
    grid_w0 = Width() - split_x0 - px_to_twx(6);
    grid_left0 = split_x0 + px_to_twx(2);
    split_x0 = 0;
    layout_hold = true;

    // 35.
    lg.lv_resize();
    frame_refresh(0);

    // 36.
    set_tw_width(Frame1, px_to_twx(4));

    // 37. A maximised state is given before the window first shows (read at step 29): a
    // platform that maximises asynchronously would otherwise apply it late. A window manager
    // minimises only a window it has mapped: that state comes at step 42.
    // The size again, in the normal state still: the text size (step 33) may have changed the
    // menu bar's height that Height counts.
    set_Height(fit_h);
    set_Width(fit_w);
    stored_size_ = {Width(), Height()};
    if (state == 2) set_WindowState(2);
    show();
    keep_on_screen();
    if (state == 2) maximise_without_window_manager();

    // 38. Grid column widths.
    lg.set_column_widths(cpn_shown, aisle_shown);

    // 39.
    rp.set_recipe(s.arcp);

    // 40.
    set_tw_width(rp.ListIngred, px_to_twx(120));
    lg.set_header_widths();

    // 41.
    freize_refresh();
    layout_hold = false;
    if (s.lv_l_not_r) rp.VScroll1->hide();

    // 42. The stored window state, read at step 29.
    set_WindowState(state);

    // 43.
    lg.set_col_widths();

    // 44.
    mnu_view_cpn->setText((cpn_shown ? QStringLiteral("Hide ") : QStringLiteral("Show ")) +
                          QStringLiteral("coupon-expiry column"));
    mnu_view_aisle->setText((aisle_shown ? QStringLiteral("Hide ") : QStringLiteral("Show ")) +
                            QStringLiteral("aisle column"));

    // 45.
    lg.set_headers();
    set_tabstops();
    // The user starts in the tree the left pane shows.
    left_tree()->setFocus(Qt::OtherFocusReason);
    load_writes.commit();

    if (close_requested_) QTimer::singleShot(0, this, &QWidget::close);
}

void frmmain::show_stored_later() {
    if (form_loading_ || unloaded_) return;
    // What the refused action left in hand stays unstored, as the message said, and goes at once,
    // before the focus coming back from the message can leave an editor and store it: a grid row
    // and a line open in the recipe page's editors close on what is stored, so that nothing typed
    // after the message goes into an editor that the views' return would close. Typing on the
    // page stays there for its next save but is not saved here.
    grid().drop_row();
    page().drop_line();
    if (!show_stored_) {
        show_stored_ = new QTimer(this);
        show_stored_->setObjectName(QStringLiteral("show_stored"));
        show_stored_->setSingleShot(true);
        connect(show_stored_, &QTimer::timeout, this, [this] {
            // A row, line, title or body the user works in is theirs to leave: the fill below
            // closes the row and line and hides the page under the focus, so it waits until they
            // have left. A line clicked (the focus on its text) is hidden and shown again by the
            // fill and keeps the focus. The database is asked after, without waiting, so that
            // the window stays usable while the hold lasts, and its write lock is not taken while
            // the user works.
            if (grid().row_open() || page().in_use() || !database_free()) {
                show_stored_->start(500);
                return;
            }
            // The grid's fill shows the grid: the pane the user had comes back after it. A
            // recipe page without unsaved typing shows its stored lines again.
            const bool grid_shown = g().lv_l_not_r;
            // Covered by the grid for the while, the page drops the focus of the line clicked.
            const QPointer<QWidget> had = focusWidget();
            try {
                const QScopedValueRollback<bool> reading_only(showing_stored, true);
                const QScopedValueRollback<bool> keep(keeping_focus_, true);
                lists().set_mnu_lists();
                if (!grid_shown) {
                    g().lv_l_not_r = false;
                    l_r_refresh();
                }
                if (!page().edited())
                    page().set_recipe(g().arcp);
                else
                    page().restore_lines(); // the tips of the lines the refusal closed
            } catch (const app_error& e) {
                // A hold that lets readers in can still refuse what a fill writes (a list
                // marked active): the user has been told once; the return waits for the end.
                // A disk that refuses it gives no sign of its end: the views stay as they are,
                // rather than filled again and again while the disk stays full.
                if (held_elsewhere(e))
                    show_stored_->start(500);
                else if (!disk_refused(e))
                    throw;
            }
            if (had && !focusWidget() && had->isVisible() && had->isEnabled())
                had->setFocus(Qt::OtherFocusReason);
            keep_focus(); // when what had the focus stayed hidden
        });
    }
    if (!show_stored_->isActive()) show_stored_->start(0);
}

void frmmain::request_close() {
    if (!form_loading_) {
        if (!unloaded_) close();
        return;
    }
    // A box of the load (a second instance) waits for an answer that will not come; the window
    // has not shown yet, so there is nothing to store.
    if (QApplication::activeModalWidget())
        end_program(0);
    else
        close_requested_ = true;
}

void frmmain::paint_page_colour() {
    const QColor c(QRgb(g().page_rgb));
    lists().set_page_colour(c);
    grid().set_page_colour(c);
    stock().set_page_colour(c);
    page().set_page_colour(c);
}

void frmmain::Form_Resize() {
    if (WindowState() == 1 || !Toolbar1) return;
    {
        redraw_lock lock(this);
        frm_refresh();
        if (!g().lv_l_not_r) {
            const QTextEdit* Text1 = page().Text1;
            const long denom = Height() - 1000;
            // A window 1000 twips high or less cannot show a page worth scrolling.
            const double q =
                denom > 0 ? double(tw_top(Text1) + tw_height(Text1) + 200) / double(denom) : 0.0;
            if (q > 1) {
                page().show_scroll_bar();
                freize_rt[2]->show(); // the page edge
            }
        }
        grid().lv_resize();
        frm_refresh();
        grid().set_col_widths();
        grid().set_headers();
    }
    set_toolbar();
    // Only a size the user gave the normal window is stored: not the sizes that loading,
    // maximising or minimising give it, which would overwrite the normal size.
    const std::pair<long, long> size{Width(), Height()};
    if (!form_loading_ && WindowState() == 0 && size != stored_size_) {
        stored_size_ = size;
        write_pref(pk::fheight, QStringLiteral(" ") + QString::number(Height()));
        write_pref(pk::fwidth, QStringLiteral(" ") + QString::number(Width()));
    }
}

void frmmain::Form_Deactivate() {
    // A refusal's message taking the activation is not the page left: it stays edited until it is.
    if (refusal_shown()) return;
    page().save_edits();
}

void frmmain::Form_KeyDown(int key_code, int) {
    // Enter closes the grid's row editors when they are open; an Enter on the recipe page (the
    // pick list's) leaves the line's buttons alone.
    if (key_code == 13 && grid().desc_brdr->isVisible()) grid().lv_edit_off();
}

void frmmain::Form_DragOver(QWidget*, long, long, int state) {
    if (state != 1) return;
    g().drag_on = false;
    page().insert_ingred->hide();
    unsetCursor();
}

void frmmain::shutdown() {
    if (unloaded_) return;
    unloaded_ = true;
    // 1. The parts let go, before the window's state is written: the grid's open row and the
    // recipe page's open line are stored as leaving them would, an edited page is saved. What
    // another program's hold (or a full table) refuses now is dropped untold: the close asks
    // nothing and always ends, and nobody is left to try again.
    const std::function<void()> unloads[] = {
        [this] { lists().unload(); }, [this] { grid().unload(); }, [this] { stock().unload(); },
        [this] { rtree().unload(); }, [this] { page().unload(); }};
    for (const auto& unload : unloads) {
        try {
            unload();
        } catch (const app_error& e) {
            if (!refused(e)) throw;
        }
    }
    store_sizes_and_views();
    if (conn_is_open()) close_conn();
    if (lock_) lock_->release();
}

void frmmain::store_sizes_and_views() {
    const app_state& s = g();
    // The normal state's size, also when maximised or minimised: the next start gives it to the
    // normal state.
    const QSize normal = normal_size();
    write_pref(pk::fwidth, QString::number(width_of(normal.width())));
    write_pref(pk::fheight, QString::number(height_of(normal.height())));
    write_pref(pk::wstate, QString::number(WindowState()));
    write_pref(pk::tv_view, s.tv_l_not_r ? QStringLiteral("1") : QStringLiteral("0"));
    write_pref(pk::lv_view, s.lv_l_not_r ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmmain::store_window_state() {
    if (unloaded_ || form_loading_) return;
    page().edit_updt();
    store_sizes_and_views();
}

void frmmain::Form_Unload() {
    shutdown();
    // Every other window closes with the process, without its own close handling.
    end_program(0);
}

void frmmain::closeEvent(QCloseEvent* e) {
    e->accept();
    Form_Unload();
}

void frmmain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void frmmain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Activated with no control to give the focus back to (it went while a box was up).
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) keep_focus_later();
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() &&
        QApplication::activeWindow() && QApplication::activeWindow() != this)
        Form_Deactivate();
}

void frmmain::keyPressEvent(QKeyEvent* e) {
    const int shift = shift_code(e->modifiers());
    Form_KeyDown(e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ? 13 : e->key(), shift);
    QMainWindow::keyPressEvent(e);
}

void frmmain::set_tabstops() {
    // Keyboard movement between the parts' controls is done by their own key handlers.
    stock().set_tabstops();
    rtree().set_tabstops();
    grid().set_tabstops();
    lists().set_tabstops();
    page().set_tabstops();
}

} // namespace pt

// Start-up, window events and shutdown of the main window.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/app_paths.h"
#include "platform/boxes.h"
#include "platform/guards.h"
#include "platform/input_codes.h"
#include "platform/instance_lock.h"
#include "platform/pictures.h"
#include "platform/terminator.h"
#include "platform/toolbar.h"
#include "recipes/recipe_store.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace pt {

namespace {
short whole(const QString& text) {
    return short(to_int16(pref_number(text)));
}

// A print option must be a whole number; anything else gives its default.
short print_option(const QString& text, short def) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || v < -32768 || v > 32767) return def;
    return short(to_int16(v));
}

} // namespace

void frmmain::Form_Initialize() {
    VScroll1->raise();
    freize_top[1]->raise();
}

void frmmain::Form_Load() {
    app_state& s = g();
    form_loading_ = true;
    struct clear_flag {
        bool& f;
        ~clear_flag() { f = false; }
    } loading_guard{form_loading_};

    // 2. One instance per application folder.
    lock_ = std::make_unique<instance_lock>(app_folder());
    if (!lock_->acquire()) {
        lock_.reset();
        msg_box(QStringLiteral("A previous instance of Pantrova\ris already running"), ok_only,
                no_icon, QStringLiteral("Pantrova"));
        end_program(0);
    }

    // 3. The splash window.
    splash_ = new frmSplash;
    splash_->show();
    splash_->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // 4.
    s.loading = true;
    s.lv_array.assign(1, lv_row{});
    ing_flt_chng = {};

    // 5.
    for (QLabel* b : {imgedit, imgScratch})
        set_tw_geometry(b, tw_left(b), 0, px_to_twx(15), px_to_twy(15));
    imgScratch->setPixmap(bitmap(111));

    // 6.
    s.prn_size = whole(pref(pk::report_size, QStringLiteral("0")));
    s.page_color = whole(pref(pk::color, QStringLiteral("3")));
    if (s.page_color >= 0 && s.page_color <= 3)
        s.page_rgb = page_colour(s.page_color).rgb() & 0xffffffu;

    // 7. The 9-point pictures; font_reset replaces them for the other sizes.
    insert_ingred->setPixmap(bitmap(166 + s.page_color));
    listheader_sprtr[1]->hide();
    dtp_btn->setPixmap(bitmap(101));
    for (int i = 0; i < 3; ++i)
        flt_btn[i]->setPixmap(bitmap(147 + i));
    for (int i = 0; i < 2; ++i) { // the up buttons, then the down buttons
        qty_btn[i]->setPixmap(bitmap(i == 0 ? 150 : 156));
        aisle_btn[i]->setPixmap(bitmap(i == 0 ? 150 : 156));
    }

    // 8. Qt sizes windows by their client area; the frame is the window manager's.
    lborder = 0;
    tbheight = 0;

    // 9.
    ing_flt_left = px_to_twx(86);

    // 10.
    Listview1->setColumnCount(8);
    Listview1->setFrameShape(QFrame::NoFrame);

    // 11. First run.
    if (pref(pk::load, QStringLiteral("fail")) == QLatin1String("fail")) {
        try {
            set_reg();
        } catch (const app_error&) {
        }
    }

    // 12.
    s.fnt_hld = whole(pref(pk::font, QStringLiteral("9")));
    Toolbar1->set_image_list(toolbar_picture);

    // 13. The size button's direction.
    set_size_direction(s.fnt_hld < 12);

    // 14. Column toggles.
    set_tw_width(Cmd_ShowCol[0], px_to_twx(40));
    set_tw_width(Cmd_ShowCol[1], px_to_twx(38));
    set_tw_left(Cmd_ShowCol[1],
                tw_left(Listview1) + tw_width(Listview1) - px_to_twx(3) - tw_width(Cmd_ShowCol[1]));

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

    // 18. The database; a failure ends the start-up in the fatal-error box.
    open_conn(app_folder());

    // 19.
    s.alist = whole(pref(pk::alist, QStringLiteral("0")));
    s.show_all = pref(pk::s_all, QStringLiteral("0")) == QLatin1String("1");
    s.arcp = whole(pref(pk::arcp, QStringLiteral("0")));

    // 20.
    set_tw_width(Listview1, px_to_twx(234));
    ctl_ct_hld = short(control_count() - 3);

    // 21. set_mnu_lists builds the list menu and fills the grid: waits for the shopping lists.

    // 22.
    if (s.arcp < 1) {
        s.arcp_name.clear();
    } else {
        if (const auto name = recipe_name(s.arcp)) s.arcp_name = name->trimmed();
    }

    // 23.
    layout_hold = true;
    {
        QFont f = ingred[0]->font();
        f.setPointSize(s.fnt_hld);
        ingred[0]->setFont(f);
    }

    // 24. Tree orders. tv_load waits for the stock tree, recip_load for the recipe tree.
    s.sort_alpha = pref(pk::sort, QStringLiteral("cat")) == QLatin1String("alpha");
    s.sort_alpha_r = pref(pk::sort_r, QStringLiteral("cat")) == QLatin1String("alpha");
    mnu_view_sort_alpha->setChecked(s.sort_alpha);
    mnu_view_sort_cat->setChecked(!s.sort_alpha);
    mnu_view_sort_alpha_r->setChecked(s.sort_alpha_r);
    mnu_view_sort_cat_r->setChecked(!s.sort_alpha_r);
    s.loading = false;

    // 25.
    s.lv_l_not_r = pref_number(pref(pk::lv_view, QStringLiteral("1"))) == 1;
    s.tv_l_not_r = pref_number(pref(pk::tv_view, QStringLiteral("1"))) == 1;

    // 26.
    set_sort_btn();
    l_r_refresh();
    if (!s.tv_l_not_r) view_rcps();

    // 27.
    set_WindowState(2);
    if (splash_) {
        splash_->hide();
        splash_->deleteLater();
        splash_ = nullptr;
    }

    // 28. Print options; one that is not a number gives its default.
    s.prn_opts[0] = 0;
    s.prn_opts[1] = print_option(pref(pk::report_sort, QStringLiteral("1")), 1);
    s.prn_opts[2] = print_option(pref(pk::report_col_ct, QStringLiteral("2")), 2);
    s.prn_opts[3] = print_option(pref(pk::report_active, QStringLiteral("1")), 1);

    // 29.
    set_tw_left(Frame1, long(pref_number(pref(pk::seprtr, QString::number(px_to_twx(267))))));
    split_x0 = tw_left(Frame1);

    // 30. The size of the normal state.
    const long h = long(pref_number(pref(pk::fheight, QString::number(px_to_twx(414)))));
    const long w = long(pref_number(pref(pk::fwidth, QString::number(px_to_twx(600)))));
    set_Height(h);
    set_Width(w);
    stored_size_ = {Width(), Height()};

    // 31.
    const bool cpn_shown = pref(pk::cpn, QStringLiteral("0")) == QLatin1String("0");
    const bool aisle_shown = pref(pk::aisle, QStringLiteral("0")) == QLatin1String("0");
    Cmd_ShowCol[0]->setChecked(cpn_shown);
    Cmd_ShowCol[0]->setProperty("Tag", cpn_shown ? QStringLiteral("1") : QStringLiteral("0"));
    Cmd_ShowCol[1]->setChecked(aisle_shown);
    Cmd_ShowCol[1]->setProperty("Tag", aisle_shown ? QStringLiteral("1") : QStringLiteral("0"));

    // 32.
    ingred_btn_up = true;

    // 33.
    if (s.fnt_hld != 9) font_reset(s.fnt_hld);

    // 34. Splitter start values.
    tree_w0 = split_x0 - px_to_twx(4);
    grid_w0 = Width() - split_x0 - px_to_twx(6);
    grid_left0 = split_x0 + px_to_twx(5);
    split_x0 = 0;
    layout_hold = true;

    // 35. lv_resize waits for the shopping lists.
    frame_refresh(0);

    // 36.
    set_tw_width(Frame1, px_to_twx(4));

    // 37. The stored state (step 42) is given before the window first shows: a platform that
    // maximises asynchronously would otherwise apply the load-time maximise after it.
    int state = whole(pref(pk::wstate, QStringLiteral("0")));
    if (state < 0 || state > 2) state = 0;
    set_WindowState(state);
    show();
    if (state == 2) maximise_without_window_manager();

    // 38. Grid column widths.
    const auto tw_cols = [&](int col, long tw) {
        Listview1->setColumnWidth(col, int(round_even(double(tw) / twips_per_pixel_x())));
    };
    tw_cols(0, px_to_twx(18));
    tw_cols(1, px_to_twx(18));
    tw_cols(2, 202);
    tw_cols(3, 202);
    tw_cols(4, px_to_twx(36));
    tw_cols(5, cpn_shown ? px_to_twx(18) : 1);
    tw_cols(6, cpn_shown ? px_to_twx(80) : 1);
    tw_cols(7, aisle_shown ? px_to_twx(36) : 1);

    // 39. set_recipe(arcp) waits for the recipe page.

    // 40.
    set_tw_width(ListIngred, px_to_twx(120));
    const std::pair<int, long> header_widths[] = {{3, 78}, {2, 25}, {0, 92}};
    for (const auto& [i, px] : header_widths) {
        set_tw_width(listheader_lbl[i], px_to_twx(px));
        set_tw_width(listheaderlbl[i], px_to_twx(px));
    }

    // 41.
    freize_refresh();
    layout_hold = false;
    if (s.lv_l_not_r) VScroll1->hide();

    // 42. The stored window state, read at step 37.
    set_WindowState(state);

    // 43. set_col_widths waits for the shopping lists.

    // 44.
    mnu_view_cpn->setText((cpn_shown ? QStringLiteral("Hide ") : QStringLiteral("Show ")) +
                          QStringLiteral("coupon-expiry column"));
    mnu_view_aisle->setText((aisle_shown ? QStringLiteral("Hide ") : QStringLiteral("Show ")) +
                            QStringLiteral("aisle column"));

    // 45. set_headers waits for the shopping lists.
    set_tabstops();
}

void frmmain::paint_page_colour() {
    const QColor c(QRgb(g().page_rgb));
    auto paint = [&](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        p.setColor(QPalette::Base, c);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    for (QWidget* w :
         std::initializer_list<QWidget*>{frmCreateList, txtCreateList, frmEditDel, flt_btn[1],
                                         flt_btn[0], Listview1, Listview1->viewport(), imgScratch,
                                         imgedit, Frame4, Frame3, ingred[0], lite[0], Text1, title})
        paint(w);
}

void frmmain::Form_Resize() {
    if (WindowState() == 1 || !Toolbar1) return;
    {
        redraw_lock lock(this);
        frm_refresh();
        if (!g().lv_l_not_r) {
            const long denom = Height() - 1000;
            // A window 1000 twips high or less cannot show a page worth scrolling.
            const double q =
                denom > 0 ? double(tw_top(Text1) + tw_height(Text1) + 200) / double(denom) : 0.0;
            if (q > 1) {
                // get_scroll_scale waits for the recipe page; freize_rt(2) shows the page edge.
                freize_rt[2]->show();
            }
        }
        // lv_resize waits for the shopping lists.
        frm_refresh();
        // set_col_widths and set_headers wait for the shopping lists.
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
    // edit_updt saves an edited recipe page: waits for the recipe page.
}

void frmmain::Form_KeyDown(int key_code, int) {
    // Enter with the row editors open closes them (lv_edit_off): waits for the shopping lists.
    (void)key_code;
}

void frmmain::Form_DragOver(QWidget*, long, long, int state) {
    if (state != 1) return;
    g().drag_on = false;
    insert_ingred->hide();
    unsetCursor();
}

void frmmain::shutdown() {
    if (unloaded_) return;
    unloaded_ = true;
    app_state& s = g();
    // 1. edit_updt saves an edited recipe page: waits for the recipe page.
    write_pref(pk::fwidth, QString::number(Width()));
    write_pref(pk::fheight, QString::number(Height()));
    write_pref(pk::wstate, QString::number(WindowState()));
    write_pref(pk::tv_view, s.tv_l_not_r ? QStringLiteral("1") : QStringLiteral("0"));
    write_pref(pk::lv_view, s.lv_l_not_r ? QStringLiteral("1") : QStringLiteral("0"));
    if (conn_is_open()) close_conn();
}

void frmmain::Form_Unload() {
    shutdown();
    // Every other window closes with the process, without its own close handling.
    end_program(0);
}

void frmmain::closeEvent(QCloseEvent* e) {
    e->accept();
    try {
        Form_Unload();
    } catch (const program_ended&) {
        // A replaced terminator (tests) stops here instead of ending the process.
    }
}

void frmmain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void frmmain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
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
    // Keyboard movement between these controls is done by their own key handlers.
    const std::vector<QWidget*> off = {ing_flt_txtQty,
                                       ing_flt_txtMeasure,
                                       ing_flt_txtItem,
                                       ing_flt_txtDesc,
                                       imgedit,
                                       imgScratch,
                                       TreeView1[0],
                                       TreeView1[1],
                                       Listview1,
                                       Text1,
                                       title,
                                       VScroll1,
                                       insert_ingred,
                                       listheader_sprtr[0],
                                       listheader_sprtr[1],
                                       listheaderlbl[0],
                                       listheaderlbl[1],
                                       listheaderlbl[2],
                                       listheaderlbl[3],
                                       listheaderlbl[4],
                                       txtCreateList,
                                       Cmd_ShowCol[0],
                                       Cmd_ShowCol[1],
                                       listheader[0],
                                       listheader[2],
                                       listheader[3],
                                       Text2,
                                       ListIngred,
                                       cpn_bkgrnd,
                                       cpn_brdr,
                                       dtp_btn,
                                       MonthView1,
                                       flt_btn[0],
                                       flt_btn[1],
                                       flt_btn[2],
                                       Check1[0],
                                       lite[0],
                                       ingred[0],
                                       aisle_btn[0],
                                       aisle_btn[1],
                                       qty_btn[0],
                                       qty_btn[1],
                                       chck_box,
                                       dp_brdr,
                                       aisle_brdr,
                                       desc_brdr,
                                       qty_brdr};
    for (QWidget* w : off)
        w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
}

} // namespace pt

// Pane geometry, the splitter and the edge lines of the main window.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "core/shared.h"
#include "lists/col_splitter.h"
#include "lists/list_grid.h"
#include "platform/guards.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_tree.h"

#include <QMouseEvent>

namespace pt {

namespace {
// A width cut down to a whole number of screen pixels.
long whole_pixels(long w) {
    const long t = round_even(twips_per_pixel_x());
    const long wr = w;
    return t > 0 ? w - (wr % t) : w;
}

} // namespace

void frmmain::frame_refresh(double X) {
    list_grid& lg = grid();
    recipe_page& rp = page();
    // 1. The tree is never narrower than 13 px.
    if (tree_w0 - (split_x0 - X) < px_to_twx(13)) {
        split_x0 = tree_w0 - px_to_twx(13);
        X = 0;
    }
    const long d = long(round_even(split_x0 - X));
    // 2.
    stock().fit_width(tree_w0 - d);
    rtree().fit_width(tree_w0 - d);
    // 3.
    long w = whole_pixels(grid_w0 + split_x0 - long(round_even(X)) - px_to_twx(6));
    if (w < px_to_twx(220)) w = px_to_twx(220);
    set_tw_width(lg.Listview1, w);
    // 4.
    set_tw_left(lg.Listview1, grid_left0 - d + px_to_twx(3));
    // 5.
    freize_refresh();
    // 6. Ingredient lines, and the text below them.
    rp.lay_out_lines();
    // 7.
    rp.place_scroll_bar(tw_left(lg.Listview1) + tw_width(lg.Listview1));
    rp.VScroll1->raise();
    place_page_edge();
    // 10.
    if (!g().lv_l_not_r) rp.scroll_to_top();
    // 11.
    rp.fit_text_height();
    // 12.
    lg.lv_edit_off();
    lg.set_col_widths();
    lg.set_headers();
}

void frmmain::frm_refresh() {
    list_grid& lg = grid();
    recipe_page& rp = page();
    // 1.
    set_toolbar();
    // 2.
    const long W =
        round_even(double(Width() - 2 * lborder - tw_width(stock().TreeView1) - px_to_twx(20)));
    // 3.
    lg.even_cols();
    // 4.
    if (W < px_to_twx(400) && !layout_hold) shift_splitter(W);
    // 5. No 220 px minimum here; a negative width is taken as none.
    set_tw_width(lg.Listview1, whole_pixels(std::max(0L, W)));
    // 6.
    freize_refresh();
    // 7.
    rp.follow_grid(tw_left(rp.Frame4), tw_width(lg.Listview1));
    set_tw_left(TabStrip1[1], tw_left(lg.Listview1) - px_to_twx(1));
    set_tw_width(TabStrip1[1], tw_width(lg.Listview1));
    // 8 to 12. The page's lines, title, text and floating editors. A line wraps onto other rows
    // at another width: the lines are laid out again, and the body below them.
    rp.fit_width();
    rp.place_scroll_bar(tw_left(lg.Listview1) + tw_width(lg.Listview1));
    place_page_edge();
    if (!g().lv_l_not_r) rp.scroll_to_top();
    rp.fit_text_height();
    // 13.
    lg.lv_edit_off();
    lg.set_col_widths();
    lg.set_headers();
}

// The page's right edge line stands at the scroll bar's right edge.
void frmmain::place_page_edge() {
    const QScrollBar* bar = page().VScroll1;
    freize_rt[2]->set_X1(tw_left(bar) + tw_width(bar));
    freize_rt[2]->set_X2(tw_left(bar) + tw_width(bar));
}

void frmmain::set_pane_heights() {
    if (Height() <= 1680) return;
    const long avail = Height() - 2 * lborder - tbheight;
    const long e = g().fnt_hld == 10 ? 38 : g().fnt_hld == 12 ? 42 : 36;
    const long avail_px = pixels_y(avail);
    // Heights are taken in pixels from avail, so that no control gets a negative size.
    stock().fit_height(avail_px, e);
    rtree().fit_height(avail_px, e);
    set_tw_top(rtree().TreeView1, tw_top(stock().TreeView1));
    const auto* lv = grid().Listview1;
    grid().fit_height(avail_px, e);
    freize_lft[1]->set_Y2(tw_top(lv) + tw_height(lv) + px_to_twx(1));
    freize_rt[1]->set_Y2(tw_top(lv) + tw_height(lv) + px_to_twx(1));
    page().fit_height(avail_px, e);
    set_tw_height(Frame1, std::max(0L, px_to_twy(avail_px - (e + 78))));
    const QScrollBar* bar = page().VScroll1;
    freize_rt[2]->set_Y1(tw_top(bar));
    freize_rt[2]->set_Y2(tw_top(bar) + tw_height(bar));
}

void frmmain::freize_refresh() {
    const auto* Listview1 = grid().Listview1;
    const QFrame* Frame4 = page().Frame4;
    const long tree_w = tw_width(stock().TreeView1);
    // 1. The recipe page follows the grid.
    page().follow_grid(tw_left(Listview1), tw_width(Listview1));
    // 2. Edge lines.
    const long right = Width() - 2 * lborder;
    freize_top[0]->set_X2(tree_w);
    freize_top[1]->set_X1(tw_left(Listview1) - px_to_twx(1));
    freize_top[1]->set_X2(right - px_to_twx(9));
    freize_top[2]->set_X1(tw_left(Listview1) - px_to_twx(1));
    freize_top[2]->set_X2(right - px_to_twx(9));
    freize_top[2]->set_Y1(tw_top(Frame4) + tw_height(Frame4) + px_to_twx(1));
    freize_top[2]->set_Y2(tw_top(Frame4) + tw_height(Frame4) + px_to_twx(1));
    freize_top[2]->show();
    if (!g().lv_l_not_r) freize_top[2]->raise();
    freize_rt[0]->set_X1(tree_w + 40);
    freize_rt[0]->set_X2(tree_w + 40);
    freize_rt[1]->set_X1(right - px_to_twx(7));
    freize_rt[1]->set_X2(right - px_to_twx(7));
    freize_rt[1]->set_Y2(tw_top(Listview1) + tw_height(Listview1) + px_to_twx(7));
    freize_rt[1]->raise();
    freize_lft[1]->set_X1(tw_left(Listview1) - px_to_twx(1));
    freize_lft[1]->set_X2(tw_left(Listview1) - px_to_twx(1));
    freize_lft[1]->set_Y2(tw_top(Listview1) + tw_height(Listview1) + px_to_twx(7));
    // 3. Tab strips.
    set_tw_width(TabStrip1[0], tree_w - px_to_twx(2));
    set_tw_left(TabStrip1[1], tw_left(Listview1) - px_to_twx(1));
    set_tw_width(TabStrip1[1], tw_width(Listview1) + px_to_twx(1));
    // 4.
    set_tab_captions();
    // 5.
    Frame1->raise();
}

void frmmain::shift_splitter(long W) {
    // 1. The right pane is meant to become 398 px wide.
    const long s = -((px_to_twx(400) - W) - px_to_twx(2));
    auto* Listview1 = grid().Listview1;
    // 2.
    grid().set_shared_widths(115);
    // 3.
    tree_w0 = tw_width(stock().TreeView1);
    split_left0 = tw_left(Frame1);
    grid_w0 = tw_width(Listview1);
    grid_left0 = tw_left(Listview1) - px_to_twx(3);
    split_x0 = 0;
    // 4.
    frame_refresh(double(s));
    // 5.
    set_tw_left(frame2, split_left0 + s);
    frame2->hide();
    // 6.
    set_tw_left(Frame1, tw_left(Listview1) - px_to_twx(6));
    // 7.
    write_pref(pk::seprtr, QStringLiteral(" ") + QString::number(tw_left(Frame1)));
    // 8.
    grid().lv_resize();
}

void frmmain::Frame1_MouseDown(int, int, long X, long) {
    list_grid& lg = grid();
    const auto* Listview1 = lg.Listview1;
    page().Text1->setFocus(); // none while the grid covers the page: the focus stays
    split_x0 = X;
    tree_w0 = tw_width(stock().TreeView1);
    split_left0 = tw_left(Frame1);
    grid_w0 = tw_width(Listview1) + px_to_twx(6);
    grid_left0 = tw_left(Listview1) - px_to_twx(3);
    split_drag = true;
    frame2->raise();
    frame2->show();
    set_tw_left(frame2, tw_left(Frame1) + X - px_to_twx(45));
    set_tw_top(frame2, tw_top(Frame1));
    set_tw_height(frame2, std::max(0L, tw_height(Frame1) - px_to_twx(4)));
    set_tw_width(frame2, tw_width(Frame1));
    set_tw_width(page().Text1, tw_width(page().Frame4) - px_to_twx(40));
    lg.sprtr->note_widths(); // twips, as the header's splitter takes them
}

void frmmain::Frame1_MouseMove(int, int, long X, long) {
    if (!split_drag) return;
    // 2. The ghost stops following once its left is within 3,500 twips of the right edge.
    if (tw_left(frame2) + 3500 < Width()) {
        set_tw_left(frame2, split_left0 + X - px_to_twx(1));
        if (!g().lv_l_not_r) page().Frame3->update();
    }
    // 3. Right-edge snap.
    if (tw_left(frame2) + px_to_twx(383) >= Width()) {
        redraw_lock lock(this);
        frame_refresh(double(Width() - px_to_twx(390) - tw_left(Frame1)));
        Frame1->setCursor(Qt::ArrowCursor);
        split_drag = false;
        set_tw_left(frame2, Width() - px_to_twx(403));
        frame2->hide();
        set_tw_left(Frame1, Width() - px_to_twx(390));
        write_pref(pk::seprtr, QStringLiteral(" ") + QString::number(tw_left(Frame1)));
        grid().lv_resize();
    }
}

void frmmain::Frame1_MouseUp(int, int, long X, long) {
    // Released just left of the bar: the move is cancelled.
    if (-px_to_twx(13) < X && X < 0) {
        split_drag = false;
        set_tw_left(frame2, tw_left(Frame1));
        frame2->hide();
        return;
    }
    redraw_lock lock(this);
    if (split_drag) frame_refresh(double(X));
    split_drag = false;
    frame2->hide();
    set_tw_left(Frame1, tw_left(grid().Listview1) - px_to_twx(5));
    write_pref(pk::seprtr, QStringLiteral(" ") + QString::number(tw_left(Frame1)));
    grid().lv_resize();
    Frame1->setCursor(Qt::SizeHorCursor);
}

} // namespace pt

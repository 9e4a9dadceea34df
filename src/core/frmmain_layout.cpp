// Pane geometry, the splitter and the edge lines of the main window.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/guards.h"

#include <QMouseEvent>

namespace pt {

namespace {
// A width cut down to a whole number of screen pixels.
long whole_pixels(long w) {
    // The width loses its remainder modulo the twips per pixel, after round_even. For example,
    // with 15 twips per pixel, 3010 becomes 3000. If the rounded value is not positive, the width
    // is returned unchanged.
    const long t = round_even(twips_per_pixel_x());
    const long wr = w;
    return t > 0 ? w - (wr % t) : w;
}

// The two letter counts at the head of an ingredient line's Tag ("c1^c2^...").
std::pair<long, long> tag_counts(const QWidget* line) {
    // The Tag is split on '^', and the first two parts pass through pref_number and round_even. A
    // missing part counts as 0, so "12^3^…" gives (12, 3), and an empty Tag gives (0, 0).
    const QStringList parts = line->property("Tag").toString().split('^');
    const long c1 = parts.size() > 0 ? round_even(pref_number(parts[0])) : 0;
    const long c2 = parts.size() > 1 ? round_even(pref_number(parts[1])) : 0;
    return {c1, c2};
}
} // namespace

// Every character, capital or not, is given the width of two pixels. The wrapped row count is the
// total width rounded by round_even, plus one row. For example, 200 characters at 30 twips each on
// a 3000-twip line give 2, so the line takes 3 rows. A width of 0 or less gives 1 row, so nothing
// is divided by zero.
long frmmain::ingred_rows(long c1, long c2, long W) {
    if (W <= 0) return 1;
    const double n = double(c1) / double(W) * double(px_to_twx(2)) +
                     double(c2) / double(W) * double(px_to_twx(2));
    return round_even(n) + 1;
}

// The line's height is rows times the height of one row. Its top comes from its index i and from
// a, the extra rows of the lines above it. For example, at size 10 with i = 2 and a = 1, the top
// is 96 px. check_dy moves only the check box, and only at sizes other than 12.
void frmmain::place_ingred_line(long i, long rows, long a, long check_dy) {
    // The height at 12 points is in horizontal twips, as the page has always laid it out.
    if (g().fnt_hld == 12) {
        set_tw_height(ingred[i], rows * px_to_twx(17));
        set_tw_top(ingred[i], px_to_twy(27 * i + 40 + 23 * a));
        set_tw_top(lite[i], px_to_twy(27 * i + 43 + 23 * a));
        set_tw_top(Check1[i], px_to_twy(27 * i + 43 + 23 * a));
    } else {
        set_tw_height(ingred[i], rows * px_to_twy(20));
        set_tw_top(ingred[i], px_to_twy(20 * i + 40 + 16 * a));
        set_tw_top(lite[i], px_to_twy(20 * i + 40 + 16 * a));
        set_tw_top(Check1[i], px_to_twy(20 * i + 40 + check_dy + 16 * a));
    }
}

// Lays the window out again for splitter position X, measured against split_x0 and the widths
// saved when the drag began or in shift_splitter. The tree loses d = split_x0 - X and the grid
// moves left by the same amount; when X is beyond split_x0, d is negative, so the tree grows and
// the grid moves right.
void frmmain::frame_refresh(double X) {
    const short fnt = g().fnt_hld;
    // 1. The tree is never narrower than 13 px.
    if (tree_w0 - (split_x0 - X) < px_to_twx(13)) {
        split_x0 = tree_w0 - px_to_twx(13);
        X = 0;
    }
    const long d = long(round_even(split_x0 - X));
    // 2.
    for (QTreeWidget* t : TreeView1)
        set_tw_width(t, tree_w0 - d);
    // 3.
    long w = whole_pixels(grid_w0 + split_x0 - long(round_even(X)) - px_to_twx(6));
    if (w < px_to_twx(220)) w = px_to_twx(220);
    set_tw_width(Listview1, w);
    // 4.
    set_tw_left(Listview1, grid_left0 - d + px_to_twx(3));
    // 5.
    freize_refresh();
    // 6. Ingredient lines.
    const long n = (control_count() - ctl_ct_hld) / 3;
    const long last = n - 1;
    const long page_w = tw_width(Frame4);
    // A single line on a page wider than 40 px just takes the page width less 40 px, and its rows
    // are not counted again. In every other case each line gets the page width less 80 px, and its
    // rows are counted again from its Tag.
    if (page_w > px_to_twx(40) && last < 1) {
        set_tw_width(ingred[0], page_w - px_to_twx(40));
    } else {
        // added_lines is reset here, so it counts only the rows that this pass lays out.
        added_lines = 0;
        for (long i = 0; i <= last && i < long(ingred.size()); ++i) {
            const auto [c1, c2] = tag_counts(ingred[i]);
            set_tw_width(ingred[i], page_w - px_to_twx(80));
            const long rows = ingred_rows(c1, c2, tw_width(ingred[i]));
            added_lines += rows - 1;
            place_ingred_line(i, rows, added_lines, 1);
        }
    }
    // 7.
    set_tw_left(VScroll1, tw_left(Listview1) + tw_width(Listview1) - tw_width(VScroll1));
    VScroll1->raise();
    // The right edge line is a vertical line along the scroll bar's right edge.
    freize_rt[2]->set_X1(tw_left(VScroll1) + tw_width(VScroll1));
    freize_rt[2]->set_X2(tw_left(VScroll1) + tw_width(VScroll1));
    // 8.
    set_tw_top(Text1,
               fnt == 12 ? n * 400 + 1000 + added_lines * 350 : n * 300 + 1000 + added_lines * 250);
    // 9.
    set_tw_width(Text1, page_w - px_to_twx(40));
    set_tw_width(title, page_w - px_to_twx(40));
    // 10.
    if (!g().lv_l_not_r) {
        set_tw_top(Frame3, 0);
        VScroll1->setValue(0);
    }
    // 11.
    if (tw_height(Frame4) - px_to_twy(13) > tw_top(Text1))
        set_tw_height(Text1, tw_height(Frame4) - tw_top(Text1) - px_to_twy(13));
    else
        set_tw_height(Text1, px_to_twy(16));
    // 12. lv_edit_off, set_col_widths and set_headers wait for the shopping lists.
    place_show_col_toggles();
}

// Fits the panes to the window's width. W is what is left after both borders, the tree and 20 px.
// Below 400 px, and only when no layout hold is on, shift_splitter first moves the bar left.
void frmmain::frm_refresh() {
    // 1.
    set_toolbar();
    // 2.
    const long W =
        round_even(double(Width() - 2 * lborder - tw_width(TreeView1[0]) - px_to_twx(20)));
    // 3. even_cols waits for the shopping lists.
    // 4.
    if (W < px_to_twx(400) && !layout_hold) shift_splitter(W);
    // 5. No 220 px minimum here; a negative width is taken as none.
    set_tw_width(Listview1, whole_pixels(std::max(0L, W)));
    // 6.
    freize_refresh();
    // 7.
    set_tw_width(Frame4, tw_width(Listview1));
    set_tw_width(Frame3, tw_width(Listview1));
    set_tw_left(TabStrip1[1], tw_left(Listview1) - px_to_twx(1));
    set_tw_width(TabStrip1[1], tw_width(Listview1));
    // 8.
    const long page_w = tw_width(Frame4);
    // Unlike frame_refresh, both cases here give the lines the page width less 80 px.
    const long last = (control_count() - ctl_ct_hld) / 3 - 1;
    if (page_w > px_to_twx(40) && last < 1)
        set_tw_width(ingred[0], page_w - px_to_twx(80));
    else
        for (long i = 0; i <= last && i < long(ingred.size()); ++i)
            set_tw_width(ingred[i], page_w - px_to_twx(80));
    // 9.
    set_tw_width(title, page_w - px_to_twx(40));
    set_tw_left(VScroll1, tw_left(Listview1) + tw_width(Listview1) - tw_width(VScroll1));
    freize_rt[2]->set_X1(tw_left(VScroll1) + tw_width(VScroll1));
    freize_rt[2]->set_X2(tw_left(VScroll1) + tw_width(VScroll1));
    // 10.
    set_tw_width(Text1, page_w - px_to_twx(40));
    // 11.
    if (!g().lv_l_not_r) {
        set_tw_top(Frame3, 0);
        VScroll1->setValue(0);
    }
    // 12.
    const long flt_w = page_w - px_to_twx(106);
    // The four filter boxes share the page width less 106 px in shares of 12.4, 24, 28 and 30
    // percent, each cut to a whole twip. For example, 6000 twips give 744, 1440, 1680 and 1800.
    set_tw_width(ing_flt_txtQty, long(flt_w * 0.124));
    set_tw_width(ing_flt_txtMeasure, long(flt_w * 0.24));
    set_tw_width(ing_flt_txtDesc, long(flt_w * 0.28));
    set_tw_width(ing_flt_txtItem, long(flt_w * 0.3));
    // 13. lv_edit_off, set_col_widths and set_headers wait for the shopping lists.
    place_show_col_toggles();
}

// Sets the pane heights only when the window is taller than 1680 twips. The extra e grows with the
// size: 36, 38 and 42 px for sizes 9, 10 and 12. For example, with 500 px available at size 10,
// the trees become 500 - 116 = 384 px high.
void frmmain::set_pane_heights() {
    if (Height() <= 1680) return;
    const long avail = Height() - 2 * lborder - tbheight;
    const long e = g().fnt_hld == 10 ? 38 : g().fnt_hld == 12 ? 42 : 36;
    const long avail_px = round_even(double(avail) / twips_per_pixel_y());
    auto vpx = [&](long px) { return std::max(0L, px_to_twy(px)); };
    // Heights below are taken in pixels from avail, so that no control gets a negative size.
    set_tw_height(TreeView1[0], vpx(avail_px - (e + 78)));
    set_tw_height(TreeView1[1], vpx(avail_px - (e + 78)));
    set_tw_top(TreeView1[1], tw_top(TreeView1[0]));
    // The grid loses the header's height in pixels plus e + 79 px.
    const long h = round_even(double(tw_height(listheader[0])) / twips_per_pixel_y() + e + 79);
    set_tw_height(Listview1, vpx(avail_px - h));
    // The left and right edge lines end 1 px below the grid.
    freize_lft[1]->set_Y2(tw_top(Listview1) + tw_height(Listview1) + px_to_twx(1));
    freize_rt[1]->set_Y2(tw_top(Listview1) + tw_height(Listview1) + px_to_twx(1));
    set_tw_height(Frame3, vpx(avail_px - (e + 81)));
    set_tw_height(Frame4, vpx(avail_px - (e + 81)));
    set_tw_height(Frame1, vpx(avail_px - (e + 78)));
    set_tw_height(VScroll1, vpx(avail_px - (e + 81)));
    freize_rt[2]->set_Y1(tw_top(VScroll1));
    freize_rt[2]->set_Y2(tw_top(VScroll1) + tw_height(VScroll1));
}

// Ties the recipe frames to the grid, places the edge lines around the tree and the grid, and
// sizes the tab strips. Frame4 is placed first, because the bottom line freize_top[2] is set from
// Frame4's bottom. Frame1 is raised last, so the splitter bar stays above the other controls.
void frmmain::freize_refresh() {
    // 1. The recipe page follows the grid.
    set_tw_left(Frame4, tw_left(Listview1));
    set_tw_width(Frame4, tw_width(Listview1));
    set_tw_width(Frame3, tw_width(Listview1));
    // 2. Edge lines.
    const long right = Width() - 2 * lborder;
    freize_top[0]->set_X2(tw_width(TreeView1[0]));
    freize_top[1]->set_X1(tw_left(Listview1) - px_to_twx(1));
    freize_top[1]->set_X2(right - px_to_twx(9));
    freize_top[2]->set_X1(tw_left(Listview1) - px_to_twx(1));
    freize_top[2]->set_X2(right - px_to_twx(9));
    freize_top[2]->set_Y1(tw_top(Frame4) + tw_height(Frame4) + px_to_twx(1));
    freize_top[2]->set_Y2(tw_top(Frame4) + tw_height(Frame4) + px_to_twx(1));
    freize_top[2]->show();
    // On the recipe page, the bottom line is raised above the page.
    if (!g().lv_l_not_r) freize_top[2]->raise();
    freize_rt[0]->set_X1(tw_width(TreeView1[0]) + 40);
    freize_rt[0]->set_X2(tw_width(TreeView1[0]) + 40);
    freize_rt[1]->set_X1(right - px_to_twx(7));
    freize_rt[1]->set_X2(right - px_to_twx(7));
    freize_rt[1]->set_Y2(tw_top(Listview1) + tw_height(Listview1) + px_to_twx(7));
    freize_rt[1]->raise();
    freize_lft[1]->set_X1(tw_left(Listview1) - px_to_twx(1));
    freize_lft[1]->set_X2(tw_left(Listview1) - px_to_twx(1));
    freize_lft[1]->set_Y2(tw_top(Listview1) + tw_height(Listview1) + px_to_twx(7));
    // 3. Tab strips.
    set_tw_width(TabStrip1[0], tw_width(TreeView1[0]) - px_to_twx(2));
    set_tw_left(TabStrip1[1], tw_left(Listview1) - px_to_twx(1));
    set_tw_width(TabStrip1[1], tw_width(Listview1) + px_to_twx(1));
    // 4.
    set_tab_captions();
    // 5.
    Frame1->raise();
}

// Moves the bar left so that the right pane gets about 398 px, for a window W that is too narrow.
// s = W - 400 px + 2 px is negative there; for example, W = 300 px gives s = -98 px. The saved
// origin is set to 0 first, so frame_refresh(s) takes s as the offset.
void frmmain::shift_splitter(long W) {
    // 1. The right pane is meant to become 398 px wide.
    const long s = -((px_to_twx(400) - W) - px_to_twx(2));
    // 2.
    Listview1->setColumnWidth(2, 115);
    Listview1->setColumnWidth(3, 115);
    // 3.
    tree_w0 = tw_width(TreeView1[0]);
    split_left0 = tw_left(Frame1);
    // Unlike the drag, this saved grid width does not include the bar's 6 px, which frame_refresh
    // takes off.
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
    // 8. lv_resize waits for the shopping lists.
}

// Starts a drag of the splitter bar. Only X is used: it is in twips and measured from the bar. The
// method saves the current widths and lefts that frame_refresh measures against, and shows the
// ghost frame2 at the bar.
void frmmain::Frame1_MouseDown(int, int, long X, long) {
    Text1->setFocus();
    split_x0 = X;
    tree_w0 = tw_width(TreeView1[0]);
    split_left0 = tw_left(Frame1);
    // The bar's 6 px are added back here, because frame_refresh takes them off.
    grid_w0 = tw_width(Listview1) + px_to_twx(6);
    grid_left0 = tw_left(Listview1) - px_to_twx(3);
    split_drag = true;
    frame2->raise();
    frame2->show();
    set_tw_left(frame2, tw_left(Frame1) + X - px_to_twx(45));
    set_tw_top(frame2, tw_top(Frame1));
    set_tw_height(frame2, std::max(0L, tw_height(Frame1) - px_to_twx(4)));
    set_tw_width(frame2, tw_width(Frame1));
    set_tw_width(Text1, tw_width(Frame4) - px_to_twx(40));
    // The widths of columns 2 and 3 are kept as they were when the drag began.
    desc_col_w = Listview1->columnWidth(2);
    qty_col_w = Listview1->columnWidth(3);
}

// Does nothing unless a drag is on. The ghost follows the pointer until it comes near the right
// edge. Once the ghost is within 383 px of the right edge, the layout snaps the bar to 390 px from
// the edge, ends the drag and saves the position.
void frmmain::Frame1_MouseMove(int, int, long X, long) {
    if (!split_drag) return;
    // 2. The ghost stops following once its left is within 3,500 twips of the right edge.
    if (tw_left(frame2) + 3500 < Width()) {
        set_tw_left(frame2, split_left0 + X - px_to_twx(1));
        if (!g().lv_l_not_r) Frame3->update();
    }
    // 3. Right-edge snap.
    if (tw_left(frame2) + px_to_twx(383) >= Width()) {
        redraw_lock lock(this);
        // The offset is taken relative to the bar, as X is, so it matches the split_x0 saved at
        // mouse down.
        frame_refresh(double(Width() - px_to_twx(390) - tw_left(Frame1)));
        Frame1->setCursor(Qt::ArrowCursor);
        split_drag = false;
        set_tw_left(frame2, Width() - px_to_twx(403));
        frame2->hide();
        set_tw_left(Frame1, Width() - px_to_twx(390));
        write_pref(pk::seprtr, QStringLiteral(" ") + QString::number(tw_left(Frame1)));
        // lv_resize waits for the shopping lists.
    }
}

// X is in twips and measured from the bar. Releasing between 13 px left of the bar and the bar
// cancels the move. Otherwise the layout is redone only if the drag is still on, since a
// right-edge snap already ended it. The bar is then placed 5 px left of the grid and saved.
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
    set_tw_left(Frame1, tw_left(Listview1) - px_to_twx(5));
    write_pref(pk::seprtr, QStringLiteral(" ") + QString::number(tw_left(Frame1)));
    // lv_resize waits for the shopping lists.
    Frame1->setCursor(Qt::SplitHCursor);
}

} // namespace pt

namespace pt {

// Until the header strip is laid out over the columns (set_headers), its bar spans the grid and
// the column toggles sit at the grid's right edge, the aisle toggle last.
void frmmain::place_show_col_toggles() {
    // The header bar spans the whole grid, and labels 0 to 2 start at the grid's left edge.
    set_tw_left(listheader[0], tw_left(Listview1));
    set_tw_width(listheader[0], tw_width(Listview1));
    const long right = tw_left(Listview1) + tw_width(Listview1);
    set_tw_left(Cmd_ShowCol[0], right - px_to_twx(2) - 2 * tw_width(Cmd_ShowCol[0]));
    set_tw_left(Cmd_ShowCol[1], right - tw_width(Cmd_ShowCol[1]));
    for (int i = 0; i < 3; ++i)
        set_tw_left(listheader_lbl[i], tw_left(Listview1));
    // Column widths are in pixels and are converted once, so separator 0 ends 2 px short of the
    // right edge of columns 0 to 2.
    const long item_right =
        tw_left(Listview1) + px_to_twx(Listview1->columnWidth(0) + Listview1->columnWidth(1) +
                                       Listview1->columnWidth(2));
    set_tw_left(listheader_sprtr[0], item_right - px_to_twx(2));
}

} // namespace pt

// Text size of the main window.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/guards.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"

namespace pt {

namespace {
// A size of zero or below leaves the font as it is, so a size that is not set never reaches QFont.
void set_point_size(QWidget* w, int pt) {
    if (pt <= 0) return;
    QFont f = w->font();
    f.setPointSize(pt);
    w->setFont(f);
}

// The layout numbers for one text size. The pixel values pass through the twips conversions where
// they are used, and the *_pic values are picture numbers for bitmap().
struct size_values {
    long x, w;           // extras in pixels
    int btn_px, btn_top; // imgedit / imgScratch size and top (vpx)
    int frame_h, row_h;  // frmEditDel height, grid row and date button height (vpx)
    int edit_pic, rcp_pic, del_pic, date_pic;
    int col6_pt;
};

// Only sizes 9, 10 and 12 have a table. For any other size this returns nullptr, and font_reset
// then skips step 3 and uses 0 for both extras. For example, size 10 gives x = 3, so the header
// bars become 21 px high.
const size_values* values_for(int size) {
    static const size_values nine{0, 0, 15, 0, 15, 19, 108, 188, 111, 101, 9};
    static const size_values ten{3, 8, 15, 3, 20, 24, 108, 188, 111, 102, 10};
    static const size_values twelve{6, 22, 16, 4, 23, 28, 109, 189, 112, 103, 10};
    switch (size) {
    case 9:
        return &nine;
    case 10:
        return &ten;
    case 12:
        return &twelve;
    default:
        return nullptr;
    }
}

// Counts only the ASCII capitals A to Z; any other character, accented capitals included, falls in
// the other count.
long count_caps(const QString& t) {
    long n = 0;
    for (QChar c : t)
        if (c >= 'A' && c <= 'Z') ++n;
    return n;
}
} // namespace

// Applies the text size font_hold to the recipe page, the edit buttons, the trees, the grid, the
// filter boxes, the header strip and the column toggles, all under one redraw lock. The recipe
// lines and the toggles use s.fnt_hld instead of font_hold. size_step stores the new size in
// s.fnt_hld before it calls this method, so the two values agree on that path.
void frmmain::font_reset(short& font_hold) {
    app_state& s = g();
    redraw_lock lock(this);
    // 1. s0 := lv_vscroll, for step 13: waits for the shopping lists.

    // 2. The recipe page, unless it is being rebuilt.
    if (!layout_hold) {
        // The ingredient lines are counted as the controls added beyond ctl_ct_hld, three controls
        // per line.
        const long n = (control_count() - ctl_ct_hld) / 3;
        long a = 0;
        // With fewer than two lines, the lines and Text1's top are left where they are.
        if (n >= 2) {
            for (long i = 0; i < n && i < long(ingred.size()); ++i) {
                const QString text = ingred[i]->text();
                const long c2 = count_caps(text), c1 = text.size() - c2;
                // The row count comes from the line's current width and its letter counts. The
                // extra rows in a pile up, so every later line moves down past the wrapped rows
                // above it.
                const long rows = ingred_rows(c1, c2, tw_width(ingred[i]));
                a += rows - 1;
                set_point_size(ingred[i], s.fnt_hld);
                place_ingred_line(i, rows, a, 0);
            }
            // For example, with n = 3 and a = 1, size 10 puts the top at 20·3 + 67 + 16 = 143 px,
            // and size 12 puts it at 27·3 + 67 + 23 = 171 px.
            set_tw_top(Text1, s.fnt_hld == 12 ? px_to_twy(27 * n + 67 + 23 * a)
                                              : px_to_twy(20 * n + 67 + 16 * a));
        }
        // Text1 fills the page below its top, less 200 twips, while more than 13 px remain.
        // Otherwise it shrinks to 16 px.
        if (tw_top(Frame3) + tw_top(Text1) < tw_height(Frame4) - px_to_twy(13))
            set_tw_height(Text1, tw_height(Frame4) - (tw_top(Frame3) + tw_top(Text1)) - 200);
        else
            set_tw_height(Text1, px_to_twy(16));
        set_tw_top(Frame3, 0);
        // 5. get_scroll_scale waits for the recipe page; the page edge line shows in any case.
        freize_rt[2]->show();
        VScroll1->setValue(0);
    }

    // 3. Sizes and pictures by size.
    const size_values* v = values_for(font_hold);
    const long x = v ? v->x : 0, w = v ? v->w : 0;
    if (v) {
        for (QLabel* b : {imgedit, imgScratch}) {
            set_tw_width(b, px_to_twx(v->btn_px));
            set_tw_height(b, px_to_twy(v->btn_px));
            set_tw_top(b, px_to_twy(v->btn_top));
        }
        // The edit button shows the list picture or the recipe picture, depending on which page is
        // showing.
        imgedit->setPixmap(bitmap(s.lv_l_not_r ? v->edit_pic : v->rcp_pic));
        imgScratch->setPixmap(bitmap(v->del_pic));
        set_tw_height(frmEditDel, px_to_twy(v->frame_h));
        set_tw_height(dtp_btn, px_to_twy(v->row_h));
        set_tw_width(dtp_btn, px_to_twx(13));
        dtp_btn->setPixmap(bitmap(v->date_pic));
    }
    // 4. set_btn_size sizes the spin buttons: waits for the shopping lists.

    // 5.
    for (QTreeWidget* t : TreeView1)
        set_point_size(t, font_hold);

    // 6. The grid's cells; column 6 stays at 10 points at size 12.
    {
        // Only grid columns 2 to 7 get new fonts, and a cell with no item is skipped. The lock
        // keeps the grid from repainting after each cell.
        redraw_lock grid_lock(Listview1);
        for (int r = 0; r < Listview1->rowCount(); ++r) {
            for (int c = 2; c <= 7; ++c) {
                QTableWidgetItem* it = Listview1->item(r, c);
                if (!it) continue;
                QFont f = it->font();
                // At size 12, column 6 stays at 10 points; every other cell takes the size, with a
                // floor of 1.
                f.setPointSize(c == 6 && font_hold == 12 ? 10 : std::max<int>(1, font_hold));
                it->setFont(f);
            }
            if (v) Listview1->setRowHeight(r, int(v->row_h));
        }
    }
    set_point_size(Listview1, font_hold);

    // 7.
    for (QWidget* c : std::initializer_list<QWidget*>{ListIngred, ingred[0], Text1, desc_brdr,
                                                      qty_brdr, aisle_brdr, dp_brdr})
        set_point_size(c, font_hold);
    // These borders take desc_brdr's height only after desc_brdr has the new font, so they all
    // match it.
    for (QWidget* c : std::initializer_list<QWidget*>{qty_brdr, aisle_brdr, dp_brdr, dp_frame})
        set_tw_height(c, tw_height(desc_brdr));

    // 8.
    if (qty_btn[0]->isVisible()) set_tw_top(qty_btn[1], tw_top(qty_brdr) + 130 + top_add);
    // The lower spin button is moved only when its pair is showing, to 130 twips plus top_add
    // below its border's top.
    if (aisle_btn[0]->isVisible()) set_tw_top(aisle_btn[1], tw_top(aisle_brdr) + 130 + top_add);

    // 9.
    for (QLineEdit* e : {ing_flt_txtQty, ing_flt_txtMeasure, ing_flt_txtItem, ing_flt_txtDesc}) {
        set_point_size(e, font_hold);
        set_tw_height(e, 50);
    }

    // 10.
    set_point_size(ListIngred, font_hold);
    set_point_size(txtCreateList, font_hold);

    // 11. The grid header.
    for (int i : {0, 2, 3})
        set_tw_height(listheader[i], px_to_twy(x + 18));
    // Header label 1 widens with the size: 60 + 2·w px, for example 104 px at size 12, where w =
    // 22.
    set_tw_width(listheader_lbl[1], px_to_twx(60 + 2 * w));
    set_tw_width(listheaderlbl[1], px_to_twx(60 + 2 * w));
    for (int i = 0; i < 5; ++i) {
        set_point_size(listheaderlbl[i], font_hold);
        // The header heights grow with the size extra x: 14, 17 and 20 px for sizes 9, 10 and 12.
        set_tw_height(listheader_lbl[i], px_to_twy(x + 14));
        set_tw_height(listheaderlbl[i], px_to_twy(x + 14));
    }
    for (QFrame* f : listheader_sprtr)
        set_tw_height(f, px_to_twy(x + 14));

    // 12.
    set_toolbar();

    // 13. set_col_widths and set_headers refit the columns when the scroll bar changed: wait for
    // the shopping lists.

    // 14. Column toggles.
    for (QToolButton* c : Cmd_ShowCol) {
        set_tw_height(c, px_to_twx(x + 18));
        set_point_size(c, s.fnt_hld);
    }
    // The toggles widen by twice x. At size 12 they are 50 px and 52 px.
    set_tw_width(Cmd_ShowCol[1], px_to_twx(2 * x + 38));
    set_tw_width(Cmd_ShowCol[0], px_to_twx(2 * x + 40));
    const long grid_right = tw_left(Listview1) + tw_width(Listview1);
    // Toggle 1 sits flush with the grid's right edge. Toggle 0 sits 2 px plus twice its own width
    // to the left of that edge.
    set_tw_left(Cmd_ShowCol[1], grid_right - tw_width(Cmd_ShowCol[1]));
    set_tw_left(Cmd_ShowCol[0], grid_right - px_to_twx(2) - 2 * tw_width(Cmd_ShowCol[0]));
    for (QToolButton* c : Cmd_ShowCol)
        set_tw_top(c, tw_top(listheader[0]) - px_to_twx(x + 23));
    // With the shopping lists showing, the toggles and header labels 3 and 4 are raised so that
    // nothing covers them.
    if (s.lv_l_not_r)
        for (QWidget* c : std::initializer_list<QWidget*>{Cmd_ShowCol[0], Cmd_ShowCol[1],
                                                          listheader_lbl[3], listheader_lbl[4]})
            c->raise();

    // 15.
    freize_refresh();
}

// Disables and checks the entry for the current size and enables the other two. It mirrors the
// same enabled state on entries 1 to 3 of toolbar button 18's menu, in the order small, medium,
// large.
void frmmain::set_size_mnu() {
    const std::pair<short, QAction*> entries[] = {
        {9, mnu_more_sml}, {10, mnu_more_mdm}, {12, mnu_more_lrg}};
    int n = 1;
    for (const auto& [size, item] : entries) {
        const bool current = g().fnt_hld == size;
        item->setEnabled(!current);
        item->setChecked(current);
        Toolbar1->set_menu_entry_enabled(18, n++, !current);
    }
}

} // namespace pt

#include "main_window_support.h"

#include "core/app_state.h"
#include "core/shared.h"
#include "platform/toolbar.h"

#include <QTest>

using namespace pt;
using namespace pt::test;

namespace {
// A normal window of a known size, the splitter where the user left it.
class laid_out : public with_main {
  protected:
    void SetUp() override { load_normal_window(); }
    long seprtr() { return long(pref_number(pref("seprtr"))); }
    // Presses on the splitter, moves to x (pixels across the bar) and releases there.
    void drag_splitter(int to_x) {
        QTest::mousePress(w->Frame1, Qt::LeftButton, {}, QPoint(1, 10));
        QTest::mouseMove(w->Frame1, QPoint(to_x, 10));
        QTest::mouseRelease(w->Frame1, Qt::LeftButton, {}, QPoint(to_x, 10));
    }
};
} // namespace

TEST_F(laid_out, the_start_lays_the_panes_out_from_the_saved_splitter) {
    // The bar where it was stored, 5 px left of the grid as a move leaves it; the tree 12 px left
    // of the grid.
    EXPECT_EQ(tw_left(w->Frame1), 4020);
    EXPECT_EQ(tw_width(w->stock().TreeView1), 4020 - px_to_twx(7));
    EXPECT_EQ(tw_left(w->grid().Listview1), 4020 + px_to_twx(5));
    EXPECT_EQ(tw_left(w->page().Frame4), tw_left(w->grid().Listview1));
    EXPECT_EQ(tw_width(w->page().Frame4), tw_width(w->grid().Listview1));
    EXPECT_EQ(tw_width(w->Frame1), px_to_twx(4));
    EXPECT_EQ(tw_width(w->grid().Listview1) % 15, 0); // whole pixels
    EXPECT_EQ(w->freize_rt[0]->X1(), tw_width(w->stock().TreeView1) + 40);
    EXPECT_EQ(w->freize_lft[1]->X1(), tw_left(w->grid().Listview1) - px_to_twx(1));
    EXPECT_TRUE(w->freize_top[2]->isVisible());
    // Tops at 9 points.
    EXPECT_EQ(w->TabStrip1[0]->y(), 50);
    EXPECT_EQ(w->TabStrip1[0]->height(), 25);
    EXPECT_EQ(w->stock().TreeView1->y(), 73);
    EXPECT_EQ(w->grid().Listview1->y(), 92);
    EXPECT_EQ(w->Frame1->y(), 76);
}

TEST_F(laid_out, dragging_the_splitter_moves_the_panes_on_release) {
    const long tree0 = tw_width(w->stock().TreeView1);
    const long grid0 = tw_left(w->grid().Listview1);
    QTest::mousePress(w->Frame1, Qt::LeftButton, {}, QPoint(1, 10));
    EXPECT_TRUE(w->frame2->isVisible()); // the ghost follows while the button is held
    QTest::mouseMove(w->Frame1, QPoint(61, 10));
    EXPECT_EQ(tw_width(w->stock().TreeView1), tree0); // nothing moves yet
    QTest::mouseRelease(w->Frame1, Qt::LeftButton, {}, QPoint(61, 10));
    EXPECT_FALSE(w->frame2->isVisible());
    EXPECT_EQ(tw_width(w->stock().TreeView1), tree0 + px_to_twx(60));
    EXPECT_EQ(tw_left(w->grid().Listview1), grid0 + px_to_twx(60));
    EXPECT_EQ(tw_left(w->Frame1), tw_left(w->grid().Listview1) - px_to_twx(5));
    EXPECT_EQ(pref("seprtr"), " " + QString::number(tw_left(w->Frame1))); // with the sign blank
}

TEST_F(laid_out, the_splitter_and_the_window_size_survive_a_restart) {
    drag_splitter(61);
    w->resize(900, 640);
    QApplication::processEvents();
    const long width = w->Width(), height = w->Height(), split = tw_left(w->Frame1);
    const long tree = tw_width(w->stock().TreeView1), grid = tw_left(w->grid().Listview1);
    ASSERT_EQ(seprtr(), split);
    // Every restart finds the panes where the user left them, not a few pixels further.
    for (int i = 0; i < 3; ++i) {
        restart();
        EXPECT_EQ(w->Width(), width);
        EXPECT_EQ(w->Height(), height);
        EXPECT_EQ(tw_left(w->Frame1), split);
        EXPECT_EQ(tw_width(w->stock().TreeView1), tree);
        EXPECT_EQ(tw_left(w->grid().Listview1), grid);
    }
    // And a move after a restart stores what the next start restores.
    drag_splitter(-30);
    const long moved_grid = tw_left(w->grid().Listview1);
    restart();
    EXPECT_EQ(tw_left(w->grid().Listview1), moved_grid);
}

TEST_F(laid_out, the_splitter_clamps_cancels_and_snaps) {
    // Far left: the tree is exactly 13 px and the grid follows the clamped splitter.
    drag_splitter(-400 + 0); // released well left of the bar: not a cancel (that is within 13 px)
    EXPECT_EQ(tw_width(w->stock().TreeView1), px_to_twx(13));
    EXPECT_EQ(tw_left(w->Frame1), tw_left(w->grid().Listview1) - px_to_twx(5));
    const long after_clamp = seprtr();

    // Released just left of the bar: nothing changes, nothing is stored.
    env->writes.clear();
    const long tree = tw_width(w->stock().TreeView1);
    drag_splitter(-5);
    EXPECT_EQ(tw_width(w->stock().TreeView1), tree);
    EXPECT_TRUE(env->writes.empty());
    EXPECT_FALSE(w->frame2->isVisible());
    EXPECT_EQ(seprtr(), after_clamp);

    // Near the right edge the drag ends at once, the bar 390 px from the window's edge.
    QTest::mousePress(w->Frame1, Qt::LeftButton, {}, QPoint(1, 10));
    QTest::mouseMove(w->Frame1, QPoint(w->width() - w->Frame1->x() - 300, 10));
    EXPECT_FALSE(w->frame2->isVisible());
    EXPECT_EQ(tw_left(w->Frame1), w->Width() - px_to_twx(390));
    const long tree_after_snap = tw_width(w->stock().TreeView1);
    QTest::mouseMove(w->Frame1, QPoint(5, 10)); // the drag is over: moves do nothing
    EXPECT_EQ(tw_width(w->stock().TreeView1), tree_after_snap);
    QTest::mouseRelease(w->Frame1, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(tw_left(w->Frame1),
              tw_left(w->grid().Listview1) - px_to_twx(5)); // re-aligned on release
    EXPECT_EQ(tw_width(w->stock().TreeView1), tree_after_snap);
}

TEST_F(laid_out, the_grid_keeps_220_px_after_a_splitter_move) {
    // Released far to the right without a move on the way (so the ghost never snapped).
    const long tree0 = tw_width(w->stock().TreeView1), left0 = tw_left(w->grid().Listview1);
    QTest::mousePress(w->Frame1, Qt::LeftButton, {}, QPoint(1, 10));
    w->Frame1_MouseUp(1, 0, px_to_twx(w->width() - w->Frame1->x()), 0);
    EXPECT_EQ(tw_width(w->grid().Listview1), px_to_twx(220));
    // Its left edge still follows the splitter.
    EXPECT_EQ(tw_left(w->grid().Listview1) - left0, tw_width(w->stock().TreeView1) - tree0);
    EXPECT_EQ(tw_left(w->Frame1), tw_left(w->grid().Listview1) - px_to_twx(5));
    QTest::mouseRelease(w->Frame1, Qt::LeftButton, {}, QPoint(1, 10));
}

TEST_F(laid_out, a_narrow_window_moves_the_splitter_left_unless_the_layout_is_held) {
    w->resize(500, 700);
    QApplication::processEvents();
    // The right pane is given about 398 px: the splitter moved and was stored.
    EXPECT_LT(tw_width(w->stock().TreeView1), 4020);
    // Item and Description, reset to equal widths, share the pane's free width.
    const auto* lv = w->grid().Listview1;
    EXPECT_EQ(lv->columnWidth(2), lv->columnWidth(3));
    int sum = 0;
    for (int c = 0; c < lv->columnCount(); ++c)
        sum += lv->columnWidth(c);
    EXPECT_NEAR(sum, lv->width(), 2);
    EXPECT_FALSE(pref("seprtr") == " 4020");
}

TEST_F(laid_out,
       a_window_narrower_than_the_panes_keeps_the_tree_at_13_px_and_the_grid_gets_the_rest) {
    w->resize(60, 120);
    QApplication::processEvents();
    ASSERT_LT(w->Width(), px_to_twx(400)) << "not narrow enough to move the splitter";
    for (QTreeWidget* t : {static_cast<QTreeWidget*>(w->stock().TreeView1),
                           static_cast<QTreeWidget*>(w->rtree().TreeView1)})
        EXPECT_EQ(tw_width(t), px_to_twx(13));
    // The grid: what the window leaves beside the tree and 20 px, in whole pixels, none when
    // nothing is left; the page and the tab strip follow it.
    const long rest = w->Width() - px_to_twx(13) - px_to_twx(20);
    const long grid = std::max(0L, rest - rest % 15);
    EXPECT_EQ(tw_width(w->grid().Listview1), grid);
    EXPECT_EQ(tw_width(w->page().Frame4), grid);
    EXPECT_EQ(tw_width(w->TabStrip1[1]), grid);
    // The page's controls are 40 px narrower than the page, or none.
    EXPECT_EQ(tw_width(w->page().Text1), std::max(0L, grid - px_to_twx(40)));
    EXPECT_EQ(tw_width(w->page().title), std::max(0L, grid - px_to_twx(40)));
    EXPECT_EQ(w->page().Text1->width(), int(tw_width(w->page().Text1) / 15));
    // The splitter sits beside the grid, and that is stored.
    EXPECT_EQ(tw_left(w->Frame1), tw_left(w->grid().Listview1) - px_to_twx(6));
    EXPECT_EQ(pref("seprtr"), " " + QString::number(tw_left(w->Frame1)));
    EXPECT_EQ(w->freize_rt[1]->X1(), w->Width() - px_to_twx(7));
}

TEST_F(laid_out, the_toolbar_folds_into_more_only_what_does_not_fit_at_any_width) {
    toolbar_ctl* bar = w->Toolbar1;
    ASSERT_EQ(bar->tag(17), "DFLT");
    const auto right = [&](int i) { return bar->button_left(i) + bar->button_width(i); };
    const long whole_row = right(18) + px_to_twx(8);
    ASSERT_LE(whole_row, w->Width());
    for (int px = 1000; px >= 280; px -= 9) {
        w->resize(px, 700);
        QApplication::processEvents();
        SCOPED_TRACE(px);
        int last = 18;
        while (!bar->is_visible(last))
            --last;
        if (w->Width() >= whole_row) {
            EXPECT_EQ(bar->tag(17), "DFLT");
            EXPECT_EQ(last, 18);
        } else {
            EXPECT_EQ(bar->tag(17), "MORE");
            EXPECT_EQ(bar->caption(17), "More...");
            EXPECT_EQ(last, 17);
            // What stays fits, unless nothing is left to fold.
            if (bar->is_visible(15)) {
                EXPECT_LE(right(last) + px_to_twx(8), w->Width());
            }
        }
        // What left the row is offered by the More menu.
        EXPECT_EQ(w->mnu_more_sort->isVisible(), !bar->is_visible(16));
        EXPECT_EQ(w->mnu_more_find->isVisible(), !bar->is_visible(15));
        EXPECT_TRUE(bar->is_visible(14));
    }
}

TEST_F(laid_out, heights_follow_the_window_and_stand_still_when_it_is_tiny) {
    const long tree_h = tw_height(w->stock().TreeView1);
    const long h0 = w->Height();
    w->resize(1000, 800);
    QApplication::processEvents();
    EXPECT_EQ(tw_height(w->stock().TreeView1), tree_h + (w->Height() - h0));
    EXPECT_EQ(tw_height(w->page().Frame4), tw_height(w->page().VScroll1));
    EXPECT_EQ(w->freize_rt[2]->Y2(), tw_top(w->page().VScroll1) + tw_height(w->page().VScroll1));
    // At 1680 twips or less nothing changes.
    const long grid_h = tw_height(w->grid().Listview1);
    w->resize(1000, 100);
    QApplication::processEvents();
    ASSERT_LE(w->Height(), 1680);
    EXPECT_EQ(tw_height(w->grid().Listview1), grid_h);
}

TEST_F(laid_out, panes_wider_than_16_bit_twips_lay_out) {
    w->resize(2600, 900); // 39,000 twips
    QApplication::processEvents();
    EXPECT_GT(w->Width(), 32767);
    EXPECT_GT(tw_width(w->grid().Listview1), 32767 - 4020);
    const long W = w->Width() - tw_width(w->stock().TreeView1) - px_to_twx(20);
    EXPECT_EQ(tw_width(w->grid().Listview1), W - W % 15);
    EXPECT_EQ(tw_width(w->page().Frame4), tw_width(w->grid().Listview1));
    EXPECT_EQ(w->freize_rt[1]->X1(), w->Width() - px_to_twx(7));
}

class text_size : public laid_out, public ::testing::WithParamInterface<int> {};

TEST_P(text_size, font_reset_sizes_the_window_for_the_text_size) {
    const int size = GetParam();
    struct expect {
        int tab_h, tree_top, grid_top, header_top, date_h, btn, toggle_w, show_top;
    };
    const expect e = size == 9    ? expect{25, 73, 92, 74, 19, 15, 38, 51}
                     : size == 10 ? expect{27, 75, 97, 76, 24, 15, 44, 50}
                                  : expect{31, 79, 104, 80, 28, 16, 50, 51};
    g().fnt_hld = short(size);
    w->font_reset(g().fnt_hld);
    EXPECT_TRUE(w->grid().Listview1->updatesEnabled()); // the grid draws again after the change
    EXPECT_EQ(w->TabStrip1[1]->height(), e.tab_h);
    EXPECT_EQ(w->rtree().TreeView1->y(), e.tree_top);
    EXPECT_EQ(w->grid().Listview1->y(), e.grid_top);
    EXPECT_EQ(w->grid().listheader[0]->y(), e.header_top);
    EXPECT_EQ(w->grid().dtp_btn->height(), e.date_h);
    EXPECT_EQ(w->grid().imgedit->width(), e.btn);
    EXPECT_EQ(w->grid().Cmd_ShowCol[1]->width(), e.toggle_w);
    EXPECT_EQ(w->grid().Cmd_ShowCol[0]->width(), e.toggle_w + 2);
    EXPECT_EQ(w->grid().Cmd_ShowCol[0]->y(), e.show_top);
    EXPECT_EQ(w->stock().TreeView1->font().pointSize(), size);
    EXPECT_EQ(w->page().Text1->font().pointSize(), size);
    EXPECT_EQ(w->grid().Cmd_ShowCol[1]->x() + w->grid().Cmd_ShowCol[1]->width(),
              w->grid().Listview1->x() + w->grid().Listview1->width());
    // The More menu shows the present size checked and not choosable.
    for (auto [item, s] :
         {std::pair{w->mnu_more_sml, 9}, {w->mnu_more_mdm, 10}, {w->mnu_more_lrg, 12}}) {
        EXPECT_EQ(item->isChecked(), s == size);
        EXPECT_EQ(item->isEnabled(), s != size);
    }
}

INSTANTIATE_TEST_SUITE_P(sizes, text_size, ::testing::Values(9, 10, 12));

TEST_F(laid_out, at_twelve_points_the_expiry_column_stays_at_ten) {
    w->grid().Listview1->setRowCount(1);
    for (int c = 0; c < 8; ++c)
        w->grid().Listview1->set_TextMatrix(0, c, "x");
    g().fnt_hld = 12;
    w->font_reset(g().fnt_hld);
    EXPECT_EQ(w->grid().Listview1->cell_font(0, 6).pointSize(), 10);
    EXPECT_EQ(w->grid().Listview1->cell_font(0, 2).pointSize(), 12);
    EXPECT_EQ(w->grid().Listview1->rowHeight(0), 28);
    // A size that is none of the three is applied to the fonts but leaves the buttons and rows.
    g().fnt_hld = 11;
    w->font_reset(g().fnt_hld);
    EXPECT_EQ(w->grid().Listview1->cell_font(0, 2).pointSize(), 11);
    EXPECT_EQ(w->grid().Listview1->rowHeight(0), 28);
    EXPECT_EQ(w->grid().dtp_btn->height(), 28);
    EXPECT_EQ(w->grid().listheader[0]->height(), 18); // the header extras are 0
}

TEST_F(laid_out, the_more_menu_size_entries_change_and_store_the_size) {
    w->mnu_more_lrg_Click();
    EXPECT_EQ(g().fnt_hld, 12);
    EXPECT_EQ(pref("font"), "12");
    EXPECT_EQ(w->Toolbar1->tag(14), "DN");
    EXPECT_EQ(w->Toolbar1->image(18), 16);
    EXPECT_EQ(w->Toolbar1->tooltip(18), "Make size smaller");
    w->mnu_more_mdm_Click(); // leaves the direction
    EXPECT_EQ(pref("font"), "10");
    EXPECT_EQ(w->Toolbar1->tag(14), "DN");
    w->mnu_more_sml_Click();
    EXPECT_EQ(w->Toolbar1->tag(14), "UP");
    EXPECT_EQ(w->Toolbar1->tooltip(18), "Make size larger");
}

TEST_F(laid_out, choosing_a_page_colour_paints_and_stores_it) {
    w->set_color(1);
    EXPECT_EQ(QColor(QRgb(g().page_rgb)), QColor(255, 204, 204));
    EXPECT_EQ(w->page().Text1->palette().color(QPalette::Base), QColor(255, 204, 204));
    EXPECT_EQ(pref("color"), " 1");
    w->set_color(7); // no such scheme: the colour stays
    EXPECT_EQ(QColor(QRgb(g().page_rgb)), QColor(255, 204, 204));
}

TEST_F(laid_out, a_click_on_a_column_toggle_flips_it_once) {
    const bool before = w->grid().Cmd_ShowCol[1]->isChecked();
    QTest::mouseClick(w->grid().Cmd_ShowCol[1], Qt::LeftButton);
    EXPECT_EQ(w->grid().Cmd_ShowCol[1]->isChecked(), !before);
    EXPECT_EQ(w->grid().Cmd_ShowCol[1]->text(), "Asl");
    EXPECT_EQ(w->grid().Cmd_ShowCol[1]->toolTip(), "Hide/show aisle column");
}

#include "core/main_window_support.h"

#include "lists/col_splitter.h"
#include "platform/twips.h"
#include "support/drag.h"

#include <QTest>

using namespace pt;
using namespace pt::test;

namespace {

class splitter_case : public with_main {
  protected:
    list_grid* grid = nullptr;
    flex_grid* lv = nullptr;
    QFrame* grip = nullptr;
    col_splitter* sp = nullptr;

    // A list with one entry: the grip shows while a list exists.
    void SetUp() override {
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Weekly', 1)");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Milk', 0, 7)");
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, Created, "
             "modified) VALUES (1, 'Milk', ' ', '1', ' ', 1, 0, '2026-01-01T00:00:00', "
             "'2026-01-01T00:00:00')");
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 1, 1, 1)");
        put("alist", "1");
        load_normal_window();
    }

    // The Item and Description columns at known widths, the grip on their boundary.
    void lay_out(long item_px = 200, long desc_px = 200) {
        grid = &w->grid();
        lv = grid->Listview1;
        sp = grid->sprtr;
        grip = grid->listheader_sprtr[0];
        lv->set_ColWidth(2, px_to_twx(item_px));
        lv->set_ColWidth(3, px_to_twx(desc_px));
        grid->set_headers();
        const long x3 = tw_left(lv) + lv->ColWidth(0) + lv->ColWidth(1) + lv->ColWidth(2);
        ASSERT_EQ(tw_left(grip), x3 - px_to_twx(17));
        grid->listheaderlbl[1]->setText("Description");
    }

    long px(int c) const { return pixels_x(lv->ColWidth(c)); }

    // The caption and its holder: the width for the text size, or what the text needs.
    void expect_caption(const char* text, long width_px) {
        QLabel* caption = grid->listheaderlbl[1];
        EXPECT_EQ(caption->text(), text);
        const long want = std::max<long>(width_px, caption->sizeHint().width());
        EXPECT_EQ(pixels_x(tw_width(caption)), want);
        EXPECT_EQ(pixels_x(tw_width(grid->listheader_lbl[1])), want);
    }

    // Presses the grip, moves the pointer dx pixels in steps, and checks `during` before the
    // release.
    void drag_grip(int dx, const std::function<void()>& during = {}) {
        const QPoint at(17, 4);
        pointer_press(grip, at);
        const int steps = std::max(1, std::abs(dx) / 4);
        for (int i = 1; i <= steps; ++i)
            pointer_move(grip, at + QPoint(dx * i / steps, 0));
        if (during) during();
        pointer_release(grip, at + QPoint(dx, 0));
    }
};

TEST_F(splitter_case, a_drag_trades_item_and_description_widths_on_release) {
    lay_out();
    const long grip_left = tw_left(grip);
    drag_grip(40, [&] {
        // While the button is down the columns stand still; the drag line and the moving grip
        // follow.
        EXPECT_EQ(px(2), 200);
        EXPECT_TRUE(sp->FrmSprtr->isVisible());
        EXPECT_FALSE(grip->isVisible());
        EXPECT_FALSE(grid->listheaderlbl[1]->isVisible());
        EXPECT_EQ(tw_left(grid->listheader_sprtr[1]), grip_left + px_to_twx(40));
    });
    EXPECT_EQ(px(2), 240);
    EXPECT_EQ(px(3), 160);
    EXPECT_EQ(tw_left(grip), grip_left + px_to_twx(40));
    EXPECT_TRUE(grip->isVisible());
    EXPECT_FALSE(grid->listheader_sprtr[1]->isVisible());
    EXPECT_FALSE(sp->FrmSprtr->isVisible());
    EXPECT_TRUE(grid->listheaderlbl[1]->isVisible());
    EXPECT_EQ(grid->listheaderlbl[1]->text(), "Description");

    drag_grip(-70);
    EXPECT_EQ(px(2), 170);
    EXPECT_EQ(px(3), 230);
}

TEST_F(splitter_case, a_click_without_a_move_changes_no_width_even_after_a_drag_to_the_limit) {
    lay_out();
    drag_grip(400); // far past the right-hand stop
    const long item = lv->ColWidth(2), desc = lv->ColWidth(3);
    ASSERT_GT(item, px_to_twx(200));
    drag_grip(0);
    EXPECT_EQ(lv->ColWidth(2), item);
    EXPECT_EQ(lv->ColWidth(3), desc);
}

// The limits per text size: the caption turns "Dscrp" once the columns right of the Item
// column would be narrower than 2 sz + 130 px, the grip stops below 2 sz + 117 px on the right
// and where columns 0 to 2 would be narrower than sz + 145 px on the left.
TEST_F(splitter_case, the_grip_stops_at_the_limits_of_each_text_size) {
    struct size_case {
        void (frmmain::*command)();
        long sz;
    };
    for (const size_case c :
         {size_case{&frmmain::mnu_more_sml_Click, 0}, size_case{&frmmain::mnu_more_mdm_Click, 8},
          size_case{&frmmain::mnu_more_lrg_Click, 22}}) {
        SCOPED_TRACE(c.sz);
        // Called through a local pointer: GCC's sanitizer instrumentation of a call through a
        // member-function pointer on a data member (w->*) reads a wrong object address.
        frmmain* window = w;
        (window->*c.command)();
        lay_out();
        const long qty = px(4);
        const long caption_at = 2 * c.sz + 130, stop_at = 2 * c.sz + 117;
        // Just inside the caption switch: the full caption.
        drag_grip(int(200 + qty - caption_at),
                  [&] { expect_caption("Description", 2 * c.sz + 60); });
        lay_out();
        drag_grip(int(200 + qty - caption_at + 1), [&] { expect_caption("Dscrp", 2 * c.sz + 32); });
        // Far right: the grip stops at the last position inside the limit.
        lay_out();
        drag_grip(500, [&] { EXPECT_EQ(grid->listheaderlbl[1]->text(), "Dscrp"); });
        EXPECT_GE(px(3) + qty, stop_at);
        EXPECT_LT(px(3) + qty, stop_at + 5);
        EXPECT_EQ(px(2) + px(3), 400);
        // Far left: the grip stops where columns 0 to 2 reach the limit, and the release
        // gives the Item column its least width.
        lay_out();
        drag_grip(-500, [&] {
            const long a =
                pixels_x(tw_left(grid->listheader_sprtr[1]) + px_to_twx(17) - tw_left(lv));
            EXPECT_LT(a, c.sz + 145);
            EXPECT_GT(a, c.sz + 140);
        });
        EXPECT_EQ(px(2), c.sz + 145);
        EXPECT_EQ(px(2) + px(3), 400);
    }
}

TEST_F(splitter_case, the_grip_follows_again_once_the_pointer_is_back_inside) {
    lay_out();
    const QPoint at(17, 4);
    pointer_press(grip, at);
    for (int x = 4; x <= 400; x += 4)
        pointer_move(grip, at + QPoint(x, 0));
    const long stopped = tw_left(grid->listheader_sprtr[1]);
    for (int x = 400; x >= 20; x -= 4)
        pointer_move(grip, at + QPoint(x, 0));
    EXPECT_LT(tw_left(grid->listheader_sprtr[1]), stopped);
    pointer_release(grip, at + QPoint(20, 0));
    EXPECT_EQ(px(2), 220);
    EXPECT_EQ(px(3), 180);
}

TEST_F(splitter_case, an_item_column_below_the_least_width_is_raised_at_release) {
    lay_out(100, 300);
    drag_grip(0);
    EXPECT_EQ(px(2), 145);
    EXPECT_EQ(px(3), 255);
}

TEST_F(splitter_case, a_list_without_entries_has_its_grip_on_the_item_columns_edge) {
    w->lists().groc_del(1);
    lay_out(); // asserts the grip's place
    drag_grip(30);
    EXPECT_EQ(px(2), 230);
    EXPECT_EQ(px(3), 170);
}

TEST_F(splitter_case, the_drag_line_spans_the_rows_and_a_drag_ends_row_editing_on_the_item) {
    lay_out();
    ASSERT_EQ(lv->Rows(), 1);
    const long row_h = lv->RowHeight(0);
    click_grid_cell(0, 3); // Milk's row open
    ASSERT_TRUE(grid->overlay_open());
    drag_grip(10, [&] { EXPECT_EQ(tw_height(sp->FrmSprtr), row_h); });
    QApplication::processEvents();
    EXPECT_EQ(grid->edit_key(), 1); // open again on Milk
    EXPECT_EQ(lv->Col(), 2);
    lv->set_Rows(0);
    drag_grip(10, [&] { EXPECT_EQ(tw_height(sp->FrmSprtr), 1); });
}

} // namespace

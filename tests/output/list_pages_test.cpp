#include "output/list_canvas.h"
#include "output/list_pages.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace pt {
namespace {

const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));

print_entry entry(const QString& item, const QString& cat = "OTHER", const QString& aisle = " ") {
    print_entry e;
    e.item = item;
    e.desc = " ";
    e.qty = "1";
    e.aisle = aisle;
    e.cat_desc = cat;
    e.to_get = true;
    e.created = now;
    return e;
}

std::vector<print_entry> numbered(int n, const QString& cat = "OTHER") {
    std::vector<print_entry> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(entry(QString("Item %1").arg(i, 3, 10, QChar('0')), cat));
    return v;
}

print_options opts(short order, short columns, short size = 0) {
    print_options o;
    o.order = order;
    o.columns = columns;
    o.size = size;
    o.buy_it_only = false;
    return o;
}

// One letter per row: I item, H heading, C continued, B blank.
std::string kinds(const list_page& p) {
    std::string s;
    for (const page_row& r : p.rows)
        s += "IHCB"[int(r.kind)];
    return s;
}

TEST(list_pages, alphabetic_pages_hold_columns_times_rows_per_column) {
    EXPECT_EQ(rows_per_column(0), 35);
    EXPECT_EQ(rows_per_column(1), 32);
    EXPECT_EQ(rows_per_column(2), 27);
    EXPECT_EQ(lay_out_list(numbered(70), opts(0, 2), now).size(), 1u);
    const auto pages = lay_out_list(numbered(71), opts(0, 2), now);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[1].rows.size(), 1u);
    EXPECT_EQ(pages[1].rows[0].text, "Item 071");
    EXPECT_TRUE(pages[0].second_header);
    EXPECT_FALSE(pages[1].second_header); // its rows all fit in column 1
    EXPECT_EQ(lay_out_list(numbered(33), opts(0, 1, 1), now).size(), 2u);
    EXPECT_EQ(lay_out_list(numbered(54), opts(0, 2, 2), now).size(), 1u);
    EXPECT_TRUE(lay_out_list({}, opts(0, 2), now).empty());
}

TEST(list_pages, a_group_that_would_start_on_a_column_s_last_row_leaves_it_blank) {
    // 33 entries of A: heading and 33 rows fill rows 0 to 33; B would begin on row 34, the last.
    std::vector<print_entry> v = numbered(33, "A");
    v.push_back(entry("Zucchini", "B"));
    const auto pages = lay_out_list(v, opts(1, 2), now);
    ASSERT_EQ(pages.size(), 1u);
    const list_page& p = pages[0];
    ASSERT_EQ(p.rows.size(), 37u);
    EXPECT_EQ(p.rows[0].kind, row_kind::heading);
    EXPECT_EQ(p.rows[0].text, "A");
    EXPECT_EQ(p.rows[34].kind, row_kind::blank);
    EXPECT_EQ(p.rows[35].kind, row_kind::heading);
    EXPECT_EQ(p.rows[35].text, "B");
    EXPECT_EQ(p.rows[36].text, "Zucchini");
}

TEST(list_pages, a_group_runs_on_under_a_continued_heading_and_a_new_page_opens_plainly) {
    const auto pages = lay_out_list(numbered(100, "Dairy"), opts(1, 2), now);
    ASSERT_EQ(pages.size(), 2u);
    // Column 1: heading and 34 items; column 2: the continued heading and 34 more.
    EXPECT_EQ(kinds(pages[0]), "H" + std::string(34, 'I') + "C" + std::string(34, 'I'));
    EXPECT_EQ(pages[0].rows[35].text, "Dairy (Cont'd)");
    EXPECT_EQ(pages[1].rows[0].kind, row_kind::heading);
    EXPECT_EQ(pages[1].rows[0].text, "Dairy");
    EXPECT_EQ(pages[1].rows[1].text, "Item 069");
    EXPECT_EQ(pages[1].rows.size(), 33u); // 100 - 68 items and the heading
}

TEST(list_pages, aisles_head_their_groups_and_an_empty_aisle_is_a_question_mark) {
    std::vector<print_entry> v = {entry("Apple", "Produce", " ")};
    for (const print_entry& e : numbered(40))
        v.push_back(entry(e.item, "OTHER", "4"));
    const auto pages = lay_out_list(v, opts(2, 2), now);
    ASSERT_EQ(pages.size(), 1u);
    const list_page& p = pages[0];
    EXPECT_EQ(p.rows[0].text, "Aisle ?");
    EXPECT_EQ(p.rows[1].text, "Apple");
    EXPECT_EQ(p.rows[1].aisle, " "); // an item row never shows "Aisle ?"
    EXPECT_EQ(p.rows[2].text, "Aisle 4");
    EXPECT_EQ(p.rows[35].text, "4 Aisle (Cont'd)");
}

TEST(list_pages, entries_that_end_on_a_page_s_last_row_count_no_extra_page) {
    // One group: heading, 34 items, continued heading, 34 items: exactly one full page.
    EXPECT_EQ(lay_out_list(numbered(68, "A"), opts(1, 2), now).size(), 1u);
    EXPECT_EQ(lay_out_list(numbered(69, "A"), opts(1, 2), now).size(), 2u);
}

TEST(list_pages, item_rows_show_descriptions_quantities_coupons_and_ticks) {
    struct case_t {
        QString desc, qty;
        bool cpn;
        QDateTime expiry;
        QString text, qty_box;
        bool expired;
    };
    const case_t cases[] = {
        {" ", "2", false, now, "Milk", "2", false},
        {"x", "2", false, now, "Milk: x", "2", false}, // one character is a description too
        {"2%", "2", false, now, "Milk: 2%", "2", false},
        {" ", "1 lb", false, now, "Milk: 1 lb", "", false},
        {"2%", "500g", false, now, "Milk: 2%: 500g", "", false},
        {" ", "abc", true, now.addSecs(-24 * 3600 + 60), "Milk", "abc", false},
        {" ", "1", true, now.addSecs(-24 * 3600 - 60), "Milk", "1", true},
        {" ", "1", true, now.addDays(1), "Milk", "1", false},
    };
    for (const case_t& c : cases) {
        print_entry e = entry("Milk", "Dairy", "4");
        e.desc = c.desc;
        e.qty = c.qty;
        e.cpn = c.cpn;
        e.created = c.expiry;
        e.to_get = false;
        const auto pages = lay_out_list({e}, opts(0, 1), now);
        ASSERT_EQ(pages.size(), 1u);
        const page_row& r = pages[0].rows[0];
        EXPECT_EQ(r.kind, row_kind::item);
        EXPECT_EQ(r.text, c.text) << c.desc.toStdString() << "/" << c.qty.toStdString();
        EXPECT_EQ(r.qty, c.qty_box);
        EXPECT_EQ(r.cpn, c.cpn);
        EXPECT_EQ(r.cpn_expired, c.expired) << c.expiry.toString().toStdString();
        EXPECT_EQ(r.aisle, "4");
        EXPECT_FALSE(r.ticked);
    }
}

// A page as the preview shows it (15 twips a pixel): every row's ruling, the header box, the tick
// boxes with a tick where the entry is to buy, and the texts, in both columns.
TEST(list_pages, a_drawn_page_shows_its_ruling_boxes_ticks_and_texts) {
    std::vector<print_entry> es = numbered(40); // 35 in column 1, 5 in column 2
    for (size_t i = 0; i < es.size(); ++i)
        es[i].to_get = i % 2 == 0;
    const print_options o = opts(0, 2);
    const auto pages = lay_out_list(es, o, now);
    ASSERT_EQ(pages.size(), 1u);
    QImage img(794, 1000, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.scale(1.0 / 15, 1.0 / 15);
        draw_list_page(p, pages[0], o, "Weekly list");
    }
    const auto dark = [&](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
    // Dark pixels in a rectangle of pixels, edges included.
    const auto dark_in = [&](int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += dark(x, y) ? 1 : 0;
        return n;
    };
    // A ruled line across pixels x1..x2 near row y: one of the pixel rows y-1..y+1 is dark all
    // along.
    const auto h_ruled = [&](int x1, int x2, int y) {
        for (int yy = y - 1; yy <= y + 1; ++yy)
            if (dark_in(x1, yy, x2, yy) == x2 - x1 + 1) return true;
        return false;
    };
    const auto v_ruled = [&](int x, int y1, int y2) {
        for (int xx = x - 1; xx <= x + 1; ++xx)
            if (dark_in(xx, y1, xx, y2) == y2 - y1 + 1) return true;
        return false;
    };
    const int column2 = 337;
    EXPECT_TRUE(h_ruled(97, 381, 126));                     // the header box, top
    EXPECT_TRUE(h_ruled(97 + column2, 381 + column2, 148)); // ... bottom, over column 2
    for (int r = 0; r < 35; ++r) {
        const int bottom = 200 + 20 * r;
        EXPECT_TRUE(h_ruled(97, 381, bottom)) << "row " << r;
        for (int x : {95, 307, 334, 359, 383})
            EXPECT_TRUE(v_ruled(x, bottom - 17, bottom - 3)) << "row " << r << " x " << x;
        // The tick box's outline, and inside it a tick only for an entry to buy.
        EXPECT_GT(dark_in(73, bottom - 15, 84, bottom - 15), 8) << "row " << r;
        EXPECT_EQ(dark_in(76, bottom - 12, 82, bottom - 6) > 0, r % 2 == 0) << "row " << r;
        EXPECT_GT(dark_in(98, bottom - 16, 200, bottom - 4), 20) << "row " << r; // the item text
    }
    for (int r = 0; r < 5; ++r)
        EXPECT_TRUE(h_ruled(97 + column2, 381 + column2, 200 + 20 * r)) << "column 2 row " << r;
    EXPECT_EQ(dark_in(97 + column2, 200 + 20 * 5 - 1, 381 + column2, 200 + 20 * 5 + 1), 0);
}

TEST(list_pages, the_title_names_the_list_or_all_lists) {
    EXPECT_EQ(list_title("Weekly"), "Weekly list");
    EXPECT_EQ(list_title("All"), "All lists");
}

} // namespace
} // namespace pt

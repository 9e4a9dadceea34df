// The cell editors over an item editor row on its list, and the header's grip: what they show and
// keep in the row table, with nothing written to the database before OK.
#include "editor_fixture.h"

#include "core/clock.h"
#include "lists/col_splitter.h"
#include "lists/grid_widths.h"
#include "support/drag.h"

#include <QCalendarWidget>
#include <QTableView>

using namespace pt;
using namespace pt::test;

namespace {

// Milk's editor (mode 2) with Weekly's row (row 0, Milk's entry) open in the cell editors.
class cell_case : public editor_case {
  protected:
    // Selects Milk's stock node, opens the editor through the edit menu item and waits until its
    // window is active. It snapshots the stored tables and clicks row 0, column 5 to open the cell
    // editors. It then runs check inside the open editor and finally compares the tables again, so
    // each test's assertions also prove that nothing was written before OK.
    void edit_milk(const std::function<void(l_item_edit&, list_grid&)>& check) {
        select_node("item0001");
        open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); },
                    [&](l_item_edit& d) {
                        d.activateWindow();
                        // Keyboard focus only reaches widgets of the active window, so the focus
                        // checks made inside check depend on this wait.
                        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                        const table_rows before = stored();
                        click_cell(d.Listview1, 0, 5);
                        ASSERT_TRUE(d.grid().desc_brdr->isVisible());
                        check(d, d.grid());
                        // Nothing reaches the database before OK.
                        EXPECT_EQ(stored(), before);
                    });
    }
    // Selecting everything and deleting it before typing leaves the box holding exactly text; with
    // an empty text it just clears the box.
    static void retype(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // One press and release of a spin button.
    static void spin(QLabel* button) {
        // A fixed point inside the label, pressed and released without a move, counts as a single
        // step.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(2, 2));
    }
};

TEST_F(cell_case, a_click_on_a_rows_cell_opens_its_editors_filled_from_the_row) {
    edit_milk([&](l_item_edit& d, list_grid& gp) {
        EXPECT_EQ(gp.desc_brdr->text(), "2%");
        EXPECT_EQ(gp.qty_brdr->text(), "2 lbs");
        EXPECT_EQ(gp.aisle_brdr->text(), "4");
        EXPECT_EQ(gp.dp_brdr->text(), "");
        // The coupon box keeps its state as "ON" or "OFF" in its Tag property, and the date button
        // stays hidden while the coupon is off.
        EXPECT_EQ(gp.chck_box->property("Tag").toString(), "OFF");
        EXPECT_FALSE(gp.dtp_btn->isVisible());
        for (QWidget* c :
             std::initializer_list<QWidget*>{gp.qty_btn[0], gp.qty_btn[1], gp.aisle_btn[0],
                                             gp.aisle_btn[1], gp.chck_box, gp.dp_frame})
            EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
        // The description box takes focus as soon as the editors open, so typing goes straight
        // into it.
        EXPECT_EQ(QApplication::focusWidget(), gp.desc_brdr);
        // Only opened: the row holds no change.
        EXPECT_EQ(d.ed_array()[0].change, 0);
    });
}

TEST_F(cell_case, a_description_is_taken_when_the_box_is_left_and_clearing_it_is_kept) {
    edit_milk([&](l_item_edit& d, list_grid& gp) {
        retype(gp.desc_brdr, "skimmed");
        // Typing alone does not reach the cell; the description is copied into the cell and the
        // row table only when focus leaves the box.
        EXPECT_EQ(d.Listview1->TextMatrix(0, 5), "2%"); // not before the box is left
        gp.qty_brdr->setFocus();
        EXPECT_EQ(d.Listview1->TextMatrix(0, 5), "skimmed");
        EXPECT_EQ(d.ed_array()[0].desc.value_or("<none>"), "skimmed");
        EXPECT_EQ(d.ed_array()[0].change, 1);

        // Emptied: the cell and the row table hold no description.
        retype(gp.desc_brdr, "");
        QTest::keyClick(gp.desc_brdr, Qt::Key_Return);
        EXPECT_FALSE(gp.desc_brdr->isVisible());
        EXPECT_EQ(d.Listview1->TextMatrix(0, 5).trimmed(), "");
        EXPECT_EQ(d.ed_array()[0].desc.value_or("<none>"), "");
    });
}

// A description cleared in the cell editor reaches groc_1 as a single blank, the same form the
// other empty columns take in these tables.
TEST_F(editor_case, a_cleared_description_is_stored_by_ok) {
    select_node("item0001");
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); },
                [&](l_item_edit& d) {
                    click_cell(d.Listview1, 0, 5);
                    ASSERT_TRUE(d.grid().desc_brdr->isVisible());
                    d.grid().desc_brdr->setFocus();
                    d.grid().desc_brdr->selectAll();
                    QTest::keyClick(d.grid().desc_brdr, Qt::Key_Delete);
                    QTest::keyClick(d.grid().desc_brdr, Qt::Key_Return);
                    // The first Command1 button is OK, which stores what the editor collected.
                    QTest::mouseClick(d.Command1[0], Qt::LeftButton);
                });
    EXPECT_EQ(rows_of("groc_1", {"key_id", "Desc"}), (table_rows{{"1", " "}}));
}

TEST_F(cell_case, the_quantity_spinners_step_the_number_and_keep_the_text_after_it) {
    // The leading number of the text is stepped and the rest is kept: "2 lbs" up gives "3 lbs",
    // and "1/2" up gives "2/2". Text without a leading number gets a 1 in front of its trimmed
    // form, so " lbs" becomes "1lbs" and " 5" becomes "15". Stepping 1 down drops the number: "1
    // lbs" leaves " lbs" in the box and "lbs" in the cell, and "1" leaves the cell a single blank.
    // 32767 does not go up, and 40000 does not even go down.
    const struct {
        const char* typed;
        int button; // 0 up, 1 down
        const char* box;
        const char* cell;
    } cases[] = {{"2 lbs", 0, "3 lbs", "3 lbs"},
                 {"2 lbs", 1, "1 lbs", "1 lbs"},
                 {"1 lbs", 1, " lbs", "lbs"},
                 {" lbs", 0, "1lbs", "1lbs"},
                 {"12", 1, "11", "11"},
                 {"1", 1, "", " "},
                 {"1/2", 0, "2/2", "2/2"},
                 {"1/2", 1, "/2", "/2"},
                 {" 5", 0, "15", "15"},
                 {"", 0, "1", "1"},
                 {"32767 cans", 0, "32767 cans", "32767 cans"},
                 {"40000 g", 1, "40000 g", "40000 g"}};
    edit_milk([&](l_item_edit& d, list_grid& gp) {
        for (const auto& c : cases) {
            retype(gp.qty_brdr, c.typed);
            spin(gp.qty_btn[size_t(c.button)]);
            EXPECT_EQ(gp.qty_brdr->text(), c.box) << c.typed << " " << c.button;
            EXPECT_EQ(d.Listview1->TextMatrix(0, 6), c.cell) << c.typed << " " << c.button;
            // The row table keeps the trimmed text of the cell, so a cell holding a single blank
            // stores an empty quantity.
            EXPECT_EQ(d.ed_array()[0].qty.value_or("<none>"), QString(c.cell).trimmed()) << c.typed;
        }
        EXPECT_EQ(d.ed_array()[0].change, 1);
        // Nothing left to decrease: the down button shows its blank picture.
        retype(gp.qty_brdr, "1");
        spin(gp.qty_btn[1]);
        EXPECT_EQ(gp.qty_btn[1]->pixmap().toImage(), bitmap(162).toImage());
    });
}

TEST_F(cell_case, the_aisle_spinners_step_its_number_and_leave_an_aisle_below_one_unmarked) {
    // "3" down gives "2"; "1" down gives a single blank. "0" and a blank do not go lower, and
    // since nothing changes the row stays unmarked (change 0). Up keeps only the leading number,
    // so "12B" gives "13", and "B3", which has none, gives "1".
    const struct {
        const char* stored;
        int button;
        const char* box;
        short change;
    } cases[] = {{"3", 1, "2", 1}, {"1", 1, " ", 1},    {"0", 1, "0", 0},
                 {" ", 1, "", 0},  {"12B", 0, "13", 1}, {"B3", 0, "1", 1}};
    for (const auto& c : cases) {
        // The aisle is seeded before each case, so every case opens a new editor on that stored
        // value.
        seed("UPDATE groc_1 SET aisle = ? WHERE key_id = 1", {c.stored});
        edit_milk([&](l_item_edit& d, list_grid& gp) {
            spin(gp.aisle_btn[size_t(c.button)]);
            EXPECT_EQ(gp.aisle_brdr->text(), c.box) << c.stored;
            EXPECT_EQ(d.Listview1->TextMatrix(0, 9).trimmed(), QString(c.box).trimmed())
                << c.stored;
            EXPECT_EQ(d.ed_array()[0].change, c.change) << c.stored;
        });
    }
}

TEST_F(cell_case, typing_an_aisle_or_quantity_updates_the_cell_on_every_keystroke) {
    edit_milk([&](l_item_edit& d, list_grid& gp) {
        // Unlike the description, the aisle and quantity boxes copy into the cell and the row
        // table on each key.
        retype(gp.aisle_brdr, "7");
        EXPECT_EQ(d.Listview1->TextMatrix(0, 9), "7");
        QTest::keyClicks(gp.aisle_brdr, "b");
        EXPECT_EQ(d.Listview1->TextMatrix(0, 9), "7b");
        retype(gp.qty_brdr, "4");
        EXPECT_EQ(d.Listview1->TextMatrix(0, 6), "4");
        EXPECT_EQ(d.ed_array()[0].aisle.value_or("<none>"), "7b");
        EXPECT_EQ(d.ed_array()[0].qty.value_or("<none>"), "4");
    });
}

TEST_F(cell_case, the_arrows_move_between_the_editors_and_enter_closes_them) {
    // An arrow moves focus only when the caret sits at that end of the text, so the caret is
    // placed at the end for Right and at the start for Left. Right from the aisle box and Left
    // from the description box stay where they are.
    const struct {
        int from; // 0 description, 1 quantity, 2 date, 3 aisle
        Qt::Key key;
        int to;
    } moves[] = {{0, Qt::Key_Right, 1}, {1, Qt::Key_Right, 2}, {2, Qt::Key_Right, 3},
                 {3, Qt::Key_Right, 3}, {3, Qt::Key_Left, 2},  {2, Qt::Key_Left, 1},
                 {1, Qt::Key_Left, 0},  {0, Qt::Key_Left, 0}};
    edit_milk([&](l_item_edit& d, list_grid& gp) {
        // The coupon on, so that its date box takes typing.
        QTest::mouseClick(gp.chck_box, Qt::LeftButton, {}, QPoint(3, 3));
        const std::array<QLineEdit*, 4> boxes{gp.desc_brdr, gp.qty_brdr, gp.dp_brdr, gp.aisle_brdr};
        for (const auto& m : moves) {
            QLineEdit* from = boxes[size_t(m.from)];
            from->setFocus();
            // Right is sent with the caret at the end of the text and Left with it at the start,
            // the only positions where an arrow may leave the box.
            from->setCursorPosition(m.key == Qt::Key_Right ? int(from->text().size()) : 0);
            QTest::keyClick(from, m.key);
            EXPECT_EQ(QApplication::focusWidget(), boxes[size_t(m.to)]) << m.from << " " << m.key;
        }
        // Right with the caret inside the text stays.
        gp.qty_brdr->setFocus();
        gp.qty_brdr->setCursorPosition(1);
        QTest::keyClick(gp.qty_brdr, Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), gp.qty_brdr);

        // Each box in turn: a click on row 0, column 6 reopens the editors, and Return in that box
        // must close every editor and hand focus back to the grid.
        for (QLineEdit* box : boxes) {
            click_cell(d.Listview1, 0, 6);
            ASSERT_TRUE(box->isVisible());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_FALSE(gp.desc_brdr->isVisible()) << box->objectName().toStdString();
            EXPECT_FALSE(gp.qty_btn[0]->isVisible());
            EXPECT_FALSE(gp.dp_frame->isVisible());
            EXPECT_FALSE(gp.aisle_brdr->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), d.Listview1);
        }
    });
}

TEST_F(cell_case, the_coupon_box_ticks_the_rows_coupon_with_todays_date_and_back) {
    edit_milk([&](l_item_edit& d, list_grid& gp) {
        // The expected text is built from today() through date_text, so the check holds whichever
        // day the test runs.
        const QString today_text = date_text(today().toString(Qt::ISODate));
        QTest::mouseClick(gp.chck_box, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(gp.chck_box->property("Tag").toString(), "ON");
        EXPECT_EQ(gp.dp_brdr->text(), today_text);
        EXPECT_EQ(d.Listview1->TextMatrix(0, 8), today_text);
        EXPECT_TRUE(shows(d.Listview1, 0, 7, 126 + pc()));
        EXPECT_TRUE(gp.dtp_btn->isVisible());
        EXPECT_EQ(d.ed_array()[0].cpn, 1);
        EXPECT_EQ(d.ed_array()[0].change, 1);

        QTest::mouseClick(gp.chck_box, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(gp.chck_box->property("Tag").toString(), "OFF");
        EXPECT_EQ(d.Listview1->TextMatrix(0, 8).trimmed(), "");
        EXPECT_TRUE(shows(d.Listview1, 0, 7, 117 + pc()));
        EXPECT_FALSE(gp.dtp_btn->isVisible());
        // The check only asks that the coupon is no longer set, not which value replaced it.
        EXPECT_NE(d.ed_array()[0].cpn, 1);
    });
}

TEST_F(cell_case, a_coupon_ticked_again_shows_its_stored_date_while_it_lies_ahead) {
    const QDate tomorrow = today().addDays(1);
    // The stored Created date is shown when it is tomorrow or today; a date three days past gives
    // today instead.
    const struct {
        QDate stored;
        QDate shown;
    } cases[] = {{tomorrow, tomorrow}, {today(), today()}, {today().addDays(-3), today()}};
    for (const auto& c : cases) {
        // cpn = 0 starts each case with the coupon off, and Created holds the date in ISO
        // date-time form.
        seed("UPDATE groc_1 SET cpn = 0, Created = ? WHERE key_id = 1",
             {c.stored.toString(Qt::ISODate) + "T00:00:00"});
        edit_milk([&](l_item_edit& d, list_grid& gp) {
            QTest::mouseClick(gp.chck_box, Qt::LeftButton, {}, QPoint(3, 3));
            EXPECT_EQ(d.Listview1->TextMatrix(0, 8), date_text(c.shown.toString(Qt::ISODate)))
                << c.stored.toString(Qt::ISODate).toStdString();
        });
    }
}

TEST_F(cell_case, the_calendar_starts_on_todays_date_for_text_that_is_no_date_and_takes_a_pick) {
    edit_milk([&](l_item_edit& d, list_grid& gp) {
        QTest::mouseClick(gp.chck_box, Qt::LeftButton, {}, QPoint(3, 3));
        // "soon" is no date, so the calendar must fall back to today.
        retype(gp.dp_brdr, "soon");
        QTest::mouseClick(gp.dtp_btn, Qt::LeftButton, {}, QPoint(3, 3));
        QCalendarWidget* cal = gp.MonthView1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return cal->isVisible(); }));
        EXPECT_EQ(cal->selectedDate(), today());
        // Opened on the button's right edge.
        EXPECT_EQ(cal->geometry().right(),
                  gp.dtp_btn->mapToGlobal(QPoint(gp.dtp_btn->width() - 1, 0)).x());

        // The next day picked with the keys, as a user of the calendar may.
        auto* days = cal->findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        days->setFocus();
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        QApplication::processEvents();
        const QDate picked = today().addDays(1);
        const QString shown = date_text(picked.toString(Qt::ISODate));
        EXPECT_FALSE(cal->isVisible());
        EXPECT_EQ(gp.dp_brdr->text(), shown);
        EXPECT_EQ(d.Listview1->TextMatrix(0, 8), shown);
        EXPECT_EQ(d.ed_array()[0].expiry.value_or(QDate()), picked);
        EXPECT_EQ(d.ed_array()[0].cpn, 1); // the coupon stays as it was
    });
}

TEST_F(cell_case, the_column_toggles_hide_and_show_their_columns_for_the_description) {
    // The column toggles in the editor must not change these stored prefs, which are compared
    // after the editor closes.
    const QString stored_cpn = pref("cpn"), stored_aisle = pref("aisle");
    edit_milk([&](l_item_edit& d, list_grid& gp) {
        flex_grid* lv = d.Listview1;
        const int desc_w = lv->columnWidth(5), aisle_w = lv->columnWidth(9);
        const int name_w = lv->columnWidth(2);
        // The second toggle hides the aisle column 9. Showing it again must give back the exact
        // widths of columns 9 and 5 from before.
        QTest::mouseClick(gp.Cmd_ShowCol[1], Qt::LeftButton);
        EXPECT_FALSE(gp.Cmd_ShowCol[1]->isChecked());
        EXPECT_LE(lv->columnWidth(9), 1);
        // The list names and the Description share the hidden width.
        EXPECT_EQ(lv->columnWidth(5) + lv->columnWidth(2), desc_w + name_w + aisle_w);
        EXPECT_FALSE(gp.listheader_lbl[4]->isVisible()); // "Asl"
        QTest::mouseClick(gp.Cmd_ShowCol[1], Qt::LeftButton);
        EXPECT_EQ(lv->columnWidth(9), aisle_w);
        EXPECT_EQ(lv->columnWidth(5), desc_w);

        // The first toggle hides the coupon columns 7 and 8, and their width goes to the
        // description.
        QTest::mouseClick(gp.Cmd_ShowCol[0], Qt::LeftButton);
        EXPECT_LE(lv->columnWidth(7), 1);
        EXPECT_LE(lv->columnWidth(8), 1);
        EXPECT_GT(lv->columnWidth(5), desc_w);
    });
    EXPECT_EQ(pref("cpn"), stored_cpn);
    EXPECT_EQ(pref("aisle"), stored_aisle);
}

TEST_F(cell_case, the_last_shown_column_ends_inside_the_grid_whichever_columns_are_shown) {
    edit_milk([&](l_item_edit& d, list_grid& gp) {
        flex_grid* lv = d.Listview1;
        // Adds up the widths of all columns and requires the total to fit the grid's viewport, so
        // the last shown column cannot run past its edge.
        const auto fits = [&](const char* state) {
            long used = 0;
            for (int c = 0; c < lv->columnCount(); ++c)
                used += lv->columnWidth(c);
            EXPECT_LE(used, lv->viewport()->width()) << state;
        };
        // All four combinations of the two toggles are checked, each reached by one more click.
        fits("both groups");
        QTest::mouseClick(gp.Cmd_ShowCol[1], Qt::LeftButton);
        fits("no aisle");
        QTest::mouseClick(gp.Cmd_ShowCol[0], Qt::LeftButton);
        fits("neither group");
        QTest::mouseClick(gp.Cmd_ShowCol[1], Qt::LeftButton);
        fits("aisle only");
    });
}

// ---- The header's grip

class grip_case : public cell_case {
  protected:
    // Sums the widths of columns first through last, both included.
    static long px_sum(const flex_grid* lv, int first, int last) {
        long s = 0;
        for (int c = first; c <= last; ++c)
            s += lv->columnWidth(c);
        return s;
    }
};

TEST_F(grip_case, dragging_the_grip_moves_the_list_name_edge_within_its_limits) {
    edit_milk([&](l_item_edit& d, list_grid& gp) {
        flex_grid* lv = d.Listview1;
        // During a drag the grip itself is hidden while the marker and the long line show where
        // the edge would go.
        QFrame* grip = gp.listheader_sprtr[0];
        QFrame* marker = gp.listheader_sprtr[1];
        QFrame* line = gp.sprtr->FrmSprtr;
        const QPoint at(grip->width() / 2, grip->height() / 2);
        // left covers the columns up to the list name and right covers the description side. The
        // asserts guarantee room for the moves below: with right at 300, for example, to_dscrp is
        // 135 and leaves the description side 165 px.
        const long left = px_sum(lv, 0, 2), right = px_sum(lv, 3, 6), name_w = lv->columnWidth(2);
        ASSERT_GE(right, 170);
        ASSERT_GE(left, 150);

        // The drag ends the row's editing.
        pointer_press(grip, at);
        EXPECT_FALSE(gp.desc_brdr->isVisible());
        EXPECT_TRUE(line->isVisible());
        EXPECT_TRUE(marker->isVisible());
        EXPECT_FALSE(grip->isVisible());
        const int marker_x = marker->x();

        // Right: the Description side narrower than 170 px reads "Dscrp".
        const int to_dscrp = int(right - 165);
        pointer_move(grip, at + QPoint(to_dscrp, 0));
        EXPECT_EQ(gp.listheaderlbl[1]->text(), "Dscrp");
        EXPECT_TRUE(gp.listheaderlbl[1]->isVisible());
        EXPECT_EQ(gp.listheader_lbl[1]->width(),
                  std::max(36, gp.listheaderlbl[1]->sizeHint().width()));
        EXPECT_EQ(marker->x(), marker_x + to_dscrp);
        // The line follows the marker at a fixed 15 px to its right.
        EXPECT_EQ(line->x(), marker->x() + 15);
        // Beyond 140 px the grip stays where it was last.
        pointer_move(grip, at + QPoint(int(right), 0));
        EXPECT_EQ(marker->x(), marker_x + to_dscrp);
        pointer_release(grip, at + QPoint(int(right), 0));
        EXPECT_FALSE(line->isVisible());
        EXPECT_FALSE(marker->isVisible());
        EXPECT_TRUE(grip->isVisible());
        // The release applies the last accepted place: column 2 gains to_dscrp, columns 3 to 6
        // lose the same amount, and the total is unchanged.
        EXPECT_EQ(lv->columnWidth(2), name_w + to_dscrp);
        EXPECT_EQ(px_sum(lv, 3, 6), right - to_dscrp);
        EXPECT_EQ(px_sum(lv, 0, 6), left + right);

        // A press and release without a move changes nothing.
        const int now_w = lv->columnWidth(2);
        pointer_press(grip, at);
        pointer_release(grip, at);
        EXPECT_EQ(lv->columnWidth(2), now_w);

        // Left: the lead columns never narrower than 150 px, and no wider least at release.
        pointer_press(grip, at);
        // The first move leaves the lead columns 151 px and is accepted; the second would leave
        // 140, below the 150 limit, and is refused. The release at the refused spot therefore
        // keeps 151, and the description side is wide enough again for its full header.
        pointer_move(grip, at - QPoint(int(px_sum(lv, 0, 2) - 151), 0));
        pointer_move(grip, at - QPoint(int(px_sum(lv, 0, 2) - 140), 0));
        pointer_release(grip, at - QPoint(int(px_sum(lv, 0, 2) - 140), 0));
        EXPECT_EQ(px_sum(lv, 0, 2), 151);
        EXPECT_EQ(gp.listheaderlbl[1]->text(), "Description");
        EXPECT_EQ(px_sum(lv, 0, 6), left + right);
    });
}

} // namespace

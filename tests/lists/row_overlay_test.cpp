#include "lists/lists_window.h"

#include "app/startup.h"
#include "core/db.h"
#include "lists/grid_widths.h"
#include "lists/lst_clr_dlg.h"
#include "platform/pictures.h"
#include "platform/twips.h"
#include "stock/stock_store.h"
#include "support/desktop_keys.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <csignal>

using namespace pt;
using namespace pt::test;

namespace {

// The grid with Weekly shown: row 0 Eggs (entry 2), row 1 Milk (entry 1).
class row_overlay : public lists_window {
  protected:
    list_grid& lg() { return w->grid(); }
    QPoint cell_point(int r, int c) {
        return {grid()->columnViewportPosition(c) + grid()->columnWidth(c) / 2,
                grid()->rowViewportPosition(r) + grid()->rowHeight(r) / 2};
    }
    void click_cell(int r, int c, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(grid()->viewport(), b, {}, cell_point(r, c));
    }
    void retype(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    QString entry(int key, const QString& column) {
        for (const auto& row : rows_of("groc_1", {"key_id", column}))
            if (row[0] == QString::number(key)) return row[1];
        return "<none>";
    }
    void show_list(short key) {
        for (QAction* a : w->mnu_list_list)
            if (a->data().toInt() == key) trigger_enabled(a);
    }
    static QString shown_date(const QDate& d) { return date_text(d.toString(Qt::ISODate)); }
};

} // namespace

TEST_F(row_overlay, a_click_on_a_description_opens_the_row_and_writes_nothing) {
    const table_rows before = rows_of("groc_1", {"key_id", "Desc", "Qty", "aisle", "cpn"});
    click_cell(1, 3);
    ASSERT_TRUE(lg().desc_brdr->isVisible());
    EXPECT_EQ(lg().desc_brdr->text(), "2%");
    EXPECT_EQ(lg().qty_brdr->text(), "2");
    EXPECT_EQ(lg().dp_brdr->text(), shown_date(QDate(2031, 5, 4)));
    EXPECT_EQ(lg().aisle_brdr->text(), "4");
    EXPECT_TRUE(lg().dtp_btn->isVisible()); // the coupon is on
    EXPECT_EQ(lg().chck_box->property("Tag").toString(), "ON");
    EXPECT_EQ(lg().imgedit->toolTip(), "Edit stock item 'Milk'");
    EXPECT_EQ(lg().imgScratch->toolTip(), "Delete 'Milk' from Weekly list");
    EXPECT_EQ(lg().imgScratch->accessibleName(), lg().imgScratch->toolTip());
    EXPECT_TRUE(grid()->bold(1, 2));
    EXPECT_FALSE(grid()->bold(0, 2));
    EXPECT_EQ(QApplication::focusWidget(), lg().imgScratch);
    // The editors lie over the row's cells.
    EXPECT_TRUE(lg().desc_brdr->geometry().intersects(QRect(
        grid()->viewport()->mapTo(lg().desc_brdr->parentWidget(), cell_point(1, 3)), QSize(1, 1))));
    EXPECT_EQ(rows_of("groc_1", {"key_id", "Desc", "Qty", "aisle", "cpn"}), before);

    // A coupon that is off: no date button, and no typing into its date.
    click_cell(0, 4);
    EXPECT_EQ(lg().desc_brdr->text(), "");
    EXPECT_FALSE(lg().dtp_btn->isVisible());
    EXPECT_TRUE(lg().dp_brdr->isReadOnly());
    EXPECT_FALSE(grid()->bold(1, 2));
    EXPECT_TRUE(grid()->bold(0, 2));

    show_list(0); // all lists: Bread, Eggs, Milk
    click_cell(2, 3);
    EXPECT_EQ(lg().imgScratch->toolTip(), "Delete 'Milk' from All list");
}

TEST_F(row_overlay, control_characters_pasted_into_an_editor_are_not_stored) {
    click_cell(1, 3); // Milk
    paste_into(lg().desc_brdr, with_controls("skimmed"));
    EXPECT_EQ(lg().desc_brdr->text(), "skimmed");
    paste_into(lg().qty_brdr, with_controls("3 lb"));
    paste_into(lg().aisle_brdr, with_controls("12 B"));
    QTest::keyClick(lg().aisle_brdr, Qt::Key_Return);
    EXPECT_FALSE(lg().overlay_open());
    EXPECT_EQ(
        rows_of("groc_1", {"key_id", "Desc", "Qty", "aisle"}),
        (table_rows{{"1", "skimmed", "3 lb", "12 B"}, {"2", " ", " ", " "}, {"3", " ", "1", " "}}));
    EXPECT_EQ(column(3)[1], "skimmed");
    EXPECT_EQ(column(4)[1], "3 lb");
    EXPECT_EQ(column(7)[1], "12 B");
}

TEST_F(row_overlay, the_quantity_and_aisle_are_stored_as_typed_and_spun) {
    click_cell(1, 4);
    retype(lg().qty_brdr, "3");
    EXPECT_EQ(entry(1, "Qty"), "3");
    QTest::keyClicks(lg().qty_brdr, " lb");
    EXPECT_EQ(entry(1, "Qty"), "3 lb");
    EXPECT_EQ(grid()->TextMatrix(1, 4), "3 lb");
    QTest::mouseClick(lg().qty_btn[0], Qt::LeftButton);
    EXPECT_EQ(lg().qty_brdr->text(), "4 lb");
    EXPECT_EQ(entry(1, "Qty"), "4 lb");
    QTest::mouseClick(lg().qty_btn[1], Qt::LeftButton);
    EXPECT_EQ(entry(1, "Qty"), "3 lb");
    retype(lg().qty_brdr, "32767");
    QTest::mouseClick(lg().qty_btn[0], Qt::LeftButton);
    EXPECT_EQ(entry(1, "Qty"), "32767"); // the largest quantity stays
    retype(lg().qty_brdr, "40000 g");
    QTest::mouseClick(lg().qty_btn[1], Qt::LeftButton);
    EXPECT_EQ(lg().qty_brdr->text(), "40000 g"); // past the largest: no step down either
    EXPECT_EQ(entry(1, "Qty"), "40000 g");
    retype(lg().qty_brdr, "");
    EXPECT_EQ(entry(1, "Qty"), " ");
    EXPECT_EQ(grid()->TextMatrix(1, 4), " "); // a blank cell, as every blank field shows
    // The down button then shows there is nothing to decrease.
    QTest::mouseClick(lg().qty_btn[1], Qt::LeftButton);
    EXPECT_EQ(lg().qty_btn[1]->pixmap().cacheKey(), bitmap(162).cacheKey());

    retype(lg().aisle_brdr, " 12 ");
    EXPECT_EQ(entry(1, "aisle"), " 12 "); // the aisle keeps its blanks, the cell does not
    EXPECT_EQ(grid()->TextMatrix(1, 7), "12");
    QTest::mouseClick(lg().aisle_btn[1], Qt::LeftButton);
    EXPECT_EQ(entry(1, "aisle"), "11");
    retype(lg().aisle_brdr, "");
    EXPECT_EQ(entry(1, "aisle"), " ");
    EXPECT_EQ(grid()->TextMatrix(1, 7), " ");
    retype(lg().desc_brdr, "");
    QTest::keyClick(lg().desc_brdr, Qt::Key_Return);
    EXPECT_EQ(entry(1, "Desc"), " ");
    EXPECT_EQ(grid()->TextMatrix(1, 3), " ");
    EXPECT_EQ(entry(2, "Qty"), " "); // Eggs untouched
}

TEST_F(row_overlay, the_buy_it_cell_toggles_the_entry_and_its_item_status) {
    click_cell(0, 1);
    EXPECT_EQ(entry(2, "to_get"), "1");
    EXPECT_EQ(rows_of("items_1", {"Status"})[1][0], "7");
    EXPECT_EQ(w->StatusBar1_panel[0]->text(), get_status(2));
    EXPECT_EQ(grid()->picture(0, 1).cacheKey(), bitmap(122 + g().page_color).cacheKey());
    EXPECT_FALSE(lg().overlay_open()); // the buy-it column opens no row
    click_cell(0, 1, Qt::MiddleButton);
    EXPECT_EQ(entry(2, "to_get"), "0");
    EXPECT_EQ(rows_of("items_1", {"Status"})[1][0], "6");
    EXPECT_EQ(w->StatusBar1_panel[0]->text(), get_status(2));
    EXPECT_EQ(grid()->picture(0, 0).cacheKey(), bitmap(183 + g().page_color).cacheKey());

    // With all lists shown the entry is found on its row's own list (Bread on Market).
    show_list(0);
    ASSERT_EQ(grid()->TextMatrix(0, 2), "Bread");
    click_cell(0, 1);
    EXPECT_EQ(entry(3, "to_get"), "0");
    EXPECT_EQ(rows_of("items_1", {"Status"})[2][0], "6");
    EXPECT_EQ(g().alist, 0);
}

TEST_F(row_overlay, the_coupon_cell_and_tick_turn_the_coupon_on_and_off) {
    fix_now(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // Eggs: no coupon, an expiry date in the past, which becomes today.
    click_cell(0, 5);
    EXPECT_EQ(entry(2, "cpn"), "1");
    EXPECT_EQ(entry(2, "Created"), "2026-12-14");
    EXPECT_EQ(grid()->TextMatrix(0, 6), shown_date(QDate(2026, 12, 14)));
    EXPECT_TRUE(lg().overlay_open());
    EXPECT_EQ(lg().chck_box->property("Tag").toString(), "ON");
    click_cell(0, 5, Qt::MiddleButton); // the middle button leaves the coupon
    EXPECT_EQ(entry(2, "cpn"), "1");
    click_cell(0, 5);
    EXPECT_EQ(entry(2, "cpn"), "0");
    EXPECT_EQ(grid()->TextMatrix(0, 6), " ");
    EXPECT_EQ(entry(2, "Created"), "2026-12-14"); // kept for a later tick

    // Milk's tick in the overlay: its future date is kept and comes back.
    click_cell(1, 3);
    QTest::mouseClick(lg().chck_box, Qt::LeftButton);
    EXPECT_EQ(entry(1, "cpn"), "0");
    EXPECT_EQ(lg().dp_brdr->text().trimmed(), "");
    EXPECT_FALSE(lg().dtp_btn->isVisible());
    EXPECT_EQ(grid()->picture(1, 5).cacheKey(), bitmap(117 + g().page_color).cacheKey());
    QTest::mouseClick(lg().chck_box, Qt::LeftButton);
    EXPECT_EQ(entry(1, "cpn"), "1");
    EXPECT_EQ(entry(1, "Created"), "2031-05-04");
    EXPECT_EQ(lg().dp_brdr->text(), shown_date(QDate(2031, 5, 4)));
    EXPECT_TRUE(lg().dtp_btn->isVisible());
}

TEST_F(row_overlay, the_expiry_is_picked_in_the_calendar_or_typed) {
    click_cell(1, 6);
    QTest::mouseClick(lg().dtp_btn, Qt::LeftButton);
    QCalendarWidget* cal = lg().MonthView1;
    ASSERT_TRUE(cal->isVisible());
    EXPECT_TRUE(cal->isWindow()); // it drops down over the window
    EXPECT_EQ(cal->selectedDate(), QDate(2031, 5, 4));
    emit cal->clicked(QDate(2032, 2, 3));
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(entry(1, "Created"), "2032-02-03");
    EXPECT_EQ(grid()->TextMatrix(1, 6), shown_date(QDate(2032, 2, 3)));

    retype(lg().dp_brdr, QLocale().toString(QDate(2033, 1, 2), QLocale::ShortFormat));
    QTest::keyClick(lg().dp_brdr, Qt::Key_Return);
    EXPECT_EQ(entry(1, "Created"), "2033-01-02");
    EXPECT_FALSE(lg().overlay_open()); // Enter ends editing

    click_cell(1, 6);
    retype(lg().dp_brdr, "soon");
    env->boxes.answer(ans_ok);
    QTest::keyClick(lg().dp_brdr, Qt::Key_Return);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text, "'soon' is not a date");
    EXPECT_EQ(entry(1, "Created"), "2033-01-02");
    EXPECT_EQ(grid()->TextMatrix(1, 6), shown_date(QDate(2033, 1, 2)));

    // An emptied box is no date to store and no mistake to report: the date stays.
    click_cell(1, 6);
    retype(lg().dp_brdr, "");
    QTest::keyClick(lg().dp_brdr, Qt::Key_Return);
    EXPECT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(entry(1, "Created"), "2033-01-02");
    EXPECT_EQ(grid()->TextMatrix(1, 6), shown_date(QDate(2033, 1, 2)));
}

TEST_F(row_overlay, a_long_short_date_format_fits_its_column_and_editor) {
    // A format of 13 characters ("2031. 05. 04.") where the design's column took "5/4/31".
    const auto total_width = [this] {
        int total = 0;
        for (int c = 0; c < grid()->columnCount(); ++c)
            total += grid()->columnWidth(c);
        return total;
    };
    const int design_total = total_width();
    const int design_date = grid()->columnWidth(6);
    const QLocale was;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    restart();
    click_cell(1, 6); // Milk, with its coupon on
    ASSERT_TRUE(lg().dtp_btn->isVisible());
    const QFontMetrics cell(grid()->cell_font(1, 6));
    int widest_cell = 0;
    for (int month = 1; month <= 12; ++month) {
        const QString text = QLocale().toString(QDate(2031, month, 28), QLocale::ShortFormat);
        widest_cell = std::max(widest_cell, cell.horizontalAdvance(text));
        // In the editor the whole date stands left of the date button: just left of the button
        // lies the end of the text.
        lg().dp_brdr->setText(text);
        lg().dp_brdr->setCursorPosition(0);
        const int button_left = lg().dtp_btn->x() - lg().dp_frame->x();
        EXPECT_EQ(lg().dp_brdr->cursorPositionAt(QPoint(button_left - 1, 5)), text.size())
            << text.toStdString();
    }
    EXPECT_GE(grid()->columnWidth(6), widest_cell + 6);
    EXPECT_GT(grid()->columnWidth(6), design_date);
    // Item and Description give up the room: the columns span the grid as before.
    EXPECT_EQ(total_width(), design_total);
    lg().dp_brdr->setText(lg().dp_brdr->property("Tag").toString());
    QLocale::setDefault(was);
}

TEST_F(row_overlay, clearing_the_list_ends_the_rows_editing_first) {
    click_cell(1, 3); // Milk, to buy: it stays when the unchecked entries go
    retype(lg().desc_brdr, "skimmed");
    on_next_window<lst_clr_dlg>([](lst_clr_dlg& d) {
        d.Option1[1]->click();
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    env->boxes.answer(ans_ok);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_clear));
    EXPECT_EQ(column(2), (std::vector<QString>{"Milk"}));
    EXPECT_FALSE(lg().overlay_open());
    EXPECT_FALSE(lg().frmEditDel->isVisible());
    EXPECT_EQ(entry(1, "Desc"), "skimmed"); // what was typed went to its entry
    EXPECT_EQ(grid()->TextMatrix(0, 3), "skimmed");

    click_cell(0, 3);
    ASSERT_TRUE(lg().overlay_open());
    on_next_window<lst_clr_dlg>([](lst_clr_dlg& d) {
        d.Option1[2]->click();
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    env->boxes.answer(ans_ok);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_clear));
    EXPECT_EQ(grid()->Rows(), 0);
    EXPECT_FALSE(lg().overlay_open());
    EXPECT_FALSE(lg().qty_brdr->isVisible());
    EXPECT_FALSE(lg().frmEditDel->isVisible());
    // Typing goes nowhere now.
    QTest::keyClicks(lg().desc_brdr, "x");
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{3}));
}

TEST_F(row_overlay, enter_stores_the_description_and_the_arrows_move_between_editors) {
    click_cell(1, 3);
    lg().desc_brdr->setFocus();
    lg().desc_brdr->setCursorPosition(1);
    QTest::keyClick(lg().desc_brdr, Qt::Key_Right); // now at the end
    EXPECT_EQ(QApplication::focusWidget(), lg().qty_brdr);
    lg().qty_brdr->setCursorPosition(0);
    QTest::keyClick(lg().qty_brdr, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), lg().desc_brdr);

    retype(lg().desc_brdr, "skimmed ");
    EXPECT_EQ(entry(1, "Desc"), "2%"); // stored when the box is left
    QTest::keyClick(lg().desc_brdr, Qt::Key_Return);
    EXPECT_EQ(entry(1, "Desc"), "skimmed");
    EXPECT_EQ(grid()->TextMatrix(1, 3), "skimmed");
    EXPECT_FALSE(lg().overlay_open());
    EXPECT_FALSE(grid()->bold(1, 2));
    EXPECT_EQ(QApplication::focusWidget(), grid());
}

TEST_F(row_overlay, editing_ends_before_another_list_fills_the_grid) {
    click_cell(0, 3); // Eggs
    retype(lg().desc_brdr, "brown");
    show_list(2); // Market: Bread in row 0
    EXPECT_FALSE(lg().overlay_open());
    EXPECT_EQ(entry(2, "Desc"), "brown"); // the typed description went to Eggs
    const table_rows before = rows_of("groc_1", {"key_id", "Desc", "Qty", "aisle"});
    QTest::keyClicks(lg().qty_brdr, "5");
    QTest::keyClicks(lg().aisle_brdr, "5");
    QTest::keyClicks(lg().desc_brdr, "x");
    lg().desc_brdr->clearFocus();
    EXPECT_EQ(rows_of("groc_1", {"key_id", "Desc", "Qty", "aisle"}), before);
}

TEST_F(row_overlay, delete_removes_without_a_question_and_the_popup_removes_the_marked_row) {
    click_cell(1, 3); // Milk
    QTest::keyClick(lg().imgScratch, Qt::Key_Delete);
    EXPECT_EQ(column(2), (std::vector<QString>{"Eggs"}));
    EXPECT_EQ(entry(1, "Desc"), "<none>");
    EXPECT_TRUE(env->boxes.shown.empty());

    // A right press below the rows marks nothing and opens no popup.
    const QPoint below(cell_point(0, 2).x(),
                       grid()->rowViewportPosition(0) + 5 * grid()->rowHeight(0));
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, below);
    EXPECT_FALSE(w->mnu_lv_menu->isVisible());
    EXPECT_FALSE(grid()->bold(0, 2));

    click_cell(0, 2, Qt::RightButton); // Eggs
    EXPECT_TRUE(grid()->bold(0, 2));
    EXPECT_EQ(g().cur_item, 2);
    ASSERT_TRUE(w->mnu_lv_menu->isVisible());
    w->mnu_lv_menu->close();
    trigger_enabled(w->mnu_lv_di);
    EXPECT_EQ(grid()->Rows(), 0);
    EXPECT_EQ(entry(2, "Desc"), "<none>");
    EXPECT_EQ(entry(3, "Desc"), " "); // Bread on Market stays
}

// Keys on a desktop act where the focus is at their press: a fast typist's Right and Return
// leave the description for the quantity and close the row before the next key lands, and a
// held key acts once where it went down.
TEST_F(row_overlay, keys_typed_fast_or_held_act_where_the_focus_is_at_their_press) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    desktop_keys keys;
    click_cell(1, 3); // Milk
    QTest::mouseClick(lg().desc_brdr, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(QApplication::focusWidget(), lg().desc_brdr);
    keys.overlapping(std::vector<desk_key>{key_of(Qt::Key_End)} + typed_keys(" ZQ") +
                     std::vector<desk_key>{key_of(Qt::Key_Right)} + typed_keys("\r7"));
    EXPECT_FALSE(lg().overlay_open());
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(entry(1, "Desc"), "2% ZQ");
    EXPECT_EQ(entry(1, "Qty"), "2");

    // Return held in the description closes the row once.
    click_cell(1, 3);
    QTest::mouseClick(lg().desc_brdr, Qt::LeftButton, {}, QPoint(3, 3));
    keys.hold(key_of(Qt::Key_Return), 6);
    EXPECT_FALSE(lg().overlay_open());
    EXPECT_EQ(QApplication::focusWidget(), grid());
    // Delete held on an open row removes its entry alone, with no question.
    click_cell(0, 3); // Eggs
    ASSERT_EQ(QApplication::focusWidget(), lg().imgScratch);
    keys.hold(key_of(Qt::Key_Delete), 8);
    EXPECT_EQ(column(2), (std::vector<QString>{"Milk"}));
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 3}));
    EXPECT_TRUE(env->boxes.shown.empty());
}

TEST_F(row_overlay, up_and_down_move_the_open_row_and_stop_at_the_ends) {
    click_cell(0, 3);
    QTest::keyClick(lg().imgScratch, Qt::Key_Up);
    EXPECT_EQ(lg().edit_key(), 2);
    QTest::keyClick(lg().imgScratch, Qt::Key_Down);
    EXPECT_EQ(lg().edit_key(), 1);
    EXPECT_EQ(lg().desc_brdr->text(), "2%");
    EXPECT_EQ(w->StatusBar1_panel[0]->text(), get_status(1));
    QTest::keyClick(lg().imgScratch, Qt::Key_Down);
    EXPECT_EQ(lg().edit_key(), 1);
    EXPECT_TRUE(grid()->bold(1, 2));
    // A click on the status light shows the status only.
    lg().lv_edit_off();
    click_cell(0, 0);
    EXPECT_EQ(w->StatusBar1_panel[0]->text(), get_status(2));
    EXPECT_FALSE(lg().overlay_open());
}

TEST_F(row_overlay, a_failed_write_is_reported_and_stores_nothing) {
    click_cell(1, 4);
    env->boxes.answer(ans_ok);
    fail_statement(2); // the update, after the entry is found
    QTest::keyClicks(lg().qty_brdr, "7");
    EXPECT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(entry(1, "Qty"), "2");
}

TEST_F(row_overlay, a_row_below_the_window_opens_second_last_and_a_scroll_closes_it) {
    // Forty entries of Jam between Eggs and Milk.
    for (int k = 10; k < 50; ++k) {
        seed(QString("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, "
                     "Created, modified) VALUES (%1, 'Jam', ' ', ' ', ' ', 0, 0, "
                     "'2026-01-01', '2026-01-01')")
                 .arg(k));
        seed(QString("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (%1, %1, 4, 1)")
                 .arg(k));
    }
    w->lists().lv_load(1);
    const long fit = tw_height(grid()) / grid()->RowHeight(0);
    const int r = int(fit) + 5; // below the window, with rows after it
    ASSERT_LT(r, grid()->Rows() - 2);
    ASSERT_FALSE(grid()->RowIsVisible(r));
    lg().open_entry(short(grid()->RowData(r)));
    EXPECT_EQ(grid()->TopRow(), r - int(fit - 2));
    EXPECT_TRUE(grid()->RowIsVisible(r));
    EXPECT_EQ(lg().edit_key(), grid()->RowData(r));
    // One above the window becomes the top row.
    lg().open_entry(short(grid()->RowData(1)));
    EXPECT_EQ(grid()->TopRow(), 1);

    grid()->set_TopRow(0);
    EXPECT_FALSE(lg().overlay_open());
}

namespace {

// How the user ends the program.
enum class close_by { close_box, exit_command, termination_signal };

// Closed with a row open, Milk's row: what was typed into one of its editors and not yet left.
struct close_case {
    const char* name;
    close_by how;
    int cell;                                     // clicked to open the row
    std::function<QLineEdit*(list_grid&)> editor; // then clicked into and typed in
    std::function<void(QLineEdit*)> type;         // what the user types there
    const char* column;                           // of groc_1
    const char* stored;                           // what it holds after the close
};

class closing_with_a_row_open : public row_overlay {
  protected:
    // Opens Milk's row with a click on the cell, then clicks into the editor at its end.
    QLineEdit* open_and_click_into(int cell, const std::function<QLineEdit*(list_grid&)>& pick) {
        click_cell(1, cell);
        QLineEdit* e = pick(lg());
        EXPECT_TRUE(e->isVisible());
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        EXPECT_EQ(QApplication::focusWidget(), e);
        return e;
    }
    void close_the_window(close_by how) {
        put("wstate", " 0"); // a close writes it without the blank
        switch (how) {
        case close_by::close_box: {
            // What the window system sends for a click on the close box.
            QCloseEvent e;
            QApplication::sendEvent(w->windowHandle(), &e);
            break;
        }
        case close_by::exit_command:
            ASSERT_TRUE(trigger_enabled(w->mnu_list_exit));
            break;
        case close_by::termination_signal:
            close_on_termination_request();
            ::raise(SIGTERM);
            EXPECT_TRUE(QTest::qWaitFor([this] { return !env->terminations.empty(); }, 5000));
            break;
        }
        QApplication::processEvents();
    }
    // The program ended normally, asked nothing and stored the window's state.
    void expect_a_quiet_close() {
        EXPECT_EQ(env->terminations, std::vector<int>{0});
        EXPECT_TRUE(env->boxes.shown.empty()) << env->boxes.shown.front().text.toStdString();
        EXPECT_EQ(pref("wstate"), "0");
        EXPECT_FALSE(conn_is_open());
        open_conn(env->app_folder()); // to read what the ended program stored
    }
};

void PrintTo(const close_case& c, std::ostream* os) {
    *os << c.name;
}

class closing_kinds : public closing_with_a_row_open,
                      public ::testing::WithParamInterface<close_case> {};

QLineEdit* desc(list_grid& lg) {
    return lg.desc_brdr;
}
QLineEdit* qty(list_grid& lg) {
    return lg.qty_brdr;
}
QLineEdit* aisle(list_grid& lg) {
    return lg.aisle_brdr;
}
std::function<void(QLineEdit*)> typing(const char* keys) {
    return [keys](QLineEdit* e) { QTest::keyClicks(e, keys); };
}

TEST_P(closing_kinds, stores_what_was_typed_as_leaving_the_row_does) {
    const close_case& c = GetParam();
    QLineEdit* e = open_and_click_into(c.cell, c.editor);
    c.type(e);
    close_the_window(c.how);
    expect_a_quiet_close();
    EXPECT_EQ(entry(1, c.column), QString(c.stored));
    EXPECT_EQ(entry(2, c.column), " "); // Eggs untouched
}

const close_case close_cases[] = {
    // The description is stored trimmed, as leaving its editor stores it.
    {"description_close_box", close_by::close_box, 3, desc, typing(" organic "), "Desc",
     "2% organic"},
    {"description_exit", close_by::exit_command, 3, desc, typing(" organic "), "Desc",
     "2% organic"},
    {"description_signal", close_by::termination_signal, 3, desc, typing(" organic "), "Desc",
     "2% organic"},
    {"quantity_close_box", close_by::close_box, 4, qty, typing(" lb "), "Qty", "2 lb"},
    {"quantity_exit", close_by::exit_command, 4, qty, typing(" lb "), "Qty", "2 lb"},
    {"quantity_signal", close_by::termination_signal, 4, qty, typing(" lb "), "Qty", "2 lb"},
    // The aisle keeps its blanks.
    {"aisle_close_box", close_by::close_box, 7, aisle, typing("B "), "aisle", "4B "},
    {"aisle_exit", close_by::exit_command, 7, aisle, typing("B "), "aisle", "4B "},
    {"aisle_signal", close_by::termination_signal, 7, aisle, typing("B "), "aisle", "4B "},
    // A paste's control characters never reach the row.
    {"pasted_description", close_by::close_box, 3, desc,
     [](QLineEdit* e) { paste_into(e, with_controls(" organic")); }, "Desc", "organic"},
};

INSTANTIATE_TEST_SUITE_P(close_kinds, closing_kinds, ::testing::ValuesIn(close_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A typed date that leaving the row refuses with a box is dropped at the close without one.
TEST_F(closing_with_a_row_open, a_typed_expiry_that_is_no_date_is_dropped) {
    QLineEdit* e = open_and_click_into(6, [](list_grid& lg) { return lg.dp_brdr; });
    e->selectAll();
    QTest::keyClicks(e, "soon");
    close_the_window(close_by::exit_command);
    expect_a_quiet_close();
    EXPECT_EQ(entry(1, "Created"), "2031-05-04");
}

} // namespace

// Clicks on the item editor's rows: putting the item on a list and taking it off, the buy-it and
// coupon boxes. They change the window only; nothing is stored before OK.
#include "editor_fixture.h"

#include "core/clock.h"
#include "lists/grid_widths.h"
#include "support/drag.h"

using namespace pt;
using namespace pt::test;

namespace {

// Columns of the editor's grid.
constexpr int on_list = 0, light = 3, buy_it = 4, desc = 5, qty = 6, cpn = 7, expiry = 8, aisle = 9;

// Opens the editor as the stock menu's Edit command does, and gives the background colour that a
// row on its list is expected to take in its description cell.
class grid_rows : public editor_case {
  protected:
    // The node is selected first so the menu command acts on that item. The opener asserts that
    // the command is enabled; a disabled command returns from the lambda, no editor opens, and
    // open_editor reports the failure.
    void edit(const QString& node, const std::function<void(l_item_edit&)>& check) {
        select_node(node);
        open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); }, check);
    }
    // g().page_rgb read as an RGB value, to compare with back_color of a listed row's description
    // cell.
    QColor page() const { return QColor::fromRgb(QRgb(g().page_rgb)); }
};

// Basil starts on no list, so each click changes the label, the OK button and the pictures in a
// known way. The stored rows are compared both inside the editor and after the cancel, which shows
// that nothing is written before OK.
TEST_F(grid_rows, ticking_a_list_puts_the_item_on_it_to_buy_and_unticking_takes_it_off) {
    const table_rows before = stored();
    edit("item0002", [&](l_item_edit& d) { // Basil, on no list
        flex_grid* lv = d.Listview1;
        EXPECT_FALSE(d.Command1[0]->isEnabled());
        // Row 0 is Weekly. Ticking it also marks Basil to buy, which is why the label reads
        // "Active on one list" after a single click.
        click_cell(lv, 0, on_list); // Weekly
        EXPECT_EQ(d.lblActive->text(), "Active on one list");
        EXPECT_TRUE(d.Command1[0]->isEnabled());
        // Pictures of a row on its list are offset by pc(), the page colour. The off-list pictures
        // checked further down carry no such offset.
        EXPECT_TRUE(shows(lv, 0, on_list, 122 + pc()));
        EXPECT_TRUE(shows(lv, 0, light, 179 + pc()));
        EXPECT_TRUE(shows(lv, 0, buy_it, 122 + pc()));
        EXPECT_TRUE(shows(lv, 0, cpn, 117 + pc()));
        // Once the row is on its list, the expiry and aisle columns hold a single space, not empty
        // text.
        EXPECT_EQ(row(lv, 0),
                  (std::vector<QString>{"", "", "Weekly", "", "", "", "", "", " ", " "}));
        EXPECT_EQ(lv->back_color(0, desc), page());
        // The row opens for editing.
        EXPECT_TRUE(d.grid().desc_brdr->isVisible());

        // Unticking buy-it keeps the row on Weekly, but the item is no longer to be bought, so it
        // reads as inactive.
        click_cell(lv, 0, buy_it);
        EXPECT_EQ(d.lblActive->text(), "Inactive item");
        EXPECT_TRUE(shows(lv, 0, light, 183 + pc()));
        EXPECT_TRUE(shows(lv, 0, buy_it, 113 + pc()));

        // Taking the row off clears the coupon picture, turns the description cell white and hides
        // the cell editors.
        click_cell(lv, 0, on_list);
        EXPECT_EQ(d.lblActive->text(), "Unlisted item");
        EXPECT_TRUE(shows(lv, 0, on_list, 113));
        EXPECT_TRUE(shows(lv, 0, light, 175));
        EXPECT_TRUE(shows(lv, 0, buy_it, 121));
        EXPECT_TRUE(lv->picture(0, cpn).isNull());
        EXPECT_EQ(lv->back_color(0, desc), QColor(255, 255, 255));
        EXPECT_FALSE(d.grid().desc_brdr->isVisible());
        // The window has changed but the tables have not, even before the cancel.
        EXPECT_EQ(stored(), before);
    });
    // The cancel that open_editor gives also leaves the tables as they were.
    EXPECT_EQ(stored(), before);
}

// Party (row 1) does not hold Milk. Clicks on its buy-it, coupon, description and quantity cells
// leave its texts and pictures unchanged and open no cell editor.
TEST_F(grid_rows, the_boxes_of_a_row_off_its_list_change_nothing) {
    edit("item0001", [&](l_item_edit& d) {
        flex_grid* lv = d.Listview1;
        const std::vector<QString> party = row(lv, 1);
        // The << c on each check names the column in a failure message.
        for (int c : {buy_it, cpn, desc, qty}) {
            click_cell(lv, 1, c);
            EXPECT_EQ(row(lv, 1), party) << c;
            EXPECT_TRUE(shows(lv, 1, buy_it, 121)) << c;
            EXPECT_TRUE(shows(lv, 1, light, 175)) << c;
            EXPECT_FALSE(d.grid().desc_brdr->isVisible()) << c;
        }
        EXPECT_EQ(d.lblActive->text(), "Active on one list");
        // A click on a row on its list but not on a box opens its editors and changes nothing.
        click_cell(lv, 0, qty);
        EXPECT_TRUE(d.grid().desc_brdr->isVisible());
        // The quantity editor opens holding the entry's stored value.
        EXPECT_EQ(d.grid().qty_brdr->text(), "2 lbs");
        // change stays 0 on the Weekly record, so opening the editors marks nothing as edited.
        EXPECT_EQ(d.ed_array()[0].change, 0);
    });
}

TEST_F(grid_rows, a_coupon_ticked_runs_from_its_stored_date_when_that_is_still_to_come) {
    const QDate day(2026, 12, 15);
    // The clock is pinned to a fixed day at 10:00, so each case's expected expiry is an exact
    // date.
    set_clock([day] { return QDateTime(day, QTime(10, 0)); });
    // A stored date after today is kept (first case, the next day). A date on today or earlier
    // gives today (second and third cases).
    const struct {
        const char* stored;
        QDate shown;
    } cases[] = {{"2026-12-16T00:00:00", day.addDays(1)},
                 {"2026-12-15T00:00:00", day},
                 {"2025-01-01T00:00:00", day}};
    for (const auto& c : cases) {
        // Each pass resets cpn to 0 and sets Created, so the first click turns the coupon on
        // rather than off.
        seed("UPDATE groc_1 SET cpn = 0, Created = ? WHERE key_id = 1", {c.stored});
        edit("item0001", [&](l_item_edit& d) {
            flex_grid* lv = d.Listview1;
            click_cell(lv, 0, cpn);
            EXPECT_TRUE(shows(lv, 0, cpn, 126 + pc())) << c.stored;
            // date_text formats the ISO date the way the grid shows dates.
            EXPECT_EQ(lv->TextMatrix(0, expiry), date_text(c.shown.toString(Qt::ISODate)))
                << c.stored;
            EXPECT_TRUE(d.Command1[0]->isEnabled());
            // A second click takes the coupon off again and blanks the expiry cell.
            click_cell(lv, 0, cpn);
            EXPECT_TRUE(shows(lv, 0, cpn, 117 + pc())) << c.stored;
            EXPECT_EQ(lv->TextMatrix(0, expiry).trimmed(), "") << c.stored;
        });
    }
    // A list the item is only put on has no stored date: today.
    edit("item0001", [&](l_item_edit& d) {
        flex_grid* lv = d.Listview1;
        // Party has no stored entry for Milk, so there is no Created date to run from.
        click_cell(lv, 1, on_list);
        click_cell(lv, 1, cpn);
        EXPECT_EQ(lv->TextMatrix(1, expiry), date_text(day.toString(Qt::ISODate)));
    });
}

// read_cell gives the text a screen reader is handed for a cell. Each picture cell's text names
// its state, and the text follows each tick.
TEST_F(grid_rows, a_reader_hears_what_each_picture_cell_shows_and_a_tick_changes_it) {
    edit("item0001", [&](l_item_edit& d) { // Milk: on Weekly to buy, not on Party
        flex_grid* lv = d.Listview1;
        const struct {
            int row, col;
            const char* name;
        } cells[] = {{0, on_list, "On Weekly list: yes"}, {0, light, "Buy it light: on"},
                     {0, buy_it, "Buy it: yes"},          {0, cpn, "Coupon: no"},
                     {1, on_list, "On Party list: no"},   {1, light, "Buy it light: off"},
                     {1, buy_it, "Buy it: no"},           {1, 2, "Party"}};
        // Row and column go into the failure message so a wrong cell can be found.
        for (const auto& c : cells)
            EXPECT_EQ(read_cell(lv, c.row, c.col), c.name) << c.row << "," << c.col;
        // The hover light over a list that lacks the item.
        pointer_move(lv->viewport(), cell_point(lv, 1, 2));
        // Moving the pointer over Party's name puts a hover picture in column 1, and that cell's
        // spoken text becomes an offer to add the item.
        ASSERT_FALSE(lv->picture(1, 1).isNull());
        EXPECT_EQ(read_cell(lv, 1, 1), "Add to Party list");

        // Ticking Party also marks it to buy, so both of its spoken texts change.
        click_cell(lv, 1, on_list);
        EXPECT_EQ(read_cell(lv, 1, on_list), "On Party list: yes");
        EXPECT_EQ(read_cell(lv, 1, buy_it), "Buy it: yes");
        // Unticking buy-it on Weekly also turns that row's light off.
        click_cell(lv, 0, buy_it);
        EXPECT_EQ(read_cell(lv, 0, buy_it), "Buy it: no");
        EXPECT_EQ(read_cell(lv, 0, light), "Buy it light: off");
        click_cell(lv, 0, cpn);
        EXPECT_EQ(read_cell(lv, 0, cpn), "Coupon: yes");
        click_cell(lv, 0, on_list);
        EXPECT_EQ(read_cell(lv, 0, on_list), "On Weekly list: no");
    });
    // A list that holds the item twice marks its rows' names, not what a reader hears.
    seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, Created, modified) "
         "VALUES (2, 'Milk', ' ', ' ', ' ', 0, 0, '2026-01-01T00:00:00', '2026-01-01T00:00:00')");
    // Ties a second Milk entry (groc 2) to Weekly, so that list holds the item twice.
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (2, 2, 1, 1)");
    edit("item0001", [&](l_item_edit& d) {
        // The star appears only in the shown name. The spoken text keeps the plain list name.
        ASSERT_EQ(d.Listview1->TextMatrix(1, 2), "Weekly*");
        EXPECT_EQ(read_cell(d.Listview1, 1, on_list), "On Weekly list: yes");
    });
}

// The editor keeps what an entry held after it is taken off. Ticking it again brings back the
// description, quantity and aisle instead of blanks.
TEST_F(grid_rows, an_entry_taken_off_and_ticked_again_shows_what_it_holds) {
    edit("item0001", [&](l_item_edit& d) {
        flex_grid* lv = d.Listview1;
        const std::vector<QString> weekly = row(lv, 0);
        // Buy-it is unticked first, then the row is taken off its list.
        click_cell(lv, 0, buy_it); // not to buy, then off the list
        click_cell(lv, 0, on_list);
        // Off the list, the description, quantity, expiry and aisle cells each show a single
        // space.
        EXPECT_EQ(row(lv, 0),
                  (std::vector<QString>{"", "", "Weekly", "", "", " ", " ", "", " ", " "}));
        EXPECT_EQ(d.lblActive->text(), "Unlisted item");
        click_cell(lv, 0, on_list);
        // Ticking the row again restores its texts exactly, and its buy-it mark returns with them.
        EXPECT_EQ(row(lv, 0), weekly);
        EXPECT_TRUE(shows(lv, 0, light, 179 + pc()));
        EXPECT_TRUE(shows(lv, 0, buy_it, 122 + pc()));
        EXPECT_TRUE(shows(lv, 0, cpn, 117 + pc()));
        EXPECT_EQ(d.lblActive->text(), "Active on one list");
        // Its editors show the stored values, not blanks.
        EXPECT_EQ(d.grid().desc_brdr->text(), "2%");
        EXPECT_EQ(d.grid().qty_brdr->text(), "2 lbs");
        EXPECT_EQ(d.grid().aisle_brdr->text(), "4");
    });
}

} // namespace

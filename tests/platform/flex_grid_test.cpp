#include "support/drag.h"
#include "support/test_support.h"

#include "platform/flex_grid.h"
#include "platform/twips.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace pt;
using namespace pt::test;

namespace {

// A shown grid of 40 rows of 19 px and three columns, sized to show ten whole rows.
struct grid_case : with_app {
    QWidget window;
    flex_grid* grid = new flex_grid(&window);

    grid_case() {
        grid->set_Cols(3);
        grid->set_Rows(40);
        grid->set_RowHeight(-1, 285);
        for (int c = 0; c < 3; ++c)
            grid->set_ColWidth(c, 1500);
        for (int r = 0; r < 40; ++r)
            grid->set_TextMatrix(r, 0, QString("row %1").arg(r));
        const int frame = grid->frameWidth();
        window.resize(400, 300);
        grid->setGeometry(10, 10, 3 * 100 + 2 * frame + 20, 10 * 19 + 2 * frame);
        window.show();
    }
};

QPixmap square(QColor c) {
    QPixmap pm(12, 12);
    pm.fill(c);
    return pm;
}

} // namespace

TEST_F(grid_case, sizes_read_back_in_twips_as_they_were_set) {
    // 1009 twips is 67.27 px: the grid shows 67 px and still reads 1009.
    grid->set_ColWidth(1, 1009);
    EXPECT_EQ(grid->ColWidth(1), 1009);
    EXPECT_EQ(grid->columnWidth(1), 67);
    grid->set_RowHeight(3, 361);
    EXPECT_EQ(grid->RowHeight(3), 361);
    EXPECT_EQ(grid->rowHeight(3), 24);
    // Row -1 sets every row and those added later; a width never goes negative.
    grid->set_RowHeight(-1, 420);
    EXPECT_EQ(grid->RowHeight(0), 420);
    EXPECT_EQ(grid->RowHeight(3), 420);
    grid->set_Rows(41);
    EXPECT_EQ(grid->RowHeight(40), 420);
    EXPECT_EQ(grid->rowHeight(40), 28);
    grid->set_ColWidth(2, -30);
    EXPECT_EQ(grid->ColWidth(2), 0);
    // A size set by other means reads in the screen's twips.
    grid->setColumnWidth(0, 80);
    EXPECT_EQ(grid->ColWidth(0), 1200);
}

TEST_F(grid_case, cell_properties_act_on_the_current_cell) {
    grid->set_Row(4);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 0);
    grid->set_Col(2);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Text(), "");
    grid->set_Text("Milk");
    EXPECT_EQ(grid->TextMatrix(4, 2), "Milk");
    grid->set_CellPicture(square(Qt::red));
    grid->set_CellFontBold(true);
    grid->set_CellForeColor(QColor(255, 0, 0));
    grid->set_CellFontSize(12);
    grid->set_Col(1);
    EXPECT_TRUE(grid->CellPicture().isNull());
    EXPECT_FALSE(grid->CellFontBold());
    grid->set_Col(2);
    EXPECT_EQ(grid->CellPicture().toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_TRUE(grid->CellFontBold());
    EXPECT_EQ(grid->CellForeColor(), QColor(255, 0, 0));
    EXPECT_EQ(grid->CellFontSize(), 12);
    // Bold leaves the other font settings of the cell alone.
    grid->set_CellFontBold(false);
    EXPECT_EQ(grid->CellFontSize(), 12);
    EXPECT_FALSE(grid->bold(4, 2));

    // Row and column outside the grid change nothing and read as nothing.
    grid->set_Row(40);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->TextMatrix(-1, 0), "");
    EXPECT_EQ(grid->TextMatrix(0, 3), "");
    grid->set_TextMatrix(0, 3, "lost");
    EXPECT_EQ(grid->columnCount(), 3);

    grid->set_RowData(7, 1234);
    EXPECT_EQ(grid->RowData(7), 1234);
    EXPECT_EQ(grid->RowData(8), 0);
}

TEST_F(grid_case, top_row_scrolls_whole_rows_and_cells_and_pointer_follow) {
    QSignalSpy scrolled(grid, &flex_grid::Scroll);
    const long frame = twips_x(grid->frameWidth());
    grid->set_TopRow(5);
    EXPECT_EQ(grid->TopRow(), 5);
    EXPECT_EQ(scrolled.count(), 1);
    EXPECT_FALSE(grid->RowIsVisible(4));
    EXPECT_TRUE(grid->RowIsVisible(5));
    EXPECT_TRUE(grid->RowIsVisible(14));
    EXPECT_FALSE(grid->RowIsVisible(15));

    // Cell places are in the grid's own twips, border included.
    grid->setCurrentCell(6, 1);
    EXPECT_EQ(grid->CellTop(), frame + 285);
    EXPECT_EQ(grid->CellLeft(), frame + 1500);
    EXPECT_EQ(grid->CellWidth(), 1500);
    EXPECT_EQ(grid->CellHeight(), 285);
    EXPECT_EQ(grid->row_at(frame + 285 + 10), 6);
    EXPECT_EQ(grid->col_at(frame + 3000), 2);
    EXPECT_EQ(grid->col_at(frame + 4600), -1);

    // The pointer's last place over the cells.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(150, 2 * 19 + 5));
    EXPECT_EQ(grid->MouseRow(), 7);
    EXPECT_EQ(grid->MouseCol(), 1);
    EXPECT_EQ(grid->Row(), 7);
    pointer_move(grid->viewport(), QPoint(250, 5));
    EXPECT_EQ(grid->MouseRow(), 5);
    EXPECT_EQ(grid->MouseCol(), 2);

    // As far as the rows go: the last ten rows fill the window.
    grid->set_TopRow(39);
    EXPECT_EQ(grid->TopRow(), 30);
    grid->set_Rows(0);
    EXPECT_EQ(grid->TopRow(), 0);
    EXPECT_EQ(grid->Row(), -1);
    EXPECT_EQ(grid->CellTop(), 0);
    // Filled again and scrolled at once, as a fill does.
    grid->set_Rows(40);
    grid->set_TopRow(12);
    EXPECT_EQ(grid->TopRow(), 12);
}

TEST_F(grid_case, added_and_removed_rows_keep_the_other_rows_cells) {
    grid->set_RowData(2, 77);
    grid->AddItem("Bread\tBakery\tx\tignored", 1);
    EXPECT_EQ(grid->Rows(), 41);
    EXPECT_EQ(grid->TextMatrix(1, 0), "Bread");
    EXPECT_EQ(grid->TextMatrix(1, 1), "Bakery");
    EXPECT_EQ(grid->TextMatrix(1, 2), "x");
    EXPECT_EQ(grid->TextMatrix(2, 0), "row 1");
    EXPECT_EQ(grid->RowData(3), 77);
    EXPECT_EQ(grid->RowHeight(1), 285);
    grid->AddItem("Last");
    EXPECT_EQ(grid->TextMatrix(41, 0), "Last");
    grid->RemoveItem(0);
    EXPECT_EQ(grid->TextMatrix(0, 0), "Bread");
    EXPECT_EQ(grid->RowData(2), 77);
    grid->RemoveItem(99);
    EXPECT_EQ(grid->Rows(), 41);
    // The grid is not edited in place.
    grid->setCurrentCell(0, 0);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(grid->findChild<QLineEdit*>(), nullptr);
}

TEST_F(with_app, a_top_row_set_before_the_grid_is_shown_holds_when_it_shows) {
    QWidget window;
    flex_grid grid(&window);
    grid.set_Cols(1);
    grid.set_Rows(40);
    grid.set_RowHeight(-1, 285);
    grid.setGeometry(0, 0, 200, 10 * 19 + 2 * grid.frameWidth());
    grid.set_TopRow(5);
    EXPECT_EQ(grid.TopRow(), 5);
    window.show();
    EXPECT_EQ(grid.TopRow(), 5);
    EXPECT_FALSE(grid.RowIsVisible(4));
    EXPECT_TRUE(grid.RowIsVisible(5));
}

TEST_F(grid_case, a_fill_replaces_the_rows_and_a_screen_reader_reads_their_cells) {
    grid->set_RowHeight(5, 600);
    grid->set_Row(5);
    grid->set_Rows(0);
    grid->set_RowHeight(-1, 285);
    const QPixmap tick = square(Qt::green);
    QFont big = grid->font();
    big.setPointSize(14);
    grid->fill_rows(3, [&](int r) {
        grid->set_cell(r, 0, QString("item %1").arg(r), nullptr, &big);
        grid->set_cell(r, 1, QString(), &tick, nullptr);
        grid->set_RowData(r, 10 + r);
    });
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->Row(), -1);
    EXPECT_EQ(grid->TextMatrix(2, 0), "item 2");
    EXPECT_EQ(grid->RowData(1), 11);
    EXPECT_EQ(grid->RowHeight(1), 285);
    EXPECT_EQ(grid->cell_font(0, 0).pointSize(), 14);
    EXPECT_EQ(grid->cell_font(0, 2), grid->font());
    EXPECT_EQ(grid->picture(1, 1).toImage().pixelColor(5, 5), QColor(Qt::green));
    grid->set_back_color(1, 2, QColor(1, 2, 3));
    EXPECT_EQ(grid->back_color(1, 2), QColor(1, 2, 3));
    EXPECT_FALSE(grid->back_color(1, 1).isValid());

    // The view's accessible table gives each cell's text as its name.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_TRUE(table && table->tableInterface());
    EXPECT_EQ(table->tableInterface()->rowCount(), 3);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name), "item 2");
    // Named cells read as their names say; a cell the names leave out reads as its text.
    grid->set_cell_names(
        [](int r, int c) { return c == 1 ? QString("tick %1").arg(r) : QString(); });
    EXPECT_EQ(table->tableInterface()->cellAt(1, 1)->text(QAccessible::Name), "tick 1");
    EXPECT_EQ(cell->text(QAccessible::Name), "item 2");

    // The cells that the rows drop no longer show.
    grid->fill_rows(1, [&](int r) { grid->set_TextMatrix(r, 0, "only"); });
    EXPECT_EQ(grid->TextMatrix(0, 0), "only");
    EXPECT_FALSE(grid->bold(0, 0));
    EXPECT_TRUE(grid->picture(0, 1).isNull());
    EXPECT_EQ(table->tableInterface()->rowCount(), 1);
}

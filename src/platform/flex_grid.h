#pragma once
#include <QHash>
#include <QPixmap>
#include <QTableWidget>

namespace pt {

// A grid of text and picture cells without header rows, addressed the way the list windows were
// written: a current cell (Row, Col) that the Cell... properties act on, sizes in twips, and
// positions in twips from the grid's own top-left corner (its border included), the coordinates
// its mouse handlers get. It scrolls a whole row at a time, so TopRow is the first row shown.
// Cells cannot be edited in place; the windows lay their own editors over a row.
class flex_grid : public QTableWidget {
    Q_OBJECT

  public:
    explicit flex_grid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void set_Rows(int n);
    int Cols() const { return columnCount(); }
    void set_Cols(int n);

    // The current cell: -1 when there is none. Setting the row keeps the column and the reverse
    // (column 0 when there was none).
    int Row() const { return currentRow(); }
    void set_Row(int r);
    int Col() const { return currentColumn(); }
    void set_Col(int c);

    // Text of the current cell, and of any cell. A cell outside the grid reads as "".
    QString Text() const;
    void set_Text(const QString& text);
    QString TextMatrix(int r, int c) const;
    void set_TextMatrix(int r, int c, const QString& text);

    // Picture, weight, colour and point size of the current cell's text.
    QPixmap CellPicture() const;
    void set_CellPicture(const QPixmap& picture);
    bool CellFontBold() const;
    void set_CellFontBold(bool bold);
    QColor CellForeColor() const;
    void set_CellForeColor(const QColor& colour);
    double CellFontSize() const;
    void set_CellFontSize(double points);

    // The same for any cell, without moving the current cell (fills and loops over rows).
    QPixmap picture(int r, int c) const;
    void set_picture(int r, int c, const QPixmap& picture);
    bool bold(int r, int c) const;
    void set_bold(int r, int c, bool bold);
    void set_fore_color(int r, int c, const QColor& colour);
    void set_font_size(int r, int c, double points);

    // The current cell's place and size in twips, in the grid's coordinates.
    long CellLeft() const;
    long CellTop() const;
    long CellWidth() const;
    long CellHeight() const;

    // A number kept with each row (its record key); 0 until set.
    long RowData(int r) const;
    void set_RowData(int r, long value);

    // The first row shown; setting it scrolls (as far as the rows allow; a grid not shown yet
    // scrolls when it is).
    int TopRow() const;
    void set_TopRow(int r);
    // Any part of the row is inside the grid's window.
    bool RowIsVisible(int r) const;

    // Sizes in twips. A size set reads back as set. Row -1 sets every row, and the rows added
    // later.
    long RowHeight(int r) const;
    void set_RowHeight(int r, long twips);
    long ColWidth(int c) const;
    void set_ColWidth(int c, long twips);

    // The cell under the pointer at its last position over the grid; -1 off the cells.
    int MouseRow() const;
    int MouseCol() const;
    // The row or column at a position in twips in the grid's coordinates; -1 off the cells.
    int row_at(long y) const;
    int col_at(long x) const;

    // A new row with the texts of its cells separated by tabs, before row r (-1: at the end).
    void AddItem(const QString& cells, int r = -1);
    void RemoveItem(int r);

    // The cell's item, made on first use.
    QTableWidgetItem* cell(int r, int c);

  signals:
    // The shown rows or columns moved.
    void Scroll();

  protected:
    bool viewportEvent(QEvent* e) override;
    void updateGeometries() override;

  private:
    bool inside(int r, int c) const {
        return r >= 0 && c >= 0 && r < rowCount() && c < columnCount();
    }
    const QTableWidgetItem* item_or_null(int r, int c) const;
    QFont font_of(const QTableWidgetItem* it) const;

    // Twips last set for a size in pixels, so that a size reads back as it was set.
    QHash<int, long> row_twips_, col_twips_;
    QPoint pointer_{-1, -1}; // in the viewport
    int wanted_top_ = -1;    // a top row set before the grid had its size
};

} // namespace pt

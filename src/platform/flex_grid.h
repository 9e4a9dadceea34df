#pragma once
#include <QHash>
#include <QPixmap>
#include <QTableView>
#include <functional>

namespace pt {

// A grid of text and picture cells without header rows, addressed the way the list windows were
// written: a current cell (Row, Col) that the Cell... properties act on, sizes in twips, and
// positions in twips from the grid's own top-left corner (its border included), the coordinates
// its mouse handlers get. It scrolls a whole row at a time, so TopRow is the first row shown.
// Cells cannot be edited in place; the windows lay their own editors over a row.
//
// The cells live in the grid's own compact model (a text and small indexes into tables of the
// pictures, fonts and colours in use), so that a fill of thousands of rows makes no object per
// cell, and the view and a screen reader learn of a fill once rather than cell by cell: a
// reader asks for the cells it reads through the view's accessible table.
class flex_grid : public QTableView {
    Q_OBJECT

  public:
    explicit flex_grid(QWidget* parent = nullptr);
    ~flex_grid() override;

    int Rows() const { return rowCount(); }
    void set_Rows(int n);
    int Cols() const { return columnCount(); }
    void set_Cols(int n);
    // The same under the item views' names.
    int rowCount() const;
    int columnCount() const;
    void setRowCount(int n) { set_Rows(n); }
    void setColumnCount(int n) { set_Cols(n); }

    // The current cell: -1 when there is none. Setting the row keeps the column and the reverse
    // (column 0 when there was none).
    int Row() const { return currentRow(); }
    void set_Row(int r);
    int Col() const { return currentColumn(); }
    void set_Col(int c);
    int currentRow() const;
    int currentColumn() const;
    // Makes (r, c) the current cell; outside the grid, no cell is current.
    void setCurrentCell(int r, int c);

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
    // A font of the cell's own.
    void set_font(int r, int c, const QFont& font);
    // A cell's font (the grid's when it has none of its own) and colours (invalid when unset).
    QFont cell_font(int r, int c) const;
    QColor fore_color(int r, int c) const;
    QColor back_color(int r, int c) const;
    void set_back_color(int r, int c, const QColor& colour);
    // A whole cell at once: its text, picture and font (none of its own for null).
    void set_cell(int r, int c, const QString& text, const QPixmap* picture, const QFont* font);
    // Every cell emptied; the rows stay.
    void clearContents();

    // The grid's rows replaced by n empty rows that fill_row(r) fills in turn, the view told
    // once when all are filled. The current cell goes; rows take the default height.
    void fill_rows(int n, const std::function<void(int r)>& fill_row);

    // The current cell's place and size in twips, in the grid's coordinates.
    long CellLeft() const;
    long CellTop() const;
    long CellWidth() const;
    long CellHeight() const;

    // What a screen reader reads for a cell: name(r, c), or the cell's text where that gives
    // nothing. A picture cell says with it what its picture shows.
    void set_cell_names(std::function<QString(int r, int c)> name);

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

  signals:
    // The shown rows or columns moved.
    void Scroll();

  protected:
    bool viewportEvent(QEvent* e) override;
    void updateGeometries() override;

  private:
    class cells;
    bool inside(int r, int c) const {
        return r >= 0 && c >= 0 && r < rowCount() && c < columnCount();
    }

    cells* cells_; // the model, owned as the grid's child

    // Twips last set for a size in pixels, so that a size reads back as it was set.
    QHash<int, long> row_twips_, col_twips_;
    QPoint pointer_{-1, -1}; // in the viewport
    int wanted_top_ = -1;    // a top row set before the grid had its size
};

} // namespace pt

/*
 * Backs a QTableView with a private table model, `cells`, that keeps every cell's text and small
 * indexes into shared tables of pictures, fonts and colours, plus one long per row. The grid's
 * accessors take a row and column or the current cell and write through the model. The model
 * signals the view per cell, or once per bulk fill. Sizes are set and read in twips, and each
 * twips value set for a pixel size is remembered so it reads back unchanged. The last mouse
 * position over the viewport is kept for MouseRow and MouseCol.
 */
#include "flex_grid.h"

#include "twips.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <deque>

namespace pt {

namespace {
// Gives the twips last set for this pixel size, else converts with the current scale. For example,
// with 15 twips per pixel, 305 twips set for 20 pixels read back as 305, while an unremembered 20
// pixels read as 300.
long kept_twips(const QHash<int, long>& kept, int px, double tpp) {
    const auto it = kept.constFind(px);
    return it != kept.constEnd() ? *it : round_even(px * tpp);
}
} // namespace

// The grid's cells: row after row, each cell a text and indexes into the tables of the pictures,
// fonts and colours in use (0: none of its own). A list's rows share a handful of each.
class flex_grid::cells : public QAbstractTableModel {
  public:
    // Index 0 in each of pic, font, fore and back means the cell has none of its own. Being
    // quint16, each table can tell apart at most 65535 entries.
    struct cell {
        QString text;
        quint16 pic = 0, font = 0, fore = 0, back = 0;
    };

    explicit cells(QObject* parent) : QAbstractTableModel(parent) {}

    // A flat table: a valid parent has no children, as Qt's table models require.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols_;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // Indexes past the current size answer nothing. For the style roles, index 0 gives an empty
    // QVariant, so the view draws its own default.
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || i.row() >= rows_ || i.column() >= cols_) return {};
        const cell& x = at(i.row(), i.column());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return x.text;
        case Qt::AccessibleTextRole:
            // A reader gets the name callback's text when one is set and not empty, else the
            // cell's text.
            if (names_)
                if (QString name = names_(i.row(), i.column()); !name.isEmpty()) return name;
            return x.text;
        case Qt::DecorationRole:
            return x.pic ? QVariant(pictures_[x.pic]) : QVariant();
        case Qt::FontRole:
            return x.font ? QVariant(fonts_[x.font]) : QVariant();
        case Qt::ForegroundRole:
            return x.fore ? QVariant(QBrush(colours_[x.fore])) : QVariant();
        case Qt::BackgroundRole:
            return x.back ? QVariant(QBrush(colours_[x.back])) : QVariant();
        default:
            return {};
        }
    }

    // Row-major and unchecked: with 3 columns, cell (2,1) is entry 2*3+1 = 7. Callers check bounds
    // first.
    const cell& at(int r, int c) const { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    cell& at(int r, int c) { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    long row_data(int r) const { return row_data_[size_t(r)]; }
    void set_row_data(int r, long v) { row_data_[size_t(r)] = v; }

    void set_names(std::function<QString(int, int)> names) { names_ = std::move(names); }

    const QPixmap& picture(quint16 i) const { return pictures_[i]; }
    const QFont* font(quint16 i) const { return i ? &fonts_[i] : nullptr; }
    QColor colour(quint16 i) const { return i ? colours_[i] : QColor(); }

    // The index of a picture, font or colour in its table, added when new.
    quint16 picture_index(const QPixmap& p) {
        if (p.isNull()) return 0;
        // Pictures match by cacheKey, not pixels, so two equal-looking pixmaps with different keys
        // take two entries.
        const qint64 key = p.cacheKey();
        return intern(pictures_, p, [key](const QPixmap& q) { return q.cacheKey() == key; });
    }
    quint16 font_index(const QFont& f) {
        return intern(fonts_, f, [&f](const QFont& g) { return g == f; });
    }
    quint16 colour_index(const QColor& c) {
        // An invalid colour gives 0, so setting one removes the cell's own colour.
        if (!c.isValid()) return 0;
        return intern(colours_, c, [&c](const QColor& d) { return d == c; });
    }

    // One of a cell's indexes set; the cell repaints only when it really changed.
    void put(int r, int c, quint16 cell::*field, quint16 index) {
        // The pointer to member picks which of the four indexes to set, so one routine serves all
        // of them.
        quint16& now = at(r, c).*field;
        if (now == index) return;
        now = index;
        changed(r, c);
    }

    // One cell changed: the view repaints that cell (nothing while a fill runs).
    void changed(int r, int c) {
        if (filling_) return;
        const QModelIndex i = index(r, c);
        emit dataChanged(i, i);
    }

    // Each size change is bracketed by begin/end calls so attached views stay in step. The
    // comparison with the old rows_ is made before rows_ changes.
    void set_rows(int n) {
        if (n == rows_) return;
        if (n < rows_)
            beginRemoveRows({}, n, rows_ - 1);
        else
            beginInsertRows({}, rows_, n - 1);
        resize_rows(n);
        if (n < rows_) {
            rows_ = n;
            endRemoveRows();
        } else {
            rows_ = n;
            endInsertRows();
        }
        // With no rows, no cell refers to any style, so the tables go back to their none entry.
        if (!rows_) forget_styles();
    }
    void set_cols(int n) {
        if (n == cols_) return;
        // Row-major storage shifts every row when the column count changes, so the cells are
        // rebuilt. The first min(n, cols_) columns are moved over and new columns start empty.
        std::deque<cell> next(size_t(rows_) * size_t(n));
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < std::min(n, cols_); ++c)
                next[size_t(r) * size_t(n) + size_t(c)] = std::move(at(r, c));
        if (n < cols_)
            beginRemoveColumns({}, n, cols_ - 1);
        else
            beginInsertColumns({}, cols_, n - 1);
        cells_ = std::move(next);
        // Taken before cols_ changes, because the choice of end call needs the old count.
        const bool fewer = n < cols_;
        cols_ = n;
        if (fewer)
            endRemoveColumns();
        else
            endInsertColumns();
    }
    void insert_row(int r) {
        beginInsertRows({}, r, r);
        // The new row's cols_ empty cells go in at its row-major start, and its row data is 0.
        cells_.insert(cells_.begin() + ptrdiff_t(r) * cols_, size_t(cols_), cell{});
        row_data_.insert(row_data_.begin() + r, 0);
        ++rows_;
        endInsertRows();
    }
    void remove_row(int r) {
        beginRemoveRows({}, r, r);
        const auto first = cells_.begin() + ptrdiff_t(r) * cols_;
        cells_.erase(first, first + cols_);
        row_data_.erase(row_data_.begin() + r);
        --rows_;
        endRemoveRows();
    }
    // Keeps the dimensions. One dataChanged covers the whole table. Forgetting the styles holds
    // only because every cell has just been reset to index 0.
    void clear_cells() {
        for (cell& x : cells_)
            x = cell{};
        std::fill(row_data_.begin(), row_data_.end(), 0);
        forget_styles();
        if (rows_ && cols_) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    }

    // n rows filled without a signal per cell; the view hears of them once, as a new model.
    void fill(int n, const std::function<void(int)>& fill_row) {
        // The reset stands in for all per-cell signals. filling_ silences changed() for the
        // setters fill_row calls.
        beginResetModel();
        cells_.assign(size_t(n) * size_t(cols_), cell{});
        row_data_.assign(size_t(n), 0);
        rows_ = n;
        forget_styles();
        filling_ = true;
        // Its destructor clears filling_ and ends the reset even when fill_row throws, so the view
        // is never left mid-reset.
        struct done {
            cells* m;
            ~done() {
                m->filling_ = false;
                m->endResetModel();
            }
        } end{this};
        for (int r = 0; r < n; ++r)
            fill_row(r);
    }

  private:
    void resize_rows(int n) {
        cells_.resize(size_t(n) * size_t(cols_));
        row_data_.resize(size_t(n), 0);
    }

    // Searches from 1 because 0 is the none entry. At the limit, unused entries are dropped first,
    // and the next limit becomes twice the table size, clamped to 64..65535. For example, 64
    // entries all in use are kept and the limit becomes 128. A table still full answers 0, and the
    // cell shows the default.
    template <class T, class Same> quint16 intern(QList<T>& table, const T& v, Same same) {
        for (qsizetype i = 1; i < table.size(); ++i)
            if (same(table[i])) return quint16(i);
        if (table.size() >= limit_) {
            compact();
            limit_ = std::min<qsizetype>(0xFFFF, std::max<qsizetype>(64, 2 * table.size()));
            if (table.size() >= 0xFFFF) return 0; // more than the cells can tell apart
        }
        table.append(v);
        return quint16(table.size() - 1);
    }

    // Drops the pictures, fonts and colours no cell uses any more.
    void compact() {
        // Marks each index in use; fore and back share the colour table. used[i] is then rewritten
        // to the entry's new position, and every cell is remapped. Example: pictures [none, A, B,
        // C] with only C in use become [none, C], and C's cells go from 3 to 1.
        std::vector<quint16> pic(size_t(pictures_.size()), 0), font(size_t(fonts_.size()), 0),
            colour(size_t(colours_.size()), 0);
        for (const cell& x : cells_) {
            pic[x.pic] = font[x.font] = colour[x.fore] = colour[x.back] = 1;
        }
        const auto keep = [](auto& table, std::vector<quint16>& used) {
            std::remove_reference_t<decltype(table)> kept{table[0]};
            for (size_t i = 1; i < used.size(); ++i) {
                if (!used[i]) continue;
                used[i] = quint16(kept.size());
                kept.append(table[qsizetype(i)]);
            }
            // The none entry stays at 0 whatever was marked.
            used[0] = 0;
            table = std::move(kept);
        };
        keep(pictures_, pic);
        keep(fonts_, font);
        keep(colours_, colour);
        for (cell& x : cells_) {
            x.pic = pic[x.pic];
            x.font = font[x.font];
            x.fore = colour[x.fore];
            x.back = colour[x.back];
        }
    }

    // Keeps only entry 0. Callers do this only when no cell refers to any other entry.
    void forget_styles() {
        pictures_.resize(1);
        fonts_.resize(1);
        colours_.resize(1);
    }

    int rows_ = 0, cols_ = 0;
    // In small blocks rather than one array: the C library maps an array of megabytes (the rows
    // of a full database) fresh from the system at each fill and returns it at each release, so
    // that every page of it faults again; small blocks are reused from the library's own pool.
    std::deque<cell> cells_;
    std::vector<long> row_data_;
    QList<QPixmap> pictures_{QPixmap()};
    QList<QFont> fonts_{QFont()};
    QList<QColor> colours_{QColor()};
    qsizetype limit_ = 64;
    bool filling_ = false;
    std::function<QString(int, int)> names_; // what a reader reads for a cell
};

// Headers are hidden and sections may shrink to 0 pixels, so a row or column can be sized to
// nothing. Per-item scrolling makes the vertical scroll value a row number, which TopRow and
// set_TopRow rely on.
flex_grid::flex_grid(QWidget* parent) : QTableView(parent), cells_(new cells(this)) {
    setModel(cells_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setVerticalScrollMode(ScrollPerItem);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // MouseRow and MouseCol follow the pointer without a button held too.
    viewport()->setMouseTracking(true);
    // Scroll fires for movement along either axis.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &flex_grid::Scroll);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &flex_grid::Scroll);
}

flex_grid::~flex_grid() = default;

int flex_grid::rowCount() const {
    return cells_->rowCount();
}
int flex_grid::columnCount() const {
    return cells_->columnCount();
}

// Negative counts are taken as 0.
void flex_grid::set_Rows(int n) {
    cells_->set_rows(std::max(0, n));
}
void flex_grid::set_Cols(int n) {
    cells_->set_cols(std::max(0, n));
}

int flex_grid::currentRow() const {
    return currentIndex().row();
}
int flex_grid::currentColumn() const {
    return currentIndex().column();
}
void flex_grid::setCurrentCell(int r, int c) {
    setCurrentIndex(cells_->index(r, c));
}

void flex_grid::set_Row(int r) {
    // Keeps the current column, or column 0 when there is none.
    if (inside(r, 0)) setCurrentCell(r, std::max(0, Col()));
}
void flex_grid::set_Col(int c) {
    if (inside(0, c)) setCurrentCell(std::max(0, Row()), c);
}

QString flex_grid::Text() const {
    return TextMatrix(Row(), Col());
}
void flex_grid::set_Text(const QString& text) {
    set_TextMatrix(Row(), Col(), text);
}
QString flex_grid::TextMatrix(int r, int c) const {
    return inside(r, c) ? cells_->at(r, c).text : QString();
}
void flex_grid::set_TextMatrix(int r, int c, const QString& text) {
    if (!inside(r, c)) return;
    cells_->at(r, c).text = text;
    cells_->changed(r, c);
}

QPixmap flex_grid::picture(int r, int c) const {
    return inside(r, c) ? cells_->picture(cells_->at(r, c).pic) : QPixmap();
}
void flex_grid::set_picture(int r, int c, const QPixmap& picture) {
    if (!inside(r, c)) return;
    cells_->put(r, c, &cells::cell::pic, cells_->picture_index(picture));
}
QFont flex_grid::cell_font(int r, int c) const {
    // A cell without a font of its own shows the grid's.
    const QFont* f = inside(r, c) ? cells_->font(cells_->at(r, c).font) : nullptr;
    return f ? *f : font();
}
bool flex_grid::bold(int r, int c) const {
    return cell_font(r, c).bold();
}
void flex_grid::set_bold(int r, int c, bool bold) {
    // A cell without its own font takes the grid's font, made bold or not, as its own.
    if (!inside(r, c)) return;
    // A cell with a font of its own that is already so stays as it is: clearing a whole column
    // touches only the cells that change.
    if (const QFont* own = cells_->font(cells_->at(r, c).font); own && own->bold() == bold) return;
    // Built from the shown font, so the cell's other font attributes carry over.
    QFont f = cell_font(r, c);
    f.setBold(bold);
    cells_->put(r, c, &cells::cell::font, cells_->font_index(f));
}
void flex_grid::set_font_size(int r, int c, double points) {
    // Sizes of 0 or below are ignored.
    if (!inside(r, c) || points <= 0) return;
    QFont f = cell_font(r, c);
    f.setPointSizeF(points);
    set_font(r, c, f);
}
void flex_grid::set_font(int r, int c, const QFont& font) {
    if (!inside(r, c)) return;
    cells_->put(r, c, &cells::cell::font, cells_->font_index(font));
}
QColor flex_grid::fore_color(int r, int c) const {
    return inside(r, c) ? cells_->colour(cells_->at(r, c).fore) : QColor();
}
void flex_grid::set_fore_color(int r, int c, const QColor& colour) {
    if (!inside(r, c)) return;
    cells_->put(r, c, &cells::cell::fore, cells_->colour_index(colour));
}
QColor flex_grid::back_color(int r, int c) const {
    return inside(r, c) ? cells_->colour(cells_->at(r, c).back) : QColor();
}
void flex_grid::set_back_color(int r, int c, const QColor& colour) {
    if (!inside(r, c)) return;
    cells_->put(r, c, &cells::cell::back, cells_->colour_index(colour));
}
void flex_grid::set_cell(int r, int c, const QString& text, const QPixmap* picture,
                         const QFont* font) {
    if (!inside(r, c)) return;
    cells::cell& x = cells_->at(r, c);
    x.text = text;
    // A null pointer clears the cell's own picture or font, unlike the single setters, which leave
    // other fields alone.
    x.pic = picture ? cells_->picture_index(*picture) : 0;
    x.font = font ? cells_->font_index(*font) : 0;
    cells_->changed(r, c);
}
void flex_grid::clearContents() {
    cells_->clear_cells();
}
void flex_grid::fill_rows(int n, const std::function<void(int)>& fill_row) {
    // Emptied first, so that every row comes back at the default height.
    set_Rows(0);
    cells_->fill(std::max(0, n), fill_row);
}

QPixmap flex_grid::CellPicture() const {
    return picture(Row(), Col());
}
void flex_grid::set_CellPicture(const QPixmap& picture) {
    set_picture(Row(), Col(), picture);
}
bool flex_grid::CellFontBold() const {
    return bold(Row(), Col());
}
void flex_grid::set_CellFontBold(bool b) {
    set_bold(Row(), Col(), b);
}
QColor flex_grid::CellForeColor() const {
    const QColor c = fore_color(Row(), Col());
    // A cell without its own colour reports the palette's text colour, not an invalid colour.
    return c.isValid() ? c : palette().color(QPalette::Text);
}
void flex_grid::set_CellForeColor(const QColor& colour) {
    set_fore_color(Row(), Col(), colour);
}
double flex_grid::CellFontSize() const {
    return cell_font(Row(), Col()).pointSizeF();
}
void flex_grid::set_CellFontSize(double points) {
    set_font_size(Row(), Col(), points);
}

long flex_grid::CellLeft() const {
    // Viewport offset inside the grid plus the column's position, in twips. It is 0 when there is
    // no current column.
    return Col() < 0 ? 0 : twips_x(viewport()->x() + columnViewportPosition(Col()));
}
long flex_grid::CellTop() const {
    return Row() < 0 ? 0 : twips_y(viewport()->y() + rowViewportPosition(Row()));
}
long flex_grid::CellWidth() const {
    return Col() < 0 ? 0 : ColWidth(Col());
}
long flex_grid::CellHeight() const {
    return Row() < 0 ? 0 : RowHeight(Row());
}

void flex_grid::set_cell_names(std::function<QString(int r, int c)> name) {
    cells_->set_names(std::move(name));
}

long flex_grid::RowData(int r) const {
    return inside(r, 0) ? cells_->row_data(r) : 0;
}
void flex_grid::set_RowData(int r, long value) {
    if (inside(r, 0)) cells_->set_row_data(r, value);
}

int flex_grid::TopRow() const {
    if (!rowCount()) return 0;
    // While a requested top row waits for layout, that row is reported, clamped to the last row.
    return wanted_top_ >= 0 ? std::min(wanted_top_, rowCount() - 1) : verticalScrollBar()->value();
}
void flex_grid::set_TopRow(int r) {
    // On a hidden grid the scroll range is still 0, so the value stays at 0. For example, asking
    // for row 50 then remembers 50 in wanted_top_, which updateGeometries applies once the grid is
    // shown.
    verticalScrollBar()->setValue(r);
    // Hidden, the grid has no scroll range yet: the row waits for the first layout.
    wanted_top_ = isVisible() || verticalScrollBar()->value() == r ? -1 : std::max(0, r);
}
void flex_grid::updateGeometries() {
    // The base class sets the scroll range first, so the remembered row can now be reached.
    QTableView::updateGeometries();
    if (wanted_top_ < 0 || !isVisible()) return;
    const int r = wanted_top_;
    wanted_top_ = -1;
    verticalScrollBar()->setValue(r);
}
bool flex_grid::RowIsVisible(int r) const {
    if (r < 0 || r >= rowCount()) return false;
    const int y = rowViewportPosition(r);
    // A row only partly in the viewport counts as visible. y is negative for rows scrolled above.
    return y + rowHeight(r) > 0 && y < viewport()->height();
}

long flex_grid::RowHeight(int r) const {
    const int px = r < 0 ? verticalHeader()->defaultSectionSize() : rowHeight(r);
    return kept_twips(row_twips_, px, twips_per_pixel_y());
}
// r < 0 sets the default height for every row. A row past the end changes nothing, but its twips
// are still remembered for that pixel size.
void flex_grid::set_RowHeight(int r, long twips) {
    twips = std::max(0L, twips);
    const int px = pixels_y(twips);
    row_twips_.insert(px, twips);
    if (r < 0)
        verticalHeader()->setDefaultSectionSize(px);
    else if (r < rowCount())
        setRowHeight(r, px);
}
long flex_grid::ColWidth(int c) const {
    // A negative column reads as 0 pixels, giving 0 unless some width was set for 0 pixels.
    return kept_twips(col_twips_, c < 0 ? 0 : columnWidth(c), twips_per_pixel_x());
}
void flex_grid::set_ColWidth(int c, long twips) {
    if (c < 0 || c >= columnCount()) return;
    twips = std::max(0L, twips);
    const int px = pixels_x(twips);
    col_twips_.insert(px, twips);
    setColumnWidth(c, px);
}

int flex_grid::MouseRow() const {
    // The position comes from the last mouse event on the viewport. rowAt gives -1 below the last
    // row as well.
    return pointer_.y() < 0 ? -1 : rowAt(pointer_.y());
}
int flex_grid::MouseCol() const {
    return pointer_.x() < 0 ? -1 : columnAt(pointer_.x());
}
int flex_grid::row_at(long y) const {
    // y is twips in the grid's own coordinates, turned into viewport pixels by subtracting the
    // viewport's offset.
    return rowAt(pixels_y(y) - viewport()->y());
}
int flex_grid::col_at(long x) const {
    return columnAt(pixels_x(x) - viewport()->x());
}

void flex_grid::AddItem(const QString& texts, int r) {
    // An out-of-range position appends. Tab-separated parts fill columns from the left, and extras
    // are dropped: "a\tb\tc" in 2 columns gives a and b.
    if (r < 0 || r > rowCount()) r = rowCount();
    cells_->insert_row(r);
    const QStringList parts = texts.split(QLatin1Char('\t'));
    for (int c = 0; c < parts.size() && c < columnCount(); ++c)
        set_TextMatrix(r, c, parts[c]);
}
void flex_grid::RemoveItem(int r) {
    if (r >= 0 && r < rowCount()) cells_->remove_row(r);
}

bool flex_grid::viewportEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Recorded before the base class handles the event, so mouse handlers already see the new
        // MouseRow and MouseCol.
        pointer_ = static_cast<QMouseEvent*>(e)->position().toPoint();
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(e);
}

} // namespace pt

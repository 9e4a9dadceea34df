#include "flex_grid.h"

#include "twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace pt {

namespace {
long kept_twips(const QHash<int, long>& kept, int px, double tpp) {
    const auto it = kept.constFind(px);
    return it != kept.constEnd() ? *it : round_even(px * tpp);
}
} // namespace

flex_grid::flex_grid(QWidget* parent) : QTableWidget(parent) {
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
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &flex_grid::Scroll);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &flex_grid::Scroll);
}

void flex_grid::set_Rows(int n) {
    setRowCount(std::max(0, n));
}
void flex_grid::set_Cols(int n) {
    setColumnCount(std::max(0, n));
}

void flex_grid::set_Row(int r) {
    if (inside(r, 0)) setCurrentCell(r, std::max(0, Col()));
}
void flex_grid::set_Col(int c) {
    if (inside(0, c)) setCurrentCell(std::max(0, Row()), c);
}

QTableWidgetItem* flex_grid::cell(int r, int c) {
    if (!inside(r, c)) return nullptr;
    QTableWidgetItem* it = item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(r, c, it);
    }
    return it;
}

const QTableWidgetItem* flex_grid::item_or_null(int r, int c) const {
    return inside(r, c) ? item(r, c) : nullptr;
}

QFont flex_grid::font_of(const QTableWidgetItem* it) const {
    // A cell without a font of its own shows the grid's.
    return it && it->data(Qt::FontRole).isValid() ? it->font() : font();
}

QString flex_grid::Text() const {
    return TextMatrix(Row(), Col());
}
void flex_grid::set_Text(const QString& text) {
    set_TextMatrix(Row(), Col(), text);
}
QString flex_grid::TextMatrix(int r, int c) const {
    const QTableWidgetItem* it = item_or_null(r, c);
    return it ? it->text() : QString();
}
void flex_grid::set_TextMatrix(int r, int c, const QString& text) {
    if (QTableWidgetItem* it = cell(r, c)) it->setText(text);
}

QPixmap flex_grid::picture(int r, int c) const {
    const QTableWidgetItem* it = item_or_null(r, c);
    return it ? it->data(Qt::DecorationRole).value<QPixmap>() : QPixmap();
}
void flex_grid::set_picture(int r, int c, const QPixmap& picture) {
    if (QTableWidgetItem* it = cell(r, c))
        it->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
}
bool flex_grid::bold(int r, int c) const {
    return font_of(item_or_null(r, c)).bold();
}
void flex_grid::set_bold(int r, int c, bool bold) {
    QTableWidgetItem* it = cell(r, c);
    if (!it) return;
    QFont f = font_of(it);
    f.setBold(bold);
    it->setFont(f);
}
void flex_grid::set_fore_color(int r, int c, const QColor& colour) {
    if (QTableWidgetItem* it = cell(r, c)) it->setForeground(colour);
}
void flex_grid::set_font_size(int r, int c, double points) {
    QTableWidgetItem* it = cell(r, c);
    if (!it || points <= 0) return;
    QFont f = font_of(it);
    f.setPointSizeF(points);
    it->setFont(f);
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
    const QTableWidgetItem* it = item_or_null(Row(), Col());
    return it && it->data(Qt::ForegroundRole).isValid() ? it->foreground().color()
                                                        : palette().color(QPalette::Text);
}
void flex_grid::set_CellForeColor(const QColor& colour) {
    set_fore_color(Row(), Col(), colour);
}
double flex_grid::CellFontSize() const {
    return font_of(item_or_null(Row(), Col())).pointSizeF();
}
void flex_grid::set_CellFontSize(double points) {
    set_font_size(Row(), Col(), points);
}

long flex_grid::CellLeft() const {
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

long flex_grid::RowData(int r) const {
    const QTableWidgetItem* it = item_or_null(r, 0);
    return it ? long(it->data(Qt::UserRole).toLongLong()) : 0;
}
void flex_grid::set_RowData(int r, long value) {
    if (QTableWidgetItem* it = cell(r, 0)) it->setData(Qt::UserRole, qlonglong(value));
}

int flex_grid::TopRow() const {
    if (!rowCount()) return 0;
    return wanted_top_ >= 0 ? std::min(wanted_top_, rowCount() - 1) : verticalScrollBar()->value();
}
void flex_grid::set_TopRow(int r) {
    verticalScrollBar()->setValue(r);
    // Hidden, the grid has no scroll range yet: the row waits for the first layout.
    wanted_top_ = isVisible() || verticalScrollBar()->value() == r ? -1 : std::max(0, r);
}
void flex_grid::updateGeometries() {
    QTableWidget::updateGeometries();
    if (wanted_top_ < 0 || !isVisible()) return;
    const int r = wanted_top_;
    wanted_top_ = -1;
    verticalScrollBar()->setValue(r);
}
bool flex_grid::RowIsVisible(int r) const {
    if (r < 0 || r >= rowCount()) return false;
    const int y = rowViewportPosition(r);
    return y + rowHeight(r) > 0 && y < viewport()->height();
}

long flex_grid::RowHeight(int r) const {
    const int px = r < 0 ? verticalHeader()->defaultSectionSize() : rowHeight(r);
    return kept_twips(row_twips_, px, twips_per_pixel_y());
}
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
    return pointer_.y() < 0 ? -1 : rowAt(pointer_.y());
}
int flex_grid::MouseCol() const {
    return pointer_.x() < 0 ? -1 : columnAt(pointer_.x());
}
int flex_grid::row_at(long y) const {
    return rowAt(pixels_y(y) - viewport()->y());
}
int flex_grid::col_at(long x) const {
    return columnAt(pixels_x(x) - viewport()->x());
}

void flex_grid::AddItem(const QString& cells, int r) {
    if (r < 0 || r > rowCount()) r = rowCount();
    insertRow(r);
    const QStringList texts = cells.split(QLatin1Char('\t'));
    for (int c = 0; c < texts.size() && c < columnCount(); ++c)
        set_TextMatrix(r, c, texts[c]);
}
void flex_grid::RemoveItem(int r) {
    if (r >= 0 && r < rowCount()) removeRow(r);
}

bool flex_grid::viewportEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        pointer_ = static_cast<QMouseEvent*>(e)->position().toPoint();
        break;
    default:
        break;
    }
    return QTableWidget::viewportEvent(e);
}

} // namespace pt

/*
 * Runs the stock-item editor dialog. It reads the item's list entries, every shopping list and the
 * categories, then shows one grid row per list, or one per entry when a list holds the item more
 * than once. The constructor builds the controls at their twips design places, then Form_Load
 * fills the grid and the category box; the category change signal is wired only after that. Edits
 * wait in the grid part's pending rows (ed_array) until Command1_Click turns them into an
 * item_commit through collected and stores it with commit_item. It then closes the window and only
 * after that tells the views through tell_committed. req_.mode picks the opening case, which
 * decides the caption, where the name comes from, whether OK starts enabled and whether rows count
 * as new: 0 is a new item, 1 to 4 an existing one, 5 and 6 further cases.
 */
#include "l_item_edit.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/artwork.h"
#include "core/changes.h"
#include "core/clock.h"
#include "core/main_frame.h"
#include "core/shared.h"
#include "core/ui_font.h"
#include "item_editor/editor_grid.h"
#include "lists/col_splitter.h"
#include "lists/grid_widths.h"
#include "lists/list_grid.h"
#include "platform/boxes.h"
#include "platform/errors.h"
#include "platform/flex_grid.h"
#include "platform/guards.h"
#include "platform/modal.h"
#include "platform/pictures.h"
#include "platform/text_entry.h"
#include "platform/twips.h"
#include "recipes/recipe_store.h"
#include "stock/stock_store.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QToolTip>
#include <optional>

namespace pt {

namespace {
// The client area's design size.
constexpr long client_w = 7950, client_h = 4275;
// The ground and rows of a grid that takes no input yet: a new item that has no name.
const QColor grey(192, 192, 192);

// The palette's Base colour, the grid's ground once it takes input.
QColor window_colour() {
    return QApplication::palette().color(QPalette::Base);
}
// g().page_rgb is read as a packed RGB value and used as the ground of rows that hold an entry.
QColor page_rgb() {
    return QColor::fromRgb(QRgb(g().page_rgb));
}
// The item box keeps its loaded name and the category box its loaded key as the "Tag" property, so
// later checks can compare the current value against what was loaded.
void set_tag(QWidget* w, const QString& t) {
    w->setProperty("Tag", t);
}
QString tag(const QWidget* w) {
    return w->property("Tag").toString();
}
// Shift+Tab is not counted, so tabbing backward keeps its usual meaning.
bool is_tab_or_enter(const QKeyEvent* k) {
    return (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier)) ||
           k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}
// The grid's row height for a text size (px).
long row_px(short fnt) {
    // A null from for_text_size falls back to the first height, 19 px.
    static const long nine = 19, ten = 24, twelve = 28;
    const long* h = for_text_size(fnt, nine, ten, twelve);
    return h ? *h : nine;
}
// The header strip's extra height for a text size (px).
long header_extra(short fnt) {
    // A null from for_text_size means no extra height.
    static const long nine = 0, ten = 3, twelve = 6;
    const long* x = for_text_size(fnt, nine, ten, twelve);
    return x ? *x : 0;
}
void place_line(line_ctl* l, long x1, long y1, long x2, long y2) {
    l->set_X1(x1);
    l->set_Y1(y1);
    l->set_X2(x2);
    l->set_Y2(y2);
}
// Base and Window are set together, so both the cells and the area past the last row take the
// colour.
void paint_ground(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    // The greyed grid of a new item still names its lists legibly.
    pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
    w->setPalette(pal);
}
} // namespace

// The category box's entries: "[OTHER]" and every category, each with its key as its data. Handed
// to the box at once, rather than one entry and one change signal at a time (a full catalogue
// holds 32,767 categories).
class l_item_edit::category_list : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    // A model reset replaces every entry in one step, so the box rebuilds once; the current index
    // must be set again afterwards, which refill_categories does.
    void set(std::vector<cat_choice> entries) {
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
    }
    // A flat list: only the invalid root has children.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(entries_.size());
    }
    // An invalid index or a row past the end gives an empty QVariant. UserRole carries the key as
    // an int, and that is what Combo1->currentData() returns.
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || size_t(i.row()) >= entries_.size()) return {};
        const cat_choice& c = entries_[size_t(i.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return c.name;
        case Qt::UserRole:
            return int(c.key);
        default:
            return {};
        }
    }

  private:
    std::vector<cat_choice> entries_;
};

l_item_edit::l_item_edit(main_frame& w, item_edit_request r)
    : QDialog(&w), w_(w), req_(std::move(r)) {
    // A new item has no key yet, whatever item the opener left in hand (the stock popup leaves
    // the right-clicked one): reading that item's entries would fill the new item with them.
    if (req_.mode == 0) req_.item = -1;
    setObjectName(QStringLiteral("l_item_edit"));
    setWindowIcon(app_icon());
    setFont(ui_font(8.25));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The main window takes no input while the editor is open, however it was opened.
    setWindowModality(Qt::WindowModal);
    setMouseTracking(true);
    // The grid part is made before the controls, because build_controls places its header pieces
    // and Listview1 is taken from it.
    grid_ = make_editor_grid(w, this);
    Listview1 = grid_->Listview1;
    // Every click on a row enables OK and shows the status the rows now give.
    connect(grid_.get(), &list_grid::row_clicked, this, [this] { lite_updt(false); });
    // Controls first, then the load that fills them: Form_Load needs every widget to exist.
    build_controls();
    Form_Load();
    // Wired after the load: choosing a category enables OK, selecting the loaded one does not.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
}

l_item_edit::~l_item_edit() = default;

collecting_sink& l_item_edit::grid_pending() const {
    return *grid_->pending();
}

const std::vector<pending_row>& l_item_edit::ed_array() const {
    return grid_pending().ed_array;
}

// The dialog lives on the stack for the modal run, and the function returns what exec_modal gives
// back.
int l_item_edit::open(main_frame& w, item_edit_request r) {
    l_item_edit dlg(w, std::move(r));
    return exec_modal(dlg);
}

// Every place and size is in twips at design scale, set through set_tw_geometry; the last step
// fixes the window at its client size.
void l_item_edit::build_controls() {
    const auto label = [this](const char* name, const QString& text, long l, long t, long wd,
                              long h) {
        auto* lb = named(new QLabel(text, this), QLatin1String(name));
        set_tw_geometry(lb, l, t, wd, h);
        return lb;
    };
    Label1[2] = label("Label1[2]", QStringLiteral("Stock item:"), 210, 150, 2325, 195);
    Label1[0] = label("Label1[0]", QStringLiteral("Stock category:"), 3105, 165, 2160, 255);

    txt_item = named(new QLineEdit(this), QStringLiteral("txt_item"));
    QFont bold = ui_font(8.25);
    bold.setBold(true);
    txt_item->setFont(bold);
    txt_item->setAccessibleName(QStringLiteral("Stock item"));
    keep_controls_out(txt_item);
    set_tw_geometry(txt_item, 165, 420, 2715, 315);
    Label1[2]->setBuddy(txt_item);
    connect(txt_item, &QLineEdit::textChanged, this, [this] { txt_item_Change(); });

    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    categories_ = new category_list(Combo1);
    Combo1->setModel(categories_);
    Combo1->setAccessibleName(QStringLiteral("Stock category"));
    set_tw_geometry(Combo1, 3090, 420, 2145, 315);
    Label1[0]->setBuddy(Combo1);

    CmdNewCat = named(new QPushButton(this), QStringLiteral("CmdNewCat"));
    CmdNewCat->setIcon(QIcon(tab_picture(3)));
    CmdNewCat->setToolTip(QStringLiteral("New stock category"));
    CmdNewCat->setAccessibleName(CmdNewCat->toolTip());
    CmdNewCat->setAutoDefault(false);
    set_tw_geometry(CmdNewCat, 5445, 390, 615, 480);
    // A failure ends in the program's error path here, not inside Qt's event delivery.
    connect(CmdNewCat, &QPushButton::clicked, this,
            [this] { run_action([this] { CmdNewCat_Click(); }); });
    // These filters send the item box's keys and focus loss, and the category box's keys, to
    // eventFilter.
    txt_item->installEventFilter(this);
    Combo1->installEventFilter(this);

    // The grid part's pieces at their design places.
    list_grid& gp = *grid_;
    // Index 1 has no header button. Its all-zero rect is never used, because the loop skips it.
    const long header_rects[4][4] = {
        {150, 1035, 2880, 270}, {0, 0, 0, 0}, {5490, 1035, 1660, 270}, {7155, 1035, 585, 270}};
    for (int i : {0, 2, 3})
        set_tw_geometry(gp.listheader[size_t(i)], header_rects[i][0], header_rects[i][1],
                        header_rects[i][2], header_rects[i][3]);
    const long label_rects[5][4] = {{225, 1065, 1500, 210},
                                    {3405, 1065, 1140, 210},
                                    {4995, 1065, 375, 210},
                                    {5565, 1065, 960, 210},
                                    {7200, 1065, 345, 210}};
    // Each caption frame (listheader_lbl) goes to its place, and the label inside it
    // (listheaderlbl) fills it from the frame's origin.
    for (size_t i = 0; i < 5; ++i) {
        const long* rc = label_rects[i];
        set_tw_geometry(gp.listheader_lbl[i], rc[0], rc[1], rc[2], rc[3]);
        set_tw_geometry(gp.listheaderlbl[i], 0, 0, rc[2], rc[3]);
    }
    for (QFrame* f : gp.listheader_sprtr)
        set_tw_geometry(f, 2775, 1065, 510, 150);
    set_tw_geometry(gp.sprtr->FrmSprtr, 3015, 1350, 30, 1995);
    set_tw_geometry(gp.Cmd_ShowCol[0], 6435, 675, 645, 210);
    set_tw_geometry(gp.Cmd_ShowCol[1], 7155, 660, 780, 225);
    set_tw_geometry(Listview1, 150, 1305, 7605, 1860);
    // Mouse moves and tooltip events over the cells come from the viewport, not from Listview1
    // itself, so the filter is installed there.
    Listview1->viewport()->installEventFilter(this);

    // A message frame shown in place of the grid when no lists exist; show_no_lists replaces its
    // placeholder text.
    frmCreateList = named(new QFrame(this), QStringLiteral("frmCreateList"));
    set_tw_geometry(frmCreateList, 495, 1170, 6975, 1875);
    txtCreateList = named(new QPlainTextEdit(frmCreateList), QStringLiteral("txtCreateList"));
    txtCreateList->setReadOnly(true);
    txtCreateList->setAccessibleName(QStringLiteral("No shopping lists"));
    txtCreateList->setPlainText(QStringLiteral("Text1"));
    set_tw_geometry(txtCreateList, 270, 240, 6480, 1440);
    frmCreateList->hide();

    lblNote = label("lblNote", QStringLiteral("*Appears on a same list more than once"), 255, 3675,
                    1635, 450);
    lblNote->setWordWrap(true);
    lblNote->hide();

    txtActive = named(new QLineEdit(this), QStringLiteral("txtActive"));
    txtActive->setReadOnly(true);
    set_tw_geometry(txtActive, 7155, 3750, 630, 315);
    lite = named(new QLabel(this), QStringLiteral("lite"));
    lite->setAlignment(Qt::AlignCenter);
    set_tw_geometry(lite, 7230, 3795, 465, 240);
    lblActive = label("lblActive", QString(), 5265, 3780, 1815, 255);
    lblActive->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtActive->setAccessibleName(QStringLiteral("Item status"));
    lite->setAccessibleName(QStringLiteral("Item status"));

    // The four lines frame the grid's left, right, top and bottom edges; size_header later moves
    // the bottom ends down.
    for (size_t i = 0; i < Line1.size(); ++i)
        Line1[i] = named(new line_ctl(this), indexed("Line1", int(i)));
    place_line(Line1[0], 135, 1005, 135, 3195);
    place_line(Line1[1], 7770, 1020, 7770, 3200);
    place_line(Line1[2], 7785, 1020, 150, 1020);
    place_line(Line1[3], 135, 3195, 7770, 3195);

    // Index 0 is OK and 1 is CANCEL, and Command1_Click tells them apart by that index.
    // Auto-default is off, so only lv_edit_off's setDefault decides which button Enter presses.
    const char* const captions[2] = {"OK", "CANCEL"};
    for (int i = 0; i < 2; ++i) {
        Command1[size_t(i)] =
            named(new QPushButton(QLatin1String(captions[i]), this), indexed("Command1", i));
        Command1[size_t(i)]->setAutoDefault(false);
        set_tw_geometry(Command1[size_t(i)], i == 0 ? 2820 : 3960, 3720, 1110, 330);
        connect(Command1[size_t(i)], &QPushButton::clicked, this,
                [this, i] { run_action([this, i] { Command1_Click(i); }); });
    }

    // The pointer leaving a cell editor for the window clears the hover lights.
    for (QWidget* e : std::initializer_list<QWidget*>{
             gp.desc_brdr, gp.qty_brdr, gp.qty_btn[0], gp.qty_btn[1], gp.cpn_brdr, gp.chck_box,
             gp.dp_brdr, gp.aisle_brdr, gp.aisle_btn[0], gp.aisle_btn[1]}) {
        e->setMouseTracking(true);
        e->installEventFilter(this);
    }

    // setFixedSize takes the size just set, so the window cannot be resized.
    set_tw_width(this, client_w);
    set_tw_height(this, client_h);
    setFixedSize(size());
}

// ---- Loading

void l_item_edit::Form_Load() {
    // fnt_hld is the chosen text size; it is read once here and every sizing step below uses it.
    const short fnt = g().fnt_hld;
    set_tabstops();
    // -1 means no cell is hovered, so the first mouse move over the grid always counts as a
    // change.
    hover_row = -1;
    hover_col = -1;

    // Entries come sorted by list and then by entry key, and lists by key; fill_listed's merge
    // depends on both orders.
    entries_ = entries_of_item_by_list(req_.item);
    lists_ = lists_in_table_order();

    size_for_text(fnt);
    QString name;
    {
        // The redraw lock is taken only when the grid is shown. It is released at the end of this
        // block, before the status light and the category box are filled.
        std::optional<redraw_lock> hold;
        if (lists_.empty()) {
            show_no_lists();
        } else {
            hold.emplace(Listview1);
            lay_out_grid(int(lists_.size()));
        }
        // No entries means the item is on no list, so each list gets one empty row and the name
        // comes from the opening case. load_cat -1 picks [OTHER] unless name_unlisted sets a
        // category.
        if (entries_.empty()) {
            load_cat = -1;
            const bool grey_grid = req_.mode == 0;
            if (!lists_.empty()) fill_unlisted(grey_grid);
            name_unlisted();
        } else {
            // The first entry gives the name and the category. Its name also goes into the tag, so
            // an unchanged name later counts as no rename.
            const entry_row& first = entries_.front();
            txt_item->setText(first.item);
            set_tag(txt_item, first.item);
            // A category key of 0 or less counts as none, and refill_categories shows that as
            // [OTHER].
            load_cat = first.cat > 0 ? first.cat : -1;
            if (!lists_.empty()) fill_listed();
        }
        name = txt_item->text();
    }
    // With data, the light shows the item's stored status rather than the one the rows give.
    lite_updt(true);
    // The fonts the window shows with, before the category box fills: a new font lays out every
    // entry of the box's list again.
    Form_Activate();
    fill_categories();
    // The note's top lines up with OK's top.
    set_tw_top(lblNote, tw_top(Command1[0]));
    // Modes 1 to 4 open with OK off until something changes, except mode 1 with add_status 2. Mode
    // 0 turns OK off in name_unlisted when it has no entries, and this step leaves modes 5 and 6
    // as they are.
    if (req_.mode >= 1 && req_.mode <= 4 && !(req_.mode == 1 && req_.add_status == 2))
        Command1[0]->setEnabled(false);
    caption_updt(name, QString());

    for (QWidget* c : std::initializer_list<QWidget*>{txt_item, grid_->desc_brdr, grid_->qty_brdr,
                                                      grid_->aisle_brdr, grid_->dp_brdr})
        set_point_size(c, fnt);
    size_header(fnt);

    // The column toggles start as the main window's.
    const bool shown[2] = {req_.cpn_shown, req_.aisle_shown};
    for (int i = 0; i < 2; ++i)
        grid_->Cmd_ShowCol[size_t(i)]->setChecked(shown[i]);
    // Each column the main window hides is handed to col_show; with no lists there is no grid to
    // change.
    for (int i = 0; i < 2; ++i)
        if (!shown[i] && !lists_.empty()) grid_->col_show(i, true);
    if (!lists_.empty()) {
        // The list names and the Description give up what a wide date column takes, so that
        // the last column ends inside the grid.
        grid_->set_col_widths();
        grid_->set_hdr_vis();
        // The captions stand over the header's buttons.
        for (QFrame* f : grid_->listheader_lbl)
            f->raise();
    }
    // set_btn_size's result is kept in ed_top_add.
    ed_top_add = grid_->set_btn_size();
    if (Listview1->Rows() > 0) Listview1->set_TopRow(0);
}

// Shifts and grows controls by pixel amounts turned into twips, for each text size; any size other
// than 9, 10 or 12 changes only the grid's frame. Example: at 10 points the message box moves down
// 5 px and grows by 15 px.
void l_item_edit::size_for_text(short fnt) {
    const auto grow = [](QWidget* w, long dy_px, long dh_px) {
        set_tw_top(w, tw_top(w) + px_to_twy(dy_px));
        set_tw_height(w, tw_height(w) + px_to_twy(dh_px));
    };
    if (fnt == 9) {
        grow(txtCreateList, 10, 0);
    } else if (fnt == 10) {
        grow(txtCreateList, 5, 15);
        grow(txt_item, 0, 2);
        grow(frmCreateList, 0, 15);
    } else if (fnt == 12) {
        grow(txt_item, 0, 3);
        grow(frmCreateList, 0, 30);
        grow(txtCreateList, 0, 30);
    }
    if (fnt == 10 || fnt == 12) {
        for (QToolButton* t : grid_->Cmd_ShowCol) {
            grow(t, -3, 3);
            set_point_size(t, 10);
        }
        // The coupon toggle moves 3 px left and widens by 3 px, so its right edge stays where it
        // was.
        QToolButton* cpn = grid_->Cmd_ShowCol[0];
        set_tw_left(cpn, tw_left(cpn) - px_to_twx(3));
        set_tw_width(cpn, tw_width(cpn) + px_to_twx(3));
    }
    Listview1->setFrameShape(QFrame::NoFrame);
}

// Hides the grid, its header, its frame lines and the column toggles, and shows the message frame
// in their place; Form_Load then skips filling the grid.
void l_item_edit::show_no_lists() {
    list_grid& gp = *grid_;
    for (line_ctl* l : Line1)
        l->hide();
    Listview1->hide();
    for (int i : {0, 2, 3})
        gp.listheader[size_t(i)]->hide();
    for (QFrame* f : gp.listheader_sprtr)
        f->hide();
    for (QFrame* f : gp.listheader_lbl)
        f->hide();
    for (QToolButton* t : gp.Cmd_ShowCol)
        t->hide();
    frmCreateList->show();
    frmCreateList->raise();
    set_point_size(txtCreateList, g().fnt_hld);
    txtCreateList->setPlainText(
        QStringLiteral("There are no shopping lists to add this item to - \n\nTo start a new "
                       "shopping list, hit CANCEL then:\nclick the 'New' list button on the "
                       "toolbar\n(The first button on the left)\nor click 'Shopping list/New "
                       "list' on the menu bar"));
}

void l_item_edit::lay_out_grid(int lists) {
    list_grid& gp = *grid_;
    const long row_h = px_to_twy(row_px(g().fnt_hld));
    Listview1->show();
    Listview1->setColumnCount(10);
    // Every row at the row height. The rows themselves come with their cells (fill_grid); the
    // widths are those of a row per list.
    Listview1->set_RowHeight(-1, row_h);
    // vs is true when the rows for all the lists don't fit the grid's height. Columns 2 and 5 then
    // give up 9 and 8 px (17 px in all), and the header strip narrows to match. Without overflow,
    // header button 0 spans 338 px, the sum of columns 0 to 5 (18+18+134+18+18+132), and button 2
    // spans 134 px, columns 6 to 8 (36+18+80).
    const bool vs = overflows(lists, tw_height(Listview1), row_h);
    const long widths[10] = {18, 18, vs ? 125 : 134, 18, 18, vs ? 124 : 132, 36, 18, 80, 36};
    for (int c = 0; c < 10; ++c)
        Listview1->set_ColWidth(c, px_to_twx(widths[c]));

    // The header strip over the columns.
    const long L = tw_left(Listview1), W = px_to_twx(vs ? 161 : 169);
    // Buttons 2 and 3 each start where the one before ends, so the strip follows the columns from
    // the grid's left edge.
    QPushButton *h0 = gp.listheader[0], *h2 = gp.listheader[2], *h3 = gp.listheader[3];
    set_tw_left(h0, L);
    set_tw_width(h0, px_to_twx(vs ? 322 : 338));
    set_tw_left(gp.listheader_lbl[1], L + W + px_to_twx(40));
    set_tw_left(h2, L + tw_width(h0));
    set_tw_width(h2, px_to_twx(134));
    set_tw_left(gp.listheader_lbl[2], tw_left(h2) - px_to_twx(27));
    set_tw_left(gp.listheader_lbl[3], tw_left(h2) + px_to_twx(5));
    set_tw_left(h3, L + tw_width(h0) + tw_width(h2));
    set_tw_width(h3, px_to_twx(vs ? 51 : 35));
    set_tw_left(gp.listheader_lbl[4], tw_left(h3) + px_to_twx(4));
    // Every separator goes to the same left position; separator 1 is then hidden.
    for (QFrame* f : gp.listheader_sprtr)
        set_tw_left(f, L + W - px_to_twx(16));
    gp.listheader_sprtr[1]->hide();
    paint_ground(Listview1, window_colour());
    paint_ground(Listview1->viewport(), window_colour());
}

// Colours every cell of the row, across Cols() columns (ten after lay_out_grid).
void l_item_edit::paint_row(int row, const QColor& back) {
    for (int c = 0; c < Listview1->Cols(); ++c)
        Listview1->set_back_color(row, c, back);
}

// fill_rows creates the rows and calls back for each one. row_format runs first, so the text that
// fill_row puts in the cells gets the row's font and height; the first row becomes current when
// there is any.
void l_item_edit::fill_grid(int rows, const std::function<void(int row)>& fill_row) {
    const short fnt = g().fnt_hld;
    const long row_h = px_to_twy(row_px(fnt));
    QFont text = Listview1->font();
    text.setPointSizeF(fnt);
    Listview1->fill_rows(rows, [&](int r) {
        row_format(r, row_h, text);
        fill_row(r);
    });
    if (rows > 0) Listview1->set_Row(0);
}

// One row per list, in table order, with none of them holding the item. grey_grid (a new item)
// uses the grey pictures and colour so the grid looks unusable until a name is typed;
// txt_item_Change swaps them back.
void l_item_edit::fill_unlisted(bool grey_grid) {
    if (grey_grid) {
        paint_ground(Listview1, grey);
        paint_ground(Listview1->viewport(), grey);
    }
    const QPixmap box = bitmap(grey_grid ? 143 : 113), light = bitmap(grey_grid ? 142 : 175);
    std::vector<grid_row> rows;
    rows.reserve(lists_.size());
    fill_grid(int(lists_.size()), [&](int row) {
        const list_row& list = lists_[size_t(row)];
        Listview1->set_picture(row, 0, box);
        Listview1->set_TextMatrix(row, 2, list.name);
        Listview1->set_picture(row, 3, light);
        Listview1->set_picture(row, 4, box);
        if (grey_grid) paint_row(row, grey);
        // Later code reads ed_array by grid row number, so these records go in the grid's row
        // order: entry 0, the list's key, the item, and no to-get, coupon or on-list flag.
        rows.push_back(grid_row{0, list.key, req_.item, false, false, false});
    });
    grid_->set_rows(std::move(rows));
}

// Picks the name and category for an item with no entries, by opening case. Cases 1 and 2 read the
// stock item, 3 reads the stock item linked to the ingredient line, 4 takes the line's own item
// text and 5 the name given by the opener. Any case that finds nothing leaves the box empty and
// load_cat at -1.
void l_item_edit::name_unlisted() {
    std::optional<item_name_cat> found;
    QString name;
    switch (req_.mode) {
    case 0:
        // With alphabetical sorting the tree's category is not used and [OTHER] is chosen;
        // otherwise the category the tree had selected is used.
        load_cat = g().sort_alpha ? -1 : req_.tree_cat;
        Listview1->setEnabled(false);
        Command1[0]->setEnabled(false);
        break;
    case 1:
        found = stock_item_of(req_.item);
        // When the item is not found, mode 1 falls back to a single blank as the name and category
        // -1.
        if (!found) found = item_name_cat{-1, QStringLiteral(" ")};
        break;
    case 2:
        found = stock_item_of(req_.item);
        break;
    case 3:
        found = stock_item_of_line(req_.line_key);
        break;
    case 4:
        if (const std::optional<ingred_row> line = ingred_of(req_.line_key))
            found = item_name_cat{0, line->item};
        break;
    case 5:
        found = item_name_cat{0, req_.line_item};
        break;
    default:
        break;
    }
    if (!found) return;
    txt_item->setText(found->name);
    set_tag(txt_item, found->name);
    load_cat = found->cat;
}

void l_item_edit::fill_listed() {
    const short pc = g().page_color;
    // Each grid row: its list, and its entry (none when the list lacks the item). A list holds
    // the row of each of its entries, one row when it has none. Lists and entries come in the
    // order of the list's key.
    struct source {
        const list_row* list;
        const entry_row* entry;
        bool duplicate;
    };
    std::vector<source> sources;
    sources.reserve(lists_.size() + entries_.size());
    // Merges the two sorted sequences. Example: lists keyed 2 and 5, entries on lists 1, 2, 2 and
    // 7. The entry on list 1 is skipped, list 2 gets two rows marked duplicate, list 5 gets one
    // empty row, and the entry on list 7 is never reached.
    size_t e = 0;
    for (const list_row& list : lists_) {
        while (e < entries_.size() && entries_[e].list < list.key)
            ++e; // an entry whose list is gone
        size_t n = 0;
        while (e + n < entries_.size() && entries_[e + n].list == list.key)
            ++n;
        if (n == 0) sources.push_back({&list, nullptr, false});
        for (size_t i = 0; i < n; ++i)
            sources.push_back({&list, &entries_[e + i], n >= 2});
        // The note tells of a list that holds the item more than once.
        if (n >= 2) lblNote->show();
        e += n;
    }

    // The pictures for rows that hold an entry vary with page_color; the empty rows use fixed
    // ones.
    const QPixmap off_box = bitmap(113), dark = bitmap(175), no_box = bitmap(121),
                  on_box = bitmap(122 + pc), lit = bitmap(179 + pc), unlit = bitmap(183 + pc),
                  unticked = bitmap(113 + pc), cpn = bitmap(126 + pc), no_cpn = bitmap(117 + pc);
    const QColor back = page_rgb();
    std::vector<grid_row> rows;
    rows.reserve(sources.size());
    fill_grid(int(sources.size()), [&](int r) {
        const source& src = sources[size_t(r)];
        const list_row& list = *src.list;
        const entry_row* en = src.entry;
        // A list without the item gets entry -1 and a plain row with only the name filled in.
        if (!en) {
            Listview1->set_picture(r, 0, off_box);
            Listview1->set_TextMatrix(r, 2, list.name);
            Listview1->set_picture(r, 3, dark);
            Listview1->set_picture(r, 4, no_box);
            rows.push_back(grid_row{-1, list.key, req_.item, false, false, false});
            return;
        }
        // The last flag marks the row as being on its list.
        rows.push_back(grid_row{en->key, list.key, req_.item, en->to_get, en->cpn, true});
        paint_row(r, back);
        Listview1->set_picture(r, 0, on_box);
        Listview1->set_TextMatrix(r, 2,
                                  src.duplicate ? list.name + QStringLiteral("*") : list.name);
        Listview1->set_picture(r, 3, en->to_get ? lit : unlit);
        Listview1->set_picture(r, 4, en->to_get ? on_box : unticked);
        Listview1->set_TextMatrix(r, 5, en->desc);
        Listview1->set_TextMatrix(r, 6, cell_text(en->qty));
        Listview1->set_picture(r, 7, en->cpn ? cpn : no_cpn);
        // The date column shows the entry's created date only when the coupon is on.
        Listview1->set_TextMatrix(r, 8, en->cpn ? date_text(en->created) : QString());
        Listview1->set_TextMatrix(r, 9, en->aisle);
    });
    grid_->set_rows(std::move(rows));
}

void l_item_edit::fill_categories() {
    // load_cat is the key to select; -1 or any key not found lands on [OTHER].
    refill_categories(load_cat);
    // The key, not the place in the list: a category created here moves the others down.
    set_tag(Combo1, Combo1->currentData().toString());
}

// Builds [OTHER] (key 0) followed by every category, then selects select_key. The search starts
// after [OTHER], so a key that isn't found, including 0 and -1, selects index 0.
void l_item_edit::refill_categories(short select_key) {
    std::vector<cat_choice> entries = categories_to_choose();
    entries.insert(entries.begin(), cat_choice{0, QStringLiteral("[OTHER]")});
    int at = 0;
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].key == select_key) {
            at = int(i);
            break;
        }
    categories_->set(std::move(entries));
    // The index is set after the reset. Once the constructor has wired currentIndexChanged, a
    // change here, such as a new category, enables OK.
    Combo1->setCurrentIndex(at);
}

// Grows the header pieces by the extra height for the text size and moves the grid down by the
// same amount. The left, right and bottom frame lines stretch with it, while the top line stays.
// Example: at 12 points extra is 6 px, so captions are 20 px high and header buttons 24 px.
void l_item_edit::size_header(short fnt) {
    list_grid& gp = *grid_;
    const long extra = header_extra(fnt);
    for (size_t i = 0; i < 5; ++i) {
        set_point_size(gp.listheaderlbl[i], fnt);
        set_tw_height(gp.listheaderlbl[i], px_to_twy(14 + extra));
        set_tw_height(gp.listheader_lbl[i], px_to_twy(14 + extra));
    }
    for (QFrame* f : gp.listheader_sprtr)
        set_tw_height(f, px_to_twy(14 + extra));
    for (int i : {0, 2, 3})
        set_tw_height(gp.listheader[size_t(i)], px_to_twy(18 + extra));
    const long dy = px_to_twy(extra);
    set_tw_top(Listview1, tw_top(Listview1) + dy);
    Line1[3]->set_Y1(Line1[3]->Y1() + dy);
    Line1[3]->set_Y2(Line1[3]->Y2() + dy);
    Line1[0]->set_Y2(Line1[0]->Y2() + dy);
    Line1[1]->set_Y2(Line1[1]->Y2() + dy);
    // Caption frames 0 and 1 get fixed widths of 126 and 80 px.
    for (size_t i : {size_t(0), size_t(1)}) {
        const long w = px_to_twx(i == 0 ? 126 : 80);
        set_tw_width(gp.listheader_lbl[i], w);
        set_tw_width(gp.listheaderlbl[i], w);
    }
}

// ---- Procedures

void l_item_edit::caption_updt(const QString& item_str, const QString& rcp_str) {
    // Sets the title by opening case: rcp_str is used only by mode 6, item_str by modes 1 to 5.
    // Mode 0 also clears the app's current item.
    switch (req_.mode) {
    case 0:
        setWindowTitle(QStringLiteral("Adding New Item to Stock"));
        g().cur_item = -1;
        break;
    case 1:
        setWindowTitle(QStringLiteral("Adding ") + item_str);
        break;
    case 2:
    case 3:
    case 4:
        setWindowTitle(QStringLiteral("Editing ") + item_str);
        break;
    case 5:
        setWindowTitle(QStringLiteral("Adding ") + item_str + QStringLiteral(" to stock"));
        break;
    case 6:
        setWindowTitle(QStringLiteral("Adding nonstock item to ") + rcp_str);
        break;
    default:
        break;
    }
}

// These controls take focus by click only; the grid part sets its own tab stops.
void l_item_edit::set_tabstops() {
    for (QWidget* c : std::initializer_list<QWidget*>{txt_item, Combo1, CmdNewCat, Command1[0],
                                                      Command1[1], txtActive, lite, txtCreateList})
        click_focus_only(c);
    grid_->set_tabstops();
}

// Columns 2, 5, 6, 8 and 9 are the ones that get text (list name, description, quantity, date,
// aisle), so only they get the font.
void l_item_edit::row_format(int row, long height, const QFont& text) {
    // A row at the grid's own height needs no height of its own.
    if (height != Listview1->RowHeight(-1)) Listview1->set_RowHeight(row, height);
    for (int c : {2, 5, 6, 8, 9})
        Listview1->set_font(row, c, text);
}

void l_item_edit::lv_edit_off() {
    list_grid& gp = *grid_;
    // Does nothing unless the description editor is showing.
    if (!gp.desc_brdr->isVisible()) return;
    // An edit_row outside the grid's rows leaves the current cell as it is.
    if (edit_row >= 0 && edit_row < Listview1->Rows()) {
        Listview1->set_Row(int(edit_row));
        Listview1->set_Col(2);
    }
    // What the description and date boxes hold but have not handed on goes to the row first.
    gp.lv_edit_off();
    gp.imgScratch->hide();
    // Enter then presses OK. A disabled OK takes no focus: the focus stays where it was.
    Command1[0]->setDefault(true);
    if (Command1[0]->isEnabled()) Command1[0]->setFocus(Qt::OtherFocusReason);
}

// Clears every row's column-1 picture (the hover marks from Listview1_MouseMove) and the cursor.
// Setting add_lite_clear stops mouseMoveEvent from doing this again until a new hover sets it back
// to false.
void l_item_edit::add_lite_off() {
    unsetCursor();
    {
        redraw_lock lock(Listview1);
        for (int r = 0; r < Listview1->Rows(); ++r)
            Listview1->set_picture(r, 1, QPixmap());
    }
    add_lite_clear = true;
}

// The picture's number is also kept as the "picture" property, so it can be read back from lite.
void l_item_edit::set_status(int picture, const QString& words) {
    const QPixmap p = bitmap(picture);
    lite->setPixmap(p.scaled(lite->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lite->setProperty("picture", picture);
    lblActive->setText(words);
}

// with_data shows the item's stored status from lite_status. Without it, the status is worked out
// from the pending rows and OK is enabled, because that path follows a row click.
void l_item_edit::lite_updt(bool with_data) {
    if (with_data) {
        if (req_.item == -1) {
            set_status(134, QStringLiteral("New item"));
            return;
        }
        switch (lite_status(req_.item)) {
        case 5:
            set_status(134, QStringLiteral("Unlisted item"));
            break;
        case 6:
            set_status(136, QStringLiteral("Inactive Item"));
            break;
        case 7:
            set_status(137, QStringLiteral("Active on one list"));
            break;
        case 8:
            set_status(144, QStringLiteral("Active on multiple lists"));
            break;
        default: // not a stock item: the light stays as it is
            break;
        }
        return;
    }
    // Rows, not lists, count: two buy-it rows of a list that holds the item twice are "multiple".
    int s = 0;
    for (const pending_row& e : ed_array()) {
        if (e.on_list == 0)
            s = s < 2 ? 2 : 3;
        else if (e.on_list == 1 && s == 0)
            s = 1;
    }
    Command1[0]->setEnabled(true);
    static const std::pair<int, const char*> states[] = {{134, "Unlisted item"},
                                                         {136, "Inactive item"},
                                                         {137, "Active on one list"},
                                                         {144, "Active on multiple lists"}};
    set_status(states[s].first, QLatin1String(states[s].second));
}

// ---- Events

void l_item_edit::Form_Activate() {
    // Runs from Form_Load and on each show, and returns early when the labels already have the
    // text size. Sizes other than 9 get 10 points, so at 12 the check never matches and the sizes
    // are set again each time.
    const short fnt = g().fnt_hld;
    if (Label1[0]->font().pointSizeF() == fnt) return;
    const int size = fnt == 9 ? 9 : 10;
    for (QWidget* c : std::initializer_list<QWidget*>{Label1[0], Label1[2], Combo1, txtActive,
                                                      Command1[0], Command1[1]})
        set_point_size(c, size);
}

void l_item_edit::txt_item_Change() {
    const QString text = txt_item->text().trimmed();
    // A new item opened without a name: typing the first character opens the grid and OK, and
    // clearing the name closes them again and greys the rows that are not on a list.
    if (req_.mode == 0 && tag(txt_item).trimmed().isEmpty()) {
        const bool named_now = !text.isEmpty();
        const QColor back = named_now ? QColor(255, 255, 255) : grey;
        Listview1->setEnabled(named_now);
        Command1[0]->setEnabled(named_now);
        {
            redraw_lock lock(Listview1);
            for (int r = 0; r < Listview1->Rows(); ++r) {
                // A row put on its list keeps its look: the row table still holds it there.
                if (ed_array()[size_t(r)].on_list < 2) continue;
                Listview1->set_picture(r, 0, bitmap(named_now ? 113 : 143));
                paint_row(r, back);
                Listview1->set_picture(r, 3, bitmap(named_now ? 175 : 142));
                Listview1->set_picture(r, 4, bitmap(named_now ? 113 : 143));
            }
        }
        if (named_now && !lists_.empty()) Listview1->show();
        paint_ground(Listview1, back);
        paint_ground(Listview1->viewport(), back);
    }
    // In every case, a name that differs from the loaded one enables OK; going back to the loaded
    // name does not turn OK off.
    if (text != tag(txt_item).trimmed()) Command1[0]->setEnabled(true);
}

// Returns true when the key is consumed, so eventFilter keeps it from reaching the box.
bool l_item_edit::txt_item_KeyPress(QKeyEvent* e) {
    if (is_tab_or_enter(e)) {
        // With a name, Tab or Enter opens the category list; without one, the focus goes to
        // CANCEL.
        if (!txt_item->text().trimmed().isEmpty()) {
            Combo1->setFocus(Qt::TabFocusReason);
            Combo1->showPopup();
        } else {
            Command1[1]->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    // The character the key types, as the box would take it: a double quote is no apostrophe
    // whichever key is let go first, and an apostrophe is one whatever keys type it.
    if (!e->text().contains(QLatin1Char('\'')) ||
        (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // The filter runs before the key types, so the apostrophe never lands; no_apos is applied to
    // what the box already holds, and the cursor goes to the end.
    QString text = txt_item->text();
    txt_item->setText(no_apos(text));
    msg_box(QStringLiteral("Sorry - you can't put an apostrophe\rin the item name"), ok_only,
            information, QStringLiteral("Tamblo info"), this);
    txt_item->deselect();
    txt_item->setCursorPosition(int(txt_item->text().size()));
    return true;
}

// Runs when the name box loses focus to another control. It acts only for an existing item (modes
// 1 to 4) whose trimmed name differs from the loaded one and that is on some list: its untouched
// rows on lists get change 2, which collected leaves out of the commit.
void l_item_edit::rename_mark() {
    if (req_.mode < 1 || req_.mode > 4) return;
    if (txt_item->text().trimmed() == tag(txt_item).trimmed()) return;
    if (!item_on_any_list(req_.item)) return;
    // A pending modification or add is still written by OK, which renames every entry anyway.
    for (pending_row& e : ed_array())
        if (e.on_list < 2 && e.change == 0) e.change = 2;
}

// Returns true to let OK go on. An empty name fails, and an existing item keeping its loaded name
// passes without a lookup. Otherwise the name must not belong to another stock item:
// item_name_taken is given the item's own key to pass over, or -1 for a new item.
bool l_item_edit::name_validate() {
    const QString name = txt_item->text().trimmed();
    const bool existing = req_.mode >= 1 && req_.mode <= 4;
    QString text, title;
    if (name.isEmpty()) {
        text = QStringLiteral("Sorry - the stock item needs a name");
        title = QStringLiteral("Tamblo info");
    } else {
        // A new item is checked under its loaded name too: an ingredient's text can be the name
        // of a stock item it is not linked to.
        if (existing && name == tag(txt_item).trimmed()) return true;
        if (!item_name_taken(name, existing ? req_.item : -1)) return true;
        title = QStringLiteral("Duplicate stock item name");
        text = QStringLiteral("Stock item ") + name +
               QStringLiteral(" already exists -\r\n\rYou can't create two stock\ritems with "
                              "the same name");
        // Only mode 5 (adding an ingredient's item to stock) gets the extra tip.
        if (req_.mode == 5)
            text += QStringLiteral("\r\rTIP: To change the name of an\r       ingredient to '") +
                    name +
                    QStringLiteral("' hit CANCEL\r       then edit the ingredient directly.");
    }
    msg_box(text, ok_only, information, title, this);
    // The name put back is typed over, not added to.
    txt_item->setText(existing ? tag(txt_item) : QString());
    focus_to_retype(txt_item);
    return false;
}

// Compares the selected key, as text, with the key stored at load, so choosing another entry and
// then the first one again counts as no change.
bool l_item_edit::category_changed() const {
    return Combo1->currentData().toString() != tag(Combo1);
}

// Wired after the load, so only a selection made after opening enables OK.
void l_item_edit::Combo1_Click() {
    Command1[0]->setEnabled(true);
}

void l_item_edit::Combo1_KeyPress(QKeyEvent*) {
    // OK takes the focus; it is not pressed.
    if (!txt_item->text().trimmed().isEmpty() && Command1[0]->isEnabled())
        Command1[0]->setFocus(Qt::TabFocusReason);
    else
        Command1[1]->setFocus(Qt::TabFocusReason);
}

void l_item_edit::CmdNewCat_Click() {
    // The category is stored at once and stays whether the editor is then confirmed or not.
    w_.open_new_category(this);
    // A new_cat_hld below 0 means no category was made. Otherwise the list is rebuilt with the new
    // category selected, and when that moves the index, OK is enabled.
    if (w_.new_cat_hld >= 0) refill_categories(w_.new_cat_hld);
}

// Does nothing while the description editor is open or while the pointer stays in the same cell. A
// row not on a list gets a hover mark in column 1, plus the add tooltip and cursor over column 0;
// a row on a list offers editing.
void l_item_edit::Listview1_MouseMove(const QPoint& at) {
    if (grid_->desc_brdr->isVisible()) return;
    const int r = Listview1->rowAt(at.y()), c = Listview1->columnAt(at.x());
    if (r == hover_row && c == hover_col) return;
    hover_row = short(r);
    hover_col = short(c);
    // The next move over the window itself clears the marks, through mouseMoveEvent.
    add_lite_clear = false;
    // No row (-1), or a row past ed_array's end, gets no tip, but the new hover cell is still
    // recorded.
    if (r < 0 || size_t(r) >= ed_array().size()) return;
    redraw_lock lock(Listview1);
    QString tip;
    if (ed_array()[size_t(r)].on_list == 2) {
        if (Listview1->picture(r, 1).isNull()) Listview1->set_picture(r, 1, bitmap(170));
        if (c == 0) {
            tip = QStringLiteral("Add ") + txt_item->text() + QStringLiteral(" to ") +
                  Listview1->TextMatrix(r, 2) + QStringLiteral(" list");
            setCursor(resource_cursor(101));
        } else {
            unsetCursor();
        }
    } else {
        tip = QStringLiteral("Edit ") + txt_item->text();
        setCursor(resource_cursor(102));
        Listview1->set_picture(r, 1, QPixmap());
    }
    Listview1->setToolTip(tip);
    // Marks on every other row are cleared, so at most one row shows one.
    for (int other = 0; other < Listview1->Rows(); ++other)
        if (other != r) Listview1->set_picture(other, 1, QPixmap());
}

// Shows the text set by Listview1_MouseMove at the pointer; an empty text hides any tip.
void l_item_edit::show_grid_tip(const QPoint& global) {
    const QString tip = Listview1->toolTip();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, tip, Listview1->viewport());
}

void l_item_edit::Command1_Click(int index) {
    if (index != 0) {
        // Nothing is stored; a category created from the window was stored when it was made.
        done(Rejected);
        return;
    }
    // What the open description editor holds goes to its row first.
    lv_edit_off();
    // Modes outside 1 to 4 store a new stock item, and that needs a name before any other check.
    const bool fresh = req_.mode < 1 || req_.mode > 4;
    if (fresh && txt_item->text().trimmed().isEmpty()) {
        msg_box(QStringLiteral("Please provide a name for your new stock item\r\r- fill in the "
                               "'item' box or choose 'CANCEL'"),
                ok_only, no_icon, QStringLiteral("Please provide item"), this);
        focus_to_retype(txt_item);
        return;
    }
    // A pasted name brings its apostrophes past the key check.
    QString text = txt_item->text();
    if (text.contains(QLatin1Char('\''))) txt_item->setText(no_apos(text));
    item_commit c;
    item_committed stored;
    try {
        // Each check that returns here leaves the window open with everything the user entered.
        if (!name_validate()) return;
        if (fresh && Combo1->currentText().trimmed() == QLatin1String("[OTHER]") &&
            msg_box(QStringLiteral("Are you sure you want to place\r") + txt_item->text() +
                        QStringLiteral(" in the 'OTHER' category?"),
                    yes_no, question, QStringLiteral("Stock category"), this) != ans_yes) {
            Combo1->setFocus(Qt::OtherFocusReason);
            Combo1->showPopup();
            return;
        }
        // collected builds the commit without storing anything; commit_item stores it all or
        // raises app_error.
        c = collected(fresh);
        stored = commit_item(c);
    } catch (const app_error& e) {
        // Nothing was stored: the window stays open with everything the user entered.
        show_error(e);
        return;
    }
    app_state& s = g();
    // cur_item becomes the stored item's key, which is the new key for a fresh item.
    s.cur_item = stored.item;
    // For a new item, load_cat takes the category that was stored (0 when there is none).
    if (fresh) load_cat = c.cat.value_or(0);
    // Closed first: whatever befalls the views, what is stored cannot be stored twice.
    done(Accepted);
    tell_committed(c, stored);
    // Only a new item opened from mode 0 is offered for a recipe.
    if (req_.mode == 0) w_.show_add_to_recipe(txt_item->text());
    if (s.tv_l_not_r) w_.show_item_status(stored.item);
}

// Turns the window's state into an item_commit. For a new item, every row on a list becomes an add
// whatever its change mark. Otherwise change 3 adds, 4 removes, 1 modifies, and any other mark (0
// untouched, 2 from rename_mark) is left out.
item_commit l_item_edit::collected(bool fresh) const {
    item_commit c;
    c.item = fresh ? short(-1) : req_.item;
    c.name = txt_item->text().trimmed();
    // An unchanged name (blanks around it aside) changes nothing.
    c.rename = !fresh && c.name != tag(txt_item).trimmed();
    // The category goes in only for a new item or when it changed.
    if (fresh || category_changed()) c.cat = short(Combo1->currentData().toInt());
    // Mode 0 asks for a link by name; modes 3 to 5 link the opener's ingredient line.
    c.link_by_name = req_.mode == 0;
    if (req_.mode >= 3 && req_.mode <= 5) c.line = req_.line_key;
    c.now = now();
    // Without lists the grid was never filled, so there are no rows.
    if (lists_.empty()) return c;
    for (const pending_row& p : ed_array()) {
        entry_change r;
        r.entry = p.entry;
        r.list = p.list;
        // on_list 0 means to buy; 1 means on the list but not to buy.
        r.to_get = p.on_list == 0;
        r.cpn = p.cpn == 1;
        r.desc = p.desc;
        r.qty = p.qty;
        r.aisle = p.aisle;
        r.expiry = p.expiry;
        if (p.change == 3 || (fresh && p.on_list < 2))
            r.what = entry_change::add;
        else if (p.change == 4)
            r.what = entry_change::remove;
        else if (p.change == 1)
            r.what = entry_change::modify;
        else
            continue;
        c.rows.push_back(std::move(r));
    }
    return c;
}

// Runs after the window has closed and signals in this order: removals as one batch, then each
// add, then each change (refreshing the main grid's overlay for it), the rename, the refiling,
// each relinked ingredient line, and last the item's status.
void l_item_edit::tell_committed(const item_commit& c, const item_committed& stored) {
    changes& n = w_.notice();
    if (!stored.removed.empty()) emit n.entries_removed(stored.removed);
    for (short entry : stored.added)
        emit n.entry_added(entry);
    for (short entry : stored.changed) {
        emit n.entry_changed(entry);
        w_.grid().refresh_overlay(entry);
    }
    if (c.rename) emit n.item_renamed(stored.item, c.name);
    if (c.cat) emit n.item_filed(stored.item);
    for (const auto& [line, recipe] : stored.relinked)
        emit n.line_changed(recipe, line);
    emit n.item_status(stored.item, stored.status);
}

// Both OK and CANCEL end here; the owner window is activated again after the dialog closes.
void l_item_edit::done(int r) {
    QDialog::done(r);
    if (QWidget* owner = parentWidget()) owner->activateWindow();
}

void l_item_edit::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The font sizes are checked again each time the window shows.
    Form_Activate();
}

void l_item_edit::keyPressEvent(QKeyEvent* e) {
    // While the description editor is open, Enter only closes the editor and does not press OK.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        grid_->desc_brdr->isVisible()) {
        lv_edit_off();
        return;
    }
    QDialog::keyPressEvent(e);
}

void l_item_edit::mousePressEvent(QMouseEvent* e) {
    QDialog::mousePressEvent(e);
    // A click on the window itself; a press that a control let pass (a spin button, the coupon
    // box) reaches the window too, and must not close the editors it serves.
    if (e->button() == Qt::LeftButton && !childAt(e->position().toPoint())) lv_edit_off();
}

void l_item_edit::mouseMoveEvent(QMouseEvent* e) {
    QDialog::mouseMoveEvent(e);
    // The hover marks are cleared once each time the pointer comes onto the bare window.
    if (!add_lite_clear) add_lite_off();
}

// Routes events of the filtered children: the item box's keys and focus loss, the category box's
// Tab and Enter, the grid viewport's moves and tooltips, and moves over the cell editors. Only
// consumed keys, Tab or Enter in the category box, and grid tooltips stop here; everything else
// goes on to QDialog.
bool l_item_edit::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type t = e->type();
    if (o == txt_item) {
        if (t == QEvent::KeyPress && txt_item_KeyPress(static_cast<QKeyEvent*>(e))) return true;
        if (t == QEvent::FocusOut) {
            // Leaving the box for another control, not for a message or the category list.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason) rename_mark();
        }
    } else if (o == Combo1) {
        if (t == QEvent::KeyPress && is_tab_or_enter(static_cast<QKeyEvent*>(e))) {
            Combo1_KeyPress(static_cast<QKeyEvent*>(e));
            return true;
        }
    } else if (o == Listview1->viewport()) {
        if (t == QEvent::MouseMove)
            Listview1_MouseMove(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (t == QEvent::ToolTip) {
            show_grid_tip(static_cast<QHelpEvent*>(e)->globalPos());
            return true;
        }
    } else if (t == QEvent::MouseMove) {
        add_lite_off(); // a cell editor
    }
    return QDialog::eventFilter(o, e);
}

} // namespace pt

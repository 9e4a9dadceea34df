/*
 * Builds and lays out a shopping-list grid with a strip of header buttons, captions and grips laid
 * over its columns, two column toggles and, in the item editor, an overlay of cell editors, spin
 * buttons and row buttons. Geometry is kept in twips through the platform helpers, and every
 * column is found by its role in cols_ rather than by number, so the main grid and the editor grid
 * share one code path. The shared app_state from g() supplies the text size (fnt_hld), the pane
 * side flag (lv_l_not_r) and the active list (alist). Column widths are set first
 * (set_column_widths, then set_col_widths or even_cols), and the header placement (set_headers,
 * col_show) then reads those widths back through col_x and width_of. set_text_size resizes
 * buttons, cells, editors and header pieces together for the 9, 10 and 12 point sizes.
 */
#include "list_grid.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/artwork.h"
#include "core/changes.h"
#include "core/main_frame.h"
#include "core/prefs.h"
#include "core/shared.h"
#include "lists/col_splitter.h"
#include "lists/entry_store.h"
#include "lists/grid_widths.h"
#include "lists/shop_lists.h"
#include "platform/guards.h"
#include "platform/mouse_events.h"
#include "platform/pictures.h"
#include "platform/text_entry.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QPointer>

namespace pt {

namespace {
// Per-text-size measures: x enlarges header heights (x + 18, x + 14) and w widens the Description
// caption (60 + 2w). The last four fields are picture numbers passed to bitmap().
struct size_values {
    long x, w;           // extras in pixels
    int btn_px, btn_top; // imgedit / imgScratch size and top (vpx)
    int frame_h, row_h;  // frmEditDel height, grid row and date button height (vpx)
    int edit_pic, rcp_pic, del_pic, date_pic;
};

// Returns the measures for 9, 10 or 12 points and nullptr for any other size; callers then keep
// the 9-point design, treating x and w as 0 and leaving pictures and row heights as they are.
const size_values* values_for(int size) {
    static const size_values nine{0, 0, 15, 0, 15, 19, 108, 188, 111, 101};
    static const size_values ten{3, 8, 15, 3, 20, 24, 108, 188, 111, 102};
    static const size_values twelve{6, 22, 16, 4, 23, 28, 109, 189, 112, 103};
    return for_text_size(size, nine, ten, twelve);
}

// The expiry column's width for the text size in force (twips); its cells are of 10 points at
// size 12.
long expiry_tw(const QWidget* grid) {
    // Works on a copy of the grid's font, so the grid itself is untouched; expiry_px caches its
    // result per font key and date format.
    QFont f = grid->font();
    const short fnt = g().fnt_hld;
    // At size 12 the dates are measured at 10 points, as set_text_size draws them; a held size of
    // 0 or below is measured at 1 point.
    f.setPointSize(fnt == 12 ? 10 : std::max<int>(1, fnt));
    return px_to_twx(expiry_px(f));
}

// The extras of the header strip for a text size (px).
long header_extra(int size) {
    // For example size 10 gives 3, size 12 gives 6, and 11 gives 0.
    const size_values* v = values_for(size);
    return v ? v->x : 0;
}
} // namespace

namespace {
// The editor takes the editor columns; the main grid keeps the default columns of grid_setup.
grid_setup setup_for(bool in_editor) {
    grid_setup setup;
    setup.in_editor = in_editor;
    if (in_editor) setup.columns = editor_columns();
    return setup;
}
} // namespace

list_grid::list_grid(main_frame& w, QWidget* parent, bool in_editor)
    : list_grid(w, parent, setup_for(in_editor)) {}

// A sink passed in the setup is used but not owned. Without one, the editor gets a collecting sink
// and the main grid one that stores through the window's notice; the unique_ptr members own these
// for the grid's lifetime, and sink_ always points at whichever is in use.
list_grid::list_grid(main_frame& w, QWidget* parent, grid_setup setup)
    : w_(w), in_editor_(setup.in_editor), cols_(std::move(setup.columns)), sink_(setup.sink) {
    if (!sink_) {
        if (in_editor_) {
            collected_ = std::make_unique<collecting_sink>();
            sink_ = collected_.get();
        } else {
            own_sink_ = std::make_unique<store_sink>(w_.notice());
            sink_ = own_sink_.get();
        }
    }
    // The widgets must exist before follow_notice, which only the main grid calls.
    build(parent);
    if (!in_editor_) follow_notice();
}

list_grid::~list_grid() = default;

void list_grid::build(QWidget* parent) {
    QWidget* c = parent;
    // The grid is made in the parent, beside the header strip, not inside this object.
    Listview1 = named(new grid_type(c), QStringLiteral("Listview1"));
    Listview1->horizontalHeader()->hide();
    Listview1->verticalHeader()->hide();
    Listview1->setAccessibleName(QStringLiteral("Shopping list"));
    // The callback holds a QPointer, so a name asked for after the grid object is destroyed yields
    // an empty string instead of using a freed object.
    Listview1->set_cell_names([self = QPointer<const list_grid>(this)](int r, int c) {
        return self ? self->cell_name(r, c) : QString();
    });
    Listview1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns are fitted to the grid's width and the header strip is laid over them, so the
    // grid never scrolls sideways; the current cell is a cursor for the procedures, not a
    // highlight, and moving it scrolls nothing.
    Listview1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Listview1->setAutoScroll(false);
    Listview1->setSelectionMode(QAbstractItemView::NoSelection);

    // Header buttons: 0 spans columns 0 to Qty, 2 the coupon group, 3 the aisle; 1 stays hidden.
    for (int i = 0; i < 4; ++i) {
        listheader[i] = named(new QPushButton(c), indexed("listheader", i));
        listheader[i]->setFocusPolicy(Qt::NoFocus);
        listheader[i]->setFlat(false);
        listheader[i]->setEnabled(true);
    }
    const char* const header_names[] = {"List header", "Header", "Coupon and Expiry fields",
                                        "Aisle"};
    for (int i = 0; i < 4; ++i)
        listheader[i]->setAccessibleName(QLatin1String(header_names[i]));
    listheader[2]->setToolTip(QStringLiteral("Coupon and Expiry fields"));
    listheader[1]->hide();
    // Captions 0 to 4 sit over the lead columns, Description, Qty, the coupon group and the aisle,
    // in that order.
    const char* const captions[] = {cols_.lead_caption, "Description", "Qty", "Cpn  Expry", "Asl"};
    for (int i = 0; i < 5; ++i) {
        listheader_lbl[i] = named(new QFrame(c), indexed("listheader_lbl", i));
        listheaderlbl[i] = named(new QLabel(listheader_lbl[i]), indexed("listheaderlbl", i));
        listheaderlbl[i]->setText(QLatin1String(captions[i]));
    }
    // Grip 0 is the one used; grip 1 is made and kept hidden.
    for (int i = 0; i < 2; ++i) {
        listheader_sprtr[i] = named(new QFrame(c), indexed("listheader_sprtr", i));
        listheader_sprtr[i]->setFrameShape(QFrame::VLine);
        listheader_sprtr[i]->setCursor(Qt::SplitHCursor);
    }
    listheader_sprtr[1]->hide();
    // Index 0 toggles group 0 (coupon and expiry), index 1 group 1 (aisle).
    const std::pair<const char*, const char*> toggles[] = {
        {"Cpn", "Hide/show coupon-and-expiry column"},
        {in_editor_ ? "Aisle" : "Asl", "Hide/show aisle column"}};
    for (int i = 0; i < 2; ++i) {
        Cmd_ShowCol[i] = named(new QToolButton(c), indexed("Cmd_ShowCol", i));
        Cmd_ShowCol[i]->setCheckable(true);
        Cmd_ShowCol[i]->setText(QLatin1String(toggles[i].first));
        Cmd_ShowCol[i]->setToolTip(QLatin1String(toggles[i].second));
        Cmd_ShowCol[i]->setAccessibleName(QLatin1String(toggles[i].second));
    }
    // A click on a column toggle does what the View menu's toggle does (Qt has already flipped
    // the button, so the flip is undone first).
    for (int i = 0; i < 2; ++i)
        connect(Cmd_ShowCol[i], &QToolButton::clicked, this, [this, i](bool now) {
            Cmd_ShowCol[i]->setChecked(!now);
            if (i == 0)
                w_.mnu_view_cpn_Click();
            else
                w_.mnu_view_aisle_Click();
        });

    // Design sizes of the header strip at 9 points; set_text_size sizes them for the others.
    for (QPushButton* b : listheader)
        set_tw_geometry(b, 0, 0, px_to_twx(41), px_to_twy(18));
    // Each caption frame and the label inside it start at the same 60 by 14 px.
    for (int i = 0; i < 5; ++i) {
        set_tw_geometry(listheader_lbl[i], 0, 0, px_to_twx(60), px_to_twy(14));
        set_tw_geometry(listheaderlbl[i], 0, 0, px_to_twx(60), px_to_twy(14));
    }
    // The grip box reaches 17 px either side of the boundary, its line on it.
    for (QFrame* f : listheader_sprtr) {
        set_tw_geometry(f, 0, 0, px_to_twx(34), px_to_twy(14));
        f->setToolTip(QStringLiteral("Drag to size the columns"));
        f->setAccessibleName(f->toolTip());
    }
    for (QToolButton* cb : Cmd_ShowCol)
        set_tw_height(cb, px_to_twx(18));
    // Shown with their columns only.
    for (QWidget* p : std::initializer_list<QWidget*>{listheader[2], listheader[3],
                                                      listheader_lbl[3], listheader_lbl[4]})
        p->hide();

    // The splitter is made after the header pieces and before the grid events are wired.
    sprtr = new col_splitter(w_, *this);
    wire_grid_events();
    // Only the item editor gets row editors and row buttons.
    if (in_editor_) make_overlay(parent);
}

// Every editor and button here starts hidden; lv_resize places them over row 0's cells.
void list_grid::make_overlay(QWidget* parent) {
    QWidget* c = parent;
    frmEditDel = named(new QFrame(c), QStringLiteral("frmEditDel"));
    frmEditDel->setAutoFillBackground(true);
    imgedit = named(new QLabel(frmEditDel), QStringLiteral("imgedit"));
    imgScratch = named(new QLabel(frmEditDel), QStringLiteral("imgScratch"));
    imgedit->setToolTip(QStringLiteral("Edit item"));
    imgScratch->setToolTip(QStringLiteral("Delete item"));
    imgedit->setAccessibleName(imgedit->toolTip());
    imgScratch->setAccessibleName(imgScratch->toolTip());
    frmEditDel->hide();
    auto editor = [&](const char* name, const char* acc) {
        auto* e = named(new QLineEdit(c), QLatin1String(name));
        e->setAccessibleName(QLatin1String(acc));
        keep_controls_out(e);
        e->hide();
        return e;
    };
    desc_brdr = editor("desc_brdr", "Description");
    qty_brdr = editor("qty_brdr", "Quantity");
    aisle_brdr = editor("aisle_brdr", "Aisle");
    dp_frame = named(new QFrame(c), QStringLiteral("dp_frame"));
    dp_frame->hide();
    // The date editor is a child of dp_frame, so placing the frame moves it; lv_resize puts it at
    // the frame's origin.
    dp_brdr = named(new QLineEdit(dp_frame), QStringLiteral("dp_brdr"));
    dp_brdr->setAccessibleName(QStringLiteral("Coupon expiry date"));
    cpn_bkgrnd = named(new QFrame(c), QStringLiteral("cpn_bkgrnd"));
    cpn_bkgrnd->hide();
    cpn_brdr = named(new QFrame(c), QStringLiteral("cpn_brdr"));
    cpn_brdr->hide();
    chck_box = named(new QLabel(c), QStringLiteral("chck_box"));
    chck_box->setAccessibleName(QStringLiteral("Coupon"));
    chck_box->hide();
    dtp_btn = named(new QLabel(c), QStringLiteral("dtp_btn"));
    dtp_btn->setAccessibleName(QStringLiteral("Choose date"));
    set_tw_geometry(dtp_btn, 0, 0, px_to_twx(13), px_to_twy(19));
    // The date's text stops short of the date button that stands at its right end.
    dp_brdr->setTextMargins(0, 0, 15, 0);
    dtp_btn->hide();
    // Index 0 of each pair steps up, index 1 steps down, matching the pictures load gives them.
    for (int i = 0; i < 2; ++i) {
        qty_btn[i] = named(new QLabel(c), indexed("qty_btn", i));
        qty_btn[i]->setAccessibleName(i == 0 ? QStringLiteral("More") : QStringLiteral("Less"));
        qty_btn[i]->hide();
        aisle_btn[i] = named(new QLabel(c), indexed("aisle_btn", i));
        aisle_btn[i]->setAccessibleName(i == 0 ? QStringLiteral("Next aisle")
                                               : QStringLiteral("Previous aisle"));
        aisle_btn[i]->hide();
    }
    Text2 = named(new QLineEdit(c), QStringLiteral("Text2"));
    Text2->hide();
    wire_overlay();
}

// Sets the 9-point row buttons and pictures, the column count from cols_ and the toggle widths;
// set_text_size later changes the sizes for 10 and 12 points.
void list_grid::load() {
    // The row buttons at 9 points; set_text_size replaces them for the other sizes.
    for (QLabel* b : {imgedit, imgScratch})
        set_tw_geometry(b, tw_left(b), 0, px_to_twx(15), px_to_twy(15));
    imgScratch->setPixmap(bitmap(111));
    listheader_sprtr[1]->hide();
    dtp_btn->setPixmap(bitmap(101));
    for (int i = 0; i < 2; ++i) { // the up buttons, then the down buttons
        qty_btn[i]->setPixmap(bitmap(i == 0 ? 150 : 156));
        aisle_btn[i]->setPixmap(bitmap(i == 0 ? 150 : 156));
    }
    // The column count must come before any width or cell is set by column.
    Listview1->setColumnCount(cols_.count());
    Listview1->setFrameShape(QFrame::NoFrame);
    // The column toggles.
    set_tw_width(Cmd_ShowCol[0], px_to_twx(40));
    set_tw_width(Cmd_ShowCol[1], px_to_twx(38));
    // The aisle toggle stands 3 px inside the grid's right edge.
    set_tw_left(Cmd_ShowCol[1],
                tw_left(Listview1) + tw_width(Listview1) - px_to_twx(3) - tw_width(Cmd_ShowCol[1]));
}

void list_grid::set_page_colour(const QColor& c) {
    for (QWidget* p : std::initializer_list<QWidget*>{frmEditDel, Listview1, Listview1->viewport(),
                                                      imgScratch, imgedit})
        paint_page(p, c);
}

// Order matters: buttons first (set_btn_size gives top_add for the down buttons), then cell fonts
// and row heights, then the expiry width that depends on the new font, then the editors, and last
// the header pieces that depend on the column widths.
void list_grid::set_text_size(short size) {
    const app_state& s = g();
    // The row buttons and the date button, with their pictures for the size.
    const size_values* v = values_for(size);
    const long x = v ? v->x : 0, w = v ? v->w : 0;
    if (v) {
        for (QLabel* b : {imgedit, imgScratch}) {
            set_tw_width(b, px_to_twx(v->btn_px));
            set_tw_height(b, px_to_twy(v->btn_px));
            set_tw_top(b, px_to_twy(v->btn_top));
        }
        imgedit->setPixmap(bitmap(s.lv_l_not_r ? v->edit_pic : v->rcp_pic));
        imgScratch->setPixmap(bitmap(v->del_pic));
        set_tw_height(frmEditDel, px_to_twy(v->frame_h));
        set_tw_width(dtp_btn, px_to_twx(13));
    }
    top_add = set_btn_size();

    // The text cells; the expiry date stays at 10 points at size 12.
    {
        redraw_lock grid_lock(Listview1);
        // Cells from the one after the buy-it box to the last take the text size; the light and
        // box columns before it do not.
        const int first_text = col(col_role::buy_it) + 1, expiry = col(col_role::expiry);
        for (int r = 0; r < Listview1->rowCount(); ++r) {
            for (int c = first_text; c < cols_.count(); ++c)
                Listview1->set_font_size(r, c,
                                         c == expiry && size == 12 ? 10 : std::max<int>(1, size));
            // Row heights change only for 9, 10 and 12 points.
            if (v) Listview1->setRowHeight(r, int(v->row_h));
        }
    }
    set_point_size(Listview1, size);
    // The expiry column fits the widest date at the new size.
    const int expiry = col(col_role::expiry);
    // Only the main grid with the coupon group shown refits, and only when the width changed;
    // set_col_widths then reshares the free width among the sharing columns because the expiry
    // column's width changed.
    if (!in_editor_ && shown(0) && Listview1->ColWidth(expiry) != expiry_tw(Listview1)) {
        Listview1->set_ColWidth(expiry, expiry_tw(Listview1));
        set_col_widths();
    }

    // The cell editors.
    for (QWidget* c : std::initializer_list<QWidget*>{desc_brdr, qty_brdr, aisle_brdr, dp_brdr})
        set_point_size(c, size);
    // The other editors follow the Description editor's height after its font changed.
    for (QWidget* c : std::initializer_list<QWidget*>{qty_brdr, aisle_brdr, dp_brdr, dp_frame})
        set_tw_height(c, tw_height(desc_brdr));
    // A shown down button stands 130 twips plus top_add below its editor's top.
    if (qty_btn[0]->isVisible()) set_tw_top(qty_btn[1], tw_top(qty_brdr) + 130 + top_add);
    if (aisle_btn[0]->isVisible()) set_tw_top(aisle_btn[1], tw_top(aisle_brdr) + 130 + top_add);

    // The header strip. The captions start from their design widths, so that one widened for a
    // larger text does not stay wide; set_headers gives each the room its text needs.
    for (int i : {0, 2, 3})
        set_tw_height(listheader[i], px_to_twy(x + 18));
    set_header_widths();
    // At 12 points w is 22, so the Description caption is 104 px wide.
    set_tw_width(listheader_lbl[1], px_to_twx(60 + 2 * w));
    set_tw_width(listheaderlbl[1], px_to_twx(60 + 2 * w));
    for (int i = 0; i < 5; ++i) {
        set_point_size(listheaderlbl[i], size);
        set_tw_height(listheader_lbl[i], px_to_twy(x + 14));
        set_tw_height(listheaderlbl[i], px_to_twy(x + 14));
    }
    for (QFrame* f : listheader_sprtr)
        set_tw_height(f, px_to_twy(x + 14));
}

// Sizes and places the two toggles for the text size: heights x + 18 px, widths 2x + 38 (aisle)
// and 2x + 40 (coupon). At size 10 they are 44 and 46 px wide. The aisle toggle ends at the grid's
// right edge and the coupon toggle starts twice its own width plus 2 px left of that edge.
void list_grid::fit_toggles(short size) {
    const long x = header_extra(size);
    for (QToolButton* c : Cmd_ShowCol) {
        set_tw_height(c, px_to_twx(x + 18));
        set_point_size(c, g().fnt_hld);
    }
    set_tw_width(Cmd_ShowCol[1], px_to_twx(2 * x + 38));
    set_tw_width(Cmd_ShowCol[0], px_to_twx(2 * x + 40));
    const long grid_right = tw_left(Listview1) + tw_width(Listview1);
    set_tw_left(Cmd_ShowCol[1], grid_right - tw_width(Cmd_ShowCol[1]));
    set_tw_left(Cmd_ShowCol[0], grid_right - px_to_twx(2) - 2 * tw_width(Cmd_ShowCol[0]));
    for (QToolButton* c : Cmd_ShowCol)
        set_tw_top(c, tw_top(listheader[0]) - px_to_twx(x + 23));
    if (g().lv_l_not_r)
        for (QWidget* c : std::initializer_list<QWidget*>{Cmd_ShowCol[0], Cmd_ShowCol[1],
                                                          listheader_lbl[3], listheader_lbl[4]})
            c->raise();
}

// a and b are pixel offsets below the toolbar: with both 0 the header buttons stand at 72 px,
// grips and captions at 74 and the grid at 90; b also lifts the toggles.
void list_grid::place_below_toolbar(long a, long b) {
    set_tw_top(Listview1, px_to_twx(90 + a + b));
    for (QFrame* f : listheader_sprtr)
        set_tw_top(f, px_to_twx(74 + a));
    for (int i : {0, 2, 3})
        set_tw_top(listheader[i], px_to_twx(72 + a));
    for (QFrame* f : listheader_lbl)
        set_tw_top(f, px_to_twx(74 + a));
    for (QToolButton* c : Cmd_ShowCol) {
        set_tw_top(c, tw_top(listheader[0]) - px_to_twx(23 + b));
        if (g().lv_l_not_r) c->raise();
    }
}

// h is the header's height in px plus e plus 79, rounded by round_even; the grid takes what is
// left of avail_px and never goes below 0. For example an 18 px header and e of 0 leave avail_px -
// 97 px.
void list_grid::fit_height(long avail_px, long e) {
    const long h = round_even(double(tw_height(listheader[0])) / twips_per_pixel_y() + e + 79);
    set_tw_height(Listview1, std::max(0L, px_to_twy(avail_px - h)));
}

// Sets every column from cols_: sharing columns start at 202 twips (even if hidden) for
// set_col_widths to widen, hidden group columns at 1 twip, the expiry column at the width its
// dates need, and the rest at their design width, or at px_scrolled when the vertical scroll bar
// shows and one is given.
void list_grid::set_column_widths(bool cpn_shown, bool aisle_shown) {
    const auto tw_cols = [&](int col, long tw) {
        Listview1->setColumnWidth(col, int(round_even(double(tw) / twips_per_pixel_x())));
    };
    const bool scrolled = lv_vscroll();
    for (int c = 0; c < cols_.count(); ++c) {
        const grid_col& k = cols_.cols[size_t(c)];
        const bool hidden = (k.group == 0 && !cpn_shown) || (k.group == 1 && !aisle_shown);
        // A sharing column starts narrow: set_col_widths gives it its share.
        // The expiry column is as wide as the user's date format needs.
        const long tw = k.shares ? 202
                        : hidden ? 1
                        : k.role == col_role::expiry
                            ? expiry_tw(Listview1)
                            : px_to_twx(scrolled && k.px_scrolled ? k.px_scrolled : k.px);
        tw_cols(c, tw);
    }
}

// Sums the widths in twips of columns first to last inclusive; an empty range gives 0.
long list_grid::width_of(int first, int last) const {
    long sum = 0;
    for (int c = first; c <= last; ++c)
        sum += Listview1->ColWidth(c);
    return sum;
}

// px is in pixels and goes straight to Qt, unlike the twip setters used elsewhere.
void list_grid::set_shared_widths(int px) {
    for (int c = 0; c < cols_.count(); ++c)
        if (cols_.cols[size_t(c)].shares) Listview1->setColumnWidth(c, px);
}

// Resets captions 3, 2 and 0 to their design widths (78, 25 and 92 px); captions 1 and 4 are left
// alone here.
void list_grid::set_header_widths() {
    const std::pair<int, long> header_widths[] = {{3, 78}, {2, 25}, {0, 92}};
    for (const auto& [i, px] : header_widths) {
        set_tw_width(listheader_lbl[i], px_to_twx(px));
        set_tw_width(listheaderlbl[i], px_to_twx(px));
    }
}

// list chooses the shopping-list wording, otherwise the ingredient wording.
void list_grid::set_row_tooltips(bool list) {
    const QString edit = list ? QStringLiteral("Edit item") : QStringLiteral("Edit ingredient");
    const QString del = list ? QStringLiteral("Delete item") : QStringLiteral("Delete ingredient");
    imgedit->setToolTip(edit);
    imgedit->setAccessibleName(edit);
    imgScratch->setToolTip(del);
    imgScratch->setAccessibleName(del);
}

void list_grid::set_tabstops() {
    for (QWidget* c : std::initializer_list<QWidget*>{imgedit,
                                                      imgScratch,
                                                      Listview1,
                                                      listheader_sprtr[0],
                                                      listheader_sprtr[1],
                                                      listheaderlbl[0],
                                                      listheaderlbl[1],
                                                      listheaderlbl[2],
                                                      listheaderlbl[3],
                                                      listheaderlbl[4],
                                                      listheader[0],
                                                      listheader[2],
                                                      listheader[3],
                                                      Text2,
                                                      cpn_bkgrnd,
                                                      cpn_brdr,
                                                      dtp_btn,
                                                      aisle_btn[0],
                                                      aisle_btn[1],
                                                      qty_btn[0],
                                                      qty_btn[1],
                                                      chck_box,
                                                      dp_brdr,
                                                      aisle_brdr,
                                                      desc_brdr,
                                                      qty_brdr})
        click_focus_only(c);
    // The column toggles leave the focus where the user works, as the toolbar's buttons do: the
    // caret stays in an open row, and a Space typed next does not toggle the columns back.
    for (QToolButton* t : Cmd_ShowCol)
        t->setFocusPolicy(Qt::NoFocus);
}

void list_grid::unload() {
    // The program ends with a row open: what was typed and not yet taken is stored as leaving the
    // row stores it. A refusal is not told here: the close asks nothing and is never held up.
    closing_ = true;
    if (editing_) lv_edit_off();
}

// Compares the row count with how many rows of row 0's height fit: a grid 300 twips high with
// 15-twip rows fits 20, less 0.2, so 20 rows count as overflowing and 19 do not. No rows never
// overflow.
bool list_grid::lv_vscroll() const {
    return overflows(Listview1->Rows(), tw_height(Listview1), Listview1->RowHeight(0));
}

// Moves the grid's current cell to col and reads the cell's left edge, in twips from the grid's
// parent.
long list_grid::col_x(int col) {
    Listview1->set_Col(col);
    // A grid without rows has no current cell to measure; the column stands where it stands.
    if (Listview1->Col() != col)
        return tw_left(Listview1) +
               twips_x(Listview1->viewport()->x() + Listview1->columnViewportPosition(col));
    return tw_left(Listview1) + Listview1->CellLeft();
}

// The rightmost header piece reaches over the scroll bar's 17 px when it shows, and stops 1 px
// (editor) or 2 px (main grid) short of the edge.
long list_grid::last_piece_width(long w) {
    return w + (lv_vscroll() ? px_to_twx(17) : 0) - px_to_twx(in_editor_ ? 1 : 2);
}

// Shows or hides group 0 or 1. The main grid also stores the choice and renames its View menu
// item; both grids then move the group's width to or from the two grip columns and rebuild the
// header strip, much as set_headers does.
void list_grid::col_show(int group, bool flag) {
    if (!in_editor_) {
        write_pref(group == 0 ? pk::cpn : pk::aisle,
                   flag ? QStringLiteral("1") : QStringLiteral("0"));
        const QString verb = flag ? QStringLiteral("Show ") : QStringLiteral("Hide ");
        if (group == 0)
            w_.mnu_view_cpn->setText(verb + QStringLiteral("coupon-expiry column"));
        else
            w_.mnu_view_aisle->setText(verb + QStringLiteral("aisle column"));
    }
    const long date_w = expiry_tw(Listview1);
    // Each grip column gains or loses half the coupon group: with an 80 px date, (18 + 80) / 2 =
    // 49 px each, 98 px in all; the aisle group moves 18 px to each, its 36 px in all.
    const long w = group == 0 ? (px_to_twx(18) + date_w) / 2 : px_to_twx(18);
    const long delta = flag ? w : -w;
    {
        redraw_lock lock(Listview1);
        // The group's width goes to (or comes from) the grip's two columns alike; each keeps 1 px.
        for (int c : {col(cols_.grip_left), col(cols_.grip_taker)})
            Listview1->set_ColWidth(c, std::max(px_to_twx(1), Listview1->ColWidth(c) + delta));
        for (int c = 0; c < cols_.count(); ++c) {
            const grid_col& k = cols_.cols[size_t(c)];
            if (k.group < 0) continue;
            const long shown_w = k.role == col_role::expiry ? date_w : px_to_twx(k.px);
            // Group columns are set from their current shown state, not from flag.
            Listview1->set_ColWidth(c, shown(k.group) ? shown_w : 1);
        }
        set_hdr_vis();

        // The lead header spans columns 0 to Qty, reaching to the grid's edge when neither group
        // is shown.
        const long lead = width_of(0, col(col_role::qty));
        // The column after the grip column starts where the grip sits; the grip box is centred 17
        // px either side of it.
        const long x3 = col_x(col(cols_.grip_left) + 1);
        set_tw_width(listheader[0], !shown(0) && !shown(1) ? last_piece_width(lead) : lead);
        for (QFrame* f : listheader_sprtr)
            set_tw_left(f, x3 - px_to_twx(17));
        set_tw_left(listheader_lbl[1], x3 + px_to_twx(27));

        set_tw_left(listheader[2], col_x(col(col_role::cpn)));
        place_qty_caption();
        const long cpn_w = width_of(col(col_role::cpn), col(col_role::expiry));
        if (shown(0)) {
            listheader[2]->show();
            set_tw_width(listheader[2], shown(1) ? cpn_w : last_piece_width(cpn_w));
        } else {
            set_tw_width(listheader[2], cpn_w);
        }

        const int aisle = col(col_role::aisle);
        set_tw_left(listheader[3], col_x(aisle));
        listheader[3]->setVisible(shown(1));
        listheader_lbl[4]->setVisible(shown(1));
        set_tw_width(listheader[3], shown(1) ? last_piece_width(Listview1->ColWidth(aisle)) : 1);
        set_tw_left(listheader_lbl[3], tw_left(listheader[2]) + px_to_twx(2));
        set_tw_left(listheader_lbl[4], tw_left(listheader[3]) + px_to_twx(2));
        if (!in_editor_) set_toggle_pos();
    }
    // Raised pieces keep the toggles and group captions above the grid and tab strip.
    if (!in_editor_) w_.TabStrip1[1]->raise();
    for (QWidget* c : std::initializer_list<QWidget*>{Cmd_ShowCol[0], Cmd_ShowCol[1],
                                                      listheader_lbl[3], listheader_lbl[4]})
        c->raise();
}

// The aisle header, aisle caption and coupon caption need an active list (alist 0 or more); the
// coupon header follows only its group. Each shown piece is raised above the grid.
void list_grid::set_hdr_vis() {
    const bool listed = g().alist >= 0;
    const auto show = [](QWidget* piece, bool visible) {
        piece->setVisible(visible);
        if (visible) piece->raise();
    };
    show(listheader_lbl[4], shown(1) && listed);
    show(listheader[3], shown(1) && listed);
    show(listheader[2], shown(0));
    show(listheader_lbl[3], shown(0) && listed);
}

// off is the same 0, 3 or 6 px per text size as the header extras; the toggles stand 23 px plus
// off above the lead header, the aisle toggle ending at the grid's right edge.
void list_grid::set_toggle_pos() {
    const short fnt = g().fnt_hld;
    const long off = fnt == 10 ? 3 : fnt == 12 ? 6 : 0;
    const long right = tw_left(Listview1) + tw_width(Listview1);
    set_tw_left(Cmd_ShowCol[0], right - px_to_twx(2) - 2 * tw_width(Cmd_ShowCol[0]));
    set_tw_left(Cmd_ShowCol[1], right - tw_width(Cmd_ShowCol[1]));
    for (QToolButton* t : Cmd_ShowCol) {
        set_tw_top(t, tw_top(listheader[0]) - px_to_twx(23 + off));
        // The toggles stand in the tab strip's row, over the grid only.
        t->setVisible(in_editor_ || g().lv_l_not_r);
        t->raise();
    }
    listheader_lbl[3]->raise();
    listheader_lbl[4]->raise();
}

// others sums the design widths of every column but the two grip columns; for the main grid's
// design widths that is 18 + 18 + 36 + 18 + 80 + 36 = 206 px. When the free width would be
// negative, the widths are left as they are.
void list_grid::set_col_widths() {
    const int item = col(cols_.grip_left), desc = col(cols_.grip_taker);
    long others = 0;
    for (int c = 0; c < cols_.count(); ++c)
        if (c != item && c != desc) others += cols_.cols[size_t(c)].px;
    // The share counts the grid's outer width and gives each of the two a pixel more; the
    // columns must end inside the frame.
    const long inner = tw_width(Listview1) - px_to_twx(2 * Listview1->frameWidth() + 2);
    const auto w =
        share_free_width(Listview1->ColWidth(item), Listview1->ColWidth(desc), inner, shown(0),
                         shown(1), lv_vscroll(), pixels_x(expiry_tw(Listview1)), others);
    if (!w) return;
    Listview1->set_ColWidth(item, w->item);
    Listview1->set_ColWidth(desc, w->desc);
}

// Gives the two grip columns half each of their combined width; an odd twip goes to the taker.
void list_grid::even_cols() {
    const int item = col(cols_.grip_left), desc = col(cols_.grip_taker);
    const item_desc_widths w = even_halves(Listview1->ColWidth(item), Listview1->ColWidth(desc));
    Listview1->set_ColWidth(item, w.item);
    Listview1->set_ColWidth(desc, w.desc);
}

// Widens captions too narrow for their text, then places the lead, coupon and aisle headers from
// the columns' current positions and widths; run it after the column widths are set.
void list_grid::set_headers() {
    const app_state& s = g();
    // A caption wider than its holder at this face and size gets the room it needs, before the
    // captions are placed by their widths.
    for (size_t i = 0; i < listheaderlbl.size(); ++i) {
        const long need = px_to_twx(listheaderlbl[i]->sizeHint().width());
        if (tw_width(listheader_lbl[i]) >= need) continue;
        set_tw_width(listheader_lbl[i], need);
        set_tw_width(listheaderlbl[i], need);
    }
    // Toggle lift per text size, matching header_extra.
    const long off = s.fnt_hld == 10 ? 3 : s.fnt_hld == 12 ? 6 : 0;
    const long x3 = col_x(col(cols_.grip_left) + 1);
    const bool none = !shown(0) && !shown(1);
    const long lead = width_of(0, col(col_role::qty));
    set_tw_left(listheader[0], tw_left(Listview1));
    set_tw_width(listheader[0], none ? last_piece_width(lead) : lead);
    for (QFrame* f : listheader_sprtr)
        set_tw_left(f, x3 - px_to_twx(17));

    set_tw_left(listheader[2], col_x(col(col_role::cpn)));
    place_qty_caption();
    listheader[2]->setVisible(shown(0));
    const long cpn_w = width_of(col(col_role::cpn), col(col_role::expiry));
    // A hidden coupon header keeps its width here; col_show sets it either way.
    if (shown(0)) set_tw_width(listheader[2], shown(1) ? cpn_w : last_piece_width(cpn_w));

    const int aisle = col(col_role::aisle);
    set_tw_left(listheader[3], col_x(aisle));
    if (s.lv_l_not_r) {
        listheader[3]->setVisible(shown(1));
        listheader_lbl[4]->setVisible(shown(1));
    }
    set_tw_width(listheader[3], shown(1) ? last_piece_width(Listview1->ColWidth(aisle)) : 1);
    set_tw_left(listheader_lbl[3], tw_left(listheader[2]) + px_to_twx(2));
    set_tw_left(listheader_lbl[4], tw_left(listheader[3]) + px_to_twx(2));

    set_toggle_pos();
    listheader_sprtr[0]->raise();
    for (QFrame* f : listheader_lbl)
        f->raise();
    set_tw_left(listheader_lbl[0], tw_left(listheader[0]));
    // Here the Description caption stands 26 px right of the grip line; col_show places it at 27
    // px.
    set_tw_left(listheader_lbl[1], x3 + px_to_twx(26));
    if (s.lv_l_not_r) set_hdr_vis();
    for (QToolButton* t : Cmd_ShowCol)
        set_tw_top(t, tw_top(listheader[0]) - px_to_twx(23 + off));
    set_toggle_pos();
    w_.TabStrip1[1]->raise();
    // The toggles' final visibility here follows lv_l_not_r alone, in both grids.
    for (QToolButton* t : Cmd_ShowCol) {
        t->setVisible(s.lv_l_not_r);
        t->raise();
    }
    listheader_lbl[2]->raise();
}

// For example, with the coupon header at 400 px and a 25 px caption, the caption starts at 363 px
// unless that is left of 1 px before the Qty column.
void list_grid::place_qty_caption() {
    // Its right edge stands 12 px before the coupon header; a caption widened for a larger text
    // reaches no further left than the design width puts it, 1 px before the Qty column.
    const long qty_x = col_x(col(col_role::qty));
    set_tw_left(listheader_lbl[2],
                std::max(qty_x - px_to_twx(1),
                         tw_left(listheader[2]) - tw_width(listheader_lbl[2]) - px_to_twx(12)));
}

// Row 0 and the Description column become the current cell, so CellTop and CellHeight measure row
// 0; with no rows the editors are not moved.
void list_grid::lv_resize() {
    const app_state& s = g();
    w_.pane().fit_line_editors();

    if (Listview1->Rows() >= 1) {
        Listview1->set_Row(0);
        Listview1->set_Col(col(col_role::desc));
        // The editors stand on row 0's cells, in the grid's parent.
        const long top = tw_top(Listview1) + Listview1->CellTop();
        const long h = Listview1->CellHeight();
        const auto place = [&](QWidget* editor, int col, long extra = 0) {
            const long x = col_x(col), wc = Listview1->CellWidth();
            // A negative cell width leaves the editor where it is.
            if (wc >= 0) set_tw_geometry(editor, x, top, wc + extra, h);
        };
        place(desc_brdr, col(col_role::desc));
        // The edit and delete buttons stand 43 px left of the Description editor.
        set_tw_left(frmEditDel, tw_left(desc_brdr) - px_to_twx(43));
        place(qty_brdr, col(col_role::qty));
        if (shown(0)) {
            place(cpn_brdr, col(col_role::cpn));
            place(dp_frame, col(col_role::expiry));
            set_tw_geometry(dp_brdr, 0, 0, Listview1->CellWidth(), h);
            set_tw_top(dtp_btn, top);
            set_tw_left(dtp_btn, tw_left(dp_frame) + tw_width(dp_brdr) - tw_width(dtp_btn));
            set_tw_left(chck_box, tw_left(dp_frame) + 25);
        }
        // The aisle editor is placed only when both groups are shown; its spin buttons move 20 or
        // 30 twips further left at 10 or 12 points.
        if (shown(0) && shown(1)) {
            place(aisle_brdr, col(col_role::aisle), 2);
            const long k = s.fnt_hld == 10 ? 20 : s.fnt_hld == 12 ? 30 : 0;
            for (QLabel* b : aisle_btn)
                set_tw_left(b, tw_left(aisle_brdr) + tw_width(aisle_brdr) - tw_width(b) + 5 - k);
        }
    }
    // With no active list, the list manager shows its create-list state for the pane side.
    if (s.alist < 0) w_.lists().set_CreateList(s.lv_l_not_r);
}

// Unmarks the picked row's item cell (not bold, black text); nothing happens when no row is
// picked.
void list_grid::drop_row_mark() {
    const int r = picked_row();
    if (r < 0) return;
    const int c = col(col_role::item);
    Listview1->set_bold(r, c, false);
    Listview1->set_fore_color(r, c, Qt::black);
}

} // namespace pt

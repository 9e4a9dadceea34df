#include "col_splitter.h"

#include "core/app_state.h"
#include "core/main_frame.h"
#include "core/shared.h"
#include "lists/grid_widths.h"
#include "lists/list_grid.h"
#include "platform/mouse_events.h"
#include "platform/twips.h"

#include <QApplication>
#include <QTextEdit>

namespace pt {

namespace {
// The text size's step in the limits (px).
long size_step(short fnt_hld) {
    static const long nine = 0, ten = 8, twelve = 22;
    const long* step = for_text_size(fnt_hld, nine, ten, twelve);
    return step ? *step : 0;
}

// Where a drag stops and when the caption shortens (px). The main grid's follow the text size;
// the item editor's are fixed, and its release keeps whatever width the drag gave.
struct grip_limits {
    long full;       // the right part at least this wide: "Description"
    long shortened;  // at least this wide: "Dscrp"; narrower stops the grip
    long right_arm;  // a drag stopped at a limit follows again: right part wider than this...
    long left_arm;   // ...and left part wider than this
    long left_stop;  // the left part narrower than this stops the grip
    long full_w;     // the caption's width with "Description"
    long short_w;    // with "Dscrp"
    long least_lead; // the lead column's least width at release, 0 for none
};

grip_limits limits_for(bool in_editor, short fnt_hld) {
    if (in_editor) return {170, 140, 140, 150, 150, 120, 36, 0};
    const long sz = size_step(fnt_hld);
    return {2 * sz + 130, 2 * sz + 117, 2 * sz + 129, 2 * sz + 144,
            sz + 145,     2 * sz + 60,  2 * sz + 32,  sz + 145};
}
} // namespace

col_splitter::col_splitter(main_frame& w, list_grid& grid) : QObject(&grid), w_(w), grid_(grid) {
    FrmSprtr = named(new QFrame(grid_.Listview1->parentWidget()), QStringLiteral("FrmSprtr"));
    FrmSprtr->setAutoFillBackground(true);
    QPalette pal = FrmSprtr->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    FrmSprtr->setPalette(pal);
    FrmSprtr->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_tw_width(FrmSprtr, 30);
    FrmSprtr->hide();

    // Events on the moving grip (index 1) do nothing.
    on_mouse(
        grid_.listheader_sprtr[0],
        {.down = [this](int b, int s, long x,
                        long y) { listheader_sprtr_MouseDown(0, b, s, x, y); },
         .move = [this](int b, int s, long x,
                        long y) { listheader_sprtr_MouseMove(0, b, s, x, y); },
         .up = [this](int b, int s, long x, long y) { listheader_sprtr_MouseUp(0, b, s, x, y); },
         .dbl_click = nullptr});
}

int col_splitter::lead_col() const {
    return grid_.columns().col_of(grid_.columns().grip_left);
}

int col_splitter::taker_col() const {
    return grid_.columns().col_of(grid_.columns().grip_taker);
}

void col_splitter::note_widths() {
    state_.desc_col_w = grid_.Listview1->ColWidth(lead_col());
    state_.qty_col_w = grid_.Listview1->ColWidth(taker_col());
}

long col_splitter::column_sum(int first, int last) const {
    long sum = 0;
    for (int c = first; c <= last; ++c)
        sum += grid_.Listview1->ColWidth(c);
    return sum;
}

void col_splitter::sprtr_drag(long x) {
    sprtr_state& s = state_;
    const long d = s.sprtr_x0 - (tw_left(grid_.listheader_sprtr[0]) + x);
    set_tw_left(grid_.listheader_sprtr[1], s.sprtr_lims[0] - d);
    set_tw_left(FrmSprtr, tw_left(grid_.listheader_sprtr[1]) + px_to_twx(16));
    set_tw_left(grid_.listheader_lbl[1],
                s.sprtr_lims[2] - d + px_to_twx(grid_.columns().drag_caption_dx));
    // The lead column gains what the taker loses; the columns between them keep their widths.
    s.desc_col_w = s.sprtr_lims[1] - d - column_sum(0, lead_col() - 1);
    s.qty_col_w = s.sprtr_lims[3] + d - column_sum(lead_col() + 1, taker_col() - 1) -
                  column_sum(taker_col() + 1, taker_col() + 1);
}

void col_splitter::listheader_sprtr_MouseDown(int index, int, int, long x, long) {
    if (index != 0) return;
    sprtr_state& s = state_;
    QFrame* grip = grid_.listheader_sprtr[0];
    QFrame* moving = grid_.listheader_sprtr[1];
    auto* Listview1 = grid_.Listview1;
    s.sprtr_drag_on = true;
    // The focus leaves the row editors for the main window's page, which takes none while the
    // grid covers it: the focus stays where the user works.
    if (grid_.in_editor())
        Listview1->setFocus();
    else
        w_.pane().focus_page();
    if (grid_.desc_brdr && grid_.desc_brdr->isVisible()) {
        // The main grid opens its row again after the drag; in the item editor editing ends.
        sprtr_edit_on = !grid_.in_editor();
        grid_.lv_edit_off();
    }
    // A box that refused what an editor held took the click: there is no drag to follow, and
    // the grip must not stay hidden behind its marker.
    if (!(QApplication::mouseButtons() & Qt::LeftButton)) {
        s.sprtr_drag_on = false;
        if (sprtr_edit_on) {
            sprtr_edit_on = false;
            grid_.show_l_line();
        }
        return;
    }

    s.sprtr_lims[1] = column_sum(0, lead_col());
    s.sprtr_lims[2] = tw_left(grid_.listheader[0]) + s.sprtr_lims[1];
    s.sprtr_lims[3] = column_sum(lead_col() + 1, taker_col() + 1);
    s.sprtr_x0 = tw_left(grip) + x;
    s.sprtr_lims[0] = tw_left(grip);
    // A release without a move applies this position, not the last drag's.
    sprtr_last_x = x;

    set_tw_height(FrmSprtr,
                  Listview1->Rows() > 0 ? Listview1->RowHeight(0) * Listview1->Rows() : 1);
    FrmSprtr->raise();
    FrmSprtr->show();
    set_tw_left(FrmSprtr, tw_left(grip) + px_to_twx(15));
    set_tw_top(FrmSprtr, tw_top(Listview1) - px_to_twy(1));
    Listview1->setUpdatesEnabled(true);
    // The item editor's caption moves with the grip and shows when it shortens.
    if (!grid_.in_editor()) grid_.listheaderlbl[1]->hide();
    set_tw_left(moving, tw_left(grip));
    grip->hide();
    moving->show();
    moving->raise();
}

void col_splitter::listheader_sprtr_MouseMove(int index, int button, int, long x, long) {
    if (index != 0) return;
    sprtr_state& s = state_;
    const grip_limits lim = limits_for(grid_.in_editor(), g().fnt_hld);
    const long d = s.sprtr_x0 - (s.sprtr_lims[0] + x);
    const long a = s.sprtr_lims[1] - d; // columns 0 to 2
    const long b = s.sprtr_lims[3] + d; // the columns right of column 2

    if (b > px_to_twx(lim.right_arm) && a > px_to_twx(lim.left_arm) && button == 1)
        s.sprtr_drag_on = true;
    if (!s.sprtr_drag_on) return;

    QLabel* caption = grid_.listheaderlbl[1];
    const auto accept = [&](const char* text, long width_px) {
        sprtr_last_x = x;
        caption->setText(QLatin1String(text));
        // A caption that this face and size draw wider keeps the room it needs, as the header's
        // layout gives it.
        const long width = std::max(px_to_twx(width_px), px_to_twx(caption->sizeHint().width()));
        set_tw_width(grid_.listheader_lbl[1], width);
        set_tw_width(caption, width);
    };
    const auto stop = [&] {
        s.sprtr_drag_on = false;
        sprtr_drag(sprtr_last_x);
    };
    // The main grid's release raises its Item column to a least width, so its grip may take the
    // first position past the left limit; the item editor's has no such floor and never does.
    const bool past_left = a < px_to_twx(lim.left_stop);
    if (past_left && !lim.least_lead)
        stop();
    else if (b >= px_to_twx(lim.full))
        accept("Description", lim.full_w);
    else if (b >= px_to_twx(lim.shortened))
        accept("Dscrp", lim.short_w);
    else
        stop();
    if (past_left && lim.least_lead) stop();

    QFrame* moving = grid_.listheader_sprtr[1];
    set_tw_left(moving,
                tw_left(grid_.listheader_sprtr[0]) + s.sprtr_lims[0] - (s.sprtr_x0 - sprtr_last_x));
    set_tw_left(FrmSprtr, tw_left(moving) + px_to_twx(15));
    set_tw_left(grid_.listheader_lbl[1], tw_left(moving) + px_to_twx(42));
    grid_.listheader[0]->update();
    grid_.listheader_lbl[1]->update();
}

void col_splitter::listheader_sprtr_MouseUp(int index, int, int, long, long) {
    if (index != 0) return;
    sprtr_state& s = state_;
    QFrame* grip = grid_.listheader_sprtr[0];
    QFrame* moving = grid_.listheader_sprtr[1];
    auto* Listview1 = grid_.Listview1;
    if (s.sprtr_drag_on) sprtr_drag(sprtr_last_x);
    s.sprtr_drag_on = false;

    set_tw_left(grip, tw_left(moving));
    grip->show();
    grip->raise();
    moving->hide();

    const long least = px_to_twx(limits_for(grid_.in_editor(), g().fnt_hld).least_lead);
    // The Description column gives what the Item column gains: their sum stays.
    if (s.desc_col_w < least) {
        s.qty_col_w -= least - s.desc_col_w;
        s.desc_col_w = least;
    }
    Listview1->set_ColWidth(lead_col(), s.desc_col_w);
    Listview1->set_ColWidth(taker_col(), s.qty_col_w);

    grid_.listheaderlbl[1]->show();
    FrmSprtr->hide();

    if (sprtr_edit_on) {
        sprtr_edit_on = false;
        grid_.show_l_line();
        if (Listview1->Col() != lead_col()) Listview1->set_Col(lead_col());
    }
}

} // namespace pt

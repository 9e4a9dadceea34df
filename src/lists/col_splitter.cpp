#include "col_splitter.h"

#include "core/app_state.h"
#include "core/main_frame.h"
#include "core/shared.h"
#include "lists/grid_widths.h"
#include "lists/list_grid.h"
#include "platform/mouse_events.h"
#include "platform/twips.h"

#include <QTextEdit>

namespace pt {

namespace {
// The text size's step in the limits (px).
long size_step(short fnt_hld) {
    static const long nine = 0, ten = 8, twelve = 22;
    const long* step = for_text_size(fnt_hld, nine, ten, twelve);
    return step ? *step : 0;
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
    // The focus leaves the row editors (the main window's page takes it).
    if (grid_.in_editor())
        Listview1->setFocus();
    else
        w_.pane().focus_page();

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

    if (grid_.desc_brdr && grid_.desc_brdr->isVisible()) {
        sprtr_edit_on = true;
        grid_.lv_edit_off();
    }
    grid_.listheaderlbl[1]->hide();
    set_tw_left(moving, tw_left(grip));
    grip->hide();
    moving->show();
    moving->raise();
}

void col_splitter::listheader_sprtr_MouseMove(int index, int button, int, long x, long) {
    if (index != 0) return;
    sprtr_state& s = state_;
    const long sz = size_step(g().fnt_hld);
    const long d = s.sprtr_x0 - (s.sprtr_lims[0] + x);
    const long a = s.sprtr_lims[1] - d; // columns 0 to 2
    const long b = s.sprtr_lims[3] + d; // the columns right of column 2

    if (b > px_to_twx(2 * sz + 129) && a > px_to_twx(2 * sz + 144) && button == 1)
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
    if (b >= px_to_twx(2 * sz + 130))
        accept("Description", 2 * sz + 60);
    else if (b >= px_to_twx(2 * sz + 117))
        accept("Dscrp", 2 * sz + 32);
    else
        stop();
    if (a < px_to_twx(sz + 145)) stop();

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

    const long least = px_to_twx(size_step(g().fnt_hld) + 145);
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

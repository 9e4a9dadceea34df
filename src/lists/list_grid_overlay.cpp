// The row overlay of a shopping-list grid: the editors laid over one row, what they write, and
// the grid's own mouse and keys that open and move it.
#include "list_grid.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/artwork.h"
#include "core/clock.h"
#include "core/db.h"
#include "core/item_editor_opener.h"
#include "core/main_frame.h"
#include "core/shared.h"
#include "lists/entry_store.h"
#include "lists/grid_widths.h"
#include "lists/list_store.h"
#include "lists/shop_lists.h"
#include "platform/boxes.h"
#include "platform/errors.h"
#include "platform/guards.h"
#include "platform/key_events.h"
#include "platform/mouse_events.h"
#include "platform/pictures.h"
#include "platform/twips.h"
#include "stock/stock_store.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QMenu>

namespace pt {

namespace {
// The spin and date buttons by text size (px) and their pictures.
struct button_look {
    int width, up_h, down_h;
    int up, up_pressed, down, down_pressed, none;
    int date_h, date, date_pressed;
    int tick_offset;
};

const button_look* buttons_for(int size) {
    static const button_look nine{9, 10, 10, 150, 153, 156, 159, 162, 19, 101, 104, 0};
    static const button_look ten{11, 13, 12, 151, 154, 157, 160, 163, 24, 102, 105, 2};
    static const button_look twelve{13, 15, 14, 152, 155, 158, 161, 164, 28, 103, 106, 4};
    return for_text_size(size, nine, ten, twelve);
}

QString tag(const QWidget* w) {
    return w->property("Tag").toString();
}
void set_tag(QWidget* w, const QString& t) {
    w->setProperty("Tag", t);
}

bool nothing_to_decrease(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == QStringLiteral("0");
}

// Handlers for a control that acts on a button's release only.
mouse_handlers on_release(std::function<void(int button)> f) {
    mouse_handlers h;
    h.up = [f = std::move(f)](int b, int, long, long) { f(b); };
    return h;
}
} // namespace

void list_grid::report(const app_error& e) {
    // The program ending: a refusal is dropped untold, as the close drops one.
    if (closing_ && refused(e)) return;
    show_error(e);
}

// ---- Wiring

void list_grid::wire_overlay() {
    for (QLineEdit* e : {desc_brdr, qty_brdr, aisle_brdr, dp_brdr}) {
        e->installEventFilter(this);
        // No tab stops: Tab (or Shift+Tab) leaves the row's editor for the grid, as the click
        // on it would, and the editor stores what it holds as it is left.
        on_keys(e, {.down =
                        [this](int& key, int) {
                            if (key != 9) return;
                            key = 0;
                            Listview1->setFocus(Qt::TabFocusReason);
                        },
                    .press =
                        [](int& ascii) {
                            if (ascii == 13) ascii = 0; // Enter types nothing
                        },
                    .up = [this, e](int& key, int) { editor_key_up(e, key); }});
    }
    connect(qty_brdr, &QLineEdit::textEdited, this,
            [this] { text_changed(qty_brdr, col_role::qty); });
    connect(aisle_brdr, &QLineEdit::textEdited, this,
            [this] { text_changed(aisle_brdr, col_role::aisle); });
    for (int i = 0; i < 2; ++i) {
        for (bool qty : {true, false}) {
            QLabel* b = qty ? qty_btn[size_t(i)] : aisle_btn[size_t(i)];
            b->setToolTip(b->accessibleName());
            on_mouse(b, {.down = [this, qty, i](int, int, long, long) { spin(qty, i); },
                         .move = {},
                         .up = [this, qty](int, int, long, long) { spin_released(qty); },
                         .dbl_click = [this, qty, i] { spin(qty, i); }});
        }
    }
    on_mouse(chck_box, on_release([this](int) { chck_box_click(); }));
    chck_box->setToolTip(chck_box->accessibleName());
    dtp_btn->setToolTip(dtp_btn->accessibleName());
    mouse_handlers date_button = on_release([this](int) {
        if (const button_look* b = buttons_for(g().fnt_hld)) dtp_btn->setPixmap(bitmap(b->date));
        dtp_btn_click();
    });
    date_button.down = [this](int, int, long, long) {
        if (const button_look* b = buttons_for(g().fnt_hld))
            dtp_btn->setPixmap(bitmap(b->date_pressed));
    };
    on_mouse(dtp_btn, date_button);
    if (in_editor_) return;
    imgScratch->setFocusPolicy(Qt::ClickFocus);
    // A click: released over the button it went down on.
    const auto click = [](QWidget* b, std::function<void()> fn) {
        mouse_handlers h;
        h.up = [b, fn = std::move(fn)](int button, int, long x, long y) {
            if (button == 1 && x >= 0 && y >= 0 && x < tw_width(b) && y < tw_height(b))
                run_action(fn);
        };
        on_mouse(b, h);
    };
    click(imgedit, [this] { imgedit_Click(); });
    click(imgScratch, [this] { imgScratch_Click(); });
    on_keys(imgScratch, {.down = {}, .press = {}, .up = [this](int& key, int) {
                             if (key == 46 || key == 38 || key == 40) lv1_keyhandler(key);
                         }});
}

void list_grid::wire_grid_events() {
    mouse_handlers h;
    h.down = [this](int b, int s, long x, long y) { Listview1_MouseDown(b, s, x, y); };
    h.up = [this](int b, int s, long x, long y) { Listview1_MouseUp(b, s, x, y); };
    on_mouse(Listview1, h);
    on_keys(Listview1, {.down =
                            [this](int& key, int) {
                                if (Listview1_KeyDown(key)) key = 0;
                            },
                        .press = {},
                        .up = [this](int& key, int) { Listview1_KeyUp(key); }});
    connect(Listview1, &flex_grid::Scroll, this, [this] {
        if (overlay_open()) hide_line();
    });
    if (in_editor_) return;
    // Whatever moves the cursor or the rows, and the grid's focus, bring back the pick.
    const auto settle_after = [this] { settle_later(); };
    connect(Listview1->selectionModel(), &QItemSelectionModel::currentChanged, this, settle_after);
    const QAbstractItemModel* cells = Listview1->model();
    connect(cells, &QAbstractItemModel::modelReset, this, settle_after);
    connect(cells, &QAbstractItemModel::rowsInserted, this, settle_after);
    connect(cells, &QAbstractItemModel::rowsRemoved, this, settle_after);
    Listview1->installEventFilter(this);
}

bool list_grid::eventFilter(QObject* o, QEvent* e) {
    if (o == Listview1) {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) settle_later();
    } else if (e->type() == QEvent::FocusIn && o != dp_brdr) {
        hide_calendar();
    } else if (e->type() == QEvent::FocusOut) {
        // The calendar's drop-down is not leaving the box, nor is the focus going into the
        // dropped calendar: the date comes from the pick. Nor is a refusal's message that takes
        // the activation: the row keeps what was typed until it is left.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason && !refusal_shown()) {
            if (o == desc_brdr) desc_commit();
            if (o == dp_brdr && !(MonthView1 && MonthView1->isVisible())) dp_brdr_commit();
        }
    }
    return QObject::eventFilter(o, e);
}

// ---- Placing and hiding

short list_grid::set_btn_size() {
    const button_look* b = buttons_for(g().fnt_hld);
    if (!b) return 0;
    for (auto* spin_buttons : {&qty_btn, &aisle_btn}) {
        QLabel* up = (*spin_buttons)[0];
        QLabel* down = (*spin_buttons)[1];
        set_tw_width(up, px_to_twx(b->width));
        set_tw_width(down, px_to_twx(b->width));
        set_tw_height(up, px_to_twy(b->up_h));
        set_tw_height(down, px_to_twy(b->down_h));
        up->setPixmap(bitmap(b->up));
        down->setPixmap(bitmap(b->down));
    }
    set_tw_height(dtp_btn, px_to_twy(b->date_h));
    dtp_btn->setPixmap(bitmap(b->date));
    return short(px_to_twy(b->tick_offset));
}

void list_grid::lv_show_line(short tick_offset) {
    flex_grid* lv = Listview1;
    const button_look* look = buttons_for(g().fnt_hld);
    const long px = px_to_twx(1), py = px_to_twy(1);
    const long gl = tw_left(lv), gt = tw_top(lv);
    redraw_lock lock(lv);

    lv->set_Col(col(col_role::desc));
    const long T = lv->CellTop() + gt, H = lv->CellHeight() + py;
    set_tw_geometry(desc_brdr, lv->CellLeft() + gl - px, T, lv->CellWidth() + 2 * px, H);
    desc_brdr->raise();
    desc_brdr->setText(lv->Text().trimmed());
    set_tag(desc_brdr, desc_brdr->text());

    if (!in_editor_) {
        set_tw_geometry(frmEditDel, tw_left(desc_brdr) - px_to_twx(44), T + py, px_to_twx(41),
                        tw_height(frmEditDel));
        set_tw_width(frmEditDel, tw_left(desc_brdr) - tw_left(frmEditDel));
        frmEditDel->raise();
        set_tw_left(imgedit, px_to_twx(8));
        set_tw_left(imgScratch, px_to_twx(25));
        frmEditDel->show();
        set_tag(imgScratch, QStringLiteral("edit"));
    }

    // The spin buttons stand at the right end of their editor.
    const auto stack = [&](std::array<QLabel*, 2>& b, QLineEdit* editor) {
        set_tw_top(b[0], T);
        set_tw_top(b[1], T + tw_height(b[0]) - py);
        for (QLabel* x : b)
            set_tw_left(x, tw_left(editor) + tw_width(editor) - tw_width(x));
    };

    lv->set_Col(col(col_role::qty));
    const long qty_w = lv->CellWidth() + px + (!shown(0) && !shown(1) ? -2 * px : 2 * px);
    set_tw_geometry(qty_brdr, lv->CellLeft() + gl - px, T, qty_w, H);
    stack(qty_btn, qty_brdr);
    set_tag(qty_btn[0], QString::number(lv->Row()));
    qty_brdr->setText(lv->Text().trimmed());
    set_tag(qty_brdr, qty_brdr->text());
    if (look) {
        qty_btn[1]->setEnabled(true);
        qty_btn[1]->setPixmap(
            bitmap(qty_brdr->text() == QStringLiteral("0") ? look->none : look->down));
        qty_btn[0]->setPixmap(bitmap(look->up));
    }
    for (QLabel* b : qty_btn)
        b->show();

    if (shown(0)) {
        lv->set_Col(col(col_role::cpn));
        const long left = lv->CellLeft() + gl - px, width = lv->CellWidth() + 2 * px;
        set_tw_geometry(cpn_brdr, left, T, width, H);
        set_tw_geometry(cpn_bkgrnd, left + px, T + py, width, H - 2 * py);
        set_tw_top(chck_box, T + tick_offset + py);
        set_tw_left(chck_box, tw_left(cpn_brdr) + px);

        lv->set_Col(col(col_role::expiry));
        const long dw = shown(1) ? lv->CellWidth() + 2 * px : lv->CellWidth() - px;
        set_tw_geometry(dp_frame, lv->CellLeft() + gl - px, T, dw, H);
        set_tw_geometry(dp_brdr, 0, 0, dw, H);
        set_tw_top(dtp_btn, T);
        set_tw_left(dtp_btn, tw_left(dp_frame) + tw_width(dp_brdr) - tw_width(dtp_btn) - 2 * px);
        const QString date = lv->Text();
        dp_brdr->setText(date.trimmed());
        dp_brdr->setCursorPosition(0); // a long date shows its start
        set_tag(dp_brdr, dp_brdr->text());
        dp_frame->show();
        dp_frame->raise();
        const bool ticked = date.size() > 1;
        set_tag(chck_box, ticked ? QStringLiteral("ON") : QStringLiteral("OFF"));
        chck_box->setPixmap(bitmap(ticked ? 122 : 113));
        chck_box->adjustSize();
        dtp_btn->setVisible(ticked);
        // A date is typed only for a coupon that is on.
        dp_brdr->setReadOnly(!ticked);
        dtp_btn->raise();
        for (QWidget* c : std::initializer_list<QWidget*>{cpn_brdr, cpn_bkgrnd, chck_box}) {
            c->raise();
            c->show();
        }
    }

    lv->set_Col(col(col_role::aisle));
    if (shown(1)) {
        set_tw_geometry(aisle_brdr, lv->CellLeft() + gl - 2 * px, T, lv->CellWidth(), H);
        aisle_brdr->setText(lv->Text().trimmed());
        set_tag(aisle_brdr, aisle_brdr->text());
        stack(aisle_btn, aisle_brdr);
        const bool zero = aisle_brdr->text() == QStringLiteral("0");
        aisle_btn[1]->setEnabled(!zero);
        if (look) aisle_btn[1]->setPixmap(bitmap(zero ? look->none : look->down));
        for (QWidget* c : std::initializer_list<QWidget*>{aisle_brdr, aisle_btn[0], aisle_btn[1]}) {
            c->show();
            c->raise();
        }
    }
    if (look) aisle_btn[0]->setPixmap(bitmap(look->up));
    for (QWidget* c : std::initializer_list<QWidget*>{desc_brdr, qty_brdr}) {
        c->show();
        c->raise();
    }
    for (QLabel* b : qty_btn)
        b->raise();
}

void list_grid::show_l_line() {
    flex_grid* lv = Listview1;
    int r = in_editor_ ? lv->Row() : picked_row();
    if (r < 0) return;
    hide_line();
    top_add = set_btn_size();
    if (r > lv->Rows() - 1) {
        if (lv->Rows() < 2) return;
        r = lv->Rows() - 1;
    }
    redraw_lock lock(&w_);
    bring_into_view(r);
    lv->set_Row(r);
    // The editors write to this row's entry whatever happens to the rows later.
    lv_edit_row = r;
    edit_key_ = row_at(r).entry;
    editing_ = true;
    lv_show_line(top_add);
    const int lead = col(cols_.grip_left);
    lv->set_Col(lead);
    if (!in_editor_) {
        set_tag(imgedit, QString::number(edit_key_));
        set_tag(qty_btn[0], QString::number(r));
        const QString item = lv->Text().trimmed();
        imgedit->setToolTip(QStringLiteral("Edit stock item '") + item + QStringLiteral("'"));
        imgScratch->setToolTip(QStringLiteral("Delete '") + item + QStringLiteral("' from ") +
                               get_list_name(g().alist) + QStringLiteral(" list"));
        imgedit->setAccessibleName(imgedit->toolTip());
        imgScratch->setAccessibleName(imgScratch->toolTip());
    }
    lv->set_bold(r, lead, true);
    (in_editor_ ? static_cast<QWidget*>(desc_brdr) : imgScratch)->setFocus();
}

void list_grid::relay_row() {
    const int r = edit_row();
    if (r < 0) return;
    // What the description and the date hold is stored only as they are left: it stays as typed.
    struct kept {
        QLineEdit* editor;
        QString text, stored;
        bool shown;
    };
    const std::array<kept, 2> typed{
        {{desc_brdr, desc_brdr->text(), tag(desc_brdr), true},
         {dp_brdr, dp_brdr->text(), tag(dp_brdr), dp_frame->isVisible()}}};
    const std::array<std::vector<QWidget*>, 2> groups{
        {{cpn_brdr, cpn_bkgrnd, chck_box, dp_frame, dtp_btn},
         {aisle_brdr, aisle_btn[0], aisle_btn[1]}}};
    const std::array<QLineEdit*, 2> typed_in{dp_brdr, aisle_brdr};
    auto* caret_in = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (caret_in && !holds(caret_in)) caret_in = nullptr;
    for (size_t group = 0; group < groups.size(); ++group) {
        if (shown(int(group))) continue;
        // The caret in an editor that goes moves to the description's end first.
        if (caret_in && caret_in == typed_in[group]) {
            desc_brdr->setFocus(Qt::OtherFocusReason);
            desc_brdr->end(false);
            caret_in = nullptr;
        }
        for (QWidget* c : groups[group])
            c->hide();
        if (group == 0) hide_calendar();
    }
    const int caret = caret_in ? caret_in->cursorPosition() : 0;
    const int mark = caret_in ? caret_in->selectionStart() : -1;
    const int marked = caret_in ? int(caret_in->selectedText().size()) : 0;
    Listview1->set_Row(r);
    lv_show_line(top_add);
    Listview1->set_Col(col(cols_.grip_left));
    for (const kept& k : typed) {
        if (!k.shown || !k.editor->isVisible()) continue;
        k.editor->setText(k.text);
        set_tag(k.editor, k.stored);
    }
    if (!caret_in) return;
    if (mark >= 0 && marked > 0)
        caret_in->setSelection(mark == caret ? mark + marked : mark,
                               mark == caret ? -marked : marked);
    else
        caret_in->setCursorPosition(caret);
}

void list_grid::unbold_items(bool plain) {
    flex_grid* lv = Listview1;
    redraw_lock lock(lv);
    const int row = lv->Row(), current = lv->Col(), lead = col(cols_.grip_left);
    for (int r = 0; r < lv->Rows(); ++r) {
        lv->set_bold(r, lead, false);
        if (plain) lv->set_fore_color(r, lead, Qt::black);
    }
    lv->set_Row(row);
    lv->set_Col(current);
}

bool list_grid::holds(const QWidget* c) const {
    return c && (c == Listview1 || c == desc_brdr || c == qty_brdr || c == aisle_brdr ||
                 c == dp_brdr || c == imgScratch);
}

void list_grid::hide_overlay_controls() {
    // The focus goes back to the grid rather than to whichever control follows a hidden one.
    if (holds(QApplication::focusWidget()) && Listview1->isVisible()) Listview1->setFocus();
    for (QWidget* c : std::initializer_list<QWidget*>{
             desc_brdr, qty_brdr, qty_btn[0], qty_btn[1], dp_frame, dtp_btn, cpn_brdr, chck_box,
             aisle_brdr, aisle_btn[0], aisle_btn[1], cpn_bkgrnd})
        c->hide();
    hide_calendar();
}

void list_grid::hide_line() {
    const app_state& s = g();
    if (s.lv_l_not_r && Listview1->Rows() == 0) return;
    if (imgedit) imgedit->show();
    if (s.lv_l_not_r || in_editor_) {
        // What is typed but not yet taken goes to the row's own entry first.
        desc_commit();
        dp_brdr_commit();
        editing_ = false;
        unbold_items(true);
        hide_overlay_controls();
    } else {
        w_.pane().hide_editors();
    }
    if (frmEditDel && !in_editor_) frmEditDel->hide();
}

void list_grid::lv_edit_off() {
    desc_commit();
    dp_brdr_commit();
    close_row();
}

void list_grid::close_row() {
    editing_ = false;
    if (Listview1->Rows() >= 1) unbold_items(false);
    hide_overlay_controls();
    if (frmEditDel && !in_editor_) frmEditDel->hide();
}

void list_grid::drop_row() {
    // Put back first: hiding the editor that has the focus leaves it, and leaving stores.
    for (QLineEdit* e : {desc_brdr, dp_brdr})
        if (e) e->setText(tag(e));
    if (editing_) close_row();
}

// ---- The row editors

int list_grid::edit_row() const {
    if (!editing_) return -1;
    if (edit_key_ < 1) return lv_edit_row < Listview1->Rows() ? int(lv_edit_row) : -1;
    if (lv_edit_row >= 0 && row_at(int(lv_edit_row)).entry == edit_key_) return int(lv_edit_row);
    return row_of_entry(edit_key_);
}

void list_grid::text_changed(QLineEdit* editor, col_role role) {
    if (!editing_) return;
    const QString text = editor->text();
    const int row = edit_row();
    // The quantity is taken trimmed, the aisle as typed.
    const bool qty = role == col_role::qty;
    const QString value = qty || text.trimmed().isEmpty() ? text.trimmed() : text;
    bool taken = false;
    // The row shows a value once it is stored; a refused one goes back to what the row holds.
    try {
        taken =
            sink_->set_text(row, row_at(row), qty ? entry_field::qty : entry_field::aisle, value);
    } catch (const app_error& e) {
        if (row >= 0) editor->setText(Listview1->TextMatrix(row, col(role)));
        report(e);
        return;
    }
    if (taken && row >= 0) Listview1->set_TextMatrix(row, col(role), cell_text(text));
}

void list_grid::desc_commit() {
    if (!editing_ || !desc_brdr) return;
    const QString text = desc_brdr->text();
    if (text == tag(desc_brdr)) return;
    const int row = edit_row();
    bool taken = false;
    // The Tag keeps the stored text: a refused text goes back to it.
    try {
        taken = sink_->set_text(row, row_at(row), entry_field::desc, text.trimmed());
    } catch (const app_error& e) {
        desc_brdr->setText(tag(desc_brdr));
        report(e);
        return;
    }
    set_tag(desc_brdr, text);
    if (taken && row >= 0) Listview1->set_TextMatrix(row, col(col_role::desc), cell_text(text));
    Listview1->set_Col(col(cols_.grip_left));
}

std::optional<QString> list_grid::set_coupon(int row, bool on) {
    flex_grid* lv = Listview1;
    try {
        const std::optional<QString> stored = sink_->set_coupon(row, row_at(row), on);
        if (on && !stored) return std::nullopt;
        // Off shows no date whether or not the entry is still there.
        const QString shown_date = on ? date_text(*stored) : QStringLiteral(" ");
        lv->set_TextMatrix(row, col(col_role::expiry), shown_date);
        lv->set_picture(row, col(col_role::cpn), page_bitmap(on ? 126 : 117));
        if (row < row_count()) rows_[size_t(row)].cpn = on;
        return shown_date;
    } catch (const app_error& e) {
        report(e);
        return std::nullopt;
    }
}

void list_grid::chck_box_click() {
    const int row = edit_row();
    if (row < 0) {
        hide_line();
        return;
    }
    const bool on = tag(chck_box) == QStringLiteral("OFF");
    const std::optional<QString> date = set_coupon(row, on);
    if (on && !date) return; // refused: the row stays as it was
    set_tag(chck_box, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    chck_box->setPixmap(bitmap(on ? 122 : 113));
    dp_brdr->setText(on ? *date : QStringLiteral(" "));
    dp_brdr->setCursorPosition(0); // a long date shows its start
    set_tag(dp_brdr, dp_brdr->text());
    dp_brdr->setReadOnly(!on);
    cpn_bkgrnd->raise();
    chck_box->raise();
    dtp_btn->setVisible(on);
    if (on) dtp_btn->raise();
}

QCalendarWidget* list_grid::calendar() {
    if (MonthView1) return MonthView1;
    MonthView1 = named(new QCalendarWidget(dtp_btn->parentWidget()), QStringLiteral("MonthView1"));
    // It drops down over everything and closes when the user clicks elsewhere.
    MonthView1->setWindowFlags(Qt::Popup);
    click_focus_only(MonthView1);
    connect(MonthView1, &QCalendarWidget::clicked, this, &list_grid::date_picked);
    connect(MonthView1, &QCalendarWidget::activated, this, &list_grid::date_picked);
    return MonthView1;
}

void list_grid::hide_calendar() {
    if (MonthView1) MonthView1->hide();
}

void list_grid::dtp_btn_click() {
    // Right edges aligned; above the button when there is no room below it in the window.
    const QSize size = calendar()->sizeHint();
    const QWidget* window = dtp_btn->window();
    const QPoint top_left = dtp_btn->mapTo(window, QPoint(0, 0));
    const int below = top_left.y() + dtp_btn->height();
    const int y = below + size.height() > window->height() ? top_left.y() - size.height() : below;
    const int x = top_left.x() + dtp_btn->width() - size.width();
    MonthView1->setGeometry(QRect(window->mapToGlobal(QPoint(x, y)), size));
    const std::optional<QDate> start = typed_date(dp_brdr->text());
    MonthView1->setSelectedDate(start ? *start : today());
    MonthView1->show();
    MonthView1->raise();
}

void list_grid::date_picked(const QDate& d) {
    hide_calendar();
    if (!editing_) return;
    const int row = edit_row();
    const QString text = date_text(d.toString(Qt::ISODate));
    dp_brdr->setText(text);
    dp_brdr->setCursorPosition(0); // a long date shows its start
    // Taken as stored while the store runs (its message takes the focus, which would commit the
    // text again); a refused date goes back to the stored one.
    const QString stored = tag(dp_brdr);
    set_tag(dp_brdr, text);
    try {
        if (sink_->set_expiry(row, row_at(row), d) && row >= 0)
            Listview1->set_TextMatrix(row, col(col_role::expiry), text);
    } catch (const app_error& e) {
        set_tag(dp_brdr, stored);
        dp_brdr->setText(stored);
        report(e);
    }
    Listview1->set_Col(col(cols_.grip_left));
}

void list_grid::dp_brdr_commit() {
    if (!editing_ || !dp_brdr || dp_brdr->isReadOnly()) return;
    const QString text = dp_brdr->text().trimmed();
    if (text == tag(dp_brdr).trimmed()) return;
    if (text.isEmpty()) {
        // An emptied box is no new date: the stored one stays.
        dp_brdr->setText(tag(dp_brdr));
        return;
    }
    if (const std::optional<QDate> d = typed_date(text)) {
        date_picked(*d);
        return;
    }
    // Put back first: the box takes the focus, which would commit the text again.
    dp_brdr->setText(tag(dp_brdr));
    if (closing_) return;
    msg_box(QStringLiteral("'") + text + QStringLiteral("' is not a date"), ok_only, information,
            QStringLiteral("list info"));
}

void list_grid::spin(bool qty, int index) {
    hide_calendar();
    if (!editing_) return;
    QLineEdit* e = qty ? qty_brdr : aisle_brdr;
    const auto& b = qty ? qty_btn : aisle_btn;
    const bool up = index == 0;
    if (const button_look* look = buttons_for(g().fnt_hld)) {
        if (up)
            b[0]->setPixmap(bitmap(look->up_pressed));
        else if (!nothing_to_decrease(e->text()))
            b[1]->setPixmap(bitmap(look->down_pressed));
    }
    const std::optional<QString> next =
        qty ? spin_qty(e->text(), up) : std::optional<QString>(spin_aisle(e->text(), up));
    // A quantity with no step stays as it is, and so does the row.
    if (!next) return;
    // The item editor's aisle below 1 has nothing to step down to: the row stays unchanged.
    if (in_editor_ && !qty && !up && next->trimmed().isEmpty() && !aisle_is_one(e->text())) return;
    e->setText(*next);
    text_changed(e, qty ? col_role::qty : col_role::aisle);
}

void list_grid::spin_released(bool qty) {
    const button_look* look = buttons_for(g().fnt_hld);
    if (!look) return;
    const auto& b = qty ? qty_btn : aisle_btn;
    b[0]->setPixmap(bitmap(look->up));
    const QLineEdit* e = qty ? qty_brdr : aisle_brdr;
    b[1]->setPixmap(bitmap(nothing_to_decrease(e->text()) ? look->none : look->down));
}

void list_grid::editor_key_up(QLineEdit* editor, int key_code) {
    if (key_code == 13) {
        lv_edit_off();
        Listview1->setFocus();
        return;
    }
    // Right at the end goes to the next editor, Left at the start to the one before; an editor
    // hidden with its column is passed over.
    const std::array<QLineEdit*, 4> order{desc_brdr, qty_brdr, dp_brdr, aisle_brdr};
    const auto at = std::find(order.begin(), order.end(), editor) - order.begin();
    int step = 0;
    if (key_code == 39 && editor->cursorPosition() == editor->text().size()) step = 1;
    if (key_code == 37 && editor->cursorPosition() == 0 && at > 0) step = -1;
    if (!step) return;
    for (auto i = at + step; i >= 0 && i < long(order.size()); i += step) {
        if (!order[size_t(i)]->isVisibleTo(order[size_t(i)]->parentWidget()) ||
            !order[size_t(i)]->isVisible())
            continue;
        order[size_t(i)]->setFocus();
        return;
    }
}

// ---- The grid's mouse and keys

void list_grid::status_of_row(int row) {
    if (in_editor_ || row < 0 || row >= row_count()) return;
    const short item = item_of_entry(rows_[size_t(row)].entry);
    if (item >= 0) w_.show_item_status(item);
}

void list_grid::Listview1_MouseDown(int button, int, long, long y) {
    flex_grid* lv = Listview1;
    if (in_editor_ || button != 2 || lv->Rows() == 0) return;
    const int r = lv->row_at(y);
    row_marked_ = r >= 0;
    if (r < 0) return;
    unbold_items(false);
    pick_row(r);
    lv->set_Row(r);
    if (overlay_open()) lv_edit_off();
    lv->set_bold(r, col(cols_.grip_left), true);
    if (r < row_count()) g().cur_item = rows_[size_t(r)].item;
}

void list_grid::Listview1_MouseUp(int button, int, long x, long y) {
    flex_grid* lv = Listview1;
    if (lv->Rows() == 0) return;
    if (button == 2) {
        // Only over a row the press marked: the popup's commands act on that row.
        if (row_marked_ && !in_editor_) w_.mnu_lv_menu->popup(QCursor::pos());
        row_marked_ = false;
        return;
    }
    const int r = lv->row_at(y);
    if (r < 0) {
        lv_edit_off();
        return;
    }
    const int c = lv->col_at(x);
    if (c < 0 || r >= row_count()) return;
    pick_row(r);
    lv->set_Row(r);
    lv->set_Col(c);
    const col_role role = cols_.role_of(c);
    // The boxes and lights left of the grip's column, and the buy-it box, act on a click; the
    // other cells open the row's editors. In the item editor every cell but the two boxes does.
    const bool opening_cell = in_editor_ ? role != col_role::on_list : c >= col(cols_.grip_left);
    bool opens = button == 1 && opening_cell && role != col_role::buy_it;
    {
        // One row changes: the grid repaints the cells that change, which a redraw lock would
        // turn into a repaint of the whole grid.
        if (role == col_role::cpn && button == 1 && rows_[size_t(r)].on_list)
            set_coupon(r, lv->TextMatrix(r, col(col_role::expiry)).trimmed().isEmpty());
        // A tick shows the item's words once, as they are after it.
        const bool ticks = role == col_role::buy_it && rows_[size_t(r)].on_list;
        if (!ticks) status_of_row(r);
        try {
            if (ticks) {
                const bool now = !rows_[size_t(r)].to_get;
                if (sink_->set_to_get(r, rows_[size_t(r)], now)) light_row(r, now);
            } else if (role == col_role::on_list) {
                const bool now = !rows_[size_t(r)].on_list;
                if (overlay_open()) lv_edit_off();
                if (sink_->set_on_list(r, rows_[size_t(r)], now) && r < row_count())
                    show_on_list(r, now);
                // A row put on its list opens for editing.
                opens = now && button == 1;
            }
        } catch (const app_error& e) {
            report(e);
        }
        // The tick's notice has already brought the words up to date when the bar showed them.
        if (ticks && !(r < row_count() && w_.status_item() == rows_[size_t(r)].item))
            status_of_row(r);
    }
    // A row of a list that lacks the item has nothing to edit.
    if (opens && r < row_count() && rows_[size_t(r)].on_list) {
        if (in_editor_ && overlay_open()) lv_edit_off();
        show_l_line();
    }
    lv->set_Col(col(cols_.grip_left));
    if (in_editor_) emit row_clicked(r);
}

void list_grid::light_row(int row, bool to_get) {
    if (row >= 0 && row < row_count()) rows_[size_t(row)].to_get = to_get;
    if (const int c = col(col_role::light); c >= 0)
        Listview1->set_picture(row, c, page_bitmap(to_get ? 179 : 183));
    if (const int c = col(col_role::buy_it); c >= 0)
        Listview1->set_picture(row, c, page_bitmap(to_get ? 122 : 113));
}

void list_grid::show_on_list(int row, bool on) {
    if (row < 0 || row >= row_count()) return;
    flex_grid* lv = Listview1;
    if (const int c = col(col_role::on_list); c >= 0)
        lv->set_picture(row, c, on ? page_bitmap(122) : bitmap(113));
    if (const int c = col(col_role::hover); c >= 0) lv->set_picture(row, c, QPixmap());
    const bool restored = on && size_t(row) < loaded_.size() && loaded_[size_t(row)].row.on_list &&
                          loaded_[size_t(row)].row.entry > 0;
    if (restored) {
        // Its removal is cancelled: the row shows the stored entry again.
        const loaded_row& was = loaded_[size_t(row)];
        rows_[size_t(row)] = was.row;
        for (int c = 0; c < cols_.count(); ++c)
            if (is_text_role(cols_.role_of(c))) lv->set_TextMatrix(row, c, was.texts[size_t(c)]);
    } else {
        rows_[size_t(row)].on_list = on;
        rows_[size_t(row)].to_get = on;
        rows_[size_t(row)].cpn = false;
        // Off: nothing of an entry; on: a fresh one, its fields blank.
        for (col_role role : {col_role::desc, col_role::qty, col_role::expiry, col_role::aisle})
            if (const int c = col(role); c >= 0)
                lv->set_TextMatrix(row, c,
                                   on && (role == col_role::desc || role == col_role::qty)
                                       ? QString()
                                       : QStringLiteral(" "));
    }
    const grid_row& now = rows_[size_t(row)];
    if (on) {
        light_row(row, now.to_get);
        if (const int c = col(col_role::cpn); c >= 0)
            lv->set_picture(row, c, page_bitmap(now.cpn ? 126 : 117));
    } else {
        // A dark light, a greyed box and no coupon box.
        if (const int c = col(col_role::light); c >= 0) lv->set_picture(row, c, bitmap(175));
        if (const int c = col(col_role::buy_it); c >= 0) lv->set_picture(row, c, bitmap(121));
        if (const int c = col(col_role::cpn); c >= 0) lv->set_picture(row, c, QPixmap());
    }
    if (!in_editor_) return;
    // A row on its list stands on the page colour, one off it on white.
    const QColor back = on ? QColor::fromRgb(QRgb(g().page_rgb)) : QColor(255, 255, 255);
    for (int c = 0; c < cols_.count(); ++c)
        lv->set_back_color(row, c, back);
}

void list_grid::Listview1_KeyUp(int key_code) {
    if (key_code == 46) lv1_keyhandler(46);
}

bool list_grid::Listview1_KeyDown(int key_code) {
    if (in_editor_) return false;
    const int last = std::min(row_count(), Listview1->Rows()) - 1;
    const int r = picked_row();
    const long row_h = std::max(1L, Listview1->RowHeight(0));
    const int page = std::max(1, int(tw_height(Listview1) / row_h) - 1);
    // Without a pick the keys start from the top, or from where the removed pick's row was: as if
    // it stood between the rows either side of it.
    const int gap = removed_pick_row();
    const int up_from = gap >= 0 ? gap : r;
    const int down_from = gap >= 0 ? gap - 1 : r;
    int to = -1;
    switch (key_code) {
    case 38: // Up: without a pick, the first row
        to = std::max(0, up_from - 1);
        break;
    case 40: // Down
        to = r < 0 && gap < 0 ? 0 : std::min(last, down_from + 1);
        break;
    case 33: // Page Up
        to = std::max(0, up_from - page);
        break;
    case 34: // Page Down
        to = r < 0 && gap < 0 ? 0 : std::min(last, down_from + page);
        break;
    case 36: // Home
        to = 0;
        break;
    case 35: // End
        to = last;
        break;
    default:
        return false;
    }
    if (last < 0 || to == r) return true;
    pick_row(to);
    bring_into_view(to);
    status_of_row(to);
    return true;
}

void list_grid::lv1_keyhandler(int key_code) {
    app_state& s = g();
    // The recipe page borrows the row's cross for its open line: while the page is shown, no key
    // there acts on the list behind it.
    if (!in_editor_ && !s.lv_l_not_r) return;
    const int r = picked_row();
    if (r < 0 || r >= row_count()) return;
    if (key_code == 46) {
        if (in_editor_) return;
        // No question first.
        s.cur_groc = rows_[size_t(r)].entry;
        w_.lists().groc_del(s.cur_groc, false, true);
        return;
    }
    int to = r;
    if (key_code == 38 && r > 0) to = r - 1;
    if (key_code == 40 && r < Listview1->Rows() - 1) to = r + 1;
    if (to == r) return;
    pick_row(to);
    status_of_row(to);
    show_l_line();
}

void list_grid::imgedit_Click() {
    app_state& s = g();
    if (s.lv_l_not_r) {
        const int r = picked_row();
        if (r < 0 || r >= row_count()) return;
        s.cur_groc = rows_[size_t(r)].entry;
        s.cur_item = rows_[size_t(r)].item;
        s.edit_mode = 2;
        w_.lv2_not_tv2 = true;
        item_edit_request req = item_edit_request::from_state();
        req.from_grid = true;
        open_item_editor(std::move(req));
        return;
    }
    w_.pane().imgedit_Click();
}

void list_grid::imgScratch_Click() {
    hourglass busy;
    hide_line();
    if (g().lv_l_not_r) {
        g().cur_groc = short(tag(imgedit).toInt());
        w_.lists().groc_del(g().cur_groc, false, true);
        return;
    }
    w_.pane().ingred_remove();
}

} // namespace pt

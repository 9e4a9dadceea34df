// The ingredient lines' events, the four floating editors that edit a line in place and the
// pick list under them.
#include "recipe_page.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/artwork.h"
#include "core/item_editor_opener.h"
#include "core/main_frame.h"
#include "core/shared.h"
#include "lists/list_grid.h"
#include "platform/boxes.h"
#include "platform/guards.h"
#include "platform/key_events.h"
#include "platform/mouse_events.h"
#include "platform/pictures.h"
#include "platform/twips.h"
#include "recipes/line_tags.h"
#include "recipes/recipe_geometry.h"
#include "recipes/recipe_store.h"
#include "stock/stock_store.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <utility>

namespace pt {

using namespace line_tags;

namespace {
const QString placeholders[] = {QStringLiteral("(Qty)"), QStringLiteral("(Measure)"),
                                QStringLiteral("(Item)"), QStringLiteral("(Comment)")};
const QColor grey(164, 164, 164);

QColor text_colour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}
// Whether one name is the other with an s (or es) more: the same ingredient in the plural.
bool plural_of(const QString& a, const QString& b) {
    const auto longer = [](const QString& x, const QString& y) {
        if (!x.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) return false;
        for (int cut : {1, 2})
            if (x.size() > cut &&
                QString::compare(x.left(x.size() - cut), y, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    return longer(a, b) || longer(b, a);
}
// Focus that comes or goes with another window or a popup is not the user leaving a field.
bool users_move(const QEvent* e) {
    const Qt::FocusReason why = static_cast<const QFocusEvent*>(e)->reason();
    return why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
}
} // namespace

// ---- Wiring

QLineEdit* recipe_page::editor(int n) const {
    QLineEdit* const e[] = {ing_flt_txtQty, ing_flt_txtMeasure, ing_flt_txtItem, ing_flt_txtDesc};
    return e[n];
}

// Every handler here runs as a user action: a failing statement ends in the error box.
void recipe_page::wire_editors() {
    for (int n = 0; n < 4; ++n) {
        QLineEdit* e = editor(n);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this,
                [this, n] { run_action([&] { ing_flt_Change(n); }); });
        on_keys(
            e,
            {.down = [this, n](int& k, int sh) { run_action([&] { ing_flt_KeyDown(n, k, sh); }); },
             .press = [this, n](int& a) { run_action([&] { ing_flt_KeyPress(n, a); }); },
             .up = [this, n](int& k, int sh) { run_action([&] { ing_flt_KeyUp(n, k, sh); }); }});
    }
    on_mouse(ing_flt_txtQty,
             {.down = {},
              .move = {},
              .up = [this](int, int, long, long) { run_action([&] { ing_flt_txtQty_MouseUp(); }); },
              .dbl_click = {}});
    ListIngred->installEventFilter(this);
    on_keys(ListIngred,
            {.down = [this](int& k, int sh) { run_action([&] { ListIngred_KeyDown(k, sh); }); },
             .press = [this](int& a) { run_action([&] { ListIngred_KeyPress(a); }); },
             .up = [this](int& k, int sh) { run_action([&] { ListIngred_KeyUp(k, sh); }); }});
    on_mouse(ListIngred,
             {.down = {},
              .move = {},
              .up = [this](int, int, long, long) { run_action([&] { ListIngred_MouseUp(); }); },
              .dbl_click = {}});
}

void recipe_page::wire_line(int i) {
    QLabel* l = ingred[size_t(i)];
    // The line's text can be selected (the click selects it) but the line takes the focus only
    // from its own press handler, after it has seen whether another line is open.
    l->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    l->setFocusPolicy(Qt::NoFocus);
    on_mouse(l,
             {.down = [this, i](int b, int s, long x,
                                long y) { run_action([&] { ingred_MouseDown(i, b, s, x, y); }); },
              .move = [this, i](int b, int s, long x,
                                long y) { run_action([&] { ingred_MouseMove(i, b, s, x, y); }); },
              .up =
                  [this, i](int b, int s, long x, long y) {
                      // The right button's release was answered at its press.
                      if (b != 2) run_action([&] { ingred_MouseUp(i, b, s, x, y); });
                  },
              .dbl_click = [this, i] { ingred_DblClick(i); }});
    on_keys(l, {.down = [this, i](int& k, int s) { run_action([&] { ingred_KeyDown(i, k, s); }); },
                .press = {},
                .up = {}});
    wire_line_drops(i);
}

bool recipe_page::editor_event(QObject* watched, QEvent* e) {
    const bool in = e->type() == QEvent::FocusIn, out = e->type() == QEvent::FocusOut;
    if (!in && !out) return false;
    for (int n = 0; n < 4; ++n) {
        if (watched != editor(n)) continue;
        if (closing_) return false;
        if (!users_move(e)) {
            // Back in the editor it left for a box or another window: nothing to do. The focus
            // the program gave another editor meanwhile (after a box, on a desktop that
            // activates the window only once the box has gone) arrives now, as the editor's.
            if (!in || focused_editor_ == n) return false;
        }
        focused_editor_ = in ? n : -1;
        run_action([&] { in ? ing_flt_GotFocus(n) : ing_flt_LostFocus(n); });
        return true;
    }
    if (closing_ || !users_move(e)) return false;
    if (watched == ListIngred && out) {
        run_action([&] { ListIngred_LostFocus(); });
        return true;
    }
    return false;
}

// ---- Small helpers

void recipe_page::forget_arrival() {
    // Hidden while another window is in front, the editors heard no leaving: the focus that comes
    // back with the activation is an arrival, which takes a placeholder off.
    focused_editor_ = -1;
}

bool recipe_page::editors_open() const {
    return shown(ing_flt_txtQty);
}

void recipe_page::focus_editor(QLineEdit* e) {
    // Focus given to the editor that has it already raises no focus event: run its handler.
    if (e->hasFocus()) {
        for (int n = 0; n < 4; ++n)
            if (editor(n) == e) ing_flt_GotFocus(n);
        return;
    }
    e->setFocus(Qt::OtherFocusReason);
}

void recipe_page::focus_later(QWidget* c) {
    // From inside a focus change the focus is sent back once that change is over.
    QTimer::singleShot(0, c, [c] {
        if (c->isVisible()) c->setFocus(Qt::OtherFocusReason);
    });
}

void recipe_page::show_placeholder(int n) {
    QLineEdit* e = editor(n);
    e->setText(placeholders[n]);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, QColor(255, 0, 0));
    e->setPalette(p);
    QFont f = e->font();
    f.setItalic(true);
    e->setFont(f);
}

void recipe_page::drop_line() {
    // The refusal ended the click that left the line: the next click on a line is a click.
    suppress_flag = false;
    pressed_line_ = -1;
    // Open, or half closed: a refusal met between hiding the editors and storing them.
    if (!editors_open() && open_line_ < 0) return;
    // Put back first, unheard (an item name typed back would look up its stock item's lights):
    // hiding the editor that has the focus leaves it, and leaving stores what changed.
    for (int n = 0; n < 4; ++n) {
        const QSignalBlocker quiet(editor(n));
        const QString stored = trim_blanks(tag_of(editor(n)));
        editor(n)->setText(stored.isEmpty() ? QStringLiteral(" ") : stored);
    }
    ingred_chng = {};
    // The lines come back as they stand; their tips are read once the database is free.
    put_editors_away(false);
    set_tag_of(ListIngred, QStringLiteral("4"));
    if (new_line_) drop_new_line(); // never stored
    open_line_ = -1;
    row_open_ = false;
    VScroll1->setEnabled(true);
}

void recipe_page::show_value_style(QLineEdit* e) {
    QPalette p = e->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 0));
    e->setPalette(p);
    QFont f = e->font();
    f.setItalic(false);
    e->setFont(f);
}

void recipe_page::set_line_colours(const QColor& c) {
    for (QLabel* l : ingred) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    }
}

void recipe_page::restore_lines() {
    set_line_colours(QColor(0, 0, 0));
    for (size_t k = 0; k < ingred.size(); ++k) {
        ingred[k]->show();
        ingred[k]->setToolTip(get_ttt(k < Check1.size() ? tag_number(Check1[k]) : -1));
    }
}

void recipe_page::select_line_text(int i) {
    ingred[size_t(i)]->setSelection(0, int(ingred[size_t(i)]->text().size()));
}

void recipe_page::set_status_text(const QString& text) {
    w_.set_status_text(text);
}

// The editor's text without outer blanks; empty while it shows its placeholder.
QString recipe_page::open_text(int n) const {
    const QString t = trim_blanks(editor(n)->text());
    return t == placeholders[n] ? QString() : t;
}

// The light and tick box of the open line for a stock item, or none (-1), and the line's link
// stored when the line is a stored one.
void recipe_page::link_open_line(short item) {
    const short ref = item > 0 ? item : short(-1);
    item_ref_hld = item > 0 ? item : 0;
    set_tag_of(Check1[size_t(open_line_)], QString::number(ref));
    if (row_open_ && update_ingred(r_ref_hld, {.item_ref = ref}))
        line_committed(g().arcp, r_ref_hld);
    paint_line(open_line_, item > 0 ? lite_status(item) : short(9));
}

// ---- Opening a line

void recipe_page::ingred_MouseDown(int i, int button, int shift, long x, long y) {
    if (shown(ingred[0]) && text_colour(ingred[0]) == grey) suppress_flag = true;
    pressed_line_ = i;
    if (button == 2) {
        // Disabled for the press, so that the text's own menu does not come up.
        ingred[size_t(i)]->setEnabled(false);
        ingred_MouseUp(i, button, shift, x, y);
        return;
    }
    ingred_x0 = std::lround(double(x));
    ingred_y0 = std::lround(double(y));
    // The line takes the focus as a text box would: an open line is left (and stored) now.
    ingred[size_t(i)]->setFocus(Qt::MouseFocusReason);
}

void recipe_page::ingred_MouseUp(int i, int button, int, long x, long y) {
    QLabel* l = ingred[size_t(i)];
    if (button == 2) {
        l->setEnabled(true);
        set_tag_of(w_.mnu_ingred_del, QString::number(i));
        w_.mnu_ingred_menu->popup(QCursor::pos());
    }
    ingred_x0 = -1;
    g().drag_on = false;
    set_tag_of(Frame3, QString::number(i));
    i_ingred = short(i);
    const bool over = x >= 0 && y >= 0 && x < tw_width(l) && y < tw_height(l);
    if (button == 1 && pressed_line_ == i && over) ingred_Click(i);
    pressed_line_ = -1;
}

void recipe_page::ingred_DblClick(int) {
    pressed_line_ = -1; // the second press of a double click is no click
}

void recipe_page::ingred_KeyDown(int i, int& key_code, int) {
    if (key_code == 46) ingred_del(i);
}

void recipe_page::ingred_Click(int i) {
    app_state& s = g();
    if (i < 0 || size_t(i) >= ingred.size()) return;
    if (suppress_flag) {
        // The press closed the open line: this click only shows the page again.
        suppress_flag = false;
        restore_lines();
        select_line_text(i);
        return;
    }
    QLabel* line = ingred[size_t(i)];

    // Into view: a line under the top edge by one step down, one near the bottom up to a margin.
    if (tw_top(line) - std::abs(tw_top(Frame3)) < px_to_twy(2))
        set_tw_top(Frame3, tw_top(Frame3) + px_to_twy(14));
    const long m = px_to_twy(s.fnt_hld == 12 ? 200 : 140);
    const long m2 = px_to_twy(s.fnt_hld == 12 ? 200 : s.fnt_hld == 10 ? 160 : 140);
    if (tw_height(Frame4) - m < tw_top(line) - std::abs(tw_top(Frame3))) {
        // The line's top stands m2 above the viewport's bottom, however far it was scrolled.
        const long d = tw_top(line) + m2 - tw_height(Frame4);
        set_tw_top(Frame3, -d);
        set_tw_height(Frame3, tw_height(Frame4) + d);
    }

    i_ingred = short(i);
    select_line_text(i);
    s.add_status = 5;
    s.edit_mode = 3;
    r_ref_hld = tag_number(lite[size_t(i)]);
    index_id = short(i);
    show_r_line(false, i);

    const std::optional<ingred_row> row = ingred_of(r_ref_hld);
    QLabel* imgedit = w_.grid().imgedit;
    if (!row) {
        imgedit->setToolTip(QStringLiteral("Edit stock item"));
        imgedit->setAccessibleName(imgedit->toolTip());
        return;
    }
    row_open_ = true;
    opened_ref_ = tag_of(Check1[size_t(i)]);
    // Each Tag first, so that showing the stored value marks nothing changed.
    set_tag_of(ing_flt_txtItem, trim_blanks(row->item));
    ing_flt_txtItem->setText(trim_blanks(row->item));
    imgedit->setToolTip(QStringLiteral("Edit stock item ") + row->item);
    imgedit->setAccessibleName(imgedit->toolTip());
    const std::pair<int, QString> fields[] = {{0, row->qty}, {1, row->measure}, {3, row->comment}};
    for (const auto& [n, value] : fields) {
        QLineEdit* e = editor(n);
        const QString v = trim_blanks(value);
        set_tag_of(e, v);
        if (v.isEmpty()) {
            show_placeholder(n);
        } else {
            show_value_style(e);
            e->setText(v);
        }
    }
    QFrame* buttons = w_.grid().frmEditDel;
    buttons->show();
    buttons->raise();
    for (int n = 0; n < 4; ++n)
        editor(n)->raise();
    set_tag_of(w_.grid().imgScratch, QStringLiteral("edit"));
    line->hide();
    focus_editor(ing_flt_txtQty);
    set_line_colours(grey);
    for (QLabel* l : ingred)
        l->setToolTip(QString());
}

void recipe_page::show_r_line(bool ns, int i) {
    QLabel* imgedit = w_.grid().imgedit;
    QLabel* imgScratch = w_.grid().imgScratch;
    QFrame* buttons = w_.grid().frmEditDel;
    int n = shown(lite[0]) ? int(lite.size()) : 0;
    set_tw_left(ing_flt_txtQty, px_to_twx(86));
    item_ref_hld = 0;
    redraw_lock lock(&w_);
    // As high as their type needs: at the 50 twips the text size gives them nothing can be read.
    for (int k = 0; k < 4; ++k)
        set_tw_height(editor(k), std::max(50L, px_to_twy(editor(k)->fontMetrics().height() + 6)));

    if (tag_of(imgScratch).startsWith(QLatin1Char('n'))) {
        // A new line below the others.
        i_ingred = short(n);
        row_open_ = false;
        for (int k : {0, 1, 3})
            show_placeholder(k);
        if (ns)
            show_placeholder(2);
        else
            ing_flt_txtItem->setText(placeholders[2]);
        const long view = tw_height(Frame4);
        // The page scrolled so that the new line shows below the last line's last row.
        const QLabel* last = ingred.back();
        const long last_row =
            n == 0 ? tw_top(last)
                   : tw_top(last) + tw_height(last) - px_to_twy(steps_of(g().fnt_hld == 12).line);
        const long over = tw_height(ing_flt_txtDesc) + last_row + px_to_twy(160) - view;
        set_tw_top(Frame3, 0);
        set_tw_height(Frame3, view);
        VScroll1->setValue(0);
        if (over > 0) {
            set_tw_top(Frame3, -over);
            set_tw_height(Frame3, view + over);
        }
        if (shown(ingred[0])) {
            add_line_controls(n);
            ingred[size_t(n)]->setText(QStringLiteral(" "));
            w_.layout_hold = false;
        } else {
            n = 0;
        }
        lite[size_t(n)]->show();
        set_tag_of(lite[size_t(n)], QStringLiteral("-1"));
        lite[size_t(n)]->setPixmap(page_bitmap(171));
        Check1[size_t(n)]->show();
        ingred[size_t(n)]->show();
        // The new line starts below the last line's last row.
        lay_out_lines();
        const long top = tw_top(ingred[size_t(n)]);
        for (int k = 0; k < 4; ++k)
            set_tw_top(editor(k), top);
        set_tw_top(Text1, top + px_to_twy(42));
        set_tw_height(Text1, view - (tw_top(Text1) + tw_top(Frame3)) - px_to_twx(13));
        imgedit->hide();
    } else {
        for (int k = 0; k < 4; ++k)
            set_tw_top(editor(k), tw_top(ingred[size_t(i)]));
        show_value_style(ing_flt_txtItem);
        // The buttons serve a stored line: the remove button deletes it (an add before named it
        // for cancelling), the edit button's tooltip names the line's item.
        w_.grid().set_row_tooltips(false);
        imgedit->show();
        i_ingred = short(i);
    }
    open_line_ = i_ingred;
    set_ingred_font();

    const long q = tw_left(ing_flt_txtQty);
    set_tw_left(buttons, q + tw_left(Frame4) - px_to_twx(43));
    set_tw_left(imgedit, px_to_twx(5));
    set_tw_left(imgScratch, px_to_twx(22));
    set_tw_width(buttons, tw_left(imgScratch) + tw_width(imgScratch));
    set_tw_top(buttons, tw_top(ing_flt_txtQty) + tw_top(Frame4) + tw_top(Frame3));
    const long wq = tw_width(ing_flt_txtQty), wm = tw_width(ing_flt_txtMeasure),
               wi = tw_width(ing_flt_txtItem);
    set_tw_left(ing_flt_txtMeasure, wq + q - px_to_twx(1));
    set_tw_left(ing_flt_txtItem, wq + q + wm - px_to_twx(3));
    set_tw_left(ing_flt_txtDesc, wq + q + wm + wi - px_to_twx(5));
    ListIngred_fill_qty();

    for (int k = 0; k < 4; ++k)
        editor(k)->raise();
    for (int k : {3, 0, 1, 2})
        editor(k)->show();
    buttons->show();
    buttons->raise();
    VScroll1->setEnabled(false);
    focus_editor(ing_flt_txtQty);
}

QString recipe_page::rcp_item(int i) const {
    if (i < 0 || size_t(i) >= ingred.size()) return {};
    const QString t = tag_of(ingred[size_t(i)]);
    const qsizetype a = t.indexOf(QLatin1Char('^'));
    const qsizetype b = a < 0 ? -1 : t.indexOf(QLatin1Char('^'), a + 1);
    return b < 0 ? t : t.mid(b + 1);
}

// ---- The editors' events

void recipe_page::ing_flt_GotFocus(int n) {
    QLineEdit* e = editor(n);
    const bool placeholder =
        n == 3 ? e->text() == placeholders[n] : trim_blanks(e->text()) == placeholders[n];
    const auto take_placeholder_off = [&] {
        if (!placeholder) return;
        show_value_style(e);
        e->clear();
    };
    switch (n) {
    case 0:
    case 1:
        take_placeholder_off();
        set_ingred_font();
        e->end(false);
        if (n == 0)
            ListIngred_fill_qty();
        else
            ListIngred_fill_measure();
        break;
    case 2:
        if (shown(e)) {
            take_placeholder_off();
            ListIngred_fill();
        }
        set_ingred_font();
        break;
    default:
        take_placeholder_off();
        ListIngred->clear();
        ListIngred->hide();
        break;
    }
}

void recipe_page::ing_flt_Change(int n) {
    QLineEdit* e = editor(n);
    const QString t = trim_blanks(e->text());
    const QString was = trim_blanks(tag_of(e));
    const bool changed = t != was && t != placeholders[n];
    if (n != 2) {
        // A new typed line collects its quantity and measure without marking them.
        if (changed && (n == 3 || g().add_status != 4))
            ingred_chng[size_t(n)] = ingred_chng[4] = true;
        if (n == 3) set_ingred_font();
        return;
    }

    // The item: the line follows the stock item its name stands for while it is typed.
    if (open_line_ < 0 || size_t(open_line_) >= lite.size()) return;
    if (t.isEmpty() && was.isEmpty()) return;
    if (t == placeholders[2] && was.isEmpty()) return;
    if (changed) ingred_chng[2] = ingred_chng[4] = true;
    if (t == was && t != placeholders[2]) {
        // Back at the name it opened with: so is its link, if typing had changed it. A new line
        // is back at the name it was given, and at that name's stock item.
        if (!row_open_)
            link_open_line(stock_item_for_name(t));
        else if (tag_of(Check1[size_t(open_line_)]) != opened_ref_)
            link_open_line(short(opened_ref_.toInt()));
        return;
    }
    const QString before = e->text();
    if (shown(ListIngred) && tag_of(ListIngred) == QLatin1String("3")) ListIngred_fill();
    if (e->text() != before) return; // the list took an apostrophe out: that change has run
    link_open_line(stock_item_for_name(t));
}

void recipe_page::ing_flt_KeyDown(int n, int& key_code, int shift) {
    // Shift+Tab goes back a field (Tab goes on at its KeyPress); from the quantity it stays.
    if (key_code != 9 || !(shift & 1)) return;
    key_code = 0;
    if (n > 0) focus_editor(editor(n - 1));
}

void recipe_page::ing_flt_KeyPress(int n, int& key_ascii) {
    if (key_ascii == 9) {
        key_ascii = 0;
        if (n < 3) {
            focus_editor(editor(n + 1));
        } else {
            if (i_ingred >= 0 && size_t(i_ingred) < ingred.size()) ingred[size_t(i_ingred)]->show();
            Text1->setFocus(Qt::OtherFocusReason);
        }
    } else if (key_ascii == 13) {
        key_ascii = 0;
    }
}

void recipe_page::ing_flt_KeyUp(int n, int& key_code, int) {
    // Tab and Shift+Tab act at their press; Shift+Tab in the quantity is let go there.
    if (key_code == 9) return;
    QLineEdit* e = editor(n);
    int tab = 9;
    if (n == 3) {
        if (key_code == 13 || (key_code == 39 && e->cursorPosition() == e->text().size()))
            ing_flt_KeyPress(n, tab);
        else if (key_code == 37 && e->cursorPosition() == 0)
            focus_editor(editor(2));
        return;
    }
    // One move per key: an empty editor has its caret at both ends.
    if (key_code == 39 && e->cursorPosition() == e->text().size()) {
        focus_editor(editor(n + 1));
    } else if (key_code == 37 && e->cursorPosition() == 0) {
        if (n > 0) focus_editor(editor(n - 1));
    } else if (n < 2 ? shown(ListIngred) : (key_code == 38 || key_code == 13 || key_code == 40)) {
        ing_flt_keyhandler(key_code);
    }
}

void recipe_page::ing_flt_LostFocus(int n) {
    if (n < 3) {
        const QWidget* to = QApplication::focusWidget();
        if (to != ListIngred) ing_flt_updt(n + 1);
        return;
    }
    // The comment is stored as it is left.
    const QString t = trim_blanks(ing_flt_txtDesc->text());
    if (t != tag_of(ing_flt_txtDesc) && t != placeholders[3] && g().add_status != 4 && row_open_ &&
        update_ingred(r_ref_hld, {.comment = t}))
        set_tag_of(ing_flt_txtDesc, t);
    if (t.isEmpty()) show_placeholder(3);
    ingred_chng[3] = false;
    lf_validate();
}

void recipe_page::ing_flt_txtQty_MouseUp() {
    ListIngred_fill_qty();
    ing_flt_txtQty->raise();
}

void recipe_page::ing_flt_keyhandler(int key_code) {
    if (key_code == 40) {
        if (shown(ListIngred) && ListIngred->count() > 0) {
            ListIngred->setCurrentRow(0);
            ListIngred->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (key_code != 9 && key_code != 13) return;
    const int row = ListIngred->currentRow();
    if (row >= 0) {
        const QString entry = ListIngred->item(row)->text();
        const QString served = tag_of(ListIngred);
        if (served == QLatin1String("1"))
            ing_flt_txtQty->setText(trim_blanks(ing_flt_txtQty->text()) + QLatin1Char(' ') + entry);
        else if (served == QLatin1String("2"))
            ing_flt_txtMeasure->setText(entry);
        else
            ing_flt_txtItem->setText(entry);
        return;
    }
    // Nothing picked: the first entry is taken when it is the typed name, in the singular or
    // plural; any other name ends the edit.
    const QString t = trim_blanks(ing_flt_txtItem->text()).toUpper();
    const QString e = ListIngred->count() > 0 ? ListIngred->item(0)->text().toUpper() : QString();
    const QString et = trim_blanks(e);
    if (t == e || t == et + QLatin1Char('S') || et == t + QLatin1Char('S')) {
        if (!t.isEmpty()) {
            ListIngred_select(0);
        } else {
            ListIngred->hide();
            focus_editor(ing_flt_txtDesc);
        }
    } else {
        Text1->setFocus(Qt::OtherFocusReason);
    }
}

// ---- Storing a field

bool recipe_page::line_open() const {
    return ing_flt_txtQty->isVisible();
}

void recipe_page::store_field_in_hand() {
    const QWidget* f = QApplication::focusWidget();
    ing_flt_updt(f == ing_flt_txtItem ? 3 : f == ing_flt_txtMeasure ? 2 : 1);
}

void recipe_page::ing_flt_updt(int n) {
    if (!editors_open()) return;
    const app_state& s = g();
    if (n == 1 || n == 2) {
        QLineEdit* e = editor(n - 1);
        const QString t = trim_blanks(e->text());
        if (t != trim_blanks(tag_of(e)) && t != placeholders[n - 1] &&
            (n == 1 || s.add_status != 4)) {
            // Only into the row of the stored line open here; a new line has none yet.
            const bool stored =
                row_open_ && update_ingred(r_ref_hld, n == 1 ? ingred_fields{.qty = t}
                                                             : ingred_fields{.measure = t});
            if (n == 1 || stored) set_tag_of(e, t);
        }
        if (t.isEmpty()) show_placeholder(n - 1);
        ingred_chng[size_t(n - 1)] = false;
    } else if (n == 3) {
        QLineEdit* e = ing_flt_txtItem;
        const QString t = trim_blanks(e->text());
        if (e->text() != tag_of(e) && t != placeholders[2] && s.add_status != 4) {
            if (e->text().contains(QLatin1Char('\''))) {
                msg_box(QStringLiteral("Sorry - you can't put an apostrophe\rin the item name"),
                        ok_only, information, QStringLiteral("Tamblo info"), &w_);
                return;
            }
            const QString was = trim_blanks(tag_of(e));
            const short k = stock_item_for_name(t);
            if (t.size() > 1 && was.size() > 1) {
                // A new name stays linked as typed; the singular or plural of the old one is
                // stored now, any other with the line when the editors close.
                if (plural_of(t, was) && row_open_) update_ingred(r_ref_hld, {.item = t});
            } else if (k > 0) {
                paint_line(open_line_, lite_status(k));
                ingred[size_t(open_line_)]->setToolTip(get_status(k));
                set_tag_of(Check1[size_t(open_line_)], QString::number(k));
                if (row_open_ && update_ingred(r_ref_hld, {.item = t, .item_ref = k}))
                    line_committed(g().arcp, r_ref_hld);
            } else {
                lite[size_t(open_line_)]->setPixmap(page_bitmap(171));
                set_status_text(QLatin1Char('\'') + e->text() +
                                QStringLiteral("': Non-stock item"));
            }
        }
    }
    lf_validate();
}

// ---- The pick list

void recipe_page::place_list(QLineEdit* under, bool below) {
    set_tw_left(ListIngred, tw_left(Frame4) + tw_left(under) + px_to_twx(1));
    if (below)
        set_tw_top(ListIngred,
                   tw_top(Frame3) + tw_top(under) + tw_top(Frame4) + tw_height(under) - 10);
}

void recipe_page::ListIngred_fill_qty() {
    ListIngred->clear();
    const QChar quarter(0x00BC), half(0x00BD), three_quarters(0x00BE);
    ListIngred->addItems({quarter, QStringLiteral("1/3"), half, three_quarters,
                          QLatin1Char('1') + quarter, QStringLiteral("1 1/3"),
                          QLatin1Char('1') + half, QLatin1Char('1') + three_quarters});
    place_list(ing_flt_txtQty, true);
    const short size = g().fnt_hld;
    const long height = size == 12 ? 2600 : size == 10 ? 2000 : 1800;
    const long least = px_to_twx(size == 12 ? 44 : size == 10 ? 37 : 30);
    set_tw_height(ListIngred, height);
    set_tw_width(ListIngred, std::max(tw_width(ing_flt_txtQty), least));
    ListIngred->show();
    ListIngred->raise();
    set_tag_of(ListIngred, QStringLiteral("1"));
}

void recipe_page::ListIngred_fill_measure() {
    ListIngred->clear();
    ListIngred->addItems({QStringLiteral("tsp"), QStringLiteral("tbs"), QStringLiteral("cup"),
                          QStringLiteral("oz."), QStringLiteral("lb."), QStringLiteral("qt."),
                          QStringLiteral("can"), QStringLiteral("whole")});
    ListIngred->raise();
    ListIngred->show();
    place_list(ing_flt_txtMeasure, true);
    set_tw_width(ListIngred, tw_width(ing_flt_txtMeasure));
    set_tag_of(ListIngred, QStringLiteral("2"));
}

void recipe_page::ListIngred_fill() {
    ListIngred->clear();
    set_tag_of(ListIngred, QStringLiteral("3"));
    place_list(ing_flt_txtItem, false);
    set_tw_width(ListIngred, tw_width(ing_flt_txtItem));
    QString text = ing_flt_txtItem->text();
    if (text.contains(QLatin1Char('\''))) {
        msg_box(QStringLiteral("Sorry - you can't put an apostrophe\rin the item name"), ok_only,
                information, QStringLiteral("Tamblo info"), &w_);
        ing_flt_txtItem->setText(no_apos(text));
        return;
    }
    QString s = trim_blanks(text);
    // A plural finds the singular name too.
    if (s.size() > 2 && s.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) s.chop(1);
    if (!s.isEmpty())
        for (const auto& [key, name] : stock_items_beginning(s)) {
            auto* entry = new QListWidgetItem(name, ListIngred);
            entry->setData(Qt::UserRole, int(key));
        }
    ListIngred->setCurrentRow(-1);
    ListIngred->show();
    ListIngred->raise();
}

void recipe_page::ListIngred_select(int i) {
    app_state& s = g();
    if (i < 0 || i >= ListIngred->count() || open_line_ < 0) return;
    const QListWidgetItem* entry = ListIngred->item(i);
    const QVariant data = entry->data(Qt::UserRole);
    if (!data.isValid()) return; // a quantity or a unit is no stock item
    QLineEdit* e = ing_flt_txtItem;
    if (entry->text() != tag_of(e)) {
        const short item = short(data.toInt());
        s.cur_item = item;
        // Taken while its plural is typed, the name keeps the plural as typed.
        const QString typed = trim_blanks(e->text());
        QString name = entry->text();
        if (typed.toUpper() == trim_blanks(entry->text()).toUpper() + QLatin1Char('S'))
            name += typed.right(1);
        if (row_open_) {
            if (update_ingred(r_ref_hld, {.item = entry->text(), .item_ref = item})) {
                set_tag_of(Check1[size_t(open_line_)], QString::number(item));
                line_committed(g().arcp, r_ref_hld);
            }
        } else if (new_line_) {
            // A new line now adds this stock item; it stays new until it closes and is stored.
            s.add_status = 1;
            item_ref_hld = item;
            set_tag_of(Check1[size_t(open_line_)], QString::number(item));
        }
        set_lites(open_line_, lite_status(item));
        ingred[size_t(open_line_)]->setToolTip(get_status(item));
        e->setText(name);
        set_tag_of(e, name);
    }
    set_tag_of(ListIngred, QStringLiteral("4"));
    focus_editor(ing_flt_txtDesc);
    ing_flt_txtDesc->end(false);
    ListIngred->hide();
}

// Tab or a click takes the highlighted entry into the editor the list serves, a fraction after
// the quantity typed; Enter takes it alone.
void recipe_page::ListIngred_MouseUp() {
    int tab = 9;
    ListIngred_KeyPress(tab);
}

void recipe_page::ListIngred_KeyPress(int& key_ascii) {
    if (key_ascii != 9) return;
    // Tab is taken here: left to the list it would move the focus on again.
    key_ascii = 0;
    const int row = ListIngred->currentRow();
    const QString entry = row >= 0 ? ListIngred->item(row)->text() : QString();
    const QString served = tag_of(ListIngred);
    if (served == QLatin1String("1")) {
        if (row >= 0)
            ing_flt_txtQty->setText(trim_blanks(ing_flt_txtQty->text()) + QLatin1Char(' ') + entry);
        focus_editor(ing_flt_txtMeasure);
    } else if (served == QLatin1String("2")) {
        if (row >= 0) ing_flt_txtMeasure->setText(entry);
        focus_editor(ing_flt_txtItem);
    } else {
        ListIngred_select(row);
    }
}

void recipe_page::ListIngred_KeyUp(int& key_code, int) {
    if (key_code != 13) return;
    const int row = ListIngred->currentRow();
    if (tag_of(ListIngred) == QLatin1String("1")) {
        if (row >= 0) ing_flt_txtQty->setText(ListIngred->item(row)->text());
        focus_editor(ing_flt_txtMeasure);
        return;
    }
    int tab = 9;
    ListIngred_KeyPress(tab);
}

void recipe_page::ListIngred_KeyDown(int& key_code, int shift) {
    // Up from the first entry, or Shift+Tab, goes back to the editor the list serves.
    const bool back_tab = key_code == 9 && (shift & 1);
    if (!back_tab && (key_code != 38 || ListIngred->currentRow() != 0)) return;
    key_code = 0;
    ListIngred->setCurrentRow(-1);
    const QString served = tag_of(ListIngred);
    focus_editor(served == QLatin1String("1")   ? ing_flt_txtQty
                 : served == QLatin1String("2") ? ing_flt_txtMeasure
                                                : ing_flt_txtItem);
}

void recipe_page::ListIngred_LostFocus() {
    const QWidget* to = QApplication::focusWidget();
    const QString name = to ? to->objectName().toUpper() : QString();
    if (name.startsWith(QLatin1String("ING_FLT")) || name == QLatin1String("IMGSCRATCH") ||
        name == QLatin1String("IMGEDIT"))
        return;
    ing_flt_updt(tag_number(ListIngred));
}

// ---- Closing and storing a line

void recipe_page::lf_validate() {
    if (!editors_open()) return;
    const QWidget* to = QApplication::focusWidget();
    const QString name = to ? to->objectName().toUpper() : QString();
    if (name.startsWith(QLatin1String("ING_FLT")) || name == QLatin1String("LISTINGRED") ||
        name == QLatin1String("IMGSCRATCH") || name == QLatin1String("IMGEDIT"))
        return; // the edit goes on
    const QString item = trim_blanks(ing_flt_txtItem->text());
    if (item.isEmpty() || item == placeholders[2]) {
        const QString text = QStringLiteral("Please provide a name for your ingredient");
        const QString title = QStringLiteral("Ingredient name missing");
        // A typed new line (no stock name to go back to) may be given up here; the mode may
        // have been changed since by a command the line does not belong to.
        if (new_line_ && trim_blanks(tag_of(ing_flt_txtItem)).isEmpty()) {
            if (msg_box(text + QStringLiteral("\r(or hit CANCEL to cancel adding ingredient)"),
                        ok_cancel, information, title, &w_) == ans_cancel) {
                w_.grid().hide_line();
                ingred_remove();
                return;
            }
        } else {
            msg_box(text, ok_only, information, title, &w_);
            ing_flt_txtItem->setText(tag_of(ing_flt_txtItem));
        }
        focus_later(ing_flt_txtItem);
        return;
    }
    lf_finish();
    VScroll1->setEnabled(true);
}

void recipe_page::put_editors_away(bool read_tips) {
    closing_ = true;
    for (int n = 0; n < 4; ++n)
        editor(n)->hide();
    w_.grid().frmEditDel->hide();
    ListIngred->hide();
    closing_ = false;
    forget_arrival();
    set_tag_of(w_.grid().imgScratch, QStringLiteral("edit"));
    if (read_tips) {
        restore_lines();
        return;
    }
    set_line_colours(QColor(0, 0, 0));
    for (QLabel* l : ingred)
        l->show();
}

void recipe_page::lf_finish() {
    if (!editors_open()) return;
    const app_state& s = g();
    redraw_lock lock(&w_);
    put_editors_away();
    if (ingred_chng[4] && s.edit_mode == 3 && row_open_ && size_t(open_line_) < lite.size())
        ingred_updt(open_line_);
    if (new_line_) {
        const auto given = [this](int n) {
            const QString t = editor(n)->text();
            return t == placeholders[n] ? QStringLiteral(" ") : t;
        };
        // Nothing typed into a new line leaves no line behind.
        if (ingred_chng[4])
            add_ingred(given(2), given(0), given(1), given(3));
        else
            drop_new_line();
    }
    open_line_ = -1;
    row_open_ = false;
}

void recipe_page::ingred_updt(int i) {
    if (i < 0 || size_t(i) >= ingred.size()) return;
    const bool item_changed = ingred_chng[2];
    if (ingred_chng[4]) {
        if (item_changed && trim_blanks(ing_flt_txtItem->text()).isEmpty()) {
            msg_box(QStringLiteral("Please provide a name for your ingredient"), ok_only,
                    information, QStringLiteral("Ingredient name missing"), &w_);
            return;
        }
        // Every field changed and not yet stored, together.
        ingred_fields f;
        if (ingred_chng[0]) f.qty = open_text(0);
        if (ingred_chng[1]) f.measure = open_text(1);
        if (ingred_chng[2]) f.item = open_text(2);
        if (ingred_chng[3]) f.comment = open_text(3);
        if (row_open_ && (f.qty || f.measure || f.item || f.comment) &&
            update_ingred(r_ref_hld, f) && f.item)
            set_tag_of(ing_flt_txtItem, *f.item);
    }
    QString text = open_text(0);
    for (int n : {1, 2, 3}) {
        // The line shows what is stored: a long measure as cut.
        const QString part = n == 1 ? stored_measure(open_text(n)) : open_text(n);
        if (!part.isEmpty()) text = trim_blanks(text + QLatin1Char(' ') + part);
    }
    ingred_chng[0] = ingred_chng[1] = ingred_chng[2] = ingred_chng[3] = false;
    ingred[size_t(i)]->setText(text);
    // The text may now take more rows or fewer: the lines below follow.
    lay_out_lines();
    fit_text_height();
    show_scroll_bar();
    if (item_changed) {
        // The name after the counts: the stock item's, or the typed one without a stock item.
        QString name = get_ingred_name(tag_number(Check1[size_t(i)]));
        if (name.isEmpty()) name = trim_blanks(ing_flt_txtItem->text());
        const QString t = tag_of(ingred[size_t(i)]);
        const qsizetype a = t.indexOf(QLatin1Char('^'));
        const qsizetype b = a < 0 ? -1 : t.indexOf(QLatin1Char('^'), a + 1);
        set_tag_of(ingred[size_t(i)], (b < 0 ? QString() : t.left(b + 1)) + name);
    }
}

void recipe_page::ingred_del(int i) {
    if (i < 0 || size_t(i) >= ingred.size()) return;
    if (i_ingred > 0 && size_t(i_ingred) == ingred.size() - 1) --i_ingred;
    r_ref_hld = tag_number(lite[size_t(i)]);
    delete_ingred(r_ref_hld);
    line_committed(g().arcp, r_ref_hld);
    w_.grid().hide_line();
    set_recipe(g().arcp);
}

void recipe_page::ingred_remove() {
    if (new_line_) {
        // A new line was never stored: only its place on the page goes.
        drop_new_line();
        set_tag_of(w_.grid().imgScratch, QStringLiteral("edit"));
    } else {
        // The stored line open in the editors, whatever line was released on since.
        for (size_t k = 0; k < lite.size(); ++k)
            if (tag_number(lite[k]) == r_ref_hld && r_ref_hld != 0) {
                ingred_del(int(k));
                break;
            }
    }
    VScroll1->setEnabled(true);
}

void recipe_page::hide_editors() {
    closing_ = true;
    for (int n : {0, 1, 2})
        editor(n)->hide();
    set_tag_of(ing_flt_txtItem, QStringLiteral(" "));
    ing_flt_txtDesc->hide();
    ListIngred->hide();
    set_tag_of(ListIngred, QStringLiteral("4"));
    closing_ = false;
    forget_arrival();
    // A line hidden under the editors comes back; nothing is stored.
    if (open_line_ >= 0) restore_lines();
    open_line_ = -1;
    row_open_ = false;
    VScroll1->setEnabled(true);
}

void recipe_page::imgedit_Click() {
    app_state& s = g();
    const int line = open_line_ >= 0 ? open_line_ : index_id;
    if (line < 0 || size_t(line) >= lite.size()) return;
    // The open line is left and stored first, in its own mode: the item editor's mode set
    // before would close it as a new line.
    if (editors_open()) {
        Text1->setFocus(Qt::OtherFocusReason);
        lf_validate();
        if (editors_open()) return; // its name is missing: the line stays open
    }
    s.add_status = 5;
    s.cur_item = tag_number(Check1[size_t(line)]);
    const std::optional<ingred_row> row = ingred_of(tag_number(lite[size_t(line)]));
    if (!row) return;
    index_id = short(line);
    s.edit_mode = lite_status(row->item_ref) == 9 ? 5 : 3;
    open_item_editor(line_request(index_id));
}

} // namespace pt

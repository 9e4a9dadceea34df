#include "list_list.h"

#include "core/app_state.h"
#include "core/changes.h"
#include "core/clock.h"
#include "core/item_editor_opener.h"
#include "core/main_frame.h"
#include "core/shared.h"
#include "core/ui_font.h"
#include "lists/entry_store.h"
#include "lists/list_store.h"
#include "lists/shop_lists.h"
#include "platform/drag.h"
#include "platform/guards.h"
#include "platform/mouse_events.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <optional>

namespace pt {

namespace {
QPointer<list_list> open_manager;

constexpr long row_pitch = 380;
constexpr long lamp_on = 146, lamp_off = 145;

QColor page_rgb() {
    return QColor::fromRgb(QRgb(g().page_rgb));
}

// The label's top in a row that has been built or scrolled (not row 0 as built).
long label_top(int row) {
    return (g().fnt_hld == 9 ? 130 : 100) + row_pitch * row;
}

void paint(QWidget* w, const QColor& c) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

// A left click: the button goes up over the control it went down on.
void on_click(QWidget* w, std::function<void()> fn) {
    on_mouse(w, {.down = nullptr,
                 .move = nullptr,
                 .up =
                     [w, fn = std::move(fn)](int button, int, long x, long y) {
                         if (button == 1 && x >= 0 && y >= 0 && x < tw_width(w) && y < tw_height(w))
                             fn();
                     },
                 .dbl_click = nullptr});
}
} // namespace

list_list* list_manager() {
    return open_manager.data();
}

list_list& show_list_manager(main_frame& owner) {
    list_list* m = list_manager();
    if (!m) {
        m = new list_list(owner);
        m->Form_Load();
    }
    m->show();
    m->raise();
    return *m;
}

// An owned tool window: the window manager keeps it above the main window, which a press that
// starts a drag raises, so that the rows stay in reach for the drop.
list_list::list_list(main_frame& owner) : QWidget(&owner, Qt::Tool), w_(owner) {
    setObjectName(QStringLiteral("list_list"));
    setWindowTitle(QStringLiteral("Shopping lists"));
    setWindowIcon(app_icon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ui_font(8.25));
    setFixedSize(pixels_x(2775), pixels_y(1860));
    open_manager = this;

    make_row(0);

    frmCreateList = named(new QFrame(this), QStringLiteral("frmCreateList"));
    set_tw_geometry(frmCreateList, 0, 0, 2535, 1575);
    frmCreateList->setAccessibleName(QStringLiteral("No shopping lists"));
    txtCreateList = named(new QLabel(frmCreateList), QStringLiteral("txtCreateList"));
    set_tw_geometry(txtCreateList, 105, 150, 2280, 1290);
    txtCreateList->setFrameStyle(QFrame::Box | QFrame::Plain);
    txtCreateList->setWordWrap(true);
    txtCreateList->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtCreateList->setCursor(Qt::PointingHandCursor);
    txtCreateList->setAccessibleName(QStringLiteral("Start a new list"));
    on_click(txtCreateList, [this] { txtCreateList_Click(); });
    frmCreateList->hide();

    VScroll1 = named(new QScrollBar(Qt::Vertical, this), QStringLiteral("VScroll1"));
    set_tw_geometry(VScroll1, 2544, 15, 216, 1560);
    VScroll1->setAccessibleName(QStringLiteral("Scroll the lists"));
    VScroll1->setRange(0, 0);
    VScroll1->setEnabled(false);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    StatusBar1 = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setAutoFillBackground(true); // rows scrolled under it stay hidden
    set_tw_geometry(StatusBar1, 0, 1575, 2775, 285);
    StatusBar1_panel = named(new QLabel(StatusBar1), QStringLiteral("StatusBar1_panel1"));
    StatusBar1->addWidget(StatusBar1_panel);

    // The rows follow the lists.
    changes& n = w_.notice();
    const auto refill = [this] {
        frmCreateList->hide();
        list_clear();
        list_fill();
    };
    connect(&n, &changes::list_added, this, refill);
    connect(&n, &changes::list_deleted, this, refill);
    connect(&n, &changes::list_renamed, this,
            [this](short list, const QString& name) { name_rows(list, name); });
}

list_list::~list_list() {
    if (open_manager == this) open_manager = nullptr;
}

// Element i of the row arrays; a loaded element copies element 0's font, size and pointer.
void list_list::make_row(int i) {
    auto* shape = named(new QFrame(this), indexed("frm_list", i));
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* lamp = named(new QLabel(this), indexed("pct_list", i));
    auto* label = named(new QLabel(this), indexed("lbl_list", i));
    if (i == 0) {
        set_tw_geometry(shape, 75, 80, 2400, 300);
        set_tw_geometry(lamp, 105, 105, 240, 240);
        set_tw_geometry(label, 465, 120, 2000, 220);
    } else {
        set_tw_geometry(shape, 75, 0, tw_width(frm_list[0]), tw_height(frm_list[0]));
        set_tw_geometry(lamp, 105, 0, tw_width(pct_list[0]), tw_height(pct_list[0]));
        set_tw_geometry(label, tw_left(lbl_list[0]), 0, tw_width(lbl_list[0]),
                        tw_height(lbl_list[0]));
        label->setFont(lbl_list[0]->font());
    }
    lamp->setAlignment(Qt::AlignCenter);
    for (QWidget* c : {static_cast<QWidget*>(lamp), static_cast<QWidget*>(label)}) {
        c->setCursor(Qt::PointingHandCursor);
        set_drop_target(
            c, {.DragOver = [this, i](QWidget* src, long x, long y,
                                      int state) { lbl_list_DragOver(i, src, x, y, state); },
                .DragDrop = [this, i](QWidget* src, long x,
                                      long y) { lbl_list_DragDrop(i, src, x, y); }});
    }
    on_click(label, [this, i] { lbl_list_Click(i); });
    on_click(lamp, [this, i] { pct_list_Click(i); });
    frm_list.push_back(shape);
    pct_list.push_back(lamp);
    lbl_list.push_back(label);
}

QString list_list::tag(int index) const {
    return lbl_list[size_t(index)]->property("Tag").toString().trimmed();
}

void list_list::paint_row(int index, const QColor& c) {
    if (index < 0 || size_t(index) >= lbl_list.size()) return;
    for (QWidget* p : std::initializer_list<QWidget*>{
             frm_list[size_t(index)], lbl_list[size_t(index)], pct_list[size_t(index)]})
        paint(p, c);
}

void list_list::light(int index, bool lit) {
    QLabel* lamp = pct_list[size_t(index)];
    lamp->setPixmap(bitmap(lit ? lamp_on : lamp_off));
    lamp->setProperty("lit", lit);
    lamp->setAccessibleName(lbl_list[size_t(index)]->text() +
                            (lit ? QStringLiteral(": shown") : QStringLiteral(": not shown")));
}

void list_list::Form_Load() {
    pct_list[0]->setPixmap(bitmap(lamp_off));
    list_fill();
    StatusBar1_panel->setText(QStringLiteral("Drag and drop stock items on any list"));
    StatusBar1_panel->setMinimumWidth(pixels_x(2800));
}

void list_list::list_fill() {
    const app_state& s = g();
    const QColor page = page_rgb();
    paint(frm_list[0], page);
    paint(lbl_list[0], page);
    paint(pct_list[0], page);
    QFont f = lbl_list[0]->font();
    f.setPointSize(s.fnt_hld == 9 ? 9 : 10);
    lbl_list[0]->setFont(f);

    const std::vector<list_row> lists = lists_by_name();
    const int n = int(lists.size());

    // Row 0 as built, its lamp too: a scroll may have moved it.
    set_tw_top(frm_list[0], 80);
    set_tw_top(pct_list[0], px_to_twy(7));
    // The larger sizes want one pixel more than the design height; set, not added at each fill.
    set_tw_height(lbl_list[0], 220 + (s.fnt_hld > 9 ? px_to_twy(1) : 0));
    set_tw_top(lbl_list[0], px_to_twy(s.fnt_hld == 9 ? 8 : 6));
    set_tw_left(lbl_list[0], px_to_twx(31));

    const auto set_label = [this](int i, const QString& text, const QString& key) {
        QLabel* label = lbl_list[size_t(i)];
        label->setText(text);
        label->setProperty("Tag", key);
        frm_list[size_t(i)]->setAccessibleName(text);
        // The rows that stand for no single list are set apart.
        QFont lf = label->font();
        lf.setItalic(key == QLatin1String("0") || key == QLatin1String("-1"));
        label->setFont(lf);
    };

    if (n == 0) {
        paint(frmCreateList, page);
        paint(txtCreateList, page);
        txtCreateList->setText(
            QStringLiteral("No shopping lists:\r\n\r\nClick here to start a new list"));
        set_point_size(txtCreateList, s.fnt_hld);
        frmCreateList->show();
        frmCreateList->raise();
        set_label(0, QStringLiteral("Create a shopping list"), QStringLiteral("-1"));
        light(0, false);
    } else {
        set_label(0, lists[0].name.trimmed(), QString::number(lists[0].key));
        light(0, lists[0].key == s.alist && !s.show_all);
        pct_list[0]->raise();
        pct_list[0]->show();
    }

    if (n >= 2) {
        for (int i = 1; i <= n; ++i) {
            make_row(i);
            paint_row(i, page);
            set_tw_top(frm_list[size_t(i)], 80 + row_pitch * i);
            set_tw_top(pct_list[size_t(i)], 110 + row_pitch * i);
            set_tw_top(lbl_list[size_t(i)], label_top(i));
            if (i == n)
                set_label(i, QStringLiteral("All"), QStringLiteral("0"));
            else
                set_label(i, lists[size_t(i)].name.trimmed(),
                          QString::number(lists[size_t(i)].key));
            light(i, i == n ? s.show_all : lists[size_t(i)].key == s.alist && !s.show_all);
            for (QWidget* c : std::initializer_list<QWidget*>{
                     frm_list[size_t(i)], pct_list[size_t(i)], lbl_list[size_t(i)]})
                c->show();
            pct_list[size_t(i)]->raise();
            lbl_list[size_t(i)]->raise();
        }
    }

    VScroll1->setEnabled(n >= 4);
    {
        // The bar keeps the user's place, within its new range, and the rows stand where it says.
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setRange(0, n >= 4 ? n - 3 : 0);
    }
    if (VScroll1->value() > 0) VScroll1_Change();
    // The notice and the status bar stand over the rows.
    if (frmCreateList->isVisible()) frmCreateList->raise();
    VScroll1->raise();
    StatusBar1->raise();
}

void list_list::list_clear() {
    while (lbl_list.size() > 1) {
        delete frm_list.back();
        delete pct_list.back();
        delete lbl_list.back();
        frm_list.pop_back();
        pct_list.pop_back();
        lbl_list.pop_back();
    }
}

void list_list::set_list(short list_id) {
    if (list_id < 0) return;
    const bool all = g().show_all;
    for (size_t i = 0; i < lbl_list.size(); ++i) {
        const QString t = tag(int(i));
        light(int(i), all ? t == QLatin1String("0") : t.toInt() == list_id);
    }
}

void list_list::name_rows(short list_key, const QString& name) {
    for (size_t i = 0; i < lbl_list.size(); ++i) {
        if (tag(int(i)) != QString::number(list_key)) continue;
        lbl_list[i]->setText(name.trimmed());
        frm_list[i]->setAccessibleName(name.trimmed());
        light(int(i), pct_list[i]->property("lit").toBool());
    }
}

void list_list::set_page_colour(const QColor& c) {
    for (size_t i = 0; i < pct_list.size(); ++i)
        paint_row(int(i), c);
}

void list_list::lbl_list_Click(int index) {
    choose_row(index, true);
}

void list_list::pct_list_Click(int index) {
    choose_row(index, false);
}

void list_list::choose_row(int index, bool label) {
    app_state& s = g();
    // A click on the label shows the hourglass and holds the main window's drawing.
    std::optional<hourglass> busy;
    std::optional<redraw_lock> hold;
    if (label) {
        busy.emplace();
        hold.emplace(&w_);
    }
    const QString t = tag(index);
    if (t == QLatin1String("-1")) {
        // The name-entry window is the user's: no hourglass over it, the drawing going on.
        hold.reset();
        busy.reset();
        w_.lists().new_list();
        close();
    } else {
        w_.choose_list(t);
    }
    s.lv_l_not_r = true;
    w_.l_r_refresh();
    if (t == QLatin1String("-1")) return;
    for (size_t i = 0; i < pct_list.size(); ++i)
        light(int(i), false);
    if (size_t(index) < pct_list.size()) light(index, true);
}

void list_list::lbl_list_DragDrop(int index, QWidget* source, long, long) {
    // Only a stock item dragged from the stock tree goes onto a list.
    const bool stock_item = source && source->objectName() == QLatin1String("drag_label_tree");
    if (stock_item && g().tv_l_not_r) drop_handle(short(tag(index).toInt()));
    paint_row(index, page_rgb());
}

void list_list::lbl_list_DragOver(int index, QWidget* source, long, long, int state) {
    if (!source || source->objectName() != QLatin1String("drag_label_tree")) return;
    if (state == vb_enter) paint_row(index, palette().color(QPalette::Active, QPalette::Mid));
    if (state == vb_leave) paint_row(index, page_rgb());
}

void list_list::drop_handle(short list_id) {
    app_state& s = g();
    // The "Create a shopping list" row names no list: what the grid says when there is none.
    if (list_id < 0) {
        if (s.alist < 0) w_.lists().stock_to_list(s.cur_item);
        return;
    }
    if (w_.lists().chck_item(s.cur_item, list_id)) return;
    if (list_id != 0) {
        s.add_status = 3;
        w_.lists().add_item(fresh_entry(list_id, s.cur_item, now()), false);
        return;
    }
    s.cur_groc = -1;
    s.add_status = 2;
    s.edit_mode = 1;
    drop_list = 0;
    // The item editor in mode 1, where the user picks the lists.
    open_item_editor(item_edit_request::from_state());
}

void list_list::txtCreateList_Click() {
    w_.lists().new_list();
    close();
}

void list_list::VScroll1_Change() {
    const int v = VScroll1->value();
    for (size_t i = 0; i < lbl_list.size(); ++i)
        place_row(int(i), v);
}

void list_list::place_row(int i, int v) {
    const long row = i - v;
    set_tw_top(frm_list[size_t(i)], 80 + row_pitch * row);
    set_tw_top(pct_list[size_t(i)], 110 + row_pitch * row);
    set_tw_top(lbl_list[size_t(i)], label_top(int(row)));
}

void list_list::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // Gone from the loaded windows at once, as an unloaded window is; Qt deletes it later.
    setObjectName(QString());
    if (open_manager == this) open_manager = nullptr;
    w_.Toolbar1->set_value(3, 0);
    w_.mnu_tools_listlist->setChecked(false);
    // The main window takes input again, its focus back where the user left it, as after any
    // other window: not on the grid, whose Delete removes an entry at once, nor in the body.
    if (isActiveWindow()) w_.activateWindow();
}

void list_list::closeEvent(QCloseEvent* e) {
    Form_Unload();
    e->accept();
}

} // namespace pt

#include "recipe_page.h"

#include "core/app_state.h"
#include "core/artwork.h"
#include "core/changes.h"
#include "core/main_frame.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "core/shared.h"
#include "lists/list_grid.h"
#include "platform/boxes.h"
#include "platform/guards.h"
#include "platform/key_events.h"
#include "platform/mouse_events.h"
#include "platform/pictures.h"
#include "platform/text_entry.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "recipes/line_tags.h"
#include "recipes/recipe_geometry.h"
#include "recipes/recipe_store.h"
#include "recipes/recipe_text.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_store.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <optional>

namespace pt {

namespace {
// A word of the line's text is wider than the line: the text cannot wrap there.
bool word_too_wide(const QLabel* line) {
    const QFontMetrics fm(line->font());
    const int room = line->contentsRect().width();
    const QStringList words = line->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& w) { return fm.horizontalAdvance(w) > room; });
}

// How a type's rows stand: the height of one row and the step from row to row, in pixels, as
// text wrapped in a label is drawn.
struct row_metrics {
    explicit row_metrics(const QLabel* line)
        : font(line->font()), fm(line->fontMetrics()), one(height_of(QStringLiteral("x"))) {
        QString ten = QStringLiteral("x");
        for (int n = 1; n < 10; ++n)
            ten += QStringLiteral("\nx");
        step = (height_of(ten) - one) / 9.0;
    }
    int height_of(const QString& text) const {
        return fm
            .boundingRect(QRect(0, 0, 1 << 20, 1 << 20),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
            .height();
    }
    QFont font;
    QFontMetrics fm;
    int one;
    double step = 0;
};

// A line's text as its label draws it at its width: the rows it wraps onto, their height and the
// height of one row, in pixels.
struct wrapped_text {
    long rows, height, row;
};
wrapped_text wrapped(const QLabel* line, const row_metrics& type) {
    const int width = line->contentsRect().width();
    const QRect whole =
        type.fm.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line->text());
    // A word too wide for the line is drawn cut in one row.
    if (width <= 0 || (whole.width() > width && word_too_wide(line)))
        return {1, type.fm.height(), type.fm.height()};
    const long rows = type.step > 0 ? 1 + round_even((whole.height() - type.one) / type.step) : 1;
    return {std::max(1L, rows), whole.height(), type.fm.height()};
}

// An ingredient line's text. A word wider than the line (a long name without blanks) cannot wrap:
// the text is cut with an ellipsis at the line's right edge, and its tooltip shows it whole.
class line_label : public QLabel {
  public:
    using QLabel::QLabel;
    bool cut_off() const { return word_too_wide(this); }

  protected:
    void paintEvent(QPaintEvent* e) override {
        if (!cut_off()) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        const QRect r = contentsRect();
        p.drawText(r, int(alignment() & ~Qt::AlignJustify),
                   QFontMetrics(font()).elidedText(text(), Qt::ElideRight, r.width()));
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip && cut_off()) {
            const QString status = toolTip();
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(),
                               status.isEmpty() ? text() : text() + QLatin1Char('\n') + status,
                               this);
            return true;
        }
        return QLabel::event(e);
    }
};
} // namespace

recipe_page::recipe_page(main_frame& w, QWidget* parent) : w_(w) {
    QWidget* c = parent;
    // A viewport and the content it scrolls.
    Frame4 = named(new QFrame(c), QStringLiteral("Frame4"));
    Frame4->setFrameShape(QFrame::StyledPanel);
    Frame4->setAutoFillBackground(true);
    Frame3 = named(new QFrame(Frame4), QStringLiteral("Frame3"));
    Frame3->setAutoFillBackground(true);
    title = named(new QLineEdit(Frame3), QStringLiteral("title"));
    title->setAccessibleName(QStringLiteral("Recipe title"));
    keep_controls_out(title);
    title->setFrame(false);
    {
        QFont f = title->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        title->setFont(f);
    }
    Text1 = named(new QTextEdit(Frame3), QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Recipe instructions"));
    ingred.push_back(named(new line_label(Frame3), QStringLiteral("ingred[0]")));
    lite.push_back(named(new QLabel(Frame3), QStringLiteral("lite[0]")));
    Check1.push_back(named(new QLabel(Frame3), QStringLiteral("Check1[0]")));
    ingred[0]->setWordWrap(true);
    // A wrapped line's first row stands level with its light, however many rows follow.
    ingred[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ingred[0]->setAutoFillBackground(true);
    lite[0]->setAutoFillBackground(true);
    lite[0]->setAccessibleName(QStringLiteral("Status light"));
    Check1[0]->setAccessibleName(QStringLiteral("Buy it"));
    auto flt = [&](const char* name, const char* acc) {
        auto* e = named(new QLineEdit(Frame3), QLatin1String(name));
        e->setAccessibleName(QLatin1String(acc));
        keep_controls_out(e);
        e->hide();
        return e;
    };
    ing_flt_txtQty = flt("ing_flt_txtQty", "Quantity");
    ing_flt_txtMeasure = flt("ing_flt_txtMeasure", "Measure");
    ing_flt_txtDesc = flt("ing_flt_txtDesc", "Comment");
    ing_flt_txtItem = flt("ing_flt_txtItem", "Item");
    insert_ingred = named(new QLabel(Frame3), QStringLiteral("insert_ingred"));
    insert_ingred->setAccessibleName(QStringLiteral("Insertion marker"));
    insert_ingred->hide();
    // The pick list stands over the page's edge when the line is near it.
    ListIngred = named(new QListWidget(c), QStringLiteral("ListIngred"));
    ListIngred->setAccessibleName(QStringLiteral("Ingredient choices"));
    ListIngred->hide();
    VScroll1 = named(new QScrollBar(Qt::Vertical, c), QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(QStringLiteral("Scroll recipe page"));
    VScroll1->hide();
    cover(true);

    set_tw_geometry(VScroll1, 0, 0, px_to_twx(17), px_to_twy(100));
    set_tw_geometry(title, px_to_twx(20), px_to_twy(10), px_to_twx(200), px_to_twy(22));
    set_tw_geometry(Text1, px_to_twx(20), 1000, px_to_twx(200), px_to_twy(100));
    set_tw_geometry(lite[0], px_to_twx(20), px_to_twy(40), px_to_twx(16), px_to_twy(16));
    set_tw_geometry(Check1[0], px_to_twx(40), px_to_twy(41), px_to_twx(16), px_to_twy(16));
    set_tw_geometry(ingred[0], px_to_twx(60), px_to_twy(40), px_to_twx(200), px_to_twy(20));

    // Until a recipe is shown the page names none and takes no edits.
    set_tag(title, QStringLiteral("-1"));
    set_tag(Text1, QStringLiteral("clean"));
    title->setReadOnly(true);
    Text1->setReadOnly(true);
    Text1->setAcceptRichText(false);
    VScroll1->setRange(0, 100);
    connect(title, &QLineEdit::textChanged, this, [this] { title_Change(); });
    connect(Text1, &QTextEdit::textChanged, this, [this] { Text1_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    title->installEventFilter(this);
    Text1->installEventFilter(this);
    on_keys(Text1,
            {.down = [this](int& k, int sh) { Text1_KeyDown(k, sh); }, .press = {}, .up = {}});
    wire_editors();
    wire_line(0);
    wire_drops();

    // The lines of an item follow its status; their words name its category.
    changes& n = w_.notice();
    connect(&n, &changes::item_status, this, &recipe_page::relight_item_lines);
    connect(&n, &changes::item_renamed, this, &recipe_page::unlink_item_lines);
    connect(&n, &changes::line_changed, this, &recipe_page::follow_line);
    // A moved recipe is the one the page shows next.
    connect(&n, &changes::recipe_moved, this, [this](short recipe) { set_recipe(recipe); });
    connect(&n, &changes::category_renamed, this, [this](short cat) {
        for (const auto& [text, item] : recipe_lines_in_category(g().arcp, cat)) {
            const QString tip = text + QStringLiteral(" - ") + get_status(item);
            for (size_t i = 0; i < Check1.size() && i < ingred.size(); ++i)
                if (tag(Check1[i]) == QString::number(item)) ingred[i]->setToolTip(tip);
        }
    });
}

void recipe_page::relight_item_lines(short item, short code) {
    const QString key = QString::number(item);
    QString tip;
    for (size_t i = 0; i < Check1.size() && i < lite.size(); ++i) {
        if (!Check1[i] || tag(Check1[i]) != key) continue;
        set_lites(int(i), code);
        if (i >= ingred.size()) continue;
        if (code == 9) {
            // Keys are reused: the line must not keep the key of the item that is gone.
            set_tag(Check1[i], QStringLiteral("-1"));
            ingred[i]->setToolTip(QStringLiteral("Non-stock item"));
            continue;
        }
        // The words a page load gives the line.
        if (tip.isEmpty()) tip = get_ttt(item);
        ingred[i]->setToolTip(tip);
    }
}

void recipe_page::unlink_item_lines(short item, const QString& name) {
    const QString key = QString::number(item);
    for (size_t i = 0; i < Check1.size() && i < lite.size(); ++i) {
        if (tag(Check1[i]) != key) continue;
        set_tag(Check1[i], QStringLiteral("-1"));
        lite[i]->setPixmap(page_bitmap(171));
        Check1[i]->setPixmap(page_bitmap(113));
        Check1[i]->setEnabled(true);
        if (i < ingred.size()) ingred[i]->setToolTip(name + QStringLiteral(" :: Not listed"));
    }
}

void recipe_page::follow_line(short recipe, short line) {
    if (own_line_ || recipe != g().arcp) return;
    const std::optional<ingred_row> row = ingred_of(line);
    if (!row) return;
    const QString key = QString::number(line);
    for (size_t i = 0; i < lite.size() && i < Check1.size(); ++i) {
        if (tag(lite[i]) != key) continue;
        if (row->item_ref < 0) {
            // Cut loose from its stock item: a non-stock line.
            set_lites(int(i), 9);
            if (i < ingred.size()) ingred[i]->setToolTip(QStringLiteral("Non-stock item"));
            set_tag(Check1[i], QStringLiteral("-1"));
            continue;
        }
        set_lites(int(i), lite_status(row->item_ref));
        if (i < ingred.size()) ingred[i]->setToolTip(get_ttt(row->item_ref));
        set_tag(Check1[i], QString::number(row->item_ref));
    }
}

void recipe_page::line_committed(short recipe, short line) {
    const bool was = own_line_;
    own_line_ = true;
    emit w_.notice().line_changed(recipe, line);
    own_line_ = was;
}

void recipe_page::focus_page() {
    Text1->setFocus();
}

void recipe_page::fit_line_editors() {
    const double fw = double(tw_width(Frame4) - px_to_twx(106));
    const std::pair<QWidget*, double> shares[] = {{ing_flt_txtQty, 0.124},
                                                  {ing_flt_txtMeasure, 0.24},
                                                  {ing_flt_txtDesc, 0.28},
                                                  {ing_flt_txtItem, 0.3}};
    for (const auto& [editor, share] : shares)
        set_tw_width(editor, long(fw * share));
}

void recipe_page::make_drag_label(QWidget* parent) {
    drag_label_ingred = named(new QLabel(parent), QStringLiteral("drag_label_ingred"));
    drag_label_ingred->hide();
}

void recipe_page::load() {
    set_tag(w_.Frame1, QStringLiteral("clean"));
    ingred_chng = {};
    insert_ingred->setPixmap(page_bitmap(166));
    ing_flt_left = px_to_twx(86);
}

void recipe_page::set_page_colour(const QColor& c) {
    for (QWidget* p :
         std::initializer_list<QWidget*>{Frame4, Frame3, ingred[0], lite[0], Text1, title})
        paint_page(p, c);
}

void recipe_page::set_text_size(short size) {
    for (QWidget* c : std::initializer_list<QWidget*>{ListIngred, ingred[0], Text1})
        set_point_size(c, size);
    for (QLineEdit* e : {ing_flt_txtQty, ing_flt_txtMeasure, ing_flt_txtItem, ing_flt_txtDesc}) {
        set_point_size(e, size);
        set_tw_height(e, 50);
    }
    set_point_size(ListIngred, size);
}

long recipe_page::line_count() const {
    return (w_.control_count() - w_.ctl_ct_hld) / 3;
}

void recipe_page::refit_lines(short size) {
    for (QLabel* line : ingred)
        set_point_size(line, size);
    lay_out_lines();
    if (tw_top(Frame3) + tw_top(Text1) < tw_height(Frame4) - px_to_twy(13))
        set_tw_height(Text1, tw_height(Frame4) - (tw_top(Frame3) + tw_top(Text1)) - 200);
    else
        set_tw_height(Text1, px_to_twy(16));
    set_tw_top(Frame3, 0);
}

void recipe_page::place_below_toolbar(long a, long b) {
    set_tw_top(VScroll1, px_to_twx(75 + b));
    set_tw_top(Frame4, px_to_twx(73 + a));
}

void recipe_page::fit_height(long avail_px, long e) {
    const long h = std::max(0L, px_to_twy(avail_px - (e + 81)));
    set_tw_height(Frame3, h);
    set_tw_height(Frame4, h);
    set_tw_height(VScroll1, h);
}

void recipe_page::follow_grid(long left, long width) {
    set_tw_left(Frame4, left);
    set_tw_width(Frame4, width);
    set_tw_width(Frame3, width);
}

void recipe_page::fit_width() {
    lay_out_lines();
    fit_line_editors();
}

void recipe_page::lay_out_lines() {
    const long page_w = tw_width(Frame4);
    const long line_w = std::max(0L, page_w - px_to_twx(80));
    const bool big = g().fnt_hld == 12;
    // A page without lines keeps its hidden template line where the load put it.
    const size_t n =
        line_tags::shown(lite[0]) ? std::min({ingred.size(), lite.size(), Check1.size()}) : 0;
    if (n == 0) set_tw_width(ingred[0], line_w);
    // Each line takes the rows its text wraps onto at its width, and the next line starts below
    // its last row.
    added_lines = 0;
    long y = 40;
    std::optional<row_metrics> type;
    for (size_t i = 0; i < n; ++i) {
        QLabel* line = ingred[i];
        set_tw_width(line, line_w);
        if (!type || type->font != line->font()) type.emplace(line);
        const wrapped_text text = wrapped(line, *type);
        const long margin = level_margin(text.row, big);
        line->setContentsMargins(0, int(margin), 0, 0);
        const long room = line_room(text.rows, margin + text.height, big);
        const line_tops at = tops_at(y, big);
        set_tw_top(line, at.text);
        set_tw_height(line, px_to_twy(room));
        set_tw_top(lite[i], at.light);
        set_tw_top(Check1[i], at.box);
        added_lines += text.rows - 1;
        y += room;
    }
    set_tw_top(Text1, body_top(long(n), added_lines, big, px_to_twy(y)));
    set_tw_width(Text1, page_w - px_to_twx(40));
    set_tw_width(title, page_w - px_to_twx(40));
    follow_open_line();
}

void recipe_page::follow_open_line() {
    if (!editors_open() || open_line_ < 0 || size_t(open_line_) >= ingred.size()) return;
    const long top = tw_top(ingred[size_t(open_line_)]);
    for (int k = 0; k < 4; ++k)
        set_tw_top(editor(k), top);
    set_tw_top(w_.grid().frmEditDel, top + tw_top(Frame4) + tw_top(Frame3));
}

void recipe_page::place_scroll_bar(long right) {
    set_tw_left(VScroll1, right - tw_width(VScroll1));
}

void recipe_page::scroll_to_top() {
    set_tw_top(Frame3, 0);
    VScroll1->setValue(0);
}

void recipe_page::fit_text_height() {
    // Where the body stands in the viewport: on a scrolled page Frame3 stands above it.
    const long y = tw_top(Text1) + tw_top(Frame3);
    if (tw_height(Frame4) - px_to_twy(13) > y)
        set_tw_height(Text1, tw_height(Frame4) - y - px_to_twy(13));
    else
        set_tw_height(Text1, px_to_twy(16));
}

void recipe_page::set_tabstops() {
    for (QWidget* c : std::initializer_list<QWidget*>{
             ing_flt_txtQty, ing_flt_txtMeasure, ing_flt_txtItem, ing_flt_txtDesc, Text1, title,
             VScroll1, insert_ingred, ListIngred, Check1[0], lite[0], ingred[0]})
        click_focus_only(c);
}

void recipe_page::unload() {
    store_open_line();
    save_edits();
}

bool recipe_page::edited() const {
    return tag(Text1) == QLatin1String("edited") || tag(w_.Frame1) == QLatin1String("edited");
}

bool recipe_page::in_use() const {
    if (editors_open()) return true;
    // The window's own focus child: the page stays in use while another window is in front,
    // not once it is hidden, which leaves that child in place while the window is not active.
    const QWidget* f = title->window()->focusWidget();
    return f && f->isVisible() && (f == title || f == Text1 || Text1->isAncestorOf(f));
}

void recipe_page::store_page() {
    close_open_line();
    save_edits();
}

void recipe_page::save_edits() {
    if (edited() && !w_.showing_stored) edit_updt();
}

bool recipe_page::has_recipe() const {
    return tag(title).trimmed().toLong() >= 1;
}

void recipe_page::drop_lines() {
    // Hidden, not deleted: a line's own key or click may be what shows the page again.
    for (size_t j = ingred.size(); j-- > 1;)
        put_line_aside(j);
    ingred.resize(1);
    lite.resize(1);
    Check1.resize(1);
    new_line_ = false;
}

void recipe_page::put_line_aside(size_t j) {
    for (QLabel* c : {ingred[j], lite[j], Check1[j]})
        c->hide();
    if (spare_lines_.size() <= j) spare_lines_.resize(j + 1, {nullptr, nullptr, nullptr});
    spare_lines_[j] = {ingred[j], lite[j], Check1[j]};
}

void recipe_page::add_line_controls(long j) {
    // A new line takes the template line's place across the page, type and colours. The controls
    // a line of this index had before are taken again, blank, as new ones would come.
    const size_t at = size_t(j);
    const bool spare = at < spare_lines_.size() && spare_lines_[at][0];
    auto copy = [&](QLabel* from, const char* name, int part) {
        QLabel* c = nullptr;
        if (spare) {
            c = std::exchange(spare_lines_[at][size_t(part)], nullptr);
            // The line's text is set by the caller; cleared, the label would make its text
            // machinery again.
            if (part == 0)
                c->setText(QString());
            else
                c->clear();
            c->setToolTip(QString());
            c->setProperty("Tag", QVariant());
            c->setEnabled(true);
            c->raise();
        } else {
            c = from == ingred[0] ? new line_label(Frame3) : new QLabel(Frame3);
            named(c, indexed(name, int(j)));
        }
        c->setFont(from->font());
        c->setPalette(from->palette());
        c->setAutoFillBackground(from->autoFillBackground());
        c->setWordWrap(from->wordWrap());
        c->setAlignment(from->alignment());
        c->setAccessibleName(from->accessibleName());
        set_tw_left(c, tw_left(from));
        set_tw_width(c, tw_width(from));
        set_tw_height(c, tw_height(from));
        return c;
    };
    ingred.push_back(copy(ingred[0], "ingred", 0));
    lite.push_back(copy(lite[0], "lite", 1));
    Check1.push_back(copy(Check1[0], "Check1", 2));
    if (!spare) wire_line(int(j));
}

void recipe_page::set_body_border(bool help) {
    Text1->setFrameShape(help ? QFrame::Box : QFrame::NoFrame);
}

void recipe_page::open_recipe(short r_key) {
    const int scrolled = VScroll1->value();
    VScroll1->setValue(0);
    try {
        set_recipe(r_key);
    } catch (...) {
        // Refused, the page keeps its recipe and stands where the user left it.
        VScroll1->setValue(scrolled);
        throw;
    }
}

void recipe_page::rename_recipe(const QString& name) {
    title->setText(name);
    edit_updt();
}

void recipe_page::set_recipe(short r_key) {
    app_state& s = g();
    // What was typed on the page is stored under its own recipe before the page goes: the title's
    // Tag names that recipe until the page shows the next one (the find window, a new recipe,
    // a moved recipe or the page colour: the focus never left the editors or the text).
    store_page();
    // Read before anything changes: a read that fails leaves the page as it was.
    // Lines of a recipe that is gone are not shown: the page would take edits for nothing.
    const std::optional<recipe_row> rec = r_key >= 1 ? recipe_of(r_key) : std::nullopt;
    const std::vector<ingred_row> rows = rec ? lines_renumbered(r_key) : std::vector<ingred_row>{};
    // A line's label keeps no focus into another recipe, where it shows another line. Hidden while
    // another window is in front, it would get the focus back with the activation.
    if (r_key != tag(title).trimmed().toLong()) {
        QWidget* f = Frame3->window()->focusWidget();
        if (std::find(ingred.begin(), ingred.end(), f) != ingred.end()) f->clearFocus();
    }
    w_.layout_hold = true;
    // Nothing is drawn before control returns to the event loop, so the page changes at once
    // without suspending its drawing; suspended, every control shown meanwhile would be drawn a
    // second time after the page.
    busy_ = true;
    // The old lines go; the template line stays, hidden and blank.
    drop_lines();
    ingred[0]->hide();
    ingred[0]->setText(QStringLiteral(" "));
    QPalette black = ingred[0]->palette();
    black.setColor(QPalette::WindowText, QColor(0, 0, 0));
    ingred[0]->setPalette(black);
    lite[0]->hide();
    Check1[0]->hide();
    Check1[0]->setEnabled(true);
    added_lines = 0;

    if (rows.empty()) {
        set_tw_top(lite[0], 600);
        set_tag(lite[0], QStringLiteral("-1"));
        lite[0]->setPixmap(page_bitmap(171));
        set_tw_top(Check1[0], 612);
        title->setVisible(r_key >= 0);
        Text1->setVisible(r_key >= 0);
    } else {
        // The lines' items, their words and lights, read for all lines at once.
        const QHash<short, item_look> items = recipe_items(r_key);
        for (size_t j = 0; j < rows.size(); ++j) {
            const ingred_row& r = rows[j];
            const QString text = ingred_line_text(r);
            if (j > 0) add_line_controls(long(j));
            ingred[j]->setText(text);
            set_tag(ingred[j], ingred_tag(text, r.item));
            set_tag(lite[j], QString::number(r.key));
            set_tag(Check1[j], QString::number(r.item_ref));
            if (r.item_ref > 0) {
                const item_look look = items.value(r.item_ref);
                ingred[j]->setToolTip(ttt_text(look.name, look.words));
                set_lites(int(j), look.code);
            } else {
                set_lites(int(j), 9);
                ingred[j]->setToolTip(QStringLiteral("Unlisted stock item"));
            }
        }
        for (size_t j = 0; j < rows.size(); ++j) {
            lite[j]->show();
            Check1[j]->show();
            ingred[j]->show();
        }
        title->show();
        Text1->show();
    }
    // The lines' rows, at the page's width as it stands, and the body below them.
    lay_out_lines();

    if (!rec) {
        set_tag(title, QStringLiteral("-1"));
        title->clear();
        Text1->clear();
    } else {
        const QString name = trim_blanks(rec->name);
        title->setText(name);
        w_.Toolbar1->set_tooltip(10, QStringLiteral("Print ") + name + QStringLiteral(" recipe"));
        w_.Toolbar1->set_tooltip(11, QStringLiteral("Preview ") + name + QStringLiteral(" recipe"));
        set_tag(title, QString::number(r_key));
        const long f4 = tw_height(Frame4), top = tw_top(Text1);
        set_tw_height(Text1,
                      f4 - 200 > top ? f4 - top - px_to_twx(14) - tw_top(Frame3) : px_to_twx(16));
        Text1->setPlainText(from_crlf(trim_blanks(rec->body)));
    }
    set_tag(Text1, QStringLiteral("clean"));
    set_tag(w_.Frame1, QStringLiteral("clean"));
    title->setReadOnly(!rec);
    Text1->setReadOnly(!rec);
    set_body_border(to_crlf(Text1->toPlainText()) == recipe_help_text());

    show_scroll_bar();
    write_pref(pk::arcp, num_text(r_key));
    if (!s.lv_l_not_r) {
        w_.mnu_recipe_add_ingred->setEnabled(has_recipe());
        w_.Toolbar1->set_enabled(6, has_recipe());
    }
    index_id = 0;
    busy_ = false;
    w_.layout_hold = false;
}

void recipe_page::edit_updt() {
    app_state& s = g();
    s.arcp = short(tag(title).trimmed().toLong());
    const QString body = to_crlf(Text1->toPlainText());
    if (!store_recipe_page(s.arcp, title->text(), body)) return;
    // A blank title kept the stored name: the page and the node show it again.
    if (trim_blanks(title->text()).isEmpty()) {
        if (const auto name = recipe_name(s.arcp)) title->setText(trim_blanks(*name));
    }
    emit w_.notice().recipe_renamed(s.arcp, trim_blanks(title->text()));
    set_tag(Text1, QStringLiteral("clean"));
    set_tag(w_.Frame1, QStringLiteral("clean"));
}

long recipe_page::get_scroll_scale() const {
    return scroll_scale(Text1->toPlainText(), tw_width(Text1), tw_top(Text1), g().fnt_hld);
}

bool recipe_page::cover(bool covered) {
    if (!covered) {
        Frame4->setEnabled(true);
        Frame4->show();
        return false;
    }
    const bool held = Frame4->isAncestorOf(Frame4->window()->focusWidget());
    // Hidden first: a focus there in the active window moves on as Qt hides it; disabled, the
    // window forgets a focus kept there while another window was active.
    Frame4->hide();
    Frame4->setEnabled(false);
    return held;
}

void recipe_page::show_scroll_bar() {
    // Over the grid the page's scroll bar would stand in the way.
    const bool over = tw_height(Frame4) < px_to_twx(get_scroll_scale());
    VScroll1->setVisible(over && !g().lv_l_not_r);
    // A page that fits stands at its top: left scrolled, its head would be out of reach.
    if (!over && tw_top(Frame3) != 0) {
        scroll_to_top();
        set_tw_height(Frame3, tw_height(Frame4));
    }
    w_.freize_rt[2]->show();
}

void recipe_page::VScroll1_Change() {
    const long content = px_to_twx(get_scroll_scale());
    const long view = tw_height(Frame4);
    if (view >= content) return;
    const long top = scrolled_top(VScroll1->value(), content, view);
    set_tw_top(Frame3, top);
    set_tw_height(Frame3, view - top);
    set_tw_height(Text1, body_height_in_view(tw_top(Text1) + top, view));
}

void recipe_page::set_ingred_font() {
    const std::pair<QLineEdit*, const char*> editors[] = {{ing_flt_txtQty, "(Qty)"},
                                                          {ing_flt_txtMeasure, "(Measure)"},
                                                          {ing_flt_txtDesc, "(Comment)"}};
    for (const auto& [e, placeholder] : editors) {
        const auto size = ingred_font_size(g().fnt_hld, tw_width(Frame3),
                                           e->text() == QLatin1String(placeholder));
        if (size) set_point_size(e, *size);
    }
}

void recipe_page::set_lites(int i_index, short ls) {
    w_.layout_hold = true;
    paint_line(i_index, ls);
    w_.layout_hold = false;
}

void recipe_page::paint_line(int i, short code) {
    struct pictures {
        int light, tick;
    };
    static const pictures by_code[] = {{175, 113}, {183, 113}, {179, 122}, {179, 130}, {171, 113}};
    if (code < 5 || code > 9 || i < 0 || size_t(i) >= lite.size()) return;
    const int pc = g().page_color;
    const pictures& p = by_code[code - 5];
    lite[size_t(i)]->setPixmap(bitmap(p.light + pc));
    Check1[size_t(i)]->setPixmap(bitmap(p.tick + pc));
    // An item to buy on several lists is ticked from the lists, not from one line. The box goes
    // with its picture wherever a line takes a code, so that no line shows the plus and ticks.
    Check1[size_t(i)]->setEnabled(code != 8);
}

// ---- Title and body

void recipe_page::Text1_Change() {
    // However the text changed (keys, an input method, the menu's Paste or Undo, a middle click,
    // a drop), the page holds an edit; what the page itself puts there does not.
    const bool users = !busy_ && !Text1->isReadOnly();
    if (users) set_tag(Text1, QStringLiteral("edited"));
    const QString text = Text1->toPlainText();
    if (with_degree_sign(text) == text) {
        // The border and the scroll bar follow the text at once, not at the next key's release.
        if (users) fit_body();
        return;
    }
    QTextCursor c(Text1->document());
    c.movePosition(QTextCursor::End);
    c.insertText(QString(QChar(0x00BA)));
    Text1->moveCursor(QTextCursor::End);
}

void recipe_page::Text1_GotFocus() {
    if (trim_blanks(Text1->toPlainText()) != from_crlf(recipe_help_text())) return;
    // The help text goes as the user arrives: no edit of theirs.
    const QScopedValueRollback own(busy_, true);
    Text1->clear();
}

void recipe_page::Text1_KeyDown(int& key_code, int) {
    if (Text1->isReadOnly()) return; // no recipe: nothing to edit
    QString text = Text1->toPlainText();
    if (key_code != 8 || Text1->textCursor().position() != text.size()) return;
    if (!backspace_degree(text)) return;
    Text1->setPlainText(text);
    Text1->moveCursor(QTextCursor::End);
}

void recipe_page::fit_body() {
    set_body_border(trim_blanks(Text1->toPlainText()).isEmpty());
    show_scroll_bar();
}

void recipe_page::Text1_Validate() {
    save_edits();
}

void recipe_page::title_Change() {
    set_tag(w_.Frame1, QStringLiteral("edited"));
    if (busy_) return; // a load: the node has the name already
    // The title shows in its own recipe's node only, whatever node is selected.
    if (QTreeWidgetItem* node = w_.rtree().recipe_node(tag(title).trimmed().toLong()))
        node->setText(0, trim_blanks(title->text()));
}

void recipe_page::title_Validate() {
    if (!edited() || w_.showing_stored) return;
    if (!trim_blanks(title->text()).isEmpty()) {
        edit_updt();
        return;
    }
    const bool empty = title->text().isEmpty();
    msg_box(QStringLiteral("Recipe must have a name\r(Cannot leave it blank)"), ok_only, no_icon,
            QStringLiteral("Recipe name"), &w_);
    // An empty title becomes "Recipe"; one of blanks gets the recipe's name back.
    QString name = QStringLiteral("Recipe");
    if (!empty)
        if (const auto stored = recipe_name(short(tag(title).trimmed().toLong())))
            name = trim_blanks(*stored);
    title->setText(name);
    // Back once the focus change that left the title is over, the name put back selected, so
    // that the name typed next replaces it.
    QTimer::singleShot(0, title, [t = title] { focus_to_retype(t); });
}

bool recipe_page::eventFilter(QObject* watched, QEvent* e) {
    if (editor_event(watched, e)) return QObject::eventFilter(watched, e);
    if (e->type() == QEvent::FocusIn && watched == Text1) {
        Text1_GotFocus();
    } else if (e->type() == QEvent::FocusOut) {
        // Focus lost to another application or to a popup is not leaving the field.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            if (watched == Text1) Text1_Validate();
            if (watched == title) title_Validate();
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace pt

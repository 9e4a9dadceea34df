#include "recipe_page.h"

#include "core/app_state.h"
#include "core/frmmain.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/pictures.h"
#include "platform/twips.h"

namespace pt {

namespace {
// The two letter counts at the head of an ingredient line's Tag ("c1^c2^...").
std::pair<long, long> tag_counts(const QWidget* line) {
    const QStringList parts = line->property("Tag").toString().split('^');
    const long c1 = parts.size() > 0 ? round_even(pref_number(parts[0])) : 0;
    const long c2 = parts.size() > 1 ? round_even(pref_number(parts[1])) : 0;
    return {c1, c2};
}

long count_caps(const QString& t) {
    long n = 0;
    for (QChar c : t)
        if (c >= 'A' && c <= 'Z') ++n;
    return n;
}
} // namespace

recipe_page::recipe_page(frmmain& w, QWidget* parent) : w_(w) {
    QWidget* c = parent;
    // A viewport and the content it scrolls.
    Frame4 = named(new QFrame(c), QStringLiteral("Frame4"));
    Frame4->setFrameShape(QFrame::StyledPanel);
    Frame4->setAutoFillBackground(true);
    Frame3 = named(new QFrame(Frame4), QStringLiteral("Frame3"));
    Frame3->setAutoFillBackground(true);
    title = named(new QLineEdit(Frame3), QStringLiteral("title"));
    title->setAccessibleName(QStringLiteral("Recipe title"));
    title->setFrame(false);
    Text1 = named(new QTextEdit(Frame3), QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Recipe instructions"));
    ingred.push_back(named(new QLabel(Frame3), QStringLiteral("ingred[0]")));
    lite.push_back(named(new QLabel(Frame3), QStringLiteral("lite[0]")));
    Check1.push_back(named(new QLabel(Frame3), QStringLiteral("Check1[0]")));
    ingred[0]->setWordWrap(true);
    ingred[0]->setAutoFillBackground(true);
    lite[0]->setAutoFillBackground(true);
    lite[0]->setAccessibleName(QStringLiteral("Status light"));
    Check1[0]->setAccessibleName(QStringLiteral("Buy it"));
    auto flt = [&](const char* name, const char* acc) {
        auto* e = named(new QLineEdit(Frame3), QLatin1String(name));
        e->setAccessibleName(QLatin1String(acc));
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
    ListIngred = named(new QListWidget(Frame3), QStringLiteral("ListIngred"));
    ListIngred->setAccessibleName(QStringLiteral("Ingredient choices"));
    ListIngred->hide();
    VScroll1 = named(new QScrollBar(Qt::Vertical, c), QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(QStringLiteral("Scroll recipe page"));
    VScroll1->hide();
    Frame4->hide();

    set_tw_geometry(VScroll1, 0, 0, px_to_twx(17), px_to_twy(100));
    set_tw_geometry(title, px_to_twx(20), px_to_twy(10), px_to_twx(200), px_to_twy(22));
    set_tw_geometry(Text1, px_to_twx(20), 1000, px_to_twx(200), px_to_twy(100));
    set_tw_geometry(lite[0], px_to_twx(20), px_to_twy(40), px_to_twx(16), px_to_twy(16));
    set_tw_geometry(Check1[0], px_to_twx(40), px_to_twy(41), px_to_twx(16), px_to_twy(16));
    set_tw_geometry(ingred[0], px_to_twx(60), px_to_twy(40), px_to_twx(200), px_to_twy(20));
}

void recipe_page::make_drag_label(QWidget* parent) {
    drag_label_ingred = named(new QLabel(parent), QStringLiteral("drag_label_ingred"));
    drag_label_ingred->hide();
}

void recipe_page::load() {
    ing_flt_chng = {};
    insert_ingred->setPixmap(bitmap(166 + g().page_color));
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

long recipe_page::ingred_rows(long c1, long c2, long W) {
    if (W <= 0) return 1;
    const double n = double(c1) / double(W) * double(px_to_twx(2)) +
                     double(c2) / double(W) * double(px_to_twx(2));
    return round_even(n) + 1;
}

void recipe_page::place_ingred_line(long i, long rows, long a, long check_dy) {
    // The height at 12 points is in horizontal twips, as the page has always laid it out.
    if (g().fnt_hld == 12) {
        set_tw_height(ingred[i], rows * px_to_twx(17));
        set_tw_top(ingred[i], px_to_twy(27 * i + 40 + 23 * a));
        set_tw_top(lite[i], px_to_twy(27 * i + 43 + 23 * a));
        set_tw_top(Check1[i], px_to_twy(27 * i + 43 + 23 * a));
    } else {
        set_tw_height(ingred[i], rows * px_to_twy(20));
        set_tw_top(ingred[i], px_to_twy(20 * i + 40 + 16 * a));
        set_tw_top(lite[i], px_to_twy(20 * i + 40 + 16 * a));
        set_tw_top(Check1[i], px_to_twy(20 * i + 40 + check_dy + 16 * a));
    }
}

void recipe_page::refit_lines(short size) {
    const long n = line_count();
    long a = 0;
    if (n >= 2) {
        for (long i = 0; i < n && i < long(ingred.size()); ++i) {
            const QString text = ingred[i]->text();
            const long c2 = count_caps(text), c1 = text.size() - c2;
            const long rows = ingred_rows(c1, c2, tw_width(ingred[i]));
            a += rows - 1;
            set_point_size(ingred[i], size);
            place_ingred_line(i, rows, a, 0);
        }
        set_tw_top(Text1,
                   size == 12 ? px_to_twy(27 * n + 67 + 23 * a) : px_to_twy(20 * n + 67 + 16 * a));
    }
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
    const long page_w = tw_width(Frame4);
    const long last = line_count() - 1;
    if (page_w > px_to_twx(40) && last < 1)
        set_tw_width(ingred[0], page_w - px_to_twx(80));
    else
        for (long i = 0; i <= last && i < long(ingred.size()); ++i)
            set_tw_width(ingred[i], page_w - px_to_twx(80));
    set_tw_width(title, page_w - px_to_twx(40));
    set_tw_width(Text1, page_w - px_to_twx(40));
    const long flt_w = page_w - px_to_twx(106);
    set_tw_width(ing_flt_txtQty, long(flt_w * 0.124));
    set_tw_width(ing_flt_txtMeasure, long(flt_w * 0.24));
    set_tw_width(ing_flt_txtDesc, long(flt_w * 0.28));
    set_tw_width(ing_flt_txtItem, long(flt_w * 0.3));
}

void recipe_page::lay_out_lines() {
    const long n = line_count();
    const long last = n - 1;
    const long page_w = tw_width(Frame4);
    if (page_w > px_to_twx(40) && last < 1) {
        set_tw_width(ingred[0], page_w - px_to_twx(40));
    } else {
        added_lines = 0;
        for (long i = 0; i <= last && i < long(ingred.size()); ++i) {
            const auto [c1, c2] = tag_counts(ingred[i]);
            set_tw_width(ingred[i], page_w - px_to_twx(80));
            const long rows = ingred_rows(c1, c2, tw_width(ingred[i]));
            added_lines += rows - 1;
            place_ingred_line(i, rows, added_lines, 1);
        }
    }
    set_tw_top(Text1, g().fnt_hld == 12 ? n * 400 + 1000 + added_lines * 350
                                        : n * 300 + 1000 + added_lines * 250);
    set_tw_width(Text1, page_w - px_to_twx(40));
    set_tw_width(title, page_w - px_to_twx(40));
}

void recipe_page::place_scroll_bar(long right) {
    set_tw_left(VScroll1, right - tw_width(VScroll1));
}

void recipe_page::scroll_to_top() {
    set_tw_top(Frame3, 0);
    VScroll1->setValue(0);
}

void recipe_page::fit_text_height() {
    if (tw_height(Frame4) - px_to_twy(13) > tw_top(Text1))
        set_tw_height(Text1, tw_height(Frame4) - tw_top(Text1) - px_to_twy(13));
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
    edit_updt();
}

void recipe_page::set_recipe(short) {}
void recipe_page::get_scroll_scale() {}
void recipe_page::edit_updt() {}
void recipe_page::add_ns_ingred() {}
void recipe_page::ingred_drag_over(int) {}
void recipe_page::ingred_del(int) {}

} // namespace pt

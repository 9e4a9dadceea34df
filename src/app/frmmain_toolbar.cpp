// The main window's toolbar: its buttons, their folding into "More..." and the sort button.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/shared.h"
#include "lists/list_grid.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_tree.h"

namespace pt {

namespace {
using style = toolbar_ctl::style_t;

// One toolbar button as set_toolbar sets it: its caption, tooltip, index into the toolbar's
// picture list and style. Separators carry empty text and picture 0, and only their style is used.
struct button_design {
    const char* caption;
    const char* tooltip;
    int picture;
    style kind;
};

// Buttons 1 to 15 as set_toolbar sets them; 16 to 18 follow their own rules.
const button_design designs[15] = {
    {"New", "Create a new shopping list", 2, style::button},
    {"Clear", "Clear selected list", 3, style::button},
    {"Lists", "List manager", 4,
     style::button}, // shown pressed by Value while the list manager is open
    {"", "", 0, style::separator},
    {"New", "Create new recipe", 5, style::button},
    {"Ingrdnt", "Add ingredient", 6, style::button},
    {"", "", 0, style::separator},
    {"Stock", "Add a new stock item", 1, style::button},
    {"", "", 0, style::separator},
    {"Print", "Print selected list", 7, style::dropdown},
    {"Prev", "Preview list", 8, style::button},
    {"WP", "Open recipe in word processor", 9, style::button},
    {"Email", "Send recipe by email", 11, style::button},
    {"", "", 0, style::separator},
    {"Find", "Find a stock item", 12, style::button},
};
} // namespace

// Adds all 18 buttons in order: the 15 designs, then Sort, Snap/More and Size. Buttons are
// numbered from 1, so menu entries are attached by number: 10 is the Print dropdown, 16 Sort and
// 18 Size. Captions and pictures of buttons 1 to 15 are given later by set_toolbar.
void frmmain::build_toolbar() {
    Toolbar1 = new toolbar_ctl(client);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->set_image_list(toolbar_picture);
    for (const button_design& d : designs)
        Toolbar1->add_button(d.kind);
    Toolbar1->add_button(style::dropdown); // 16 sort
    Toolbar1->add_button(style::button);   // 17 snap / more
    Toolbar1->add_button(style::dropdown); // 18 size
    Toolbar1->add_menu_entry(10, QStringLiteral("Shopping list print options"),
                             QStringLiteral("PRNT_OPT"));
    Toolbar1->add_menu_entry(16, QStringLiteral("Sort alphabetically"), QStringLiteral("ALPHA"));
    Toolbar1->add_menu_entry(16, QStringLiteral("Sort by category"), QStringLiteral("CAT"));
    Toolbar1->add_menu_entry(18, QStringLiteral("Small"), QStringLiteral("sml"));
    Toolbar1->add_menu_entry(18, QStringLiteral("Medium"), QStringLiteral("mdm"));
    Toolbar1->add_menu_entry(18, QStringLiteral("Large"), QStringLiteral("lrg"));
    Toolbar1->set_caption(18, QStringLiteral("Size"));
    set_size_direction(true);
    // Button 13 (Email) sends either the list or the recipe; l_r_refresh switches this tag between
    // "list" and "rcp".
    Toolbar1->set_tag(13, QStringLiteral("list"));
    // "DFLT" marks button 17 as Snap. set_toolbar changes it to "MORE" when the button folds, and
    // set_sort_btn and the view switches read it.
    Toolbar1->set_tag(17, QStringLiteral("DFLT"));
    Toolbar1->setGeometry(0, 0, client->width(), Toolbar1->height());
}

// Rebuilds the full unfolded toolbar first. It then folds buttons from the right into the More
// menu in three fit tests against the window width, and finally places the controls below the
// toolbar for the current text size.
void frmmain::set_toolbar() {
    const app_state& s = g();
    Toolbar1->resize(client->width(), Toolbar1->height());
    // 1.
    for (int i = 1; i <= 15; ++i) {
        const button_design& d = designs[i - 1];
        if (d.kind == style::separator) {
            Toolbar1->set_style(i, style::separator);
            continue;
        }
        // Button 13 gets picture 11 while the grid is shown and 10 for the recipe page, the same
        // pictures l_r_refresh gives it.
        Toolbar1->set_image(i, i == 13 ? (s.lv_l_not_r ? 11 : 10) : d.picture);
        // Tooltips of buttons 2 and 10 to 13 name the shown list or recipe, so l_r_refresh sets
        // them rather than this loop.
        if (i != 13 && i != 2 && i != 10 && i != 11 && i != 12)
            Toolbar1->set_tooltip(i, QLatin1String(d.tooltip));
        Toolbar1->set_caption(i, QLatin1String(d.caption));
    }
    set_sort_btn();
    Toolbar1->set_caption(16, QStringLiteral("Sort"));
    Toolbar1->set_image(17, 15);
    Toolbar1->set_caption(17, QStringLiteral("Snap"));
    Toolbar1->set_caption(18, QStringLiteral("Size"));
    // Each pass starts from Snap; fit test 1 turns it back into More... if the window is still too
    // narrow.
    Toolbar1->set_tag(17, QStringLiteral("DFLT"));
    // 2.
    for (int i = 14; i <= 18; ++i)
        Toolbar1->set_visible(i, true);
    // These entries reappear only when a fit test below folds their buttons.
    mnu_more_find->setVisible(false);
    mnu_more_sort->setVisible(false);
    mnu_more_sort_alpha->setVisible(false);

    // A button overflows when its right edge plus an 8-pixel margin passes the window width, all
    // in twips.
    const long limit = Width();
    const auto overflows = [&](int i) {
        return Toolbar1->button_left(i) + Toolbar1->button_width(i) + px_to_twx(8) > limit;
    };
    // 3. Fit test 1: "Snap" and "Size" fold into "More...".
    if (overflows(18)) {
        Toolbar1->set_image(17, 18);
        Toolbar1->set_tag(17, QStringLiteral("MORE"));
        Toolbar1->set_caption(17, QStringLiteral("More..."));
        Toolbar1->set_tooltip(17, QStringLiteral("More options"));
        Toolbar1->set_enabled(17, true);
        Toolbar1->set_visible(18, false);
    } else if (s.tv_l_not_r) {
        Toolbar1->set_enabled(17, !s.sort_alpha);
        Toolbar1->set_tooltip(17, QStringLiteral("Close all stock folders"));
    } else {
        Toolbar1->set_enabled(17, !s.sort_alpha_r);
        Toolbar1->set_tooltip(17, QStringLiteral("Close all recipe folders"));
    }
    // 4. Fit test 2: "Sort".
    if (overflows(17)) {
        mnu_more_sort->setVisible(true);
        mnu_more_sort_alpha->setVisible(true);
        mnu_more_sort_cat->setVisible(true);
        Toolbar1->set_visible(16, false);
    }
    // 5. Fit test 3: "Find" too.
    if (overflows(16)) {
        mnu_more_sort->setVisible(true);
        mnu_more_sort_alpha->setVisible(true);
        mnu_more_sort_cat->setVisible(true);
        mnu_more_find->setVisible(true);
        Toolbar1->set_visible(16, false);
        Toolbar1->set_visible(15, false);
    }

    // 6. The controls below the toolbar, for the text size.
    const long a = s.fnt_hld == 9 ? 2 : s.fnt_hld == 10 ? 4 : s.fnt_hld == 12 ? 8 : 0;
    const long b = s.fnt_hld == 10 ? 3 : s.fnt_hld == 12 ? 6 : 0;
    for (QTabBar* t : TabStrip1) {
        set_tw_height(t, px_to_twx(23 + a));
        QFont f = t->font();
        // A size of 0 or less keeps the tab strip's own font.
        if (s.fnt_hld > 0) f.setPointSize(s.fnt_hld);
        t->setFont(f);
        set_tw_top(t, px_to_twx(50));
        t->raise();
    }
    const auto vline = [&](line_ctl* l, long y1, long y2) {
        l->set_Y1(px_to_twx(y1));
        l->set_Y2(px_to_twx(y2));
        l->raise();
    };
    vline(freize_top[0], 47, 47);
    vline(freize_top[1], 47, 47);
    vline(freize_rt[0], 47, 75);
    vline(freize_rt[1], 47, 87);
    vline(freize_lft[0], 47, 76);
    // This line starts below the taller tabs, so it moves with a.
    vline(freize_lft[1], 72 + a, 98);
    page().place_below_toolbar(a, b);
    // This reads VScroll1's top only after page().place_below_toolbar has moved it.
    freize_rt[2]->set_Y1(tw_top(page().VScroll1));
    stock().place_below_toolbar(a);
    rtree().place_below_toolbar(a);
    grid().place_below_toolbar(a, b);
    set_tw_top(Frame1, px_to_twx(74 + a));
    // Pane heights are worked out from the tops set above, so they come last.
    set_pane_heights();
    set_size_mnu();
}

// A is the order of whichever tree is shown: sort_alpha for stock, sort_alpha_r for recipes. The
// picture (14 or 13) and tag name the current order.
void frmmain::set_sort_btn() {
    const app_state& s = g();
    const bool A = s.tv_l_not_r ? s.sort_alpha : s.sort_alpha_r;
    Toolbar1->set_image(16, A ? 14 : 13);
    Toolbar1->set_tag(16, A ? QStringLiteral("ALPHA") : QStringLiteral("CAT"));
    // Of the two sort entries, only the one for the order not in use is enabled.
    Toolbar1->set_menu_entry_enabled(16, 1, !A);
    Toolbar1->set_menu_entry_enabled(16, 2, A);
    // While button 17 is More... it always works; as Snap it needs a tree sorted by category,
    // which has folders to close.
    Toolbar1->set_enabled(17, Toolbar1->tag(17) == QLatin1String("MORE") || !A);
    mnu_more_sort_alpha->setChecked(A);
    mnu_more_sort_cat->setChecked(!A);
    if (s.tv_l_not_r)
        Toolbar1->set_tooltip(16, A ? QStringLiteral("Sort stock by category")
                                    : QStringLiteral("Sort stock alphatbetically"));
    else
        Toolbar1->set_tooltip(16, A ? QStringLiteral("Sort recipes by category")
                                    : QStringLiteral("Sort recipes alphatbetically"));
    mnu_more_close_folders->setEnabled(!A);
    Toolbar1->redraw();
}

} // namespace pt

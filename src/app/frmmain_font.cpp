// Text size of the main window.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/settings.h"
#include "core/shared.h"
#include "lists/list_grid.h"
#include "lists/shop_lists.h"
#include "platform/guards.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_tree.h"

namespace pt {

void frmmain::font_reset(short& font_hold) {
    app_state& s = g();
    redraw_lock lock(this);
    // 1. For step 13.
    const bool s0 = grid().lv_vscroll();

    // 2. The recipe page, unless it is being rebuilt.
    if (!layout_hold) {
        page().refit_lines(s.fnt_hld);
        // 5. The scroll bar by get_scroll_scale; the page edge line shows in any case.
        page().show_scroll_bar();
        freize_rt[2]->show();
        page().VScroll1->setValue(0);
    }

    // 3, 4, 6 to 8 and 11. The grid's cells, editors, row buttons and header strip.
    grid().set_text_size(font_hold);

    // 5.
    stock().set_text_size(font_hold);
    rtree().set_text_size(font_hold);

    // 7, 9 and 10. The page's text and floating editors, the create-list panel.
    page().set_text_size(font_hold);
    lists().set_text_size(font_hold);

    // 12.
    set_toolbar();

    // 13. When the grid's scroll bar came or went, the columns are refitted. The header strip is
    // laid out over them in any case: its captions took the new size, and the place of one
    // ("Qty") follows its width.
    if (s0 != grid().lv_vscroll()) grid().set_col_widths();
    grid().set_headers();

    // 14. Column toggles.
    grid().fit_toggles(font_hold);

    // 15.
    freize_refresh();
}

void frmmain::set_size_mnu() {
    const std::pair<short, QAction*> entries[] = {
        {9, mnu_more_sml}, {10, mnu_more_mdm}, {12, mnu_more_lrg}};
    int n = 1;
    for (const auto& [size, item] : entries) {
        const bool current = g().fnt_hld == size;
        item->setEnabled(!current);
        item->setChecked(current);
        Toolbar1->set_menu_entry_enabled(18, n++, !current);
    }
}

} // namespace pt

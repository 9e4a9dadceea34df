// Page colour, text-size menu entries and the Help menu of the main window.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/artwork.h"
#include "app/frmColor.h"
#include "core/frmhelpabout.h"
#include "core/help.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "core/shared.h"
#include "lists/list_grid.h"
#include "lists/list_list.h"
#include "lists/shop_lists.h"
#include "platform/guards.h"
#include "platform/modal.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_tree.h"

namespace pt {

void frmmain::set_color(short i) {
    app_state& s = g();
    redraw_lock lock(this);
    s.page_color = i;
    if (i >= 0 && i <= 3) s.page_rgb = page_colour(i).rgb() & 0xffffffu;
    paint_page_colour();
    // The pages reload their pictures for the scheme.
    page().set_recipe(s.arcp);
    lists().lv_load(s.alist);
    if (!s.lv_l_not_r) {
        s.lv_l_not_r = false;
        l_r_refresh();
    }
    if (list_list* m = list_manager()) m->set_page_colour(QColor::fromRgb(QRgb(s.page_rgb)));
    // Unloading the item editor l_item_edit waits for its window.
    page().insert_ingred->setPixmap(page_bitmap(166));
    write_pref(pk::color, QStringLiteral(" ") + QString::number(i));
}

void frmmain::mnu_view_color_Click() {
    frmColor dlg(*this);
    exec_modal(dlg);
}

void frmmain::mnu_help_launch_Click() {
    help_launch(this);
}

void frmmain::mnu_help_about_Click() {
    frmhelpabout about(this);
    exec_modal(about);
}

// The More menu's size entries.
void frmmain::size_step(short new_size) {
    app_state& s = g();
    grid().hide_line();
    if (new_size == 9 || new_size == 12) set_size_direction(new_size == 9); // "Medium" leaves it
    s.fnt_hld = new_size;
    font_reset(s.fnt_hld);
    grid().lv_resize();
    write_pref(pk::font, QString::number(s.fnt_hld));
}

void frmmain::mnu_more_sml_Click() {
    size_step(9);
}
void frmmain::mnu_more_mdm_Click() {
    size_step(10);
}
void frmmain::mnu_more_lrg_Click() {
    size_step(12);
}

} // namespace pt

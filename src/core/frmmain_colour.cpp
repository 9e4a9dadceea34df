// Page colour, text-size menu entries and the Help menu of the main window.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/frmColor.h"
#include "core/frmhelpabout.h"
#include "core/help.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/guards.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"

namespace pt {

void frmmain::set_color(short i) {
    app_state& s = g();
    redraw_lock lock(this);
    s.page_color = i;
    if (i >= 0 && i <= 3) s.page_rgb = page_colour(i).rgb() & 0xffffffu;
    paint_page_colour();
    // The pages reload their pictures for the scheme: set_recipe waits for the recipe page,
    // lv_load for the shopping lists.
    if (!s.lv_l_not_r) {
        s.lv_l_not_r = false;
        l_r_refresh();
    }
    // The list manager's rows and the item editor follow once those windows exist.
    insert_ingred->setPixmap(bitmap(166 + s.page_color));
    write_pref(pk::color, QStringLiteral(" ") + QString::number(i));
}

void frmmain::mnu_view_color_Click() {
    frmColor dlg(this, [this](short i) { set_color(i); });
    dlg.exec();
}

void frmmain::mnu_help_launch_Click() {
    help_launch();
}

void frmmain::mnu_help_about_Click() {
    frmhelpabout about(this);
    about.exec();
}

// The More menu's size entries.
void frmmain::size_step(short new_size) {
    app_state& s = g();
    // hide_line closes the row editors: waits for the shopping lists.
    if (new_size == 9 || new_size == 12) set_size_direction(new_size == 9); // "Medium" leaves it
    s.fnt_hld = new_size;
    font_reset(s.fnt_hld);
    // lv_resize waits for the shopping lists.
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

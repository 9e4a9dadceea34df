#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace pt {

// The module variables shared by every window of the program. One instance for the process;
// tests start each case from a fresh one.
struct app_state {
    short alist = 0;       // list shown in the grid: a key, 0 all lists, -1 none
    bool show_all = false; // the grid shows all lists
    short arcp = 0;        // recipe on the recipe page
    QString arcp_name;
    short edit_mode = 0;
    short cur_item = 0;
    short cur_groc = 0;
    short add_status = 0;
    bool drag_on = false;
    short move_mode = -1; // the move window moves a stock item (-1) or a recipe (0)
    bool loading = false;
    short page_color = 3;
    std::uint32_t page_rgb = 0xccccff; // the page colour as 0xRRGGBB
    short fnt_hld = 9;
    bool sort_alpha = false;
    bool sort_alpha_r = false;
    bool tv_l_not_r = true;
    bool lv_l_not_r = true;
};

app_state& g();
// Replaces the process's state with a fresh one.
void reset_app_state();

} // namespace pt

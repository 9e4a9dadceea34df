#include "main_window_support.h"

#include "core/app_state.h"
#include "app/new_item_rcp.h"
#include "core/shared.h"
#include "item_editor/l_item_edit.h"
#include "platform/terminator.h"
#include "platform/toolbar.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace pt;
using namespace pt::test;

namespace {

// The name-entry window the next command opens is closed with CANCEL.
void cancel_next_name_entry() {
    on_next_window<new_item_rcp>(
        [](new_item_rcp& d) { QTest::mouseClick(d.Command1[1], Qt::LeftButton); });
}
// A normal window of a known size, shown and active, as the user finds it after a start.
class commands : public with_main {
  protected:
    // A recipe on the page: the page then takes lines.
    void show_a_recipe() {
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Chili', ' ', '02')");
        g().arcp = 1;
        w->page().set_recipe(1);
    }
    void SetUp() override {
        load_normal_window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    toolbar_ctl* bar() { return w->Toolbar1; }
    // A click on the button itself, clear of a drop-down's arrow.
    void click_button(int i) {
        QToolButton* b = bar()->tool_button(i);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    void choose_button_menu(int i, const QString& key) {
        for (QAction* a : bar()->button_menu(i)->actions())
            if (a->data().toString() == key) return a->trigger();
        FAIL() << "no entry " << key.toStdString();
    }
    // Narrows the window until the toolbar button's right edge + 8 px no longer fits.
    void narrow_past(int i) {
        const long fits = bar()->button_left(i) + bar()->button_width(i) + px_to_twx(8);
        w->resize(int(fits / 15) - 1, w->height());
        QApplication::processEvents();
    }
};
} // namespace

TEST_F(commands, the_size_button_and_the_size_menus_step_the_text_size_together) {
    struct step {
        const char* action; // "click", a key of the size button's menu, or a More menu entry
        short size;
        const char* tooltip;
    };
    const step steps[] = {
        // Six clicks from 9 points.
        {"click", 10, "Make size larger"},
        {"click", 12, "Make size smaller"},
        {"click", 10, "Make size smaller"},
        {"click", 9, "Make size larger"},
        {"click", 10, "Make size larger"},
        {"click", 12, "Make size smaller"},
        // "Large", then "Medium" from the button's menu, then a click gives 9.
        {"lrg", 12, "Make size smaller"},
        {"mdm", 10, "Make size smaller"},
        {"click", 9, "Make size larger"},
        // "Small" and "Large" turn the direction, whichever menu they come from.
        {"more lrg", 12, "Make size smaller"},
        {"sml", 9, "Make size larger"},
        {"more mdm", 10, "Make size larger"},
        {"click", 12, "Make size smaller"},
    };
    ASSERT_EQ(g().fnt_hld, 9);
    for (const step& s : steps) {
        const QString action = QLatin1String(s.action);
        if (action == "click")
            click_button(18);
        else if (action == "more lrg")
            w->mnu_more_lrg->trigger();
        else if (action == "more mdm")
            w->mnu_more_mdm->trigger();
        else
            choose_button_menu(18, action);
        SCOPED_TRACE(s.action);
        EXPECT_EQ(g().fnt_hld, s.size);
        EXPECT_EQ(pref("font"), QString::number(s.size));
        EXPECT_EQ(bar()->tooltip(18), QLatin1String(s.tooltip));
        const bool larger = bar()->tooltip(18) == "Make size larger";
        EXPECT_EQ(bar()->image(18), larger ? 17 : 16);
        EXPECT_EQ(bar()->tag(14), larger ? "UP" : "DN");
        // Both size menus offer every size but the one in force, which the More menu ticks.
        const std::pair<short, QAction*> more[] = {
            {9, w->mnu_more_sml}, {10, w->mnu_more_mdm}, {12, w->mnu_more_lrg}};
        for (int n = 0; n < 3; ++n) {
            const bool current = more[n].first == s.size;
            EXPECT_EQ(bar()->menu_entry_enabled(18, n + 1), !current) << more[n].first;
            EXPECT_EQ(more[n].second->isEnabled(), !current) << more[n].first;
            EXPECT_EQ(more[n].second->isChecked(), current) << more[n].first;
        }
        EXPECT_EQ(w->stock().TreeView1->font().pointSize(), s.size);
    }
}

TEST_F(commands, folded_buttons_move_into_the_more_menu_and_work_from_there) {
    struct stage {
        int overflowing; // the button whose right edge no longer fits
        bool sort_shown, find_shown;
    };
    const stage stages[] = {{18, true, true}, {17, false, true}, {16, false, false}};
    for (const stage& st : stages) {
        narrow_past(st.overflowing);
        SCOPED_TRACE(st.overflowing);
        ASSERT_EQ(bar()->tag(17), "MORE");
        EXPECT_EQ(bar()->caption(17), "More...");
        EXPECT_EQ(bar()->tooltip(17), "More options");
        EXPECT_FALSE(bar()->tool_button(18)->isVisible());
        EXPECT_EQ(bar()->tool_button(16)->isVisible(), st.sort_shown);
        EXPECT_EQ(bar()->tool_button(15)->isVisible(), st.find_shown);
        EXPECT_EQ(w->mnu_more_sort->isVisible(), !st.sort_shown);
        EXPECT_EQ(w->mnu_more_find->isVisible(), !st.find_shown);
        EXPECT_TRUE(w->mnu_more_close_folders->isVisible());
        EXPECT_TRUE(w->mnu_more_size->isVisible());

        // "More..." pops its menu up under itself, at the toolbar's bottom.
        click_button(17);
        ASSERT_TRUE(w->mnu_more_menu->isVisible());
        // A menu that would pass the screen's right edge is moved left to end there.
        const QPoint under =
            bar()->mapToGlobal(QPoint(bar()->tool_button(17)->x(), bar()->height()));
        const int screen_right = w->screen()->availableGeometry().right();
        EXPECT_EQ(w->mnu_more_menu->y(), under.y());
        EXPECT_EQ(w->mnu_more_menu->x(),
                  std::min(under.x(), screen_right + 1 - w->mnu_more_menu->width()));
        // Its size entries do what the size button did.
        const short before = g().fnt_hld;
        QAction* size = before == 12 ? w->mnu_more_sml : w->mnu_more_lrg;
        w->mnu_more_size_menu->setActiveAction(size);
        size->trigger();
        w->mnu_more_menu->hide();
        EXPECT_EQ(g().fnt_hld, before == 12 ? 9 : 12);
        EXPECT_EQ(bar()->tag(17), "MORE"); // the new size keeps the folding
    }
    // Wide again: every button is back and "Snap" closes folders rather than opening a menu.
    w->resize(1000, w->height());
    QApplication::processEvents();
    EXPECT_EQ(bar()->tag(17), "DFLT");
    EXPECT_EQ(bar()->caption(17), "Snap");
    EXPECT_TRUE(bar()->tool_button(18)->isVisible());
    click_button(17);
    EXPECT_FALSE(w->mnu_more_menu->isVisible());
}

TEST_F(commands, menu_commands_are_reachable_by_their_shortcuts_and_the_menus_by_the_keyboard) {
    // The recipe page and a selected stock item: all three commands are offered.
    QTreeWidgetItem* node = w->stock().TreeView1->add_node(nullptr, "item0005", "Milk");
    node->setSelected(true);
    show_a_recipe();
    w->mnu_view_rcpepages->trigger();
    const std::pair<QAction*, Qt::Key> shortcuts[] = {{w->mnu_recipe_add_ingred, Qt::Key_I},
                                                      {w->mnu_edit_stock_to_list, Qt::Key_A},
                                                      {w->mnu_tools_find_item, Qt::Key_F}};
    env->boxes.answer(ans_ok); // "No lists": adding to a list needs a list first
    // The new line Ctrl+I opened, left without a name for the find window, is given up.
    env->boxes.answer(ans_cancel);
    for (const auto& [action, key] : shortcuts) {
        QSignalSpy spy(action, &QAction::triggered);
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        QTest::keyClick(w, key, Qt::ControlModifier);
        EXPECT_EQ(spy.count(), 1) << action->objectName().toStdString();
    }

    // Alt gives the menu bar the keyboard; Right walks along it, Down opens a menu and Return
    // chooses the command under the keys: View, "Recipes list".
    QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->menuBar());
    EXPECT_EQ(w->menuBar()->activeAction(), w->mnu_list);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w->menuBar(), Qt::Key_Right);
    EXPECT_EQ(w->menuBar()->activeAction(), w->mnu_view);
    QTest::keyClick(w->menuBar(), Qt::Key_Down);
    ASSERT_TRUE(w->mnu_view_menu->isVisible());
    EXPECT_EQ(w->mnu_view_menu->activeAction(), w->mnu_view_stock);
    QTest::keyClick(w->mnu_view_menu, Qt::Key_Down);
    EXPECT_EQ(w->mnu_view_menu->activeAction(), w->mnu_view_rcp);
    QTest::keyClick(w->mnu_view_menu, Qt::Key_Return);
    EXPECT_FALSE(w->mnu_view_menu->isVisible());
    EXPECT_FALSE(g().tv_l_not_r);
    EXPECT_TRUE(w->rtree().TreeView1->isVisible());
}

TEST_F(commands, add_ingredient_with_the_quantity_editor_open_moves_the_focus_to_the_recipe_body) {
    seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, \"Order\") "
         "VALUES (1, 1, -1, 'flour', '2', 'cup', ' ', 0)");
    show_a_recipe();
    w->mnu_view_rcpepages->trigger();
    const auto open_line = [&] {
        QTest::mouseClick(w->page().ingred[0], Qt::LeftButton);
        ASSERT_TRUE(w->page().ing_flt_txtQty->hasFocus());
    };
    open_line();
    QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(w->page().Text1->hasFocus());
    EXPECT_FALSE(w->page().ing_flt_txtQty->isVisible());

    // A press on the toolbar does the same; its new-list button's window is cancelled.
    open_line();
    cancel_next_name_entry();
    QTest::mousePress(bar()->tool_button(1), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(bar()->tool_button(1), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(w->page().Text1->hasFocus());
}

TEST_F(commands, a_click_on_the_toolbar_hides_the_floating_node_buttons) {
    for (QLabel* b : w->stock().flt_btn)
        b->show();
    cancel_next_name_entry();
    click_button(5);
    EXPECT_FALSE(w->stock().flt_btn[0]->isVisible());
    EXPECT_FALSE(w->stock().flt_btn[1]->isVisible());
    EXPECT_TRUE(w->stock().flt_btn[2]->isVisible());
}

TEST_F(commands,
       an_ingredient_line_dropped_outside_the_page_ends_its_drag_and_a_tree_node_is_ignored) {
    using drop = std::function<void(QWidget*)>;
    struct target {
        const char* name;
        drop act;
        bool ends_ingred_drag;
        bool clears_tree_armed;
    };
    const target targets[] = {
        {"toolbar drop", [&](QWidget* s) { w->Toolbar1_DragDrop(s, 0, 0); }, true, true},
        {"toolbar over", [&](QWidget* s) { w->Toolbar1_DragOver(s, 0, 0, 2); }, false, false},
        {"status bar drop", [&](QWidget* s) { w->StatusBar1_DragDrop(s, 0, 0); }, true, false},
        {"status bar over", [&](QWidget* s) { w->StatusBar1_DragOver(s, 0, 0, 0); }, true, false},
        {"left tabs drop", [&](QWidget* s) { w->TabStrip1_DragDrop(0, s, 0, 0); }, true, false},
        {"right tabs drop", [&](QWidget* s) { w->TabStrip1_DragDrop(1, s, 0, 0); }, true, false},
        {"right tabs over", [&](QWidget* s) { w->TabStrip1_DragOver(1, s, 0, 0, 2); }, false,
         false},
    };
    w->mnu_view_rcpepages->trigger();
    for (const target& t : targets) {
        for (QWidget* source : {static_cast<QWidget*>(w->page().drag_label_ingred),
                                static_cast<QWidget*>(w->stock().drag_label_tree)}) {
            SCOPED_TRACE(std::string(t.name) + " " + source->objectName().toStdString());
            g().drag_on = true;
            w->stock().tree_armed = true;
            w->page().insert_ingred->show();
            t.act(source);
            const bool ends = t.ends_ingred_drag && source == w->page().drag_label_ingred;
            EXPECT_EQ(g().drag_on, !ends);
            EXPECT_EQ(w->page().insert_ingred->isVisible(), !ends);
            EXPECT_EQ(w->stock().tree_armed, !t.clears_tree_armed);
        }
    }
}

TEST_F(commands, choosing_a_list_from_the_menu_shows_it_in_the_grid_and_stores_it) {
    seed("INSERT INTO list_name (key_id, list_name, active, modified) VALUES (3, 'Weekly', 1, "
         "'2024-01-01'), "
         "(5, 'Party', 1, '2024-01-02')");
    // The menu as the program builds it after a list is made: by name, then "All".
    w->lists().set_mnu_lists();
    w->mnu_view_rcpepages->trigger(); // a list chosen from the recipe page brings the grid back
    ASSERT_FALSE(w->grid().Listview1->isVisible());
    env->writes.clear();

    struct choice {
        int index;
        short alist;
        bool show_all;
        const char* title;
    };
    const choice choices[] = {{0, 5, false, "Pantrova (Party list)"},
                              {2, 0, true, "Pantrova (viewing all lists)"},
                              {1, 3, false, "Pantrova (Weekly list)"}};
    for (const choice& c : choices) {
        SCOPED_TRACE(c.title);
        env->writes.clear();
        w->mnu_list_list[size_t(c.index)]->trigger();
        EXPECT_EQ(g().alist, c.alist);
        EXPECT_EQ(g().show_all, c.show_all);
        EXPECT_EQ(pref("alist"), QString::number(c.alist));
        EXPECT_EQ(pref("s_all"), c.show_all ? "1" : "0");
        for (size_t i = 0; i < w->mnu_list_list.size(); ++i)
            EXPECT_EQ(w->mnu_list_list[i]->isChecked(), int(i) == c.index) << i;
        EXPECT_TRUE(g().lv_l_not_r);
        EXPECT_TRUE(w->grid().Listview1->isVisible());
        EXPECT_EQ(w->windowTitle(), QLatin1String(c.title));
    }
}

TEST_F(commands, a_command_chosen_while_its_item_carries_the_check_mark_changes_nothing) {
    // Shopping list and By category carry their marks after a first start.
    const std::pair<QAction*, const char*> marked[] = {{w->mnu_view_shoplist, "Shopping list"},
                                                       {w->mnu_view_sort_cat, "By category"}};
    for (const auto& [action, caption] : marked) {
        ASSERT_TRUE(action->isChecked()) << caption;
        action->trigger();
        EXPECT_TRUE(action->isChecked()) << caption;
    }
    EXPECT_FALSE(w->mnu_view_rcpepages->isChecked());
    EXPECT_TRUE(g().lv_l_not_r);
    EXPECT_TRUE(env->writes.empty());

    // "Alphabetic" acts on the mark "By category" carries; the sort moves the marks.
    w->mnu_view_sort_alpha->trigger();
    EXPECT_TRUE(w->mnu_view_sort_alpha->isChecked());
    EXPECT_FALSE(w->mnu_view_sort_cat->isChecked());
}

TEST_F(commands, a_column_toggle_flips_its_box_and_makes_room_for_the_list) {
    // The splitter dragged far right leaves the list pane under 400 px.
    QTest::mousePress(w->Frame1, Qt::LeftButton, {}, QPoint(1, 10));
    QTest::mouseMove(w->Frame1, QPoint(420, 10));
    QTest::mouseRelease(w->Frame1, Qt::LeftButton, {}, QPoint(420, 10));
    const auto room = [&] {
        return w->Width() - 2 * w->lborder - tw_width(w->stock().TreeView1) - px_to_twx(14);
    };
    ASSERT_LT(room(), px_to_twx(400));
    const bool cpn = w->grid().Cmd_ShowCol[0]->isChecked(),
               aisle = w->grid().Cmd_ShowCol[1]->isChecked();

    w->mnu_view_cpn->trigger();
    EXPECT_EQ(w->grid().Cmd_ShowCol[0]->isChecked(), !cpn);
    EXPECT_EQ(w->grid().Cmd_ShowCol[1]->isChecked(), aisle);
    EXPECT_GE(room(), px_to_twx(398) - px_to_twx(1));
    const long tree = tw_width(w->stock().TreeView1);

    // With room enough the splitter stays.
    w->mnu_view_aisle->trigger();
    EXPECT_EQ(w->grid().Cmd_ShowCol[1]->isChecked(), !aisle);
    EXPECT_EQ(tw_width(w->stock().TreeView1), tree);
}

TEST_F(commands, editing_a_stock_item_from_the_tree_finds_its_entry_on_the_shown_list) {
    seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 11, 5, 3), (2, 12, 5, 4), "
         "(3, 13, 6, 3)");
    QTreeWidgetItem* node = w->stock().TreeView1->add_node(nullptr, "item0005", "Milk");
    node->setSelected(true);
    const std::pair<short, short> cases[] = {
        {3, 11}, {4, 12}, {0, -1}, {7, -1}}; // shown list, entry
    for (const auto& [list, entry] : cases) {
        g().alist = list;
        g().cur_groc = 99;
        w->lv2_not_tv2 = true;
        on_next_window<l_item_edit>([&](l_item_edit& d) {
            EXPECT_EQ(d.request().entry, entry) << list;
            QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        });
        w->mnu_tv_edit->trigger();
        EXPECT_EQ(g().cur_item, 5) << list;
        EXPECT_EQ(g().cur_groc, entry) << list;
        EXPECT_EQ(g().edit_mode, 2) << list;
        EXPECT_FALSE(w->lv2_not_tv2) << list;
    }
}

TEST_F(commands, exit_shuts_down_as_closing_does) {
    w->mnu_view_rcp->trigger();
    w->mnu_view_rcpepages->trigger();
    env->writes.clear();
    w->mnu_list_exit->trigger();
    EXPECT_EQ(env->terminations, std::vector<int>{0});
    EXPECT_TRUE(env->boxes.shown.empty());
    EXPECT_EQ(pref("tv_view"), "0");
    EXPECT_EQ(pref("lv_view"), "0");
    EXPECT_EQ(pref("wstate"), "0");
    EXPECT_EQ(pref("fwidth"), QString::number(w->Width()));
    EXPECT_FALSE(conn_is_open());
}

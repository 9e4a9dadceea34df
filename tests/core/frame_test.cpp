/*
 * Tests the main window's frame by driving it with real Qt events. The areas covered are wheel
 * scrolling on the tab strips, the clear button's tooltip, reading of the page colour, the column
 * splitter, screen-reader actions on toolbar buttons, and storing state at session end. Tests on
 * the frame fixture start from an already loaded normal window. Table-driven tests on with_main
 * seed preferences for each row, call load, check the result, and call restart_clean before the
 * next row. Results are read through g() for global state, pref for stored values, and env for
 * recorded writes and terminations.
 */
#include "main_window_support.h"

#include "core/artwork.h"
#include "lists/col_splitter.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace pt;
using namespace pt::test;

namespace {
// Every test on this fixture begins with a normal window already loaded.
class frame : public with_main {
  protected:
    void SetUp() override { load_normal_window(); }
};

// Sends one wheel event at the widget's centre with a vertical angle delta; 120 is one standard
// notch.
void wheel(QWidget* w, int delta) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    // Processes pending events so the tab change and its pane switch finish before the caller
    // checks them.
    QApplication::processEvents();
}
} // namespace

TEST_F(frame, the_panes_follow_a_tab_chosen_with_the_wheel) {
    ASSERT_TRUE(g().tv_l_not_r);
    ASSERT_TRUE(g().lv_l_not_r);
    // On the list strip, -120 moves from tab 0 to tab 1: the list pane gives way to Frame4 and "0"
    // is stored for lv_view.
    wheel(w->TabStrip1[1], -120);
    ASSERT_EQ(w->TabStrip1[1]->currentIndex(), 1) << "the wheel did not change the tab";
    EXPECT_FALSE(g().lv_l_not_r);
    EXPECT_TRUE(w->page().Frame4->isVisible());
    EXPECT_FALSE(w->grid().Listview1->isVisible());
    EXPECT_EQ(pref("lv_view"), "0");

    // The tree strip reacts the same way, swapping the stock tree for the recipe tree.
    wheel(w->TabStrip1[0], -120);
    ASSERT_EQ(w->TabStrip1[0]->currentIndex(), 1);
    EXPECT_FALSE(g().tv_l_not_r);
    EXPECT_TRUE(w->rtree().TreeView1->isVisible());
    EXPECT_FALSE(w->stock().TreeView1->isVisible());

    // A +120 notch moves the list strip back to tab 0.
    wheel(w->TabStrip1[1], 120);
    EXPECT_TRUE(g().lv_l_not_r);
    EXPECT_TRUE(w->grid().Listview1->isVisible());
}

TEST_F(with_main, the_clear_button_names_what_it_clears_on_either_page_at_start) {
    seed("INSERT INTO list_name (key_id, list_name, Active, modified) "
         "VALUES (2, 'Weekly', 1, '2024-01-01')");
    // Each row is lv_view, alist and the expected tooltip: alist 2 names the seeded Weekly list on
    // either page, and alist 0 gives the generic text.
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"0", "2", "Clear Weekly list"},
        {"1", "2", "Clear Weekly list"},
        {"0", "0", "Clear lists"},
    };
    for (const auto& [lv_view, alist, tip] : rows) {
        // set_reg writes the first-run values, and the two put calls then override them before the
        // load.
        set_reg();
        put("lv_view", lv_view);
        put("alist", alist);
        load();
        EXPECT_EQ(w->Toolbar1->tooltip(2), tip) << lv_view << " " << alist;
        restart_clean();
    }
}

TEST_F(with_main, a_page_colour_out_of_range_is_read_as_the_default) {
    const std::pair<const char*, int> rows[] = {
        {"7", 3}, {"-1", 3}, {"40000", 3}, {"0", 0}, {"2", 2}};
    for (const auto& [stored, colour] : rows) {
        set_reg();
        put("color", stored);
        load();
        EXPECT_EQ(g().page_color, colour) << stored;
        // The mask drops the alpha byte, so only the 24 colour bits are compared.
        EXPECT_EQ(g().page_rgb, page_colour(colour).rgb() & 0xffffffu) << stored;
        // The picture follows the colour: colour 2 shows bitmap 168.
        EXPECT_EQ(w->page().insert_ingred->pixmap().toImage(), bitmap(166 + colour).toImage())
            << stored;
        restart_clean();
    }
}

TEST_F(frame, the_splitter_shows_the_sizing_arrow_and_notes_the_column_widths_in_twips) {
    EXPECT_EQ(w->Frame1->cursor().shape(), Qt::SizeHorCursor);
    // A press on the splitter records the widths of grid columns 2 and 3, converted from pixels to
    // twips.
    QTest::mousePress(w->Frame1, Qt::LeftButton, {}, QPoint(1, 10));
    const auto* grid = w->grid().Listview1;
    EXPECT_EQ(w->grid().sprtr->state().desc_col_w, px_to_twx(grid->columnWidth(2)));
    EXPECT_EQ(w->grid().sprtr->state().qty_col_w, px_to_twx(grid->columnWidth(3)));
    QTest::mouseRelease(w->Frame1, Qt::LeftButton, {}, QPoint(1, 10));
    EXPECT_EQ(w->Frame1->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(frame, a_screen_reader_can_press_a_drop_down_button_and_open_its_menu) {
    QAccessibleInterface* size =
        QAccessible::queryAccessibleInterface(w->Toolbar1->tool_button(18));
    ASSERT_NE(size, nullptr);
    QAccessibleActionInterface* act = size->actionInterface();
    ASSERT_NE(act, nullptr);
    // A button with a drop-down offers both press and show-menu actions.
    EXPECT_EQ(act->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(),
                                               QAccessibleActionInterface::showMenuAction()}));
    EXPECT_EQ(size->text(QAccessible::Name), "Size");
    ASSERT_EQ(g().fnt_hld, 9);
    act->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(g().fnt_hld, 10); // the size cycle, as a click runs it

    act->doAction(QAccessibleActionInterface::showMenuAction());
    QMenu* menu = w->Toolbar1->button_menu(18);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();

    // A plain button offers its press only; a disabled one nothing.
    QAccessibleInterface* add = QAccessible::queryAccessibleInterface(w->Toolbar1->tool_button(1));
    EXPECT_EQ(add->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    // Once the button is disabled, it offers no actions at all.
    w->Toolbar1->set_enabled(1, false);
    EXPECT_TRUE(add->actionInterface()->actionNames().isEmpty());
}

TEST_F(frame, the_session_ends_with_the_state_stored_and_the_window_closed_as_the_close_box_does) {
    w->resize(900, 650);
    QApplication::processEvents();
    // Clearing the log means only the writes made by store_window_state are counted below.
    env->writes.clear();
    // The session manager asks for the state first: stored, nothing closes.
    w->store_window_state();
    // Only the size changed since the start: nothing else is written again, and all is stored.
    std::vector<std::pair<QString, QString>> written;
    for (const auto& wr : env->writes)
        written.emplace_back(wr.key, wr.value);
    EXPECT_EQ(written, (std::vector<std::pair<QString, QString>>{
                           {"fwidth", QString::number(w->Width())},
                           {"fheight", QString::number(w->Height())}}));
    const std::pair<const char*, QString> stored[] = {{"fwidth", QString::number(w->Width())},
                                                      {"fheight", QString::number(w->Height())},
                                                      {"wstate", "0"},
                                                      {"tv_view", "1"},
                                                      {"lv_view", "1"}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(pref(key), value) << key;
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(conn_is_open());
    EXPECT_TRUE(env->terminations.empty());

    // Then the end: the close sequence.
    w->request_close();
    EXPECT_EQ(env->terminations, std::vector<int>{0});
    EXPECT_FALSE(conn_is_open());
}

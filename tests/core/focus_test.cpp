// The keyboard focus stays where the user works: no toolbar button takes it, and when the
// program hides or removes the control that has it, or the window comes back from another with
// nothing to give it to, it goes to the grid, the tree or the line the user clicked. A Space
// typed next acts there, never on a toolbar button (New would open "New shopping list": the
// harness fails a case at once on a window that no answer waits for).
#include "lists/lists_window.h"

#include "app/new_item_rcp.h"
#include "lists/list_list.h"
#include "output/prev_frm.h"
#include "output/prev_rcp.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "recipes/recipe_window_support.h"
#include "stock/find_item.h"
#include "support/desktop_keys.h"
#include "support/drag.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

using namespace pt;
using namespace pt::test;

namespace {

// How a preview is closed: Escape, its Close button or its close box.
enum class closed_by { escape, close_button, close_box };
const std::vector<std::pair<const char*, closed_by>> closes{
    {"Escape", closed_by::escape},
    {"Close", closed_by::close_button},
    {"the close box", closed_by::close_box},
};

// Weekly shown (Eggs, Milk) over Cake (2 cup flour, 1 cup sugar), the stock tree on the left.
class focus_kept : public lists_window {
  protected:
    void SetUp() override {
        seed_cake();
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (11, 1, -1, 'sugar', '1', 'cup', ' ', 1)");
        lists_window::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    recipe_page& page() { return w->page(); }
    void click(QWidget* on, QPoint at = {5, 5}) {
        QTest::mouseClick(on, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void click_tab(int strip, int tab) {
        QTabBar* t = w->TabStrip1[size_t(strip)];
        click(t, t->tabRect(tab).center());
    }
    void click_cell(int r, int c) {
        click(grid()->viewport(), {grid()->columnViewportPosition(c) + grid()->columnWidth(c) / 2,
                                   grid()->rowViewportPosition(r) + grid()->rowHeight(r) / 2});
    }
    // One notch of the wheel over `w`, as the window system delivers it.
    static void roll_wheel(QWidget* w, int delta) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // " ZQ" typed at the end of Milk's description, open in the grid's editor.
    void type_in_milk() {
        click_cell(1, 3);
        QLineEdit* desc = w->grid().desc_brdr;
        ASSERT_TRUE(desc->isVisible());
        click(desc, {desc->width() - 4, desc->height() / 2});
        QTest::keyClicks(desc, " ZQ");
    }
    // Once the events are over, the focus is on `where` (shown), no toolbar button has it, and a
    // Space typed there opens nothing.
    void expect_focus_on(QWidget* where) {
        QApplication::processEvents();
        QApplication::processEvents();
        for (int i = 1; i <= w->Toolbar1->count(); ++i)
            EXPECT_EQ(w->Toolbar1->tool_button(i)->focusPolicy(), Qt::NoFocus) << "button " << i;
        ASSERT_EQ(focus(), where) << (focus() ? focus()->objectName().toStdString() : "nothing");
        EXPECT_TRUE(where->isVisible());
        const size_t boxes = env->boxes.shown.size();
        QTest::keyClick(focus(), Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(env->boxes.shown.size(), boxes);
        EXPECT_EQ(focus(), where);
    }
    std::vector<QString> milk_stored() { return rows_of("groc_1", {"\"Desc\""})[0]; }
    // The entries of the lists, as stored.
    static table_rows entries() { return rows_of("groc_1", {"key_id", "Item", "\"Desc\"", "Qty"}); }
    // A click on an item's node in the stock tree, scrolled into view as a user would.
    void click_item_node(int key) {
        tree_view* tree = w->stock().TreeView1;
        QTreeWidgetItem* node = tree->node(QString("item%1").arg(key, 4, 10, QChar('0')));
        ASSERT_NE(node, nullptr);
        tree->scrollToItem(node);
        click(tree->viewport(), tree->visualItemRect(node).center());
        ASSERT_EQ(tree->SelectedItem(), node);
    }

    static void close_preview(QDialog& d, QPushButton* close_button, closed_by how) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        const QPointer<QDialog> open(&d); // the list's preview deletes itself as it closes
        switch (how) {
        case closed_by::escape:
            QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
            break;
        case closed_by::close_button:
            QTest::mouseClick(close_button, Qt::LeftButton);
            break;
        case closed_by::close_box: {
            QCloseEvent e; // what the window system sends for a click on the close box
            QApplication::sendEvent(d.windowHandle(), &e);
            break;
        }
        }
        QApplication::processEvents();
        EXPECT_TRUE(!open || !open->isVisible());
    }
    // The toolbar's Prev (the list's preview, or the recipe's with the page shown), the preview
    // closed as given.
    void preview_and_close(closed_by how) {
        QToolButton* prev = w->Toolbar1->tool_button(11);
        if (g().lv_l_not_r) {
            click(prev, {4, prev->height() / 2});
            prev_frm* p = prev_frm::open_preview();
            ASSERT_NE(p, nullptr);
            close_preview(*p, p->Command1[4], how);
        } else {
            on_next_window<prev_rcp>([how](prev_rcp& d) { close_preview(d, d.Command1[1], how); });
            click(prev, {4, prev->height() / 2});
        }
        back_to_the_window();
    }
    // The list manager opened by the toolbar's Lists and activated by the user's click in it,
    // its row `row` clicked (none for -1), closed by its close box.
    void list_manager_and_close(int row) {
        QToolButton* lists = w->Toolbar1->tool_button(3);
        click(lists, {4, lists->height() / 2});
        list_list* m = list_manager();
        ASSERT_NE(m, nullptr);
        m->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m));
        if (row >= 0) click(m->lbl_list[size_t(row)]);
        QCloseEvent e; // what the window system sends for a click on the close box
        QApplication::sendEvent(m->windowHandle(), &e);
        QApplication::processEvents();
        ASSERT_EQ(list_manager(), nullptr);
        back_to_the_window();
    }
    // The main window active again as the window manager leaves it.
    void back_to_the_window() {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(focus_kept, the_user_starts_in_the_tree_the_left_pane_shows) {
    expect_focus_on(w->stock().TreeView1);
    // The recipe tree on the left, started again.
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    restart();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    expect_focus_on(w->rtree().TreeView1);
}

// A left pane switch closes an open grid row, stored: the focus goes to the tree the pane now
// shows, where the user turned.
TEST_F(focus_kept, a_pane_switch_that_closes_the_grid_row_leaves_the_focus_on_the_tree_shown) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"the left Stock tab", [this] { click_tab(0, 0); }},
        {"View > Stock list", [this] { ASSERT_TRUE(trigger_enabled(w->mnu_view_stock)); }},
        {"View > Recipes list", [this] { ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp)); }},
        {"the wheel over the left tabs", [this] { roll_wheel(w->TabStrip1[0], 120); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        // The recipe tree on the left first, so that the stock commands switch the pane.
        const bool to_recipes = std::string(name) == "View > Recipes list";
        click_tab(0, to_recipes ? 0 : 1);
        type_in_milk();
        way();
        EXPECT_FALSE(w->grid().desc_brdr->isVisible());
        expect_focus_on(to_recipes ? static_cast<QWidget*>(w->rtree().TreeView1)
                                   : w->stock().TreeView1);
    }
    EXPECT_EQ(milk_stored(), std::vector<QString>{"2% ZQ ZQ ZQ ZQ"});
}

// A left pane switched by the user: the tree it shows takes the focus, so that the arrows and
// the Delete typed next act on its nodes, never on the grid's entries, which the user did not
// touch.
TEST_F(focus_kept, a_left_pane_switch_leaves_the_focus_on_the_tree_it_shows) {
    const table_rows listed = entries();
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"the left Recipes tab", [this] { click_tab(0, 1); }},
        {"View > Recipes list", [this] { ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp)); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        click_tab(0, 0);
        click_item_node(1); // Milk
        way();
        tree_view* tree = w->rtree().TreeView1;
        ASSERT_EQ(focus(), tree) << (focus() ? focus()->objectName().toStdString() : "nothing");
        // Up to Cake's folder, Down back to Cake: the arrows move the tree's nodes.
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down})
            QTest::keyClick(focus(), k);
        QApplication::processEvents();
        ASSERT_EQ(tree->SelectedItem(), tree->node("rcp0001"));
        env->boxes.answer(ans_no);
        const size_t boxes = env->boxes.shown.size();
        QTest::keyClick(focus(), Qt::Key_Delete);
        QApplication::processEvents();
        ASSERT_EQ(env->boxes.shown.size(), boxes + 1);
        EXPECT_EQ(env->boxes.shown.back().text,
                  "Are you sure you want to \rdelete the Cake recipe?");
        EXPECT_EQ(focus(), tree);
    }
    EXPECT_EQ(entries(), listed);
    EXPECT_EQ(rows_of("recipe_1", {"r_name"}), table_rows{{"Cake"}});
}

// A window closed gives the focus back to the tree clicked before it opened, with the grid or
// the recipe page shown: the Delete typed next asks about the node clicked, no entry of the list
// goes, and a letter typed goes nowhere near the recipe's body. Either preview however closed, and
// the list manager closed by its close box, also after a list or All was chosen in it.
TEST_F(focus_kept, a_window_closed_gives_the_focus_back_to_the_tree) {
    const table_rows listed = entries();
    std::vector<std::pair<std::string, std::function<void()>>> windows;
    for (const auto& [name, how] : closes)
        windows.emplace_back(std::string("preview closed by ") + name,
                             [this, how] { preview_and_close(how); });
    // The manager's rows: Market, Weekly, All.
    for (const auto& [name, row] : {std::pair{"list manager", -1},
                                    {"list manager after Market", 0},
                                    {"list manager after All", 2}})
        windows.emplace_back(name, [this, row] { list_manager_and_close(row); });
    for (const bool recipe : {false, true}) {
        for (const auto& [name, way] : windows) {
            SCOPED_TRACE((recipe ? "recipe page, " : "grid, ") + name);
            click_tab(1, recipe ? 1 : 0);
            click_item_node(1); // Milk
            way();
            ASSERT_EQ(focus(), w->stock().TreeView1)
                << (focus() ? focus()->objectName().toStdString() : "nothing");
            env->boxes.answer(ans_cancel);
            const size_t boxes = env->boxes.shown.size();
            QTest::keyClick(focus(), Qt::Key_Delete);
            QApplication::processEvents();
            ASSERT_EQ(env->boxes.shown.size(), boxes + 1);
            EXPECT_TRUE(env->boxes.shown.back().text.startsWith("Milk appears on the Weekly list"))
                << env->boxes.shown.back().text.toStdString();
            QTest::keyClicks(focus(), "k");
            QApplication::processEvents();
            EXPECT_EQ(page().Text1->toPlainText(), "Mix.");
        }
    }
    EXPECT_EQ(entries(), listed);
    EXPECT_EQ(rows_of("recipe_1", {"r_body"}), table_rows{{"Mix."}});
}

// The list's preview opened from a grid row gives the focus back to the row's description, its
// caret where it was: what is typed next goes on in the row and is stored with it.
TEST_F(focus_kept, a_list_preview_closed_gives_the_focus_back_to_the_open_grid_row) {
    QLineEdit* desc = w->grid().desc_brdr;
    for (const auto& [name, how] : closes) {
        SCOPED_TRACE(name);
        type_in_milk();
        const int caret = desc->cursorPosition();
        preview_and_close(how);
        ASSERT_TRUE(desc->isVisible());
        ASSERT_EQ(focus(), desc) << (focus() ? focus()->objectName().toStdString() : "nothing");
        EXPECT_EQ(desc->cursorPosition(), caret);
        QTest::keyClicks(focus(), "Kw");
        QTest::keyClick(focus(), Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(milk_stored(), std::vector<QString>{"2% ZQKw ZQKw ZQKw"});
}

// Tab in a row's editor leaves it for the grid, which stores what it held.
TEST_F(focus_kept, tab_in_a_grid_row_leaves_it_for_the_grid) {
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab}) {
        type_in_milk();
        QTest::keyClick(focus(), k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        expect_focus_on(grid());
    }
    EXPECT_EQ(milk_stored(), std::vector<QString>{"2% ZQ ZQ"});
}

// A name window that switches the pane: the focus is on the page shown.
TEST_F(focus_kept, a_new_recipe_or_list_leaves_the_focus_on_the_page_shown) {
    on_next_window<new_item_rcp>([](new_item_rcp& d) {
        QTest::keyClicks(d.Text1, "Soup");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    click(w->Toolbar1->tool_button(5), {5, 5});
    ASSERT_FALSE(g().lv_l_not_r);
    ASSERT_EQ(page().title->text(), "Soup");
    // The window manager activates the window again once the name window has gone.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
    ASSERT_EQ(focus(), page().Text1);
    // Typed on the new recipe's page, as after a click in its body.
    QTest::keyClicks(focus(), "Boil water");
    EXPECT_TRUE(page().Text1->toPlainText().startsWith("Boil water"));

    on_next_window<new_item_rcp>([](new_item_rcp& d) {
        QTest::keyClicks(d.Text1, "Party");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    click(w->Toolbar1->tool_button(1), {5, 5});
    ASSERT_TRUE(g().lv_l_not_r);
    ASSERT_EQ(w->windowTitle(), "Pantrova (Party list)");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    expect_focus_on(grid());
    EXPECT_EQ(rows_of("list_name", {"list_name"}), (table_rows{{"Weekly"}, {"Market"}, {"Party"}}));
}

// The views' return after a hold hides and shows again the page under a line the user clicked:
// the line keeps the focus.
TEST_F(focus_kept, the_views_return_leaves_the_focus_on_the_line_clicked) {
    click_tab(1, 1);
    recipe_page& p = page();
    click(p.ingred[0]);
    ASSERT_TRUE(p.ing_flt_txtQty->isVisible());
    p.ing_flt_txtQty->selectAll();
    QTest::keyClicks(p.ing_flt_txtQty, "5");
    outside_lock hold(env->db_file(), -1, held::writers_only);
    seed("PRAGMA busy_timeout = 50");
    env->boxes.answer(ans_ok);
    click(w->stock().TreeView1->viewport(), {5, w->stock().TreeView1->height() - 4});
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    auto* again = w->findChild<QTimer*>(QStringLiteral("show_stored"));
    ASSERT_NE(again, nullptr);
    // Sugar opened (the return waits), the hold ended, then flour clicked: the press closes
    // sugar, the click only shows the page, and the return runs.
    click(p.ingred[1]);
    ASSERT_TRUE(p.ing_flt_txtQty->isVisible());
    hold.release();
    click(p.ingred[0]);
    ASSERT_FALSE(p.ing_flt_txtQty->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([again] { return !again->isActive(); }, 5000));
    expect_focus_on(p.ingred[0]);
    EXPECT_EQ(p.ingred[0]->text(), "2 cup flour");
}

// ---- The recipe page behind the grid takes no focus: what is typed never goes into its hidden
// instructions.
class page_behind_the_grid : public focus_kept {
  protected:
    // Milk's description clicked and its row closed with Return: the grid has the focus.
    void pick_milk() {
        click_cell(1, 3);
        type({key_of(Qt::Key_Return)});
        ASSERT_FALSE(w->grid().overlay_open());
        ASSERT_EQ(focus(), grid());
    }
    // Keys as a desktop delivers them, each to the control with the focus.
    static void type(const std::vector<desk_key>& keys) {
        desktop_keys().one_by_one(keys);
        QApplication::processEvents();
    }
    void drag_by(QWidget* handle, QPoint at, int dx) {
        pointer_press(handle, at);
        for (int i = 1; i <= 8; ++i)
            pointer_move(handle, at + QPoint(dx * i / 8, 0));
        pointer_release(handle, at + QPoint(dx, 0));
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The focus is on a control the user sees, and no part of the recipe page holds it.
    void expect_no_hidden_focus() {
        QWidget* f = focus();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible()) << f->objectName().toStdString();
        EXPECT_FALSE(page().Frame4->isAncestorOf(f)) << f->objectName().toStdString();
    }
    // The instructions as the page holds them and, the program closed, as stored.
    void expect_instructions_untouched() {
        EXPECT_EQ(page().Text1->toPlainText(), "Mix.");
        restart();
        EXPECT_EQ(rows_of("recipe_1", {"r_body"}), table_rows{{"Mix."}});
    }
};

// A drag of the header's column grip or of the splitter between the panes, with the grid shown,
// leaves the focus where the user worked: the tree, the grid on the row picked, the open row
// (the grip closes it for the drag and opens it again). The splitter's relayout closes an open
// row, stored, as a resize does: the grid keeps it picked. A letter typed next goes there, never
// into the instructions.
TEST_F(page_behind_the_grid, a_drag_leaves_the_focus_where_the_user_works) {
    enum class at { tree, grid, row };
    struct start {
        const char* name;
        std::function<void()> go;
        at was;
    };
    const std::vector<start> starts{
        {"the tree clicked", [this] { click_item_node(4); }, at::tree}, // Jam, on no list
        {"Milk's row picked", [this] { pick_milk(); }, at::grid},
        {"Milk's row open", [this] { type_in_milk(); }, at::row},
    };
    struct handle {
        const char* name;
        std::function<void(int)> drag;
        bool closes_row;
    };
    const std::vector<handle> handles{
        {"the header's column grip",
         [this](int dir) {
             drag_by(w->grid().listheader_sprtr[0], {17, 4}, -120 * dir);
         },
         false},
        {"the splitter between the panes",
         [this](int dir) {
             drag_by(w->Frame1, {w->Frame1->width() / 2, w->Frame1->height() / 2}, 150 * dir);
         },
         true},
    };
    int dir = 1;
    for (const handle& h : handles) {
        for (const start& s : starts) {
            SCOPED_TRACE(std::string(h.name) + " from " + s.name);
            s.go();
            h.drag(dir);
            dir = -dir;
            expect_no_hidden_focus();
            const at now = s.was == at::row && h.closes_row ? at::grid : s.was;
            switch (now) {
            case at::tree:
                EXPECT_EQ(focus(), w->stock().TreeView1);
                break;
            case at::grid:
                EXPECT_EQ(focus(), grid());
                EXPECT_FALSE(w->grid().overlay_open());
                EXPECT_EQ(grid()->Row(), 1);
                EXPECT_TRUE(grid()->selectionModel()->isRowSelected(1));
                break;
            case at::row:
                EXPECT_TRUE(w->grid().overlay_open());
                EXPECT_EQ(w->grid().edit_key(), 1);
                EXPECT_TRUE(w->grid().holds(focus()) && focus() != grid());
                break;
            }
            type(typed_keys("k"));
            expect_no_hidden_focus();
            EXPECT_EQ(page().Text1->toPlainText(), "Mix.");
        }
    }
    EXPECT_EQ(entries(), (table_rows{{"1", "Milk", "2% ZQ ZQ", "2"},
                                     {"2", "Eggs", " ", " "},
                                     {"3", "Bread", " ", "1"}}));
    expect_instructions_untouched();
}

// The caret in the instructions, the list manager chooses a list: the grid covers the page, the
// manager stays open. The main window comes back: with a press on its menu bar that opens View or
// Tools before the program has gone on (the menu then closed by Esc, the menu bar left by Esc
// again), by itself, or as the manager is closed. Qt gives the window's focus back to the control
// that last had it: the tree, never the hidden instructions.
TEST_F(page_behind_the_grid, a_menu_closed_or_the_window_back_after_the_list_manager) {
    enum class back { menu_at_once, active, manager_closed };
    struct way {
        const char* name;
        back how;
        QAction* menu;
    };
    const std::vector<way> ways{
        {"View clicked as the window comes back, Esc", back::menu_at_once, w->mnu_view},
        {"Tools clicked as the window comes back, Esc", back::menu_at_once, w->mnu_edit_sep2},
        {"the window active again", back::active, nullptr},
        {"the manager closed by its close box", back::manager_closed, nullptr},
    };
    for (const way& wy : ways) {
        SCOPED_TRACE(wy.name);
        click_tab(1, 1);
        ASSERT_TRUE(page().Text1->isVisible());
        click(page().Text1->viewport());
        type({key_of(Qt::Key_End, Qt::ControlModifier)});
        ASSERT_EQ(focus(), page().Text1);
        ASSERT_TRUE(trigger_enabled(w->mnu_tools_listlist));
        list_list* m = list_manager();
        ASSERT_NE(m, nullptr);
        m->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([m] { return QApplication::activeWindow() == m; }));
        click(m->lbl_list[0]); // Market
        ASSERT_TRUE(g().lv_l_not_r);
        ASSERT_FALSE(page().Text1->isVisible());
        if (wy.how != back::menu_at_once) {
            if (wy.how == back::manager_closed) {
                QCloseEvent e; // what the window system sends for a click on the close box
                QApplication::sendEvent(m->windowHandle(), &e);
                QApplication::processEvents();
            }
            back_to_the_window();
        } else {
            // The window manager gives the window back on the press, and the press opens the
            // menu before the program has gone on.
            w->activateWindow();
            for (int i = 0; i < 100 && QApplication::activeWindow() != w; ++i)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            ASSERT_EQ(QApplication::activeWindow(), w);
            QMenuBar* bar = w->menuBar();
            const QPoint at = bar->actionGeometry(wy.menu).center();
            pointer_press(bar, at);
            pointer_release(bar, at);
            QApplication::processEvents();
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            // Esc closes the menu and leaves the menu bar lit; Esc again leaves the menu bar.
            QTest::keyClick(menu, Qt::Key_Escape);
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
            if (focus() == w->menuBar()) QTest::keyClick(w->menuBar(), Qt::Key_Escape);
        }
        QApplication::processEvents();
        QApplication::processEvents();
        expect_no_hidden_focus();
        EXPECT_EQ(focus(), w->stock().TreeView1);
        type(typed_keys("k"));
        EXPECT_EQ(page().Text1->toPlainText(), "Mix.");
        if (list_manager()) list_manager()->close();
        QApplication::processEvents();
        back_to_the_window();
    }
    expect_instructions_untouched();
}

// ---- The grid behind the recipe page: none of its controls stays under the page or takes a key.
class grid_behind_the_page : public page_behind_the_grid {
  protected:
    // The page shows no editor of a grid row, and no control of the grid holds the window's
    // focus: the cross only while it serves the page's open line.
    void expect_no_grid_row() {
        list_grid& lg = w->grid();
        ASSERT_FALSE(g().lv_l_not_r);
        ASSERT_TRUE(page().Frame4->isVisible());
        EXPECT_FALSE(lg.row_open());
        for (QWidget* c : std::initializer_list<QWidget*>{lg.desc_brdr, lg.qty_brdr, lg.aisle_brdr,
                                                          lg.dp_frame, lg.qty_btn[0]})
            EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
        const QWidget* f = w->focusWidget();
        if (page().editors_open() && f == lg.imgScratch) return;
        EXPECT_FALSE(lg.holds(f)) << f->objectName().toStdString();
    }
    // Tools > Find > Recipe(s): `text` typed, FIND NOW, the window closed by its close box or its
    // CLOSE button; the main window active again.
    void find_recipe(const QString& text, bool close_box) {
        ASSERT_TRUE(trigger_enabled(w->mnu_tools_find_recipe));
        auto* f = w->findChild<find_item*>();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([f] { return QApplication::activeWindow() == f; }));
        QTest::keyClicks(f->Text1, text);
        QTest::mouseClick(f->Command1[0], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(f->Label2->text(), "1 recipe found");
        // The focus the main window keeps for its return is on none of the grid's controls.
        EXPECT_FALSE(w->grid().holds(w->focusWidget()))
            << w->focusWidget()->objectName().toStdString();
        if (close_box) {
            QCloseEvent e; // what the window system sends for a click on the close box
            QApplication::sendEvent(f->windowHandle(), &e);
        } else {
            QTest::mouseClick(f->Command1[1], Qt::LeftButton);
        }
        QApplication::processEvents();
        back_to_the_window();
    }
    // The grid and the stock tree shown again.
    void back_to_the_grid() {
        click_tab(1, 0);
        click_tab(0, 0);
        ASSERT_TRUE(g().lv_l_not_r && g().tv_l_not_r);
    }
};

// A recipe found with a grid row open: the row is left as the tab leaves it (what was typed
// stored) and the focus goes to the recipe tree the find shows. The Delete, the letter and the
// Return typed next act there, never on the list: Delete asks about the recipe.
TEST_F(grid_behind_the_page, a_recipe_found_leaves_the_open_grid_row_first) {
    QLineEdit* qty = w->grid().qty_brdr;
    const std::vector<std::pair<const char*, std::function<void()>>> rows{
        {"Milk's item clicked: the cross", [this] { click_cell(1, 2); }},
        {"Milk's description typed in", [this] { type_in_milk(); }},
        {"Milk's quantity typed in",
         [this, qty] {
             click_cell(1, 4);
             click(qty);
             ASSERT_EQ(focus(), qty);
             type(std::vector<desk_key>{key_of(Qt::Key_End)} + typed_keys("5"));
         }},
    };
    bool close_box = false;
    for (const auto& [name, open] : rows) {
        SCOPED_TRACE(name);
        back_to_the_grid();
        open();
        ASSERT_TRUE(w->grid().row_open());
        find_recipe("Cak", close_box = !close_box);
        expect_no_grid_row();
        tree_view* tree = w->rtree().TreeView1;
        EXPECT_EQ(focus(), tree) << (focus() ? focus()->objectName().toStdString() : "nothing");
        env->boxes.answer(ans_no);
        const size_t boxes = env->boxes.shown.size();
        type(std::vector<desk_key>{key_of(Qt::Key_Delete)} + typed_keys("z\r"));
        ASSERT_EQ(env->boxes.shown.size(), boxes + 1);
        EXPECT_EQ(env->boxes.shown.back().text,
                  "Are you sure you want to \rdelete the Cake recipe?");
        expect_no_grid_row();
    }
    EXPECT_EQ(entries(), (table_rows{{"1", "Milk", "2% ZQ", "25"},
                                     {"2", "Eggs", " ", " "},
                                     {"3", "Bread", " ", "1"}}));
}

// Found while another program holds the database for writing: the row's description is
// refused, told once, and the row closes showing what is stored.
TEST_F(grid_behind_the_page, a_recipe_found_under_a_hold_closes_the_row_as_stored) {
    type_in_milk();
    env->boxes.answer(ans_ok);
    {
        outside_lock hold(env->db_file(), -1, held::writers_only);
        seed("PRAGMA busy_timeout = 50");
        find_recipe("Cak", false);
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_TRUE(env->boxes.shown[0].text.contains("in use"))
            << env->boxes.shown[0].text.toStdString();
    }
    if (auto* again = w->findChild<QTimer*>(QStringLiteral("show_stored")))
        ASSERT_TRUE(QTest::qWaitFor([again] { return !again->isActive(); }, 5000));
    QApplication::processEvents();
    expect_no_grid_row();
    EXPECT_EQ(focus(), w->rtree().TreeView1)
        << (focus() ? focus()->objectName().toStdString() : "nothing");
    EXPECT_EQ(w->grid().desc_brdr->text(), "2%");
    EXPECT_EQ(grid()->TextMatrix(1, 3).trimmed(), "2%");
    EXPECT_EQ(milk_stored(), std::vector<QString>{"2%"});
}

// Every way that shows the recipe page with a grid row open leaves the row first, stored as the
// tab stores it; the focus goes where the user turned: the tree, or the new recipe's page.
TEST_F(grid_behind_the_page, every_way_to_the_page_leaves_the_open_grid_row_first) {
    tree_view* recipes = w->rtree().TreeView1;
    struct way {
        const char* name;
        bool recipe_tree; // the recipe tree on the left first
        std::function<void()> show_page;
        std::function<QWidget*()> focus_to;
    };
    const std::vector<way> ways{
        {"Find recipe", false, [this] { find_recipe("Cak", true); }, [recipes] { return recipes; }},
        {"the right Recipe tab", false, [this] { click_tab(1, 1); },
         [this] { return w->stock().TreeView1; }},
        {"View > Recipe pages", false,
         [this] { ASSERT_TRUE(trigger_enabled(w->mnu_view_rcpepages)); },
         [this] { return w->stock().TreeView1; }},
        {"a click on Cake in the recipe tree", true, [this] { click_recipe_node(w->rtree(), 1); },
         [recipes] { return recipes; }},
        {"Up and Down in the recipe tree", true,
         [this, recipes] {
             click(recipes->viewport(), {5, recipes->viewport()->height() - 4});
             ASSERT_TRUE(w->grid().row_open());
             type({key_of(Qt::Key_Up), key_of(Qt::Key_Down)});
         },
         [recipes] { return recipes; }},
        {"a new recipe", false,
         [this] {
             on_next_window<new_item_rcp>([](new_item_rcp& d) {
                 QTest::keyClicks(d.Text1, "Soup");
                 QTest::mouseClick(d.Command1[0], Qt::LeftButton);
             });
             click(w->Toolbar1->tool_button(5), {5, 5});
             back_to_the_window();
         },
         [this] { return page().Text1; }},
    };
    for (const way& wy : ways) {
        SCOPED_TRACE(wy.name);
        back_to_the_grid();
        if (wy.recipe_tree) click_tab(0, 1);
        type_in_milk();
        wy.show_page();
        expect_no_grid_row();
        EXPECT_EQ(focus(), wy.focus_to())
            << (focus() ? focus()->objectName().toStdString() : "nothing");
    }
    EXPECT_EQ(milk_stored(), std::vector<QString>{"2% ZQ ZQ ZQ ZQ ZQ ZQ"});
}

// The open ingredient line's cross pressed and the pointer released off it (no click): it has
// the focus. Delete, Up and Down there change no list entry and show no grid row over the page,
// whether or not the grid has a row picked, for a stored line and for a new one.
class cross_of_the_line : public grid_behind_the_page,
                          public ::testing::WithParamInterface<std::tuple<Qt::Key, bool, bool>> {};

TEST_P(cross_of_the_line, takes_no_key_for_the_grid) {
    const auto [key, picked, new_line] = GetParam();
    const table_rows listed = entries();
    const QStringList line_columns{"key_id", "Item", "Qty", "Measure", "comment", "\"Order\""};
    const table_rows lines = rows_of("recipe_2", line_columns);
    if (picked) {
        // Eggs for Down and Delete, Milk for Up: a row to move to.
        click_cell(key == Qt::Key_Up ? 1 : 0, 3);
        type({key_of(Qt::Key_Return)});
        ASSERT_EQ(w->grid().picked_entry(), key == Qt::Key_Up ? 1 : 2);
    }
    click_tab(1, 1);
    if (new_line)
        click(w->Toolbar1->tool_button(6), {5, 5});
    else
        click(page().ingred[0]);
    ASSERT_TRUE(page().ing_flt_txtQty->isVisible());
    QLabel* cross = w->grid().imgScratch;
    ASSERT_TRUE(cross->isVisible());
    EXPECT_EQ(cross->toolTip(), new_line ? "Cancel adding ingredient" : "Delete ingredient");
    const QPoint at = cross->rect().center();
    pointer_press(cross, at);
    for (int dx : {10, 25, 40, 50})
        pointer_move(cross, at + QPoint(dx, 0));
    pointer_release(cross, at + QPoint(50, 0));
    QApplication::processEvents();
    ASSERT_EQ(focus(), cross);
    type({key_of(key)});
    expect_no_grid_row();
    EXPECT_EQ(entries(), listed);
    EXPECT_EQ(rows_of("recipe_2", line_columns), lines);
}

std::string case_name(const ::testing::TestParamInfo<cross_of_the_line::ParamType>& info) {
    const Qt::Key key = std::get<0>(info.param);
    return std::string(key == Qt::Key_Delete ? "Delete"
                       : key == Qt::Key_Up   ? "Up"
                                             : "Down") +
           (std::get<1>(info.param) ? "_picked" : "_no_pick") +
           (std::get<2>(info.param) ? "_new_line" : "_stored_line");
}

INSTANTIATE_TEST_SUITE_P(keys, cross_of_the_line,
                         ::testing::Combine(::testing::Values(Qt::Key_Delete, Qt::Key_Up,
                                                              Qt::Key_Down),
                                            ::testing::Bool(), ::testing::Bool()),
                         case_name);

} // namespace

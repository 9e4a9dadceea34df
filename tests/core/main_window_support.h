#pragma once
#include "support/test_support.h"

#include "app/frmmain.h"
#include "lists/list_grid.h"
#include "lists/shop_lists.h"
#include "platform/flex_grid.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_tree.h"

#include "core/app_state.h"
#include "core/db.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "core/shared.h"
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace pt::test {

// A fixture that loads the real main window against the fixture's folders.
class with_main : public with_app {
  protected:
    frmmain* w = nullptr;
    void load() {
        w = new frmmain;
        w->Form_Load();
        QApplication::processEvents();
    }
    // A normal window of 1000 x 700 pixels, the splitter where the user left it, after a start
    // that was not the first; the writes of the load are forgotten.
    void load_normal_window() {
        put("load", "load");
        put("wstate", "0");
        put("fwidth", QString::number(px_to_twx(1000)));
        put("fheight", QString::number(px_to_twy(700)));
        put("seprtr", " 4020");
        load();
        env->writes.clear();
    }
    // Closes the window as the user does (its shutdown stores what it stores and ends the
    // program through the terminator), lets the process go, and starts the program again on the
    // same application folder, database and preferences.
    void restart() {
        ASSERT_NE(w, nullptr) << "nothing to restart";
        const size_t ends = env->terminations.size();
        w->close();
        EXPECT_EQ(env->terminations.size(), ends + 1) << "closing did not end the program";
        delete_windows(); // every window of the old process goes with it
        w = nullptr;
        close_conn();
        reset_app_state();
        load();
    }
    // Closes and deletes the window and starts from scratch on the same folders, without a load.
    void restart_clean() {
        if (w) w->close();
        delete_windows();
        w = nullptr;
        close_conn();
        reset_app_state();
        open_conn(env->app_folder());
    }
    // ---- The views' return after a refusal
    // Whether the window's focus is in the recipe's title or body: the user is at work there, and
    // the views' return after a refusal waits until they leave it.
    bool in_recipe_text() const {
        const QWidget* f = w->focusWidget();
        return f && f->isVisible() && (f == w->page().title || f == w->page().Text1);
    }
    // The return waits while the focus stays in the title or body, the hold over.
    void expect_the_return_to_wait() {
        ASSERT_TRUE(in_recipe_text());
        QTest::qWait(700);
        const auto* again = w->findChild<QTimer*>(QStringLiteral("show_stored"));
        EXPECT_TRUE(again && again->isActive()) << "the views came back under the focus";
    }
    // The title or body left as a user leaves it: a click on the stock tree's free space.
    void leave_recipe_text() {
        QWidget* tree = w->stock().TreeView1->viewport();
        QTest::mouseClick(tree, Qt::LeftButton, {}, {tree->width() / 2, tree->height() - 4});
        QApplication::processEvents();
    }
    // ---- The main grid as the user works it
    // The middle of cell (r, c), in the grid's viewport.
    QPoint grid_cell_point(int r, int c) {
        const flex_grid* lv = w->grid().Listview1;
        return {lv->columnViewportPosition(c) + lv->columnWidth(c) / 2,
                lv->rowViewportPosition(r) + lv->rowHeight(r) / 2};
    }
    void click_grid_cell(int r, int c, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(w->grid().Listview1->viewport(), b, {}, grid_cell_point(r, c));
        QApplication::processEvents();
    }
    // Row r marked by a right click on its item, its popup closed: the popup's commands are then
    // chosen through the harness.
    void mark_grid_row(int r) {
        click_grid_cell(r, 2, Qt::RightButton);
        w->mnu_lv_menu->close();
    }
    QString pref(const QString& key, const QString& section = "prefs") {
        return reg_read(pref_app, section, key, "<missing>");
    }
    void put(const QString& key, const QString& value, const QString& section = "prefs") {
        reg_write(pref_app, section, key, value);
    }
};

} // namespace pt::test

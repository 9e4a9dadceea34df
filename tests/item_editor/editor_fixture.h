#pragma once
// The main window over the item editor's small catalogue, and the editor opened by its commands.
#include "core/main_window_support.h"

#include "item_editor/l_item_edit.h"
#include "lists/list_grid.h"
#include "platform/flex_grid.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "platform/tree_view.h"
#include "recipes/recipe_page.h"

#include <QTest>
#include <functional>

namespace pt::test {

// Categories Dairy (1) and Produce (2); Milk (1) in Dairy on Weekly with "2%", "2 lbs", aisle "4",
// to buy (entry 1); Basil (2) in Produce on no list; lists Weekly (1) and Party (2), Weekly shown;
// recipe Pancakes (1) with the lines "Milk" (linked) and "Sage" (not linked).
class editor_case : public with_main {
  protected:
    void SetUp() override {
        seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 1), (1, 'Dairy', 1), "
             "(2, 'Produce', 1)");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Milk', 1, 7), "
             "(2, 'Basil', 2, 5)");
        if (with_lists())
            seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Weekly', 1), "
                 "(2, 'Party', 0)");
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, Created, "
             "modified) VALUES (1, 'Milk', '2%', '2 lbs', '4', 1, 0, '2026-01-01T00:00:00', "
             "'2026-01-01T00:00:00')");
        if (with_lists())
            seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 1, 1, 1)");
        else
            seed("DELETE FROM groc_1");
        seed(
            "INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Pancakes', ' ', '13')");
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (1, 1, 1, 'Milk', '1', 'cup', ' ', 0), "
             "(2, 1, -1, 'Sage', ' ', ' ', ' ', 1)");
        more_rows();
        put("alist", with_lists() ? "1" : "-1");
        put("cpn", "0"); // both column groups shown
        put("aisle", "0");
        put("arcp", "1");
        if (on_recipe_page()) {
            put("tv_view", "0");
            put("lv_view", "0");
        }
        load_normal_window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->stock().TreeView1->expandAll();
    }
    virtual bool with_lists() const { return true; }
    virtual bool on_recipe_page() const { return false; }
    virtual void more_rows() {}

    // Runs what opens the editor; check gets the open editor, which is then cancelled unless
    // check closed it. Fails when no editor opens.
    void open_editor(const std::function<void()>& opener,
                     const std::function<void(l_item_edit&)>& check) {
        bool opened = false;
        on_next_window<l_item_edit>([&](l_item_edit& d) {
            opened = true;
            check(d);
            if (d.isVisible()) QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        });
        opener();
        QApplication::processEvents();
        EXPECT_TRUE(opened) << "no item editor opened";
        if (!opened) forget_windows();
    }

    // Opens the editor as a click on a recipe line's tick box does.
    void open_from_line(int line, const std::function<void(l_item_edit&)>& check) {
        open_editor(
            [&] {
                QTest::mouseClick(w->page().Check1[size_t(line)], Qt::LeftButton, {}, QPoint(4, 4));
            },
            check);
    }

    void select_node(const QString& key) {
        QTreeWidgetItem* n = w->stock().TreeView1->node(key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        w->stock().TreeView1->set_SelectedItem(n);
        w->set_mnu_stock();
    }
    void click_toolbar(int i) {
        QToolButton* b = w->Toolbar1->tool_button(i);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    static QPoint cell_point(const flex_grid* grid, int r, int c) {
        return grid->visualRect(grid->model()->index(r, c)).center();
    }
    // A left click on a cell, as the user gives it.
    static void click_cell(flex_grid* grid, int r, int c) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell_point(grid, r, c));
        QApplication::processEvents();
    }
    static bool shows(const flex_grid* grid, int r, int c, int bitmap_id) {
        return grid->picture(r, c).toImage() == bitmap(bitmap_id).toImage();
    }
    static bool shows(const QLabel* l, int bitmap_id) {
        return l->pixmap().toImage() == bitmap(bitmap_id).toImage();
    }
    static std::vector<QString> column(const flex_grid* grid, int c) {
        std::vector<QString> texts;
        for (int r = 0; r < grid->Rows(); ++r)
            texts.push_back(grid->TextMatrix(r, c));
        return texts;
    }
    static std::vector<QString> row(const flex_grid* grid, int r) {
        std::vector<QString> texts;
        for (int c = 0; c < grid->Cols(); ++c)
            texts.push_back(grid->TextMatrix(r, c));
        return texts;
    }
    // Everything the editor could change.
    static table_rows stored() {
        table_rows all;
        for (const auto& [table, cols] : std::vector<std::pair<QString, QStringList>>{
                 {"items_1", {"key_id", "Item", "cat", "Status"}},
                 {"groc_1", {"key_id", "Item", "Desc", "Qty", "aisle", "to_get", "cpn"}},
                 {"tie", {"key_id", "groc_id", "item_id", "List"}},
                 {"cat", {"key_id", "cat_desc"}},
                 {"recipe_2", {"key_id", "item_ref", "Item"}}})
            for (auto r : rows_of(table, cols)) {
                r.insert(r.begin(), table);
                all.push_back(r);
            }
        return all;
    }
    int pc() const { return g().page_color; }
};

} // namespace pt::test

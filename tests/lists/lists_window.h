#pragma once
// The main window on a small database of shopping lists.
#include "core/main_window_support.h"

#include "core/app_state.h"
#include "lists/entry_store.h"
#include "lists/list_grid.h"
#include "platform/flex_grid.h"
#include "stock/stock_tree.h"

#include <QTest>
#include <QTreeWidgetItem>

namespace pt::test {

// Lists Weekly (1) and Market (2); Milk (1, a coupon dated 2031-05-04, to buy) and Eggs (2) on
// Weekly, Bread (3, to buy) on Market; Jam (4) on no list. The window shows Weekly.
class lists_window : public with_main {
  protected:
    void SetUp() override {
        seed_lists();
        put("alist", "1");
        put("cpn", "0"); // both column groups shown
        put("aisle", "0");
        load_normal_window();
    }
    static void seed_lists() {
        seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 0)");
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Weekly', 0), "
             "(2, 'Market', 0)");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Milk', 0, 7), "
             "(2, 'Eggs', 0, 6), (3, 'Bread', 0, 7), (4, 'Jam', 0, 5)");
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, Created, "
             "modified) VALUES (1, 'Milk', '2%', '2', '4', 1, 1, '2031-05-04', "
             "'2026-01-01T00:00:00'), (2, 'Eggs', ' ', ' ', ' ', 0, 0, '2026-01-01T00:00:00', "
             "'2026-01-01T00:00:00'), (3, 'Bread', ' ', '1', ' ', 1, 0, '2026-01-01T00:00:00', "
             "'2026-01-01T00:00:00')");
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 1, 1, 1), (2, 2, 2, 1), "
             "(3, 3, 3, 2)");
    }
    // A recipe Cake ("Mix.") of one line, 2 cup flour, the recipe shown.
    void seed_cake() {
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Cake', 'Mix.', "
             "'13')");
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (10, 1, -1, 'flour', '2', 'cup', ' ', 0)");
        put("arcp", "1");
    }
    // The window active, its boxes taking the activation as real ones do.
    void activate() {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        env->boxes.take_activation = true;
        QApplication::processEvents();
    }
    // The window over Cake, active.
    void load_active_over_cake() {
        seed_cake();
        lists_window::SetUp();
        activate();
    }
    flex_grid* grid() { return w->grid().Listview1; }
    // An entry of the item with a blank description and aisle, made at t.
    static new_entry entry(short list, short item, short qty, bool to_get, bool cpn,
                           const QDateTime& t) {
        new_entry e = fresh_entry(list, item, t);
        e.qty = QString::number(qty);
        e.to_get = to_get;
        e.cpn = cpn;
        return e;
    }
    std::vector<QString> column(int c) {
        std::vector<QString> texts;
        for (int r = 0; r < grid()->Rows(); ++r)
            texts.push_back(grid()->TextMatrix(r, c));
        return texts;
    }
    // The Lists menu's shown entries: caption, and "*" when ticked.
    std::vector<QString> menu() {
        std::vector<QString> entries;
        for (QAction* a : w->mnu_list_list)
            if (a->isVisible()) entries.push_back(a->text() + (a->isChecked() ? "*" : ""));
        return entries;
    }
    // The grid's rows and the row array name the same entries in the same order.
    void expect_array_matches_grid() {
        ASSERT_EQ(w->grid().row_count(), grid()->Rows());
        for (int r = 0; r < grid()->Rows(); ++r)
            EXPECT_EQ(w->grid().row_at(r).entry, grid()->RowData(r)) << "row " << r;
    }
    std::vector<int> statuses() {
        std::vector<int> st;
        for (const auto& row : rows_of("items_1", {"Status"}))
            st.push_back(row[0].toInt());
        return st;
    }
    // The stock tree's node of an item, selected as a click selects it.
    void select_item_node(int key) {
        QTreeWidgetItem* node =
            w->stock().TreeView1->node(QString("item%1").arg(key, 4, 10, QChar('0')));
        ASSERT_NE(node, nullptr);
        w->stock().TreeView1->setCurrentItem(node);
        node->setSelected(true);
        w->set_mnu_stock();
    }
    int ticked_cpn_id() { return 126 + g().page_color; }
};

} // namespace pt::test

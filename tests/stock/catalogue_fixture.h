#pragma once
#include "../core/main_window_support.h"

#include "platform/tree_view.h"

#include <QTest>

namespace pt::test {

// The main window over a small catalogue: Dairy (1) with Milk (1) and Cheese (2), Bakery (2) with
// Bread (3), OTHER (0); lists Home (1) and Work (2), Home shown; Milk once on Home (entry 1, not
// to buy); recipes Pie (1) and Tart (2) in desserts, Pie with a Milk line.
class catalogue : public with_main {
  protected:
    void SetUp() override {
        more_rows();
        seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 0), (1, 'Dairy', 1), "
             "(2, 'Bakery', 1)");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Milk', 1, 6), "
             "(2, 'Cheese', 1, 5), (3, 'Bread', 2, 5)");
        seed("INSERT INTO list_name (key_id, list_name) VALUES (1, 'Home'), (2, 'Work')");
        seed("INSERT INTO groc_1 (key_id, Item, to_get) VALUES (1, 'Milk', 0)");
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 1, 1, 1)");
        seed("INSERT INTO recipe_1 (key_id, r_name, cat) VALUES (1, 'Pie', '13'), (2, 'Tart', "
             "'13')");
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment) VALUES "
             "(1, 1, 1, 'Milk', '1', 'cup', ' ')");
        put("alist", "1");
        load_normal_window();
    }
    // Rows a case adds before the window loads.
    virtual void more_rows() {}
    tree_view* stock_tree() { return w->stock().TreeView1; }
    tree_view* recipe_tree() { return w->rtree().TreeView1; }
    QTreeWidgetItem* node(const QString& key) {
        QTreeWidgetItem* n = stock_tree()->node(key);
        return n ? n : recipe_tree()->node(key);
    }
    void select(const QString& key) {
        QTreeWidgetItem* n = node(key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        n->treeWidget() == stock_tree() ? stock_tree()->set_SelectedItem(n)
                                        : recipe_tree()->set_SelectedItem(n);
        w->set_mnu_stock();
    }
    QString status_text() const { return w->StatusBar1_panel[0]->text(); }
};

} // namespace pt::test

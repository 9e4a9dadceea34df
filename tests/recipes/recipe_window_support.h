#pragma once
#include "core/main_window_support.h"

#include "core/app_state.h"
#include "platform/toolbar.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "support/drag.h"

#include <QTest>

namespace pt::test {

// A press and release on a recipe's node in the recipe tree (its folder opened), as the user
// opens it.
inline void click_recipe_node(recipe_tree& tree, short key) {
    tree_view* t = tree.TreeView1;
    QTreeWidgetItem* n = tree.recipe_node(key);
    ASSERT_NE(n, nullptr);
    if (n->parent()) n->parent()->setExpanded(true);
    t->scrollToItem(n);
    const QRect r = t->node_rect(n, true);
    const QPoint p(pixels_x(r.center().x()), pixels_y(r.center().y()));
    pointer_press(t, p);
    pointer_release(t, p);
}

// The main window started on the recipe tree and the page of a recipe.
class recipe_window : public with_main {
  protected:
    void start_on_recipe(int key) {
        put("tv_view", "0");
        put("lv_view", "0");
        put("arcp", QString::number(key));
        load_normal_window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void add_line(int key, int recipe, int order, const QString& qty, const QString& measure,
                         const QString& item, const QString& comment, int item_ref = -1) {
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {key, recipe, item_ref, item, qty, measure, comment, order});
    }
    recipe_page& page() { return w->page(); }
    void open_by_click(short key) { click_recipe_node(w->rtree(), key); }
    static QString tag(const QObject* c) { return c->property("Tag").toString(); }
};

// The main window showing the recipe tree and the recipe page, over two recipes: Chili in
// "meat" with three lines stored in the order 5, 0, 9 (one of them a stock item), and Apple pie
// in "desserts".
class recipes : public recipe_window {
  protected:
    void SetUp() override {
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (0, 'OTHER'), (1, 'Canned')");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (4, 'Kidney beans', 1, 5)");
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES "
             "(1, ' Chili ', 'Brown the beef.', '02'), (2, 'Apple pie', ' ', '13')");
        add_line(10, 1, 5, " 2 ", "can", "Kidney beans", "drained", 4);
        add_line(11, 1, 0, "1", "lb.", "beef", " ");
        add_line(12, 1, 9, " ", " ", "onion", " ");
        add_line(20, 2, 0, "6", " ", "apples", " ");
        start_on_recipe(1);
    }
    recipe_tree& tree() { return w->rtree(); }
    QStringList line_texts() {
        QStringList t;
        for (QLabel* l : page().ingred)
            if (l->isVisible()) t << l->text();
        return t;
    }
    // Moves the keyboard focus away from the page, as a click elsewhere in the window does.
    void leave_page() {
        tree().TreeView1->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    QString stored(const QString& column, int key = 1) {
        return scalar("SELECT " + column + " FROM recipe_1 WHERE key_id = ?", {key}).toString();
    }
};

} // namespace pt::test

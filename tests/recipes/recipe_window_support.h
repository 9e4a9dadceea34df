#pragma once
#include "core/main_window_support.h"

#include "core/app_state.h"
#include "platform/toolbar.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "recipes/recipe_geometry.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_tree.h"
#include "support/drag.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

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

// The first and last rows of a picture of text that hold its ink (dark pixels); -1 without ink.
inline std::pair<int, int> ink_rows(const QImage& picture) {
    int first = -1, last = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// The rows a line's text wraps onto at its width.
inline long rows_of_text(const QLabel* line) {
    QTextLayout layout(line->text(), line->font());
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    long rows = 0;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(line->contentsRect().width());
        ++rows;
    }
    layout.endLayout();
    return rows;
}

// The ink rows a line's text has when nothing cuts it: the same text, type and colours in a
// label of the same width and ample height.
inline int whole_ink_height(const QLabel* line) {
    QLabel whole(line->text());
    whole.setFont(line->font());
    whole.setPalette(line->palette());
    whole.setAutoFillBackground(true);
    whole.setWordWrap(line->wordWrap());
    whole.resize(line->width(), line->height() + 100);
    const auto [first, last] = ink_rows(whole.grab().toImage());
    return last - first + 1;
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
    // Every line shown stands below the one before, in a box that holds its text wrapped at its
    // width and stays inside the page; all of its ink shows on the page; its light and box stand
    // level with its first row; the body starts below the last line.
    void expect_lines_whole_apart_in_order() {
        recipe_page& p = page();
        const QImage shown = p.Frame3->grab().toImage();
        const QLabel* above = nullptr;
        for (size_t j = 0; j < p.ingred.size(); ++j) {
            const QLabel* line = p.ingred[j];
            if (!line->isVisible()) continue;
            SCOPED_TRACE(line->text().toStdString());
            const QRect box = line->geometry();
            const QRect text = line->fontMetrics().boundingRect(QRect(0, 0, line->width(), 10000),
                                                                Qt::TextWordWrap, line->text());
            EXPECT_LE(text.width(), line->contentsRect().width());
            EXPECT_GE(line->contentsRect().height(), text.height());
            // No higher than its rows need: a line step, and a row step for each further row.
            EXPECT_EQ(box.height(),
                      line_room(rows_of_text(line), line->contentsMargins().top() + text.height(),
                                g().fnt_hld == 12));
            EXPECT_LE(box.right(), p.Frame3->width() - 1);
            if (above) {
                EXPECT_GT(box.top(), above->geometry().bottom());
            }
            const auto [first, last] = ink_rows(shown.copy(box));
            ASSERT_GE(first, 0);
            EXPECT_EQ(last - first + 1, whole_ink_height(line));
            const int first_row =
                box.top() + line->contentsMargins().top() + line->fontMetrics().height() / 2;
            EXPECT_LE(std::abs(p.lite[j]->geometry().center().y() - first_row), 2);
            EXPECT_LE(std::abs(p.Check1[j]->geometry().center().y() - first_row), 2);
            above = line;
        }
        ASSERT_NE(above, nullptr) << "no line shown";
        EXPECT_GT(p.Text1->geometry().top(), above->geometry().bottom());
    }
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

// Every box whose text is stored stores what it shows, however the text came: a letter composed
// with a dead key or an input method, the box's own menu (Paste, Cut, Delete, Undo, Redo), a
// middle click, a drop.
#include "core/main_window_support.h"

#include "app/new_item_rcp.h"
#include "item_editor/l_item_edit.h"
#include "platform/toolbar.h"
#include "platform/tree_view.h"
#include "support/drag.h"
#include "support/text_ways.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace pt;
using namespace pt::test;

namespace {

class text_boxes;

// A box: how the user gets to it, changes it and finishes (the program closed by its close box,
// a window's OK), and what is stored for it then.
struct text_box {
    const char* name;
    void (text_boxes::*work)(const std::function<void(QWidget*)>& change);
    QString (*stored)();
    bool trimmed; // stored without its outer blanks
};

QString stored_at(const QString& sql) {
    return scalar(sql).toString();
}

// Weekly (1): Milk "semi skimmed" "2 lb" aisle "4 B", Apples "green" 6, Butter, Carrots, Eggs.
// Recipe Sunday pancakes (1): Flour 200 g, "2 or 3" "fl oz" whole milk "ice cold", Eggs 2 pcs;
// "Mix everything and fry.". Stock item 1 is Whole milk.
class text_boxes : public with_main,
                   public ::testing::WithParamInterface<std::tuple<text_box, text_way>> {
  protected:
    void SetUp() override {
        seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 1)");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Whole milk', 0, 7), "
             "(2, 'Apples', 0, 7), (3, 'Butter', 0, 7), (4, 'Carrots', 0, 7), (5, 'Eggs', 0, 7), "
             "(6, 'Flour', 0, 5)");
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Weekly', 1)");
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, Created, "
             "modified) VALUES (1, 'Whole milk', 'semi skimmed', '2 lb', '4 B', 1, 0, "
             "'2026-01-01T00:00:00', '2026-01-01T00:00:00'), (2, 'Apples', 'green', '6', ' ', "
             "1, 0, '2026-01-01T00:00:00', '2026-01-01T00:00:00'), (3, 'Butter', ' ', ' ', ' ', "
             "1, 0, '2026-01-01T00:00:00', '2026-01-01T00:00:00'), (4, 'Carrots', ' ', ' ', ' ', "
             "1, 0, '2026-01-01T00:00:00', '2026-01-01T00:00:00'), (5, 'Eggs', ' ', ' ', ' ', 1, "
             "0, '2026-01-01T00:00:00', '2026-01-01T00:00:00')");
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 1, 1, 1), (2, 2, 2, 1), "
             "(3, 3, 3, 1), (4, 4, 4, 1), (5, 5, 5, 1)");
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Sunday pancakes', "
             "'Mix everything and fry.', '13')");
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (10, 1, 6, 'Flour', '200', 'g', ' ', 0), (11, 1, -1, 'whole milk', "
             "'2 or 3', 'fl oz', 'ice cold', 1), (12, 1, 5, 'Eggs', '2', 'pcs', ' ', 2)");
        put("alist", "1");
        put("cpn", "0");
        put("aisle", "0");
        put("arcp", "1");
    }

  public:
    // ---- Getting to the boxes
    void start(bool recipe_page) {
        if (recipe_page) {
            put("tv_view", "0");
            put("lv_view", "0");
        }
        load_normal_window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // What the program stores as it ends: closed by its close box, as the window system sends it.
    // The database is then read as the next start would find it.
    void close_program() {
        QCloseEvent e;
        QApplication::sendEvent(w->windowHandle(), &e);
        QApplication::processEvents();
        EXPECT_FALSE(env->terminations.empty()) << "the close did not end the program";
        restart_clean();
    }
    void on_page(QWidget* box, const std::function<void(QWidget*)>& change) {
        change(box);
        close_program();
    }
    void title(const std::function<void(QWidget*)>& change) {
        start(true);
        on_page(w->page().title, change);
    }
    void body(const std::function<void(QWidget*)>& change) {
        start(true);
        on_page(w->page().Text1, change);
    }
    // The milk line opened in the floating editors by a click on it.
    void line_editor(int n, const std::function<void(QWidget*)>& change) {
        start(true);
        recipe_page& p = w->page();
        QTest::mouseClick(p.ingred[1], Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        ASSERT_TRUE(p.ing_flt_txtQty->isVisible());
        QLineEdit* const e[] = {p.ing_flt_txtQty, p.ing_flt_txtMeasure, p.ing_flt_txtItem,
                                p.ing_flt_txtDesc};
        on_page(e[n], change);
    }
    void line_qty(const std::function<void(QWidget*)>& c) { line_editor(0, c); }
    void line_measure(const std::function<void(QWidget*)>& c) { line_editor(1, c); }
    void line_item(const std::function<void(QWidget*)>& c) { line_editor(2, c); }
    void line_comment(const std::function<void(QWidget*)>& c) { line_editor(3, c); }
    int milk_row() {
        const flex_grid* lv = w->grid().Listview1;
        for (int r = 0; r < lv->Rows(); ++r)
            if (lv->TextMatrix(r, 2).trimmed() == QLatin1String("Whole milk")) return r;
        ADD_FAILURE() << "no milk row";
        return 0;
    }
    // Milk's row opened in the grid's editors by a click on its description.
    void row_editor(QLineEdit* list_grid::*editor, const std::function<void(QWidget*)>& change) {
        start(false);
        click_grid_cell(milk_row(), 3);
        QLineEdit* e = w->grid().*editor;
        ASSERT_TRUE(e->isVisible());
        change(e);
        close_program();
    }
    void row_desc(const std::function<void(QWidget*)>& c) { row_editor(&list_grid::desc_brdr, c); }
    void row_qty(const std::function<void(QWidget*)>& c) { row_editor(&list_grid::qty_brdr, c); }
    void row_aisle(const std::function<void(QWidget*)>& c) {
        row_editor(&list_grid::aisle_brdr, c);
    }
    // The item editor on Whole milk, from the stock tree's Edit command; OK stores.
    void in_item_editor(const std::function<QWidget*(l_item_edit&)>& box,
                        const std::function<void(QWidget*)>& change) {
        start(false);
        tree_view* t = w->stock().TreeView1;
        QTreeWidgetItem* n = t->node("item0001");
        ASSERT_NE(n, nullptr);
        t->set_SelectedItem(n);
        w->set_mnu_stock();
        bool opened = false;
        on_next_window<l_item_edit>([&](l_item_edit& d) {
            opened = true;
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            change(box(d));
            ASSERT_TRUE(d.Command1[0]->isEnabled());
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            QApplication::processEvents();
        });
        ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit));
        QApplication::processEvents();
        EXPECT_TRUE(opened);
    }
    // The editor's row on Weekly opened by a click on its description.
    static QLineEdit* editor_row(l_item_edit& d, QLineEdit* list_grid::*editor) {
        const flex_grid* lv = d.Listview1;
        const QRect cell = lv->visualRect(lv->model()->index(0, 5));
        QTest::mouseClick(d.Listview1->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        QLineEdit* e = d.grid().*editor;
        EXPECT_TRUE(e->isVisible());
        return e;
    }
    void item_name(const std::function<void(QWidget*)>& c) {
        in_item_editor([](l_item_edit& d) { return d.txt_item; }, c);
    }
    void item_desc(const std::function<void(QWidget*)>& c) {
        in_item_editor([](l_item_edit& d) { return editor_row(d, &list_grid::desc_brdr); }, c);
    }
    void item_qty(const std::function<void(QWidget*)>& c) {
        in_item_editor([](l_item_edit& d) { return editor_row(d, &list_grid::qty_brdr); }, c);
    }
    void item_aisle(const std::function<void(QWidget*)>& c) {
        in_item_editor([](l_item_edit& d) { return editor_row(d, &list_grid::aisle_brdr); }, c);
    }
    // A name window from the toolbar (1 New list, 5 New recipe): a name typed, then changed; OK.
    void name_window(int button, const char* typed, const std::function<void(QWidget*)>& change) {
        start(false);
        bool opened = false;
        on_next_window<new_item_rcp>([&](new_item_rcp& d) {
            opened = true;
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            QTest::keyClicks(d.Text1, typed);
            change(d.Text1);
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            QApplication::processEvents();
        });
        QToolButton* b = w->Toolbar1->tool_button(button);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        EXPECT_TRUE(opened);
    }
    void new_list(const std::function<void(QWidget*)>& c) { name_window(1, "Party food", c); }
    void new_recipe(const std::function<void(QWidget*)>& c) { name_window(5, "Apple pie", c); }
};

void PrintTo(const text_box& b, std::ostream* os) {
    *os << b.name;
}

const text_box boxes[] = {
    {"recipe_title", &text_boxes::title,
     [] { return stored_at("SELECT r_name FROM recipe_1 WHERE key_id = 1"); }, true},
    {"instructions", &text_boxes::body,
     [] { return stored_at("SELECT r_body FROM recipe_1 WHERE key_id = 1"); }, true},
    {"line_quantity", &text_boxes::line_qty,
     [] { return stored_at("SELECT Qty FROM recipe_2 WHERE key_id = 11"); }, true},
    {"line_measure", &text_boxes::line_measure,
     [] { return stored_at("SELECT Measure FROM recipe_2 WHERE key_id = 11"); }, true},
    {"line_item", &text_boxes::line_item,
     [] { return stored_at("SELECT Item FROM recipe_2 WHERE key_id = 11"); }, true},
    {"line_comment", &text_boxes::line_comment,
     [] { return stored_at("SELECT comment FROM recipe_2 WHERE key_id = 11"); }, true},
    {"row_description", &text_boxes::row_desc,
     [] { return stored_at("SELECT \"Desc\" FROM groc_1 WHERE key_id = 1"); }, true},
    {"row_quantity", &text_boxes::row_qty,
     [] { return stored_at("SELECT Qty FROM groc_1 WHERE key_id = 1"); }, true},
    {"row_aisle", &text_boxes::row_aisle,
     [] { return stored_at("SELECT aisle FROM groc_1 WHERE key_id = 1"); }, false},
    {"item_name", &text_boxes::item_name,
     [] { return stored_at("SELECT Item FROM items_1 WHERE key_id = 1"); }, true},
    {"item_row_description", &text_boxes::item_desc,
     [] { return stored_at("SELECT \"Desc\" FROM groc_1 WHERE key_id = 1"); }, true},
    {"item_row_quantity", &text_boxes::item_qty,
     [] { return stored_at("SELECT Qty FROM groc_1 WHERE key_id = 1"); }, true},
    // The editor's rows store the aisle trimmed, however typed.
    {"item_row_aisle", &text_boxes::item_aisle,
     [] { return stored_at("SELECT aisle FROM groc_1 WHERE key_id = 1"); }, true},
    {"new_list_name", &text_boxes::new_list,
     [] { return stored_at("SELECT list_name FROM list_name WHERE key_id <> 1"); }, true},
    {"new_recipe_name", &text_boxes::new_recipe,
     [] { return stored_at("SELECT r_name FROM recipe_1 WHERE key_id <> 1"); }, true},
};

TEST_P(text_boxes, store_what_they_show) {
    const auto& [box, way] = GetParam();
    if (way == text_way::middle_click && !has_selection())
        GTEST_SKIP() << "this platform has no selection to paste with a middle click";
    QString shown;
    (this->*box.work)([&](QWidget* b) {
        const QString expected = change_text(b, way);
        shown = text_of(b);
        EXPECT_EQ(shown, expected) << "the way did not change the box as a user's would";
    });
    ASSERT_FALSE(shown.isEmpty()) << "the box was not reached";
    EXPECT_EQ(box.stored(), box.trimmed ? shown.trimmed() : shown);
}

INSTANTIATE_TEST_SUITE_P(boxes_and_ways, text_boxes,
                         ::testing::Combine(::testing::ValuesIn(boxes),
                                            ::testing::ValuesIn(all_text_ways())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    name_of(std::get<1>(info.param));
                         });

} // namespace

#include "core/main_window_support.h"

#include "app/new_item_rcp.h"
#include "item_editor/l_item_edit.h"
#include "lists/list_list.h"
#include "platform/drag.h"
#include "platform/flex_grid.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "platform/tree_view.h"
#include "support/drag.h"

#include <QStyleOptionSlider>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

using namespace pt;
using namespace pt::test;

namespace {

// Lists Weekly (1) and Market (2); Milk (1) to buy on Weekly, Bread (3) to buy on Market, Eggs
// (2) on no list. The grid shows Weekly; the list manager is open.
class manager_case : public with_main {
  protected:
    list_list* m = nullptr;

    void SetUp() override {
        seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 0)");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Milk', 0, 7), "
             "(2, 'Eggs', 0, 5), (3, 'Bread', 0, 7)");
        seed_lists({"Weekly", "Market"});
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, Created, "
             "modified) VALUES (1, 'Milk', ' ', '1', ' ', 1, 0, '2026-01-01T00:00:00', "
             "'2026-01-01T00:00:00'), (2, 'Bread', ' ', '1', ' ', 1, 0, "
             "'2026-01-01T00:00:00', '2026-01-01T00:00:00')");
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (1, 1, 1, 1), (2, 2, 3, 2)");
        put("alist", "1");
        load_normal_window();
        open();
    }

    static void seed_lists(std::initializer_list<const char*> names) {
        seed("DELETE FROM list_name");
        int key = 1;
        for (const char* n : names)
            seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (?, ?, 0)",
                 {key++, QString(n)});
    }

    // Through the toolbar's list manager button.
    void open() {
        QTest::mouseClick(w->Toolbar1->tool_button(3), Qt::LeftButton);
        m = list_manager();
        ASSERT_NE(m, nullptr);
        m->move(w->x() + 600, w->y() + 200);
        QApplication::processEvents();
    }

    void refill() {
        m->list_clear();
        m->list_fill();
    }

    QStringList rows() const {
        QStringList r;
        for (QLabel* l : m->lbl_list)
            r << l->text() + " [" + l->property("Tag").toString() + "]";
        return r;
    }

    // The rows whose lamp is lit.
    QStringList lit() const {
        QStringList r;
        for (size_t i = 0; i < m->pct_list.size(); ++i)
            if (m->pct_list[i]->pixmap().toImage() == bitmap(146).toImage())
                r << m->lbl_list[i]->text();
        return r;
    }

    int row_of(const QString& text) const {
        for (size_t i = 0; i < m->lbl_list.size(); ++i)
            if (m->lbl_list[i]->text() == text) return int(i);
        return -1;
    }

    // A click on the scroll bar's down (or up) arrow.
    void click_arrow(bool down) {
        QScrollBar* bar = m->VScroll1;
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        const QRect arrow = bar->style()->subControlRect(
            QStyle::CC_ScrollBar, &opt,
            down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine, bar);
        ASSERT_FALSE(arrow.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
    }

    QColor row_colour(int i) const {
        return m->frm_list[size_t(i)]->palette().color(QPalette::Window);
    }

    // A stock item dragged from the stock tree by the user onto a row's label.
    void drop_item(short item, const QString& row) {
        tree_view* tree = w->stock().TreeView1;
        QTreeWidgetItem* node = tree->node("item" + key_str(item));
        ASSERT_NE(node, nullptr);
        tree->scrollToItem(node);
        const QPoint at = tree->visualItemRect(node).center();
        drag(tree->viewport(), at, m->lbl_list[size_t(row_of(row))], QPoint(6, 5));
    }

    // A drag begun by other means (an ingredient line, a tree that is not shown) with a proxy of
    // that name, dropped on a row's label.
    void drop_proxy(const char* proxy_name, const QString& row) {
        QLabel* proxy = w->stock().drag_label_tree;
        const QString was = proxy->objectName();
        proxy->setObjectName(proxy_name);
        pointer_press(w->grid().Listview1->viewport(), QPoint(5, 5));
        g().cur_item = 2;
        begin_drag(proxy);
        QLabel* target = m->lbl_list[size_t(row_of(row))];
        pointer_move(target, QPoint(4, 4));
        pointer_move(target, QPoint(6, 5));
        pointer_release(target, QPoint(6, 5));
        proxy->setObjectName(was);
    }
};

TEST_F(manager_case, it_is_a_tool_window_owned_by_the_main_window) {
    // The window manager keeps an owned tool window above its owner, so that a press on the main
    // window that starts a drag leaves the rows in sight for the drop.
    EXPECT_EQ(m->windowType(), Qt::Tool);
    ASSERT_NE(m->windowHandle(), nullptr);
    EXPECT_EQ(m->windowHandle()->transientParent(), w->windowHandle());
    drop_item(2, "Market"); // Eggs
    EXPECT_EQ(rows_of("tie", {"item_id", "List"}).back(), (std::vector<QString>{"2", "2"}));
}

TEST_F(manager_case, the_rows_are_the_lists_by_name_then_all_with_the_shown_list_lit) {
    EXPECT_EQ(m->windowTitle(), "Shopping lists");
    EXPECT_EQ(rows(), QStringList({"Market [2]", "Weekly [1]", "All [0]"}));
    EXPECT_EQ(lit(), QStringList({"Weekly"}));
    EXPECT_EQ(m->StatusBar1_panel->text(), "Drag and drop stock items on any list");
    EXPECT_FALSE(m->frmCreateList->isVisible());
    EXPECT_EQ(w->Toolbar1->value(3), 1);
    EXPECT_TRUE(w->mnu_tools_listlist->isChecked());
    EXPECT_TRUE(frm_loaded("list_list"));
    // The rows that stand for no single list are set apart.
    EXPECT_TRUE(m->lbl_list[2]->font().italic());
    EXPECT_FALSE(m->lbl_list[0]->font().italic());
    // A reader names each lamp by its row and state.
    EXPECT_EQ(m->pct_list[1]->accessibleName(), "Weekly: shown");
    EXPECT_EQ(m->pct_list[0]->accessibleName(), "Market: not shown");
}

TEST_F(manager_case, a_click_shows_that_list_or_all_and_stores_the_choice) {
    QTest::mouseClick(m->lbl_list[size_t(row_of("All"))], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(g().show_all);
    EXPECT_EQ(g().alist, 0);
    EXPECT_EQ(pref("s_all"), "1");
    EXPECT_EQ(pref("alist"), "0");
    EXPECT_EQ(w->grid().Listview1->Rows(), 2);
    EXPECT_EQ(lit(), QStringList({"All"}));

    QTest::mouseClick(m->lbl_list[size_t(row_of("Market"))], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(g().show_all);
    EXPECT_EQ(g().alist, 2);
    EXPECT_EQ(pref("s_all"), "0");
    EXPECT_EQ(pref("alist"), "2");
    ASSERT_EQ(w->grid().Listview1->Rows(), 1);
    EXPECT_EQ(w->grid().Listview1->TextMatrix(0, 2), "Bread");
    EXPECT_EQ(lit(), QStringList({"Market"}));

    // The lamp chooses as the label does.
    QTest::mouseClick(m->pct_list[size_t(row_of("Weekly"))], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(g().alist, 1);
    EXPECT_EQ(pref("alist"), "1");
    EXPECT_EQ(lit(), QStringList({"Weekly"}));
    EXPECT_TRUE(g().lv_l_not_r);

    // Not the right button.
    QTest::mouseClick(m->lbl_list[size_t(row_of("Market"))], Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(g().alist, 1);
}

TEST_F(manager_case, the_rows_and_the_scroll_bar_follow_the_number_of_lists) {
    struct count_case {
        std::initializer_list<const char*> lists;
        QStringList rows;
        bool scrolls;
        int max;
    };
    const count_case cases[] = {
        {{}, {"Create a shopping list [-1]"}, false, 0},
        {{"Weekly"}, {"Weekly [1]"}, false, 0},
        {{"b", "a", "c"}, {"a [2]", "b [1]", "c [3]", "All [0]"}, false, 0},
        {{"a", "b", "c", "d"}, {"a [1]", "b [2]", "c [3]", "d [4]", "All [0]"}, true, 1},
        {{"a", "b", "c", "d", "e"},
         {"a [1]", "b [2]", "c [3]", "d [4]", "e [5]", "All [0]"},
         true,
         2},
    };
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.rows.join(", ").toStdString());
        seed_lists(c.lists);
        refill();
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(m->VScroll1->isEnabled(), c.scrolls);
        EXPECT_EQ(m->VScroll1->maximum(), c.max);
    }
    // With no list the notice covers the rows and offers a new list.
    seed_lists({});
    refill();
    EXPECT_TRUE(m->frmCreateList->isVisible());
    EXPECT_EQ(m->txtCreateList->text(), "No shopping lists:\r\n\r\nClick here to start a new list");

    // Scrolling moves every row up by whole rows.
    seed_lists({"a", "b", "c", "d", "e"});
    refill();
    m->VScroll1->setValue(2);
    EXPECT_EQ(tw_top(m->frm_list[2]), 80);
    EXPECT_EQ(tw_top(m->frm_list[0]), 80 - 2 * 380);
    EXPECT_EQ(tw_top(m->pct_list[5]), 110 + 3 * 380);
    EXPECT_EQ(tw_top(m->lbl_list[3]), 130 + 380);
}

TEST_F(manager_case, a_rebuild_keeps_the_rows_where_the_scroll_bar_stands) {
    // Thirteen lists, the grid showing List 01; the manager scrolled to its last rows.
    seed_lists({"List 01", "List 02", "List 03", "List 04", "List 05", "List 06", "List 07",
                "List 08", "List 09", "List 10", "List 11", "List 12", "List 13"});
    restart();
    open();
    QScrollBar* bar = m->VScroll1;
    ASSERT_EQ(bar->maximum(), 10);
    while (bar->value() < bar->maximum())
        click_arrow(true);

    // Every row where the bar's value puts it; the lamp of the list shown alone lit, and drawn
    // in its frame where the row is in sight.
    const auto expect_rows_follow_the_bar = [&] {
        const int v = bar->value();
        int shown = -1;
        for (size_t i = 0; i < m->lbl_list.size(); ++i) {
            const long row = long(i) - v;
            EXPECT_EQ(tw_top(m->frm_list[i]), 80 + 380 * row) << i;
            EXPECT_EQ(tw_top(m->pct_list[i]), 110 + 380 * row) << i;
            EXPECT_EQ(tw_top(m->lbl_list[i]), 130 + 380 * row) << i;
            if (m->lbl_list[i]->property("Tag").toInt() == g().alist) shown = int(i);
        }
        ASSERT_GE(shown, 0);
        EXPECT_EQ(lit(), QStringList({m->lbl_list[size_t(shown)]->text()}));
        if (shown < v || shown > v + 3) return;
        QLabel* lamp = m->pct_list[size_t(shown)];
        EXPECT_TRUE(m->frm_list[size_t(shown)]->isVisible());
        EXPECT_TRUE(m->frm_list[size_t(shown)]->geometry().contains(lamp->geometry()));
        EXPECT_EQ(m->childAt(lamp->geometry().center()), lamp);
    };
    // The next click on the up arrow moves every row down by one row.
    const auto expect_up_arrow_moves_one_row = [&] {
        const int v = bar->value();
        std::vector<long> tops;
        for (QFrame* f : m->frm_list)
            tops.push_back(tw_top(f));
        click_arrow(false);
        ASSERT_EQ(bar->value(), v - 1);
        for (size_t i = 0; i < tops.size(); ++i)
            EXPECT_EQ(tw_top(m->frm_list[i]), tops[i] + 380) << i;
    };
    const auto new_list = [&](const QString& name) {
        on_next_window<new_item_rcp>([&](new_item_rcp& d) {
            QTest::keyClicks(d.Text1, name);
            QTest::keyClick(d.Text1, Qt::Key_Return);
        });
        ASSERT_TRUE(trigger_enabled(w->mnu_list_new));
        ASSERT_NE(row_of(name), -1) << "no row for the new list";
    };
    const auto to_the_end = [&] {
        while (bar->value() < bar->maximum())
            click_arrow(true);
    };

    // A list that sorts first: row 0, above the rows in sight; the bar keeps its place.
    new_list("Aaa");
    EXPECT_EQ(lit(), QStringList({"Aaa"}));
    EXPECT_EQ(bar->maximum(), 11);
    EXPECT_EQ(bar->value(), 10);
    expect_rows_follow_the_bar();
    expect_up_arrow_moves_one_row();
    // Scrolled back to the top, the new list's row stands lit at row 0's place.
    while (bar->value() > 0)
        click_arrow(false);
    expect_rows_follow_the_bar();
    EXPECT_EQ(tw_top(m->frm_list[0]), 80);

    // A list among the rows in sight of a bar at the bottom.
    to_the_end();
    new_list("List 12a");
    EXPECT_EQ(lit(), QStringList({"List 12a"}));
    EXPECT_EQ(bar->value(), 11);
    expect_rows_follow_the_bar();
    expect_up_arrow_moves_one_row();

    // A delete shortens the range: the bar stands at its new end, and the rows with it.
    to_the_end();
    ASSERT_EQ(bar->value(), 12);
    env->boxes.answer(ans_yes);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_del));
    ASSERT_EQ(row_of("List 12a"), -1);
    EXPECT_EQ(bar->maximum(), 11);
    EXPECT_EQ(bar->value(), 11);
    expect_rows_follow_the_bar();
    expect_up_arrow_moves_one_row();
}

TEST_F(manager_case, row_zero_keeps_its_height_through_rebuilds) {
    w->mnu_more_mdm_Click();
    refill();
    const long h = tw_height(m->lbl_list[0]);
    EXPECT_EQ(h, 220 + 15);
    refill();
    refill();
    EXPECT_EQ(tw_height(m->lbl_list[0]), h);
    EXPECT_EQ(tw_height(m->lbl_list[1]), h);
    EXPECT_EQ(m->lbl_list[0]->font().pointSize(), 10);
}

TEST_F(manager_case, a_stock_item_dropped_on_a_row_goes_onto_that_list_once_unless_asked_again) {
    fix_now(QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    drop_item(2, "Market");
    EXPECT_EQ(
        rows_of("groc_1", {"key_id", "Item", "Qty", "to_get"}),
        (table_rows{{"1", "Milk", "1", "1"}, {"2", "Bread", "1", "1"}, {"3", "Eggs", "1", "1"}}));
    EXPECT_EQ(rows_of("tie", {"groc_id", "item_id", "List"}),
              (table_rows{{"1", "1", "1"}, {"2", "3", "2"}, {"3", "2", "2"}}));
    EXPECT_EQ(rows_of("items_1", {"Item", "Status"}),
              (table_rows{{"Milk", "7"}, {"Eggs", "7"}, {"Bread", "7"}}));
    EXPECT_EQ(row_colour(row_of("Market")), QColor::fromRgb(QRgb(g().page_rgb)));
    EXPECT_TRUE(env->boxes.shown.empty());

    // Again: the question, and No adds nothing.
    env->boxes.answer(ans_no);
    drop_item(2, "Market");
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "Question");
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2, 3}));
}

TEST_F(manager_case, a_drop_on_all_hands_the_item_to_the_item_editor_and_stores_nothing) {
    const auto before = rows_of("groc_1", {"key_id"});
    bool opened = false;
    on_next_window<l_item_edit>([&](l_item_edit& d) {
        opened = true;
        EXPECT_EQ(d.request().mode, 1);
        EXPECT_EQ(d.request().add_status, 2);
        EXPECT_TRUE(d.Command1[0]->isEnabled()); // a drop on "All" may be taken as it is
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
    });
    drop_item(2, "All");
    EXPECT_TRUE(opened);
    EXPECT_EQ(rows_of("groc_1", {"key_id"}), before);
    EXPECT_EQ(g().edit_mode, 1);
    EXPECT_EQ(g().add_status, 2);
    EXPECT_EQ(g().cur_groc, -1);
    EXPECT_EQ(m->drop_list, 0);
}

TEST_F(manager_case, a_drop_on_the_create_row_says_there_is_no_list_and_stores_nothing) {
    seed_lists({});
    w->lists().set_mnu_lists();
    refill();
    ASSERT_EQ(g().alist, -1);
    env->boxes.answer(ans_ok);
    m->lbl_list_DragDrop(0, w->stock().drag_label_tree, 0, 0);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "No lists");
    EXPECT_TRUE(env->boxes.shown[0].text.startsWith("There are no lists to add to -"));
    EXPECT_EQ(keys_of("groc_1"), (std::vector<int>{1, 2}));
    EXPECT_EQ(keys_of("tie"), (std::vector<int>{1, 2}));
}

TEST_F(manager_case, only_stock_items_dragged_while_the_stock_tree_shows_are_taken) {
    const auto before = rows_of("groc_1", {"key_id"});
    const QColor page = QColor::fromRgb(QRgb(g().page_rgb));
    // An ingredient line dragged over a row neither lights it nor lands.
    drop_proxy("drag_label_ingred", "Market");
    EXPECT_EQ(rows_of("groc_1", {"key_id"}), before);

    // A tree node lights the row it is over and leaves it as it was.
    const int market = row_of("Market");
    tree_view* tree = w->stock().TreeView1;
    QTreeWidgetItem* eggs = tree->node("item0002");
    tree->scrollToItem(eggs);
    const QPoint at = tree->visualItemRect(eggs).center();
    pointer_press(tree->viewport(), at);
    pointer_move(tree->viewport(), at + QPoint(0, 8));
    ASSERT_TRUE(drag_active());
    pointer_move(m->lbl_list[size_t(market)], QPoint(5, 5));
    EXPECT_NE(row_colour(market), page);
    pointer_move(m->StatusBar1, QPoint(5, 5));
    EXPECT_EQ(row_colour(market), page);
    cancel_drag();
    pointer_release(m->StatusBar1, QPoint(5, 5));

    // With the recipe tree shown, a drop changes nothing but the colours.
    w->mnu_view_rcp_Click();
    ASSERT_FALSE(g().tv_l_not_r);
    drop_proxy("drag_label_tree", "Market");
    EXPECT_EQ(rows_of("groc_1", {"key_id"}), before);
    EXPECT_EQ(row_colour(market), page);
}

TEST_F(manager_case, its_rows_follow_the_lists_menu_a_rename_and_a_delete) {
    ASSERT_TRUE(trigger_enabled(w->mnu_list_list[0])); // 1: Market
    EXPECT_EQ(lit(), QStringList({"Market"}));

    env->boxes.type("Groceries");
    ASSERT_TRUE(trigger_enabled(w->mnu_list_RenameList));
    EXPECT_EQ(rows(), QStringList({"Groceries [2]", "Weekly [1]", "All [0]"}));
    EXPECT_EQ(m->pct_list[0]->accessibleName(), "Groceries: shown");

    env->boxes.answer(ans_yes);
    ASSERT_TRUE(trigger_enabled(w->mnu_list_del));
    EXPECT_EQ(rows(), QStringList({"Weekly [1]"}));
    EXPECT_EQ(lit(), QStringList({"Weekly"}));
}

TEST_F(manager_case, button_3_opens_and_closes_it_and_the_tools_menu_opens_it) {
    QTest::mouseClick(w->Toolbar1->tool_button(3), Qt::LeftButton);
    EXPECT_FALSE(frm_loaded("list_list"));
    EXPECT_EQ(w->Toolbar1->value(3), 0);
    EXPECT_FALSE(w->mnu_tools_listlist->isChecked());

    EXPECT_TRUE(trigger_enabled(w->mnu_tools_listlist));
    m = list_manager();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(w->mnu_tools_listlist->isChecked());
    EXPECT_EQ(w->Toolbar1->value(3), 0);
    // Again: the same window stays open.
    EXPECT_TRUE(trigger_enabled(w->mnu_tools_listlist));
    EXPECT_EQ(list_manager(), m);
    EXPECT_TRUE(w->mnu_tools_listlist->isChecked());
}

TEST_F(manager_case, its_rows_take_a_new_page_colour_at_once) {
    w->set_color(1);
    const QColor pink(255, 204, 204);
    for (size_t i = 0; i < m->frm_list.size(); ++i) {
        EXPECT_EQ(row_colour(int(i)), pink) << i;
        EXPECT_EQ(m->lbl_list[i]->palette().color(QPalette::Window), pink) << i;
    }
    refill();
    EXPECT_EQ(row_colour(2), pink);
}

// The focus stays where the user left it (the tree the window starts in), with the grid or the
// recipe page shown: the grid's Delete would remove an entry at once, and the body would take
// what is typed.
TEST_F(manager_case, closing_releases_button_3_and_leaves_the_focus_where_it_was) {
    m->close();
    EXPECT_EQ(w->Toolbar1->value(3), 0);
    EXPECT_FALSE(w->mnu_tools_listlist->isChecked());
    EXPECT_FALSE(frm_loaded("list_list"));
    EXPECT_EQ(list_manager(), nullptr);
    EXPECT_EQ(w->focusWidget(), w->stock().TreeView1);

    w->mnu_view_rcpepages_Click();
    ASSERT_FALSE(g().lv_l_not_r);
    open();
    m->close();
    EXPECT_EQ(w->focusWidget(), w->stock().TreeView1);
}

TEST_F(manager_case, with_no_list_the_notice_and_the_create_row_start_a_new_list_and_close) {
    seed_lists({});
    w->lists().set_mnu_lists();
    refill();
    QString title;
    on_next_window<new_item_rcp>([&](new_item_rcp& d) {
        title = d.windowTitle();
        QTest::mouseClick(d.Command1[1], Qt::LeftButton); // CANCEL
    });
    QTest::mouseClick(m->txtCreateList, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(title, "New shopping list");
    EXPECT_EQ(list_manager(), nullptr);
    EXPECT_TRUE(keys_of("list_name").empty());

    // The row does the same; a list made there is shown, and the manager closes all the same.
    open();
    on_next_window<new_item_rcp>([&](new_item_rcp& d) {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr); // no hourglass over the question
        QTest::keyClicks(d.Text1, "Party");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    QTest::mouseClick(m->lbl_list[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(list_manager(), nullptr);
    EXPECT_EQ(rows_of("list_name", {"list_name"}), (table_rows{{"Party"}}));
    EXPECT_EQ(g().alist, short(keys_of("list_name")[0]));
}

TEST_F(manager_case, a_list_made_while_it_is_open_gets_its_row_at_once) {
    seed_lists({});
    w->lists().set_mnu_lists();
    refill();
    ASSERT_TRUE(m->frmCreateList->isVisible());
    on_next_window<new_item_rcp>([&](new_item_rcp& d) {
        QTest::keyClicks(d.Text1, "Camping");
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
    QTest::mouseClick(w->Toolbar1->tool_button(1), Qt::LeftButton);
    EXPECT_FALSE(m->frmCreateList->isVisible());
    EXPECT_EQ(rows(), QStringList({"Camping [1]"}));
    EXPECT_EQ(lit(), QStringList({"Camping"}));
}

} // namespace

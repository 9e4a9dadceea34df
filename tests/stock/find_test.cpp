/*
 * Exercises the find window, find_item, against a catalogue with five extra stock items. The
 * fixture types search text key by key and presses the first command button, then the tests read
 * the count label, the selected stock node and the status bar. Most tests register a handler with
 * on_next_window and then click toolbar button 15, which opens the window; the handler runs while
 * the window is up and closes it with the second command button, after which the test checks the
 * main window's state. The last two tests build or open the window directly to check its menus and
 * sizing.
 */
#include "catalogue_fixture.h"

#include "platform/toolbar.h"
#include "platform/twips.h"
#include "stock/find_item.h"
#include "stock/stock_edit.h"
#include "stock/stock_store.h"
#include "support/drag.h"

#include <QToolButton>

using namespace pt;
using namespace pt::test;

namespace {

// Apple (4, Bakery), Pineapple (5, OTHER), Apple pie mix (6, Dairy), "100% juice" (7, OTHER) and
// Crème fraîche (8, Dairy).
class find : public catalogue {
  protected:
    // All five rows share Status 5; the last name is bound as a parameter so its accented letters
    // reach the table unchanged.
    void more_rows() override {
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (4, 'Apple', 2, 5), "
             "(5, 'Pineapple', 0, 5), (6, 'Apple pie mix', 1, 5), (7, '100% juice', 0, 5), "
             "(8, ?, 1, 5)",
             {QString::fromUtf8("Crème fraîche")});
    }
    // Typed key by key; a letter beyond ASCII comes as the keyboard layout sends it, as text.
    void search(find_item& f, const QString& text) {
        // Cleared first so the typed text replaces any earlier search rather than adding to it.
        f.Text1->clear();
        for (const QChar c : text) {
            // Qt::Key_unknown with the character as the event text lets the line edit insert any
            // character, including ones the test keyboard has no key for.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f.Text1, &press);
            QApplication::sendEvent(f.Text1, &release);
        }
        // ASSERT_EQ returns only from this helper, so the click is skipped but the calling test's
        // own checks still run.
        ASSERT_EQ(f.Text1->text(), text);
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    }
    QString selected() const {
        // With nothing selected the tree returns null, and the helper answers with an empty
        // string.
        const QTreeWidgetItem* n = w->stock().TreeView1->SelectedItem();
        return n ? n->text(0) : QString();
    }
};

TEST_F(find, three_hits_are_walked_in_category_key_order) {
    on_next_window<find_item>([&](find_item& f) {
        // Item search is the option checked when the window opens.
        EXPECT_TRUE(f.Option1[0]->isChecked());
        EXPECT_EQ(f.Command1[0]->text(), "FIND NOW");
        search(f, "apple");
        // Three names contain "apple" regardless of case, so the first press shows the first of
        // three and relabels the button FIND NEXT.
        EXPECT_EQ(f.Label2->text(), "1 of 3 items found");
        EXPECT_EQ(f.Command1[0]->text(), "FIND NEXT");
        // OTHER (0), then Dairy (1), then Bakery (2): the order of the category keys.
        EXPECT_EQ(selected(), "Pineapple");
        // Selecting a hit also updates the status bar with the item's standing and category.
        EXPECT_EQ(status_text(), "Not listed :: OTHER category");
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        EXPECT_EQ(f.Label2->text(), "2 of 3 items found");
        EXPECT_EQ(selected(), "Apple pie mix");
        EXPECT_EQ(status_text(), "Not listed :: Dairy category");
        EXPECT_TRUE(f.Command1[0]->isEnabled());
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        EXPECT_EQ(f.Label2->text(), "3 of 3 items found");
        EXPECT_EQ(selected(), "Apple");
        // On the last hit FIND NEXT is disabled, so the walk cannot run past the end.
        EXPECT_FALSE(f.Command1[0]->isEnabled());

        // Typing starts again; pattern characters are plain text.
        search(f, "%");
        // "%" is matched literally: only "100% juice" contains it, whereas as a LIKE wildcard it
        // would match every row.
        EXPECT_EQ(f.Label2->text(), "1 item found");
        EXPECT_EQ(selected(), "100% juice");
        // A single hit leaves nothing to step to, so the button stays disabled.
        EXPECT_FALSE(f.Command1[0]->isEnabled());
        search(f, "xyz");
        EXPECT_EQ(f.Label2->text(), "Item not found");
        EXPECT_FALSE(f.Command1[0]->isEnabled());
        f.Text1->clear();
        // With the text empty and item search chosen, the button stays disabled.
        EXPECT_FALSE(f.Command1[0]->isEnabled());
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    });
    w->Toolbar1->tool_button(15)->click();
    // An item hit leaves g().tv_l_not_r true; the recipe test below expects it false.
    EXPECT_TRUE(g().tv_l_not_r);
}

TEST_F(find, a_hit_deleted_meanwhile_is_passed_over) {
    on_next_window<find_item>([&](find_item& f) {
        search(f, "apple");
        // Deleted between the first and second presses.
        tv_del_item(*w, 6); // Apple pie mix, the second hit
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        // The next press skips the missing row and lands on the third hit; the total and position
        // still count it, so the label reads 3 of 3.
        EXPECT_EQ(f.Label2->text(), "3 of 3 items found");
        EXPECT_EQ(selected(), "Apple");
        EXPECT_EQ(status_text(), "Not listed :: Bakery category");
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    });
    w->Toolbar1->tool_button(15)->click();
}

TEST_F(find, a_recipe_hit_opens_the_recipe_and_both_panes_turn) {
    on_next_window<find_item>([&](find_item& f) {
        QTest::mouseClick(f.Option1[1], Qt::LeftButton);
        // In recipe mode the button is enabled even before any text is typed.
        EXPECT_TRUE(f.Command1[0]->isEnabled());
        // Upper-case "TAR" finds "Tart", so recipe names are matched without regard to case.
        search(f, "TAR");
        EXPECT_EQ(f.Label2->text(), "1 recipe found");
        search(f, "nothing");
        EXPECT_EQ(f.Label2->text(), "Recipe not found");
        // An option chosen searches with an empty text too: every recipe, by name.
        f.Text1->clear();
        // Clearing the text disabled the button; choosing the option again enables it, and the
        // empty search then walks both recipes.
        QTest::mouseClick(f.Option1[1], Qt::LeftButton);
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        EXPECT_EQ(f.Label2->text(), "1 of 2 recipes found");
        // Each hit becomes the current recipe: the first sets g().arcp to 1, the second to 2.
        EXPECT_EQ(g().arcp, 1);
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        EXPECT_EQ(f.Label2->text(), "2 of 2 recipes found");
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    });
    w->Toolbar1->tool_button(15)->click();
    EXPECT_FALSE(g().tv_l_not_r);
    EXPECT_FALSE(g().lv_l_not_r);
    // After the window closes the last hit, recipe 2 "Tart", is current and selected in the recipe
    // tree.
    EXPECT_EQ(g().arcp, 2);
    EXPECT_EQ(g().arcp_name, "Tart");
    EXPECT_EQ(w->rtree().TreeView1->SelectedItem()->text(0), "Tart");
}

TEST_F(find, the_hit_is_the_item_in_hand_as_a_click_would_make_it) {
    // The user clicks Milk, then finds Pineapple and closes the window.
    tree_view* t = w->stock().TreeView1;
    // Expanding and processing events first gives every node a laid-out rectangle to click in.
    t->expandAll();
    QApplication::processEvents();
    const QRect r = t->node_rect(node("item0001"), true);
    // node_rect is converted with pixels_x and pixels_y; the click falls 4 pixels inside the left
    // edge, halfway down the row.
    const QPoint milk(pixels_x(r.left()) + 4, pixels_y(r.center().y()));
    pointer_press(t, milk);
    pointer_release(t, milk);
    // These two checks confirm Milk is the item in hand before the search.
    ASSERT_EQ(w->mnu_edit_stock_to_list->text(), "Add Milk to shopping list");
    ASSERT_TRUE(w->stock().flt_btn[2]->isVisible()); // "Locate Milk on shopping lists"
    on_next_window<find_item>([&](find_item& f) {
        search(f, "pineapple");
        EXPECT_EQ(f.Label2->text(), "1 item found");
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    });
    w->Toolbar1->tool_button(15)->click();
    // The hit replaces Milk in every place a click would: current item key, status bar and the
    // three menu captions.
    EXPECT_EQ(g().cur_item, 5);
    EXPECT_EQ(status_text(), "Not listed :: OTHER category");
    EXPECT_EQ(w->mnu_edit_stock_to_list->text(), "Add Pineapple to shopping list");
    EXPECT_EQ(w->mnu_tv_ai->text(), "Add Pineapple to Home list");
    EXPECT_EQ(w->mnu_tv_edit->text(), "Edit stock item Pineapple");
    // The locate button for Milk disappears with Pineapple in hand.
    EXPECT_FALSE(w->stock().flt_btn[2]->isVisible());
    ASSERT_TRUE(trigger_enabled(w->mnu_edit_stock_to_list));
    // The add action now links item 5 to list 1: the newest tie row carries it.
    EXPECT_EQ(rows_of("tie", {"item_id", "List"}).back(), (std::vector<QString>{"5", "1"}));
}

TEST_F(find, letters_beyond_ascii_match_without_regard_to_case) {
    on_next_window<find_item>([&](find_item& f) {
        // Upper-case È and Î fold to their lower-case forms, and a fragment such as "fraÎ" matches
        // within the name.
        for (const char* text : {"CRÈME", "crème FRAÎCHE", "fraÎ"}) {
            SCOPED_TRACE(text);
            search(f, QString::fromUtf8(text));
            EXPECT_EQ(f.Label2->text(), "1 item found");
            EXPECT_EQ(selected(), QString::fromUtf8("Crème fraîche"));
        }
        // ASCII letters as before: the three apples.
        search(f, "APPLE");
        EXPECT_EQ(f.Label2->text(), "1 of 3 items found");
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    });
    w->Toolbar1->tool_button(15)->click();
    // The name checks fold the same letters: the name is taken.
    EXPECT_TRUE(item_name_taken(QString::fromUtf8("CRÈME FRAÎCHE"), -1));
}

TEST_F(find, a_recipe_search_from_a_category_leaves_the_folder_its_picture) {
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    recipe_tree()->expandItem(node("rcat13"));
    select("rcat13");
    const int folder = tree_view::image_of(node("rcat13"));
    ASSERT_EQ(folder, 4); // an open folder
    on_next_window<find_item>([&](find_item& f) {
        QTest::mouseClick(f.Option1[1], Qt::LeftButton);
        search(f, "tart");
        EXPECT_EQ(f.Label2->text(), "1 recipe found");
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    });
    w->Toolbar1->tool_button(15)->click();
    // Selecting the recipe hit changes only the recipe's own node picture; its category folder
    // keeps the open image.
    EXPECT_EQ(tree_view::image_of(node("rcat13")), folder);
    EXPECT_EQ(tree_view::image_of(node("rcp0002")), 2);
}

TEST_F(find, the_tools_menu_opens_it_modeless_with_its_option) {
    ASSERT_TRUE(trigger_enabled(w->mnu_tools_find_recipe));
    auto* f = w->findChild<find_item*>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    // The tools menu opens the window modeless, with the recipe option already chosen.
    EXPECT_FALSE(f->isModal());
    EXPECT_TRUE(f->Option1[1]->isChecked());
    ASSERT_TRUE(trigger_enabled(w->mnu_tools_find_item));
    // The find-item command reuses the open window, switching its option rather than opening a
    // second one.
    EXPECT_EQ(w->findChildren<find_item*>().size(), 1);
    EXPECT_TRUE(f->Option1[0]->isChecked());
    f->close();
}

TEST_F(find, a_failing_search_is_reported_and_the_program_goes_on) {
    on_next_window<find_item>([&](find_item& f) {
        // The scripted box answers OK to the one message the failure brings.
        env->boxes.answer(ans_ok);
        fail_statement(1);
        search(f, "apple");
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        // The message carries the database's own error text.
        EXPECT_TRUE(env->boxes.shown[0].text.contains("disk I/O error"));
        search(f, "apple");
        // The window survives the failed statement, and the next search works normally.
        EXPECT_EQ(f.Label2->text(), "1 of 3 items found");
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    });
    w->Toolbar1->tool_button(15)->click();
}

TEST_F(find, the_window_grows_with_the_text_size) {
    g().fnt_hld = 9;
    find_item small(*w);
    // At text size 9 every option is at least as wide as Qt says it needs.
    for (const QRadioButton* o : small.Option1)
        EXPECT_GE(o->width(), o->sizeHint().width());
    g().fnt_hld = 12;
    find_item large(*w);
    // Going from size 9 to size 12 makes the window exactly 60 pixels taller.
    EXPECT_EQ(large.height() - small.height(), 60);
    // 100 pixels wider, less what the small size needed beyond its layout to show its options.
    EXPECT_GE(large.width() - small.width(), 0);
    EXPECT_LE(large.width() - small.width(), 100);
    for (const QRadioButton* o : large.Option1)
        EXPECT_GE(o->width(), o->sizeHint().width());
    // The text box takes the size-12 font itself.
    EXPECT_EQ(large.Text1->font().pointSize(), 12);
}

} // namespace

/*
 * Tests the stock item editor's name field and category box through simulated keys, mouse clicks
 * and pointer moves. The editor_case fixture opens the editor from a menu action or a recipe line
 * and records every message box in env->boxes.shown. Each box is answered from a reply queued with
 * answer() before the action that raises it. name_case opens the editor on a tree node with the
 * name field focused, and ingredient_lines opens it from a recipe page line (mode 5). Within a
 * test the database is shared across loop iterations, so later cases see earlier renames, and
 * rows_of checks the stored tables at the end.
 */
#include "editor_fixture.h"

#include "app/new_item_rcp.h"
#include "recipes/recipe_page.h"
#include "stock/stock_tree.h"
#include "support/drag.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

using namespace pt;
using namespace pt::test;

namespace {

// The exact text of the apostrophe message, with \r between its lines, compared against
// shown[0].text wherever a typed apostrophe is refused.
const char* const apostrophe_text = "Sorry - you can't put an apostrophe\rin the item name";

// OK pressed on a name the editor refuses, its message answered by Enter once it has taken the
// activation, the window activated again only after it has gone (as on a desktop); then `next`
// typed into whatever has the focus. The name field has it, with the name it shows (`left`)
// selected, so that `next` replaces it.
void refused_then_typed(l_item_edit& d, scripted_boxes& boxes, const QString& title,
                        const QString& left, const QString& next) {
    // The scripted box takes activation from the editor when shown and gives it back only after it
    // has closed. Focus restoration is therefore tested against a late reactivation, not an
    // immediate one.
    boxes.take_activation = true;
    boxes.activation_back_late = true;
    boxes.shown.clear();
    // Enter is queued now, so it answers the message once the box has taken the activation, not
    // before.
    boxes.press_enter();
    // The editor must be the active window before OK is clicked, or the box has no activation to
    // take and the late return proves nothing.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));
    QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    ASSERT_TRUE(boxes.activation_back());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));
    // Lets the queued focus and activation events settle before the focus widget is read.
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, title);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txt_item->text(), left);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, d.txt_item);
    // The shown name is selected, so typing replaces it: with "Basil" selected, typing "Thyme"
    // leaves "Thyme", not "BasilThyme".
    EXPECT_EQ(d.txt_item->selectedText(), left);
    QTest::keyClicks(focus, next);
    // Cleared so the caller sees only messages raised after this point, such as the OTHER
    // confirmation or none at all.
    boxes.shown.clear();
}

// Opens the editor on a stock item of the tree (mode 2).
class name_case : public editor_case {
  protected:
    // Selects the node, requires the tree's edit action to be enabled and triggers it, then runs
    // check inside the opened editor.
    void edit_item(const QString& node, const std::function<void(l_item_edit&)>& check) {
        select_node(node);
        open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_tv_edit)); },
                    [&](l_item_edit& d) {
                        // The window is activated and the name field focused so the keys that
                        // follow reach the field, not the main window.
                        d.activateWindow();
                        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                        d.txt_item->setFocus();
                        check(d);
                    });
    }
    // Closes the category list that Tab or Enter dropped open, as Escape does.
    static void close_list(l_item_edit& d) {
        // Escape goes to the popup's view, because the popup, not the combo, has the keyboard
        // while it is open.
        QTest::keyClick(d.Combo1->view(), Qt::Key_Escape);
        // The headless platform leaves no window active when a popup closes.
        QApplication::processEvents();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));
    }
    // Select-all plus Delete and then real key presses, so each character passes through the
    // field's key handling as typing would; setText would bypass it.
    static void retype(l_item_edit& d, const QString& text) {
        d.txt_item->selectAll();
        QTest::keyClick(d.txt_item, Qt::Key_Delete);
        QTest::keyClicks(d.txt_item, text);
    }
};

// The item is item0002, loaded as "Basil". Clearing it and typing "Ben's" leaves "Bens" with the
// cursor after the s (position 4), one information box and OK enabled.
TEST_F(name_case, an_apostrophe_typed_is_removed_with_a_message_and_a_double_quote_is_kept) {
    edit_item("item0002", [&](l_item_edit& d) {
        d.txt_item->clear();
        // The OK reply must be queued before the key that raises the box.
        env->boxes.answer(ans_ok);
        QTest::keyClicks(d.txt_item, "Ben's");
        EXPECT_EQ(d.txt_item->text(), "Bens");
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].title, "Tamblo info");
        EXPECT_EQ(env->boxes.shown[0].text, apostrophe_text);
        EXPECT_EQ(env->boxes.shown[0].icon, information);
        EXPECT_EQ(d.txt_item->cursorPosition(), 4);
        EXPECT_FALSE(d.txt_item->hasSelectedText());
        EXPECT_TRUE(d.Command1[0]->isEnabled());
        // A double quote is allowed, so the text grows and no second box appears.
        QTest::keyClicks(d.txt_item, "\"");
        EXPECT_EQ(d.txt_item->text(), "Bens\"");
        EXPECT_EQ(env->boxes.shown.size(), 1u);
    });
}

// The character a key types is judged when it is pressed, whatever order the keys go up in.
TEST_F(name_case, a_double_quote_is_kept_whichever_key_is_let_go_first) {
    // One raw key event, sent as is so press and release can be ordered freely.
    struct key_event {
        QTest::KeyAction action;
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers mods;
    };
    const key_event shift_down{QTest::Press, Qt::Key_Shift, "", Qt::ShiftModifier},
        shift_up{QTest::Release, Qt::Key_Shift, "", Qt::NoModifier};
    // Each case gives a key sequence, the text expected after it starting from "Basil", and
    // whether a box is expected.
    const struct {
        const char* name;
        std::vector<key_event> keys;
        const char* text;
        bool refused;
    } cases[] = {
        {"Shift let go first",
         {shift_down,
          {QTest::Press, Qt::Key_QuoteDbl, "\"", Qt::ShiftModifier},
          shift_up,
          // The quote key's release, as the keyboard reports it once Shift is up.
          {QTest::Release, Qt::Key_Apostrophe, "'", Qt::NoModifier}},
         "Basil\"",
         false},
        {"Shift let go last",
         {shift_down,
          {QTest::Press, Qt::Key_QuoteDbl, "\"", Qt::ShiftModifier},
          {QTest::Release, Qt::Key_QuoteDbl, "\"", Qt::ShiftModifier},
          shift_up},
         "Basil\"",
         false},
        {"an apostrophe",
         {{QTest::Press, Qt::Key_Apostrophe, "'", Qt::NoModifier},
          {QTest::Release, Qt::Key_Apostrophe, "'", Qt::NoModifier}},
         "Basil",
         true},
        {"an apostrophe typed with Shift (a layout that has it there)",
         {shift_down,
          {QTest::Press, Qt::Key_Apostrophe, "'", Qt::ShiftModifier},
          shift_up,
          {QTest::Release, Qt::Key_NumberSign, "#", Qt::NoModifier}},
         "Basil",
         true},
    };
    // Each case reopens the editor on item0002. Nothing is saved, so every case starts from
    // "Basil".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env->boxes.shown.clear();
        edit_item("item0002", [&](l_item_edit& d) {
            // Cursor to the end with no selection, so the typed character is appended.
            d.txt_item->end(false);
            // Only refused cases raise a box, so a reply is queued only for them.
            if (c.refused) env->boxes.answer(ans_ok);
            for (const key_event& k : c.keys)
                QTest::sendKeyEvent(k.action, d.txt_item, k.key, QString(k.text), k.mods);
            EXPECT_EQ(d.txt_item->text(), c.text);
            ASSERT_EQ(env->boxes.shown.size(), c.refused ? 1u : 0u);
            if (c.refused) {
                EXPECT_EQ(env->boxes.shown[0].text, apostrophe_text);
            }
            // The next key goes where it is typed.
            QTest::keyClicks(d.txt_item, "x");
            EXPECT_EQ(d.txt_item->text(), QString(c.text) + "x");
            EXPECT_EQ(env->boxes.shown.size(), c.refused ? 1u : 0u);
        });
    }
}

// A paste produces no key events, so no box is shown. The apostrophe is stripped only when OK is
// pressed, and the stripped name is saved.
TEST_F(name_case, an_apostrophe_pasted_is_removed_at_ok) {
    edit_item("item0002", [&](l_item_edit& d) {
        d.txt_item->selectAll();
        // insert() stands in for a paste here: the text arrives without any key press.
        d.txt_item->insert("Ben's basil"); // as a paste puts it, with no key
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        EXPECT_EQ(d.txt_item->text(), "Bens basil");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(env->boxes.shown.empty());
    // item0002 is stored under its stripped name; Milk is untouched.
    EXPECT_EQ(rows_of("items_1", {"Item"}), (table_rows{{"Milk"}, {"Bens basil"}}));
}

// The name check ignores case and surrounding spaces. "  MILK " is refused with the trimmed "MILK"
// in the text, while "BASIL", the item's own name, is accepted.
TEST_F(name_case, ok_refuses_a_name_another_item_has_and_a_blank_name) {
    const struct {
        const char* typed;
        const char* title; // "" accepted
        const char* text;
    } cases[] = {
        {"milk", "Duplicate stock item name",
         "Stock item milk already exists -\r\n\rYou can't create two stock\ritems with the same "
         "name"},
        {"  MILK ", "Duplicate stock item name",
         "Stock item MILK already exists -\r\n\rYou can't create two stock\ritems with the same "
         "name"},
        {"   ", "Tamblo info", "Sorry - the stock item needs a name"},
        {"BASIL", "", ""}, // its own name in other letters
        {"Thai basil", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        env->boxes.shown.clear();
        edit_item("item0002", [&](l_item_edit& d) {
            retype(d, c.typed);
            // An empty title in the table marks a name that OK accepts.
            const bool refused = *c.title != 0;
            if (refused) env->boxes.answer(ans_ok);
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            if (!refused) {
                EXPECT_FALSE(d.isVisible());
                EXPECT_TRUE(env->boxes.shown.empty());
                return;
            }
            EXPECT_TRUE(d.isVisible()); // OK stopped
            ASSERT_EQ(env->boxes.shown.size(), 1u);
            EXPECT_EQ(env->boxes.shown[0].title, c.title);
            EXPECT_EQ(env->boxes.shown[0].text, c.text);
            EXPECT_EQ(env->boxes.shown[0].icon, information);
            // After a refusal the field shows the loaded "Basil" again, not the refused text.
            EXPECT_EQ(d.txt_item->text(), "Basil"); // the loaded name back
        });
    }
}

// A new item opened from the add-stock action. A duplicate name is refused, and the field is
// emptied instead of restored, since there is no loaded name to go back to.
TEST_F(editor_case, a_new_item_under_a_taken_name_is_refused_and_emptied) {
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_edit_add_stck)); },
                [&](l_item_edit& d) {
                    QTest::keyClicks(d.txt_item, "MILK");
                    // The list grid starts greyed and is enabled once a name has been typed.
                    EXPECT_TRUE(d.Listview1->isEnabled());
                    env->boxes.answer(ans_ok);
                    QTest::mouseClick(d.Command1[0], Qt::LeftButton);
                    ASSERT_EQ(env->boxes.shown.size(), 1u);
                    EXPECT_EQ(env->boxes.shown[0].title, "Duplicate stock item name");
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_EQ(d.txt_item->text(), "");
                    EXPECT_FALSE(d.Listview1->isEnabled()); // greyed again
                    EXPECT_TRUE(shows(d.Listview1, 0, 0, 143));
                    EXPECT_FALSE(d.Command1[0]->isEnabled());
                });
}

// The cases run in order on one database. The first renames item0002 to Thyme, so the second sees
// "Thyme" as the name shown, and a new item under cat0001 shows an empty name.
TEST_F(name_case, a_refused_name_is_typed_over_by_the_next_one) {
    const struct {
        const char* node; // the item edited; a category: a new item in it
        const char* typed;
        const char* title;
        const char* left;
        const char* next;
    } cases[] = {
        {"item0002", "milk", "Duplicate stock item name", "Basil", "Thyme"},
        {"item0002", "   ", "Tamblo info", "Thyme", "Sage"},
        {"cat0001", "MILK", "Duplicate stock item name", "", "Cream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto typed_over = [&](l_item_edit& d) {
            retype(d, c.typed);
            refused_then_typed(d, env->boxes, c.title, c.left, c.next);
            EXPECT_EQ(d.txt_item->text(), c.next);
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        };
        // A category node opens the editor for a new item in that category instead of editing an
        // existing one.
        if (QString(c.node).startsWith("cat")) {
            select_node(c.node);
            open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_edit_add_stck)); },
                        [&](l_item_edit& d) {
                            d.txt_item->setFocus();
                            typed_over(d);
                        });
        } else {
            edit_item(c.node, typed_over);
        }
        // refused_then_typed cleared the refusal box, so an empty list means the final OK raised
        // nothing.
        EXPECT_TRUE(env->boxes.shown.empty());
    }
    // item0002 ends as Sage after two renames, and Cream is a new item in category 1.
    EXPECT_EQ(rows_of("items_1", {"Item", "cat"}),
              (table_rows{{"Milk", "1"}, {"Sage", "2"}, {"Cream", "1"}}));
}

// Opens on the recipe page with an extra recipe_2 row whose ingredient "basil" has item_ref -1, an
// unlinked line, placed at Order 2.
class ingredient_lines : public editor_case {
    bool on_recipe_page() const override { return true; }
    void more_rows() override {
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (3, 1, -1, 'basil', ' ', ' ', ' ', 2)");
    }
};

TEST_F(ingredient_lines, a_line_named_like_a_stock_item_is_refused_with_the_tip_unchanged) {
    recipe_page& p = w->page();
    ASSERT_EQ(p.ingred[2]->text().trimmed(), "basil");
    const table_rows before = stored();
    open_from_line(2, [&](l_item_edit& d) {
        ASSERT_EQ(d.request().mode, 5);
        EXPECT_EQ(d.txt_item->text(), "basil");
        env->boxes.answer(ans_ok);
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].title, "Duplicate stock item name");
        EXPECT_EQ(env->boxes.shown[0].text,
                  "Stock item basil already exists -\r\n\rYou can't create two "
                  "stock\ritems with the same name\r\rTIP: To change the name of "
                  "an\r       ingredient to 'basil' hit CANCEL\r       then edit "
                  "the ingredient directly.");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txt_item->text(), "");
    });
    // Every stored table is compared, so nothing was written before the refusal.
    EXPECT_EQ(stored(), before);
}

// From a line (mode 5): a blank name asked for and a taken one refused leave the name field
// ready for the next name.
TEST_F(ingredient_lines, a_refused_name_is_typed_over_by_the_next_one) {
    const struct {
        int line; // the page's line, recipe_2's row line + 1
        const char* title;
        const char* next;
    } cases[] = {{1, "Please provide item", "Thyme"}, {2, "Duplicate stock item name", "Dill"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        open_from_line(c.line, [&](l_item_edit& d) {
            ASSERT_EQ(d.request().mode, 5);
            d.txt_item->setFocus();
            if (c.line == 1) {
                d.txt_item->selectAll();
                QTest::keyClick(d.txt_item, Qt::Key_Delete);
            }
            refused_then_typed(d, env->boxes, c.title, "", c.next);
            EXPECT_EQ(d.txt_item->text(), c.next);
            // An accepted new name from a line asks to place it in OTHER; yes lets OK finish.
            env->boxes.answer(ans_yes); // into OTHER
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        // Only the OTHER confirmation remains, because refused_then_typed cleared the refusal box.
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].text, QStringLiteral("Are you sure you want to place\r") +
                                                c.next + " in the 'OTHER' category?");
    }
    EXPECT_EQ(rows_of("items_1", {"key_id", "Item"}),
              (table_rows{{"1", "Milk"}, {"2", "Basil"}, {"3", "Thyme"}, {"4", "Dill"}}));
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "item_ref"}),
              (table_rows{{"1", "1"}, {"2", "3"}, {"3", "4"}}));
}

// Tab, or Enter on a changed name, moves to the category combo and drops its list open. From the
// combo, Enter goes to CANCEL while OK is disabled, and Tab goes to OK.
TEST_F(name_case, tab_and_enter_move_from_the_name_to_the_category_list_and_on) {
    edit_item("item0001", [&](l_item_edit& d) {
        QTest::keyClick(d.txt_item, Qt::Key_Tab);
        EXPECT_TRUE(d.Combo1->view()->isVisible()); // dropped open
        close_list(d);
        EXPECT_EQ(QApplication::focusWidget(), d.Combo1);
        // OK disabled (nothing changed): Enter in the category box goes on to CANCEL.
        QTest::keyClick(d.Combo1, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.Command1[1]);

        d.txt_item->setFocus();
        retype(d, "Oat milk");
        QTest::keyClick(d.txt_item, Qt::Key_Return);
        EXPECT_TRUE(d.Combo1->view()->isVisible());
        close_list(d);
        EXPECT_EQ(QApplication::focusWidget(), d.Combo1);
        QTest::keyClick(d.Combo1, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d.Command1[0]); // given the focus, not pressed
        EXPECT_TRUE(d.isVisible());

        // With an empty name, Enter skips the category list and moves straight to CANCEL.
        d.txt_item->setFocus();
        d.txt_item->clear();
        QTest::keyClick(d.txt_item, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.Command1[1]);
        EXPECT_TRUE(d.isVisible());
    });
}

// Marks are set when the focus leaves the name, and only if it changed. Item0001 is on Weekly (row
// 0) only, so only that row gets change 2, and item0002, on no list, marks nothing.
TEST_F(name_case, leaving_a_changed_name_marks_the_rows_on_their_lists) {
    edit_item("item0001", [&](l_item_edit& d) {
        QTest::keyClick(d.txt_item, Qt::Key_Tab); // unchanged: nothing marked
        close_list(d);
        EXPECT_EQ(d.ed_array()[0].change, 0);
        d.txt_item->setFocus();
        retype(d, "Whole milk");
        QTest::keyClick(d.txt_item, Qt::Key_Tab);
        close_list(d);
        EXPECT_EQ(d.ed_array()[0].change, 2); // Weekly holds it
        EXPECT_EQ(d.ed_array()[1].change, 0); // Party does not
    });
    edit_item("item0002", [&](l_item_edit& d) { // on no list
        retype(d, "Thai basil");
        QTest::keyClick(d.txt_item, Qt::Key_Tab);
        close_list(d);
        for (const auto& r : d.ed_array())
            EXPECT_EQ(r.change, 0);
    });
}

// Item0001 loads in Dairy; Down moves the combo to the next entry, Produce, which counts as a
// change and enables OK.
TEST_F(name_case, choosing_another_category_enables_ok) {
    edit_item("item0001", [&](l_item_edit& d) {
        EXPECT_FALSE(d.Command1[0]->isEnabled());
        EXPECT_FALSE(d.category_changed());
        d.Combo1->setFocus();
        QTest::keyClick(d.Combo1, Qt::Key_Down);
        EXPECT_EQ(d.Combo1->currentText(), "Produce");
        EXPECT_TRUE(d.Command1[0]->isEnabled());
        EXPECT_TRUE(d.category_changed());
    });
}

// The category dialog is owned by the editor. Its new category is written to the cat table at
// once, so it survives cancelling the editor, while the item keeps its category.
TEST_F(name_case, a_category_created_from_the_editor_is_chosen_and_stays_after_cancel) {
    QString title;
    QWidget* owner = nullptr;
    edit_item("item0001", [&](l_item_edit& d) {
        // The handler must be registered before CmdNewCat is clicked, since the dialog is modal
        // and runs inside that click.
        on_next_window<new_item_rcp>([&](new_item_rcp& n) {
            title = n.windowTitle();
            owner = n.parentWidget();
            QTest::keyClicks(n.Text1, "Bakery");
            QTest::mouseClick(n.Command1[0], Qt::LeftButton);
        });
        QTest::mouseClick(d.CmdNewCat, Qt::LeftButton);
        EXPECT_EQ(title, "New stock category");
        EXPECT_EQ(owner, &d);
        std::vector<QString> items;
        for (int i = 0; i < d.Combo1->count(); ++i)
            items.push_back(d.Combo1->itemText(i));
        // The combo keeps [OTHER] first and the rest in alphabetical order, so Bakery goes before
        // Dairy.
        EXPECT_EQ(items, (std::vector<QString>{"[OTHER]", "Bakery", "Dairy", "Produce"}));
        EXPECT_EQ(d.Combo1->currentText(), "Bakery");
        EXPECT_TRUE(d.Command1[0]->isEnabled());
        // Compared by key: the new category is a change though Dairy moved down a place.
        EXPECT_TRUE(d.category_changed());
    }); // cancelled
    // Bakery is appended to cat, after the three existing categories.
    EXPECT_EQ(rows_of("cat", {"cat_desc"}),
              (table_rows{{"OTHER"}, {"Dairy"}, {"Produce"}, {"Bakery"}}));
    EXPECT_EQ(rows_of("items_1", {"Item", "cat"}), (table_rows{{"Milk", "1"}, {"Basil", "2"}}));

    // Cancelling the dialog leaves the list and the selection as loaded, with OK still disabled.
    edit_item("item0001", [&](l_item_edit& d) { // cancelling the name entry changes nothing
        on_next_window<new_item_rcp>(
            [&](new_item_rcp& n) { QTest::mouseClick(n.Command1[1], Qt::LeftButton); });
        QTest::mouseClick(d.CmdNewCat, Qt::LeftButton);
        EXPECT_EQ(d.Combo1->count(), 4); // Bakery stays
        EXPECT_EQ(d.Combo1->currentText(), "Dairy");
        EXPECT_FALSE(d.Command1[0]->isEnabled());
    });
}

// ---- Hover

bool same_pointer(const QCursor& a, const QCursor& b) {
    // Custom cursors all report the same bitmap shape, so the images are compared as well to tell
    // two resource cursors apart.
    return a.shape() == b.shape() && a.pixmap().toImage() == b.pixmap().toImage();
}

// Hovering a row sets the grid's tooltip, a picture in the row and the window's cursor according
// to what a click there would do, and clears them off the grid.
TEST_F(name_case, hovering_a_row_says_what_a_click_does) {
    edit_item("item0001", [&](l_item_edit& d) {
        flex_grid* lv = d.Listview1;
        QWidget* vp = lv->viewport();
        pointer_move(vp, cell_point(lv, 1, 0)); // Party's on-list box
        EXPECT_EQ(lv->toolTip(), "Add Milk to Party list");
        EXPECT_TRUE(shows(lv, 1, 1, 170));
        EXPECT_TRUE(same_pointer(d.cursor(), resource_cursor(101)));
        // The tip shows where the pointer rests.
        QHelpEvent rest(QEvent::ToolTip, cell_point(lv, 1, 0),
                        vp->mapToGlobal(cell_point(lv, 1, 0)));
        QApplication::sendEvent(vp, &rest);
        EXPECT_EQ(QToolTip::text(), "Add Milk to Party list");
        QToolTip::hideText();

        pointer_move(vp, cell_point(lv, 1, 5)); // elsewhere on Party's row: the arrow only
        EXPECT_EQ(lv->toolTip(), "");
        EXPECT_TRUE(shows(lv, 1, 1, 170));
        EXPECT_EQ(d.cursor().shape(), Qt::ArrowCursor);

        // The tips use the name as currently typed, so a retyped name shows in the next tip.
        retype(d, "Oat milk");
        d.txt_item->setFocus();
        pointer_move(vp, cell_point(lv, 0, 5)); // Weekly holds it
        EXPECT_EQ(lv->toolTip(), "Edit Oat milk");
        EXPECT_TRUE(same_pointer(d.cursor(), resource_cursor(102)));
        // Moving to Weekly's row clears the picture left on Party's row.
        EXPECT_TRUE(lv->picture(1, 1).isNull());

        pointer_move(vp, cell_point(lv, 1, 2));
        EXPECT_TRUE(shows(lv, 1, 1, 170));
        // Leaving the grid for the window background clears the picture and restores the arrow.
        pointer_move(&d, QPoint(4, 275)); // the window's background
        EXPECT_TRUE(lv->picture(1, 1).isNull());
        EXPECT_EQ(d.cursor().shape(), Qt::ArrowCursor);

        // No feedback while a row's cell editors are open.
        click_cell(lv, 0, 5);
        ASSERT_TRUE(d.grid().desc_brdr->isVisible());
        pointer_move(vp, cell_point(lv, 1, 0));
        EXPECT_TRUE(lv->picture(1, 1).isNull());
    });
}

// On a new item, ticking Party before the name is finished must survive further typing. The tick
// is kept in ed_array with on_list 0 and change 3, and nothing reaches the database until OK.
TEST_F(editor_case, typing_a_new_name_leaves_rows_put_on_their_lists_as_they_are) {
    open_editor([&] { ASSERT_TRUE(trigger_enabled(w->mnu_edit_add_stck)); },
                [&](l_item_edit& d) {
                    const table_rows before = stored();
                    QTest::keyClicks(d.txt_item, "Crea");
                    click_cell(d.Listview1, 1, 0); // Party ticked
                    ASSERT_TRUE(shows(d.Listview1, 1, 0, 122 + pc()));
                    d.txt_item->setFocus();
                    QTest::keyClicks(d.txt_item, "m");
                    EXPECT_TRUE(shows(d.Listview1, 1, 0, 122 + pc()));
                    EXPECT_TRUE(shows(d.Listview1, 0, 0, 113));
                    EXPECT_EQ(d.ed_array()[1].on_list, 0);
                    EXPECT_EQ(d.ed_array()[1].change, 3);
                    EXPECT_EQ(stored(), before);
                });
}

} // namespace

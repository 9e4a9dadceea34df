#include "recipe_window_support.h"

#include "item_editor/l_item_edit.h"
#include "lists/list_grid.h"
#include "platform/pictures.h"
#include "recipes/recipe_store.h"
#include "stock/stock_store.h"

#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

using namespace pt;
using namespace pt::test;

namespace {

// The main window showing a recipe of three lines, "2 cup flour sifted", "1 cup sugar" and
// "2 eggs", over the stock items Cardamom, Carrot, Celery and Egg (Egg on a list, to buy).
class lines : public recipe_window {
  protected:
    void SetUp() override {
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (0, 'OTHER'), (1, 'Produce')");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES "
             "(1, 'Cardamom', 1, 5), (2, 'Carrot', 1, 5), (3, 'Celery', 1, 5), (4, 'Egg', 1, 7)");
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Home', 1)");
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, List, item_id) "
             "VALUES (1, 'Egg', ' ', '1', ' ', 1, 0, 0, 0)");
        seed("INSERT INTO tie (key_id, List, groc_id, item_id) VALUES (1, 1, 1, 4)");
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (1, 'Cake', 'Mix.', '13')");
        add(10, 0, "2", "cup", "flour", "sifted");
        add(11, 1, "1", "cup", "sugar", " ");
        add(12, 2, "2", " ", "eggs", " ");
        start_on_recipe(1);
    }
    static void add(int key, int order, const QString& qty, const QString& measure,
                    const QString& item, const QString& comment) {
        add_line(key, 1, order, qty, measure, item, comment);
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // A line as the database holds it: Qty, Measure, Item, comment, item_ref.
    static std::vector<QString> row(int key) {
        const table_rows all =
            rows_of("recipe_2", {"key_id", "Qty", "Measure", "Item", "comment", "item_ref"});
        for (const auto& r : all)
            if (r[0] == QString::number(key)) return {r.begin() + 1, r.end()};
        return {};
    }
    // A click on line i, as the user gives it.
    void click_line(int i) {
        QTest::mouseClick(page().ingred[size_t(i)], Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    void open(int i) {
        click_line(i);
        ASSERT_TRUE(page().ing_flt_txtQty->isVisible());
        ASSERT_EQ(focus(), page().ing_flt_txtQty);
    }
    // A key pressed and released where the focus is at each moment, as the keyboard sends it.
    static void key(Qt::Key k) {
        QTest::keyPress(focus(), k);
        QTest::keyRelease(focus(), k);
        QApplication::processEvents();
    }
    static void type(const QString& text) { QTest::keyClicks(focus(), text); }
    static void select_all_and_type(const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(focus());
        ASSERT_NE(e, nullptr);
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            type(text);
    }
    void click_body() {
        QTest::mouseClick(page().Text1->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QApplication::processEvents();
    }
    QStringList pick_list() {
        QStringList t;
        for (int i = 0; i < page().ListIngred->count(); ++i)
            t << page().ListIngred->item(i)->text();
        return t;
    }
    // The line's menu closed unused; the window is the active one again.
    void close_menu() {
        EXPECT_TRUE(w->mnu_ingred_menu->isVisible());
        w->mnu_ingred_menu->close();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static bool italic_red(const QLineEdit* e) {
        return e->font().italic() && e->palette().color(QPalette::Text) == QColor(255, 0, 0);
    }
};

bool same_picture(const QLabel* l, int id) {
    return l->pixmap().toImage() == bitmap(id).toImage();
}

} // namespace

TEST_F(lines, a_click_opens_the_line_in_its_editors_and_greys_the_others) {
    add(13, 3, " ", " ", "salt", " ");
    page().set_recipe(1);
    open(3);
    recipe_page& p = page();
    EXPECT_EQ(tag(p.ing_flt_txtItem), "salt");
    EXPECT_EQ(p.ing_flt_txtItem->text(), "salt");
    EXPECT_FALSE(italic_red(p.ing_flt_txtItem));
    // The focused quantity loses its placeholder; the measure and comment show theirs.
    EXPECT_EQ(p.ing_flt_txtQty->text(), "");
    EXPECT_EQ(p.ing_flt_txtMeasure->text(), "(Measure)");
    EXPECT_TRUE(italic_red(p.ing_flt_txtMeasure));
    EXPECT_EQ(p.ing_flt_txtDesc->text(), "(Comment)");
    EXPECT_TRUE(italic_red(p.ing_flt_txtDesc));
    EXPECT_FALSE(p.ingred[3]->isVisible());
    EXPECT_EQ(p.ingred[0]->palette().color(QPalette::WindowText), QColor(164, 164, 164));
    EXPECT_EQ(p.ingred[0]->toolTip(), "");
    EXPECT_EQ(w->grid().imgedit->toolTip(), "Edit stock item salt");
    EXPECT_TRUE(w->grid().frmEditDel->isVisible());
    EXPECT_EQ(tag(w->grid().imgScratch), "edit");
    EXPECT_FALSE(p.VScroll1->isEnabled());
    const app_state& s = g();
    EXPECT_EQ(s.edit_mode, 3);
    EXPECT_EQ(s.add_status, 5);
    EXPECT_EQ(p.r_ref_hld, 13);
    EXPECT_EQ(p.index_id, 3);
    // The editors stand over the line, side by side; the quantity list under the quantity.
    EXPECT_EQ(tw_top(p.ing_flt_txtQty), tw_top(p.ingred[3]));
    EXPECT_EQ(tw_left(p.ing_flt_txtQty), px_to_twx(86));
    EXPECT_EQ(tw_left(p.ing_flt_txtMeasure),
              px_to_twx(86) + tw_width(p.ing_flt_txtQty) - px_to_twx(1));
    EXPECT_EQ(tag(p.ListIngred), "1");
    EXPECT_EQ(pick_list(), (QStringList{"\u00bc", "1/3", "\u00bd", "\u00be", "1\u00bc", "1 1/3",
                                        "1\u00bd", "1\u00be"}));
    EXPECT_TRUE(p.ListIngred->isVisible());

    // Leaving unchanged writes nothing and shows every line again, in black with its tooltip.
    const table_rows before = rows_of("recipe_2", {"key_id", "Qty", "Measure", "Item", "comment"});
    click_body();
    EXPECT_FALSE(p.ing_flt_txtQty->isVisible());
    EXPECT_FALSE(p.ListIngred->isVisible());
    EXPECT_TRUE(p.ingred[3]->isVisible());
    EXPECT_EQ(p.ingred[3]->text(), "salt");
    EXPECT_EQ(p.ingred[0]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(p.ingred[2]->toolTip(), get_ttt(-1));
    EXPECT_TRUE(p.VScroll1->isEnabled());
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "Qty", "Measure", "Item", "comment"}), before);
}

TEST_F(lines, a_press_while_a_line_is_open_closes_it_and_the_next_click_opens) {
    open(2);
    select_all_and_type("3");
    click_line(1); // stores the open line, opens nothing
    EXPECT_EQ(row(12)[0], "3");
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());
    EXPECT_EQ(page().ingred[2]->text(), "3 eggs");
    EXPECT_EQ(page().ingred[1]->selectedText(), "1 cup sugar");
    EXPECT_EQ(page().ingred[0]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_FALSE(page().suppress_flag);
    click_line(1);
    EXPECT_TRUE(page().ing_flt_txtQty->isVisible());
    EXPECT_EQ(page().ing_flt_txtItem->text(), "sugar");
    // While line 0 is the open one no line is grey to see: the press opens the other at once.
    click_body();
    open(0);
    click_line(1);
    EXPECT_TRUE(page().ing_flt_txtQty->isVisible());
    EXPECT_EQ(page().r_ref_hld, 11);
}

TEST_F(lines, fields_are_stored_as_they_are_left_and_the_line_follows) {
    open(0);
    select_all_and_type("3");
    click_body();
    EXPECT_EQ(row(10), (std::vector<QString>{"3", "cup", "flour", "sifted", "-1"}));
    EXPECT_EQ(page().ingred[0]->text(), "3 cup flour sifted");

    // Tab and the arrows walk the editors; each field is stored as its editor is left.
    open(0);
    select_all_and_type("1/2");
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), page().ing_flt_txtMeasure);
    EXPECT_EQ(row(10)[0], "1/2");
    EXPECT_EQ(tag(page().ListIngred), "2");
    select_all_and_type("tbs");
    key(Qt::Key_Right); // the caret at the end
    EXPECT_EQ(focus(), page().ing_flt_txtItem);
    EXPECT_EQ(row(10)[1], "tbs");
    key(Qt::Key_Left); // not at the start: stays
    EXPECT_EQ(focus(), page().ing_flt_txtItem);
    page().ing_flt_txtItem->setCursorPosition(0);
    key(Qt::Key_Left);
    EXPECT_EQ(focus(), page().ing_flt_txtMeasure);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), page().ing_flt_txtDesc);
    select_all_and_type("");
    key(Qt::Key_Tab); // out of the comment: the body
    EXPECT_EQ(focus(), page().Text1);
    EXPECT_EQ(row(10), (std::vector<QString>{"1/2", "tbs", "flour", " ", "-1"}));
    EXPECT_EQ(page().ingred[0]->text(), "1/2 tbs flour");
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());

    // A quantity cleared is stored as one blank and shows its placeholder again.
    open(1);
    select_all_and_type("");
    key(Qt::Key_Tab);
    EXPECT_EQ(row(11)[0], " ");
    EXPECT_EQ(page().ing_flt_txtQty->text(), "(Qty)");
    EXPECT_TRUE(italic_red(page().ing_flt_txtQty));
    // A measure of 25 characters keeps its first 20, and the line shows what is stored.
    select_all_and_type("abcdefghijklmnopqrstuvwxy");
    key(Qt::Key_Enter); // the measure list's first entry is no item name: the edit ends
    EXPECT_EQ(focus(), page().Text1);
    EXPECT_EQ(row(11)[1], "abcdefghijklmnopqrst");
    EXPECT_EQ(page().ingred[1]->text(), "abcdefghijklmnopqrst sugar");
}

TEST_F(lines, an_edited_or_added_line_takes_the_rows_its_text_needs_and_the_lines_below_follow) {
    const QString comment = "beaten with a fork until light and frothy, then strained through a "
                            "fine sieve and left to stand at room temperature for ten minutes";
    // The last line given a long comment wraps onto the rows it needs.
    open(2);
    for (int n = 0; n < 3; ++n)
        key(Qt::Key_Tab);
    ASSERT_EQ(focus(), page().ing_flt_txtDesc);
    select_all_and_type(comment);
    click_body();
    ASSERT_EQ(row(12)[3], comment);
    const QLabel* eggs = page().ingred[2];
    ASSERT_EQ(eggs->text(), "2 eggs " + comment);
    ASSERT_GT(eggs->fontMetrics()
                  .boundingRect(QRect(0, 0, eggs->width(), 10000), Qt::TextWordWrap, eggs->text())
                  .height(),
              eggs->fontMetrics().height());
    expect_lines_whole_apart_in_order();
    // A new line opens below its last row, and takes its place there.
    ASSERT_TRUE(trigger_enabled(w->mnu_recipe_add_ingred));
    ASSERT_EQ(page().ingred.size(), 4u);
    EXPECT_GT(page().ing_flt_txtQty->y(), eggs->geometry().bottom());
    EXPECT_EQ(tw_top(page().ing_flt_txtQty), tw_top(page().ingred[3]));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), page().ing_flt_txtItem);
    type("salt");
    click_body();
    ASSERT_EQ(page().ingred[3]->text(), "salt");
    expect_lines_whole_apart_in_order();
    // The comment taken off again: one row, and the line below moves up a line step after it.
    open(2);
    for (int n = 0; n < 3; ++n)
        key(Qt::Key_Tab);
    select_all_and_type("");
    click_body();
    ASSERT_EQ(page().ingred[2]->text(), "2 eggs");
    EXPECT_EQ(tw_top(page().ingred[3]) - tw_top(page().ingred[2]), px_to_twy(20));
    expect_lines_whole_apart_in_order();
}

TEST_F(lines, every_changed_field_is_stored_when_the_line_closes) {
    // The quantity typed and left for its pick list is not stored yet; a new item name then
    // closes the line with both changed.
    open(0);
    select_all_and_type("5");
    key(Qt::Key_Down);
    ASSERT_EQ(focus(), page().ListIngred);
    QTest::mouseClick(page().ing_flt_txtItem, Qt::LeftButton);
    ASSERT_EQ(focus(), page().ing_flt_txtItem);
    EXPECT_EQ(row(10)[0], "2");
    select_all_and_type("rye flour");
    click_body();
    EXPECT_EQ(row(10), (std::vector<QString>{"5", "cup", "rye flour", "sifted", "-1"}));
    EXPECT_EQ(page().ingred[0]->text(), "5 cup rye flour sifted");
    EXPECT_EQ(page().rcp_item(0), "rye flour");

    // The quantity and the measure, each left for its pick list and then for another editor.
    open(1);
    select_all_and_type("3");
    key(Qt::Key_Down);
    QTest::mouseClick(page().ing_flt_txtMeasure, Qt::LeftButton);
    select_all_and_type("tbs");
    key(Qt::Key_Down);
    ASSERT_EQ(focus(), page().ListIngred);
    QTest::mouseClick(page().ing_flt_txtItem, Qt::LeftButton);
    EXPECT_EQ(row(11), (std::vector<QString>{"1", "cup", "sugar", " ", "-1"}));
    click_body();
    EXPECT_EQ(row(11), (std::vector<QString>{"3", "tbs", "sugar", " ", "-1"}));
    EXPECT_EQ(page().ingred[1]->text(), "3 tbs sugar");
}

TEST_F(lines, control_characters_pasted_into_the_editors_are_not_stored) {
    open(1); // "1 cup sugar"
    const std::pair<QLineEdit*, const char*> pastes[] = {{page().ing_flt_txtQty, "3"},
                                                         {page().ing_flt_txtMeasure, "tbs"},
                                                         {page().ing_flt_txtItem, "brown sugar"},
                                                         {page().ing_flt_txtDesc, "packed"}};
    for (const auto& [box, text] : pastes) {
        QTest::mouseClick(box, Qt::LeftButton);
        paste_into(box, with_controls(text));
        EXPECT_EQ(box->text(), text);
    }
    click_body();
    EXPECT_EQ(row(11), (std::vector<QString>{"3", "tbs", "brown sugar", "packed", "-1"}));
    EXPECT_EQ(page().ingred[1]->text(), "3 tbs brown sugar packed");
}

TEST_F(lines, the_pick_list_appends_a_fraction_on_tab_and_replaces_on_enter) {
    open(0);
    key(Qt::Key_Down);
    ASSERT_EQ(focus(), page().ListIngred);
    EXPECT_EQ(page().ListIngred->currentRow(), 0);
    key(Qt::Key_Tab);
    EXPECT_EQ(page().ing_flt_txtQty->text(), "2 \u00bc");
    EXPECT_EQ(focus(), page().ing_flt_txtMeasure);
    EXPECT_EQ(row(10)[0], "2"); // from the list back to an editor: not stored yet
    // Enter on a unit takes it; Up on the first entry goes back with nothing picked.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(page().ing_flt_txtMeasure->text(), "tbs");
    EXPECT_EQ(focus(), page().ing_flt_txtItem);
    QTest::mouseClick(page().ing_flt_txtQty, Qt::LeftButton);
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), page().ing_flt_txtQty);
    EXPECT_EQ(page().ListIngred->currentRow(), -1);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(page().ing_flt_txtQty->text(), "1/3");
    // A click on an entry appends it.
    QTest::mouseClick(page().ing_flt_txtQty, Qt::LeftButton);
    const QListWidget* list = page().ListIngred;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(page().ing_flt_txtQty->text(), "1/3 \u00bd");
    EXPECT_EQ(focus(), page().ing_flt_txtMeasure);
    click_body();
    EXPECT_EQ(row(10), (std::vector<QString>{"1/3 \u00bd", "tbs", "flour", "sifted", "-1"}));

    // Left from the list itself, the field it served is stored and the line closes.
    open(1);
    select_all_and_type("4");
    key(Qt::Key_Down);
    ASSERT_EQ(focus(), page().ListIngred);
    click_body();
    EXPECT_EQ(row(11)[0], "4");
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());
}

TEST_F(lines, typing_an_item_lists_the_stock_items_it_begins_and_links_the_one_taken) {
    open(2);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), page().ing_flt_txtItem);
    EXPECT_EQ(tag(page().ListIngred), "3");
    select_all_and_type("car");
    EXPECT_EQ(pick_list(), (QStringList{"Cardamom", "Carrot"}));
    type("rots");
    EXPECT_EQ(pick_list(), (QStringList{"Carrot"}));
    EXPECT_EQ(page().ListIngred->currentRow(), -1);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), page().ing_flt_txtDesc);
    EXPECT_FALSE(page().ListIngred->isVisible());
    EXPECT_EQ(tag(page().ListIngred), "4");
    EXPECT_EQ(page().ing_flt_txtItem->text(), "Carrots"); // the plural as typed
    EXPECT_EQ(row(12)[4], "2");
    EXPECT_EQ(tag(page().Check1[2]), "2");
    EXPECT_EQ(page().ingred[2]->toolTip(), get_status(2));
    EXPECT_TRUE(same_picture(page().lite[2], 175 + g().page_color));
    click_body();
    EXPECT_EQ(row(12), (std::vector<QString>{"2", " ", "Carrots", " ", "2"}));
    EXPECT_EQ(page().ingred[2]->text(), "2 Carrots");
    EXPECT_EQ(page().rcp_item(2), "Carrot");

    // Enter with nothing picked takes the first entry when it is the name typed.
    open(1);
    QTest::mouseClick(page().ing_flt_txtItem, Qt::LeftButton);
    select_all_and_type("celerys");
    key(Qt::Key_Return);
    EXPECT_EQ(row(11)[4], "3");
    EXPECT_EQ(focus(), page().ing_flt_txtDesc);
    // A prefix is no wildcard.
    QTest::mouseClick(page().ing_flt_txtItem, Qt::LeftButton);
    for (const char* text : {"%", "_arrot", "C%"}) {
        select_all_and_type(text);
        EXPECT_EQ(pick_list(), QStringList{}) << text;
    }
}

TEST_F(lines, the_typed_item_links_the_line_to_the_stock_item_it_names) {
    open(2);
    QTest::mouseClick(page().ing_flt_txtItem, Qt::LeftButton);
    const int pc = g().page_color;
    struct {
        const char* text;
        const char* ref;
        int light, tick;
    } steps[] = {{"Eggs", "4", 179, 122}, // Egg, to buy on one list
                 {"Eggsx", "-1", 171, 113},
                 {"%", "-1", 171, 113},
                 {"b", "-1", 171, 113},
                 {"egg", "4", 179, 122}};
    for (const auto& st : steps) {
        select_all_and_type(st.text);
        EXPECT_EQ(row(12)[4], st.ref) << st.text;
        EXPECT_EQ(tag(page().Check1[2]), st.ref) << st.text;
        EXPECT_TRUE(same_picture(page().lite[2], st.light + pc)) << st.text;
        EXPECT_TRUE(same_picture(page().Check1[2], st.tick + pc)) << st.text;
        EXPECT_EQ(row(12)[2], "eggs") << st.text; // the name waits for the line to close
    }
    // Typed back to the name it opened with, the line has the link it opened with again.
    page().ListIngred->hide();
    select_all_and_type("Eggsx");
    select_all_and_type("eggs");
    EXPECT_EQ(row(12)[4], "-1");
    click_body();
    EXPECT_EQ(row(12)[4], "-1");
}

TEST_F(lines, leaving_a_short_item_name_lights_it_and_tells_a_non_stock_name) {
    seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (5, 'Z', 1, 5)");
    open(2);
    QTest::mouseClick(page().ing_flt_txtItem, Qt::LeftButton);
    select_all_and_type("q");
    click_body();
    EXPECT_EQ(w->StatusBar1_panel[0]->text(), "'q': Non-stock item");
    EXPECT_EQ(row(12), (std::vector<QString>{"2", " ", "q", " ", "-1"}));
    // One letter that names a stock item is stored with its link as the editor is left.
    open(2);
    QTest::mouseClick(page().ing_flt_txtItem, Qt::LeftButton);
    select_all_and_type("z");
    page().ListIngred->hide(); // as after a pick: the list no longer follows the name
    QTest::mouseClick(page().ing_flt_txtDesc, Qt::LeftButton);
    EXPECT_EQ(row(12), (std::vector<QString>{"2", " ", "z", " ", "5"}));
    EXPECT_EQ(page().ingred[2]->toolTip(), get_status(5));
}

TEST_F(lines, an_apostrophe_in_the_item_is_refused_and_a_missing_name_put_back) {
    open(2);
    QTest::mouseClick(page().ing_flt_txtItem, Qt::LeftButton);
    page().ing_flt_txtItem->selectAll();
    env->boxes.answer(ans_ok);
    type("baker's");
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "Tamblo info");
    EXPECT_EQ(env->boxes.shown[0].text, "Sorry - you can't put an apostrophe\rin the item name");
    EXPECT_EQ(env->boxes.shown[0].icon, information);
    EXPECT_EQ(page().ing_flt_txtItem->text(), "bakers");
    EXPECT_EQ(row(12)[2], "eggs");

    // An emptied name is refused as the line is left, and the old one comes back.
    select_all_and_type("");
    env->boxes.answer(ans_ok);
    click_body();
    ASSERT_EQ(env->boxes.shown.size(), 2u);
    EXPECT_EQ(env->boxes.shown[1].title, "Ingredient name missing");
    EXPECT_EQ(env->boxes.shown[1].text, "Please provide a name for your ingredient");
    EXPECT_EQ(env->boxes.shown[1].buttons, ok_only);
    EXPECT_EQ(page().ing_flt_txtItem->text(), "eggs");
    EXPECT_TRUE(page().ing_flt_txtQty->isVisible());
    EXPECT_EQ(focus(), page().ing_flt_txtItem);
    EXPECT_EQ(row(12), (std::vector<QString>{"2", " ", "eggs", " ", "-1"}));
}

TEST_F(lines, delete_on_a_line_removes_only_that_row_and_renumbers_the_rest) {
    // Opened, then pressed while another is open: the pressed line holds the focus unopened.
    open(2);
    click_line(1);
    ASSERT_EQ(focus(), page().ingred[1]);
    key(Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "\"Order\""}), (table_rows{{"10", "0"}, {"12", "1"}}));
    ASSERT_EQ(page().ingred.size(), 2u);
    EXPECT_EQ(page().ingred[1]->text(), "2 eggs");
    EXPECT_EQ(env->boxes.shown.size(), 0u);
}

TEST_F(lines, the_lines_menu_and_the_remove_button_delete_the_line_meant) {
    // The right button's menu deletes the line it was pressed on.
    QTest::mousePress(page().ingred[2], Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(tag(w->mnu_ingred_del), "2");
    close_menu();
    w->mnu_ingred_del->trigger();
    EXPECT_EQ(keys_of("recipe_2"), (std::vector<int>{10, 11}));

    // The remove button beside the open line removes that line, though another was
    // right-clicked since.
    open(1);
    QTest::mousePress(page().ingred[0], Qt::RightButton, {}, QPoint(5, 5));
    close_menu();
    ASSERT_TRUE(w->grid().imgScratch->isVisible());
    QTest::mouseClick(w->grid().imgScratch, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(keys_of("recipe_2"), (std::vector<int>{10}));
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());
    EXPECT_FALSE(w->grid().frmEditDel->isVisible());
    EXPECT_TRUE(page().VScroll1->isEnabled());
}

TEST_F(lines, a_tree_press_or_a_tab_closes_the_open_line) {
    // The edit button closes the line first, then opens the item editor on it.
    open(2);
    QTest::mouseClick(page().ing_flt_txtItem, Qt::LeftButton);
    select_all_and_type("duck eggs");
    bool opened = false;
    on_next_window<l_item_edit>([&](l_item_edit& d) {
        opened = true;
        EXPECT_EQ(d.windowTitle(), "Adding duck eggs to stock");
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
    });
    QTest::mouseClick(w->grid().imgedit, Qt::LeftButton);
    EXPECT_TRUE(opened);
    QApplication::processEvents();
    EXPECT_EQ(row(12), (std::vector<QString>{"2", " ", "duck eggs", " ", "-1"}));
    EXPECT_EQ(g().edit_mode, 5); // for the item editor: a typed ingredient into stock
    EXPECT_EQ(page().index_id, 2);
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());

    // A click on a tab (which takes no focus) stores the field in hand and closes the line.
    open(0);
    select_all_and_type("7");
    QTabBar* strip = w->TabStrip1[1];
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(row(10)[0], "7");
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());
    EXPECT_FALSE(page().ListIngred->isVisible());
    EXPECT_EQ(tag(page().ListIngred), "4");
    EXPECT_TRUE(page().ingred[0]->isVisible());
    EXPECT_EQ(page().ingred[0]->text(), "7 cup flour sifted");
    EXPECT_TRUE(page().VScroll1->isEnabled());

    // A press on a tree stores the field in hand and closes the line.
    open(1);
    select_all_and_type("9");
    QTreeWidget* tree = w->rtree().TreeView1;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(row(11)[0], "9");
    EXPECT_FALSE(page().ing_flt_txtQty->isVisible());
}

TEST_F(lines, saves_with_no_stored_line_open_write_nothing) {
    // A new line (the add's Tag) has no row yet: no field goes into the line opened before.
    open(1);
    click_body();
    const table_rows before = rows_of("recipe_2", {"key_id", "Qty", "Measure", "Item", "item_ref"});
    set_tw_height(page().Frame4, px_to_twy(100));
    page().add_ns_ingred();
    ASSERT_EQ(page().ingred.size(), 4u);
    EXPECT_EQ(tw_top(page().ingred[3]) - tw_top(page().ingred[2]), px_to_twy(20));
    EXPECT_EQ(tw_top(page().ing_flt_txtQty), tw_top(page().ingred[3]));
    EXPECT_EQ(tag(page().lite[3]), "-1");
    const long over = tw_height(page().ing_flt_txtDesc) + tw_top(page().ingred[2]) +
                      px_to_twy(160) - px_to_twy(100);
    EXPECT_EQ(tw_top(page().Frame3), -over);
    EXPECT_EQ(page().ing_flt_txtItem->text(), "(Item)");
    type("3");
    key(Qt::Key_Tab);
    type("cup");
    key(Qt::Key_Tab);
    type("carrots");
    key(Qt::Key_Down);
    key(Qt::Key_Return); // taken: the new line adds Carrot
    EXPECT_EQ(g().add_status, 1);
    type("x");
    page().ing_flt_updt(1);
    page().ing_flt_updt(2);
    page().ing_flt_updt(3);
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "Qty", "Measure", "Item", "item_ref"}), before);
}

TEST_F(lines, a_delete_that_fails_part_way_keeps_every_line_and_ends_in_the_error_box) {
    open(2);
    click_line(1);
    const table_rows before = rows_of("recipe_2", {"key_id", "\"Order\"", "Item"});
    env->boxes.answer(ans_ok);
    fail_statement(4); // the line's recipe, the delete, the lines left; then renumbering fails
    key(Qt::Key_Delete);
    EXPECT_FALSE(statement_failure_pending());
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "\"Order\"", "Item"}), before);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_TRUE(env->boxes.shown[0].text.startsWith("Pantrova encountered an error"));
    EXPECT_EQ(env->terminations.size(), 1u);
}

TEST_F(lines, a_clicked_line_near_an_edge_of_the_page_is_brought_into_view) {
    for (int k = 3; k < 10; ++k)
        add(10 + k, k, "1", " ", QStringLiteral("part %1").arg(k), " ");
    page().set_recipe(1);
    set_tw_height(page().Frame4, px_to_twy(300));
    // Line 7 stands 180 px down, within 140 px of the bottom: it goes to 140 px above it.
    open(7);
    EXPECT_EQ(tw_top(page().Frame3), -px_to_twy(20));
    EXPECT_EQ(tw_height(page().Frame3), px_to_twy(320));
    click_body();
    // A line under the top edge: the page comes down one step of 14 px.
    set_tw_top(page().Frame3, -px_to_twy(60));
    open(1);
    EXPECT_EQ(tw_top(page().Frame3), -px_to_twy(46));
}

TEST_F(lines, taking_the_name_already_accepted_only_closes_the_list) {
    open(1);
    QTest::mouseClick(page().ing_flt_txtItem, Qt::LeftButton);
    seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (6, 'sugar', 1, 5)");
    page().ListIngred_fill();
    ASSERT_EQ(pick_list(), QStringList{"sugar"});
    const table_rows before = rows_of("recipe_2", {"key_id", "Item", "item_ref"});
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(rows_of("recipe_2", {"key_id", "Item", "item_ref"}), before);
    EXPECT_EQ(page().ing_flt_txtItem->text(), "sugar");
    EXPECT_FALSE(page().ListIngred->isVisible());
    EXPECT_EQ(focus(), page().ing_flt_txtDesc);
}

TEST_F(lines, an_arrow_moves_one_editor_even_through_an_empty_one) {
    open(2); // "2 eggs": no measure
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), page().ing_flt_txtMeasure);
    EXPECT_EQ(page().ing_flt_txtMeasure->text(), "");
    key(Qt::Key_Right);
    EXPECT_EQ(focus(), page().ing_flt_txtItem);
    QTest::mouseClick(page().ing_flt_txtMeasure, Qt::LeftButton);
    key(Qt::Key_Left);
    EXPECT_EQ(focus(), page().ing_flt_txtQty);
    page().ing_flt_txtQty->setCursorPosition(0);
    key(Qt::Key_Left); // nothing left of the quantity
    EXPECT_EQ(focus(), page().ing_flt_txtQty);
}

namespace {

TEST_F(lines, a_name_too_long_for_the_line_is_cut_at_its_edge_and_whole_in_its_tooltip) {
    const QString name = QString(300, QLatin1Char('w'));
    add(13, 3, "1", " ", name, " ");
    page().set_recipe(1);
    QLabel* line = page().ingred[3];
    ASSERT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), "1 " + name); // the text itself is whole: a screen reader reads it
    // Drawn as a plain label of the same size draws the text cut with an ellipsis.
    QLabel cut;
    cut.setFont(line->font());
    cut.setPalette(line->palette());
    cut.setAutoFillBackground(line->autoFillBackground());
    cut.setAlignment(line->alignment());
    cut.setContentsMargins(line->contentsMargins());
    cut.resize(line->size());
    cut.setText(QFontMetrics(line->font())
                    .elidedText(line->text(), Qt::ElideRight, line->contentsRect().width()));
    EXPECT_TRUE(cut.text().endsWith(QChar(0x2026)));
    EXPECT_EQ(line->grab().toImage(), cut.grab().toImage());
    // The pointer resting on it shows the whole text, then the line's status.
    const QPoint at(line->width() / 2, 5);
    QHelpEvent help(QEvent::ToolTip, at, line->mapToGlobal(at));
    QApplication::sendEvent(line, &help);
    EXPECT_EQ(QToolTip::text(), "1 " + name + "\n" + line->toolTip());
    EXPECT_EQ(line->toolTip(), "Unlisted stock item");
    QToolTip::hideText();
    // A line that fits keeps its tooltip as it is.
    QLabel* short_line = page().ingred[1];
    QHelpEvent help2(QEvent::ToolTip, QPoint(5, 5), short_line->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(short_line, &help2);
    EXPECT_EQ(QToolTip::text(), short_line->toolTip());
    QToolTip::hideText();
}

} // namespace

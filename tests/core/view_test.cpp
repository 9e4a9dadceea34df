/*
 * Tests of how the main window keeps its view in step with the program's global state. Most tests
 * set fields of g() directly (shown list, shown page, recipe, font size, sort order), call
 * l_r_refresh and compare captions, enabled states, checks and pictures against a table of
 * situations. The view fixture loads the window and then clears env->writes, so each test sees
 * only the preferences its own actions store. snapshot turns each watched control into a "caption
 * | state" string keyed by name, so a table row lists only the entries it means to check. Other
 * tests drive tab clicks and View commands, or load with stored panes, and check the panes and the
 * writes.
 */
#include "main_window_support.h"

#include "core/app_state.h"
#include "core/shared.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"

#include <QFontMetrics>
#include <QTest>

using namespace pt;
using namespace pt::test;

namespace {
// The window as a first start leaves it, without what that start stored.
class view : public with_main {
  protected:
    // The load stores preferences of its own; clearing them here means written() reports only what
    // the test's actions store.
    void start() {
        load();
        env->writes.clear();
    }
    // Each write becomes "key=value" in the order it happened, so a step's expected {"tv_view=0"}
    // fails on a missing, extra or repeated write.
    std::vector<QString> written() {
        std::vector<QString> out;
        for (const auto& wr : env->writes)
            out.push_back(wr.key + "=" + wr.value);
        return out;
    }
    // Strip 0 picks the tree pane (tab 0 stock, 1 recipes) and strip 1 the right pane (tab 0 list
    // grid, 1 recipe page), as the index checks in the pane test expect.
    void click_tab(int strip, int tab) {
        QTabBar* t = w->TabStrip1[strip];
        QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(tab).center());
    }
    // "caption | on" or "caption | off" for a menu item, "tooltip | on/off" for a toolbar button.
    static QString state(const QString& text, bool on) { return text + (on ? " | on" : " | off"); }
    // For example a disabled "Delete list" item gives "Delete list | off".
    QString item(QAction* a) { return state(a->text(), a->isEnabled()); }
    // A toolbar button is named by its tooltip, so one string checks both the caption the refresh
    // chose and whether the button is enabled.
    QString button(int i) { return state(w->Toolbar1->tooltip(i), w->Toolbar1->is_enabled(i)); }
    static QString shown(bool v) { return v ? "shown" : "hidden"; }
    // The pictures are compared as images against each of four bitmaps; the first match gives its
    // id, and 0 means none matched.
    int imgedit_picture() {
        for (int id : {108, 109, 188, 189})
            if (w->grid().imgedit->pixmap().toImage() == bitmap(id).toImage()) return id;
        return 0;
    }
    // Everything l_r_refresh brings into step, by name.
    std::map<QString, QString> snapshot() {
        // Every entry is built on each call, whatever a row checks; a row naming an entry absent
        // here would make at() throw rather than fail an expectation.
        toolbar_ctl* b = w->Toolbar1;
        return {
            {"mnu_list_del", item(w->mnu_list_del)},
            {"mnu_list_Print", item(w->mnu_list_Print)},
            {"mnu_list_clear", item(w->mnu_list_clear)},
            {"mnu_list_RenameList",
             w->mnu_list_RenameList->text() + " | " + shown(w->mnu_list_RenameList->isVisible())},
            {"mnu_tv_ai", item(w->mnu_tv_ai)},
            {"mnu_recipe_add_ingred", item(w->mnu_recipe_add_ingred)},
            {"mnu_view_cpn", state("coupon column", w->mnu_view_cpn->isEnabled())},
            {"button 2", button(2)},
            {"button 6", state("ingredient", b->is_enabled(6))},
            {"button 10", button(10)},
            {"button 11", button(11)},
            {"button 12", button(12)},
            {"button 13",
             button(13) + " | " + b->tag(13) + " | picture " + QString::number(b->image(13))},
            {"page", w->grid().Listview1->isVisible() ? "grid"
                     : w->page().Frame4->isVisible()  ? "recipe"
                                                      : "none"},
            {"header", shown(w->grid().listheader_lbl[0]->isVisible()) + " | toggles " +
                           shown(w->grid().Cmd_ShowCol[0]->isVisible()) + " | splitter " +
                           shown(w->grid().listheader_sprtr[0]->isVisible()) + " | box " +
                           shown(w->grid().listheader[0]->isVisible())},
            {"non-stock legend", shown(w->StatusBar1_panel[5]->isVisible())},
            {"tabs", QString::number(w->TabStrip1[1]->currentIndex()) + " | " +
                         w->TabStrip1[1]->tabText(0) + " | " + w->TabStrip1[1]->tabText(1)},
            {"window", w->windowTitle()},
            {"title", state("title", w->page().title->isEnabled())},
            {"row buttons", w->grid().imgedit->toolTip() + " | " + w->grid().imgScratch->toolTip() +
                                " | picture " + QString::number(imgedit_picture())},
        };
    }
};
} // namespace

TEST_F(view, the_refresh_follows_the_shown_list_and_page) {
    // List 3 has to exist with a name, because the rows set alist to 3 and expect "Weekly" in
    // captions and the window title.
    start();
    seed("INSERT INTO list_name (key_id, list_name, Active, modified) VALUES (3, 'Weekly', 1, "
         "'2024-01-01')");
    // Each row sets alist, lv_l_not_r and arcp; other globals and any entry the row leaves out
    // carry over unchecked from earlier rows.
    struct row {
        const char* situation;
        short alist;
        bool grid;
        short arcp;
        std::map<QString, QString> expected;
    };
    // alist -1 is no list, 0 all lists and 3 the seeded list; the last row differs from the one
    // before only in arcp 7, so it checks just the four buttons a recipe enables.
    const row rows[] = {
        {"no list",
         -1,
         true,
         0,
         {{"mnu_list_del", "Delete list | off"},
          {"mnu_list_Print", "Print lists | off"},
          {"mnu_list_clear", "Clear lists | off"},
          {"mnu_list_RenameList", "Rename list | hidden"},
          {"mnu_tv_ai", "Add to list | off"},
          {"mnu_recipe_add_ingred", "Add ingredient | off"},
          {"mnu_view_cpn", "coupon column | on"},
          {"button 2", "Clear lists | off"},
          {"button 6", "ingredient | off"},
          {"button 10", "Print list | off"},
          {"button 11", "Preview list | off"},
          {"button 12", "Open list in word processor | off"},
          {"button 13", "Send list by email | off | list | picture 11"},
          {"page", "grid"},
          {"header", "hidden | toggles hidden | splitter hidden | box shown"},
          {"non-stock legend", "hidden"},
          {"tabs", "0 | No shopping lists | Recipe"},
          {"window", "Pantrova"},
          {"title", "title | off"},
          {"row buttons", "Edit item | Delete item | picture 108"}}},
        {"all lists",
         0,
         true,
         0,
         {{"mnu_list_del", "Delete list | off"},
          {"mnu_list_Print", "Print all lists | on"},
          {"mnu_list_clear", "Clear lists | off"},
          {"mnu_list_RenameList", "Rename list | hidden"},
          {"mnu_tv_ai", "Add to list | off"},
          {"button 2", "Clear lists | off"},
          {"button 10", "Print all shopping lists | on"},
          {"button 11", "Preview all shopping lists | on"},
          {"button 12", "Open all shopping lists in word processor | on"},
          {"button 13", "Send all lists by email | on | list | picture 11"},
          {"page", "grid"},
          {"header", "shown | toggles shown | splitter shown | box shown"},
          {"tabs", "0 | All shopping lists | Recipe"},
          {"window", "Pantrova (viewing all lists)"}}},
        {"a list",
         3,
         true,
         0,
         {{"mnu_list_del", "Delete Weekly list | on"},
          {"mnu_list_Print", "Print Weekly list | on"},
          {"mnu_list_clear", "Clear Weekly list | on"},
          {"mnu_list_RenameList", "Rename list | shown"},
          {"mnu_tv_ai", "Add to list | on"},
          {"button 2", "Clear Weekly list | on"},
          {"button 10", "Print Weekly list | on"},
          {"button 11", "Preview Weekly list | on"},
          {"button 12", "Open Weekly list in word processor | on"},
          {"button 13", "Send Weekly list by email | on | list | picture 11"},
          {"page", "grid"},
          {"header", "shown | toggles shown | splitter shown | box shown"},
          {"tabs", "0 | Shopping list: Weekly | Recipe"},
          {"window", "Pantrova (Weekly list)"}}},
        {"recipe page without a recipe",
         3,
         false,
         0,
         {{"mnu_recipe_add_ingred", "Add ingredient | off"}, // lines go only under a recipe
          {"mnu_view_cpn", "coupon column | off"},
          {"mnu_list_clear", "Clear Weekly list | on"},
          {"button 6", "ingredient | off"},
          {"button 10", "Print recipe | off"},
          {"button 11", "Preview recipe | off"},
          {"button 12", "Open recipe in word processor | off"},
          {"button 13", "Send recipe by email | off | rcp | picture 10"},
          {"page", "recipe"},
          {"header", "hidden | toggles hidden | splitter hidden | box hidden"},
          {"non-stock legend", "shown"},
          {"tabs", "1 | Shopping list: Weekly | Recipe"},
          {"window", "Pantrova (Weekly list)"},
          {"title", "title | on"},
          {"row buttons", "Edit ingredient | Delete ingredient | picture 188"}}},
        {"recipe page with a recipe",
         3,
         false,
         7,
         {{"button 10", "Print recipe | on"},
          {"button 11", "Preview recipe | on"},
          {"button 12", "Open recipe in word processor | on"},
          {"button 13", "Send recipe by email | on | rcp | picture 10"}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.situation);
        g().alist = r.alist;
        g().lv_l_not_r = r.grid;
        g().arcp = r.arcp;
        // One refresh per row has to bring every control into step, since nothing else runs
        // between setting the globals and taking the snapshot.
        w->l_r_refresh();
        const auto now = snapshot();
        // The entry's name is streamed so that a failure says which control disagreed.
        for (const auto& [name, value] : r.expected)
            EXPECT_EQ(now.at(name), value) << name.toStdString();
    }
    // At 12 points the row buttons take the larger pictures.
    g().fnt_hld = 12;
    w->l_r_refresh();
    // The globals stay as the last row left them, on the recipe page where the row before it
    // expected 188; only the font size differs now.
    EXPECT_EQ(imgedit_picture(), 189);
}

TEST_F(view, tabs_and_view_commands_switch_the_panes_and_store_the_choice) {
    start();
    // stock and grid are the panes expected afterwards (true for stock tree and list grid), and
    // writes the exact preferences stored.
    struct step {
        const char* action;
        std::function<void()> act;
        bool stock, grid;
        std::vector<QString> writes;
    };
    // A preference is written only when its value changes: the handlers and view_stock or
    // view_rcps store the same choice, and the other pane's preference stands as it was.
    const step steps[] = {
        {"Recipes tab", [&] { click_tab(0, 1); }, false, true, {"tv_view=0"}},
        {"Recipe tab", [&] { click_tab(1, 1); }, false, false, {"lv_view=0"}},
        {"Stock tab", [&] { click_tab(0, 0); }, true, false, {"tv_view=1"}},
        {"List tab", [&] { click_tab(1, 0); }, true, true, {"lv_view=1"}},
        {"Recipes list", [&] { w->mnu_view_rcp->trigger(); }, false, true, {"tv_view=0"}},
        {"Recipe pages", [&] { w->mnu_view_rcpepages->trigger(); }, false, false, {"lv_view=0"}},
        {"Recipe pages again", [&] { w->mnu_view_rcpepages->trigger(); }, false, false, {}},
        {"Stock list", [&] { w->mnu_view_stock->trigger(); }, true, false, {"tv_view=1"}},
        {"Shopping list", [&] { w->mnu_view_shoplist->trigger(); }, true, true, {"lv_view=1"}},
        {"Shopping list again", [&] { w->mnu_view_shoplist->trigger(); }, true, true, {}},
    };
    // Steps run in order on one window, so each step starts from the panes the previous step left.
    for (const step& s : steps) {
        SCOPED_TRACE(s.action);
        // The editors and floating node buttons are shown before each action, so their visibility
        // afterwards tells whether that action hid them.
        env->writes.clear();
        w->grid().desc_brdr->show();
        w->grid().frmEditDel->show();
        for (QLabel* b : w->stock().flt_btn)
            b->show();
        s.act();
        // A repeated command writes nothing, because its pane is already shown and the stored
        // value does not change.
        EXPECT_EQ(written(), s.writes);
        // The globals, the visible panes, the tab indexes and the menu checks must all agree with
        // each other after every step.
        EXPECT_EQ(g().tv_l_not_r, s.stock);
        EXPECT_EQ(g().lv_l_not_r, s.grid);
        EXPECT_EQ(w->stock().TreeView1->isVisible(), s.stock);
        EXPECT_EQ(w->rtree().TreeView1->isVisible(), !s.stock);
        EXPECT_EQ(w->grid().Listview1->isVisible(), s.grid);
        EXPECT_EQ(w->page().Frame4->isVisible(), !s.grid);
        EXPECT_EQ(w->TabStrip1[0]->currentIndex(), s.stock ? 0 : 1);
        EXPECT_EQ(w->TabStrip1[1]->currentIndex(), s.grid ? 0 : 1);
        EXPECT_EQ(w->mnu_view_stock->isChecked(), s.stock);
        EXPECT_EQ(w->mnu_view_rcp->isChecked(), !s.stock);
        EXPECT_EQ(w->mnu_view_shoplist->isChecked(), s.grid);
        EXPECT_EQ(w->mnu_view_rcpepages->isChecked(), !s.grid);
        // The sort commands and the folder button follow the shown tree.
        EXPECT_EQ(w->mnu_view_sort->isEnabled(), s.stock);
        EXPECT_EQ(w->mnu_view_sort_alpha->isEnabled(), s.stock);
        EXPECT_EQ(w->mnu_view_sort_r->isEnabled(), !s.stock);
        EXPECT_EQ(w->mnu_view_sort_cat_r->isEnabled(), !s.stock);
        // The folder and sort buttons change their tooltips with the tree that is shown.
        EXPECT_EQ(w->Toolbar1->tooltip(17),
                  s.stock ? "Close all stock folders" : "Close all recipe folders");
        EXPECT_EQ(w->Toolbar1->tooltip(16),
                  s.stock ? "Sort stock alphatbetically" : "Sort recipes alphatbetically");
        // Every refresh hides the floating node buttons (a command that does nothing leaves them);
        // a tab click, and a command that switches a pane, also close the row editors.
        const bool refreshed = !s.writes.empty();
        EXPECT_EQ(w->stock().flt_btn[0]->isVisible(), !refreshed);
        EXPECT_EQ(w->stock().flt_btn[1]->isVisible(), !refreshed);
        // The third hides with the stock tree; a tree that loses the focus to the switch
        // hides it too.
        if (!refreshed) {
            EXPECT_TRUE(w->stock().flt_btn[2]->isVisible());
        }
        if (refreshed && !s.stock) {
            EXPECT_FALSE(w->stock().flt_btn[2]->isVisible());
        }
        const QString action(s.action);
        // For example "Recipe pages again" is no tab and ends in " again", so left is false and
        // the row editors stay open, while "Recipe tab" closes them.
        const bool left = action.endsWith(" tab") || !action.endsWith(" again");
        EXPECT_EQ(w->grid().desc_brdr->isVisible(), !left);
        EXPECT_EQ(w->grid().frmEditDel->isVisible(), !left);
        // The tree that matches the page keeps its selection marked when it loses the focus.
        for (int t = 0; t < 2; ++t) {
            // A tree counts as marked when its inactive highlight differs from its inactive base
            // colour.
            const QTreeWidget* tree = t == 0 ? w->stock().TreeView1 : w->rtree().TreeView1;
            const QPalette p = tree->palette();
            const bool marked = p.color(QPalette::Inactive, QPalette::Highlight) !=
                                p.color(QPalette::Inactive, QPalette::Base);
            // After "Recipes tab" (recipe tree, list grid) neither tree is marked; after "List
            // tab" (stock tree, list grid) only the stock tree is.
            EXPECT_EQ(marked, t == 0 ? s.stock && s.grid : !s.stock && !s.grid) << t;
        }
    }
}

TEST_F(view, the_load_shows_the_stored_panes_and_stores_no_view) {
    // Both panes are stored as 0 before the load, so the window must open on the recipe tree and
    // recipe page and must not store them again.
    set_reg();
    put("tv_view", "0");
    put("lv_view", "0");
    env->writes.clear();
    load();
    for (const auto& wr : env->writes) // the page stores the recipe it shows, and no view
        if (wr.key != "arcp") ADD_FAILURE() << "stored during the load: " << wr.key.toStdString();
    env->writes.clear();
    EXPECT_FALSE(g().tv_l_not_r);
    EXPECT_FALSE(g().lv_l_not_r);
    EXPECT_TRUE(w->rtree().TreeView1->isVisible());
    EXPECT_TRUE(w->page().Frame4->isVisible());
    EXPECT_TRUE(w->mnu_view_rcp->isChecked());
    EXPECT_TRUE(w->mnu_view_rcpepages->isChecked());

    // While the trees load, a refresh stores no view either.
    g().loading = true;
    // The refresh runs with the stock tree, then the recipe tree, while loading; neither may store
    // tv_view, which keeps the "0" put before the load.
    g().tv_l_not_r = true;
    w->l_r_refresh();
    g().tv_l_not_r = false;
    w->l_r_refresh();
    g().loading = false;
    EXPECT_TRUE(env->writes.empty());
    EXPECT_EQ(pref("tv_view"), "0");
}

TEST_F(view, a_long_list_name_gives_the_short_tab_captions_as_its_width_and_the_size_say) {
    start();
    // The longest name that fits beside the fixed part at 9 points (330 px), measured in the
    // strip's font: a wide letter gives far fewer than a count of 3 px a letter would.
    const long tab = tw_width(w->TabStrip1[1]);
    const QFontMetrics fm(w->TabStrip1[1]->font());
    int longest = 0;
    // longest grows while the fixed 330 px plus longest + 1 letters of 'w' stays under the tab
    // width, so it ends as the most letters that still fit.
    while (px_to_twx(330) + px_to_twx(fm.horizontalAdvance(QString(longest + 1, 'w'))) < tab)
        ++longest;
    // The bounds show the count is a real measurement: more than 10, and under half of what 3 px a
    // letter would allow.
    ASSERT_GT(longest, 10);
    ASSERT_LT(longest, (tab - px_to_twx(330)) / px_to_twx(3) / 2);
    const QString fits(longest, QChar('w')), too_long(longest + 1, QChar('w'));
    // List 3 gets the name that just fits and list 4 the name one letter longer, bound as
    // parameters.
    seed("INSERT INTO list_name (key_id, list_name, Active, modified) VALUES (3, ?, 1, "
         "'2024-01-01'), "
         "(4, ?, 1, '2024-01-01')",
         {fits, too_long});
    struct row {
        short list, size;
        bool full;
    };
    // List 3 at 9 points shows the full captions; list 4 at 9 points and list 3 at 12 points fall
    // back to "Shopping lists" and "Recipes".
    const row rows[] = {{3, 9, true}, {4, 9, false}, {3, 12, false}};
    for (const row& r : rows) {
        g().alist = r.list;
        g().fnt_hld = r.size;
        w->l_r_refresh();
        const QString name = r.list == 3 ? fits : too_long;
        EXPECT_EQ(w->TabStrip1[1]->tabText(0),
                  r.full ? "Shopping list: " + name : QString("Shopping lists"))
            << r.list << " at " << r.size;
        EXPECT_EQ(w->TabStrip1[1]->tabText(1), r.full ? "Recipe" : "Recipes")
            << r.list << " at " << r.size;
        // The window title names the list in every row, even when the tab caption is the short
        // one.
        EXPECT_EQ(w->windowTitle(), "Pantrova (" + name + " list)");
    }
}

TEST_F(view, the_stock_and_recipe_menus_name_the_selected_node) {
    start();
    // The key is stored in UserRole; each new item belongs to its parent item, or to the tree for
    // a top-level one.
    auto node = [](QTreeWidget* t, QTreeWidgetItem* parent, const char* text, const char* key) {
        auto* n = parent ? new QTreeWidgetItem(parent, QStringList{text})
                         : new QTreeWidgetItem(t, QStringList{text});
        n->setData(0, Qt::UserRole, QLatin1String(key));
        return n;
    };
    // The stock tree gets OTHER and Dairy with Milk under it, the recipe tree Breads with Scones
    // under it.
    QTreeWidgetItem* other = node(w->stock().TreeView1, nullptr, "OTHER", "cat0000");
    QTreeWidgetItem* dairy = node(w->stock().TreeView1, nullptr, "Dairy", "cat0002");
    QTreeWidgetItem* milk = node(w->stock().TreeView1, dairy, "Milk", "item0007");
    QTreeWidgetItem* breads = node(w->rtree().TreeView1, nullptr, "Breads", "rcat01");
    QTreeWidgetItem* scones = node(w->rtree().TreeView1, breads, "Scones", "rcp0004");

    struct row {
        const char* situation;
        bool stock;
        bool alpha;
        QTreeWidgetItem* selected;
        std::vector<QString> expected; // the four Stock items, then the three Recipes items
    };
    // These are the captions the menus fall back to when no fitting node is selected, for example
    // "Move item to a different category | off".
    const QString no_stock[] = {"Move item to a different category | off",
                                "Add item to shopping list | off"};
    const QString no_recipe[] = {"Print recipe | off", "Delete recipe | off", "Move recipe | off"};
    // OTHER gives lowercase "Delete category | off" while no selection gives "Delete Category |
    // off"; sorting alphabetically turns off only the Move command; a recipe category enables none
    // of the Recipes items.
    const row rows[] = {
        {"an item",
         true,
         false,
         milk,
         {"Move Milk to a different category | on", "Add Milk to shopping list | on",
          "Delete Category | off", "Rename Category | off", no_recipe[0], no_recipe[1],
          no_recipe[2]}},
        {"an item, alphabetic",
         true,
         true,
         milk,
         {no_stock[0], "Add Milk to shopping list | on", "Delete Category | off",
          "Rename Category | off", no_recipe[0], no_recipe[1], no_recipe[2]}},
        {"OTHER",
         true,
         false,
         other,
         {no_stock[0], no_stock[1], "Delete category | off", "Rename category | off", no_recipe[0],
          no_recipe[1], no_recipe[2]}},
        {"a category",
         true,
         false,
         dairy,
         {no_stock[0], no_stock[1], "Delete Dairy category | on", "Rename Dairy category | on",
          no_recipe[0], no_recipe[1], no_recipe[2]}},
        {"nothing",
         true,
         false,
         nullptr,
         {no_stock[0], no_stock[1], "Delete Category | off", "Rename Category | off", no_recipe[0],
          no_recipe[1], no_recipe[2]}},
        {"a recipe",
         false,
         false,
         scones,
         {no_stock[0], no_stock[1], "Delete Category | off", "Rename Category | off",
          "Print Scones recipe | on", "Delete Scones recipe | on", "Move Scones recipe | on"}},
        {"a recipe, alphabetic",
         false,
         true,
         scones,
         {no_stock[0], no_stock[1], "Delete Category | off", "Rename Category | off",
          "Print Scones recipe | on", "Delete Scones recipe | on", "Move recipe | off"}},
        {"a recipe category",
         false,
         false,
         breads,
         {no_stock[0], no_stock[1], "Delete Category | off", "Rename Category | off", no_recipe[0],
          no_recipe[1], no_recipe[2]}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.situation);
        // Selections are cleared in both trees so nothing carries over from the previous row.
        for (QTreeWidget* t : {w->stock().TreeView1, w->rtree().TreeView1})
            t->clearSelection();
        // The item stays selected in the stock tree while the recipe tree is shown.
        milk->setSelected(!r.stock);
        // A null selected leaves the shown tree with no selection for the "nothing" row.
        if (r.selected) r.selected->setSelected(true);
        g().tv_l_not_r = r.stock;
        // Both sort flags are set together, so each "alphabetic" row applies to whichever tree is
        // shown.
        g().sort_alpha = g().sort_alpha_r = r.alpha;
        w->l_r_refresh();
        // The order matches the row's expected vector: the four Stock items, then the three
        // Recipes items.
        const std::vector<QString> now = {
            item(w->mnu_edit_move),   item(w->mnu_edit_stock_to_list), item(w->mnu_edit_del_cat),
            item(w->mnu_edit_rn_cat), item(w->mnu_recipe_prnt),        item(w->mnu_recipe_del),
            item(w->mnu_recipe_move)};
        EXPECT_EQ(now, r.expected);
    }
}

/*
 * Tests new_item_rcp, the name-entry dialog over a main window that is never shown, in its three
 * modes: 1 for a new shopping list, 2 for a new recipe and 3 for a new stock category. The open
 * helper sets the main window's mode, builds and shows the dialog; the tests then type or paste a
 * name and press OK. They check the stored row, the main window's state (g().alist, g().arcp,
 * w.new_cat_hld), the message boxes scripted through env->boxes, and whether the dialog stays open
 * after a refusal.
 */
#include "stock_fixtures.h"

#include "app/frmmain.h"
#include "app/new_item_rcp.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/twips.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTest>

using namespace pt;
using namespace pt::test;

namespace {

// The window over an unshown main window, in the mode its opener gives it.
class name_entry : public with_app {
  protected:
    void SetUp() override {
        // The '50 cents off' category checks that "%" in a new name is taken literally: as a LIKE
        // pattern, "50% off" would match it.
        seed("INSERT INTO cat (key_id, cat_desc) VALUES (0, 'OTHER'), (1, 'Dairy'), "
             "(2, '50 cents off')");
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Home', 1), "
             "(2, 'Work', 0)");
    }
    std::unique_ptr<new_item_rcp> open(short mode) {
        // The main window never gets mode 3: it gets 0, and the dialog is switched into category
        // mode after it is built.
        w.name_dlg_mode = mode == 3 ? 0 : mode;
        auto d = std::make_unique<new_item_rcp>(w);
        if (mode == 3) d->set_category_mode();
        // Shown so that isVisible tells whether OK accepted the name (hidden) or refused it (still
        // open).
        d->show();
        return d;
    }
    // Types the name as a user would and presses OK.
    void enter(new_item_rcp& d, const QString& name) {
        d.Text1->clear();
        // QTest::keyClicks only handles ASCII, so any other character sends the whole name through
        // insert instead.
        bool ascii = true;
        for (QChar c : name)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(d.Text1, name);
        else
            d.Text1->insert(name); // as pasted: the test keyboard knows only ASCII
        // Command1[0] is OK, Command1[1] is Cancel.
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    }
    // The fixture owns the main window and keeps it hidden; its name_dlg_mode and new_cat_hld are
    // the values the tests set and read.
    frmmain w;
};

TEST_F(name_entry, ok_is_enabled_only_for_a_name_that_is_not_blank) {
    auto d = open(1);
    EXPECT_FALSE(d->Command1[0]->isEnabled());
    for (const char* text : {"a", "   ", "", " x ", "\t"}) {
        d->Text1->setText(QString::fromUtf8(text));
        // OK follows the trimmed text: blanks and tabs alone keep it disabled, " x " enables it.
        EXPECT_EQ(d->Command1[0]->isEnabled(), !QString::fromUtf8(text).trimmed().isEmpty())
            << text;
    }
}

TEST_F(name_entry, a_new_list_is_stored_without_apostrophes_and_made_current) {
    auto d = open(1);
    EXPECT_EQ(d->windowTitle(), "New shopping list");
    EXPECT_EQ(d->Label1[0]->text(), "Enter a name for your shopping list");
    EXPECT_FALSE(d->Combo1->isVisible());
    enter(*d, "  Mum's ");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // "  Mum's " is trimmed and stripped of its apostrophe, and the cleaned name is put back into
    // the box.
    EXPECT_EQ(d->Text1->text(), "Mums");
    EXPECT_EQ(column("SELECT key_id || list_name || Active FROM list_name ORDER BY key_id"),
              QStringList({"1Home0", "2Work0", "3Mums1"}));
    EXPECT_EQ(g().alist, 3);
    // The new list is current both in memory and in the stored preferences.
    EXPECT_EQ(reg_read(pref_app, "prefs", "alist", ""), "3");
}

TEST_F(name_entry, a_taken_list_name_is_refused_and_the_window_stays_open) {
    auto d = open(1);
    env->boxes.answer(ans_ok);
    // "Ho'me " cleans to "Home", which is taken; the information box names the cleaned form and
    // the dialog stays open.
    enter(*d, "Ho'me ");
    expect_one_box(env->boxes, "Tamblo info",
                   "There is already a list named Home:\r\rPlease provide a different "
                   "name\rfor your new list - or CANCEL",
                   ok_only, information);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Text1->text(), "Home");
    // Still only the two seeded lists.
    EXPECT_EQ(column("SELECT count(*) FROM list_name"), QStringList{"2"});
}

TEST_F(name_entry, a_name_of_apostrophes_only_stores_nothing) {
    for (short mode : {1, 3}) {
        SCOPED_TRACE(mode);
        auto d = open(mode);
        // The name cleans to nothing, so in both list and category mode the box is emptied, OK
        // disabled and no row is stored.
        enter(*d, "' '' '");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Text1->text(), "");
        EXPECT_FALSE(d->Command1[0]->isEnabled());
    }
    EXPECT_EQ(column("SELECT count(*) FROM list_name"), QStringList{"2"});
    EXPECT_EQ(column("SELECT count(*) FROM cat"), QStringList{"3"});
}

TEST_F(name_entry, hostile_names_are_stored_as_typed_less_apostrophes_and_blanks) {
    const QString long_name(300, QChar('x'));
    const QString names[] = {"50% off",     "a_b",        "[",
                             "back\\slash", "\"quoted\"", "🍎 Äpfel",
                             "חלב ודבש",    long_name,    "Robert'); DROP TABLE cat;--"};
    for (short mode : {1, 3}) {
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            auto d = open(mode);
            enter(*d, name);
            EXPECT_FALSE(d->isVisible());
            QString stored = name;
            stored.remove('\'');
            const QString sql = mode == 1 ? "SELECT list_name FROM list_name WHERE key_id = ?"
                                          : "SELECT cat_desc FROM cat WHERE key_id = ?";
            // The key of the row just stored: lists make it current in g().alist, categories leave
            // it in w.new_cat_hld.
            const short key = mode == 1 ? g().alist : w.new_cat_hld;
            EXPECT_EQ(scalar(sql, {key}).toString(), stored);
        }
    }
    // Every one of the nine names is stored in both modes: 2 + 9 lists and 3 + 9 categories, with
    // none refused as a duplicate.
    EXPECT_EQ(column("SELECT count(*) FROM list_name"), QStringList{"11"});
    EXPECT_EQ(column("SELECT count(*) FROM cat"), QStringList{"12"});
}

// Control characters typed or pasted into a name (NUL, tab, line breaks, the rest of C0, DEL and
// C1) go as apostrophes go: the name is stored and shown without them.
TEST_F(name_entry, control_characters_are_dropped_from_every_kind_of_name) {
    const QString typed = QStringLiteral("nul") + QChar(0) + QStringLiteral("after\ttab\r\nline") +
                          QChar(0x1b) + QChar(0x7f) + QChar(0x85) + QStringLiteral("end");
    // Indexed by mode, so slot 0 is unused.
    const char* const sql[] = {nullptr, "SELECT list_name FROM list_name WHERE key_id = ?",
                               "SELECT r_name FROM recipe_1 WHERE key_id = ?",
                               "SELECT cat_desc FROM cat WHERE key_id = ?"};
    for (short mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        auto d = open(mode);
        d->Text1->insert(typed); // as pasted: no keyboard types a NUL
        QTest::mouseClick(d->Command1[0], Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        const short key = mode == 1 ? g().alist : mode == 2 ? g().arcp : w.new_cat_hld;
        // NUL, tab, CR LF, ESC, DEL and the C1 line break all go, in recipe mode as well as the
        // other two.
        EXPECT_EQ(scalar(sql[mode], {key}).toString(), "nulaftertablineend");
    }
    // Nothing but control characters is no name.
    auto d = open(1);
    d->Text1->insert(QStringLiteral("\t") + QChar(0) + QStringLiteral("\n"));
    QTest::mouseClick(d->Command1[0], Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    // Two seeded lists plus the one stored by the mode-1 pass above; the control-only name added
    // nothing.
    EXPECT_EQ(column("SELECT count(*) FROM list_name"), QStringList{"3"});
}

TEST_F(name_entry, a_category_named_like_another_in_any_case_is_refused_then_a_new_one_taken) {
    auto d = open(3);
    EXPECT_EQ(d->windowTitle(), "New stock category");
    EXPECT_EQ(d->Label1[0]->text(), "Enter a name for your stock category");
    env->boxes.answer(ans_ok);
    // "dairy" matches "Dairy" without regard to case and is refused with a box showing no icon.
    enter(*d, "dairy");
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "Stock category");
    EXPECT_EQ(env->boxes.shown[0].text, "There is already a stock \r\ncategory named dairy");
    EXPECT_EQ(env->boxes.shown[0].icon, no_icon);
    // While the name is refused, w.new_cat_hld holds -1.
    EXPECT_EQ(w.new_cat_hld, -1);
    EXPECT_TRUE(d->isVisible());

    enter(*d, "50% off");
    EXPECT_FALSE(d->isVisible());
    // "50% off" is not a duplicate of "50 cents off"; the new category takes the next key, 3, and
    // is stored closed.
    EXPECT_EQ(w.new_cat_hld, 3);
    EXPECT_EQ(column("SELECT cat_desc || Expand FROM cat WHERE key_id = 3"),
              QStringList{"50% off0"});
}

// After a refused name the box holds the name selected, with the focus: the next name typed
// replaces it, also when the window is activated again only after the message has gone, as on a
// desktop, and OK is pressed by Enter or by a click.
TEST_F(name_entry, a_refused_name_is_typed_over_by_the_next_one) {
    // The box takes activation from the dialog and gives it back only later, as a desktop would.
    env->boxes.take_activation = true;
    env->boxes.activation_back_late = true;
    const struct {
        short mode;
        const char* typed;
        bool click;        // OK clicked, else Enter
        const char* title; // "" no box
        const char* text;
        const char* left; // the box's text once the name is refused
    } cases[] = {
        {1, "Home", false, "Tamblo info",
         "There is already a list named Home:\r\rPlease provide a different name\rfor your new "
         "list - or CANCEL",
         "Home"},
        {1, " ho'me", true, "Tamblo info",
         "There is already a list named home:\r\rPlease provide a different name\rfor your new "
         "list - or CANCEL",
         "home"},
        {3, "dairy", false, "Stock category", "There is already a stock \r\ncategory named dairy",
         "dairy"},
        {3, "DAIRY", true, "Stock category", "There is already a stock \r\ncategory named DAIRY",
         "DAIRY"},
        {1, "' ''", true, "", "", ""},
        {3, "''", true, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        env->boxes.shown.clear();
        auto d = open(c.mode);
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        QTest::keyClicks(d->Text1, c.typed);
        // A case expects a box exactly when it has a title.
        const bool box = *c.title != 0;
        // Arranges for Enter to dismiss the coming box.
        if (box) env->boxes.press_enter();
        if (c.click)
            QTest::mouseClick(d->Command1[0], Qt::LeftButton);
        else
            QTest::keyClick(d->Text1, Qt::Key_Return);
        if (box) {
            // The check waits for the dialog to get activation back before looking at focus and
            // selection.
            ASSERT_TRUE(env->boxes.activation_back());
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        QApplication::processEvents();
        ASSERT_EQ(env->boxes.shown.size(), box ? 1u : 0u);
        if (box) {
            EXPECT_EQ(env->boxes.shown[0].title, c.title);
            EXPECT_EQ(env->boxes.shown[0].text, c.text);
        }
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Text1->text(), c.left);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus, d->Text1);
        // The whole left-over name is selected, so "Kw" typed next replaces it rather than being
        // added to it.
        EXPECT_EQ(d->Text1->selectedText(), c.left);
        QTest::keyClicks(focus, "Kw");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
        // The accepted name brings no second box.
        EXPECT_EQ(env->boxes.shown.size(), box ? 1u : 0u);
        const QString sql = c.mode == 1 ? "SELECT list_name FROM list_name WHERE key_id = ?"
                                        : "SELECT cat_desc FROM cat WHERE key_id = ?";
        const short key = c.mode == 1 ? g().alist : w.new_cat_hld;
        EXPECT_EQ(scalar(sql, {key}).toString(), "Kw");
        // Gone again for the next case.
        seed(c.mode == 1 ? "DELETE FROM list_name WHERE key_id = ?"
                         : "DELETE FROM cat WHERE "
                           "key_id = ?",
             {key});
    }
    EXPECT_EQ(column("SELECT count(*) FROM list_name"), QStringList{"2"});
    EXPECT_EQ(column("SELECT count(*) FROM cat"), QStringList{"3"});
}

TEST_F(name_entry, cancel_and_the_close_box_store_nothing) {
    for (short mode : {1, 2, 3}) {
        for (bool close_box : {false, true}) {
            // Trace value: mode times ten plus one when the close box was used.
            SCOPED_TRACE(mode * 10 + close_box);
            // Preset to a known key so the test can see which mode resets it.
            w.new_cat_hld = 7;
            auto d = open(mode);
            d->Text1->setText("Fresh");
            if (close_box)
                d->close();
            else
                QTest::mouseClick(d->Command1[1], Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
            // Only category mode answers cancel or close with -1; the other modes leave the held
            // key as it was.
            EXPECT_EQ(w.new_cat_hld, mode == 3 ? -1 : 7);
        }
    }
    // The three counts joined as text: two lists, three categories and no recipes.
    EXPECT_EQ(column("SELECT (SELECT count(*) FROM list_name) || (SELECT count(*) FROM cat) || "
                     "(SELECT count(*) FROM recipe_1)"),
              QStringList{"230"});
}

TEST_F(name_entry, escape_in_category_mode_answers_no_category) {
    w.new_cat_hld = 2;
    auto d = open(3);
    QTest::keyClick(d->Text1, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    // Escape counts as cancel: no category, -1.
    EXPECT_EQ(w.new_cat_hld, -1);
}

TEST_F(name_entry, a_new_recipe_keeps_its_apostrophes_and_gets_the_chosen_category) {
    auto d = open(2);
    EXPECT_EQ(d->windowTitle(), "New recipe");
    EXPECT_EQ(d->Label1[0]->text(), "Enter a name for your recipe");
    // Recipe mode shows a category list of fifteen entries, plus a picture the other modes hide.
    ASSERT_EQ(d->Combo1->count(), 15);
    EXPECT_EQ(d->Combo1->itemText(0), "poultry");
    EXPECT_EQ(d->Combo1->itemText(14), "others");
    EXPECT_EQ(d->Combo1->currentIndex(), 0);
    EXPECT_TRUE(d->Combo1->isVisible());
    EXPECT_TRUE(d->Picture1[1]->isVisible());
    d->Combo1->setCurrentIndex(6);
    enter(*d, " Gran's pie ");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(column("SELECT key_id || '|' || r_name || '|' || cat FROM recipe_1"),
              QStringList{"1|Gran's pie|07"});
    // A new recipe's body starts as the help text.
    EXPECT_EQ(scalar("SELECT r_body FROM recipe_1").toString(), recipe_help_text());
    EXPECT_EQ(g().arcp, 1);
}

TEST_F(name_entry, buttons_stand_where_each_mode_puts_them) {
    for (short mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        auto d = open(mode);
        // Positions and widths are in twips.
        const long ok = tw_left(d->Command1[0]), bw = tw_width(d->Command1[0]);
        if (mode == 2)
            EXPECT_EQ(ok, px_to_twx(227));
        else
            EXPECT_EQ(ok, (tw_width(d.get()) - 2 * bw + px_to_twx(1)) / 2);
        // Cancel follows OK after the same one-pixel gap and stays within the dialog.
        EXPECT_EQ(tw_left(d->Command1[1]), ok + bw + px_to_twx(1));
        EXPECT_LE(tw_left(d->Command1[1]) + bw, tw_width(d.get()));
        // Equal minimum and maximum sizes: the dialog cannot be resized.
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
    }
}

TEST_F(name_entry, the_text_size_sets_the_font_on_activation) {
    for (short size : {9, 10, 12}) {
        g().fnt_hld = size;
        auto d = open(1);
        d->Form_Activate();
        // Activation applies the text size, but sizes above 10 are held at 10: 9 gives 9, while 10
        // and 12 give 10.
        EXPECT_EQ(d->Text1->font().pointSizeF(), size == 9 ? 9 : 10);
        EXPECT_EQ(d->Command1[1]->font().pointSizeF(), size == 9 ? 9 : 10);
    }
}

} // namespace

/*
 * Tests the print setup window, pic_frm. Triggering the list menu's print setup item shows it with
 * the stored sort, column, buy-it-only and size choices, and with a sketch picture that changes
 * with those choices. Each change is written to the "reports" settings as soon as it is made, a
 * restart reads the changes back, and its PRINT button prints while the window stays open.
 * setup_window finds the window among the visible top-level widgets, compares its sketch with a
 * bitmap by id, and turns the recorded settings writes into "section/key=value" strings in the
 * order they were written.
 */
#include "output_window.h"

#include "output/pic_frm.h"
#include "output/prev_frm.h"
#include "platform/pictures.h"

using namespace pt;
using namespace pt::test;

namespace {

class setup_window : public output_window {
  protected:
    // The setup window has no parent (checked below), so it is looked for among the top-level
    // widgets rather than among the main window's children.
    pic_frm* open_setup() {
        EXPECT_TRUE(trigger_enabled(w->mnu_list_prntsetup));
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<pic_frm*>(x); t && t->isVisible()) return t;
        ADD_FAILURE() << "no setup window";
        return nullptr;
    }
    static bool shows_sketch(pic_frm* f, int id) {
        // The images are compared rather than the pixmaps, so the pixels are what must match.
        return f->Picture1->pixmap().toImage() == bitmap(id).toImage();
    }
    // env->writes keeps the writes in order, so a test checks both which settings changed and in
    // what order.
    std::vector<QString> stored() {
        std::vector<QString> v;
        for (const auto& x : env->writes)
            v.push_back(x.section + "/" + x.key + "=" + x.value);
        return v;
    }
};

} // namespace

TEST_F(setup_window, opens_beside_the_main_window_with_the_stored_choices) {
    // Sort 2, one column, every entry and size 2 should select Option2[2] and OptionCol[0], leave
    // Check1 clear, and show "Large".
    options(2, 1, 0, 2);
    start();
    pic_frm* f = open_setup();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Shopping list print setup options");
    EXPECT_EQ(f->parentWidget(), nullptr);
    EXPECT_FALSE(f->isModal());
    EXPECT_TRUE(f->Option2[2]->isChecked());
    EXPECT_TRUE(f->OptionCol[0]->isChecked());
    EXPECT_FALSE(f->Check1->isChecked());
    EXPECT_EQ(f->ComboSize->currentText(), "Large");
    EXPECT_TRUE(shows_sketch(f, 138)); // the aisle order shows no headings
    EXPECT_FALSE(f->Picture1->accessibleName().isEmpty());
    // The toolbar's print menu brings the same window forward.
    w->Toolbar1_ButtonMenuClick("PRNT_OPT");
    // Exactly one visible pic_frm means that the toolbar menu reused the open window instead of
    // making a second one.
    int shown = 0;
    for (QWidget* x : QApplication::topLevelWidgets())
        shown += qobject_cast<pic_frm*>(x) && x->isVisible();
    EXPECT_EQ(shown, 1);
}

TEST_F(setup_window, each_choice_is_stored_at_once_and_survives_a_restart) {
    options(1, 1, 1, 0);
    start();
    pic_frm* f = open_setup();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(shows_sketch(f, 139));
    // Clearing the writes leaves only the ones caused by the clicks below.
    env->writes.clear();
    QTest::mouseClick(f->OptionCol[1], Qt::LeftButton);
    EXPECT_TRUE(shows_sketch(f, 141));
    QTest::mouseClick(f->Option2[2], Qt::LeftButton);
    EXPECT_TRUE(shows_sketch(f, 140));
    QTest::mouseClick(f->Check1, Qt::LeftButton);
    // Down from Small stores size=1, and the first Up stores size=0 again.
    QTest::keyClick(f->ComboSize, Qt::Key_Down);
    QTest::keyClick(f->ComboSize, Qt::Key_Up);
    QTest::keyClick(f->ComboSize, Qt::Key_Up); // Small already: nothing to store
    EXPECT_EQ(stored(),
              std::vector<QString>({"reports/col_ct=2", "reports/sort=2", "reports/active=0",
                                    "reports/size=1", "reports/size=0"}));
    QTest::mouseClick(f->Command1[2], Qt::LeftButton); // CLOSE
    EXPECT_FALSE(f->isVisible());

    // After the restart, the window's state can come only from the stored settings.
    restart();
    f = open_setup();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->OptionCol[1]->isChecked());
    EXPECT_TRUE(f->Option2[2]->isChecked());
    EXPECT_FALSE(f->Check1->isChecked());
    EXPECT_EQ(f->ComboSize->currentText(), "Small");
    // PRINT prints the list in two columns grouped by aisle, and the window stays open.
    QTest::mouseClick(f->Command1[0], Qt::LeftButton);
    const QStringList lines = pdf_lines(only_pdf());
    ASSERT_GE(lines.size(), 3);
    // The two lines above are the title and the column heads, so this is the first group heading;
    // Apple's blank aisle prints as "Aisle ?".
    EXPECT_EQ(lines[2], "Aisle ?");
    EXPECT_TRUE(f->isVisible());
}

/*
 * Drives the colour and about windows through the main window's menus and checks help launching.
 * Each modal window is answered by a callback given to on_next_window before the menu item is
 * triggered, because the window blocks until it closes. The fake environment records settings
 * writes, message boxes and pages the desktop is asked to open, so tests clear or inspect those
 * records around each action. The last test reads the shipped help page itself.
 */
#include "main_window_support.h"

#include "core/app_state.h"
#include "app/frmColor.h"
#include "core/frmhelpabout.h"
#include "core/help.h"
#include "core/shared.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest-spi.h>

using namespace pt;
using namespace pt::test;

namespace {

// Where a swatch lies in its window, in twips, and whether a shape frames it with the margin.
struct swatch_box {
    // All four values are in twips.
    long left, top, width, height;
};
// The swatch's place in the window is its frame's offset plus its offset inside the frame; its
// size is the swatch's own.
swatch_box swatch_in_window(const frmColor& w, int i) {
    return {tw_left(w.frm_color[i]) + tw_left(w.color[i]),
            tw_top(w.frm_color[i]) + tw_top(w.color[i]), tw_width(w.color[i]),
            tw_height(w.color[i])};
}

// Shape1 must sit 5 px outside the swatch and Shape2 7 px, converted with the current twip scale;
// at 15 twips per pixel that is 75 and 105 twips. Only swatch i may be checked.
void expect_framed(const frmColor& w, int i) {
    const swatch_box s = swatch_in_window(w, i);
    const std::pair<const QFrame*, long> shapes[] = {{w.Shape1, 5}, {w.Shape2, 7}};
    for (const auto& [shape, margin] : shapes) {
        SCOPED_TRACE(shape->objectName().toStdString());
        EXPECT_TRUE(shape->isVisible());
        EXPECT_EQ(tw_left(shape), s.left - px_to_twx(margin));
        EXPECT_EQ(tw_top(shape), s.top - px_to_twy(margin));
        EXPECT_EQ(tw_left(shape) + tw_width(shape), s.left + s.width + px_to_twx(margin));
        EXPECT_EQ(tw_top(shape) + tw_height(shape), s.top + s.height + px_to_twy(margin));
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(w.color[k]->isChecked(), k == i) << "swatch " << k;
}

} // namespace

// The colour window as the View menu opens it over a loaded main window.
class colour_window : public with_main {
  protected:
    // The unanswered-window test expects scheme 3 after this setup with no call to set_color.
    void SetUp() override { load_normal_window(); }
};

TEST_F(colour_window, frames_the_scheme_in_force_in_frames_of_the_page_colours) {
    // Expected frame backgrounds, in swatch index order.
    const QColor colours[] = {{255, 255, 255}, {255, 204, 204}, {204, 255, 204}, {204, 204, 255}};
    for (short scheme = 0; scheme < 4; ++scheme) {
        SCOPED_TRACE(scheme);
        w->set_color(scheme);
        // Cleared so that only writes made by opening and closing the window are seen.
        env->writes.clear();
        bool answered = false;
        on_next_window<frmColor>([&](frmColor& c) {
            answered = true;
            EXPECT_EQ(c.windowTitle(), "Page view background colors");
            EXPECT_TRUE(c.isModal());
            EXPECT_EQ(c.parentWidget(), w);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(c.frm_color[i]->palette().color(QPalette::Window), colours[i]);
            expect_framed(c, scheme);
            EXPECT_EQ(c.focusWidget(), c.color[scheme]);
            QTest::mouseClick(c.OKButton, Qt::LeftButton);
        });
        // Opens the colour window, which runs the callback above and blocks until OK closes it.
        trigger_enabled(w->mnu_view_color);
        EXPECT_TRUE(answered);
        EXPECT_TRUE(env->writes.empty()) << "opening and closing chose a colour";
        // Pressing OK keeps the scheme that was in force.
        EXPECT_EQ(g().page_color, scheme);
    }
}

TEST_F(colour_window,
       a_choice_by_swatch_frame_or_keyboard_paints_and_stores_it_under_the_hourglass) {
    // Starting at 3 makes the first step, to 1, a real change.
    w->set_color(3);
    // Whether the hourglass is up at the moment the choice is stored.
    std::vector<bool> busy;
    // Runs on each settings write; for the "color" key it records whether the wait cursor is the
    // override cursor at that moment.
    set_reg_observer([&](const QString&, const QString& key, const QString&) {
        const QCursor* c = QApplication::overrideCursor();
        if (key == "color") busy.push_back(c && c->shape() == Qt::WaitCursor);
    });
    struct step {
        const char* how;
        int index;
    };
    // Each index differs from the one before, so every step is a change, and every way of choosing
    // appears.
    const step steps[] = {{"swatch", 1}, {"frame", 0}, {"swatch", 3},
                          {"frame", 2},  {"space", 1}, {"enter", 0}};
    on_next_window<frmColor>([&](frmColor& c) {
        for (const step& s : steps) {
            SCOPED_TRACE(std::string(s.how) + " " + std::to_string(s.index));
            const std::string how = s.how;
            if (how == "swatch")
                QTest::mouseClick(c.color[s.index], Qt::LeftButton);
            else if (how == "frame") // the frame's rim, outside its swatch
                QTest::mouseClick(c.frm_color[s.index], Qt::LeftButton, {}, QPoint(3, 3));
            else {
                // A key acts on the focused swatch, so focus is set first.
                c.color[s.index]->setFocus();
                QTest::keyClick(c.color[s.index], how == "space" ? Qt::Key_Space : Qt::Key_Return);
            }
            // Each choice takes effect at once, while the window stays open.
            EXPECT_TRUE(c.isVisible());
            EXPECT_EQ(g().page_color, s.index);
            EXPECT_EQ(w->page().Text1->palette().color(QPalette::Base),
                      c.frm_color[s.index]->palette().color(QPalette::Window));
            // The stored value has a leading space: choosing 1 stores " 1".
            EXPECT_EQ(pref("color"), " " + QString::number(s.index));
            // &s - steps + 1 is the count of steps done, so each choice must write the key exactly
            // once.
            ASSERT_EQ(busy.size(), size_t(&s - steps + 1));
            EXPECT_TRUE(busy.back());
            // The wait cursor is gone once the choice is stored.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            expect_framed(c, s.index);
        }
        // The arrows walk the swatches without choosing.
        c.color[1]->setFocus();
        // Right moves focus from swatch 1 to 2 while the scheme stays at 0, the last step's
        // choice.
        QTest::keyClick(c.color[1], Qt::Key_Right);
        EXPECT_EQ(c.focusWidget(), c.color[2]);
        EXPECT_EQ(g().page_color, 0);
        QTest::mouseClick(c.OKButton, Qt::LeftButton);
    });
    trigger_enabled(w->mnu_view_color);
    set_reg_observer(nullptr);
    // Still one write per step: closing with OK stored nothing more.
    EXPECT_EQ(busy.size(), std::size(steps));
    EXPECT_EQ(g().page_color, 0);
}

TEST_F(colour_window, an_unanswered_modal_window_fails_the_test_instead_of_waiting) {
    // Nothing is queued to answer the window, so the harness reports this failure and closes it
    // rather than hanging, and the scheme stays 3.
    EXPECT_NONFATAL_FAILURE(w->mnu_view_color->trigger(),
                            "modal window pt::frmColor \"Page view background colors\" opened and "
                            "nothing answered it");
    EXPECT_EQ(g().page_color, 3);
}

TEST_F(colour_window, about_window_from_the_help_menu_places_its_labels_and_opens_the_help_page) {
    const QString page = env->app_folder() + "/help/pthelp.html";
    on_next_window<frmhelpabout>([&](frmhelpabout& a) {
        EXPECT_EQ(a.windowTitle(), "Pantrova");
        EXPECT_TRUE(a.isModal());
        // The window's size in twips is 7785 by 5070.
        EXPECT_EQ(tw_width(&a), 7785);
        EXPECT_EQ(tw_height(&a), 5070);
        struct place {
            const QLabel* label;
            long left, top, width, height;
        };
        const place places[] = {{a.Label2, 300, 3480, 1755, 240},
                                {a.Label3, 315, 3795, 1755, 240},
                                {a.Label1, 285, 4380, 1845, 585}};
        for (const place& p : places) {
            SCOPED_TRACE(p.label->objectName().toStdString());
            EXPECT_EQ(tw_left(p.label), p.left);
            EXPECT_EQ(tw_top(p.label), p.top);
            EXPECT_EQ(tw_width(p.label), p.width);
            EXPECT_EQ(tw_height(p.label), p.height);
            EXPECT_EQ(p.label->palette().color(QPalette::Window), QColor(Qt::white));
            // Only unwrapped labels are checked for fitting their width; wrapped ones may span
            // lines.
            if (!p.label->wordWrap()) { // a one-line caption must not be cut off
                EXPECT_LE(QFontMetricsF(p.label->font()).horizontalAdvance(p.label->text()),
                          p.label->width());
            }
        }
        EXPECT_EQ(a.Label2->text(), "For more information visit");
        EXPECT_TRUE(a.Label3->font().underline());
        // Label3 is drawn as a link: underlined and in the palette's highlight colour.
        EXPECT_EQ(a.Label3->palette().color(QPalette::WindowText),
                  a.palette().color(QPalette::Highlight));

        // A click and Return on the link each open the page once, and the window stays open.
        QTest::mouseClick(a.Label3, Qt::LeftButton);
        EXPECT_EQ(env->desk->opened, QStringList{page});
        EXPECT_TRUE(a.isVisible());
        a.Label3->setFocus();
        QTest::keyClick(a.Label3, Qt::Key_Return);
        EXPECT_EQ(env->desk->opened, (QStringList{page, page}));
        EXPECT_TRUE(a.isVisible());
        // It has no button: Escape closes it.
        QTest::keyClick(&a, Qt::Key_Escape);
        EXPECT_FALSE(a.isVisible());
    });
    trigger_enabled(w->mnu_help_about);
    EXPECT_TRUE(env->boxes.shown.empty());
}

// Uses the app fixture without a main window. The OK answer is queued before the first call
// because the missing page shows a box; once an empty page exists it opens with no second box.
TEST_F(with_app, help_launch_opens_the_shipped_page_or_says_it_is_missing) {
    env->boxes.answer(ans_ok);
    help_launch(); // no help folder yet
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    const box_record& box = env->boxes.shown[0];
    EXPECT_EQ(box.text, "Cannot locate help file");
    EXPECT_EQ(box.title, "Help file");
    EXPECT_EQ(box.buttons, ok_only);
    EXPECT_EQ(box.icon, no_icon);
    EXPECT_TRUE(env->desk->opened.isEmpty());

    const QString page = env->app_folder() + "/help/pthelp.html";
    ASSERT_TRUE(QDir(env->app_folder()).mkpath("help"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    help_launch();
    EXPECT_EQ(env->desk->opened, QStringList{page});
    EXPECT_EQ(env->boxes.shown.size(), 1u);
}

namespace {

// The help page opened by the user, over a window with the page in place.
struct help_path {
    const char* name;
    std::function<void(frmmain&)> open;
};

// Lets GoogleTest print a path by its name.
void PrintTo(const help_path& c, std::ostream* os) {
    *os << c.name;
}

// Two ways to open help: the Help menu item, or the about window's link followed by Escape to
// close it.
const help_path help_paths[] = {
    {"help_menu", [](frmmain& w) { ASSERT_TRUE(trigger_enabled(w.mnu_help_launch)); }},
    {"about_link",
     [](frmmain& w) {
         on_next_window<frmhelpabout>([](frmhelpabout& a) {
             QTest::mouseClick(a.Label3, Qt::LeftButton);
             QTest::keyClick(&a, Qt::Key_Escape);
         });
         ASSERT_TRUE(trigger_enabled(w.mnu_help_about));
     }},
};

class help_opened : public with_main, public ::testing::WithParamInterface<help_path> {
  protected:
    QString page;
    // An empty help page is created before the window loads; QFile closes it when it goes out of
    // scope.
    void SetUp() override {
        page = env->app_folder() + "/help/pthelp.html";
        ASSERT_TRUE(QDir(env->app_folder()).mkpath("help"));
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        load_normal_window();
    }
};

// An opener that works shows no box; one that fails (no browser) is told, naming the page.
TEST_P(help_opened, says_when_the_opener_fails_naming_the_page) {
    // The opener succeeds by default, so no box is shown.
    GetParam().open(*w);
    EXPECT_EQ(env->desk->opened, QStringList{page});
    EXPECT_TRUE(env->boxes.shown.empty());

    // A failing opener makes the box appear; its text joins the message and the page path with
    // "\r".
    env->desk->open_result = false;
    env->boxes.answer(ans_ok);
    GetParam().open(*w);
    EXPECT_EQ(env->desk->opened, (QStringList{page, page}));
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    const box_record& box = env->boxes.shown[0];
    EXPECT_EQ(box.text, "There was a problem opening the help file\r" + page);
    EXPECT_EQ(box.title, "Pantrova");
    EXPECT_EQ(box.buttons, ok_only);
    EXPECT_EQ(box.icon, no_icon);
}

// Test names take the path's name, such as help_menu or about_link.
INSTANTIATE_TEST_SUITE_P(paths, help_opened, ::testing::ValuesIn(help_paths),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

TEST(help_page, ships_a_titled_self_contained_page) {
    // The help source is found relative to the folder of PT_SCHEMA_FILE, in resources/help.
    const QString source =
        QFileInfo(QStringLiteral(PT_SCHEMA_FILE)).absolutePath() + "/../resources/help/pthelp.html";
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << source.toStdString();
    const QString html = QString::fromUtf8(f.readAll());
    // The title must hold at least one non-space character, so an empty title fails.
    const QRegularExpression title("<title>\\s*([^<]*\\S)\\s*</title>",
                                   QRegularExpression::CaseInsensitiveOption);
    EXPECT_TRUE(title.match(html).hasMatch());
    EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive));
    // Nothing fetched from elsewhere: the page must read the same without a network.
    const QRegularExpression outside("(src|href)\\s*=\\s*[\"']?\\s*(https?:|//)",
                                     QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(outside.match(html).hasMatch());
}

/*
 * Tests the list preview, prev_frm, and the recipe preview, prev_rcp. list_preview prints 71
 * entries alphabetically in two columns of small type, which makes two preview pages. Its tests
 * page through the list, type page numbers, scroll, print and close, and check that the main
 * window is blocked only while the preview is open. block_watch follows the window system's
 * blocked and unblocked notices. The setup window stays usable beside the preview, and each change
 * it makes recounts the open preview's pages. numbered_pages is a page_source that logs each page
 * drawn, and it drives preview_page_of to check the answer that each button returns.
 */
#include "output_window.h"

#include "output/page_source.h"
#include "output/pic_frm.h"
#include "output/prev_frm.h"
#include "output/prev_rcp.h"

#include <QPainter>

using namespace pt;
using namespace pt::test;

namespace {

// Whether the window system holds a window's input for a modal window: the blocked and
// unblocked notices it receives.
class block_watch : public QObject {
  public:
    // The filter is installed when the watch is built, so it must be made before the modal window
    // opens, or the first notice is missed.
    explicit block_watch(QWidget* w) { w->installEventFilter(this); }
    bool blocked = false;

  protected:
    // The filter returns false so that every event still reaches the widget; the flag holds
    // whichever notice came last.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowBlocked) blocked = true;
        if (e->type() == QEvent::WindowUnblocked) blocked = false;
        return false;
    }
};

// 71 entries on Weekly: the four of the fixture and Zed 01 to Zed 67, all printed.
class list_preview : public output_window {
  protected:
    void SetUp() override {
        output_window::SetUp();
        for (int i = 1; i <= 67; ++i)
            add_entry(10 + i, QString("Zed %1").arg(i, 2, 10, QChar('0')), 0, " ", "1", " ", true,
                      false, "2026-03-10T12:00:00");
        // Alphabetic order, two columns, every entry, small type: 4 fixture entries plus Zed 01 to
        // Zed 66 fill page 1 (70 rows, 35 a column), and Zed 67 goes to page 2.
        options(0, 2, 0, 0);
        start();
    }
    prev_frm* open_preview() {
        click_button(11);
        prev_frm* p = prev_frm::open_preview();
        EXPECT_NE(p, nullptr);
        if (p) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        }
        return p;
    }
    // The enabled states of the four page buttons. On page 1 of 2 the first two are off, and on
    // page 2 the last two are off.
    static std::vector<bool> page_buttons(prev_frm* p) {
        return {p->Command1[0]->isEnabled(), p->Command1[1]->isEnabled(),
                p->Command1[2]->isEnabled(), p->Command1[3]->isEnabled()};
    }
};

// Pages that say which they are, and remember which were drawn.
struct numbered_pages : page_source {
    explicit numbered_pages(int n) : n(n) {}
    QString title() const override { return "Test"; }
    int page_count() const override { return n; }
    // drawn is mutable because draw_page is const; the test reads drawn.back() to learn which page
    // was painted last.
    void draw_page(QPainter& p, int page, const QRectF&) const override {
        drawn.push_back(page);
        p.drawText(QPointF(1440, 1440), QString("Page %1").arg(page));
    }
    int n;
    mutable std::vector<int> drawn;
};

// Returns the first top-level widget of type T, whether it is visible or not, or nullptr when
// there is none.
template <class T> T* top_window() {
    for (QWidget* x : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(x)) return t;
    return nullptr;
}

} // namespace

TEST_F(list_preview, pages_through_the_list_and_prints_it_all_then_frees_the_main_window) {
    // The watch is made before the preview opens, so the blocked notice is caught.
    block_watch main_blocked(w);
    prev_frm* p = open_preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), "Preview: Weekly list");
    EXPECT_EQ(p->txt_pg->text(), "1");
    // 71 rows at 70 a page gives 2 pages.
    EXPECT_EQ(p->pg_ttl, 2);
    EXPECT_EQ(page_buttons(p), std::vector<bool>({false, false, true, true}));
    EXPECT_TRUE(main_blocked.blocked);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(p->Command1[size_t(i)]->accessibleName().isEmpty()) << i;

    QTest::mouseClick(p->Command1[2], Qt::LeftButton); // next
    EXPECT_EQ(p->txt_pg->text(), "2");
    EXPECT_EQ(p->Frame1->page(), 2);
    EXPECT_EQ(page_buttons(p), std::vector<bool>({true, true, false, false}));
    QTest::mouseClick(p->Command1[0], Qt::LeftButton); // first
    EXPECT_EQ(p->txt_pg->text(), "1");
    QTest::mouseClick(p->Command1[3], Qt::LeftButton); // last
    EXPECT_EQ(p->txt_pg->text(), "2");

    QTest::mouseClick(p->Command1[5], Qt::LeftButton); // Print
    // Queued events run first, so the preview's closing has finished before open_preview is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(prev_frm::open_preview(), nullptr);
    EXPECT_FALSE(main_blocked.blocked);
    const QString text = pdf_text(only_pdf());
    // pdftotext ends each page with a form feed; SkipEmptyParts drops the empty piece after the
    // last one, and two feeds mean two pages.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(text.count('\f'), 2);
    EXPECT_TRUE(pages[0].contains("Zed 66"));
    EXPECT_FALSE(pages[0].contains("Zed 67"));
    QStringList second;
    for (const QString& l : pages[1].split('\n'))
        if (!l.simplified().isEmpty()) second << l.simplified();
    // Page 2 repeats the title and the column heads. Zed 67's blank aisle adds nothing after its
    // quantity.
    EXPECT_EQ(second, QStringList({"Weekly list", "ITEM QTY CPN ASL", "Zed 67 1"}));

    // The main window takes its commands again.
    click_button(10);
    // The second job comes from this toolbar click, which shows that the main window takes input
    // again.
    EXPECT_EQ(env->desk->printed.size(), 2);
}

TEST_F(list_preview, print_on_a_printer_that_refuses_jobs_says_so_and_prints_nothing) {
    env->desk->printer = printer_state::refusing;
    prev_frm* p = open_preview();
    ASSERT_NE(p, nullptr);
    // The answer is queued before the click because the message box appears during the print.
    env->boxes.answer(ans_ok);
    QTest::mouseClick(p->Command1[5], Qt::LeftButton); // Print
    QApplication::processEvents();
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text,
              "The printer could not start printing.\rNothing was printed.");
    EXPECT_TRUE(env->desk->printed.isEmpty());
    // The preview closes even though nothing was printed.
    EXPECT_EQ(prev_frm::open_preview(), nullptr);
}

TEST_F(list_preview, the_setup_window_stays_usable_and_its_changes_reach_the_open_preview) {
    ASSERT_TRUE(trigger_enabled(w->mnu_list_prntsetup));
    pic_frm* setup = top_window<pic_frm>();
    ASSERT_NE(setup, nullptr);
    block_watch setup_blocked(setup);
    QTest::mouseClick(setup->Command1[1], Qt::LeftButton); // PREVIEW
    prev_frm* p = prev_frm::open_preview();
    ASSERT_NE(p, nullptr);
    // The preview's parent is the main window. The setup window gets no blocked notice, so it
    // still takes clicks while the preview is open.
    EXPECT_EQ(p->parentWidget(), w);
    EXPECT_FALSE(setup_blocked.blocked);
    QTest::mouseClick(p->Command1[2], Qt::LeftButton); // page 2 of 2
    ASSERT_EQ(p->pg_ttl, 2);

    // One column: 35 rows a page, three pages; the page on screen is counted and drawn anew.
    QTest::mouseClick(setup->OptionCol[0], Qt::LeftButton);
    EXPECT_EQ(pref("col_ct", "reports"), "1");
    // One column of 35 rows: 35 + 35 + 1 = 71 rows, so 3 pages. The preview stays on page 2.
    EXPECT_EQ(p->pg_ttl, 3);
    EXPECT_EQ(p->txt_pg->text(), "2");
    EXPECT_EQ(page_buttons(p), std::vector<bool>({true, true, true, true}));
    // Buy-it only: Cheese goes, 70 entries make two pages of one column.
    QTest::mouseClick(setup->Check1, Qt::LeftButton);
    // Without Cheese, 70 rows fill exactly two pages of 35.
    EXPECT_EQ(p->pg_ttl, 2);
    EXPECT_EQ(p->txt_pg->text(), "2");
    // These are written straight to the settings, so the second PREVIEW must read them again: two
    // columns and every entry give 71 rows at 70 a page, which is 2 pages, starting over at page
    // 1.
    put("active", "0", "reports");
    put("col_ct", "2", "reports");
    QTest::mouseClick(setup->Command1[1], Qt::LeftButton); // PREVIEW again: the same window
    EXPECT_EQ(prev_frm::open_preview(), p);
    EXPECT_EQ(p->txt_pg->text(), "1");
    EXPECT_EQ(p->pg_ttl, 2);
    QTest::mouseClick(p->Command1[4], Qt::LeftButton); // Close
    QApplication::processEvents();
    EXPECT_EQ(prev_frm::open_preview(), nullptr);
    EXPECT_TRUE(setup->isVisible());
}

TEST_F(list_preview, a_typed_page_outside_the_list_shows_the_nearest_page) {
    prev_frm* p = open_preview();
    ASSERT_NE(p, nullptr);
    struct case_t {
        const char* typed;
        int button;
        const char* shown;
    };
    // Each typed value is applied by pressing a button. "9" with next and "abc" with next end on
    // page 2; "-4" and "" with button 1 end on page 1; and "1" with next moves to 2.
    const case_t cases[] = {
        {"9", 2, "2"}, {"-4", 1, "1"}, {"abc", 2, "2"}, {"", 1, "1"}, {"1", 2, "2"}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.typed);
        p->txt_pg->clear();
        QTest::keyClicks(p->txt_pg, c.typed);
        QTest::mouseClick(p->Command1[size_t(c.button)], Qt::LeftButton);
        EXPECT_EQ(p->txt_pg->text(), c.shown);
        // The page drawn in the frame must agree with the number in the box.
        EXPECT_EQ(p->Frame1->page(), QString(c.shown).toInt());
    }
}

TEST_F(list_preview, the_page_scrolls_only_while_it_is_larger_than_the_window) {
    prev_frm* p = open_preview();
    ASSERT_NE(p, nullptr);
    // The page sits 8 pixels in from the left and 8 pixels below the top strip, whose height
    // varies, so it is read rather than fixed.
    const int strip = p->frame2->height();
    EXPECT_EQ(p->Frame1->pos(), QPoint(8, strip + 8));
    ASSERT_TRUE(p->VScroll1->isEnabled());
    p->VScroll1->setValue(100);
    p->HScroll1->setValue(100);
    // The page's far corner comes into view, 8 pixels clear of the scroll bars.
    EXPECT_EQ(p->Frame1->geometry().bottom() + 1 + 8, p->HScroll1->y());
    // The horizontal check allows one pixel of rounding.
    EXPECT_NEAR(p->Frame1->geometry().right() + 1 + 8, p->VScroll1->x(), 1);
    // A resize puts the page back; a window larger than the page does not scroll.
    p->resize(1200, 1200);
    QApplication::processEvents();
    EXPECT_EQ(p->Frame1->pos(), QPoint(8, strip + 8));
    EXPECT_EQ(p->VScroll1->value(), 0);
    EXPECT_FALSE(p->VScroll1->isEnabled());
    EXPECT_FALSE(p->HScroll1->isEnabled());
    p->close();
}

// Uses with_main rather than list_preview, because the pages come from a page_source given
// directly to preview_page_of.
TEST_F(with_main, the_recipe_preview_shows_one_page_and_answers_with_the_button_pressed) {
    load_normal_window();
    auto pages = std::make_shared<numbered_pages>(3);
    struct case_t {
        int page, button;
        prev_rcp::answer answer;
        bool prev_on, next_on;
    };
    // For example, page 1 with button 3 answers next_page with previous disabled, and page 3 with
    // button 0 answers print_now with next disabled. Both button 1 and Escape answer
    // close_preview.
    const case_t cases[] = {
        {1, 3, prev_rcp::next_page, false, true},     {2, 2, prev_rcp::previous_page, true, true},
        {3, 0, prev_rcp::print_now, true, false},     {2, 1, prev_rcp::close_preview, true, true},
        {2, -1, prev_rcp::close_preview, true, true}, // Escape
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.button);
        // The handler is registered before the call, because preview_page_of returns only once a
        // button has answered.
        on_next_window<prev_rcp>([&](prev_rcp& d) {
            EXPECT_EQ(d.windowTitle(), "Preview recipe");
            EXPECT_EQ(d.parentWidget(), w);
            EXPECT_EQ(d.Command1[2]->isEnabled(), c.prev_on);
            EXPECT_EQ(d.Command1[3]->isEnabled(), c.next_on);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            // Repainting now makes drawn.back() the page that the dialog shows.
            d.Frame1->repaint();
            EXPECT_EQ(pages->drawn.back(), c.page);
            if (c.button < 0)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.Command1[size_t(c.button)], Qt::LeftButton);
        });
        EXPECT_EQ(preview_page_of(w, pages, c.page), c.answer);
    }
    // A page without neighbours offers neither way.
    on_next_window<prev_rcp>([](prev_rcp& d) {
        EXPECT_FALSE(d.Command1[2]->isEnabled());
        EXPECT_FALSE(d.Command1[3]->isEnabled());
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
    });
    // The answer is not checked here; only the buttons' states matter for a single page.
    preview_page_of(w, std::make_shared<numbered_pages>(1), 1);
}

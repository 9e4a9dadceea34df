/*
 * Tests a status bar that is drawn as its texts and panels change. bar_window builds a main window
 * whose bar holds a stretching text label and two framed panels at the right, the second hidden.
 * expect_screen_is_fresh compares what the window shows of the bar with the bar rendered afresh,
 * so pixels left stale after a change fail the case. The second case swaps the label for a
 * status_text_panel and, through the paints filter, checks that a new text repaints only that
 * panel and its label, leaving the bar, the window and the panels' places alone.
 */
#include "support/test_support.h"

#include "platform/status_bar.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPaintEvent>
#include <QScreen>
#include <QSizeGrip>
#include <QTest>
#include <algorithm>
#include <map>

using namespace pt;

namespace {

// A window with a text panel and two framed panels at the right, the way the main window has them.
struct bar_window {
    QMainWindow w;
    status_bar* bar = new status_bar(&w);
    QLabel* text = new QLabel(bar);
    // The second panel is hidden in the constructor, so the bar starts with one framed panel and
    // the first case can show it later.
    QLabel* right[2] = {new QLabel(QStringLiteral(" Buy-it"), bar),
                        new QLabel(QStringLiteral(" Non-stock"), bar)};

    bar_window() {
        w.setStatusBar(bar);
        bar->addWidget(text, 1);
        text->setAutoFillBackground(true);
        for (QLabel* p : right) {
            p->setFrameShape(QFrame::StyledPanel);
            bar->addPermanentWidget(p);
        }
        right[1]->hide();
        w.resize(500, 200);
        w.show();
        // Waiting until the window is exposed lets grabWindow read pixels that are really on
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
    }

    // What the screen holds of the bar beside the bar drawn afresh.
    void expect_screen_is_fresh() {
        // Two rounds, so that events posted while the first round is handled, such as the paints a
        // layout change asks for, are handled too before the grab.
        QApplication::processEvents();
        QApplication::processEvents();
        // bar->x() and bar->y() are relative to the main window, which is the window grabbed, so
        // this takes just the bar's rectangle.
        const QImage shown =
            w.screen()
                ->grabWindow(w.winId(), bar->x(), bar->y(), bar->width(), bar->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        // Both images are converted to RGB32 so that a difference in format alone does not make
        // them unequal.
        const QImage fresh = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, fresh);
    }
};

} // namespace

TEST(status_bar, texts_and_panels_shown_as_they_change) {
    bar_window b;
    b.expect_screen_is_fresh();
    // Kept so that, once the texts end with an empty string, the bar must draw exactly as it did
    // at the start.
    const QImage empty = b.bar->grab().toImage();
    for (const QString& t : {QStringLiteral("Milk - active on one shopping list"),
                             QStringLiteral("Bread"), QString()}) {
        b.text->setText(t);
        b.expect_screen_is_fresh();
    }
    EXPECT_EQ(b.bar->grab().toImage(), empty);
    b.right[1]->show();
    b.text->setText(QStringLiteral("Flour"));
    b.expect_screen_is_fresh();
    EXPECT_GT(b.right[1]->x(), b.right[0]->x());
    b.right[1]->hide();
    b.expect_screen_is_fresh();
}

namespace {
// The area paint events ask for, by widget, while it lives; the size grip's corner (which Qt
// repaints on its own, beside the texts) apart.
struct paints : QObject {
    // Summed as width times height in pixels, kept in a long because it is a product.
    std::map<QObject*, long> area;
    QWidget* grip;
    explicit paints(QWidget* size_grip) : grip(size_grip) { qApp->installEventFilter(this); }
    ~paints() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        // The grip's rectangle in window coordinates, so that it can be compared with each painted
        // rectangle mapped the same way.
        const QRect corner(grip->mapTo(grip->window(), QPoint()), grip->size());
        for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
            if (w == grip || !corner.contains(QRect(w->mapTo(w->window(), r.topLeft()), r.size())))
                area[o] += long(r.width()) * r.height();
        return false;
    }
};
} // namespace

TEST(status_bar, a_text_panel_repaints_its_text_alone) {
    bar_window b;
    // The plain label is replaced by a status_text_panel; b.text then points at the panel's own
    // label, so the loop below sets that label's text.
    b.bar->removeWidget(b.text);
    delete b.text;
    auto* panel = new status_text_panel(b.bar);
    b.bar->addWidget(panel, 1);
    b.text = panel->label();
    b.text->setText(QStringLiteral("Ready"));
    b.expect_screen_is_fresh();
    // Taken after the first text is shown, so every later text must leave the panel exactly here.
    const QRect place = panel->geometry();
    for (const QString& t : {QStringLiteral("Active On Home list :: Dairy category"),
                             QStringLiteral("Inactive On Home list :: Dairy category"),
                             QStringLiteral("Not listed :: Dairy category"), QString()}) {
        SCOPED_TRACE(t.toStdString());
        // A new filter for each text starts every count at zero and is installed before the text
        // changes.
        paints p(b.bar->findChild<QSizeGrip*>());
        const int before = b.text->width();
        b.text->setText(t);
        b.text->setToolTip(t);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(p.area[b.bar], 0) << "the bar is not repainted";
        EXPECT_EQ(p.area[&b.w], 0) << "nor the window behind it";
        // Only the text's strip may be painted: for a label 120 px wide before, a new hint of 180
        // px and a panel 20 px high, at most 3600.
        EXPECT_LE(p.area[b.text] + p.area[panel],
                  long(std::max(before, b.text->sizeHint().width())) * panel->height());
        EXPECT_EQ(panel->geometry(), place) << "the panels stay where they are";
        EXPECT_EQ(b.text->text(), t);
        b.expect_screen_is_fresh();
    }
    // A text too long for the panel is laid out as the bar lays out a label of its own.
    const QString wide(200, u'W');
    b.text->setText(wide);
    QApplication::processEvents();
    QApplication::processEvents();
    // With 200 W's, the bar's minimum width still covers the label's minimum width.
    EXPECT_GE(b.bar->minimumSizeHint().width(), b.text->minimumSizeHint().width());
    b.expect_screen_is_fresh();
}

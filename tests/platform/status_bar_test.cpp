#include "support/test_support.h"

#include "platform/status_bar.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

using namespace pt;

namespace {

// A window with a text panel and two framed panels at the right, the way the main window has them.
struct bar_window {
    QMainWindow w;
    status_bar* bar = new status_bar(&w);
    QLabel* text = new QLabel(bar);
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
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
    }

    // What the screen holds of the bar beside the bar drawn afresh.
    void expect_screen_is_fresh() {
        QApplication::processEvents();
        QApplication::processEvents();
        const QImage shown =
            w.screen()
                ->grabWindow(w.winId(), bar->x(), bar->y(), bar->width(), bar->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, fresh);
    }
};

} // namespace

TEST(status_bar, texts_and_panels_shown_as_they_change) {
    bar_window b;
    b.expect_screen_is_fresh();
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

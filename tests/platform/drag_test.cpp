#include "support/drag.h"
#include "support/test_support.h"

#include "platform/drag.h"
#include "platform/mouse_events.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace pt;
using namespace pt::test;

namespace {

// A tree that starts a drag of its proxy label once the pointer has moved more than 50 twips
// with the left button down, as the windows' trees do; a label and a grid as drop targets; bare
// window between them. Everything heard goes to one log.
struct drag_case : with_app {
    QWidget window;
    QTreeWidget* source = new QTreeWidget(&window);
    QLabel* proxy = new QLabel("Milk", &window);
    QLabel* other = new QLabel("other", &window);
    QTableWidget* grid = new QTableWidget(5, 2, &window);
    QStringList log;
    long down_x = 0, down_y = 0;
    bool armed = false;

    drag_case() {
        window.resize(500, 300);
        source->setGeometry(10, 10, 150, 200);
        source->setHeaderHidden(true);
        for (const char* t : {"Milk", "Bread", "Eggs", "Rice"})
            source->addTopLevelItem(new QTreeWidgetItem(QStringList{t}));
        other->setGeometry(180, 10, 100, 100);
        grid->setGeometry(300, 10, 150, 200);
        proxy->setObjectName("drag_label_tree");
        proxy->hide();
        on_mouse(source,
                 {.down =
                      [this](int, int, long x, long y) {
                          down_x = x;
                          down_y = y;
                          armed = true;
                      },
                  .move =
                      [this](int button, int, long x, long y) {
                          if (!armed || button != 1) return;
                          if (std::abs(x - down_x) <= 50 && std::abs(y - down_y) <= 50) return;
                          armed = false;
                          proxy->move(source->mapTo(&window, QPoint(int(x / 15), int(y / 15))));
                          begin_drag(proxy, [this](bool dropped) {
                              log << (dropped ? "end dropped" : "end cancelled");
                          });
                      },
                  .up =
                      [this](int, int, long, long) {
                          armed = false;
                          log << "source up";
                      },
                  .dbl_click = {}});
        target(other, "other");
        target(grid, "grid");
        window.show();
    }

    void target(QWidget* w, const QString& name) {
        static const char* const states[] = {"enter", "leave", "over"};
        set_drop_target(
            w,
            {.DragOver =
                 [this, name](QWidget* src, long x, long y, int state) {
                     log << QString("%1 %2 %3 %4 %5")
                                .arg(name, states[state], src->objectName())
                                .arg(x)
                                .arg(y);
                 },
             .DragDrop =
                 [this, name](QWidget* src, long x, long y) {
                     log << QString("%1 drop %2 %3 %4").arg(name, src->objectName()).arg(x).arg(y);
                 }});
    }
};

// A point of one widget in another's twips, as "x y".
QString twips_in(const QWidget* target, const QWidget* from, QPoint p) {
    const QPoint q = target->mapFromGlobal(from->mapToGlobal(p));
    return QString("%1 %2").arg(q.x() * 15).arg(q.y() * 15);
}

} // namespace

TEST_F(drag_case, the_proxy_follows_the_pointer_over_targets_and_drops_with_its_source) {
    pointer_move(source, QPoint(20, 8));
    pointer_press(source, QPoint(20, 8));
    pointer_move(source, QPoint(23, 8)); // 45 twips: the tree's threshold is not passed
    EXPECT_FALSE(drag_active());
    EXPECT_FALSE(proxy->isVisible());
    EXPECT_EQ(source->currentItem(), source->topLevelItem(0));
    // Down over two rows at once: the drag takes the move, and the tree keeps its selection.
    pointer_move(source, QPoint(24, 48));
    ASSERT_TRUE(drag_active());
    EXPECT_EQ(source->currentItem(), source->topLevelItem(0));
    EXPECT_EQ(source->selectedItems(), QList<QTreeWidgetItem*>{source->topLevelItem(0)});
    EXPECT_EQ(drag_source(), proxy);
    EXPECT_TRUE(proxy->isVisible());
    EXPECT_TRUE(log.isEmpty()) << "the tree is no drop target";

    pointer_move(other, QPoint(10, 20));
    EXPECT_EQ(proxy->pos(), other->mapTo(&window, QPoint(10, 20)));
    pointer_move(other, QPoint(11, 22));
    pointer_move(grid->viewport(), QPoint(5, 5));
    pointer_release(grid->viewport(), QPoint(8, 6));
    const QString g = twips_in(grid, grid->viewport(), QPoint(8, 6));
    EXPECT_EQ(
        log,
        QStringList(
            {"other enter drag_label_tree 150 300", "other over drag_label_tree 165 330",
             "other leave drag_label_tree " + twips_in(other, grid->viewport(), QPoint(5, 5)),
             "grid enter drag_label_tree " + twips_in(grid, grid->viewport(), QPoint(5, 5)),
             "grid over drag_label_tree " + g, "grid drop drag_label_tree " + g, "end dropped"}));
    // The release that dropped was no release of the tree's; the proxy is put away and the
    // pointer is free again.
    EXPECT_FALSE(drag_active());
    EXPECT_FALSE(proxy->isVisible());
    log.clear();
    pointer_press(source, QPoint(20, 20));
    pointer_release(source, QPoint(20, 20));
    EXPECT_EQ(log, QStringList({"source up"}));
}

TEST_F(drag_case, a_release_over_no_target_or_esc_cancels) {
    // Onto the bare window between the controls.
    drag(source, QPoint(20, 20), &window, QPoint(170, 250));
    EXPECT_EQ(log, QStringList({"end cancelled"}));
    EXPECT_FALSE(drag_active());

    // Esc while over a target: it hears the pointer leave; the release then is nobody's.
    log.clear();
    pointer_press(source, QPoint(20, 20));
    pointer_move(other, QPoint(10, 20));
    ASSERT_TRUE(drag_active());
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(drag_active());
    EXPECT_FALSE(proxy->isVisible());
    pointer_move(other, QPoint(12, 20));
    pointer_release(other, QPoint(12, 20));
    EXPECT_EQ(log, QStringList({"other enter drag_label_tree 150 300",
                                "other leave drag_label_tree 150 300", "end cancelled"}));
}

TEST_F(drag_case, a_target_is_the_nearest_registered_control_in_any_window) {
    // The grid's cells lie on its viewport: the grid takes the drop.
    drag(source, QPoint(20, 20), grid->viewport(), QPoint(30, 30));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.contains("grid drop drag_label_tree " +
                             twips_in(grid, grid->viewport(), QPoint(30, 30))))
        << log.join(" | ").toStdString();
    EXPECT_EQ(log.last(), "end dropped");

    // A row of another window, as the list manager's rows are.
    QWidget manager;
    manager.setGeometry(window.geometry().right() + 50, window.y(), 200, 150);
    auto* row = new QLabel("Weekly", &manager);
    row->setGeometry(10, 10, 150, 20);
    target(row, "row");
    manager.show();
    log.clear();
    drag(source, QPoint(20, 20), row, QPoint(4, 5));
    EXPECT_EQ(log.mid(log.size() - 3),
              QStringList({"row enter drag_label_tree 60 75", "row drop drag_label_tree 60 75",
                           "end dropped"}));

    // A control that is no target any more hears nothing (the way there passes over the label).
    clear_drop_target(grid);
    log.clear();
    drag(source, QPoint(20, 20), grid->viewport(), QPoint(30, 30));
    EXPECT_TRUE(log.filter("grid").isEmpty()) << log.join(" | ").toStdString();
    EXPECT_EQ(log.last(), "end cancelled");
}

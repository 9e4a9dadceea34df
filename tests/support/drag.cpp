#include "drag.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace pt::test {

namespace {
// The window under a screen point and the point in it; the window of w when none is there.
std::pair<QWindow*, QPoint> window_at(QWidget* w, QPoint local) {
    const QPoint global = w->mapToGlobal(local);
    QWidget* top = QApplication::topLevelAt(global);
    if (!top) top = w->window();
    return {top->windowHandle(), top->mapFromGlobal(global)};
}
} // namespace

void pointer_press(QWidget* w, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    const auto [win, at] = window_at(w, p);
    QTest::mousePress(win, button, keys, at);
}

void pointer_move(QWidget* w, QPoint p) {
    const auto [win, at] = window_at(w, p);
    QTest::mouseMove(win, at);
}

void pointer_release(QWidget* w, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    const auto [win, at] = window_at(w, p);
    QTest::mouseRelease(win, button, keys, at);
}

void pointer_double_click(QWidget* w, QPoint p) {
    const auto [win, at] = window_at(w, p);
    QTest::mouseDClick(win, Qt::LeftButton, {}, at);
}

void drag(QWidget* from, QPoint from_point, QWidget* to, QPoint to_point) {
    pointer_press(from, from_point);
    const QPoint a = from->mapToGlobal(from_point), b = to->mapToGlobal(to_point);
    // In steps, as a hand moves: the source crosses its threshold, the targets on the way see it.
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = a + (b - a) * i / steps;
        pointer_move(to, to->mapFromGlobal(at));
    }
    pointer_release(to, to_point);
}

} // namespace pt::test

#pragma once
#include <QPoint>
#include <Qt>

class QWidget;

namespace pt::test {

// A real pointer. Each event goes to the window under the point, through the window system's
// path, as a user's would: the widget that got a press keeps the moves and the release, a mouse
// grab takes them, and the handlers' own thresholds and drop targets see what they would see.
// Points are pixels in the named widget's coordinates.
void pointer_press(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers keys = {});
void pointer_move(QWidget* w, QPoint p); // the buttons held stay held
void pointer_release(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton,
                     Qt::KeyboardModifiers keys = {});
// Two clicks in quick succession at p: a double click.
void pointer_double_click(QWidget* w, QPoint p);

// Presses the left button at from_point on from, moves in steps to to_point on to and releases
// it there.
void drag(QWidget* from, QPoint from_point, QWidget* to, QPoint to_point);

} // namespace pt::test

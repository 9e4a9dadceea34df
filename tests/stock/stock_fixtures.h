#pragma once
#include "support/test_support.h"

#include <QSqlQuery>
#include <QStringList>

namespace pt::test {

// The first column of every row a query returns, as text.
inline QStringList column(const QString& sql) {
    QSqlQuery q = run(sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The one box shown so far is this one.
inline void expect_one_box(const scripted_boxes& boxes, const QString& title, const QString& text,
                           int buttons, int icon) {
    ASSERT_EQ(boxes.shown.size(), 1u);
    const box_record& box = boxes.shown[0];
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.buttons, buttons);
    EXPECT_EQ(box.icon, icon);
}

} // namespace pt::test

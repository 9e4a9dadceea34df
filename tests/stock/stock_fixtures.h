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

} // namespace pt::test

#include "schema_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace pt {

bool make_database(const QString& schema_file, const QString& db_file, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QFile f(schema_file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return fail("cannot read " + schema_file);
    if (QFileInfo::exists(db_file)) return fail(db_file + " exists already");
    QString sql;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
        if (!line.trimmed().startsWith("--")) sql += line + '\n';

    const QString name = "schema-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(db_file);
        if (!db.open()) {
            ok = fail(db.lastError().text());
        } else {
            QSqlQuery q(db);
            for (const QString& stmt : sql.split(';')) {
                if (stmt.trimmed().isEmpty()) continue;
                if (!q.exec(stmt)) {
                    ok = fail(q.lastError().text() + " in: " + stmt.trimmed());
                    break;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace pt

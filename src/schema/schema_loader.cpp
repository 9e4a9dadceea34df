/*
 * Creates an SQLite database file and runs a schema's SQL on it, one statement for each
 * semicolon-separated piece. make_database opens a private connection and hands it to run_schema,
 * which stops at the first failing statement.
 */
#include "schema_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace pt {

bool run_schema(QSqlDatabase& db, const QString& schema_text, QString* error) {
    QString sql;
    // Comment lines are dropped before the split on ";", so a semicolon inside a comment cannot
    // cut a statement.
    for (const QString& line : schema_text.split('\n'))
        if (!line.trimmed().startsWith("--")) sql += line + '\n';
    QSqlQuery q(db);
    for (const QString& stmt : sql.split(';')) {
        if (stmt.trimmed().isEmpty()) continue;
        if (!q.exec(stmt)) {
            if (error) *error = q.lastError().text() + " in: " + stmt.trimmed();
            return false;
        }
    }
    return true;
}

bool make_database(const QString& schema_file, const QString& db_file, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QFile f(schema_file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return fail("cannot read " + schema_file);
    // An existing file is refused, because opening it would run the schema against its tables.
    if (QFileInfo::exists(db_file)) return fail(db_file + " exists already");
    const QString text = QString::fromUtf8(f.readAll());

    // A fresh connection name keeps this connection apart from any other connection the process
    // has open.
    const QString name = "schema-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(db_file);
        if (!db.open())
            ok = fail(db.lastError().text());
        else {
            ok = run_schema(db, text, error);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace pt

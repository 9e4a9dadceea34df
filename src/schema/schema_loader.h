#pragma once
#include <QString>

class QSqlDatabase;

namespace pt {

// Creates a new database file from the schema text file. Used by the build and the test fixtures;
// the program itself never creates its database.
bool make_database(const QString& schema_file, const QString& db_file, QString* error = nullptr);

// Runs the statements of a schema text (lines starting with "--" are comments) on an open
// database; stops at the first that fails.
bool run_schema(QSqlDatabase& db, const QString& schema_text, QString* error = nullptr);

} // namespace pt

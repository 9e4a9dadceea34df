#pragma once
#include <QString>

namespace pt {

// Creates a new database file from the schema text file. Used by the build and the test fixtures;
// the program itself never creates its database.
bool make_database(const QString& schema_file, const QString& db_file, QString* error = nullptr);

} // namespace pt

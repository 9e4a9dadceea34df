#pragma once
#include <QString>

namespace pt::bench {

// Keys run from 1 to this; a table holding all of them can take no more rows.
constexpr int key_limit = 32767;

// Fills the seven tables of an empty database made from the schema so that every key is taken,
// with rows that refer to each other as the program's own would. One transaction.
bool fill_full_db(const QString& db_file, QString* error = nullptr);

// Makes a new database file from the schema and fills it.
bool make_full_db(const QString& schema_file, const QString& db_file, QString* error = nullptr);

} // namespace pt::bench

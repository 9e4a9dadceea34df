#pragma once
#include <QString>
#include <QVariantList>
#include <functional>

class QSqlDatabase;

namespace pt::bench {

// Until nothing is left to do in a window: posted events, the repaints they ask for and their
// flush.
void settle();

// Keys run from 1 to this; a table holding all of them can take no more rows.
constexpr int key_limit = 32767;

// Fills the seven tables of an empty database made from the schema so that every key is taken,
// with rows that refer to each other as the program's own would. One transaction.
bool fill_full_db(const QString& db_file, QString* error = nullptr);

// Inserts the rows for keys first..last of a table through one prepared statement; row gives the
// values of the other columns. Table and column names are fixed text of the callers.
using row_fn = std::function<QVariantList(int key)>;
bool fill_rows(QSqlDatabase& db, const char* table, const char* columns, int first, int last,
               const row_fn& row, QString* error);
// Opens the file and runs fill in one transaction.
bool fill_db(const QString& db_file, const std::function<bool(QSqlDatabase&, QString*)>& fill,
             QString* error);

// Makes a household's database from the schema: 5,000 stock items in 100 categories, 20 lists of
// 250 entries, 1,000 recipes of 10 lines.
bool make_household_db(const QString& schema_file, const QString& db_file,
                       QString* error = nullptr);

// Makes a new database file from the schema and fills it.
bool make_full_db(const QString& schema_file, const QString& db_file, QString* error = nullptr);

} // namespace pt::bench

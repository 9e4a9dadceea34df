#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/errors.h"

// The Qt Sql types are declared only: a store includes their headers, a window never does.
class QSqlDatabase;
class QSqlQuery;

namespace pt {

// The seven tables of the database.
bool is_table_name(const QString& name);

// The one connection. open_conn opens <app folder>/ptdata/groc.db read-write without creating it.
QSqlDatabase conn();
void open_conn(const QString& app_folder);
bool conn_is_open();
void close_conn();

// Runs a statement with bound values; a failure raises app_error with the driver's number and text.
QSqlQuery run(const QString& sql, std::initializer_list<QVariant> binds = {});
// The first column of the first row, or an invalid value when there is none.
QVariant scalar(const QString& sql, std::initializer_list<QVariant> binds = {});
// A statement whose rows (if any) are not read: the statement is prepared once for the
// connection and kept, so that one run often is not parsed each time.
void exec(const QString& sql, std::initializer_list<QVariant> binds = {});
// Runs a statement kept as exec keeps it and hands each row to row, in order.
void each_row(const QString& sql, std::initializer_list<QVariant> binds,
              const std::function<void(const QSqlQuery&)>& row);

// Keys of the rows whose column holds the name, both trimmed and compared without regard to
// case; no character of the name acts as a wildcard. `filter` is fixed SQL text (" AND ...").
std::vector<short> keys_named(const QString& table, const QString& column, const QString& name,
                              const QString& filter = {});
// The text escaped for LIKE ? ESCAPE '\' and wrapped in % for "contains".
QString contains_pattern(const QString& text);
// Keys of the rows whose column contains the text anywhere, compared as keys_named compares;
// `order` is fixed SQL text (" ORDER BY ...").
std::vector<short> keys_containing(const QString& table, const QString& column, const QString& text,
                                   const QString& order);

// The next key for a row of the table (name trimmed, one of the seven). Never 0, negative or
// above 32767; raises app_error when the table has no key left.
short get_key_id(const QString& table);

// Tests: the n-th statement run through run() or scalar() from now on (1: the next) fails before
// it reaches the database, as the fault of that kind would; 0 disarms. The statements of a
// transaction's own opening, commit and rollback do not count.
enum class fault {
    disk,      // app_error 10, "disk I/O error"
    busy,      // app_error 5, "database is locked": another program holds the database
    foreign,   // an exception that is not one of the program's errors
    full,      // SQLite's "database or disk is full", the transaction rolled back as SQLite does
    read_only, // SQLite's "attempt to write a readonly database" for a folder it cannot write
};
void fail_statement(int n, fault kind = fault::disk);
// Whether an armed failure has not been reached yet.
bool statement_failure_pending();
// Tests: from now on every statement that changes rows (INSERT, UPDATE, DELETE) fails as the
// fault of that kind would, as long as the condition lasts, while reads go through; nullopt ends
// it.
void fail_writes(std::optional<fault> kind);

// Whether the database can be read and written now, asked without waiting for another
// program's lock on it.
bool database_free();

// Removes link rows whose stock item or list entry no longer exists.
void tie_clean();

// A scoped transaction: everything between construction and commit() is stored together or not
// at all. Nests through savepoints.
//
// One that writes takes the write lock as it begins, waiting for another program's hold as any
// statement does: a connection that has read first is refused at once when it asks for the lock,
// since it cannot wait there. One that reads first and writes only now and then (the load) takes
// the lock at its first write, so that a hold on writing alone does not keep it from reading;
// refused there, it lets go of what it read and waits for the lock as one that writes does. When
// another program committed changes meanwhile, that first write raises reads_outdated.
class transaction {
  public:
    enum intent { writes, reads_first };
    explicit transaction(intent i = writes);
    ~transaction();
    void commit();
    transaction(const transaction&) = delete;
    transaction& operator=(const transaction&) = delete;

  private:
    QString name_;
    bool outermost_ = false;
    bool done_ = false;
};

// What a transaction that reads first has read is out of date: another program committed
// changes while the transaction waited for that program's hold to write, and the write at hand
// was decided on the old rows. Nothing of the transaction is stored; it is to be rolled back and
// its reads made again.
class reads_outdated : public std::runtime_error {
  public:
    reads_outdated()
        : std::runtime_error("The database was changed by another program while it was read") {}
};

constexpr long err_no_key_left = err_base + 3000;
// SQLite's numbers for a database that another connection holds: busy (a lock of another
// process) and locked (a table of this process). Extended numbers are raised as these.
constexpr long err_busy = 5;
constexpr long err_locked = 6;

// Whether the failure is another program holding the database: SQLite waited for it for the
// connection's busy timeout, and nothing of the statement was stored.
inline bool held_elsewhere(const app_error& e) {
    return e.number == err_busy || e.number == err_locked;
}
// Whether the failure is a table that has no key left for another row.
inline bool table_full(const app_error& e) {
    return e.number == err_no_key_left;
}
// SQLite's numbers for a write the disk refuses: no room left on it, or a database or folder it
// cannot write (a folder made read-only, a file system turned read-only). A failure to make the
// journal or to write it is raised as one of these when the folder refuses a write of its own
// then.
constexpr long err_disk_full = 13;
constexpr long err_read_only = 8;
inline bool disk_full(const app_error& e) {
    return e.number == err_disk_full;
}
inline bool folder_read_only(const app_error& e) {
    return e.number == err_read_only;
}
// Whether the failure is the disk refusing the write; nothing of the statement was stored (a
// full disk may have rolled back the whole transaction).
inline bool disk_refused(const app_error& e) {
    return disk_full(e) || folder_read_only(e);
}
// Any of these: the database refused the change for now, and nothing of it was stored.
inline bool refused(const app_error& e) {
    return held_elsewhere(e) || table_full(e) || disk_refused(e);
}

} // namespace pt

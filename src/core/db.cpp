#include "db.h"

#include "platform/errors.h"
#include "platform/save_file.h"
#include "schema/schema_loader.h"
#include "schema/schema_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace pt {

namespace {
const QString conn_name = QStringLiteral("pantrova");
int savepoint_depth = 0;
// The outermost transaction reads first and has written nothing yet: it holds a snapshot of what
// it read, and no write lock.
bool reads_only = false;
int fail_countdown = 0; // statements to go before the armed failure; 0 none
fault fail_kind = fault::disk;
std::optional<fault> writes_fail; // the lasting failure of every write, when armed
QString db_folder; // the folder of the open database, where SQLite writes its journal

// Statements run often, prepared once for the connection and kept for their next run: parsing a
// statement costs as much as running one of these. A kept statement is reset after each run, so
// that it holds no lock; one in use (a statement run again from a row of its own) is not reused.
struct kept_statement {
    QSqlQuery q;
    bool busy = false;
};
std::unordered_map<QString, std::unique_ptr<kept_statement>>& kept() {
    static std::unordered_map<QString, std::unique_ptr<kept_statement>> k;
    return k;
}

const QStringList& tables() {
    static const QStringList t{"groc_1",    "tie",      "items_1", "cat",
                               "list_name", "recipe_1", "recipe_2"};
    return t;
}

// What the database's folder answers a write of its own now, made as SQLite makes its journal: a
// new file, and a page written to it. Read-only or full, or 0 when the write goes through.
long folder_refusal() {
    if (db_folder.isEmpty()) return 0;
    QByteArray path = QFile::encodeName(db_folder + QStringLiteral("/.write-test-XXXXXX"));
    int err = 0;
    const int fd = ::mkstemp(path.data());
    if (fd < 0) {
        err = errno;
    } else {
        static const char page[4096] = {};
        const ssize_t n = ::write(fd, page, sizeof page);
        if (n < 0)
            err = errno;
        else if (size_t(n) < sizeof page)
            err = ENOSPC;
        ::close(fd);
        ::unlink(path.constData());
    }
    switch (disk_refusal_of(err)) {
    case disk_refusal::full:
        return err_disk_full;
    case disk_refusal::not_writable:
        return err_read_only;
    case disk_refusal::none:
        return 0;
    }
    return 0;
}

// SQLite's number as the program tells the failure.
long classified(long n) {
    if (n <= 0 || n >= 0x10000) return n;
    const long primary = n & 0xff;
    // An extended number (SQLITE_BUSY_SNAPSHOT, SQLITE_LOCKED_SHAREDCACHE...) is a busy or
    // locked one all the same.
    if (primary == err_busy || primary == err_locked) return primary;
    // So is a read-only one (SQLITE_READONLY_DIRECTORY: the folder refuses the journal), except
    // a database file moved or deleted under the connection, which no change of the folder mends.
    constexpr long readonly_dbmoved = 1032;
    if (primary == err_read_only && n != readonly_dbmoved) return err_read_only;
    // The journal that cannot be made (SQLITE_CANTOPEN) or written (SQLITE_IOERR_*) is a folder
    // turned read-only or a full disk only when the folder says so; anything else stays what it
    // is.
    constexpr long cantopen = 14, ioerr = 10;
    if (primary == cantopen || primary == ioerr)
        if (const long refusal = folder_refusal()) return refusal;
    return n;
}

[[noreturn]] void raise(const QSqlError& e, const QString& source) {
    bool ok = false;
    long n = e.nativeErrorCode().toLong(&ok);
    if (!ok || n == 0) n = -2147467259L; // unspecified failure
    n = classified(n);
    QString text = e.text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("Database error");
    throw app_error(n, source, text);
}

constexpr long err_unusable = -2147467259L;

// Marked read-only for everybody, or not writable by this user. (Write bits alone: the superuser
// may write anything, but a file marked read-only is kept so.)
bool read_only(const QFileInfo& f) {
    constexpr auto any_write =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !f.isWritable() || !(f.permissions() & any_write);
}

void check_writable(const QString& app_folder) {
    // SQLite writes its journal beside the database, so the folder counts too.
    if (read_only(QFileInfo(app_folder + QStringLiteral("/ptdata/groc.db"))))
        throw app_error(err_unusable, "conn",
                        QStringLiteral("The database ptdata/groc.db is read-only"));
    if (read_only(QFileInfo(app_folder + QStringLiteral("/ptdata"))))
        throw app_error(err_unusable, "conn",
                        QStringLiteral("The folder ptdata of the database is read-only"));
}

QStringList columns_of(const QSqlDatabase& db, const QString& table) {
    QStringList names;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA table_info(") + table + QStringLiteral(")")))
        while (q.next())
            names << q.value(1).toString();
    return names;
}

// Every table's columns in the schema the program was built for, taken from SQLite itself.
const std::vector<std::pair<QString, QStringList>>& expected_columns() {
    static const std::vector<std::pair<QString, QStringList>> expected = [] {
        std::vector<std::pair<QString, QStringList>> e;
        const QString name = QStringLiteral("pantrova-schema");
        {
            QSqlDatabase mem = QSqlDatabase::addDatabase("QSQLITE", name);
            mem.setDatabaseName(QStringLiteral(":memory:"));
            if (mem.open() && run_schema(mem, QString::fromUtf8(schema_text)))
                for (const QString& t : tables())
                    e.emplace_back(t, columns_of(mem, t));
            mem.close();
        }
        QSqlDatabase::removeDatabase(name);
        return e;
    }();
    return expected;
}

// Damaged pages that the start does not read would fail later, in the middle of an action: the
// whole file is checked once, before anything is shown.
void check_pages(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)"))) {
        const QSqlError e = q.lastError();
        // Held by another program is not damaged.
        if (e.nativeErrorCode().toLong() % 256 == err_busy ||
            e.nativeErrorCode().toLong() % 256 == err_locked)
            raise(e, "conn");
    } else if (q.next() && q.value(0).toString() == QLatin1String("ok")) {
        return;
    }
    throw app_error(11, "conn", QStringLiteral("The database ptdata/groc.db is damaged"));
}

void check_columns(const QSqlDatabase& db) {
    if (expected_columns().size() != size_t(tables().size()))
        throw app_error(err_unusable, "conn", QStringLiteral("The schema could not be read"));
    for (const auto& [table, columns] : expected_columns()) {
        const QStringList have = columns_of(db, table);
        if (have.isEmpty())
            throw app_error(err_unusable, "conn",
                            QStringLiteral("The database lacks table %1").arg(table));
        for (const QString& c : columns)
            if (!have.contains(c, Qt::CaseInsensitive)) // as SQLite matches column names
                throw app_error(
                    err_unusable, "conn",
                    QStringLiteral("The database lacks column %1 of table %2").arg(c, table));
    }
}
} // namespace

bool is_table_name(const QString& name) {
    return tables().contains(name);
}

QSqlDatabase conn() {
    return QSqlDatabase::database(conn_name, false);
}

void open_conn(const QString& app_folder) {
    close_conn();
    const QString path = app_folder + QStringLiteral("/ptdata/groc.db");
    QSqlDatabase db = QSqlDatabase::contains(conn_name)
                          ? QSqlDatabase::database(conn_name, false)
                          : QSqlDatabase::addDatabase("QSQLITE", conn_name);
    if (!db.isValid()) throw app_error(-2147467259L, "conn", "The SQLite driver is not installed");
    // mode=rw: the file must exist; the program never creates its database.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    db.setDatabaseName(
        QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
        QStringLiteral("?mode=rw"));
    if (!db.open()) {
        QSqlError e = db.lastError();
        QString text = e.text().trimmed();
        if (!QFileInfo::exists(path)) text = QStringLiteral("Could not find file '%1'.").arg(path);
        throw app_error(e.nativeErrorCode().toLong() ? e.nativeErrorCode().toLong() : -2147467259L,
                        "conn", text);
    }
    // A file that is not a database opens lazily; make it fail here.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QSqlError e = probe.lastError();
        db.close();
        raise(e, "conn");
    }
    savepoint_depth = 0;
    reads_only = false;
    db_folder = QFileInfo(path).absolutePath();
    // What the user types must not fail at its first save: a database the program cannot write,
    // or one without a column the program uses, is refused before anything is shown.
    try {
        check_writable(app_folder);
        check_columns(db);
        check_pages(db);
    } catch (const app_error&) {
        close_conn();
        throw;
    }
}

bool conn_is_open() {
    return QSqlDatabase::contains(conn_name) && conn().isOpen();
}

void close_conn() {
    kept().clear();
    if (!QSqlDatabase::contains(conn_name)) return;
    {
        QSqlDatabase db = conn();
        if (db.isOpen()) db.close();
    }
    savepoint_depth = 0;
    reads_only = false;
}

void fail_statement(int n, fault kind) {
    fail_countdown = std::max(n, 0);
    fail_kind = kind;
}

void fail_writes(std::optional<fault> kind) {
    writes_fail = kind;
}

bool statement_failure_pending() {
    return fail_countdown > 0;
}

namespace {
[[noreturn]] void inject(fault kind, const QString& sql) {
    switch (kind) {
    case fault::busy:
        throw app_error(err_busy, sql, QStringLiteral("database is locked"));
    case fault::foreign:
        throw std::runtime_error("injected failure outside the program's errors");
    case fault::full:
        // A full disk ends the whole transaction, not only the statement.
        if (conn_is_open() && savepoint_depth > 0)
            QSqlQuery(conn()).exec(QStringLiteral("ROLLBACK"));
        throw app_error(classified(err_disk_full), sql, QStringLiteral("database or disk is full"));
    case fault::read_only:
        throw app_error(classified(1544), sql,
                        QStringLiteral("attempt to write a readonly database"));
    case fault::disk:
        break;
    }
    throw app_error(10, sql, QStringLiteral("disk I/O error"));
}

bool changes_rows(const QString& sql) {
    const QString verb = sql.trimmed().section(u' ', 0, 0).toUpper();
    return verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") ||
           verb == QLatin1String("DELETE");
}

// The armed failure, when this statement is the one it waits for or the lasting one refuses it.
void count_statement(const QString& sql) {
    if (fail_countdown > 0 && --fail_countdown == 0) inject(fail_kind, sql);
    if (writes_fail && changes_rows(sql)) inject(*writes_fail, sql);
}

QString savepoint_name(int depth) {
    return QStringLiteral("sp%1").arg(depth);
}

bool take_write_lock(const kept_statement* running);

// Runs the prepared statement q (sql), kept as `running` or of its own (null). The first write of
// a transaction that reads first is refused at once while another program holds the write lock:
// the transaction then takes the lock, waiting for the hold, and the write runs again.
bool exec_statement(QSqlQuery& q, const QString& sql, const kept_statement* running) {
    if (q.exec()) {
        if (reads_only && changes_rows(sql)) reads_only = false;
        return true;
    }
    if (!reads_only || !changes_rows(sql) ||
        classified(q.lastError().nativeErrorCode().toLong()) != err_busy)
        return false;
    if (!take_write_lock(running)) return false;
    return q.exec();
}

// Prepares and runs a statement of its own.
QSqlQuery run_fresh(const QString& sql, std::initializer_list<QVariant> binds) {
    QSqlQuery q(conn());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) raise(q.lastError(), sql);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!exec_statement(q, sql, nullptr)) raise(q.lastError(), sql);
    return q;
}

// Runs a kept statement with its bound values and hands each row to row until it answers false;
// the statement is reset afterwards, whatever happens.
void run_kept(const QString& sql, std::initializer_list<QVariant> binds,
              const std::function<bool(const QSqlQuery&)>& row) {
    std::unique_ptr<kept_statement>& slot = kept()[sql];
    if (!slot) {
        auto fresh = std::make_unique<kept_statement>();
        fresh->q = QSqlQuery(conn());
        fresh->q.setForwardOnly(true);
        if (!fresh->q.prepare(sql)) {
            const QSqlError e = fresh->q.lastError();
            kept().erase(sql);
            raise(e, sql);
        }
        slot = std::move(fresh);
    }
    kept_statement* k = slot.get();
    if (k->busy) {
        QSqlQuery q = run_fresh(sql, binds);
        if (row)
            while (q.next() && row(q)) {
            }
        return;
    }
    struct release {
        kept_statement* k;
        ~release() {
            k->q.finish();
            k->busy = false;
        }
    } guard{k};
    k->busy = true;
    int i = 0;
    for (const QVariant& v : binds)
        k->q.bindValue(i++, v);
    if (!exec_statement(k->q, sql, k)) raise(k->q.lastError(), sql);
    if (row)
        while (k->q.next() && row(k->q)) {
        }
}

// A statement of the transaction guard, outside the count of the armed failure.
void run_control(const QString& sql) {
    run_kept(sql, {}, {});
}

// Changes committed by other connections move it.
qint64 data_version() {
    qint64 v = 0;
    run_kept(QStringLiteral("PRAGMA data_version"), {}, [&v](const QSqlQuery& q) {
        v = q.value(0).toLongLong();
        return false;
    });
    return v;
}

// The savepoints of the transaction's open inner ones, once it has begun again.
void savepoints_again() {
    for (int depth = 2; depth <= savepoint_depth; ++depth)
        run_control(QStringLiteral("SAVEPOINT ") + savepoint_name(depth));
}

// The transaction that reads first, refused the write lock at once, takes it as a writing one
// does: it lets go of its snapshot (nothing was written) and begins again with BEGIN IMMEDIATE,
// which waits for another program's hold up to the busy timeout. Its reads still hold when no
// other connection committed meanwhile; otherwise reads_outdated, the write lock held. Still held
// after the wait: the transaction reads first again, and the busy error is raised. False when a
// read of this connection is still open (`running` apart): it keeps the snapshot.
bool take_write_lock(const kept_statement* running) {
    for (const auto& [sql, k] : kept())
        if (k->busy && k.get() != running) return false;
    const qint64 read_at = data_version();
    run_control(QStringLiteral("ROLLBACK"));
    reads_only = false;
    try {
        run_control(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const app_error&) {
        run_control(QStringLiteral("BEGIN"));
        savepoints_again();
        reads_only = true;
        throw;
    }
    savepoints_again();
    if (data_version() != read_at) throw reads_outdated();
    return true;
}
} // namespace

QSqlQuery run(const QString& sql, std::initializer_list<QVariant> binds) {
    count_statement(sql);
    return run_fresh(sql, binds);
}

void exec(const QString& sql, std::initializer_list<QVariant> binds) {
    count_statement(sql);
    run_kept(sql, binds, {});
}

void each_row(const QString& sql, std::initializer_list<QVariant> binds,
              const std::function<void(const QSqlQuery&)>& row) {
    count_statement(sql);
    run_kept(sql, binds, [&row](const QSqlQuery& q) {
        row(q);
        return true;
    });
}

QVariant scalar(const QString& sql, std::initializer_list<QVariant> binds) {
    count_statement(sql);
    QVariant first;
    run_kept(sql, binds, [&first](const QSqlQuery& q) {
        first = q.value(0);
        return false;
    });
    return first;
}

QString contains_pattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

namespace {
// Names are compared without regard to case by one rule: Qt's folding of every letter. SQLite
// folds only ASCII letters, so its test (`test`, on the bound value) only narrows the rows: those
// holding other characters are read as well, and every row read is compared here.
std::vector<short> keys_matching(const char* who, const QString& table, const QString& column,
                                 const QString& test, const QVariant& value, const QString& tail,
                                 const std::function<bool(const QString&)>& matches) {
    if (!is_table_name(table))
        throw app_error(-2147217865L, who, QStringLiteral("Unknown table '%1'").arg(table));
    QSqlQuery q = run(QStringLiteral("SELECT key_id, %2 FROM %1 WHERE (%3 OR %2 GLOB '*[^ -~]*')%4")
                          .arg(table, column, test, tail),
                      {value});
    std::vector<short> keys;
    while (q.next())
        if (matches(q.value(1).toString())) keys.push_back(short(q.value(0).toInt()));
    return keys;
}
} // namespace

std::vector<short> keys_named(const QString& table, const QString& column, const QString& name,
                              const QString& filter) {
    const QString wanted = name.trimmed();
    return keys_matching("keys_named", table, column,
                         QStringLiteral("trim(%1) = ? COLLATE NOCASE").arg(column), wanted, filter,
                         [&wanted](const QString& v) {
                             return v.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
                         });
}

std::vector<short> keys_containing(const QString& table, const QString& column, const QString& text,
                                   const QString& order) {
    return keys_matching(
        "keys_containing", table, column, QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(column),
        contains_pattern(text), order,
        [&text](const QString& v) { return v.contains(text, Qt::CaseInsensitive); });
}

short get_key_id(const QString& table) {
    const QString t = table.trimmed();
    if (!is_table_name(t))
        throw app_error(-2147217865L, "get_key_id", QStringLiteral("Unknown table '%1'").arg(t));
    // Only keys above 0 take part. The lowest free key is reused only while it lies below the
    // position of the last row; otherwise the next key follows the highest.
    long n = 0, last = 0;
    each_row(QStringLiteral("SELECT count(*), max(key_id) FROM ") + t +
                 QStringLiteral(" WHERE key_id > 0"),
             {}, [&](const QSqlQuery& q) {
                 n = long(q.value(0).toLongLong());
                 last = long(q.value(1).toLongLong());
             });
    if (n <= 0) return 1;
    // Keys are distinct and positive, so they run 1..n without a gap exactly when the highest is n.
    long lowest_free = n + 1;
    if (last != n) {
        lowest_free = 1;
        if (scalar(QStringLiteral("SELECT 1 FROM ") + t + QStringLiteral(" WHERE key_id = 1"))
                .isValid()) {
            // Walks the keys in order and stops at the first gap.
            const QVariant v = scalar(
                QStringLiteral("SELECT a.key_id + 1 FROM ") + t +
                QStringLiteral(" a WHERE a.key_id > 0 AND NOT EXISTS (SELECT 1 FROM ") + t +
                QStringLiteral(" b WHERE b.key_id = a.key_id + 1) ORDER BY a.key_id LIMIT 1"));
            lowest_free = v.toLongLong();
        }
    }
    long key = lowest_free < n ? lowest_free : last + 1;
    // The key type ends at 32767: hand out the lowest free key instead, or refuse.
    if (key > 32767) key = lowest_free;
    if (key > 32767 || key < 1)
        throw app_error(
            err_no_key_left, "get_key_id",
            QStringLiteral("The table %1 is full: it holds the most rows it can (32,767).").arg(t));
    return short(key);
}

bool database_free() {
    if (!conn_is_open()) return false;
    QSqlQuery q(conn());
    q.exec(QStringLiteral("PRAGMA busy_timeout"));
    const int wait = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    // The write lock is what any hold of another program keeps away, one that lets readers in
    // as well; taking it reads the database's first page. Inside a transaction of this program
    // the database is not free to show again either.
    const bool free = savepoint_depth == 0 && q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (free) q.exec(QStringLiteral("ROLLBACK"));
    q.exec(QStringLiteral("PRAGMA busy_timeout = ") + QString::number(wait));
    return free;
}

void tie_clean() {
    run(QStringLiteral("DELETE FROM tie WHERE item_id NOT IN (SELECT i1.key_id FROM items_1 i1)"));
    run(QStringLiteral("DELETE FROM tie WHERE groc_id NOT IN (SELECT g1.key_id FROM groc_1 g1)"));
}

transaction::transaction(intent i)
    : name_(savepoint_name(++savepoint_depth)), outermost_(savepoint_depth == 1) {
    try {
        if (!outermost_) {
            run_control(QStringLiteral("SAVEPOINT ") + name_);
        } else {
            run_control(i == writes ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
            reads_only = i == reads_first;
        }
    } catch (...) {
        --savepoint_depth;
        throw;
    }
}

void transaction::commit() {
    if (done_) return;
    // A commit the database refuses (readers that do not let go within the wait) leaves the
    // transaction open: the destructor rolls it back.
    run_control(outermost_ ? QStringLiteral("COMMIT")
                           : QStringLiteral("RELEASE SAVEPOINT ") + name_);
    done_ = true;
    --savepoint_depth;
    if (outermost_) reads_only = false;
}

transaction::~transaction() {
    if (done_) return;
    --savepoint_depth;
    if (outermost_) reads_only = false;
    if (!conn_is_open()) return;
    QSqlQuery q(conn());
    if (outermost_) {
        q.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_);
    q.exec(QStringLiteral("RELEASE SAVEPOINT ") + name_);
}

} // namespace pt

#include "full_db.h"

#include "schema/schema_loader.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <functional>

namespace pt::bench {

namespace {

// Entries per shopping list and lines per recipe: a few well-used lists and recipes rather than
// one row each, so that loading one of them has work to do.
constexpr int entries_per_list = 64;
constexpr int lines_per_recipe = 8;

QString numbered(const char* prefix, int n) {
    return QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(n, 5, 10, QLatin1Char('0'));
}

QString item_name(int key) {
    return numbered("Item", key);
}

// Creation times a minute apart from a fixed start, so that the file is the same on every run.
QString stamp(int key) {
    return QDateTime(QDate(2024, 1, 1), QTime(9, 0))
        .addSecs(qint64(key) * 60)
        .toString(Qt::ISODate);
}

QString recipe_body(int key) {
    return QStringLiteral(
               "Step 1: wash and chop the ingredients of recipe %1.\n"
               "Step 2: heat the pan, add the oil and fry gently for five minutes.\n"
               "Step 3: add the rest, cover and simmer for %2 minutes, stirring now and then.\n"
               "Step 4: season to taste and serve hot.")
        .arg(key)
        .arg(10 + key % 50);
}

using row_fn = std::function<QVariantList(int key)>;

// Inserts the rows for keys first..key_limit through one prepared statement. The table and column
// names are fixed text of the callers; every value is bound.
bool fill(QSqlDatabase& db, const char* table, const char* columns, int first, const row_fn& row,
          QString* error) {
    const QString cols = QString::fromLatin1(columns);
    QStringList marks;
    for (qsizetype i = 0; i <= cols.count(QLatin1Char(',')); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (key_id, %2) VALUES (?, %3)")
                            .arg(QLatin1String(table), cols, marks.join(QStringLiteral(", ")));
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    for (int key = first; ok && key <= key_limit; ++key) {
        q.addBindValue(key);
        for (const QVariant& v : row(key))
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok && error) *error = q.lastError().text() + QStringLiteral(" in: ") + sql;
    return ok;
}

bool fill_tables(QSqlDatabase& db, QString* error) {
    const QString blank = QStringLiteral(" ");
    // Category 0 is "OTHER", closed as the stock tree makes it; item n sits in category n - 1, so
    // every category but the last holds one.
    const row_fn cat = [](int k) -> QVariantList {
        return {k == 0 ? QStringLiteral("OTHER") : numbered("Category", k),
                k > 0 && k % 4 == 0 ? 1 : 0};
    };
    const row_fn item = [&](int k) -> QVariantList {
        return {item_name(k), k - 1, 5 + k % 5, 0, 0.0, blank, stamp(k), stamp(k)};
    };
    const row_fn list = [](int k) -> QVariantList {
        return {numbered("List", k), k == 1 ? 1 : 0, stamp(k)};
    };
    // List entries keep their list and stock item in the link rows; their own columns stay 0.
    const row_fn entry = [&](int k) -> QVariantList {
        return {item_name(k),
                k % 3 == 0 ? blank : QStringLiteral("entry note %1").arg(k),
                QString::number(1 + k % 6),
                k % 4 == 0 ? blank : QString::number(1 + k % 20),
                k % 2,
                k % 10 == 0 ? 1 : 0,
                QDate(2024, 1, 1).addDays(k % 365).toString(Qt::ISODate),
                stamp(k),
                0,
                0};
    };
    const row_fn link = [](int k) -> QVariantList {
        return {k, k, 1 + (k - 1) / entries_per_list};
    };
    const row_fn recipe = [](int k) -> QVariantList {
        return {numbered("Recipe", k), recipe_body(k),
                QStringLiteral("%1").arg(1 + k % 15, 2, 10, QLatin1Char('0'))};
    };
    // Every fourth line is not a stock item (-1), as typed-in ingredients are.
    const row_fn line = [&](int k) -> QVariantList {
        const bool stock = k % 4 != 0;
        return {1 + (k - 1) / lines_per_recipe,
                stock ? k : -1,
                stock ? item_name(k) : QStringLiteral("pinch of salt"),
                k % 5 == 0 ? QStringLiteral("1 1/2") : QString::number(1 + k % 4),
                k % 3 == 0 ? blank : QStringLiteral("cups"),
                k % 7 == 0 ? QStringLiteral("finely chopped") : blank,
                (k - 1) % lines_per_recipe};
    };
    return fill(db, "cat", "cat_desc, Expand", 0, cat, error) &&
           fill(db, "items_1", R"(Item, cat, Status, to_get, Qty, "Desc", modified, Created)", 1,
                item, error) &&
           fill(db, "list_name", "list_name, Active, modified", 1, list, error) &&
           fill(db, "groc_1",
                R"(Item, "Desc", Qty, aisle, to_get, cpn, Created, modified, List, item_id)", 1,
                entry, error) &&
           fill(db, "tie", "groc_id, item_id, List", 1, link, error) &&
           fill(db, "recipe_1", "r_name, r_body, cat", 1, recipe, error) &&
           fill(db, "recipe_2", R"(r_ref, item_ref, Item, Qty, Measure, comment, "Order")", 1, line,
                error);
}

} // namespace

bool fill_full_db(const QString& db_file, QString* error) {
    const QString name =
        QStringLiteral("full-db-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(db_file);
        if (!db.open()) {
            if (error) *error = db.lastError().text();
        } else {
            // One transaction: a quarter of a million rows in seconds rather than one sync per row.
            if (!db.transaction()) {
                if (error) *error = db.lastError().text();
            } else if (fill_tables(db, error)) {
                ok = db.commit();
                if (!ok && error) *error = db.lastError().text();
            } else {
                db.rollback();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool make_full_db(const QString& schema_file, const QString& db_file, QString* error) {
    return make_database(schema_file, db_file, error) && fill_full_db(db_file, error);
}

} // namespace pt::bench

#include "full_db.h"

#include "schema/schema_loader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <functional>

namespace pt::bench {

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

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

// Each stock item's cached status as the program computes it from its entries (lite_status):
// 5 on no list, 6 on lists but to buy on none, 7 to buy on one, 8 to buy on more.
bool cache_statuses(QSqlDatabase& db, QString* error) {
    QSqlQuery q(db);
    const bool ok = q.exec(QStringLiteral(
        "UPDATE items_1 SET Status = (SELECT CASE WHEN count(*) = 0 THEN 5 "
        "WHEN sum(g.to_get <> 0) = 0 THEN 6 WHEN sum(g.to_get <> 0) = 1 THEN 7 ELSE 8 END "
        "FROM tie t, groc_1 g WHERE t.item_id = items_1.key_id AND g.key_id = t.groc_id)"));
    if (!ok && error) *error = q.lastError().text();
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
    // The status is cached from the entries once they are in (cache_statuses).
    const row_fn item = [&](int k) -> QVariantList {
        return {item_name(k), k - 1, 5, 0, 0.0, blank, stamp(k), stamp(k)};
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
    return fill_rows(db, "cat", "cat_desc, Expand", 0, key_limit, cat, error) &&
           fill_rows(db, "items_1", R"(Item, cat, Status, to_get, Qty, "Desc", modified, Created)",
                     1, key_limit, item, error) &&
           fill_rows(db, "list_name", "list_name, Active, modified", 1, key_limit, list, error) &&
           fill_rows(db, "groc_1",
                     R"(Item, "Desc", Qty, aisle, to_get, cpn, Created, modified, List, item_id)",
                     1, key_limit, entry, error) &&
           fill_rows(db, "tie", "groc_id, item_id, List", 1, key_limit, link, error) &&
           fill_rows(db, "recipe_1", "r_name, r_body, cat", 1, key_limit, recipe, error) &&
           fill_rows(db, "recipe_2", R"(r_ref, item_ref, Item, Qty, Measure, comment, "Order")", 1,
                     key_limit, line, error) &&
           cache_statuses(db, error);
}

// A household's database: 5,000 stock items in 100 categories (and a few in OTHER), 20 lists of
// 250 entries, 1,000 recipes of 10 lines. Entries fall on 4,000 of the items, a thousand of them
// twice; each item's cached status is what its entries give.
bool fill_household(QSqlDatabase& db, QString* error) {
    constexpr int cats = 100, items = 5000, lists = 20, entries = lists * 250, recipes = 1000,
                  lines = recipes * 10, listed_items = 4000;
    const QString blank = QStringLiteral(" ");
    const auto entry_item = [](int k) { return 1 + (k * 7) % listed_items; };
    const row_fn cat = [](int k) -> QVariantList {
        return {k == 0 ? QStringLiteral("OTHER") : numbered("Category", k), k % 4 == 0 ? 1 : 0};
    };
    const row_fn item = [&](int k) -> QVariantList {
        return {item_name(k), k % 50 == 0 ? 0 : 1 + (k - 1) % cats, 5, 0, 0.0, blank, stamp(k),
                stamp(k)};
    };
    const row_fn list = [](int k) -> QVariantList {
        return {numbered("List", k), k == 1 ? 1 : 0, stamp(k)};
    };
    const row_fn entry = [&](int k) -> QVariantList {
        return {item_name(entry_item(k)),
                blank,
                QString::number(1 + k % 6),
                blank,
                k % 2,
                0,
                stamp(k),
                stamp(k),
                0,
                0};
    };
    const row_fn link = [&](int k) -> QVariantList {
        return {k, entry_item(k), 1 + (k - 1) / (entries / lists)};
    };
    const row_fn recipe = [](int k) -> QVariantList {
        return {numbered("Recipe", k), recipe_body(k),
                QStringLiteral("%1").arg(1 + k % 15, 2, 10, QLatin1Char('0'))};
    };
    const row_fn line = [&](int k) -> QVariantList {
        const int ref = k % 4 == 0 ? -1 : 1 + (k * 13) % items;
        return {1 + (k - 1) / 10,
                ref,
                ref < 0 ? QStringLiteral("pinch of salt") : item_name(ref),
                QString::number(1 + k % 4),
                QStringLiteral("cups"),
                blank,
                (k - 1) % 10};
    };
    if (!(fill_rows(db, "cat", "cat_desc, Expand", 0, cats, cat, error) &&
          fill_rows(db, "items_1", R"(Item, cat, Status, to_get, Qty, "Desc", modified, Created)",
                    1, items, item, error) &&
          fill_rows(db, "list_name", "list_name, Active, modified", 1, lists, list, error) &&
          fill_rows(db, "groc_1",
                    R"(Item, "Desc", Qty, aisle, to_get, cpn, Created, modified, List, item_id)", 1,
                    entries, entry, error) &&
          fill_rows(db, "tie", "groc_id, item_id, List", 1, entries, link, error) &&
          fill_rows(db, "recipe_1", "r_name, r_body, cat", 1, recipes, recipe, error) &&
          fill_rows(db, "recipe_2", R"(r_ref, item_ref, Item, Qty, Measure, comment, "Order")", 1,
                    lines, line, error)))
        return false;
    return cache_statuses(db, error);
}

} // namespace

bool fill_rows(QSqlDatabase& db, const char* table, const char* columns, int first, int last,
               const row_fn& row, QString* error) {
    const QString cols = QString::fromLatin1(columns);
    QStringList marks;
    for (qsizetype i = 0; i <= cols.count(QLatin1Char(',')); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (key_id, %2) VALUES (?, %3)")
                            .arg(QLatin1String(table), cols, marks.join(QStringLiteral(", ")));
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    for (int key = first; ok && key <= last; ++key) {
        q.addBindValue(key);
        for (const QVariant& v : row(key))
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok && error) *error = q.lastError().text() + QStringLiteral(" in: ") + sql;
    return ok;
}

bool fill_db(const QString& db_file, const std::function<bool(QSqlDatabase&, QString*)>& fill,
             QString* error) {
    const QString name =
        QStringLiteral("fill-db-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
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
            } else if (fill(db, error)) {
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

bool fill_full_db(const QString& db_file, QString* error) {
    return fill_db(db_file, fill_tables, error);
}

bool make_household_db(const QString& schema_file, const QString& db_file, QString* error) {
    return make_database(schema_file, db_file, error) && fill_db(db_file, fill_household, error);
}

bool make_full_db(const QString& schema_file, const QString& db_file, QString* error) {
    return make_database(schema_file, db_file, error) && fill_full_db(db_file, error);
}

} // namespace pt::bench

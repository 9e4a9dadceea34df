/*
 * Reads and writes recipes (recipe_1), their ingredient lines (recipe_2) and stock item names
 * (items_1) through the run, scalar and each_row helpers. Each line's place lives in its "Order"
 * column. lines_renumbered reads the lines in that order and writes back each place that differs
 * from the line's index, and delete_ingred calls it to close the gap a removed line leaves. Texts
 * lose outer spaces through trim_blanks before they are stored, and empty line texts are stored as
 * one blank. Changes of more than one statement run inside a transaction object that is committed
 * after the last statement.
 */
#include "recipe_store.h"

#include "core/char_fit.h"
#include "core/db.h"

#include "stock/stock_store.h"
#include <QSqlQuery>

namespace pt {

QString trim_blanks(const QString& s) {
    // Two indices walk inward past U+0020 only, so tabs and line breaks stay: "  ab " gives a=2,
    // b=4 and mid(2, 2) = "ab"; all blanks leave a == b and an empty result.
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' '))
        ++a;
    while (b > a && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

const QString& recipe_help_text() {
    // Built once on first call; the returned reference stays valid for the life of the program.
    static const QString t = QStringLiteral("Enter your recipe instructions here. \r\n\r\n"
                                            "To add to the list of ingredients, "
                                            "click the ingredient button on the toolbar "
                                            "(fork and knife icon labeled INGRDNT) "
                                            "or select the stock item you want "
                                            "to add from the stock list: "
                                            "Drag and drop your item anywhere on the recipe page. "
                                            "\r\n\r\n"
                                            "Tip: add ingredients quickly with the shortcut key: "
                                            "(CTRL + i)");
    return t;
}

std::vector<recipe_entry> recipes_by_name() {
    // Keys of 0 or below are left out, and equal names fall back to key order so the list is
    // stable.
    QSqlQuery q =
        run(QStringLiteral("SELECT r.r_name, r.key_id, r.cat FROM recipe_1 r "
                           "WHERE r.key_id > 0 ORDER BY trim(r.r_name) COLLATE NOCASE, r.key_id"));
    std::vector<recipe_entry> out;
    while (q.next())
        out.push_back({short(q.value(1).toInt()), q.value(0).toString(), q.value(2).toString()});
    return out;
}

std::optional<recipe_row> recipe_of(short key) {
    std::optional<recipe_row> out;
    // If no row matches, out stays empty; if several matched, the last one read would win.
    each_row(
        QStringLiteral("SELECT r_name, r_body, cat FROM recipe_1 WHERE recipe_1.key_id = ?"), {key},
        [&out](const QSqlQuery& q) {
            out = recipe_row{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        });
    return out;
}

std::vector<ingred_row> lines_renumbered(short recipe) {
    std::vector<ingred_row> out;
    // The lines whose stored place is not their place in this order.
    std::vector<size_t> moved;
    each_row(QStringLiteral("SELECT measure, qty, item, item_ref, comment, key_id, "
                            "r2.\"Order\" FROM recipe_2 r2 WHERE r_ref = ? "
                            "ORDER BY r2.\"Order\", r2.key_id"),
             {recipe}, [&out, &moved](const QSqlQuery& q) {
                 ingred_row r;
                 r.measure = q.value(0).toString();
                 r.qty = q.value(1).toString();
                 r.item = q.value(2).toString();
                 r.item_ref = short(q.value(3).toInt());
                 r.comment = q.value(4).toString();
                 r.key = short(q.value(5).toInt());
                 // A null, text or real place counts as out of place even when its number would
                 // fit.
                 const QVariant order = q.value(6);
                 const bool whole =
                     order.typeId() == QMetaType::LongLong || order.typeId() == QMetaType::Int;
                 // Example: stored places 0, 2, 2 come back at indices 0, 1, 2, so only the second
                 // line (2 vs 1) is rewritten.
                 const bool in_place = whole && order.toLongLong() == qint64(out.size());
                 if (!in_place) moved.push_back(out.size());
                 out.push_back(r);
             });
    // Lines already numbered in order leave the table alone: no write, no transaction.
    if (moved.empty()) return out;
    // All rewrites go in one transaction, so either every moved line gets its new place or none
    // does.
    transaction t;
    for (size_t j : moved)
        run(QStringLiteral("UPDATE recipe_2 SET \"Order\" = ? WHERE key_id = ? AND \"Order\" <> ?"),
            {int(j), out[j].key, int(j)});
    t.commit();
    return out;
}

bool store_recipe_page(short key, const QString& title, const QString& body) {
    const QString name = trim_blanks(title);
    QString text = trim_blanks(body);
    // A body that is empty after trimming stores the help text, so no stored page is empty.
    if (text.isEmpty()) text = recipe_help_text();
    // An update that finds no row changes none; a blank title keeps the stored name.
    QSqlQuery q = run(QStringLiteral("UPDATE recipe_1 SET r_body = ?, "
                                     "r_name = CASE WHEN ? = '' THEN r_name ELSE ? END "
                                     "WHERE key_id = ?"),
                      {text, name, name, key});
    // Only a matched key affects a row, which is what makes the result false for an unknown
    // recipe.
    return q.numRowsAffected() > 0;
}

void delete_recipe(short key) {
    // Both deletes share one transaction, so a recipe is never left without its lines or lines
    // without their recipe.
    transaction t;
    run(QStringLiteral("DELETE FROM recipe_1 WHERE key_id = ?"), {key});
    run(QStringLiteral("DELETE FROM recipe_2 WHERE r_ref = ?"), {key});
    t.commit();
}

void set_recipe_cat(short key, const QString& code) {
    run(QStringLiteral("UPDATE recipe_1 SET cat = ? WHERE key_id = ?"), {code, key});
}

QString get_ingred_name(short item) {
    const QVariant v =
        scalar(QStringLiteral("SELECT i.Item FROM items_1 i WHERE i.key_id = ?"), {item});
    // An invalid result gives an empty name rather than the text of a null value.
    return v.isValid() ? v.toString() : QString();
}

QString get_ttt(short item) {
    return ttt_text(get_ingred_name(item), get_status(item));
}

QString ttt_text(const QString& item_name, const QString& status) {
    const QString name = trim_blanks(item_name);
    // A name under two characters after trimming yields the status alone: "A" gives the status,
    // "Salt" gives "Salt - " plus the status.
    return name.size() < 2 ? status : name + QStringLiteral(" - ") + status;
}

std::optional<QString> recipe_name(short recipe_key) {
    const QVariant name =
        scalar(QStringLiteral("SELECT r_name FROM recipe_1 r1 WHERE r1.key_id = ?"), {recipe_key});
    if (!name.isValid()) return std::nullopt;
    return name.toString();
}

short insert_recipe(const QString& name, const QString& cat_code, const QString& body) {
    // The key is taken before the insert so it can be written explicitly and returned to the
    // caller.
    const short key = get_key_id(QStringLiteral("recipe_1"));
    run(QStringLiteral("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (?, ?, ?, ?)"),
        {key, name, body, cat_code});
    return key;
}

std::optional<ingred_row> ingred_of(short key) {
    QSqlQuery q = run(QStringLiteral("SELECT r.Item, r.Qty, r.Measure, r.comment, r.item_ref "
                                     "FROM recipe_2 r WHERE r.key_id = ?"),
                      {key});
    if (!q.next()) return std::nullopt;
    ingred_row r;
    r.key = key;
    r.item = q.value(0).toString();
    r.qty = q.value(1).toString();
    r.measure = q.value(2).toString();
    r.comment = q.value(3).toString();
    r.item_ref = short(q.value(4).toInt());
    return r;
}

namespace {
// An empty text is stored as a single blank instead of an empty string.
QString stored_text(const QString& v) {
    const QString t = trim_blanks(v);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}
} // namespace

QString stored_measure(const QString& measure) {
    // Trimming before the cut keeps leading blanks from using up the 20 characters; trimming after
    // removes blanks the cut leaves at the end.
    return trim_blanks(first_chars(trim_blanks(measure), 20));
}

bool update_ingred(short key, const ingred_fields& f) {
    // One statement whatever the columns: a column whose flag is 0 keeps its value.
    const auto text = [](const std::optional<QString>& v, bool measure) -> QVariant {
        if (!v) return QString();
        return stored_text(measure ? stored_measure(*v) : *v);
    };
    QSqlQuery q =
        run(QStringLiteral("UPDATE recipe_2 SET "
                           "Qty = CASE WHEN ? THEN ? ELSE Qty END, "
                           "Measure = CASE WHEN ? THEN ? ELSE Measure END, "
                           "Item = CASE WHEN ? THEN ? ELSE Item END, "
                           "comment = CASE WHEN ? THEN ? ELSE comment END, "
                           "item_ref = CASE WHEN ? THEN ? ELSE item_ref END "
                           "WHERE key_id = ?"),
            {f.qty.has_value(), text(f.qty, false), f.measure.has_value(), text(f.measure, true),
             f.item.has_value(), text(f.item, false), f.comment.has_value(), text(f.comment, false),
             f.item_ref.has_value(), f.item_ref.value_or(-1), key});
    return q.numRowsAffected() > 0;
}

short insert_ingred(short recipe, short item_ref, const ingred_row& t, short order) {
    const short key = get_key_id(QStringLiteral("recipe_2"));
    // The item name is trimmed but not turned into a blank when empty, unlike qty, measure and
    // comment.
    run(QStringLiteral(
            "INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
            "\"Order\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {key, recipe, item_ref, trim_blanks(t.item), stored_text(t.qty),
         stored_text(stored_measure(t.measure)), stored_text(t.comment), order});
    return key;
}

bool item_on_recipe(short item, short recipe) {
    // LIMIT 1 stops at the first matching line; a valid result means at least one exists.
    return scalar(QStringLiteral("SELECT 1 FROM recipe_2 WHERE item_ref = ? AND r_ref = ? LIMIT 1"),
                  {item, recipe})
        .isValid();
}

void store_line_orders(const std::vector<short>& keys) {
    transaction t;
    // Each key gets its index in the vector as its place; a key with no line updates nothing.
    for (size_t j = 0; j < keys.size(); ++j)
        run(QStringLiteral("UPDATE recipe_2 SET \"Order\" = ? WHERE key_id = ?"),
            {short(j), keys[j]});
    t.commit();
}

bool delete_ingred(short key) {
    const QVariant recipe =
        scalar(QStringLiteral("SELECT r_ref FROM recipe_2 WHERE key_id = ?"), {key});
    // An unknown key returns before any write or transaction is opened.
    if (!recipe.isValid()) return false;
    transaction t;
    run(QStringLiteral("DELETE FROM recipe_2 WHERE key_id = ?"), {key});
    // Renumbering inside the same transaction closes the gap the deleted line left, e.g. places 0,
    // 2 become 0, 1.
    lines_renumbered(short(recipe.toInt()));
    t.commit();
    return true;
}

short stock_item_for_name(const QString& typed) {
    QString name = typed;
    // Apostrophes go before trimming, so blanks they enclosed can end up at the ends and be
    // trimmed.
    name.remove(QLatin1Char('\''));
    name = trim_blanks(name);
    QString stem = name;
    // A lone "s" keeps its letter: only a stem of two or more characters loses a final s.
    if (stem.size() > 1 && stem.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) stem.chop(1);
    if (stem.isEmpty()) return -1;
    // The item named as typed first: "Eggs" finds Eggs before Egg.
    const QString items = QStringLiteral("items_1"), column = QStringLiteral("Item");
    std::vector<short> keys = keys_named(items, column, name);
    // For "Eggs" the stem "Egg" is searched and "Eggs" is skipped as equal to the typed name; for
    // "Egg" only "Eggs" is added.
    for (const QString& other : {stem, stem + QLatin1Char('s')})
        if (QString::compare(other, name, Qt::CaseInsensitive) != 0) {
            const std::vector<short> more = keys_named(items, column, other);
            keys.insert(keys.end(), more.begin(), more.end());
        }
    // The front key comes from the search by the typed name whenever that search found anything.
    return keys.empty() ? short(-1) : keys.front();
}

std::vector<std::pair<short, QString>> stock_items_beginning(const QString& prefix) {
    QString p = prefix;
    // Backslashes are doubled first so the escapes added for % and _ are not themselves escaped:
    // "50%_" becomes "50\%\_" before the trailing %.
    p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    p.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    p.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    QSqlQuery q = run(QStringLiteral("SELECT i1.key_id, i1.Item FROM items_1 i1 "
                                     "WHERE i1.Item LIKE ? ESCAPE '\\' "
                                     "ORDER BY i1.Item COLLATE NOCASE, i1.key_id"),
                      {p + QLatin1Char('%')});
    std::vector<std::pair<short, QString>> out;
    while (q.next())
        out.emplace_back(short(q.value(0).toInt()), q.value(1).toString());
    return out;
}

} // namespace pt

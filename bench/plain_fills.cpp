/*
 * Fills plain Qt widgets straight from SQL reads, so that they can be measured beside the
 * program's own list grid, stock tree and recipe tree. Each function reads with forward-only
 * queries on the connection it is given and builds every item itself. It keeps drawing suspended
 * while filling, by turning updates off or by hiding the widget. Pictures and icons are made once,
 * on the first call, and shared by later calls; the two tree fills return how many nodes they
 * made.
 */
#include "plain_fills.h"

#include "core/recipe_cats.h"
#include "platform/pictures.h"

#include <QHash>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace pt::bench {

void fill_plain(QTableWidget& table, short list, const QSqlDatabase& db) {
    // The three pictures are made on the first call only and shared by every later fill.
    static const QPixmap lit = pt::bitmap(179), box = pt::bitmap(122), cpn = pt::bitmap(117);
    // The %1 takes either "= ?" for one list or "> 0" for every list. Rows are sorted by item name
    // without case, then by key, so equal names keep a fixed order.
    static const QString sql = QStringLiteral(
        "SELECT g.key_id, g.Item, i.cat, g.\"Desc\", g.Qty, g.aisle, g.to_get, t.item_id, t.List, "
        "l.list_name, g.cpn, g.Created FROM groc_1 g JOIN tie t ON g.key_id = t.groc_id JOIN "
        "items_1 i ON i.key_id = t.item_id JOIN list_name l ON l.key_id = t.List WHERE t.List %1 "
        "ORDER BY g.Item COLLATE NOCASE, g.key_id");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A list of 0 or below reads every list: list 3 reads "t.List = ?" with 3 bound, and list 0
    // reads "t.List > 0".
    if (list > 0) {
        q.prepare(sql.arg(QStringLiteral("= ?")));
        q.addBindValue(list);
    } else {
        q.prepare(sql.arg(QStringLiteral("> 0")));
    }
    q.exec();
    // Every row is read before the table is touched, so the row count is set once. Each row keeps
    // five texts from select columns 1, 3, 4, 11 and 5: item, description, quantity, created and
    // aisle.
    std::vector<QStringList> rows;
    while (q.next())
        rows.push_back({q.value(1).toString(), q.value(3).toString(), q.value(4).toString(),
                        q.value(11).toString(), q.value(5).toString()});
    table.setUpdatesEnabled(false);
    table.clearContents();
    table.setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const QStringList& row = rows[size_t(r)];
        // The five texts go to columns 2, 3, 4, 6 and 7 in the order read, so created lands in
        // column 6 and aisle in column 7. Columns 0, 1 and 5 hold only pictures.
        const int cols[] = {2, 3, 4, 6, 7};
        for (int i = 0; i < 5; ++i)
            table.setItem(r, cols[i], new QTableWidgetItem(row[i]));
        for (const auto& [c, pic] : {std::pair{0, lit}, {1, box}, {5, cpn}}) {
            auto* it = new QTableWidgetItem;
            it->setData(Qt::DecorationRole, pic);
            table.setItem(r, c, it);
        }
        table.setRowHeight(r, 19);
    }
    table.setUpdatesEnabled(true);
}

int fill_plain_stock(QTreeWidget& t, const QSqlDatabase& db) {
    // Filled once, indexes 1 to 9. Folders use 1 when closed and 2 when open, and items use 5 to
    // 9.
    static QIcon icons[10];
    if (icons[1].isNull())
        for (int i = 1; i < 10; ++i)
            icons[i] = QIcon(pt::stock_tree_picture(i));
    // The tree is hidden while it fills, and shown again afterwards only if it was visible before.
    const bool shown = !t.isHidden();
    t.hide();
    t.clear();
    QHash<int, QTreeWidgetItem*> folder;
    QList<QTreeWidgetItem*> opened;
    QSqlQuery c(db);
    c.setForwardOnly(true);
    c.exec(QStringLiteral("SELECT c.key_id, c.cat_desc, c.Expand, (SELECT count(*) FROM "
                          "items_1 i WHERE i.cat = c.key_id) FROM cat c WHERE c.key_id > 0 "
                          "ORDER BY c.cat_desc COLLATE NOCASE"));
    while (c.next()) {
        auto* n = new QTreeWidgetItem(&t, QStringList{c.value(1).toString().trimmed()});
        // A folder opens only if its Expand flag is set and it holds at least one item, so an
        // empty folder flagged to expand stays closed.
        const bool open = c.value(2).toInt() && c.value(3).toInt();
        n->setIcon(0, icons[open ? 2 : 1]);
        folder.insert(c.value(0).toInt(), n);
        if (open) opened.append(n);
    }
    // OTHER is made after every category, so it comes last. It takes every item whose category key
    // has no folder.
    auto* other = new QTreeWidgetItem(&t, QStringList{QStringLiteral("OTHER")});
    int items = 0;
    QSqlQuery i(db);
    i.setForwardOnly(true);
    i.exec(QStringLiteral("SELECT key_id, Item, cat, Status FROM items_1 "
                          "ORDER BY Item COLLATE NOCASE"));
    while (i.next()) {
        // An item whose category key is not in folder goes under OTHER.
        auto* n = new QTreeWidgetItem(folder.value(i.value(2).toInt(), other),
                                      QStringList{i.value(1).toString().trimmed()});
        // Status is clamped into 5..9, so a status of 2 gets icon 5 and a status of 12 gets icon
        // 9.
        n->setIcon(0, icons[std::clamp(i.value(3).toInt(), 5, 9)]);
        ++items;
    }
    // Folders are expanded only after all their items are in.
    for (QTreeWidgetItem* n : opened)
        n->setExpanded(true);
    if (shown) t.show();
    // The folders, plus OTHER, plus the items: 12 folders and 300 items give 313.
    return int(folder.size()) + 1 + items;
}

int fill_plain_recipes(QTreeWidget& t, const QSqlDatabase& db) {
    static const QIcon folder_icon(pt::tab_picture(3)), recipe_icon(pt::tab_picture(1));
    t.setUpdatesEnabled(false);
    t.clear();
    QList<QTreeWidgetItem*> folders;
    // One folder is made for each code from 1 to recipe_cat_count before the read, so each recipe
    // can be hung under its folder by code.
    for (int code = 1; code <= recipe_cat_count; ++code) {
        auto* f = new QTreeWidgetItem(QStringList{recipe_cat_caption(code)});
        f->setIcon(0, folder_icon);
        folders.append(f);
    }
    QSqlQuery r(db);
    r.setForwardOnly(true);
    r.exec(QStringLiteral("SELECT r_name, key_id, cat FROM recipe_1 WHERE key_id > 0 "
                          "ORDER BY trim(r_name) COLLATE NOCASE"));
    int recipes = 0;
    while (r.next()) {
        const QString name = r.value(0).toString();
        const QString cat = r.value(2).toString();
        // The category is read as text. A blank, non-numeric or out-of-range code is clamped, so
        // "", "0" or "-4" go to folder 1 and "99" goes to the last folder.
        const int code = std::clamp(cat.trimmed().toInt(), 1, recipe_cat_count);
        auto* n = new QTreeWidgetItem(folders[code - 1], QStringList{name.trimmed()});
        n->setIcon(0, recipe_icon);
        ++recipes;
    }
    // The folders become top-level items in one call, after their children are in.
    t.addTopLevelItems(folders);
    t.setUpdatesEnabled(true);
    // Every folder counts, empty or not, plus one node for each recipe.
    return recipe_cat_count + recipes;
}

} // namespace pt::bench

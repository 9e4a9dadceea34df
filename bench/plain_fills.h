#pragma once
#include <QSqlDatabase>

class QTableWidget;
class QTreeWidget;

namespace pt::bench {

// The floors' plain fills, each from plain reads on a connection and into a plain Qt widget.

// The rows of a list (all lists below 1) read with one statement and shown in a plain table
// widget with the same pictures, texts and row heights as the grid, drawing suspended.
void fill_plain(QTableWidget& table, short list, const QSqlDatabase& db);

// The stock tree by category: the folders by name with their items under them, OTHER last, the
// same texts and pictures, the same folders opened. Gives the number of nodes.
int fill_plain_stock(QTreeWidget& tree, const QSqlDatabase& db);

// The recipe tree by category: the fifteen folders and the recipes under them, with the same
// texts and pictures, drawing suspended. Gives the number of nodes.
int fill_plain_recipes(QTreeWidget& tree, const QSqlDatabase& db);

} // namespace pt::bench

#pragma once
#include "core/tree_pane.h"

#include <QLabel>
#include <array>

namespace pt {

// The stock tree of the main window's left pane (TreeView1(0)), its floating buttons and its
// drag label, and the tree's own state.
class stock_tree : public tree_pane {
    Q_OBJECT

  public:
    stock_tree(frmmain& w, QWidget* parent);
    // The floating buttons and the drag label, made after the panes so that they stand above them.
    void make_floating(QWidget* parent);

    // ---- Hand-offs from the main window (the others are the tree pane's)
    void load(); // the pictures the window's load gives
    void set_page_colour(const QColor& c);
    void set_tabstops();
    void unload();

    // ---- Procedures
    void tv_load();                            // fills the tree: waits for the stock tree
    void sort_by_alpha();                      // waits for the stock tree
    void sort_by_cat();                        // waits for the stock tree
    void close_folders();                      // waits for the stock tree
    void tv_del_cat(const QString& cat_key);   // waits for the stock tree
    void tv_del_item(const QString& item_key); // waits for the stock tree

    // ---- Controls
    std::array<QLabel*, 3> flt_btn{};
    QLabel* drag_label_tree = nullptr;

    // ---- State
    bool tree_armed = false; // a mouse press on the tree may start a drag
};

} // namespace pt

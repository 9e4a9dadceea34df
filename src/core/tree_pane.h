#pragma once
#include "platform/tree_view.h"
#include <QObject>
#include <QTreeWidget>

namespace pt {

class main_frame;

// The node key of a stock category, stock item or recipe: the prefix and the key in four digits
// where key_str gives them, the plain digits above 9999, so that every record has its own node.
QString tree_key(const char* prefix, long key);

// What the two trees of the main window's left pane share: the tree control TreeView1(index),
// its place under the tab strip and its size.
class tree_pane : public QObject {
    Q_OBJECT

  public:
    using tree_type = tree_view;

    // ---- Hand-offs from the main window
    void set_text_size(short size);
    void place_below_toolbar(long a); // the top under the tab strip; a: the size's extra (px)
    void fit_height(long avail_px, long e);
    void fit_width(long tw);
    void set_tabstops();

    QTreeWidgetItem* selected_node() const;

    tree_type* TreeView1 = nullptr;

  protected:
    tree_pane(main_frame& w, QWidget* parent, int index, const QString& reader_name);
    main_frame& w_;
};

} // namespace pt

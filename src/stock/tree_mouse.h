#pragma once
#include <QObject>

class QTreeWidgetItem;
class QWidget;

namespace pt {

class main_frame;
struct item_link;

// What the mouse does on the two trees beyond selecting nodes: the drags that start at a tree
// (the proxy drag_label_tree), the drops on the trees and on the controls that end a drag, the
// status light of a stock item, and the floating buttons beside a clicked item.
class tree_mouse : public QObject {
    Q_OBJECT

  public:
    explicit tree_mouse(main_frame& w);
    // Takes the trees' mouse events and makes the drop targets and the floating buttons' events.
    void attach();

    void TreeView1_MouseDown(int index, int button, int shift, long x, long y);
    void TreeView1_MouseMove(int index, int button, int shift, long x, long y);
    void TreeView1_MouseUp(int index, int button, int shift, long x, long y);
    void TreeView1_DragDrop(int index, QWidget* source, long x, long y);
    void TreeView1_DragOver(int index, QWidget* source, long x, long y, int state);
    void flt_btn_Click(int index);
    void flt_btn_MouseMove(int index);

  private:
    // The status light of the pressed item: true when the click ends there.
    bool status_light(QTreeWidgetItem* node, long x);
    void tick(QTreeWidgetItem* node, const item_link& e, bool to_get);
    void floating_buttons(QTreeWidgetItem* node, long x0, long y0);

    main_frame& w_;
    bool press_committed_ = false; // the press committed the ingredient editors
};

// The left edge of the text of the selected node of TreeView1(tv_index), and the top of the stock
// tree's selected node's text, in twips in the trees' container; 0 without a selected node.
float get_indent(main_frame& w, int tv_index);
float get_topdent(main_frame& w);

// Makes a control on which a drag ends without a drop (the splitter, the page's scroll bar): a tree
// drag dropped there only disarms; a dragged ingredient line ends its drag.
void end_drag_target(main_frame& w, QWidget* target);

// Whether a drag's source is a stock item dragged from the stock tree: what the grid, the list
// manager and the recipe page take.
bool is_stock_item_drag(const QWidget* source);
// Whether it is a recipe dragged from the recipe tree.
bool is_recipe_drag(const QWidget* source);

} // namespace pt

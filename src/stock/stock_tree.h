#pragma once
#include "core/tree_pane.h"

#include <QLabel>
#include <array>

class QMenu;

namespace pt {

// The stock tree of the main window's left pane (TreeView1(0)), its floating buttons and its
// drag label, and the tree's own state. It also handles the events both trees share: node
// clicks, keys, focus, folders and label editing.
class stock_tree : public tree_pane {
    Q_OBJECT

  public:
    stock_tree(main_frame& w, QWidget* parent);
    // The floating buttons and the drag label, made after the panes so that they stand above them;
    // then the events of both trees are wired.
    void make_floating(QWidget* parent);

    // ---- Hand-offs from the main window (the others are the tree pane's)
    void load(); // the pictures the window's load gives
    void set_page_colour(const QColor& c);
    void set_tabstops();
    void unload();

    // ---- Procedures
    void tv_load(bool a_or_c); // fills the tree: alphabetic (true) or by category
    void sort_by_alpha();
    void sort_by_cat();
    void close_folders();
    // The category of a node key (a stock item's: the one it stands in), and a stock item; they
    // ask, delete and bring the tree up to date (stock/stock_edit).
    void tv_del_cat(const QString& cat_key);
    void tv_del_item(const QString& item_key);
    void new_cat(); // the name-entry window for a new category
    // A new category's node at its place by name, selected and in view.
    void add_cat_node(short key, const QString& name);
    // A stock item's node under its category (at the top level while the tree is flat), placed
    // by name, with its status code as picture and Tag; made when missing. A category whose node
    // is missing leaves it where it is. The node, or nullptr.
    QTreeWidgetItem* file_item_node(short item, const QString& name, short cat, short code);
    // A category folder left without items shows closed.
    void close_emptied(QTreeWidgetItem* cat);
    // Starts editing the label of the selected node of a tree.
    void start_label_edit(int index);
    // Shows the recipe of a recipe tree node on the page and keeps it as the recipe shown (a
    // click, a key, the find window, a new recipe). Refused by the database, the page, the recipe
    // kept and the tree's selection stay with the recipe shown, and the refusal goes on to the
    // caller. from_mouse: a click on the recipe shown only brings the page.
    void open_recipe(QTreeWidgetItem* node, bool from_mouse);

    // ---- Event handlers of TreeView1(index)
    void TreeView1_NodeClick(int index, QTreeWidgetItem* node);
    void TreeView1_KeyDown(int index, int& key_code, int shift);
    void TreeView1_KeyPress(int index, int& key_ascii);
    void TreeView1_KeyUp(int index, int& key_code, int shift);
    void TreeView1_LostFocus(int index, QWidget* now);
    void TreeView1_Validate(int index);
    void TreeView1_Expand(int index, QTreeWidgetItem* node);
    void TreeView1_Collapse(int index, QTreeWidgetItem* node);
    void TreeView1_MouseDown(int index, int button, int shift, long x, long y);
    void TreeView1_MouseUp(int index, int button, int shift, long x, long y);
    void TreeView1_BeforeLabelEdit(int index, QTreeWidgetItem* node, bool& cancel);
    void TreeView1_DblClick(int index);
    void TreeView1_AfterLabelEdit(int index, QTreeWidgetItem* node, bool& cancel,
                                  QString& new_string);

    // ---- Controls
    std::array<QLabel*, 3> flt_btn{};
    QLabel* drag_label_tree = nullptr;

    // ---- State
    bool tree_armed = false;  // a mouse press on the tree may start a drag
    bool MouseUp_off = false; // a tree drag has started: the next node click only clears it
    QTreeWidgetItem* hit_node = nullptr;
    long down_x = 0, down_y = 0;

  private:
    void sort_by(bool alpha);
    tree_view* tree(int index) const;
    void wire_events(int index);
    void set_status_text(const QString& text);
    QString category_status(const QTreeWidgetItem* node) const;
    void set_popup_states(const QTreeWidgetItem* node);
    void set_folder_picture(int index, QTreeWidgetItem* node, bool open);
    void after_label_edit(int index, QTreeWidgetItem* node, bool& cancel, QString& new_string);
    void rename_category(QTreeWidgetItem* node, const QString& n, bool& cancel);
    void rename_item(QTreeWidgetItem* node, const QString& n, bool& cancel);

    bool filling_ = false; // tv_load is building the tree: folder events store nothing
};

} // namespace pt

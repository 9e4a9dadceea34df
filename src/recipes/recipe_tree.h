#pragma once
#include "core/tree_pane.h"

namespace pt {

// The recipe tree of the main window's left pane: TreeView1(1).
class recipe_tree : public tree_pane {
    Q_OBJECT

  public:
    recipe_tree(frmmain& w, QWidget* parent);

    // ---- Hand-offs from the main window (the others are the tree pane's)
    void unload();

    // ---- Procedures
    void recip_load();                         // fills the tree: waits for the recipe tree
    void new_rcp();                            // the name-entry window for a new recipe
    void recip_del(const QString& recipe_key); // waits for the recipe tree
};

} // namespace pt

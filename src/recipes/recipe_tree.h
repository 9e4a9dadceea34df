#pragma once
#include "core/tree_pane.h"

namespace pt {

// The recipe tree of the main window's left pane: TreeView1(1). By category it holds the fifteen
// fixed folders with their recipes; alphabetic, the recipes alone.
class recipe_tree : public tree_pane {
    Q_OBJECT

  public:
    recipe_tree(main_frame& w, QWidget* parent);

    // ---- Hand-offs from the main window (the others are the tree pane's)
    void unload();

    // ---- Procedures
    // Builds the tree, flat and alphabetic when n_or_c, and selects the recipe on the page.
    void recip_load(bool n_or_c);
    void recip_load(); // in the sort order in hand
    // Files the recipe under the category code "01" to "15" and shows it.
    void mv_rcp(const QString& rcat_to, long r_id_tmp);
    // Deletes the recipe with its lines after a question; on return r_temp holds the recipe
    // shown in its place, when there is one.
    void recip_del(short& r_temp);
    void new_rcp(); // the name-entry window for a new recipe

    // The node of a recipe, or nullptr.
    QTreeWidgetItem* recipe_node(long key) const;
    // The recipe key of the selected node, or 0 when no recipe node is selected.
    short selected_recipe() const;
};

} // namespace pt

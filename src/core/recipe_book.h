#pragma once
#include "core/tree_pane.h"

namespace pt {

// The recipe tree as the parts below the recipes ask it: the stock tree, which handles the events
// both trees share, and the find and move windows. The recipe tree implements it; the main window
// hands it down.
class recipe_book : public tree_pane {
  public:
    // Builds the tree in the sort order in hand and selects the recipe on the page.
    virtual void recip_load() = 0;
    // Files the recipe under the category code "01" to "15" and shows it.
    virtual void mv_rcp(const QString& rcat_to, long r_id_tmp) = 0;
    // Deletes the recipe with its lines after a question; on return r_temp holds the recipe
    // shown in its place, when there is one.
    virtual void recip_del(short& r_temp) = 0;
    // The node of a recipe, or nullptr.
    virtual QTreeWidgetItem* recipe_node(long key) const = 0;
    // The recipe key of the selected node, or 0 when no recipe node is selected.
    virtual short selected_recipe() const = 0;
    // The selection goes back to the recipe shown (arcp): a choice the database refused leaves
    // the tree marking the recipe on the page, or nothing when no node stands for it.
    virtual void select_shown() = 0;

  protected:
    using tree_pane::tree_pane;
};

} // namespace pt

#pragma once
#include "core/recipe_book.h"

namespace pt {

// The recipe tree of the main window's left pane: TreeView1(1). By category it holds the fifteen
// fixed folders with their recipes; alphabetic, the recipes alone.
class recipe_tree : public recipe_book {
    Q_OBJECT

  public:
    recipe_tree(main_frame& w, QWidget* parent);

    // ---- Hand-offs from the main window (the others are the tree pane's)
    void unload();

    // ---- Procedures
    // Builds the tree, flat and alphabetic when n_or_c, and selects the recipe on the page.
    void recip_load(bool n_or_c);
    void recip_load() override; // in the sort order in hand
    void mv_rcp(const QString& rcat_to, long r_id_tmp) override;
    void recip_del(short& r_temp) override;
    void new_rcp(); // the name-entry window for a new recipe

    QTreeWidgetItem* recipe_node(long key) const override;
    short selected_recipe() const override;
    void select_shown() override;
};

} // namespace pt

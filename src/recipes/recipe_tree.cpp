#include "recipe_tree.h"

#include "core/new_item_rcp.h"

namespace pt {

recipe_tree::recipe_tree(frmmain& w, QWidget* parent)
    : tree_pane(w, parent, 1, QStringLiteral("Recipes")) {
    TreeView1->hide();
}

void recipe_tree::unload() {}

void recipe_tree::recip_load() {}
void recipe_tree::new_rcp() {
    new_item_rcp::open(w_, 2);
}
void recipe_tree::recip_del(const QString&) {}

} // namespace pt

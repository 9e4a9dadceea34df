#include "stock_tree.h"

#include "core/shared.h"
#include "platform/pictures.h"

namespace pt {

stock_tree::stock_tree(frmmain& w, QWidget* parent)
    : tree_pane(w, parent, 0, QStringLiteral("Stock")) {}

void stock_tree::make_floating(QWidget* parent) {
    for (int i = 0; i < 3; ++i) {
        flt_btn[i] = named(new QLabel(parent), indexed("flt_btn", i));
        flt_btn[i]->hide();
    }
    flt_btn[0]->setAccessibleName(QStringLiteral("Edit"));
    flt_btn[1]->setAccessibleName(QStringLiteral("Add to list"));
    flt_btn[2]->setAccessibleName(QStringLiteral("Delete"));
    drag_label_tree = named(new QLabel(parent), QStringLiteral("drag_label_tree"));
    drag_label_tree->hide();
}

void stock_tree::load() {
    for (int i = 0; i < 3; ++i)
        flt_btn[i]->setPixmap(bitmap(147 + i));
}

void stock_tree::set_page_colour(const QColor& c) {
    paint_page(flt_btn[1], c);
    paint_page(flt_btn[0], c);
}

void stock_tree::set_tabstops() {
    tree_pane::set_tabstops();
    for (QLabel* b : flt_btn)
        click_focus_only(b);
}

void stock_tree::unload() {}

void stock_tree::tv_load() {}
void stock_tree::sort_by_alpha() {}
void stock_tree::sort_by_cat() {}
void stock_tree::close_folders() {}
void stock_tree::tv_del_cat(const QString&) {}
void stock_tree::tv_del_item(const QString&) {}

} // namespace pt

/*
 * Runs the window that moves the selected recipe to another recipe category, or the selected stock
 * item to another stock category, chosen by g().move_mode (0 for recipes). The constructor lays
 * the controls out in twips and then calls Form_Initialize, Form_Load and Form_Activate in that
 * order. Form_Load fills the list and keeps the selected node in node_ only when it can be moved.
 * OK hands node_ and the chosen category to mv_rcp or mv_item.
 */
#include "move_item.h"

#include "core/app_state.h"
#include "core/artwork.h"
#include "core/main_frame.h"
#include "core/recipe_book.h"
#include "core/recipe_cats.h"
#include "core/shared.h"
#include "core/ui_font.h"
#include "platform/modal.h"
#include "platform/pictures.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "stock/stock_edit.h"
#include "stock/stock_store.h"
#include "stock/stock_tree.h"

namespace pt {

move_item::move_item(main_frame& w) : QDialog(&w), w_(w) {
    setObjectName(QStringLiteral("move_item"));
    setWindowTitle(QStringLiteral("Move Item"));
    setWindowIcon(app_icon());

    Label1 = named(new QLabel(this), QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    Label1->setBuddy(Combo1);
    connect(Combo1, &QComboBox::currentTextChanged, this, [this] { Combo1_Change(); });
    Command1 = {command_button(this, QStringLiteral("OK"), 0, [this] { Command1_Click(0); }),
                command_button(this, QStringLiteral("CANCEL"), 1, [this] { Command1_Click(1); })};
    Command1[0]->setDefault(true);

    set_tw_geometry(Label1, 330, 120, 2670, 525);
    set_tw_geometry(Combo1, 270, 765, 2895, 315);
    set_tw_geometry(Command1[0], 315, 1335, 1380, 360);
    set_tw_geometry(Command1[1], 1710, 1335, 1380, 360);
    set_tw_width(this, 3420);
    set_tw_height(this, 1965);
    setFixedSize(size());

    Form_Initialize();
    Form_Load();
    Form_Activate();
}

void move_item::open(main_frame& w) {
    move_item m(w);
    // The window is shown only when movable() holds; otherwise it is destroyed unshown when the
    // call returns.
    if (m.movable()) exec_modal(m);
}

bool move_item::recipe_mode() const {
    return g().move_mode == 0;
}

void move_item::Form_Initialize() {
    const tree_pane& tree =
        recipe_mode() ? static_cast<tree_pane&>(w_.rtree()) : static_cast<tree_pane&>(w_.stock());
    const QTreeWidgetItem* node = tree.selected_node();
    setWindowTitle(QStringLiteral("Move ") + (node ? node->text(0).trimmed() : QString()));
}

void move_item::Form_Load() {
    const bool recipes = recipe_mode();
    if (recipes) {
        // Codes 1 to recipe_cat_count are added in order, so list index i stands for code i+1, as
        // Command1_Click uses it.
        for (int code = 1; code <= recipe_cat_count; ++code)
            Combo1->addItem(recipe_cat_caption(code));
    } else {
        // "OTHER" carries category key 0, and each stock category carries its own key as item
        // data.
        Combo1->addItem(QStringLiteral("OTHER"), 0);
        for (const stock_cat& c : categories_by_name())
            Combo1->addItem(c.name, c.key);
    }
    // Nothing is chosen at first, so Combo1_Change leaves OK disabled until a category is picked.
    Combo1->setCurrentIndex(-1);
    Combo1_Change();

    QTreeWidgetItem* node = recipes ? w_.rtree().selected_node() : w_.stock().selected_node();
    const QString key = tree_view::key_of(node);
    // A top-level node, or one whose key lacks the prefix, leaves node_ null, so OK then only
    // closes.
    if (node && node->parent() &&
        key.startsWith(recipes ? QLatin1String("rcp") : QLatin1String("ite"))) {
        node_ = node;
        Label1->setText(QStringLiteral("Move ") + node->text(0) + QStringLiteral(" from ") +
                        node->parent()->text(0) + QStringLiteral(" category to:"));
        Combo1->setAccessibleName(Label1->text());
    }
}

void move_item::Form_Activate() {
    // Font size 9 stays 9; every other setting gives 10.
    const int size = g().fnt_hld == 9 ? 9 : 10;
    for (QWidget* c : std::initializer_list<QWidget*>{Label1, Combo1, Command1[0], Command1[1]})
        c->setFont(ui_font(size));
}

void move_item::Combo1_Change() {
    Command1[0]->setEnabled(!Combo1->currentText().trimmed().isEmpty());
}

void move_item::Command1_Click(int index) {
    const int chosen = Combo1->currentIndex();
    if (index == 0 && chosen >= 0 && node_) {
        if (recipe_mode()) {
            // Example: the third entry, index 2, moves the recipe to recipe_cat_code(3).
            w_.rtree().mv_rcp(recipe_cat_code(chosen + 1), tree_view::number_of(node_));
        } else {
            // The item the window names is the one moved, whatever was pressed last.
            g().cur_item = short(tree_view::number_of(node_));
            mv_item(w_, short(Combo1->itemData(chosen).toInt()));
        }
    }
    close();
}

} // namespace pt

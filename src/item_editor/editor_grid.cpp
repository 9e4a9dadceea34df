#include "editor_grid.h"

#include "lists/list_grid.h"

#include <QToolButton>

namespace pt {

std::unique_ptr<list_grid> make_editor_grid(main_frame& w, QWidget* window) {
    auto grid = std::make_unique<list_grid>(w, window, true);
    list_grid* g = grid.get();
    for (int i = 0; i < 2; ++i) {
        QToolButton* t = g->Cmd_ShowCol[size_t(i)];
        // The part wires its toggles to the main window's View commands, which store the choice;
        // in the editor a toggle shows or hides its group here only, with no list the toggles
        // do nothing (the grid is hidden).
        QObject::disconnect(t, &QToolButton::clicked, g, nullptr);
        QObject::connect(t, &QToolButton::clicked, g, [g, i](bool ticked) {
            if (!g->Listview1->isVisible()) return;
            g->col_show(i, !ticked);
            g->Listview1->set_TopRow(0);
            g->Listview1->raise();
        });
    }
    return grid;
}

} // namespace pt

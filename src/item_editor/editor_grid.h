#pragma once
#include <memory>

class QWidget;

namespace pt {

class main_frame;
class list_grid;

// The item editor's grid is a second instance of the shopping-list grid part (in_editor): its
// grid, header strip, column toggles, splitter and cell editors stand in the editor's window. The
// column toggles act on this grid alone and store nothing.
std::unique_ptr<list_grid> make_editor_grid(main_frame& w, QWidget* window);

} // namespace pt

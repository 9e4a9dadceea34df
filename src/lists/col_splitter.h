#pragma once
#include <QObject>
#include <array>

class QFrame;

namespace pt {

class frmmain;
class list_grid;

// The drag state of the column grip, one for the process: the main window's grip and the item
// editor's twin fill it at their mouse-down (the editor is modal, so they never drag at once).
struct sprtr_state {
    bool sprtr_drag_on = false; // the grip follows the pointer
    long sprtr_x0 = 0;          // the pointer at mouse-down: grip Left + X within the grip
    // At mouse-down: 0 the grip's Left; 1 the width of columns 0 to 2; 2 the boundary's position;
    // 3 the width of the leading block's columns right of column 2. Positions beyond 16 bits stay
    // whole here.
    std::array<long, 4> sprtr_lims{};
    long desc_col_w = 0; // the pending width of column 2
    long qty_col_w = 0;  // the pending width of the Description column
};
sprtr_state& sprtr();

// The grip at the right edge of a grid's column 2 (listheader_sprtr[0]): dragging it moves that
// edge, the Description column taking up the difference. While the button is down a second grip
// (listheader_sprtr[1]) and the drag line FrmSprtr follow the pointer within limits that depend
// on the text size; the columns change on release.
class col_splitter : public QObject {
    Q_OBJECT

  public:
    // The main window's grid gets the mouse handlers; the item editor's grid only the drag line
    // and sprtr_drag, its window handling the grip's mouse with its own limits.
    col_splitter(frmmain& w, list_grid& grid);

    // Places the moving grip, the drag line and the Description caption for pointer X x within
    // the grip, and computes the pending widths for it.
    void sprtr_drag(long x);

    void listheader_sprtr_MouseDown(int index, int button, int shift, long x, long y);
    void listheader_sprtr_MouseMove(int index, int button, int shift, long x, long y);
    void listheader_sprtr_MouseUp(int index, int button, int shift, long x, long y);

    QFrame* FrmSprtr = nullptr; // the drag line down the grid, shown while a drag runs

  private:
    long column_sum(int first, int last) const;

    frmmain& w_;
    list_grid& grid_;
    long sprtr_last_x = 0;      // the pointer's X within the grip at the last accepted position
    bool sprtr_edit_on = false; // a row was being edited when the drag began
};

} // namespace pt

#pragma once
#include <QObject>
#include <array>

class QFrame;

namespace pt {

class main_frame;
class list_grid;

// The drag state of a grid's column grip.
struct sprtr_state {
    bool sprtr_drag_on = false; // the grip follows the pointer
    long sprtr_x0 = 0;          // the pointer at mouse-down: grip Left + X within the grip
    // At mouse-down: 0 the grip's Left; 1 the width of the columns up to the grip; 2 the
    // boundary's position; 3 the width of the columns from the grip to the one that takes up
    // the difference, and the one after it. Positions beyond 16 bits stay whole here.
    std::array<long, 4> sprtr_lims{};
    long desc_col_w = 0; // the pending width of the column left of the grip
    long qty_col_w = 0;  // the pending width of the column that takes up the difference
};

// The grip at the right edge of a grid's lead column (listheader_sprtr[0]; Item in the main
// window, the list name in the item editor): dragging it moves that edge, the Description column
// taking up the difference. Each grid has its own grip and drag state. While the button is down a
// second grip (listheader_sprtr[1]) and the drag line FrmSprtr follow the pointer within limits
// that depend on the text size; the columns change on release.
class col_splitter : public QObject {
    Q_OBJECT

  public:
    col_splitter(main_frame& w, list_grid& grid);

    const sprtr_state& state() const { return state_; }
    // The pending widths take the columns' widths as they stand (twips).
    void note_widths();

    // Places the moving grip, the drag line and the Description caption for pointer X x within
    // the grip, and computes the pending widths for it.
    void sprtr_drag(long x);

    void listheader_sprtr_MouseDown(int index, int button, int shift, long x, long y);
    void listheader_sprtr_MouseMove(int index, int button, int shift, long x, long y);
    void listheader_sprtr_MouseUp(int index, int button, int shift, long x, long y);

    QFrame* FrmSprtr = nullptr; // the drag line down the grid, shown while a drag runs

  private:
    long column_sum(int first, int last) const;
    int lead_col() const;
    int taker_col() const;

    sprtr_state state_;
    main_frame& w_;
    list_grid& grid_;
    long sprtr_last_x = 0;      // the pointer's X within the grip at the last accepted position
    bool sprtr_edit_on = false; // a row was being edited when the drag began
};

} // namespace pt

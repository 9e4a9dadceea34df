#pragma once
#include "platform/flex_grid.h"
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <array>

namespace pt {

class frmmain;
class col_splitter;

// The shopping-list grid: Listview1, its header strip and column toggles, and the row overlay
// (the edit and delete buttons, the cell editors and their spin and date buttons). The main
// window has one; the item editor will have its own (in_editor).
class list_grid : public QObject {
    Q_OBJECT

  public:
    using grid_type = flex_grid;

    list_grid(frmmain& w, QWidget* parent, bool in_editor);
    // The row overlay. The main window makes it after the recipe page and the edge lines, so that
    // it stands above them; the item editor's grid makes it at once.
    void make_overlay(QWidget* parent);

    bool in_editor() const { return in_editor_; }

    // ---- Hand-offs from the main window
    void load(); // the pictures, columns and toggles the window's load gives
    void set_page_colour(const QColor& c);
    void set_text_size(short size); // cells, editors, row buttons and the header strip
    void fit_toggles(short size);   // the column toggles, once the header strip is placed
    void place_below_toolbar(long a,
                             long b); // tops under the tab strip; a, b: the size's extras (px)
    void fit_height(long avail_px, long e);
    void place_show_col_toggles();
    void set_column_widths(bool cpn_shown, bool aisle_shown); // the load's column widths
    void set_header_widths();                                 // the load's header label widths
    void set_row_tooltips(bool list);                         // list rows or ingredient lines
    void set_tabstops();
    void unload();

    // ---- Procedures
    void lv_edit_off(); // closes the row editors, storing their values: waits for the row overlay
    // Hides every floating editor of the grid and the recipe page. The grid's part waits for the
    // row overlay.
    void hide_line();
    // The overlay's edit and delete buttons; over the grid they wait for the row overlay.
    void imgedit_Click();
    void imgScratch_Click();
    void set_btn_size(); // sizes the spin buttons for the text size: waits for the row overlay

    // Whether the grid shows its vertical scroll bar.
    bool lv_vscroll() const;
    // Applies the state of column group col (0 coupon and expiry, 1 aisle) after its toggle
    // changed; flag: the group is now hidden. The main grid also stores the preference and sets
    // the View menu's caption.
    void col_show(int col, bool flag);
    // Shows the optional header pieces of the shown groups.
    void set_hdr_vis();
    // Places the main window's column toggles at the grid's right edge.
    void set_toggle_pos();
    // Main grid: shares the free width between Item and Description.
    void set_col_widths();
    // Main grid: Item and Description take half of their combined width each.
    void even_cols();
    // Main grid: lays the header strip over the columns.
    void set_headers();
    // Main grid: after a size change, aligns the row editors and the ingredient editors.
    void lv_resize();

    // ---- Controls
    grid_type* Listview1 = nullptr;
    std::array<QPushButton*, 4> listheader{};
    std::array<QFrame*, 5> listheader_lbl{};
    std::array<QLabel*, 5> listheaderlbl{};
    std::array<QFrame*, 2> listheader_sprtr{};
    std::array<QToolButton*, 2> Cmd_ShowCol{}; // check boxes drawn as toggle buttons
    QFrame* frmEditDel = nullptr;
    QLabel* imgedit = nullptr;
    QLabel* imgScratch = nullptr;
    QLineEdit* desc_brdr = nullptr;
    QLineEdit* qty_brdr = nullptr;
    QLineEdit* aisle_brdr = nullptr;
    QLineEdit* dp_brdr = nullptr;
    QFrame* dp_frame = nullptr;
    QLabel* chck_box = nullptr;
    QFrame* cpn_bkgrnd = nullptr;
    QFrame* cpn_brdr = nullptr;
    QLabel* dtp_btn = nullptr;
    std::array<QLabel*, 2> qty_btn{};
    std::array<QLabel*, 2> aisle_btn{};
    QCalendarWidget* MonthView1 = nullptr;
    QLineEdit* Text2 = nullptr;

    col_splitter* sprtr = nullptr; // the grip between Item and Description, with its drag line

    // ---- State
    short top_add = 0; // the spin buttons' extra offset

  private:
    // The columns of a role in this grid (the item editor's has two more before Description).
    int desc_col() const { return in_editor_ ? 5 : 3; }
    int cpn_col() const { return desc_col() + 2; }
    int aisle_col() const { return desc_col() + 4; }
    bool shown(int col) const { return Cmd_ShowCol[size_t(col)]->isChecked(); }
    // The grid's left edge plus the left of a column, in twips.
    long col_x(int col);
    // The width of a header piece that reaches the grid's right edge: over the scroll bar when
    // there is one, less the edge.
    long last_piece_width(long w);

    frmmain& w_;
    bool in_editor_;
};

} // namespace pt

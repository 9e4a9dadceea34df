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
#include <optional>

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
    // ---- The row overlay (list_grid_overlay.cpp)
    // Ends in-place editing: a changed description is stored, then every row editor is hidden.
    void lv_edit_off();
    // Hides every floating editor: the row overlay while the grid is shown, else the recipe
    // page's ingredient editors.
    void hide_line();
    // Sizes the spin and date buttons for the text size; returns the tick box's offset (twips).
    short set_btn_size();
    // Opens the overlay on the grid's current row, scrolled into view (main grid).
    void show_l_line();
    // Places, fills and shows the overlay over the current row; tick_offset from set_btn_size.
    void lv_show_line(short tick_offset);
    // A row's buy-it light and tick, and the row array's copy of the flag.
    void light_row(int row, bool to_get);
    // Delete removes the current entry; Up and Down move the overlay a row.
    void lv1_keyhandler(int key_code);
    bool overlay_open() const { return desc_brdr && desc_brdr->isVisible(); }
    // The list entry the open overlay edits, -1 when none.
    short edit_key() const { return edit_key_; }
    // The overlay's edit and delete buttons, for the grid's row or the recipe page's open line.
    void imgedit_Click();
    void imgScratch_Click();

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
    short top_add = 0;     // the spin buttons' extra offset
    long lv_edit_row = -1; // the grid row the overlay was opened on

  private:
    // ---- The overlay's controls and the grid's mouse and keys
    void wire_overlay();
    void wire_grid_events();
    void Listview1_MouseDown(int button, int shift, long x, long y);
    void Listview1_MouseUp(int button, int shift, long x, long y);
    void Listview1_KeyUp(int key_code);
    // The row editors' writes, each to the entry captured when the overlay opened.
    void text_changed(QLineEdit* editor, int col);
    void desc_commit();
    void chck_box_click();
    void dtp_btn_click();
    void date_picked(const QDate& d);
    void dp_brdr_commit();
    void spin(bool qty, int index);
    void spin_released(bool qty);
    void editor_key_up(QLineEdit* editor, int key_code);
    // The coupon of a grid row on or off: the entry and the row's cells; the expiry shown, or
    // nothing when the entry is gone.
    std::optional<QString> set_coupon(int row, short key, bool on);
    // Every row's item cell in normal weight (and black with plain), the current row kept.
    void unbold_items(bool plain);
    void hide_overlay_controls();
    void status_of_row(int row);
    bool eventFilter(QObject* o, QEvent* e) override;
    int qty_col() const { return desc_col() + 1; }
    int date_col() const { return desc_col() + 3; }

    short edit_key_ = -1;     // the entry the overlay edits
    bool row_marked_ = false; // a right press marked a row: its release opens the popup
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

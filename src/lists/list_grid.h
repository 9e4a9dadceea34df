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
    void
    lv_edit_off();    // closes the row editors, storing their values: waits for the shopping lists
    void hide_line(); // hides every floating editor of the grid and the recipe page: waits for the
                      // shopping lists
    void set_col_widths(); // fits the columns to the grid: waits for the shopping lists
    void set_headers();    // lays the header strip over the columns: waits for the shopping lists
    void set_hdr_vis(
        bool show); // shows the header pieces of the shown columns: waits for the shopping lists
    void set_btn_size(); // sizes the spin buttons for the text size: waits for the shopping lists
    void lv_resize();    // refits the grid after a size change: waits for the shopping lists
    void even_cols();    // shares the Item and Description widths: waits for the shopping lists
    // Shows or hides column toggle i's column, with the View menu's caption and the preference:
    // waits for the shopping lists.
    void col_show(bool loading, int i, bool shown);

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

    // ---- State
    long desc_col_w = 0, qty_col_w = 0; // the Description and Quantity widths at a splitter press
    short top_add = 0;                  // the spin buttons' extra offset

  private:
    frmmain& w_;
    bool in_editor_;
};

} // namespace pt

#pragma once
#include "lists/grid_columns.h"
#include "lists/row_sink.h"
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
#include <memory>
#include <optional>

namespace pt {

class main_frame;
class col_splitter;
struct entry_row;
struct app_error;

// How a grid is built: its columns, what receives its rows' edits, and whose window it stands in.
struct grid_setup {
    column_map columns = main_columns();
    // The sink the grid hands every edit to; nullptr: the grid makes its own, a store_sink in
    // the main window, a collecting_sink in the item editor.
    row_sink* sink = nullptr;
    // The item editor's grid: its toggles act on itself alone, its rows have no edit and delete
    // buttons, and it holds its own rows while the change notice tells of others' changes.
    bool in_editor = false;
};

// A shopping-list grid: Listview1, its header strip and column toggles, the row overlay (the edit
// and delete buttons, the cell editors and their spin and date buttons), its row array and its
// column grip. The main window has one; the item editor has its own.
//
// Building one:
//   - the main window's: list_grid(w, parent, false): main_columns() and a store_sink, which
//     writes every edit through the entry store at once and tells the change notice; the grid
//     follows the notice.
//   - the item editor's: list_grid(w, parent, true): editor_columns() (on-list box, hover light,
//     list name, light, buy-it box, Description, Qty, coupon, expiry, aisle) and a
//     collecting_sink whose `ed_array` holds the pending rows until OK (pending() gives it);
//     nothing reaches the database and the grid does not follow the notice.
//   - any other: list_grid(w, parent, grid_setup{columns, &my_sink, in_editor}).
// Fill it with fill() (entry rows) or set_rows() plus its cells; nothing outside the grid walks
// its rows: row_count(), row_at() and row_of_entry() answer for them.
class list_grid : public QObject {
    Q_OBJECT

  public:
    using grid_type = flex_grid;

    list_grid(main_frame& w, QWidget* parent, bool in_editor);
    list_grid(main_frame& w, QWidget* parent, grid_setup setup);
    ~list_grid() override;

    const column_map& columns() const { return cols_; }
    row_sink& sink() { return *sink_; }
    // The item editor's pending rows, when the grid collects them itself.
    collecting_sink* pending() { return collected_.get(); }

    // ---- The row array
    int row_count() const { return int(rows_.size()); }
    // Row r of the array; a default row (entry -1) beyond it.
    grid_row row_at(int r) const;
    // The grid row of an entry, -1 when no row holds it.
    int row_of_entry(short entry) const;
    // Fills the grid with entries (each row on its list) as lv_load shows them; list: the list
    // they are of, below 1 for every list.
    void fill(short list, const std::vector<entry_row>& entries);
    // Replaces the row array without touching the cells: a grid that writes its own cells (the
    // item editor's rows for lists that lack the item). The cells as they stand are what a row
    // taken off its list and put back shows again.
    void set_rows(std::vector<grid_row> rows);
    // No rows at all.
    void clear_rows();
    // Moves the grid's cursor to the row of an entry; false when no row holds it.
    bool select_entry(short entry);
    // Picks the row of an entry, scrolled into view, its item bold in red.
    void mark_entry(short entry);
    // The mark a right click left on the picked row goes.
    void drop_row_mark();

    // ---- The entry the user picked
    // The main grid's current row, for the user, is the entry picked last: a row clicked, moved
    // to by the keys, or opened for editing. It is kept by the entry's key, so that a refill, a
    // resize, a column shown or hidden or a text size, which move the grid's cursor for their own
    // work, leave it as it is; once they are done the cursor comes back to it, the row highlighted
    // while the grid has the focus. Without one (none picked, its entry gone, another list shown)
    // no cell is current, and Delete, Edit item and Remove item act on nothing; after its entry
    // is removed, the arrows go on from where its row was. The item editor's grid keeps none: its
    // rows need not hold an entry.
    short picked_entry() const { return picked_row() < 0 ? short(-1) : pick_.entry; }
    // The grid row of the picked entry, -1 when there is none.
    int picked_row() const { return row_of_entry(pick_.entry); }
    // Picks an entry and opens its row's editors, scrolled into view (an entry just added).
    void open_entry(short entry);
    // The row height for a text size (twips).
    static long row_height(short fnt);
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
    void set_column_widths(bool cpn_shown, bool aisle_shown); // the load's column widths
    void set_header_widths();                                 // the load's header label widths
    void set_row_tooltips(bool list);                         // list rows or ingredient lines
    void set_tabstops();
    void unload(); // stores the open row's editors as leaving the row does

    // ---- Procedures
    // ---- The row overlay (list_grid_overlay.cpp)
    // Ends in-place editing: a changed description is stored, then every row editor is hidden.
    void lv_edit_off();
    // What the row's description and date editors hold and the database has not taken goes, and
    // the row closes showing what is stored. Reads and stores nothing: the database may be held.
    void drop_row();
    // Hides every floating editor: the row overlay while the grid is shown, else the recipe
    // page's ingredient editors.
    void hide_line();
    // Sizes the spin and date buttons for the text size; returns the tick box's offset (twips).
    short set_btn_size();
    // Opens the overlay on the row the user works on, scrolled into view: the picked row in the
    // main grid, the cursor's row in the item editor's.
    void show_l_line();
    // Lays the open row's editors over its cells again after the columns changed, without leaving
    // the row: what they hold, the focus and its caret stay. A column hidden takes its editors
    // with it (the caret in one goes to the description), a column shown brings its own.
    void relay_row();
    // Places, fills and shows the overlay over the current row; tick_offset from set_btn_size.
    void lv_show_line(short tick_offset);
    // A row's buy-it light and tick, and the row array's copy of the flag.
    void light_row(int row, bool to_get);
    // A row's on-list box and the row array's copy (the item editor's grid). Taken off, the row
    // shows nothing of an entry; put on, it shows its entry as filled when it had one, else a
    // fresh entry to buy.
    void show_on_list(int row, bool on);
    // Delete removes the picked entry; Up and Down move the overlay a row.
    void lv1_keyhandler(int key_code);
    bool overlay_open() const { return desc_brdr && desc_brdr->isVisible(); }
    // Whether a row is open in the editors.
    bool row_open() const { return editing_; }
    // Whether c is the grid or a control of its row overlay that takes the focus: where the user
    // works in the grid.
    bool holds(const QWidget* c) const;
    // Editors open over the entry's row show what its cells hold now (another window stored
    // the entry).
    void refresh_overlay(short entry);
    // The list entry the open overlay edits, -1 when none.
    short edit_key() const { return editing_ ? edit_key_ : short(-1); }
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
    // The sharing columns take px pixels each.
    void set_shared_widths(int px);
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
    // The expiry date's calendar: built when it first drops down (most openings of an overlay
    // never show it), null until then.
    QCalendarWidget* MonthView1 = nullptr;
    QLineEdit* Text2 = nullptr;

    col_splitter* sprtr = nullptr; // the grip between Item and Description, with its drag line

    // ---- State
    short top_add = 0;     // the spin buttons' extra offset
    long lv_edit_row = -1; // the grid row the overlay was opened on

  private:
    void build(QWidget* parent);
    void follow_notice();
    // ---- What the change notice tells
    void entries_ticked(const std::vector<short>& entries, bool to_get);
    void entries_removed(const std::vector<short>& entries);
    void entry_added(short entry);
    void entry_changed(short entry);
    void item_renamed(short item, const QString& name);
    // After rows came or went: the widths follow a scroll bar that came or went.
    void refit_after(bool had_scroll_bar);
    // ---- Rows
    struct row_look {
        QFont text, date;
        QPixmap lit, unlit, ticked, unticked, cpn, no_cpn, on_list;
    };
    row_look look() const;
    // The cells, pictures and format of grid row r for an entry; the row array's row for it.
    grid_row fill_row(int r, const entry_row& e, const row_look& l);
    // The cells of row r that show what an entry holds, where they differ.
    void refresh_row(int r, const entry_row& e);
    // What a reader reads for a picture cell: what it is and the state its row shows ("Buy it:
    // yes", "On Weekly list: no"); nothing for a cell without a picture or of text.
    QString cell_name(int r, int c) const;
    int col(col_role role) const { return cols_.col_of(role); }

    // ---- The overlay's controls and the grid's mouse and keys
    void wire_overlay();
    void wire_grid_events();
    void Listview1_MouseDown(int button, int shift, long x, long y);
    void Listview1_MouseUp(int button, int shift, long x, long y);
    void Listview1_KeyUp(int key_code);
    // The arrows, Page Up and Down, Home and End on the grid move the pick; false for other keys.
    bool Listview1_KeyDown(int key_code);
    // ---- The pick
    void pick_row(int r);
    // The row scrolled into view when it is not.
    void bring_into_view(int r);
    // The cursor back on the pick, and the highlight, once the procedure at work is done.
    void settle_later();
    void settle();
    // The row editors' writes, each to the row captured when the overlay opened.
    void text_changed(QLineEdit* editor, col_role role);
    void desc_commit();
    void chck_box_click();
    void dtp_btn_click();
    // The calendar, built on first use.
    QCalendarWidget* calendar();
    void hide_calendar();
    void date_picked(const QDate& d);
    void dp_brdr_commit();
    void spin(bool qty, int index);
    void spin_released(bool qty);
    void editor_key_up(QLineEdit* editor, int key_code);
    // The coupon of a grid row on or off: the sink and the row's cells; the expiry shown, or
    // nothing when the sink refused it.
    std::optional<QString> set_coupon(int row, bool on);
    // The row the open overlay edits, -1 when none (or its entry's row is gone).
    int edit_row() const;
    // Every row's item cell in normal weight (and black with plain), the current row kept.
    void unbold_items(bool plain);
    void hide_overlay_controls();
    // The row's editors hidden and the row shown plain, storing nothing.
    void close_row();
    void status_of_row(int row);
    bool eventFilter(QObject* o, QEvent* e) override;

  signals:
    // A click on a row of the item editor's grid, whatever it changed.
    void row_clicked(int row);

  private:
    // The pick, by entry key. Once its entry is removed, the entries either side mark where its
    // row was, by key as the pick is, so that a refill leaves that place where it was.
    struct pick_place {
        short entry = -1;  // the entry the user picked, -1 none
        short before = -1; // once it is removed: the nearest entry above its row that stays
        short after = -1;  // and the nearest below
    };
    pick_place pick_;
    void set_pick(short entry) { pick_ = {entry, -1, -1}; }
    // The row that took the removed pick's place (the row count when it was the last), -1 when
    // nothing marks a place.
    int removed_pick_row() const;
    bool settling_ = false;   // a settle() is on its way
    bool editing_ = false;    // the overlay edits row lv_edit_row (entry edit_key_)
    short edit_key_ = -1;     // the entry the overlay edits, below 1 for a row without one
    bool row_marked_ = false; // a right press marked a row: its release opens the popup
    bool closing_ = false;    // the program ends: refusals are not told
    // A failed write, told to the user; a refusal while the program ends is not.
    void report(const app_error& e);
    bool shown(int group) const { return Cmd_ShowCol[size_t(group)]->isChecked(); }
    // The sum of the widths of columns first to last (twips).
    long width_of(int first, int last) const;
    // The grid's left edge plus the left of a column, in twips.
    long col_x(int col);
    // The width of a header piece that reaches the grid's right edge: over the scroll bar when
    // there is one, less the edge.
    long last_piece_width(long w);
    // The Qty caption, before the coupon header.
    void place_qty_caption();

    main_frame& w_;
    bool in_editor_;
    column_map cols_;
    std::unique_ptr<row_sink> own_sink_;
    std::unique_ptr<collecting_sink> collected_;
    row_sink* sink_ = nullptr;
    std::vector<grid_row> rows_; // the row array (lv_array): row r of the grid is rows_[r]
    // Rows given by set_rows as they stood then, with the texts of their cells (of a row with a
    // stored entry: only such a row shows them again).
    struct loaded_row {
        grid_row row;
        std::vector<QString> texts;
    };
    std::vector<loaded_row> loaded_;
    short shown_list_ = -1; // the list the rows are of: 0 every list, -1 none
};

} // namespace pt

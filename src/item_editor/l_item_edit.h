#pragma once
#include "core/item_editor_opener.h"
#include "item_editor/item_store.h"
#include "lists/row_sink.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace pt {

class main_frame;
class list_grid;
class flex_grid;
class line_ctl;

// The item editor: a new stock item, or a stock item with its entry on every shopping list, or an
// ingredient's item taken into stock. Name and category at the top, below them a grid with a row
// per list (a row per entry where a list holds the item more than once). The window reads the
// database when it opens and keeps every change in its controls and in ed_array; OK writes them.
class l_item_edit : public QDialog {
    Q_OBJECT

  public:
    l_item_edit(main_frame& w, item_edit_request r);
    ~l_item_edit() override;

    // Opens the editor over the main window, which it blocks until it closes; the result.
    static int open(main_frame& w, item_edit_request r);

    // What the window was opened with; the mode does not change while it is open.
    const item_edit_request& request() const { return req_; }

    // ---- Procedures
    // The caption for the mode: item_str the item's name, rcp_str a recipe's.
    void caption_updt(const QString& item_str, const QString& rcp_str);
    // Closes the cell editors of the edited row; OK takes the focus when it can.
    void lv_edit_off();
    // Removes every hover light and restores the default pointer.
    void add_lite_off();
    // The status light and words: with_data from the stored status, else from the row table
    // (which also enables OK).
    void lite_updt(bool with_data);

    // Marks the rows on their lists as renamed when the item's name differs from the loaded one.
    void rename_mark();
    // The name as OK would store it is free for this item; else says so and resets the name box.
    bool name_validate();
    // The category chosen differs from the one the item had at load (compared by key).
    bool category_changed() const;

    // ---- Events
    void Form_Activate();
    void txt_item_Change();
    // Tab and Enter move on; an apostrophe typed is refused with a message. Whether the key is
    // dropped.
    bool txt_item_KeyPress(QKeyEvent* e);
    void Combo1_Click();
    void Combo1_KeyPress(QKeyEvent* e);
    void CmdNewCat_Click();
    void Listview1_MouseMove(const QPoint& at);
    void Command1_Click(int index);

    // ---- The row table: one row per grid row, kept by the grid's collecting sink: the entry
    // (below 1 none), the list, the stock item, the on-list state (0 to buy, 1 on the list, 2 not
    // on it), the coupon (1 set), the pending change (0 none, 1 modified, 2 renamed, 3 add,
    // 4 remove) and the values edited.
    std::vector<pending_row>& ed_array() { return grid_pending().ed_array; }
    const std::vector<pending_row>& ed_array() const;
    long edit_row = -1;   // the grid row being edited
    short load_cat = -1;  // the category at load (mode 0: the one to pre-select), -1 none
    short ed_top_add = 0; // the coupon box's offset in the cell editors (twips)
    short hover_row = -1; // the cell last under the pointer
    short hover_col = -1;
    bool add_lite_clear = false; // the hover lights are cleared
    bool lv_editing = false;     // nothing sets it

    // ---- Controls
    std::array<QLabel*, 3> Label1{}; // 0 "Stock category:", 2 "Stock item:"
    QLineEdit* txt_item = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* CmdNewCat = nullptr;
    QFrame* frmCreateList = nullptr;
    QPlainTextEdit* txtCreateList = nullptr;
    QLabel* lblNote = nullptr;
    QLineEdit* txtActive = nullptr; // the frame around the light
    QLabel* lite = nullptr;
    QLabel* lblActive = nullptr;
    std::array<line_ctl*, 4> Line1{};
    std::array<QPushButton*, 2> Command1{}; // 0 OK, 1 CANCEL
    // The grid part: Listview1, its header strip, column toggles, splitter and cell editors.
    list_grid& grid() { return *grid_; }
    flex_grid* Listview1 = nullptr;

    // Closes the window; the main window, usable again, is made the active one.
    void done(int r) override;

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void build_controls();
    void Form_Load();
    void set_tabstops();
    // A grid row's height and its text cells' font.
    void row_format(int row, long height, const QFont& text);
    // The grid's rows made anew: each formatted and filled by fill_row, the view told once.
    void fill_grid(int rows, const std::function<void(int row)>& fill_row);
    void size_for_text(short fnt);
    void show_no_lists();
    void lay_out_grid(int lists);
    void fill_unlisted(bool grey);
    void fill_listed();
    void name_unlisted();
    void fill_categories();
    void refill_categories(short select_key);
    void show_grid_tip(const QPoint& global);
    void size_header(short fnt);
    void paint_row(int row, const QColor& back);
    void set_status(int picture, const QString& words);
    collecting_sink& grid_pending() const;
    // What OK stores: the name, the category and the rows with a change.
    item_commit collected(bool fresh) const;
    // The views follow what OK stored.
    void tell_committed(const item_commit& c, const item_committed& stored);

    class category_list;

    main_frame& w_;
    item_edit_request req_;
    category_list* categories_ = nullptr; // the category box's entries
    std::unique_ptr<list_grid> grid_;
    std::vector<list_row> lists_;    // the grid's lists, in the table's order
    std::vector<entry_row> entries_; // the item's entries, by list
};

} // namespace pt

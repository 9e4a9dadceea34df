#pragma once
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QWidget>
#include <vector>

namespace pt {

class main_frame;

// The list manager: a small modeless window owned by the main window with one row per shopping
// list (a lamp lit for the list the grid shows), an "All" row with two lists or more, or a single
// "Create a shopping list" row and a notice when there is none. A click shows that list in the
// grid; a stock item dragged from the stock tree and dropped on a row goes onto that list, or,
// on "All", to the item editor where the user picks the lists.
class list_list : public QWidget {
    Q_OBJECT

  public:
    explicit list_list(main_frame& owner);
    ~list_list() override;

    // Builds the rows from the lists; rows 1 and up must be unloaded first (list_clear).
    void list_fill();
    // Unloads rows 1 and up; row 0 stays.
    void list_clear();
    // Adds the stock item in hand (cur_item) to the list, or opens the item editor for 0.
    void drop_handle(short list_id);
    // Lights the lamp of the list shown, of "All" while all lists are shown.
    void set_list(short list_id);
    // The rows of a list take its new name.
    void name_rows(short list_key, const QString& name);
    // Every row takes the page colour.
    void set_page_colour(const QColor& c);

    // ---- Event handlers
    void Form_Load();
    void Form_Unload();
    void lbl_list_Click(int index);
    void pct_list_Click(int index);
    void lbl_list_DragDrop(int index, QWidget* source, long x, long y);
    void lbl_list_DragOver(int index, QWidget* source, long x, long y, int state);
    void txtCreateList_Click();
    void VScroll1_Change();

    short drop_list = 0; // read by the item editor after a drop on "All"

    // ---- Controls (row i is element i of each array; element 0 is the window's own)
    std::vector<QFrame*> frm_list;
    std::vector<QLabel*> pct_list;
    std::vector<QLabel*> lbl_list;
    QFrame* frmCreateList = nullptr;
    QLabel* txtCreateList = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusBar1_panel = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void make_row(int i);
    void choose_row(int index, bool label);
    void paint_row(int index, const QColor& c);
    void light(int index, bool lit);
    void place_row(int i, int v);
    QString tag(int index) const;

    main_frame& w_;
    bool unloaded_ = false;
};

// The list manager while it is open, else nullptr.
list_list* list_manager();
// Opens the list manager, modeless and owned by the main window, or brings the open one forward.
list_list& show_list_manager(main_frame& owner);

} // namespace pt

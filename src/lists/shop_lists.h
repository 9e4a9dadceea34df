#pragma once
#include <QAction>
#include <QDateTime>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <optional>
#include <vector>

namespace pt {

class main_frame;
struct clear_result;
struct entry_row;
struct new_entry;

// The shopping lists: the list menu, filling the grid, adding and removing list entries, the list
// operations, clearing a list, and the panel that offers to create a list when there is none.
class shop_lists : public QObject {
    Q_OBJECT

  public:
    shop_lists(main_frame& w, QWidget* parent);

    // ---- Hand-offs from the main window
    void set_page_colour(const QColor& c);
    void set_text_size(short size);
    void set_tabstops();
    void unload();

    // ---- The grid and the Lists menu
    // Rebuilds the Lists menu and fills the grid for alist; with no list, shows the panel.
    void set_mnu_lists();
    // After a list was made or deleted: rebuilds the Lists menu and shows list_no as the user's
    // choice (show_list); with no list left, shows the panel and keeps -1.
    void set_mnu_lists(short list_no);
    // Fills the grid with the entries of a list, of all lists for a key below 1.
    void lv_load(short list_no);
    // The user's choice of the list to show (all lists for a key below 1): kept as the shown
    // list and for the next start, and the grid filled with it. Refused by the database, it
    // leaves everything as it was.
    void show_list(short list_no);
    // Lays the no-lists panel over the grid; with show, also paints and shows it.
    void set_CreateList(bool show);

    // ---- List entries
    // Makes a list entry (all rows or none; its description and aisle trimmed) and tells the
    // change notice; on the shown list its row opens for editing. new_item: the caller has just
    // made the stock item itself.
    void add_item(const new_entry& e, bool new_item);
    // Removes a list entry and tells the change notice (every view follows it, the stock tree
    // whatever hndl_tv says).
    void groc_del(short groc_key_id, bool from_lie = false, bool hndl_tv = true);
    // True when the item is already on the list and the user chose not to add another.
    bool chck_item(short item_id, short list_id);
    // Adds a stock item to the shown list, asking first about a duplicate.
    void stock_to_list(short i_i_id_tmp);
    // The same for a stock tree node's key ("item" and four digits); other keys do nothing.
    void stock_to_list(const QString& item_key);
    // Makes the grid row of an entry current; false when no row holds it.
    bool set_row(short groc_id);
    void Listview1_DragDrop(QWidget* source, long x, long y);

    // ---- List operations
    void new_list();
    void rename_list();
    void list_del();
    void lst_clr_dlg(); // the clear-list window
    // 1 unticks every entry of the shown list, 2 deletes its unticked entries, 3 all its entries.
    void clear_list(short clr_type);

    // ---- Controls
    QFrame* frmCreateList = nullptr;
    QLabel* txtCreateList = nullptr;

  private:
    // The Lists menu from the lists, the shown list ticked; false when no list exists (alist is
    // then -1 and the panel lies over the grid).
    bool build_list_menu();
    // lv_load's work on the window, from the entries read and the name of the list marked
    // active (none for all lists or a list that is gone).
    void lv_fill(short list_no, const std::vector<entry_row>& entries,
                 const std::optional<QString>& name);
    // add_item's work, which raises app_error.
    void add_entry(const new_entry& e, bool new_item);
    // Tells the change notice what a clear or a list's deletion did.
    void tell_cleared(const clear_result& r, bool unticked);

    main_frame& w_;
    // The Lists menu: each list's entry by list key (an index in mnu_list_list), and the entry
    // ticked for the shown list, so that a fill changes two entries and not every one.
    QHash<short, int> entry_of_;
    QPointer<QAction> ticked_;
};

} // namespace pt

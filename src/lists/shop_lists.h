#pragma once
#include <QFrame>
#include <QLabel>
#include <QObject>

namespace pt {

class frmmain;

// The shopping lists: the list menu, filling the grid, the list operations, and the panel that
// offers to create a list when there is none.
class shop_lists : public QObject {
    Q_OBJECT

  public:
    shop_lists(frmmain& w, QWidget* parent);

    // ---- Hand-offs from the main window
    void set_page_colour(const QColor& c);
    void set_text_size(short size);
    void set_tabstops();
    void unload();

    // ---- Procedures
    void set_mnu_lists(); // builds the list menu and fills the grid: waits for the shopping lists
    void lv_load(short list_key);   // fills the grid with a list: waits for the shopping lists
    void new_list();                // waits for the shopping lists
    void list_del();                // waits for the shopping lists
    void rename_list();             // waits for the shopping lists
    void lst_clr_dlg();             // the clear-list window: waits for the shopping lists
    void set_CreateList(bool show); // the create-list panel: waits for the shopping lists
    void stock_to_list(const QString& item_key); // waits for the shopping lists
    void groc_del(short entry_key);              // waits for the shopping lists

    // ---- Controls
    QFrame* frmCreateList = nullptr;
    QLabel* txtCreateList = nullptr;

  private:
    frmmain& w_;
};

} // namespace pt

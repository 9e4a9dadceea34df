#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "recipes/recipe_store.h"

namespace pt {

class frmmain;

// Asks for the name of a new shopping list, recipe or stock category and creates the row on OK.
// The load reads the main window's name_dlg_mode; category openers call set_category_mode next.
class new_item_rcp : public QDialog {
    Q_OBJECT

  public:
    explicit new_item_rcp(frmmain& w);
    // Sets the main window's name_dlg_mode (1 a list, 2 a recipe) and shows the window modally.
    static void open(frmmain& w, short mode);
    // Tells that another list carries the name: a new list and a renamed one are refused alike.
    static void list_name_refused(const QString& name, QWidget* parent);
    // Asks for a new stock category over owner (the main window when null); the main window's
    // new_cat_hld then holds its key, or -1 when none was created.
    static void open_category(frmmain& w, QWidget* owner = nullptr);

    void Form_Load();
    void Form_Activate();
    // Category mode, as the category openers prepare it; resets the main window's new_cat_hld.
    void set_category_mode();
    void Text1_Change();
    void Command1_Click(int index);

    short list_rcp_cat = 1; // 1 a shopping list, 2 a recipe, 3 a stock category

    std::array<QLabel*, 2> Label1{};
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QLabel*, 2> Picture1{};
    std::array<QPushButton*, 2> Command1{};

  protected:
    void changeEvent(QEvent* e) override;
    void reject() override; // Escape and the close box act as CANCEL

  private:
    void load_icon(const QString& file, bool hide_when_missing);
    void centre_buttons();
    void ok_list();
    void ok_recipe();
    void ok_category();
    QString stripped_name();
    int preselected_category() const;

    frmmain& w_;
    bool closing_ = false;
};

} // namespace pt

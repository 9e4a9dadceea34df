#pragma once
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>

namespace pt {

// The clear-list window: untick the buy-it entries of the shown list, delete its unticked
// entries, delete all its entries, or delete the list. The work is handed to clear_list (modes
// 1 to 3) and list_del.
class lst_clr_dlg : public QDialog {
    Q_OBJECT

  public:
    lst_clr_dlg(QWidget* owner, std::function<void(short)> clear_list,
                std::function<void()> list_del);

    void Form_Load();
    void Form_Activate();
    void Command1_Click(int index);

    std::vector<QRadioButton*> Option1; // 0 to 3
    std::vector<QPushButton*> Command1; // 0 OK, 1 CANCEL

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    std::function<void(short)> clear_list_;
    std::function<void()> list_del_;
};

} // namespace pt

#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>

class QTreeWidgetItem;

namespace pt {

class main_frame;

// The move window: moves the selected stock item (move_mode -1) or recipe (move_mode 0) to the
// category chosen from Combo1.
class move_item : public QDialog {
    Q_OBJECT

  public:
    explicit move_item(main_frame& w);
    // Opens the window modally for the move_mode set; a selection that is not a movable node
    // closes it as it loads, so it is not shown.
    static void open(main_frame& w);

    void Form_Initialize();
    void Form_Load();
    void Form_Activate();
    void Combo1_Change();
    void Command1_Click(int index);

    bool movable() const { return node_ != nullptr; }

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QPushButton*, 2> Command1{};

  private:
    bool recipe_mode() const;
    main_frame& w_;
    QTreeWidgetItem* node_ = nullptr; // the node the window names and moves
};

} // namespace pt

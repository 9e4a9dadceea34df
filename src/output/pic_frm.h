#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace pt {

// The print setup window: the order, buy-it only, one or two columns and the type size of a
// printed list, each stored at once; PRINT and PREVIEW print or preview the shown list. Modeless
// and without owner: it stays usable beside the main window and beside the list preview.
class pic_frm : public QDialog {
    Q_OBJECT

  public:
    // `main` is the main window, which owns the previews that PREVIEW opens.
    explicit pic_frm(QWidget* main);
    // Shows the window, or brings the open one forward.
    static pic_frm* open(QWidget* main);

    void Form_Load();
    void Option2_Click(int index);
    void OptionCol_Click(int index);
    void Check1_Click();
    void ComboSize_Click();
    void set_layout_pic();
    void Command1_Click(int index);

    QLabel* Picture1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QWidget* Picture3 = nullptr;
    std::array<QRadioButton*, 3> Option2{};
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QWidget* Picture2 = nullptr;
    std::array<QRadioButton*, 2> OptionCol{};
    QComboBox* ComboSize = nullptr;
    std::array<QLabel*, 2> Label1{}; // element 1 only
    std::array<QPushButton*, 3> Command1{};

  private:
    QWidget* main_;
};

} // namespace pt

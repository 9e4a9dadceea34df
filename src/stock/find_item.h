#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <vector>

namespace pt {

class main_frame;

// The find window: stock items by part of their name, or recipes by part of their title, walked
// one hit at a time in the matching tree; a recipe hit opens on the recipe page.
class find_item : public QDialog {
    Q_OBJECT

  public:
    explicit find_item(main_frame& w);
    // Opened modal (the toolbar, the popup's find), or modeless with an option preset (the Tools
    // menu); a modeless window already open is brought forward with the option.
    static void open_modal(main_frame& w);
    static void open_modeless(main_frame& w, int option);

    void Form_Load();
    void Text1_Change();
    void Option1_Click(int index);
    void Command1_Click(int index);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QWidget* Picture1 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<QPushButton*, 2> Command1{};
    QLabel* Label2 = nullptr;

  private:
    bool stock() const { return Option1[0]->isChecked(); }
    void find_now();
    void find_next();
    // Selects the hit's node and shows it; false when the hit's node is gone.
    bool show_hit(short key, bool first);
    QString found_text(size_t position) const;

    main_frame& w_;
    std::vector<short> hits_;
    size_t position_ = 0;
};

} // namespace pt

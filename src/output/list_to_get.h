#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <vector>

namespace pt {

// The export options: whether a list export takes only the entries marked buy-it.
class list_to_get : public QDialog {
    Q_OBJECT

  public:
    explicit list_to_get(QWidget* owner);
    // Shows the window modally over its owner; the answer listtoget: 0 cancelled, 1 buy-it
    // entries only, 2 all entries.
    static short ask(QWidget* owner);

    void Form_Load();
    void Command1_Click(int index);

    QCheckBox* Check1 = nullptr;
    std::vector<QPushButton*> Command1; // 0 OK, 1 CANCEL
    // Any close but OK (CANCEL, Escape, the window manager's close) cancels the export.
    short listtoget = 0;
};

} // namespace pt

#pragma once
#include <QDialog>
#include <QLabel>

namespace pt {

// The about window: the product artwork, an invitation and a label that opens the help page.
// Its owner shows it modally; it has no button of its own (Escape or the close box closes it).
class frmhelpabout : public QDialog {
    Q_OBJECT

  public:
    explicit frmhelpabout(QWidget* owner);

    void Label3_Click();

    QLabel* Picture1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
};

} // namespace pt

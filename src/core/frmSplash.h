#pragma once
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

namespace pt {

// The window in front of the main window while it loads: the product's pictures, a progress bar
// that stays at its start and the rights notice. It holds no logic; the start-up shows and closes
// it.
class frmSplash : public QFrame {
    Q_OBJECT

  public:
    frmSplash();

    QLabel* Image1; // banner: basket and name
    QLabel* Image2; // a shopping list
    QLabel* Image3; // a recipe card
    QProgressBar* ProgressBar1;
    QLabel* lblCopyright;
};

} // namespace pt

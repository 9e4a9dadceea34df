#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <vector>

namespace pt {

// The notice shown before an export that a virus scanner may interrupt the hand-over; its tick
// box switches the notice off for good (prefs "av_warn").
class anti_vrs : public QDialog {
    Q_OBJECT

  public:
    explicit anti_vrs(QWidget* owner);
    // Shows the notice modally over its owner.
    static void show_notice(QWidget* owner);

    void Form_Load();
    void OKButton_Click();
    // However the window closes (OK, its close box, Escape), a ticked box is stored.
    void done(int r) override;

    std::vector<QLabel*> Label1;
    QCheckBox* Check1 = nullptr;
    QPushButton* OKButton = nullptr;
};

} // namespace pt

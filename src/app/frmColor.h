#pragma once
#include <QAbstractButton>
#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <vector>

namespace pt {

class frmmain;

// The page colour window: four swatches in frames of the four page colours, two shapes framing
// the swatch in force, and OK. A choice takes effect at once through set_color; there is no cancel.
class frmColor : public QDialog {
    Q_OBJECT

  public:
    explicit frmColor(frmmain& owner);

    void Form_Load();
    void frm_color_Click(int index);
    void color_Click(int index);
    void OKButton_Click();

    std::vector<QFrame*> frm_color;
    std::vector<QAbstractButton*> color;
    QFrame* Shape1;
    QFrame* Shape2;
    QPushButton* OKButton;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void choose(int index);
    void frame_shapes(int index);

    frmmain& owner_;
};

} // namespace pt

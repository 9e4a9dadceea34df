/*
 * Builds the about dialog on a white background: the banner picture, a caption shrunk until it
 * fits, a label that acts as a link to the help page, and a word-wrapped description, all placed
 * in twips and then locked to a fixed size. The link label keeps the callback it is given at
 * construction and calls it on a left click released inside it, or on Return, Enter or Space while
 * it has focus. Here that callback is Label3_Click, which opens the help with the dialog as the
 * parent. Any step that reads a label's size has to follow that label's geometry call.
 */
#include "frmhelpabout.h"

#include "core/artwork.h"
#include "core/help.h"
#include "core/ui_font.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

namespace pt {

namespace {
// A label that acts like a link: pointing hand, a click or Enter/Space from the keyboard activates
// it, and it shows the focus so that keyboard users can find it.
class link_label : public QLabel {
  public:
    // StrongFocus lets both Tab and a click give the label focus, so the keyboard can reach it.
    link_label(const QString& text, QWidget* parent, std::function<void()> activate)
        : QLabel(text, parent), activate_(std::move(activate)) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The release must be of the left button and inside the label, so pressing and then
        // dragging off the label does not activate it.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) activate_();
    }
    // Return, Enter and Space activate the label. Any other key goes to QLabel, so keys the label
    // does not use are handled as for any label.
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            activate_();
            break;
        default:
            QLabel::keyPressEvent(e);
        }
    }
    // The dotted frame is drawn over the normal painting, and only while the label has focus. It
    // uses the text colour, and the -1 adjustment keeps its right and bottom edges inside the
    // widget.
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (!hasFocus()) return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.drawRect(contentsRect().adjusted(0, 0, -1, -1));
    }

  private:
    std::function<void()> activate_;
};

// The design's width was measured with a narrower face: step the size down until the caption fits.
void fit_width(QLabel* l) {
    // The size drops by 0.25 pt at a time while the text is wider than the label. It stops at 6 pt
    // even if the text still does not fit. For example, 8.25 pt text that first fits at 7.75 pt
    // takes two steps.
    QFont f = l->font();
    while (f.pointSizeF() > 6 && QFontMetricsF(f).horizontalAdvance(l->text()) > l->width())
        f.setPointSizeF(f.pointSizeF() - 0.25);
    l->setFont(f);
}

// With autofill on, the label paints the white Window colour it takes from the dialog's palette.
QLabel* white_label(const QString& text, QWidget* parent, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAutoFillBackground(true);
    return l;
}
} // namespace

frmhelpabout::frmhelpabout(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmhelpabout"));
    setWindowTitle(QStringLiteral("Pantrova"));
    setWindowIcon(app_icon());
    setFont(ui_font(8.25));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Pantrova"));
    set_tw_geometry(Picture1, 300, 225, 7185, 3075);
    Picture1->setPixmap(banner_art(Picture1->size(), devicePixelRatioF()));

    Label2 = white_label(QStringLiteral("For more information visit"), this, "Label2");
    set_tw_geometry(Label2, 300, 3480, 1755, 240);
    // This must follow the geometry call, since fit_width measures against the label's current
    // width.
    fit_width(Label2);

    Label3 = new link_label(QStringLiteral("Pantrova help page"), this, [this] { Label3_Click(); });
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAutoFillBackground(true);
    Label3->setAccessibleDescription(QStringLiteral("Opens the help page"));
    QFont link = font();
    link.setUnderline(true);
    Label3->setFont(link);
    QPalette link_pal = Label3->palette();
    // The label looks like a link by using the palette's Highlight colour as its text colour,
    // together with the underlined font.
    link_pal.setColor(QPalette::WindowText, link_pal.color(QPalette::Highlight));
    Label3->setPalette(link_pal);
    set_tw_geometry(Label3, 315, 3795, 1755, 240);

    Label1 = white_label(QStringLiteral("Pantrova 0.1 \u2014 a grocery and recipe organiser."),
                         this, "Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    set_tw_geometry(Label1, 285, 4380, 1845, 585);

    // The size is in twips, like every geometry here; setFixedSize then locks the size that these
    // two calls set.
    set_tw_width(this, 7785);
    set_tw_height(this, 5070);
    setFixedSize(size());
}

void frmhelpabout::Label3_Click() {
    open_help(this);
}

} // namespace pt

/*
 * Shows a small dialog for choosing the page view's background colour from four schemes. Each
 * scheme is a frame of its colour holding a swatch button. A click on the frame or the swatch, or
 * Enter on a swatch, goes through choose, which moves the two marker shapes around that swatch,
 * checks it alone and passes the scheme at once to the owner's set_color. Form_Load colours the
 * frames and marks the scheme in force. The event filter turns frame clicks and arrow keys into
 * the same choices and focus moves.
 */
#include "frmColor.h"

#include "core/app_state.h"
#include "core/artwork.h"
#include "app/frmmain.h"
#include "core/shared.h"
#include "core/ui_font.h"
#include "platform/guards.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pt {

namespace {
// Number of swatches; indexes 0 to 3 are passed to page_colour and, as the chosen scheme, to
// set_color.
constexpr int k_colours = 4;
const char* const k_names[k_colours] = {"White", "Pink", "Green", "Blue"};

// A swatch: a small page of its colour with a few lines of text on it. Being a button gives it
// focus, Space and a checked state that screen readers announce.
class swatch : public QAbstractButton {
  public:
    swatch(QWidget* parent, QColor fill) : QAbstractButton(parent), fill_(fill) {
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // One pixel smaller than the widget, so the outline's right and bottom edges fall inside
        // it.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.fillRect(rect(), fill_);
        p.setPen(QColor(150, 150, 150));
        for (int i = 1; i <= 3; ++i) {
            // Three grey lines at the quarter heights, the last one shortened by a third of the
            // width like the end of a paragraph. For a 36 pixel swatch, r is 35 high and the lines
            // lie at y = 8, 17 and 26.
            const int y = r.top() + r.height() * i / 4;
            p.drawLine(r.left() + 6, y, r.right() - 6 - (i == 3 ? r.width() / 3 : 0), y);
        }
        p.setPen(QColor(96, 96, 96));
        p.drawRect(r);
        if (hasFocus()) { // drawn always, not only after Tab as some styles do
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(r.adjusted(3, 3, -3, -3));
        }
    }

  private:
    QColor fill_;
};

QFrame* selection_shape(QWidget* parent, const char* name) {
    auto* s = new QFrame(parent);
    s->setObjectName(name);
    s->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette pal = s->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    s->setPalette(pal);
    // The shapes only mark the choice; clicks go to the frame and swatch beneath.
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    s->setAccessibleName(QStringLiteral("Current colour"));
    return s;
}
} // namespace

frmColor::frmColor(frmmain& owner) : QDialog(&owner), owner_(owner) {
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(QStringLiteral("Page view background colors"));
    setWindowIcon(app_icon());
    setFont(ui_font(8.25));

    for (int i = 0; i < k_colours; ++i) {
        const QString name = QString::fromLatin1(k_names[i]);
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("frm_color[%1]").arg(i));
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setAccessibleName(name);
        frame->setToolTip(name);
        // Frames start 16 pixels in and lie 80 apart, at 16, 96, 176 and 256, each 64 square.
        set_tw_geometry(frame, px_to_twx(16 + 80 * i), px_to_twy(16), px_to_twx(64), px_to_twy(64));
        frm_color.push_back(frame);

        auto* s = new swatch(frame, page_colour(i));
        s->setObjectName(QStringLiteral("color[%1]").arg(i));
        s->setAccessibleName(name);
        s->setToolTip(name);
        // At 14 pixels in and 36 square, the swatch is centred in its 64 pixel frame: 14 + 36 + 14
        // = 64.
        set_tw_geometry(s, px_to_twx(14), px_to_twy(14), px_to_twx(36), px_to_twy(36));
        // clicked comes from a mouse click, from Space and from click(), so every way of pressing
        // a swatch reaches choose.
        connect(s, &QAbstractButton::clicked, this, [this, i] { color_Click(i); });
        color.push_back(s);
    }

    Shape1 = selection_shape(this, "Shape1");
    Shape2 = selection_shape(this, "Shape2");

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    set_tw_geometry(OKButton, px_to_twx(128), px_to_twy(96), px_to_twx(80), px_to_twy(26));
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });

    // Filters are installed only once every frame and swatch exists. Tab runs from swatch 0
    // through swatch 3 to OK.
    for (int i = 0; i < k_colours; ++i) {
        frm_color[i]->installEventFilter(this);
        color[i]->installEventFilter(this);
        if (i > 0) setTabOrder(color[i - 1], color[i]);
    }
    setTabOrder(color.back(), OKButton);

    set_tw_width(this, px_to_twx(336));
    set_tw_height(this, px_to_twy(136));
    // The dialog keeps the size just set and cannot be resized.
    setFixedSize(size());
    // Form_Load runs last, since it needs the shapes and OK made above.
    Form_Load();
}

void frmColor::Form_Load() {
    for (int i = 0; i < k_colours; ++i) {
        frm_color[i]->setAutoFillBackground(true);
        QPalette pal = frm_color[i]->palette();
        pal.setColor(QPalette::Window, page_colour(i));
        // WindowText sets the colour of the plain box line drawn round each frame.
        pal.setColor(QPalette::WindowText, QColor(128, 128, 128));
        frm_color[i]->setPalette(pal);
    }
    const int current = g().page_color;
    // A hand-edited preference can hold a scheme that has no swatch: then none is marked.
    if (current < 0 || current >= k_colours) {
        Shape1->hide();
        Shape2->hide();
        OKButton->setFocus();
        return;
    }
    frame_shapes(current);
    color[current]->setFocus();
}

void frmColor::frm_color_Click(int index) {
    choose(index);
}
void frmColor::color_Click(int index) {
    choose(index);
}
void frmColor::OKButton_Click() {
    accept();
}

void frmColor::choose(int index) {
    frame_shapes(index);
    hourglass wait;
    // The scheme applies at once; OK only closes the dialog.
    owner_.set_color(short(index));
}

// Shape1 lies 5 pixels and Shape2 7 pixels outside the swatch on every side.
void frmColor::frame_shapes(int index) {
    const QWidget* s = color[index];
    // Positions are in the dialog's twips: the frame's place plus the swatch's place within it.
    // Swatch 1 sits at 96 + 14 = 110 pixels, so Shape1 starts at 105 and is 36 + 10 = 46 pixels
    // wide.
    const long left = tw_left(frm_color[index]) + tw_left(s);
    const long top = tw_top(frm_color[index]) + tw_top(s);
    const std::pair<QFrame*, long> shapes[] = {{Shape1, 5}, {Shape2, 7}};
    for (const auto& [shape, margin] : shapes) {
        set_tw_geometry(shape, left - px_to_twx(margin), top - px_to_twy(margin),
                        tw_width(s) + px_to_twx(2 * margin), tw_height(s) + px_to_twy(2 * margin));
        shape->show();
        // Raised above the frames made before them, so the marks stay visible.
        shape->raise();
    }
    // Only the chosen swatch is checked, so screen readers report a single choice.
    for (int i = 0; i < k_colours; ++i)
        color[i]->setChecked(i == index);
}

bool frmColor::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < k_colours; ++i) {
        // Only releases reach here from a frame: clicks on the swatch are taken by the swatch, and
        // the shapes let clicks through to the frame. Every release on a frame is consumed, but
        // only a left release inside it chooses.
        if (watched == frm_color[i] && event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton &&
                frm_color[i]->rect().contains(e->position().toPoint()))
                frm_color_Click(i);
            return true;
        }
        if (watched == color[i] && event->type() == QEvent::KeyPress) {
            // Arrows walk the swatches as in a group of option buttons; Enter chooses like Space.
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                // At the first or last swatch the focus stays put, without wrapping round.
                color[std::max(i - 1, 0)]->setFocus(Qt::OtherFocusReason);
                return true;
            case Qt::Key_Right:
            case Qt::Key_Down:
                color[std::min(i + 1, k_colours - 1)]->setFocus(Qt::OtherFocusReason);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // click() emits clicked like the mouse does, so Enter goes through color_Click and
                // choose.
                color[i]->click();
                return true;
            default:
                // Other keys, Space among them, go on to the swatch's own handling.
                return false;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pt

/*
 * Builds the splash frame: a frameless white box with a plain border, three pictures, a progress
 * bar held at 0 of 0–100 with its text hidden, and the rights notice; it then fixes the frame's
 * size and centres it. Every position is written in pixels and passed through the twips
 * conversions. Each picture is drawn only after its label has its geometry, because the art is
 * made for that label's size.
 */
#include "frmSplash.h"

#include "core/artwork.h"
#include "core/shared.h"
#include "core/ui_font.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace pt {

namespace {
// Each picture starts as an empty label with an object name and a spoken name; the constructor
// gives it a pixmap once the label is sized.
QLabel* picture(QWidget* parent, const char* name, const QString& spoken) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAccessibleName(spoken);
    return l;
}
} // namespace

frmSplash::frmSplash() : QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFont(ui_font(8.25));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(122, 154, 106)); // the border line
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = picture(this, "Image1", QStringLiteral("Pantrova"));
    Image2 = picture(this, "Image2", QStringLiteral("Shopping list"));
    Image3 = picture(this, "Image3", QStringLiteral("Recipe"));
    set_tw_geometry(Image1, px_to_twx(10), px_to_twy(10), px_to_twx(400), px_to_twy(150));
    set_tw_geometry(Image2, px_to_twx(24), px_to_twy(174), px_to_twx(52), px_to_twy(64));
    set_tw_geometry(Image3, px_to_twx(86), px_to_twy(174), px_to_twx(52), px_to_twy(64));
    // The art helpers get the frame's device pixel ratio together with each label's logical size.
    const qreal dpr = devicePixelRatioF();
    Image1->setPixmap(banner_art(Image1->size(), dpr));
    Image2->setPixmap(list_art(Image2->size(), dpr));
    Image3->setPixmap(recipe_art(Image3->size(), dpr));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Loading"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    set_tw_geometry(ProgressBar1, px_to_twx(160), px_to_twy(186), px_to_twx(240), px_to_twy(14));

    lblCopyright = new QLabel(QStringLiteral("\u00A9 2026 The Pantrova developers"), this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    QPalette text = lblCopyright->palette();
    text.setColor(QPalette::WindowText, QColor(80, 80, 80));
    lblCopyright->setPalette(text);
    set_tw_geometry(lblCopyright, px_to_twx(160), px_to_twy(210), px_to_twx(240), px_to_twy(20));

    // setFixedSize must come after these two calls, since it freezes whatever size() returns at
    // that moment.
    set_tw_width(this, px_to_twx(420));
    set_tw_height(this, px_to_twy(260));
    setFixedSize(size());
    // The centre of the available area (which leaves out task bars) minus the frame's own centre
    // gives the top-left corner; with no primary screen the frame stays where it is.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

} // namespace pt

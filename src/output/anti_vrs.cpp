/*
 * Shows a modal notice that an anti-virus program may interrupt when a recipe or list is opened in
 * another application, with a tick box that stops it appearing again. The constructor places two
 * wrapped labels, the tick box and OK at fixed twip positions. Form_Load then resizes them for the
 * stored font size and grows any label whose wrapped text needs more room, before the window size
 * is fixed. However the window closes, done stores the tick.
 */
#include "anti_vrs.h"

#include "core/app_state.h"
#include "core/prefs.h"
#include "core/shared.h"
#include "core/ui_font.h"
#include "platform/modal.h"
#include "platform/pictures.h"
#include "platform/twips.h"

namespace pt {

anti_vrs::anti_vrs(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("anti_vrs"));
    setWindowIcon(app_icon());
    setFont(ui_font(8.25));
    // A dialog border without minimize and maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    const char* const texts[] = {
        "When you open a recipe or a shopping list in you word processing program (or your email "
        "application) your anti-virus appliction may interrupt with a warning.",
        "If your anti-virus interrupts to tell you it has detected a 'suspicious script' then it "
        "is working as it should. You may safely choose the 'continue entire script' or similar "
        "option. If you choose to CANCEL, STOP SCRIPT or similar option, your anti-virus will "
        "terminate the Pantrova application."};
    // Each row is one label's left, top, width and height in twips, in the order set_tw_geometry
    // takes them.
    const long geometry[2][4] = {{255, 240, 6180, 975}, {240, 1185, 6225, 1050}};
    for (int i = 0; i < 2; ++i) {
        auto* l = named(new QLabel(QString::fromLatin1(texts[i]), this), indexed("Label1", i));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        set_tw_geometry(l, geometry[i][0], geometry[i][1], geometry[i][2], geometry[i][3]);
        Label1.push_back(l);
    }
    Check1 = named(new QCheckBox(QStringLiteral("Do not show this warning in the future"), this),
                   QStringLiteral("Check1"));
    set_tw_geometry(Check1, 255, 2280, 4695, 345);
    OKButton = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    set_tw_geometry(OKButton, 5220, 2235, 1215, 375);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    set_tw_width(this, 6705);
    set_tw_height(this, 2955);
    move(pixels_x(2760), pixels_y(3750));
    // Form_Load must run before setFixedSize, so that the size fixed is the one it grew the window
    // to.
    Form_Load();
    setFixedSize(size());
}

void anti_vrs::show_notice(QWidget* owner) {
    anti_vrs dlg(owner);
    exec_modal(dlg);
}

void anti_vrs::Form_Load() {
    setWindowTitle(QStringLiteral("Anti-virus messages"));
    const short fnt = g().fnt_hld;
    // The label's height, the top of the tick box and button, the client height; pixels.
    long label_h = 0, row_top = 0, client_h = 0;
    // Only sizes 9, 10 and 12 have measured layouts; any other size leaves client_h at 0 and keeps
    // the constructor's twip layout.
    if (fnt == 9) {
        label_h = 25, row_top = 132, client_h = 190;
    } else if (fnt == 10) {
        label_h = 45, row_top = 160, client_h = 220;
    } else if (fnt == 12) {
        label_h = 100, row_top = 214, client_h = 270;
    }
    if (client_h > 0) {
        set_tw_height(Label1[1], px_to_twy(label_h));
        set_tw_top(Check1, px_to_twy(row_top));
        set_tw_top(OKButton, px_to_twy(row_top));
        set_tw_height(this, px_to_twy(client_h));
    }
    QFont f = font();
    f.setPointSizeF(fnt);
    setFont(f);
    for (QWidget* c : {static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1]),
                       static_cast<QWidget*>(Check1)})
        set_point_size(c, fnt);
    // The face here is wider than the one the sizes were measured with: a label whose text needs
    // more room takes it, and the row below it and the window move down by as much, so that no
    // line of the notice is cut off.
    long lower = 0;
    for (QLabel* l : Label1) {
        // The wrapped text's height at the label's present width; for example, needing 1200 twips
        // against 975 adds 225 to lower, and the next label moves down 225.
        const long needed = twips_y(l->heightForWidth(l->width()));
        // The first label keeps its top; each later one moves down by what the labels above it
        // grew.
        if (l != Label1[0]) set_tw_top(l, tw_top(l) + lower);
        if (needed > tw_height(l)) {
            lower += needed - tw_height(l);
            set_tw_height(l, needed);
        }
    }
    if (lower > 0) {
        set_tw_top(Check1, tw_top(Check1) + lower);
        set_tw_top(OKButton, tw_top(OKButton) + lower);
        set_tw_height(this, tw_height(this) + lower);
    }
}

void anti_vrs::OKButton_Click() {
    accept();
}

void anti_vrs::done(int r) {
    // Stored as 1 so that ask_export, which shows the notice only while this reads 0, stops
    // showing it.
    if (Check1->isChecked()) write_pref(pk::av_warn, QStringLiteral("1"));
    QDialog::done(r);
}

} // namespace pt

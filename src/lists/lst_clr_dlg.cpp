/*
 * Builds the clear-list dialog and sizes it for the chosen font. On each showing it puts the
 * current list's name into the title and the last option. On OK it runs the chosen mode through
 * the callbacks given at construction. Form_Load runs once from the constructor. Form_Activate
 * runs on each show, so the name follows g().alist.
 */
#include "lst_clr_dlg.h"

#include "core/app_state.h"
#include "core/shared.h"
#include "core/actions.h"
#include "core/ui_font.h"
#include "lists/list_store.h"
#include "platform/boxes.h"
#include "platform/pictures.h"
#include "platform/twips.h"

namespace pt {

namespace {
// The sizes below are whole-window sizes; the window frame they were measured with (borders of
// 4 px, a caption of 22 px) lies outside the client area here.
constexpr long frame_w_px = 8, frame_h_px = 30;
} // namespace

lst_clr_dlg::lst_clr_dlg(QWidget* owner, std::function<void(short)> clear_list,
                         std::function<void()> list_del)
    : QDialog(owner), clear_list_(std::move(clear_list)), list_del_(std::move(list_del)) {
    setObjectName(QStringLiteral("lst_clr_dlg"));
    setWindowTitle(QStringLiteral("Clear list items"));
    setWindowIcon(app_icon());
    setFont(ui_font(8.25));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The last two captions match until Form_Activate gives the fourth one the list's name.
    const char* const captions[] = {"Clear (uncheck) all 'buy-it' items",
                                    "Delete all unchecked items", "Delete all items",
                                    "Delete all items"};
    // These tops and the sizes below are in twips. Form_Load then moves everything again by pixel
    // count.
    const long tops[] = {225, 540, 840, 1140};
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), this);
        o->setObjectName(QStringLiteral("Option1[%1]").arg(i));
        set_tw_geometry(o, 450, tops[i], 3510, 300);
        Option1.push_back(o);
    }
    // With the first option checked, OK with no other choice runs mode 1.
    Option1[0]->setChecked(true);
    const char* const buttons[] = {"OK", "CANCEL"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(buttons[i]), this);
        b->setObjectName(QStringLiteral("Command1[%1]").arg(i));
        set_tw_geometry(b, i == 0 ? 900 : 2160, 1740, 1245, 405);
        connect(b, &QPushButton::clicked, this,
                [this, i] { run_action([&] { Command1_Click(i); }); });
        Command1.push_back(b);
    }
    Command1[0]->setDefault(true);
    set_tw_width(this, 4080);
    set_tw_height(this, 2610);
    Form_Load();
}

void lst_clr_dlg::Form_Load() {
    const short fnt = g().fnt_hld;
    // Example with a 12-point font: extra 100 and pad 12 give option tops of 48, 80 and 112 px,
    // buttons at 164 px, and a client area 347 px wide and 202 px high. With any other size than
    // 10 or 12 the base layout is used.
    const long extra = fnt == 10 ? 50 : fnt == 12 ? 100 : 0;
    const long pad = fnt == 10 ? 4 : fnt == 12 ? 12 : 0;
    for (QRadioButton* o : Option1) {
        QFont f = o->font();
        f.setPointSizeF(fnt);
        o->setFont(f);
        set_tw_width(o, px_to_twx(255 + extra));
    }
    set_tw_top(Option1[1], px_to_twy(36 + pad));
    set_tw_top(Option1[2], px_to_twy(56 + 2 * pad));
    set_tw_top(Option1[3], px_to_twy(76 + 3 * pad));
    for (QPushButton* b : Command1)
        set_tw_top(b, px_to_twy(116 + 4 * pad));
    set_tw_height(this, px_to_twy(184 + 4 * pad - frame_h_px));
    set_tw_width(this, px_to_twx(255 + extra - frame_w_px));
    // The size is fixed only after it is computed, so the user cannot resize the dialog.
    setFixedSize(size());
    // OK ends at the centre and CANCEL starts 1 px to the right of it.
    set_tw_left(Command1[0], tw_width(this) / 2 - tw_width(Command1[0]));
    set_tw_left(Command1[1], tw_width(this) / 2 + px_to_twx(1));
}

void lst_clr_dlg::Form_Activate() {
    const QString name = get_list_name(g().alist);
    setWindowTitle(QStringLiteral("Clear ") + name + QStringLiteral(" list"));
    Option1[3]->setText(QStringLiteral("Delete ") + as_typed(name) + QStringLiteral(" List"));
}

void lst_clr_dlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The text is refreshed after the base show so it names the list that is shown now.
    Form_Activate();
}

void lst_clr_dlg::Command1_Click(int index) {
    if (index == 0) {
        // The dialog hides before any message box appears.
        hide();
        // Mode 1 unticks, 2 deletes the unticked entries, and 3 deletes all entries. Mode 1 leaves
        // middle null, so it runs without asking.
        short clr_type = 1;
        const char* middle = nullptr;
        if (Option1[1]->isChecked()) {
            clr_type = 2;
            middle = "DELETE ALL unchecked items from";
        } else if (Option1[2]->isChecked()) {
            clr_type = 3;
            middle = "DELETE ALL items from";
        }
        if (Option1[3]->isChecked()) {
            // Deleting the list does not ask here; clr_type goes unused.
            if (list_del_) list_del_();
        } else {
            const bool go =
                !middle ||
                msg_box(QStringLiteral("Are you sure you want to\r") + QString::fromLatin1(middle) +
                            QStringLiteral("\rthe ") + get_list_name(g().alist) +
                            QStringLiteral(" list?"),
                        ok_cancel, critical, QStringLiteral("Warning"), parentWidget()) == ans_ok;
            // Cancelling in the message box skips clear_list_ only. The dialog still ends as
            // Accepted.
            if (go && clear_list_) clear_list_(clr_type);
        }
    }
    // The owner is enabled again on both buttons before the dialog ends.
    if (parentWidget()) parentWidget()->setEnabled(true);
    done(index == 0 ? Accepted : Rejected);
}

} // namespace pt

/*
 * Asks, in a small modal window of fixed size, whether a list export takes only the buy-it
 * entries, and turns the answer into a short code. The constructor lays out the check box and the
 * OK and CANCEL buttons in twips, fixes the window's size and then applies the shared font size.
 * ask runs the window modally and reads listtoget, which only the button handler changes.
 */
#include "list_to_get.h"

#include "core/app_state.h"
#include "core/shared.h"
#include "core/ui_font.h"
#include "platform/modal.h"
#include "platform/pictures.h"
#include "platform/twips.h"

namespace pt {

list_to_get::list_to_get(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("list_to_get"));
    setWindowTitle(QStringLiteral("Send list to word processor"));
    setWindowIcon(app_icon());
    setFont(ui_font(8.25));
    // A fixed border without a control box: the title only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Check1 = named(new QCheckBox(QStringLiteral("List 'buy-it' (active) items only"), this),
                   QStringLiteral("Check1"));
    // Checked from the start, so pressing OK at once answers 1, buy-it entries only.
    Check1->setChecked(true);
    set_tw_geometry(Check1, 405, 255, 3960, 420);
    Command1 = {command_button(this, QStringLiteral("OK"), 0, [this] { Command1_Click(0); }),
                command_button(this, QStringLiteral("CANCEL"), 1, [this] { Command1_Click(1); })};
    Command1[0]->setDefault(true);
    Command1[0]->setToolTip(QStringLiteral("Send list to Word processor"));
    Command1[1]->setToolTip(QStringLiteral("Cance sending list to word processor"));
    set_tw_geometry(Command1[0], 1095, 810, 1395, 375);
    set_tw_geometry(Command1[1], 2520, 810, 1395, 375);
    set_tw_width(this, 4800);
    set_tw_height(this, 1500);
    // This must follow the twip width and height: size() here is the size they just set.
    setFixedSize(size());
    Form_Load();
}

short list_to_get::ask(QWidget* owner) {
    list_to_get dlg(owner);
    exec_modal(dlg);
    return dlg.listtoget;
}

void list_to_get::Form_Load() {
    for (QWidget* c : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Command1[0]),
                       static_cast<QWidget*>(Command1[1])})
        set_point_size(c, g().fnt_hld);
}

void list_to_get::Command1_Click(int index) {
    if (index == 0) {
        // A ticked box gives 1 and an empty one 2; only CANCEL writes the 0 that any other close
        // leaves as it was.
        listtoget = Check1->isChecked() ? 1 : 2;
        accept();
    } else {
        listtoget = 0;
        reject();
    }
}

} // namespace pt

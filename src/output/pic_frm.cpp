/*
 * Keeps a single window for the shopping list's print setup: the sort order, buy-it only, one or
 * two columns and the type size. Each choice is written to the stored preferences the moment it is
 * made, and any open preview is refreshed. Form_Load reads the stored print options back into the
 * controls. Switching the radio buttons on there fires their handlers, which store the same values
 * again and redraw the layout picture. PRINT and PREVIEW hand over to print_list, which reads the
 * stored options itself, and CLOSE deletes the window.
 */
#include "pic_frm.h"

#include "core/app_state.h"
#include "core/prefs.h"
#include "core/shared.h"
#include "core/ui_font.h"
#include "output/list_print.h"
#include "output/prev_frm.h"
#include "output/print_options.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QApplication>
#include <QPointer>

namespace pt {

namespace {
// The QPointer turns null once the window, deleted on close, is gone, so open builds a fresh
// window only in that case.
QPointer<pic_frm>& the_window() {
    static QPointer<pic_frm> w;
    return w;
}

// A stored option changes what the open preview shows.
void store(const pref_key& k, int value) {
    write_pref(k, QString::number(value));
    prev_frm::refresh_open();
}
} // namespace

// It has no parent, so it is a top-level window of its own; main_ is kept only as the owner handed
// to print_list.
pic_frm::pic_frm(QWidget* main) : QDialog(nullptr), main_(main) {
    setObjectName(QStringLiteral("pic_frm"));
    setWindowTitle(QStringLiteral("Shopping list print setup options"));
    setWindowIcon(app_icon());
    setFont(ui_font(8.25));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose);

    Picture1 = named(new QLabel(this), QStringLiteral("Picture1"));
    set_tw_geometry(Picture1, 150, 210, 4170, 5415);
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Picture1->setPalette(grey);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setAccessibleName(QStringLiteral("Page layout"));

    Frame2 = named(new QGroupBox(QStringLiteral("Sorting"), this), QStringLiteral("Frame2"));
    set_tw_geometry(Frame2, 4529, 135, 2910, 1650);
    Picture3 = named(new QWidget(Frame2), QStringLiteral("Picture3"));
    set_tw_geometry(Picture3, 30, 255, 2850, 1365);
    static const char* const orders[] = {"Alphabetic by item", "Group by category",
                                         "Sort by aisle"};
    const long order_tops[] = {30, 450, 900};
    const long order_widths[] = {2745, 2745, 2580};
    for (int i = 0; i < 3; ++i) {
        auto* o = named(new QRadioButton(QString::fromLatin1(orders[i]), Picture3),
                        indexed("Option2", i));
        set_tw_geometry(o, 90, order_tops[i], order_widths[i], 465);
        // toggled fires for the button switched off as well as for the one switched on; only the
        // one switched on acts.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Option2_Click(i);
        });
        Option2[size_t(i)] = o;
    }
    Check1 = named(new QCheckBox(QStringLiteral("'Buy-it' (active) items only"), this),
                   QStringLiteral("Check1"));
    set_tw_geometry(Check1, 4680, 1995, 3360, 360);
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });

    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    set_tw_geometry(Frame1, 4545, 2460, 2910, 1110);
    Picture2 = named(new QWidget(Frame1), QStringLiteral("Picture2"));
    set_tw_geometry(Picture2, 30, 120, 2850, 960);
    static const char* const cols[] = {"One column", "Two columns"};
    const long col_tops[] = {105, 495};
    const long col_widths[] = {2550, 2535};
    for (int i = 0; i < 2; ++i) {
        auto* o = named(new QRadioButton(QString::fromLatin1(cols[i]), Picture2),
                        indexed("OptionCol", i));
        set_tw_geometry(o, 105, col_tops[i], col_widths[i], 420);
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) OptionCol_Click(i);
        });
        OptionCol[size_t(i)] = o;
    }
    ComboSize = named(new QComboBox(this), QStringLiteral("ComboSize"));
    set_tw_geometry(ComboSize, 4620, 3885, 1140, 315);
    ComboSize->setAccessibleName(QStringLiteral("Type size"));
    Label1[1] = named(new QLabel(QStringLiteral("Type size"), this), indexed("Label1", 1));
    set_tw_geometry(Label1[1], 5820, 3930, 1695, 315);
    Label1[1]->setBuddy(ComboSize);

    static const char* const buttons[] = {"PRINT", "PREVIEW", "CLOSE"};
    const long lefts[] = {4605, 6045, 4605}, tops[] = {4440, 4440, 5145},
               widths[] = {1410, 1410, 1425};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = command_button(this, QString::fromLatin1(buttons[i]), i,
                                        [this, i] { Command1_Click(i); });
        set_tw_geometry(b, lefts[i], tops[i], widths[i], 450);
        Command1[size_t(i)] = b;
    }
    set_tw_width(this, 8130);
    set_tw_height(this, 5910);
    setFixedSize(size());
    Form_Load();
    // Connected only after Form_Load has filled the box and set its index, so loading the window
    // stores no size.
    connect(ComboSize, &QComboBox::currentIndexChanged, this, [this] { ComboSize_Click(); });
}

pic_frm* pic_frm::open(QWidget* main) {
    pic_frm* w = the_window();
    if (!w) {
        w = new pic_frm(main);
        the_window() = w;
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void pic_frm::Form_Load() {
    // A held font size of 9 gives 9 points; any other value gives 10.
    const int points = g().fnt_hld == 9 ? 9 : 10;
    for (QWidget* c : std::initializer_list<QWidget*>{Check1, Command1[0], Command1[1], Command1[2],
                                                      Frame2, Option2[0], Option2[1], Option2[2],
                                                      OptionCol[0], OptionCol[1]})
        set_point_size(c, points);
    const print_options o = read_print_options();
    // Switching a button on stores its value again, as a click does.
    OptionCol[o.columns == 1 ? 0 : 1]->setChecked(true);
    // o.order indexes the three sort buttons directly, so it has to lie between 0 and 2.
    Option2[size_t(o.order)]->setChecked(true);
    ComboSize->addItems(
        {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
    ComboSize->setCurrentIndex(o.size);
    // Tag holds the last stored index as text; ComboSize_Click compares the new index with it
    // before storing.
    ComboSize->setProperty("Tag", QString::number(o.size));
    Check1->setChecked(o.buy_it_only);
    set_layout_pic();
}

void pic_frm::Option2_Click(int index) {
    set_layout_pic();
    store(pk::report_sort, index);
}

void pic_frm::OptionCol_Click(int index) {
    set_layout_pic();
    // The count is stored, 1 or 2, not the button's index.
    store(pk::report_col_ct, index + 1);
}

void pic_frm::Check1_Click() {
    store(pk::report_active, Check1->isChecked() ? 1 : 0);
}

// The same size chosen again stores nothing.
void pic_frm::ComboSize_Click() {
    const QString index = QString::number(ComboSize->currentIndex());
    if (index == ComboSize->property("Tag").toString()) return;
    ComboSize->setProperty("Tag", index);
    store(pk::report_size, ComboSize->currentIndex());
}

void pic_frm::set_layout_pic() {
    const bool grouped = Option2[1]->isChecked();
    // Only the category order picks a grouped picture; the aisle order shows the same picture as
    // the alphabetic one.
    const int id = OptionCol[0]->isChecked() ? (grouped ? 139 : 138) : (grouped ? 141 : 140);
    Picture1->setPixmap(bitmap(id));
}

void pic_frm::Command1_Click(int index) {
    // The choices are stored as they are made: the print reads them from there.
    switch (index) {
    case 0:
        print_list(main_, false);
        break;
    case 1:
        print_list(main_, true);
        break;
    default:
        // With WA_DeleteOnClose the window is deleted here; the next open builds a new one, which
        // reads the stored options again.
        close();
        break;
    }
}

} // namespace pt

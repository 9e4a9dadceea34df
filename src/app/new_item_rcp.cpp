/*
 * A modal window that asks for a name and creates a new shopping list, recipe or stock category
 * from it. open stores the mode on the main window before building the window, because the
 * constructor ends in Form_Load, which reads that mode: 2 makes a recipe with a category choice,
 * any other value a list. open_category builds the window and then switches it to category mode.
 * list_rcp_cat chooses the handler OK runs. Each handler stores the record, closes the window and
 * updates the main window's tree, grid or page. Category mode reports its result to the opener
 * through new_cat_hld, which is -1 when no category was made.
 */
#include "new_item_rcp.h"

#include "app/frmmain.h"
#include "app/startup.h"
#include "core/app_state.h"
#include "core/artwork.h"
#include "core/clock.h"
#include "core/shared.h"
#include "core/ui_font.h"
#include "lists/list_grid.h"
#include "lists/list_list.h"
#include "lists/list_store.h"
#include "lists/shop_lists.h"
#include "platform/app_paths.h"
#include "platform/boxes.h"
#include "platform/modal.h"
#include "platform/pictures.h"
#include "platform/text_entry.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_store.h"
#include "recipes/recipe_tree.h"
#include "stock/stock_store.h"
#include "stock/stock_tree.h"

#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>

namespace pt {

namespace {
// Dialog size and button width in pixels, converted to twips when controls are placed.
constexpr long k_width_px = 400, k_height_px = 160, k_button_w_px = 80;
} // namespace

// Builds and places the controls first, since Form_Load, called last, fills and moves them.
new_item_rcp::new_item_rcp(frmmain& w) : QDialog(&w), w_(w) {
    setObjectName(QStringLiteral("new_item_rcp"));
    setWindowIcon(app_icon());
    setFont(ui_font(9));

    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1[%1]").arg(i));
        Picture1[i] = new QLabel(this);
        Picture1[i]->setObjectName(QStringLiteral("Picture1[%1]").arg(i));
        Picture1[i]->setAlignment(Qt::AlignCenter);
    }
    Label1[1]->setText(QStringLiteral("Select a recipe category:"));
    Picture1[1]->setPixmap(recipe_art(QSize(40, 40), devicePixelRatioF()));
    Picture1[1]->setAccessibleName(QStringLiteral("Recipe"));
    Picture1[0]->setAccessibleName(QStringLiteral("Name"));

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    keep_controls_out(Text1); // a name keeps no control character, typed or pasted
    Label1[0]->setBuddy(Text1);
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(Label1[1]->text());
    Label1[1]->setBuddy(Combo1);

    const char* captions[2] = {"OK", "CANCEL"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1[%1]").arg(i));
        // No button takes Enter by focus; OK is the default, so Enter in the name box or combo
        // presses OK. OK starts disabled until the name has a non-blank character.
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[0]->setDefault(true);
    Command1[0]->setEnabled(false);

    set_tw_geometry(Picture1[0], px_to_twx(16), px_to_twy(16), px_to_twx(32), px_to_twy(32));
    set_tw_geometry(Label1[0], px_to_twx(64), px_to_twy(14), px_to_twx(320), px_to_twy(18));
    set_tw_geometry(Text1, px_to_twx(64), px_to_twy(36), px_to_twx(320), px_to_twy(22));
    set_tw_geometry(Picture1[1], px_to_twx(12), px_to_twy(70), px_to_twx(40), px_to_twy(40));
    set_tw_geometry(Label1[1], px_to_twx(64), px_to_twy(68), px_to_twx(200), px_to_twy(18));
    set_tw_geometry(Combo1, px_to_twx(64), px_to_twy(88), px_to_twx(160), px_to_twy(22));
    for (QPushButton* b : Command1) {
        set_tw_top(b, px_to_twy(122));
        set_tw_width(b, px_to_twx(k_button_w_px));
        set_tw_height(b, px_to_twy(26));
    }
    set_tw_width(this, px_to_twx(k_width_px));
    set_tw_height(this, px_to_twy(k_height_px));
    // Fixed at the size just set in twips, so the user cannot resize it.
    setFixedSize(size());
    setTabOrder(Text1, Combo1);
    setTabOrder(Combo1, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);

    Form_Load();
}

// The mode must be stored before construction, because the constructor's Form_Load reads it. The
// window lives on the stack and is gone once exec_modal returns.
void new_item_rcp::open(frmmain& w, short mode) {
    w.name_dlg_mode = mode;
    new_item_rcp dlg(w);
    exec_modal(dlg);
}

void new_item_rcp::open_category(frmmain& w, QWidget* owner) {
    new_item_rcp dlg(w);
    // Passing the window flags keeps it a separate window; setParent without them would make it a
    // child widget of owner.
    if (owner) dlg.setParent(owner, dlg.windowFlags());
    dlg.set_category_mode();
    exec_modal(dlg);
}

void new_item_rcp::Form_Load() {
    if (w_.name_dlg_mode == 2) {
        list_rcp_cat = 2;
        setWindowTitle(QStringLiteral("New recipe"));
        Label1[0]->setText(QStringLiteral("Enter a name for your recipe"));
        for (const char* name : recipe_categories())
            Combo1->addItem(QString::fromLatin1(name));
        // Categories are numbered from 1 and combo rows from 0.
        Combo1->setCurrentIndex(preselected_category() - 1);
        load_icon(QStringLiteral("recipe.ico"), true);
        set_tw_left(Command1[0], px_to_twx(227));
        // OK at 227 px and Cancel 1 px to its right, at 308 px, ending at 388 px inside the 400-px
        // window.
        set_tw_left(Command1[1], tw_left(Command1[0]) + tw_width(Command1[0]) + px_to_twx(1));
    } else {
        list_rcp_cat = 1;
        setWindowTitle(QStringLiteral("New shopping list"));
        Label1[0]->setText(QStringLiteral("Enter a name for your shopping list"));
        Label1[1]->hide();
        Combo1->hide();
        Picture1[1]->hide();
        load_icon(QStringLiteral("list.ico"), false);
        centre_buttons();
    }
    Text1->setAccessibleName(Label1[0]->text());
}

// With the recipe tree shown by category, the category of its selected node (or the node itself).
int new_item_rcp::preselected_category() const {
    const app_state& s = g();
    const QTreeWidgetItem* node = w_.rtree().TreeView1->SelectedItem();
    // Falls back to category 1 when the stock tree is shown, nothing is selected, or recipes are
    // sorted alphabetically and so have no folders.
    if (s.tv_l_not_r || !node || s.sort_alpha_r) return 1;
    // A selected recipe's folder is its parent node.
    if (tree_view::kind_of(node) != QLatin1String("rcat")) node = node->parent();
    const int code = tree_view::number_of(node);
    return code >= 1 && code <= 15 ? code : 1;
}

void new_item_rcp::set_category_mode() {
    setWindowTitle(QStringLiteral("New stock category"));
    list_rcp_cat = 3;
    // What the opener reads when the window closes without a new category.
    w_.new_cat_hld = -1;
    Label1[0]->setText(QStringLiteral("Enter a name for your stock category"));
    Text1->setAccessibleName(Label1[0]->text());
    Label1[1]->hide();
    Combo1->hide();
    Picture1[1]->hide();
    load_icon(QStringLiteral("fldr_1.ico"), false);
    centre_buttons();
}

// Loads the icon from the application folder's ico subfolder at 32 by 32. A missing file hides the
// picture only when asked; otherwise the picture keeps what it had.
void new_item_rcp::load_icon(const QString& file, bool hide_when_missing) {
    const QString path = app_folder() + QStringLiteral("/ico/") + file;
    if (QFileInfo::exists(path)) {
        Picture1[0]->setPixmap(QIcon(path).pixmap(32, 32));
        Picture1[0]->show();
    } else if (hide_when_missing) {
        Picture1[0]->hide();
    }
}

void new_item_rcp::centre_buttons() {
    // Centres the pair of buttons with their 1-px gap. Taken in pixels: (400 - 160 + 1) / 2 = 120,
    // so OK sits at 120 and Cancel at 201.
    const long left = (tw_width(this) - 2 * tw_width(Command1[0]) + px_to_twx(1)) / 2;
    set_tw_left(Command1[0], left);
    set_tw_left(Command1[1], left + tw_width(Command1[0]) + px_to_twx(1));
}

void new_item_rcp::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // ActivationChange fires both on gaining and on losing activation; only gaining it applies the
    // text size.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void new_item_rcp::Form_Activate() {
    // Size 9 when the main window uses 9, otherwise 10. Returning early when the label already has
    // it keeps repeated activations from resetting fonts.
    const double size = g().fnt_hld == 9 ? 9 : 10;
    if (Label1[0]->font().pointSizeF() == size) return;
    const QFont f = ui_font(size);
    for (QWidget* c : {static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1]),
                       static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Command1[0]),
                       static_cast<QWidget*>(Command1[1]), static_cast<QWidget*>(Text1)})
        c->setFont(f);
}

void new_item_rcp::Text1_Change() {
    Command1[0]->setEnabled(!Text1->text().trimmed().isEmpty());
}

// Escape and closing the window take the Cancel path, so category mode also reports -1.
void new_item_rcp::reject() {
    Command1_Click(1);
}

void new_item_rcp::Command1_Click(int index) {
    if (index == 1) {
        // QDialog::reject is called directly, as this class's reject would call back here.
        if (list_rcp_cat == 3) w_.new_cat_hld = -1;
        QDialog::reject();
        return;
    }
    if (!Command1[0]->isEnabled()) return;
    // list_rcp_cat 2 makes a recipe, 3 a category, and any other value a list.
    run_action([this] {
        switch (list_rcp_cat) {
        case 2:
            ok_recipe();
            break;
        case 3:
            ok_category();
            break;
        default:
            ok_list();
            break;
        }
    });
}

// The name without apostrophes or surrounding blanks (the box keeps no control character), shown
// back in the name box. Emptied by the removal, it is refused: OK goes disabled with the emptied
// box, which takes the focus for the next name.
QString new_item_rcp::stripped_name() {
    QString name = Text1->text().trimmed();
    no_apos(name);
    // Trimmed again, because removing apostrophes can leave blanks at the ends.
    name = name.trimmed();
    // Writing the name back fires Text1_Change, so an emptied box disables OK.
    Text1->setText(name);
    if (name.isEmpty()) focus_to_retype(Text1);
    return name;
}

void new_item_rcp::list_name_refused(const QString& name, QWidget* parent) {
    msg_box(QStringLiteral("There is already a list named ") + name +
                QStringLiteral(":\r\rPlease provide a different name\rfor your new list - or "
                               "CANCEL"),
            ok_only, information, QStringLiteral("Tamblo info"), parent);
}

void new_item_rcp::ok_list() {
    const QString name = stripped_name();
    if (name.isEmpty()) return;
    // A duplicate list name leaves the window open with the focus in the name box.
    if (list_name_taken(name)) {
        list_name_refused(name, this);
        focus_to_retype(Text1);
        return;
    }
    const short key = insert_list(name, now());
    // The list is stored: the window's work is done, whether or not the grid can show it now.
    accept();
    emit w_.notice().list_added(key);
    // Shown, and kept as the shown list, as a choice from the Lists menu is: refused by the
    // database, the grid keeps the list it showed.
    w_.lists().set_mnu_lists(key);
    // The new list is worked on in its grid, which holds no entry yet.
    if (g().alist == key && g().lv_l_not_r) w_.grid().Listview1->setFocus(Qt::OtherFocusReason);
}

void new_item_rcp::ok_recipe() {
    const QString name = Text1->text().trimmed();
    if (name.isEmpty()) return;
    const int position = Combo1->currentIndex() + 1;
    // The combo row becomes a two-digit code: row 4 is position 5, "05", which also names its
    // folder "rcat05".
    const QString code = QStringLiteral("%1").arg(position, 2, 10, QChar('0'));
    const short key = insert_recipe(name, code, recipe_help_text());
    // The recipe is stored: the window's work is done, whether or not the page can show it now.
    accept();
    app_state& s = g();
    tree_view* t = w_.rtree().TreeView1;
    QTreeWidgetItem* node = nullptr;
    // In alphabetical order the node goes at the root. Otherwise it goes into its expanded
    // category folder, and only that folder is re-sorted.
    if (s.sort_alpha_r) {
        node = t->add_node(nullptr, tree_key("rcp", key), name, 1);
        t->set_sorted(nullptr, true);
    } else {
        QTreeWidgetItem* folder = t->node(QStringLiteral("rcat") + code);
        node = t->add_node(folder, tree_key("rcp", key), name, 1);
        tree_view::set_Expanded(folder, true);
        t->set_sorted(folder, true);
    }
    // The new node is selected first, so that open_recipe opens it.
    t->set_SelectedItem(node);
    // Shown as a click on its node shows it: refused by the database, the page keeps the recipe
    // it showed, and the tree marks that one again.
    w_.stock().open_recipe(node, false);
    // view_rcps leaves tv_l_not_r to its caller, so it is cleared here before l_r_refresh shows
    // the recipe tree.
    s.tv_l_not_r = false;
    w_.l_r_refresh();
    // The new recipe is written on its page.
    if (s.arcp == key && !s.lv_l_not_r) w_.pane().focus_page();
}

void new_item_rcp::ok_category() {
    const QString name = stripped_name();
    if (name.isEmpty()) return;
    // A duplicate category keeps new_cat_hld at -1 and leaves the window open for another name.
    if (category_name_taken(name)) {
        msg_box(QStringLiteral("There is already a stock \r\ncategory named ") + name, ok_only,
                no_icon, QStringLiteral("Stock category"), this);
        w_.new_cat_hld = -1;
        focus_to_retype(Text1);
        return;
    }
    const short key = insert_category(name);
    // The node is added before the key is reported, and accept closes the window last.
    w_.stock().add_cat_node(key, name);
    w_.new_cat_hld = key;
    accept();
}

} // namespace pt

/*
 * Runs the find window: a text box, a choice between stock items and recipes, one button that
 * first searches and then steps through the hits, and a status line. Command1_Click picks the step
 * by the button's caption. "FIND NOW" calls find_now, which fills hits_ with the keys found and
 * shows the first hit whose node still exists. Any other caption calls find_next, which moves
 * position_ on. show_hit brings the matching tree forward, selects the node and acts as a click on
 * it. Editing the text or changing the option puts the caption back to "FIND NOW", so the next
 * press searches again.
 */
#include "find_item.h"

#include "core/app_state.h"
#include "core/artwork.h"
#include "core/main_frame.h"
#include "core/recipe_book.h"
#include "core/shared.h"
#include "core/ui_font.h"
#include "platform/errors.h"
#include "platform/guards.h"
#include "platform/modal.h"
#include "platform/pictures.h"
#include "platform/twips.h"
#include "stock/stock_edit_store.h"
#include "stock/stock_store.h"
#include "stock/stock_tree.h"

namespace pt {

find_item::find_item(main_frame& w) : QDialog(&w), w_(w) {
    setObjectName(QStringLiteral("find_item"));
    setWindowTitle(QStringLiteral("Find Item"));
    setWindowIcon(app_icon());

    Label1 = named(new QLabel(QStringLiteral("Find:"), this), QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Text1 = named(new QLineEdit(this), QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Find"));
    Label1->setBuddy(Text1);
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });

    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    Picture1 = named(new QWidget(Frame1), QStringLiteral("Picture1"));
    const char* options[2] = {"Search stock for (words in) items",
                              "Search recipes for (words in) titles"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = named(new QRadioButton(QString::fromLatin1(options[i]), Picture1),
                           indexed("Option1", i));
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    Command1 = {command_button(this, QStringLiteral("FIND NOW"), 0, [this] { Command1_Click(0); }),
                command_button(this, QStringLiteral("CLOSE"), 1, [this] { Command1_Click(1); })};
    Command1[0]->setDefault(true);
    Command1[0]->setEnabled(false);

    Label2 = named(new QLabel(this), QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    set_tw_geometry(Label1, 195, 330, 570, 300);
    set_tw_geometry(Text1, 870, 240, 2445, 345);
    set_tw_geometry(Frame1, 195, 660, 4005, 1080);
    set_tw_geometry(Picture1, 30, 120, 3930, 915);
    set_tw_geometry(Option1[0], 105, 75, 3840, 375);
    set_tw_geometry(Option1[1], 105, 405, 3945, 435);
    set_tw_geometry(Command1[0], 315, 1845, 1860, 450);
    set_tw_geometry(Command1[1], 2205, 1845, 1860, 450);
    set_tw_geometry(Label2, 270, 2505, 3855, 450);
    setTabOrder(Text1, Option1[0]);
    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], Command1[0]);
    setTabOrder(Command1[0], Command1[1]);

    Form_Load();
}

void find_item::open_modal(main_frame& w) {
    find_item f(w);
    exec_modal(f);
}

void find_item::open_modeless(main_frame& w, int option) {
    // Only direct children of the main window are searched, so one open modeless window is reused.
    // WA_DeleteOnClose frees a closed window, and the next call then builds a new one.
    find_item* f = w.findChild<find_item*>(QString(), Qt::FindDirectChildrenOnly);
    if (!f) {
        f = new find_item(w);
        f->setAttribute(Qt::WA_DeleteOnClose);
    }
    f->show();
    f->raise();
    f->activateWindow();
    // setChecked does not emit clicked, so Option1_Click is called directly to reset the button
    // and the status line.
    f->Option1[option]->setChecked(true);
    f->Option1_Click(option);
}

void find_item::Form_Load() {
    const app_state& s = g();
    // The starting option follows tv_l_not_r: stock items when it is set, recipes otherwise.
    Option1[s.tv_l_not_r ? 0 : 1]->setChecked(true);
    Option1_Click(s.tv_l_not_r ? 0 : 1);

    setFont(ui_font(s.fnt_hld));
    for (QWidget* c : std::initializer_list<QWidget*>{Command1[0], Command1[1], Option1[0],
                                                      Option1[1], Label1, Label2, Text1})
        c->setFont(ui_font(s.fnt_hld));

    // Room for the larger text sizes.
    const long a = s.fnt_hld >= 12 ? 100 : s.fnt_hld == 10 ? 50 : 0;
    // Example: at size 12, a is 100 and b is 20 px, so the client area is 3*20+220 = 280 px high
    // and Frame1 starts 65 px down. At sizes 9 or 11, both values are 0.
    const long b = s.fnt_hld >= 12 ? 20 : s.fnt_hld == 10 ? 10 : 0;
    // Qt sizes a window by its client area: the frame's allowances are 0 (lborder, tbheight).
    set_tw_height(this, px_to_twy(3 * b + 220) + 2 * w_.lborder + w_.tbheight);
    set_tw_top(Frame1, px_to_twy(b + 45));
    for (QPushButton* c : Command1)
        set_tw_top(c, tw_top(Frame1) + tw_height(Frame1) + px_to_twy(b + 10));
    set_tw_top(Label2, tw_top(Command1[0]) + tw_height(Command1[0]) + px_to_twy(b + 10));
    // The options' captions are never cut: where the face needs more room than the layout
    // gives, the options, their frame and the window widen by the shortfall.
    long extra = 0;
    for (QRadioButton* o : Option1)
        extra = std::max(extra, long(o->sizeHint().width()) - (a + 180));
    const long wa = a + extra;
    for (QRadioButton* o : Option1)
        set_tw_width(o, px_to_twx(wa + 180));
    set_tw_width(Frame1, px_to_twx(wa + 200));
    set_tw_width(Picture1, px_to_twx(wa + 196));
    set_tw_width(this, px_to_twx(wa + 235));
    set_tw_height(Text1, px_to_twy(20));
    for (QPushButton* c : Command1)
        set_tw_width(c, tw_width(this) / 2 - px_to_twx(20));
    set_tw_left(Command1[0], tw_width(this) / 2 - tw_width(Command1[0]) - px_to_twx(5));
    set_tw_left(Command1[1], tw_width(this) / 2);
    set_tw_width(Label2, tw_width(this) - 2 * tw_left(Label2));
    set_tw_width(Text1, tw_width(this) - tw_left(Text1) - px_to_twy(20));
    // The size is fixed only after all the sizing above.
    setFixedSize(size());

    // Both trees show their selected node while the window is in use.
    set_hide_selection(w_.stock().TreeView1, false);
    set_hide_selection(w_.rtree().TreeView1, false);
    Text1->setFocus();
}

void find_item::Text1_Change() {
    if (!Text1->text().trimmed().isEmpty()) {
        Command1[0]->setEnabled(true);
        Command1[0]->setText(QStringLiteral("FIND NOW"));
        Label2->setText(QStringLiteral(" "));
        // Resetting position_ along with the caption makes the next press start a new search.
        position_ = 0;
    } else {
        Command1[0]->setEnabled(false);
    }
}

void find_item::Option1_Click(int index) {
    Option1[1 - index]->setChecked(false);
    Command1[0]->setEnabled(true);
    Command1[0]->setText(QStringLiteral("FIND NOW"));
    Label2->clear();
}

void find_item::Command1_Click(int index) {
    if (index == 1) {
        set_hide_selection(w_.stock().TreeView1, true);
        close();
        return;
    }
    hourglass wait;
    try {
        // The caption holds the state: it reads "FIND NEXT" only after find_now found more than
        // one hit.
        if (Command1[0]->text().trimmed() == QLatin1String("FIND NOW"))
            find_now();
        else
            find_next();
    } catch (const app_error& e) {
        // Only app_error is shown here; other exceptions leave the handler.
        show_error(e);
    }
}

QString find_item::found_text(size_t position) const {
    // position is zero-based: position 2 of 5 stock hits reads "3 of 5 items found".
    return QString::number(position + 1) + QStringLiteral(" of ") + QString::number(hits_.size()) +
           (stock() ? QStringLiteral(" items found") : QStringLiteral(" recipes found"));
}

void find_item::find_now() {
    const QString text = Text1->text().trimmed();
    hits_ = stock() ? find_items(text) : find_recipes(text);
    position_ = 0;
    if (hits_.empty()) {
        Label2->setText(stock() ? QStringLiteral("Item not found")
                                : QStringLiteral("Recipe not found"));
        Command1[0]->setEnabled(false);
        return;
    }
    // A hit whose node is gone is passed over.
    while (position_ < hits_.size() && !show_hit(hits_[position_], true))
        ++position_;
    // A single hit needs no stepping, so the button is disabled rather than becoming FIND NEXT.
    if (hits_.size() == 1) {
        Label2->setText(stock() ? QStringLiteral("1 item found")
                                : QStringLiteral("1 recipe found"));
        Command1[0]->setEnabled(false);
        return;
    }
    Label2->setText(found_text(position_));
    Command1[0]->setText(QStringLiteral("FIND NEXT"));
    // With 3 hits and the first one shown, the label reads "1 of 3" and the button stays enabled
    // for two more steps.
    if (position_ + 1 >= hits_.size()) Command1[0]->setEnabled(false);
}

void find_item::find_next() {
    size_t p = position_ + 1;
    // A hit deleted since the search is passed over.
    while (p < hits_.size() && !show_hit(hits_[p], false))
        ++p;
    // When every remaining hit is gone, position_ and the label keep the last hit shown.
    if (p >= hits_.size()) {
        Command1[0]->setEnabled(false);
        return;
    }
    position_ = p;
    Label2->setText(found_text(position_));
    if (position_ + 1 >= hits_.size()) Command1[0]->setEnabled(false);
}

bool find_item::show_hit(short key, bool first) {
    app_state& s = g();
    tree_view* tree = stock() ? w_.stock().TreeView1 : w_.rtree().TreeView1;
    QTreeWidgetItem* node = tree->node(tree_key(stock() ? "item" : "rcp", key));
    // A missing node returns before bring_tree, so the tree is switched only for a hit that can be
    // shown.
    if (!node) return false;
    // The first hit brings its tree.
    const auto bring_tree = [&] {
        s.tv_l_not_r = stock();
        // Both sort commands are enabled for the stock tree and disabled for the recipe tree.
        w_.mnu_view_sort_cat->setEnabled(stock());
        w_.mnu_view_sort_alpha->setEnabled(stock());
        w_.l_r_refresh();
    };
    const auto select = [&] {
        tree->set_SelectedItem(node);
        const bool by_cat = stock() ? !s.sort_alpha : !s.sort_alpha_r;
        if (by_cat && node->parent()) node->parent()->setExpanded(true);
        tree->scrollToItem(node);
    };
    if (!stock()) {
        // The recipe opens first, as a click on it opens it: refused by the database, the page,
        // the recipe kept and the tree stay with the recipe shown.
        w_.stock().open_recipe(node, false);
        if (first) bring_tree();
        select();
        w_.set_mnu_recipe();
        return true;
    }
    // The hit is the node in hand, as a click on it makes it: the item, the status bar and the
    // menus follow it (those of the tree shown), and the floating buttons of the node clicked
    // before go.
    if (first) bring_tree();
    stock_tree& st = w_.stock();
    // The selection and the current item are saved before select() changes them, so a failing
    // click can restore both.
    QTreeWidgetItem* was = tree->SelectedItem();
    const short item_was = s.cur_item;
    select();
    st.hit_node = node;
    try {
        st.TreeView1_NodeClick(0, node);
    } catch (...) {
        // Its status refused by the database: the item in hand stays the one before.
        st.hit_node = was;
        s.cur_item = item_was;
        tree->set_SelectedItem(was);
        throw;
    }
    for (QLabel* b : st.flt_btn)
        b->hide();
    return true;
}

} // namespace pt

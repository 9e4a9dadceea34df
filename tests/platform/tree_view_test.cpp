/*
 * Tests tree_view's key index, bulk fills, sorted children, hit testing in twips, selection and
 * label editing. Each test builds on a tree_case fixture: a shown 400x400 window holding a 300x300
 * tree whose image list is drawn by picture(). Nodes carry string keys made of letters then
 * digits, which node() looks up. The tests check that a lookup never returns a node that has left
 * the tree, and that keys stay distinct even when their numbers match.
 */
#include "support/test_support.h"

#include "platform/tree_view.h"
#include "platform/twips.h"

#include <QLineEdit>
#include <QTest>

using namespace pt;
using namespace pt::test;

namespace {

// The hue steps 40 degrees per index and wraps at 360. Index 7 gives hue 280, while index 10 gives
// 400 % 360 = 40, the same hue as index 1.
QPixmap picture(int index) {
    QPixmap pm(32, 16);
    pm.fill(QColor::fromHsv(index * 40 % 360, 200, 200));
    return pm;
}

// Texts of a node's children (nullptr: the root nodes), in order.
QStringList texts(tree_view& tree, QTreeWidgetItem* parent) {
    // Mapping nullptr to the invisible root lets top-level nodes be listed the same way as any
    // node's children.
    QTreeWidgetItem* p = parent ? parent : tree.invisibleRootItem();
    QStringList t;
    for (int i = 0; i < p->childCount(); ++i)
        t << p->child(i)->text(0);
    return t;
}

// The tree is a Qt child of window, so it goes when the window does. The window is shown so that
// row rectangles and hit tests work on real geometry.
struct tree_case : with_app {
    QWidget window;
    tree_view* tree = new tree_view(&window);

    tree_case() {
        window.resize(400, 400);
        tree->setGeometry(20, 20, 300, 300);
        // Nodes name an index into this list. A node added with no image, like "desserts" below,
        // gets a null icon.
        tree->set_image_list(picture, QSize(32, 16));
        window.show();
    }
};

} // namespace

TEST_F(tree_case, nodes_are_found_by_key_until_they_go_however_they_go) {
    // number_of and kind_of split the key: "item0012" gives 12 and "item", and "rcat13" gives 13
    // and "rcat".
    QTreeWidgetItem* dairy = tree->add_node(nullptr, "cat0005", "Dairy", 2);
    QTreeWidgetItem* milk = tree->add_node(dairy, "item0012", "Milk", 7);
    QTreeWidgetItem* dessert = tree->add_node(nullptr, "rcat13", "desserts");
    ASSERT_TRUE(dairy && milk && dessert);
    EXPECT_EQ(tree->node("item0012"), milk);
    EXPECT_EQ(tree_view::number_of(milk), 12);
    EXPECT_EQ(tree_view::kind_of(milk), "item");
    EXPECT_EQ(tree_view::number_of(dessert), 13);
    EXPECT_EQ(tree_view::kind_of(dessert), "rcat");
    EXPECT_EQ(tree_view::image_of(milk), 7);
    EXPECT_FALSE(milk->icon(0).isNull());
    EXPECT_TRUE(dessert->icon(0).isNull());
    tree_view::set_tag(milk, "7");
    EXPECT_EQ(tree_view::tag_of(milk), "7");
    // The key stays where other code reads it.
    EXPECT_EQ(milk->data(0, Qt::UserRole).toString(), "item0012");

    // A key can be used once.
    EXPECT_EQ(tree->add_node(nullptr, "item0012", "Milk again"), nullptr);
    // The refused duplicate leaves the count at dairy, milk and dessert.
    EXPECT_EQ(tree->node_count(), 3);

    // Moving keeps the key; taking a node out, deleting it or clearing the tree forgets it, so a
    // key found is never a dead node.
    tree->move_node(milk, dessert);
    EXPECT_EQ(tree->node("item0012"), milk);
    EXPECT_EQ(milk->parent(), dessert);
    delete dairy;
    EXPECT_EQ(tree->node("cat0005"), nullptr);
    // The index follows the node in and out of the tree. takeChild forgets the key even though the
    // item still exists, and addChild makes it findable again.
    QTreeWidgetItem* taken = dessert->takeChild(0);
    EXPECT_EQ(tree->node("item0012"), nullptr);
    dessert->addChild(taken);
    EXPECT_EQ(tree->node("item0012"), taken);
    tree->clear();
    EXPECT_EQ(tree->node("rcat13"), nullptr);
    EXPECT_EQ(tree->node_count(), 0);
    // After clear the key is free again, so the same key can be added anew.
    EXPECT_NE(tree->add_node(nullptr, "item0012", "Milk"), nullptr);
}

TEST_F(tree_case, keys_that_differ_only_in_their_digits_or_letters_are_different_nodes) {
    // The keys differ by zero padding, kind, a missing part, a 13-digit number beyond 32-bit
    // range, an Arabic-Indic digit three, or digits inside the letters. Each must be its own node,
    // so a lookup cannot rest on the parsed number alone.
    const QStringList keys{
        "item0012",          "item012",           "item12",     "cat0012", "item",   "12",
        "item1234567890123", "item1234567890124", "item\u0663", "item3",   "it3em3", "it3em03"};
    for (const QString& k : keys)
        ASSERT_NE(tree->add_node(nullptr, k, k), nullptr) << k.toStdString();
    EXPECT_EQ(tree->node_count(), int(keys.size()));
    for (const QString& k : keys)
        EXPECT_EQ(tree->node(k)->text(0), k);
    // Same kind and number as "item0012", but a different key, so no node is found.
    EXPECT_EQ(tree->node("item00012"), nullptr);
    EXPECT_EQ(tree->node("other12"), nullptr);
    EXPECT_EQ(tree->add_node(nullptr, "item1234567890123", "again"), nullptr);
    // Deleting one of two keys that differ only in their last digit must leave the other findable.
    delete tree->node("item1234567890123");
    EXPECT_EQ(tree->node("item1234567890123"), nullptr);
    EXPECT_NE(tree->node("item1234567890124"), nullptr);
}

TEST_F(tree_case, a_fill_finds_nodes_that_joined_in_bulk_and_drops_those_that_never_did) {
    QTreeWidgetItem* kept = tree->add_node(nullptr, "cat0001", "Bakery");
    QTreeWidgetItem *dairy = nullptr, *milk = nullptr, *stray = nullptr;
    {
        // Inside a fill, new_node makes nodes outside the tree but registers their keys at once,
        // as the duplicate checks below show. When the fill ends, keys of nodes that never joined
        // the tree are dropped, which is why stray is not found afterwards.
        tree_view::fill fill(*tree, 4);
        dairy = tree->new_node("cat0005", "Dairy", 2, "2");
        milk = tree->add_node(dairy, "item0012", "Milk", 7);
        // Keys are checked at once, under parents outside the tree too.
        EXPECT_EQ(tree->new_node("cat0005", "Dairy again"), nullptr);
        EXPECT_EQ(tree->add_node(dairy, "item0012", "Milk again"), nullptr);
        EXPECT_EQ(tree->new_node("cat0001", "Bakery again"), nullptr);
        stray = tree->new_node("cat0009", "Never shown");
        tree->addTopLevelItems({dairy});
    }
    delete stray;
    EXPECT_EQ(tree->node("cat0009"), nullptr);
    EXPECT_EQ(tree->node("cat0005"), dairy);
    EXPECT_EQ(tree->node("item0012"), milk);
    EXPECT_EQ(tree->node("cat0001"), kept);
    // Counts kept, dairy and milk; stray does not count.
    EXPECT_EQ(tree->node_count(), 3);
    EXPECT_EQ(tree_view::tag_of(dairy), "2");
    EXPECT_EQ(dairy->data(0, tree_view::tag_role).toString(), "2");
    // Deleting a folder forgets what it held.
    delete dairy;
    EXPECT_EQ(tree->node("item0012"), nullptr);
    EXPECT_EQ(tree->node_count(), 1);

    // Outside a fill a node made apart is found once it joins.
    QTreeWidgetItem* later = tree->new_node("cat0007", "Frozen");
    EXPECT_EQ(tree->node("cat0007"), nullptr);
    tree->addTopLevelItem(later);
    EXPECT_EQ(tree->node("cat0007"), later);
}

TEST_F(tree_case, sorted_children_take_their_place_by_text_and_others_keep_their_order) {
    QTreeWidgetItem* sorted = tree->add_node(nullptr, "cat0001", "Bakery");
    QTreeWidgetItem* plain = tree->add_node(nullptr, "cat0000", "OTHER");
    tree->set_sorted(sorted, true);
    // Keys alternate between the two folders and are padded to four digits. The sorted folder gets
    // the odd keys item0001, item0003 and so on; plain gets the even keys, starting with "rye" as
    // item0002.
    int key = 1;
    for (const char* t : {"rye", "Bagel", "crumpet", "bagel", "Apple pie"}) {
        tree->add_node(sorted, QString("item%1").arg(key++, 4, 10, QChar('0')), t);
        tree->add_node(plain, QString("item%1").arg(key++, 4, 10, QChar('0')), t);
    }
    // Case does not count; equal texts keep the order they came in.
    EXPECT_EQ(texts(*tree, sorted), QStringList({"Apple pie", "Bagel", "bagel", "crumpet", "rye"}));
    EXPECT_EQ(texts(*tree, plain), QStringList({"rye", "Bagel", "crumpet", "bagel", "Apple pie"}));

    // A moved node goes to its place; sorting afterwards keeps folders open.
    tree->move_node(tree->node("item0002"), sorted);
    EXPECT_EQ(texts(*tree, sorted),
              QStringList({"Apple pie", "Bagel", "bagel", "crumpet", "rye", "rye"}));
    QTreeWidgetItem* z = tree->add_node(nullptr, "cat0009", "Zest");
    tree->add_node(z, "item0099", "lemon");
    tree->set_Expanded(z, true);
    // nullptr sorts the top-level nodes themselves.
    tree->set_sorted(nullptr, true);
    EXPECT_EQ(texts(*tree, nullptr), QStringList({"Bakery", "OTHER", "Zest"}));
    EXPECT_TRUE(tree_view::Expanded(z));
    EXPECT_EQ(tree->node("item0099")->parent(), z);
    // A node added later to a sorted level goes straight to its place.
    tree->add_node(nullptr, "cat0010", "Dairy");
    EXPECT_EQ(texts(*tree, nullptr), QStringList({"Bakery", "Dairy", "OTHER", "Zest"}));
}

TEST_F(tree_case, hit_test_finds_a_node_on_its_picture_or_text_only) {
    QTreeWidgetItem* dairy = tree->add_node(nullptr, "cat0005", "Dairy", 2);
    QTreeWidgetItem* milk = tree->add_node(dairy, "item0012", "Milk", 7);
    QTreeWidgetItem* closed = tree->add_node(nullptr, "cat0006", "Frozen", 1);
    QTreeWidgetItem* peas = tree->add_node(closed, "item0013", "Peas", 5);
    tree->set_Expanded(dairy, true);

    const QRect whole = tree->node_rect(milk);
    const QRect text = tree->node_rect(milk, true);
    ASSERT_FALSE(whole.isNull());
    // The text begins right of the 32 px picture; both end where the text ends.
    EXPECT_GE(text.left() - whole.left(), 32 * 15);
    EXPECT_EQ(text.right(), whole.right());
    EXPECT_EQ(text.top(), whole.top());
    EXPECT_LT(whole.width(), 150 * 15);

    // The probes along the row's middle hit 2 px into the picture, 2 px into the text and 1 px
    // before the right end. They miss 10 px past the end and 4 px left of the row: only the
    // picture and text count.
    const long mid_y = whole.top() + whole.height() / 2;
    struct probe {
        long x;
        QTreeWidgetItem* found;
    };
    for (const probe& p : {probe{whole.left() + 30, milk}, probe{text.left() + 30, milk},
                           probe{whole.right() - 15, milk}, probe{whole.right() + 150, nullptr},
                           probe{whole.left() - 60, nullptr}})
        EXPECT_EQ(tree->HitTest(p.x, mid_y), p.found) << "at x " << p.x;
    // In the tree's own coordinates: its border counts.
    const QPoint in_view =
        tree->visualItemRect(dairy).topLeft() + tree->viewport()->pos() + QPoint(5, 2);
    EXPECT_EQ(tree->HitTest(twips_x(in_view.x()), twips_y(in_view.y())), dairy);
    // Below the last row, and a node inside a closed folder, have no place.
    EXPECT_EQ(tree->HitTest(whole.left() + 30, 280 * 15), nullptr);
    EXPECT_TRUE(tree->node_rect(peas).isNull());

    const int row_px = tree->visualItemRect(dairy).height();
    // Only whole rows count: a 280 px viewport with 20 px rows gives 14.
    EXPECT_EQ(tree->GetVisibleCount(), tree->viewport()->height() / row_px);
}

TEST_F(tree_case, selected_item_follows_the_selection) {
    QTreeWidgetItem* a = tree->add_node(nullptr, "rcp0001", "Soup");
    EXPECT_EQ(tree->SelectedItem(), nullptr);
    tree->set_SelectedItem(a);
    EXPECT_EQ(tree->SelectedItem(), a);
    tree->set_SelectedItem(nullptr);
    EXPECT_EQ(tree->SelectedItem(), nullptr);
}

// One label edit: what the handlers decide, and the text the node keeps.
struct label_case {
    const char* name;
    bool refuse_start;
    const char* typed;
    Qt::Key finish;
    bool refuse_commit;
    bool strip_apostrophes;
    // Whether StartLabelEdit succeeds and a visible QLineEdit exists.
    bool editor_opens;
    QStringList after_calls; // texts AfterLabelEdit got
    const char* kept;
    // Lets gtest print the case by its name.
    friend void PrintTo(const label_case& c, std::ostream* os) { *os << c.name; }
};

class label_edit : public tree_case, public ::testing::WithParamInterface<label_case> {};

TEST_P(label_edit, keeps_what_the_handlers_allow) {
    const label_case& c = GetParam();
    QTreeWidgetItem* node = tree->add_node(nullptr, "cat0005", "Dairy");
    QStringList after;
    // Setting cancel here keeps the editor from opening at all.
    tree->BeforeLabelEdit = [&](QTreeWidgetItem* n, bool& cancel) {
        EXPECT_EQ(n, node);
        cancel = c.refuse_start;
    };
    // The handler gets the typed text by reference, and what it leaves in s is what the node
    // keeps. A cancel keeps the old text, as in "refused_after".
    tree->AfterLabelEdit = [&](QTreeWidgetItem* n, bool& cancel, QString& s) {
        EXPECT_EQ(n, node);
        after << s;
        if (c.strip_apostrophes) s.remove('\'');
        cancel = c.refuse_commit;
    };
    EXPECT_EQ(tree->StartLabelEdit(node), c.editor_opens);
    // A refused start must leave no editor, not merely a hidden one.
    auto* editor = tree->findChild<QLineEdit*>();
    ASSERT_EQ(editor != nullptr && editor->isVisible(), c.editor_opens);
    if (editor) {
        EXPECT_EQ(editor->text(), "Dairy");
        // Selecting everything makes the typed text replace "Dairy".
        editor->selectAll();
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, c.finish);
        // The view commits Enter once the editor has had the key.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(after, c.after_calls);
    EXPECT_EQ(node->text(0), c.kept);
    // Every way out of an edit, including a refused start, must leave no edit in progress.
    EXPECT_FALSE(tree->label_editing());
}

// The keypad's Key_Enter commits like Return. Escape abandons the edit without calling
// AfterLabelEdit.
INSTANTIATE_TEST_SUITE_P(
    tree_case, label_edit,
    ::testing::Values(
        label_case{"accepted",
                   false,
                   "Milk shop",
                   Qt::Key_Return,
                   false,
                   false,
                   true,
                   {"Milk shop"},
                   "Milk shop"},
        label_case{"refused_before", true, "", Qt::Key_Return, false, false, false, {}, "Dairy"},
        label_case{"refused_after",
                   false,
                   "Cheese",
                   Qt::Key_Return,
                   true,
                   false,
                   true,
                   {"Cheese"},
                   "Dairy"},
        label_case{"changed_by_handler",
                   false,
                   "D'airy's",
                   Qt::Key_Enter,
                   false,
                   true,
                   true,
                   {"D'airy's"},
                   "Dairys"},
        label_case{"abandoned", false, "Cheese", Qt::Key_Escape, false, false, true, {}, "Dairy"}),
    [](const auto& info) { return std::string(info.param.name); });

// F2 and a double-click, Qt's usual edit triggers, must not open an editor; only StartLabelEdit
// does.
TEST_F(tree_case, the_user_cannot_start_an_edit_without_code) {
    QTreeWidgetItem* node = tree->add_node(nullptr, "rcp0003", "Stew");
    tree->set_SelectedItem(node);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    EXPECT_FALSE(tree->label_editing());
}

/*
 * Implements a tree widget whose nodes are found by a text key through a hash table that is kept
 * in step with the model. The model's rows-inserted, rows-about-to-be-removed and reset signals
 * drive remember, joined and forget, so nodes added or removed through the model update the table.
 * Nodes made here are tree_node items: they hold key, Tag, picture index and sort switch as
 * members but answer for them through custom item-data roles, so role-reading code works on them
 * and on plain items alike. A fill object brackets bulk building, during which make_node claims
 * keys at once. Positions pass to and from twips through the twips helpers, and label edits run
 * from label_delegate to commit_label and the BeforeLabelEdit and AfterLabelEdit callbacks.
 */
#include "tree_view.h"

#include "twips.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

namespace pt {

// Hands an edited label to the tree's AfterLabelEdit instead of writing it straight to the node.
class label_delegate : public QStyledItemDelegate {
  public:
    explicit label_delegate(tree_view* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    // Called when the editor commits. It writes nothing to the model and passes the text to
    // commit_label, which decides through AfterLabelEdit whether the node shows it and what it
    // shows.
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        // Only QLineEdit editors are handled; any other editor commits nothing.
        if (!line) return;
        // A message box shown by the handler takes the focus from the editor, which commits
        // again; that second commit is the same edit.
        if (busy_) return;
        // Cleared once the handler returns, so only commits nested inside it are dropped.
        busy_ = true;
        tree_->commit_label(tree_->itemFromIndex(index), line->text());
        busy_ = false;
    }

  private:
    tree_view* tree_;
    // Mutable because setModelData is const.
    mutable bool busy_ = false;
};

namespace {
// Marks tree_node items so as_node can tell them from other items before a static cast.
constexpr int node_type = QTreeWidgetItem::UserType + 1;

// Where the digits that end a key start.
qsizetype digits_at(QStringView key) {
    // Walks back over the digits. "item0012" gives 4, "item" gives 4 and "123" gives 0. isDigit
    // accepts digits of any script.
    qsizetype i = key.size();
    while (i > 0 && key[i - 1].isDigit())
        --i;
    return i;
}
} // namespace

// A node of this tree. Its key, Tag, picture index and sort switch are members rather than item
// data, which makes building many nodes cheap; they read and write as item data all the same.
// The kind and number are read off the key.
class tree_node final : public QTreeWidgetItem {
  public:
    tree_node() : QTreeWidgetItem(node_type) {}
    tree_node(const tree_node&) = default;
    ~tree_node() override {
        // Leave the tree while the members are still there, so that the key table can forget
        // this node by its key. A tree being cleared has already let go of its nodes.
        if (QTreeWidgetItem* p = parent(); p && treeWidget())
            p->removeChild(this);
        else if (QTreeWidget* t = treeWidget())
            t->takeTopLevelItem(t->indexOfTopLevelItem(this));
    }

    // Copies every member along with the item data, key and fill included.
    QTreeWidgetItem* clone() const override { return new tree_node(*this); }

    // Custom roles of column 0 are answered from the members, with number and kind worked out from
    // key on each call. An unset Tag reads as an invalid QVariant, and all other roles and columns
    // go to the base item.
    QVariant data(int column, int role) const override {
        if (column == 0) switch (role) {
            case tree_view::key_role:
                return key;
            case tree_view::number_role:
                return number();
            case tree_view::kind_role:
                return key.left(digits_at(key));
            case tree_view::tag_role:
                return has_tag ? QVariant(tag) : QVariant();
            case tree_view::image_role:
                return image;
            case tree_view::sorted_role:
                return sorted;
            default:
                break;
            }
        return QTreeWidgetItem::data(column, role);
    }

    // Only key, Tag, image and sort switch land in members. Other roles, number and kind included,
    // are stored by the base item, and data never reads number or kind back from there.
    void setData(int column, int role, const QVariant& value) override {
        if (column == 0) switch (role) {
            case tree_view::key_role:
                return change(key, value.toString());
            case tree_view::tag_role:
                // An invalid QVariant clears the Tag. Any valid value, even an empty string,
                // counts as set.
                has_tag = value.isValid();
                return change(tag, value.toString());
            case tree_view::image_role:
                return change(image, value.toInt());
            case tree_view::sorted_role:
                return change(sorted, value.toBool());
            default:
                break;
            }
        QTreeWidgetItem::setData(column, role, value);
    }

    // Reports a change the way item data does: only when the value differs.
    template <class T> void change(T& member, const T& value) {
        if (member == value) return;
        member = value;
        emitDataChanged();
    }

    // Reads at most the first 9 trailing digits, so the value fits an int: "item0012" gives 12.
    int number() const { return QStringView(key).sliced(digits_at(key)).left(9).toInt(); }

    QString key;
    QString tag;
    int image = 0;
    bool has_tag = false;
    bool sorted = false;
    // 0 means the node was not made in a fill; joined compares this value with fill_number_.
    unsigned fill = 0; // the fill that took its key before it joined the tree
};

namespace {
tree_node* as_node(QTreeWidgetItem* n) {
    return n && n->type() == node_type ? static_cast<tree_node*>(n) : nullptr;
}
const tree_node* as_node(const QTreeWidgetItem* n) {
    return n && n->type() == node_type ? static_cast<const tree_node*>(n) : nullptr;
}
// Counts a node and all its descendants, so the key table can be sized once before a batch is
// remembered.
qsizetype subtree_size(const QTreeWidgetItem* node) {
    qsizetype n = 1;
    for (int i = 0; i < node->childCount(); ++i)
        n += subtree_size(node->child(i));
    return n;
}
} // namespace

// Packs a key into one integer: kind index from bit 36 up, digit count in bits 32 to 35, value in
// the low 32 bits. With "item" at index 0, "item0012" gives 4<<32|12 and "item12" gives 2<<32|12,
// so leading zeros keep keys apart. kinds_ never shrinks, not even on clear, so a packed number
// keeps its meaning.
std::optional<quint64> tree_view::key_table::number(QStringView key, bool make) const {
    const qsizetype at = digits_at(key);
    const qsizetype digits = key.size() - at;
    // Nine digits at most: 999999999 fits the low 32 bits, and the count fits in four bits.
    if (digits > 9) return std::nullopt;
    const QStringView kind = key.left(at);
    size_t k = 0;
    while (k < kinds_.size() && kinds_[k] != kind)
        ++k;
    if (k == kinds_.size()) {
        // The cap keeps the kind index in 16 bits. Keys whose kind cannot be added here are kept
        // by text.
        if (!make || k >= 0xFFFF) return std::nullopt;
        kinds_.push_back(kind.toString());
    }
    quint64 value = 0;
    for (const QChar c : key.sliced(at)) {
        // Returning nullopt here sends the key to by_text_, both when storing and when looking up.
        if (c < u'0' || c > u'9') return std::nullopt; // digits of another script keep their text
        value = value * 10 + quint64(c.unicode() - u'0');
    }
    return quint64(k) << 36 | quint64(digits) << 32 | value;
}

QTreeWidgetItem* tree_view::key_table::find(QStringView key) const {
    // Looks only where slot would have put the key. Since make is false, a lookup never adds a
    // kind, and an unknown kind falls to by_text_.
    if (const std::optional<quint64> n = number(key, false)) return by_number_.value(*n);
    return by_text_.value(key.toString());
}

QTreeWidgetItem*& tree_view::key_table::slot(const QString& key) {
    // operator[] makes a null entry for a new key; make_node reads that null to tell a free key
    // from a taken one.
    if (const std::optional<quint64> n = number(key, true)) return by_number_[*n];
    return by_text_[key];
}

// The node is compared so that removing a node whose key a later node has since taken over leaves
// the later node's entry alone.
void tree_view::key_table::forget(const QString& key, const QTreeWidgetItem* node) {
    const std::optional<quint64> n = number(key, false);
    if (n) {
        const auto it = by_number_.constFind(*n);
        if (it != by_number_.cend() && *it == node) by_number_.erase(it);
    } else {
        const auto it = by_text_.constFind(key);
        if (it != by_text_.cend() && *it == node) by_text_.erase(it);
    }
}

void tree_view::key_table::clear() {
    by_number_.clear();
    by_text_.clear();
}

tree_view::tree_view(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setSelectionMode(SingleSelection);
    // Edit triggers are off, so only StartLabelEdit opens an editor.
    setEditTriggers(NoEditTriggers);
    setItemDelegate(new label_delegate(this));
    // The key table follows every way nodes come and go.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                QTreeWidgetItem* under =
                    parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
                // In a fill, most nodes were entered by make_node. joined checks those off and
                // remembers the others.
                if (filling_) {
                    for (int r = first; r <= last; ++r)
                        joined(under->child(r));
                    return;
                }
                // Outside a fill, room for the whole inserted subtrees is reserved once, before
                // they are remembered.
                qsizetype n = 0;
                for (int r = first; r <= last; ++r)
                    n += subtree_size(under->child(r));
                keys_.reserve(keys_.size() + n);
                for (int r = first; r <= last; ++r)
                    remember(under->child(r));
            });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                QTreeWidgetItem* under =
                    parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
                // This signal comes before the items leave, so their subtrees can still be walked.
                for (int r = first; r <= last; ++r)
                    forget(under->child(r));
            });
    // A model reset, which clear causes, empties the table whole instead of walking the nodes.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { keys_.clear(); });
}

tree_view::~tree_view() {
    // The base class empties the model after this class is gone.
    model()->disconnect(this);
}

// Enters a node and its whole subtree. A later node with the same key overwrites the entry, and
// empty keys are never entered.
void tree_view::remember(QTreeWidgetItem* node) {
    if (!node) return;
    if (const tree_node* n = as_node(node)) {
        if (!n->key.isEmpty()) keys_.slot(n->key) = node;
    } else if (const QString key = key_of(node); !key.isEmpty()) {
        keys_.slot(key) = node;
    }
    for (int i = 0; i < node->childCount(); ++i)
        remember(node->child(i));
}

void tree_view::joined(QTreeWidgetItem* node) {
    if (!node) return;
    tree_node* n = as_node(node);
    // A matching fill number means this fill already entered the node; anything else is
    // remembered. Its children are checked the same way, since they joined along with it.
    if (n && n->fill == fill_number_) {
        // Its key was taken when it was made.
        n->fill = 0;
        --waiting_;
        for (int i = 0; i < node->childCount(); ++i)
            joined(node->child(i));
    } else {
        remember(node);
    }
}

// Drops the keys of a node and its whole subtree, each only while its entry still leads to that
// node.
void tree_view::forget(QTreeWidgetItem* node) {
    if (!node) return;
    const tree_node* n = as_node(node);
    const QString key = n ? n->key : key_of(node);
    if (!key.isEmpty()) keys_.forget(key, node);
    for (int i = 0; i < node->childCount(); ++i)
        forget(node->child(i));
}

tree_view::fill::fill(tree_view& tree, qsizetype expected) : tree_(tree) {
    // Only the outermost fill starts a new number, so nested fills share one waiting count.
    if (tree_.filling_++ == 0) {
        if (++tree_.fill_number_ == 0) ++tree_.fill_number_; // 0 marks no fill
        tree_.waiting_ = 0;
    }
    // Reserves in by_number_ only; text keys grow as they come.
    tree_.keys_.reserve(tree_.keys_.size() + expected);
}

tree_view::fill::~fill() {
    // Inner fills end without a check. Claims left by nodes that never joined cannot be told from
    // live entries, so the table is rebuilt from what the tree holds. Such nodes keep the old fill
    // number and are remembered if they join later.
    if (--tree_.filling_ > 0 || tree_.waiting_ == 0) return;
    // Some nodes made in the fill never joined: take the table from the tree again.
    tree_.keys_.clear();
    tree_.remember(tree_.invisibleRootItem());
    tree_.waiting_ = 0;
}

// Example: with children "a" and "c" and text "b", the last child is greater, so the search runs.
// Mid 1 ("c") is greater, so hi becomes 1; mid 0 ("a") is not, so lo becomes 1, and the node goes
// at 1.
int tree_view::sorted_place(QTreeWidgetItem* parent, const QString& text) const {
    // After the last child whose text is not greater, so equal texts keep their order of adding.
    int lo = 0, hi = parent->childCount();
    // Nodes mostly come in order: then the place is the end.
    if (hi > 0 && QString::compare(parent->child(hi - 1)->text(0), text, Qt::CaseInsensitive) <= 0)
        return hi;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (QString::compare(parent->child(mid)->text(0), text, Qt::CaseInsensitive) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

QTreeWidgetItem* tree_view::make_node(const QString& key, const QString& text, int image,
                                      const QString& tag) {
    // In a fill the key is claimed now, even for a node that joins later or under a parent outside
    // the tree. Outside a fill the key is only checked, and the rowsInserted handler enters it
    // when the node joins. Empty keys are never checked, so any number of nodes may share one.
    QTreeWidgetItem** slot = nullptr;
    if (!key.isEmpty()) {
        if (filling_) {
            slot = &keys_.slot(key);
            if (*slot) return nullptr;
        } else if (keys_.contains(key)) {
            return nullptr;
        }
    }
    auto* node = new tree_node;
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    node->setText(0, text);
    node->key = key;
    node->image = image;
    node->setIcon(0, icon(image));
    // Set before the node joins the tree, so that no change is reported for it.
    if (!tag.isEmpty()) {
        node->tag = tag;
        node->has_tag = true;
    }
    // The fill number lets joined skip this node, and waiting_ counts it until it joins.
    if (slot) {
        *slot = node;
        node->fill = fill_number_;
        ++waiting_;
    }
    return node;
}

QTreeWidgetItem* tree_view::new_node(const QString& key, const QString& text, int image,
                                     const QString& tag) {
    // The node is not inserted. Outside a fill its key enters the table only when it joins, so two
    // new_node calls with one key both succeed until then.
    return make_node(key, text, image, tag);
}

QTreeWidgetItem* tree_view::add_node(QTreeWidgetItem* parent, const QString& key,
                                     const QString& text, int image, const QString& tag) {
    QTreeWidgetItem* node = make_node(key, text, image, tag);
    if (!node) return nullptr;
    QTreeWidgetItem* under = parent ? parent : invisibleRootItem();
    // sorted gets the parent as given, so nullptr reads the root's switch. insertChild fires
    // rowsInserted, which enters the key.
    under->insertChild(sorted(parent) ? sorted_place(under, text) : under->childCount(), node);
    return node;
}

void tree_view::move_node(QTreeWidgetItem* node, QTreeWidgetItem* new_parent) {
    if (!node || node == new_parent) return;
    QTreeWidgetItem* from = node->parent() ? node->parent() : invisibleRootItem();
    QTreeWidgetItem* to = new_parent ? new_parent : invisibleRootItem();
    // Taking the node out clears it as current item, so it is made current again afterwards. The
    // take and the insert also make the key table forget and then remember the subtree.
    const bool was_current = currentItem() == node;
    from->takeChild(from->indexOfChild(node));
    to->insertChild(sorted(new_parent) ? sorted_place(to, node->text(0)) : to->childCount(), node);
    if (was_current) setCurrentItem(node);
}

// tree_node members are read directly, with no QVariant. Other items answer through their item
// data, and nullptr gives an empty string or zero.
QString tree_view::key_of(const QTreeWidgetItem* node) {
    if (const tree_node* n = as_node(node)) return n->key;
    return node ? node->data(0, key_role).toString() : QString();
}
int tree_view::number_of(const QTreeWidgetItem* node) {
    if (const tree_node* n = as_node(node)) return n->number();
    return node ? node->data(0, number_role).toInt() : 0;
}
QString tree_view::kind_of(const QTreeWidgetItem* node) {
    return node ? node->data(0, kind_role).toString() : QString();
}
QString tree_view::tag_of(const QTreeWidgetItem* node) {
    if (const tree_node* n = as_node(node)) return n->tag;
    return node ? node->data(0, tag_role).toString() : QString();
}
void tree_view::set_tag(QTreeWidgetItem* node, const QString& tag) {
    // Goes through setData, so a tree_node reports a change only when the Tag differs; an empty
    // string still marks the Tag as set.
    if (node) node->setData(0, tag_role, tag);
}
int tree_view::image_of(const QTreeWidgetItem* node) {
    if (const tree_node* n = as_node(node)) return n->image;
    return node ? node->data(0, image_role).toInt() : 0;
}
void tree_view::set_image(QTreeWidgetItem* node, int image) {
    if (!node) return;
    const QIcon pic = icon(image);
    // Unchanged: nothing to report, which spares the view a search for the node's row.
    if (image_of(node) == image && node->icon(0).cacheKey() == pic.cacheKey()) return;
    node->setData(0, image_role, image);
    node->setIcon(0, pic);
}

QIcon tree_view::icon(int image) const {
    // An index of 0 or below, or no picture source, gives a null icon.
    if (!pictures_ || image <= 0) return {};
    // One icon per picture, shared by every node that shows it.
    auto it = icons_.find(image);
    // Built on first use of each index. set_image_list empties this cache, but nodes already
    // showing an icon keep it until set_image runs again.
    if (it == icons_.end()) it = icons_.insert(image, QIcon(pictures_(image)));
    return *it;
}

void tree_view::set_image_list(std::function<QPixmap(int)> pictures, QSize size) {
    pictures_ = std::move(pictures);
    icons_.clear();
    setIconSize(size);
}

bool tree_view::sorted(const QTreeWidgetItem* parent) const {
    if (const tree_node* n = as_node(parent)) return n->sorted;
    return parent ? parent->data(0, sorted_role).toBool() : root_sorted_;
}

// Switching off leaves the current order. Switching on reorders now, and later add_node and
// move_node calls keep the order.
void tree_view::set_sorted(QTreeWidgetItem* parent, bool on) {
    if (parent)
        parent->setData(0, sorted_role, on);
    else
        root_sorted_ = on;
    if (!on) return;
    QTreeWidgetItem* under = parent ? parent : invisibleRootItem();
    if (under->childCount() < 2) return;
    // Taking the children out forgets which of them were open.
    QList<bool> open;
    for (int i = 0; i < under->childCount(); ++i)
        open.append(under->child(i)->isExpanded());
    // takeChildren and addChildren make the key table forget and then remember the whole subtrees.
    QList<QTreeWidgetItem*> kids = under->takeChildren();
    QList<int> order(kids.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices keeps each child paired with its saved open state. The sort is stable, so
    // equal texts keep their order, as sorted_place does.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return QString::compare(kids[a]->text(0), kids[b]->text(0), Qt::CaseInsensitive) < 0;
    });
    QList<QTreeWidgetItem*> sorted_kids;
    for (int i : order)
        sorted_kids.append(kids[i]);
    under->addChildren(sorted_kids);
    for (int i : order)
        kids[i]->setExpanded(open[i]);
}

QRect tree_view::row_rect_px(const QTreeWidgetItem* node, bool text_only) const {
    // The row from the node's picture on, in the viewport.
    const QRect row = visualItemRect(node);
    if (!node || !row.isValid()) return {};
    // The option carries the node's font, text and icon, so the style places the text where it
    // lays it out for painting.
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = row;
    opt.font = node->font(0);
    opt.fontMetrics = QFontMetrics(opt.font);
    opt.text = node->text(0);
    opt.features |= QStyleOptionViewItem::HasDisplay;
    const QIcon icon = node->icon(0);
    if (!icon.isNull()) {
        opt.features |= QStyleOptionViewItem::HasDecoration;
        opt.icon = icon;
        opt.decorationSize = iconSize();
    }
    const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, this);
    // The right edge is the text start plus its drawn width plus the margin on both sides, cut at
    // the row's end. Text at 40 with width 60 and margin 3 gives 40+60+6-1 = 105.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int right = std::min(
        row.right(), text.left() + opt.fontMetrics.horizontalAdvance(opt.text) + 2 * margin - 1);
    return QRect(QPoint(text_only ? text.left() : row.left(), row.top()),
                 QPoint(right, row.bottom()));
}

QRect tree_view::node_rect(const QTreeWidgetItem* node, bool text_only) const {
    const QRect px = row_rect_px(node, text_only);
    if (px.isNull()) return {};
    // Mapped from the viewport to the widget, so the position counts the tree's frame. Width and
    // height are converted as lengths.
    const QPoint at = viewport()->mapTo(this, px.topLeft());
    return QRect(int(twips_x(at.x())), int(twips_y(at.y())), int(twips_x(px.width())),
                 int(twips_y(px.height())));
}

QTreeWidgetItem* tree_view::HitTest(long x, long y) const {
    // Twips become widget pixels, then viewport pixels, which is the space itemAt works in.
    const QPoint p = viewport()->mapFrom(this, QPoint(pixels_x(x), pixels_y(y)));
    QTreeWidgetItem* node = itemAt(p);
    // itemAt matches across the whole row; the row rectangle narrows the hit to picture and text.
    return node && row_rect_px(node, false).contains(p) ? node : nullptr;
}

QTreeWidgetItem* tree_view::row_at(long x, long y) const {
    const QPoint p = viewport()->mapFrom(this, QPoint(pixels_x(x), pixels_y(y)));
    QTreeWidgetItem* node = itemAt(p);
    if (!node) return nullptr;
    // The mark stands in the last step of the indent, left of the row; a press there opens or
    // closes the folder and selects nothing.
    const int row_left = visualItemRect(node).left();
    // A node shows the mark when it has children, unless it is a top-level node and the root is
    // not decorated.
    const bool marked = node->childCount() > 0 && (rootIsDecorated() || node->parent());
    if (marked && p.x() < row_left && p.x() >= row_left - indentation()) return nullptr;
    return node;
}

int tree_view::GetVisibleCount() const {
    // The first top-level row's height stands for all rows, since row heights are uniform; with no
    // such row, the font height is used. A 200-pixel viewport with 18-pixel rows gives 11.
    int h = topLevelItemCount() ? visualItemRect(topLevelItem(0)).height() : 0;
    if (h <= 0) h = fontMetrics().height();
    return viewport()->height() / std::max(1, h);
}

QTreeWidgetItem* tree_view::SelectedItem() const {
    const QList<QTreeWidgetItem*> s = selectedItems();
    // Single selection makes the first selected node the only one.
    return s.isEmpty() ? nullptr : s.first();
}

void tree_view::set_SelectedItem(QTreeWidgetItem* node) {
    // nullptr only clears the selection; the current item stays.
    if (node)
        setCurrentItem(node);
    else
        clearSelection();
}

void tree_view::unselect_hidden() {
    const QTreeWidgetItem* node = SelectedItem();
    // Any closed ancestor hides the node; if every ancestor is open, the selection stays.
    for (const QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent())
        if (!p->isExpanded()) {
            clearSelection();
            return;
        }
}

bool tree_view::StartLabelEdit(QTreeWidgetItem* node) {
    if (!node) return false;
    bool cancel = false;
    if (BeforeLabelEdit) BeforeLabelEdit(node, cancel);
    if (cancel) return false;
    // editItem starts no edit on a node without the editable flag, so the flag is added here.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    scrollToItem(node);
    editItem(node, 0);
    // Reads the view's state, so the result is false if editItem opened no editor.
    return label_editing();
}

void tree_view::commit_label(QTreeWidgetItem* node, const QString& text) {
    if (!node) return;
    bool cancel = false;
    // A copy the handler may rewrite. With cancel, nothing is written and the node keeps its old
    // text.
    QString s = text;
    if (AfterLabelEdit) AfterLabelEdit(node, cancel, s);
    if (!cancel) node->setText(0, s);
}

} // namespace pt

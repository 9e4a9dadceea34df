#pragma once
#include <QHash>
#include <QIcon>
#include <QRect>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <vector>

namespace pt {

// A tree of nodes found by key, addressed the way the tree windows were written. Each node keeps
// in its item data (column 0):
//   key     the unique key text ("item0012"); Qt::UserRole
//   number  the value of the digits that end the key (12); kind: the letters before them ("item")
//   Tag     a text of the window's own
//   image   its picture index in the tree's image list (0: none)
// Positions are twips in the tree's own coordinates (its border included), those its mouse
// handlers get. Labels are edited only when code starts an edit (StartLabelEdit).
class tree_node;

class tree_view : public QTreeWidget {
    Q_OBJECT

  public:
    enum role : int {
        key_role = Qt::UserRole,
        number_role,
        kind_role,
        tag_role,
        image_role,
        sorted_role
    };

    explicit tree_view(QWidget* parent = nullptr);
    ~tree_view() override;

    // A new node under parent (nullptr: at the root) with a key, a text and a picture index.
    // Under a sorted parent it takes its place by text, otherwise it comes last. A key already
    // in the tree adds nothing and gives nullptr.
    QTreeWidgetItem* add_node(QTreeWidgetItem* parent, const QString& key, const QString& text,
                              int image = 0, const QString& tag = {});
    // A node made outside the tree, to join it later (addTopLevelItems, addChildren) with others
    // at once. Outside a fill its key is found once it joins; nullptr for a key already taken.
    QTreeWidgetItem* new_node(const QString& key, const QString& text, int image = 0,
                              const QString& tag = {});

    // Filling many nodes at once. While a fill lasts, add_node and new_node take each key at
    // once, also under parents still outside the tree, so that nodes joining the tree in bulk
    // need no lookup each; keys taken by nodes that never joined are dropped when it ends.
    // expected: the number of nodes about to come, to size the key table once.
    class fill {
      public:
        fill(tree_view& tree, qsizetype expected);
        ~fill();
        fill(const fill&) = delete;
        fill& operator=(const fill&) = delete;

      private:
        tree_view& tree_;
    };
    // The node of a key, or nullptr. Nodes removed in any way (delete, clear, take) are forgotten.
    QTreeWidgetItem* node(const QString& key) const { return keys_.find(key); }
    int node_count() const { return int(keys_.size()); }
    // Puts a node (with its children) under another parent, in its sorted place when that parent
    // is sorted.
    void move_node(QTreeWidgetItem* node, QTreeWidgetItem* new_parent);

    static QString key_of(const QTreeWidgetItem* node);
    static int number_of(const QTreeWidgetItem* node);
    static QString kind_of(const QTreeWidgetItem* node);
    static QString tag_of(const QTreeWidgetItem* node);
    static void set_tag(QTreeWidgetItem* node, const QString& tag);
    static int image_of(const QTreeWidgetItem* node);
    void set_image(QTreeWidgetItem* node, int image);

    // Pictures by index for set_image, and the size they are shown at.
    void set_image_list(std::function<QPixmap(int)> pictures, QSize size);

    // The children of a node (nullptr: the root nodes) are kept in order of text, ignoring case;
    // switching it on sorts them at once.
    void set_sorted(QTreeWidgetItem* parent, bool sorted);
    bool sorted(const QTreeWidgetItem* parent) const;

    // The node whose picture or text lies at a point (twips), or nullptr: left of the picture,
    // right of the text and below the last node there is none.
    QTreeWidgetItem* HitTest(long x, long y) const;
    // The node whose row lies at a point (twips), as a click of the tree itself selects it: the
    // whole row, also right of the text and in the indent left of the picture, but not a folder's
    // open-and-close mark; nullptr below the last node.
    QTreeWidgetItem* row_at(long x, long y) const;
    // The rectangle (twips) of a node's picture and text, or of its text only. A null rectangle
    // for a node not shown because a folder above it is closed.
    QRect node_rect(const QTreeWidgetItem* node, bool text_only = false) const;
    // The number of whole rows the tree's window shows.
    int GetVisibleCount() const;

    QTreeWidgetItem* SelectedItem() const;
    void set_SelectedItem(QTreeWidgetItem* node);
    // A selected node that a closed folder above it hides is selected no longer: the keys and
    // commands that act on the selected node act on none the user cannot see.
    void unselect_hidden();
    static bool Expanded(const QTreeWidgetItem* node) { return node && node->isExpanded(); }
    static void set_Expanded(QTreeWidgetItem* node, bool open) {
        if (node) node->setExpanded(open);
    }

    // Label editing. BeforeLabelEdit may refuse to start (cancel = true). AfterLabelEdit gets the
    // edited text by reference: what it leaves there is the node's new text, and cancel = true
    // gives the node its old text back. An edit the user abandons (Esc) calls neither.
    std::function<void(QTreeWidgetItem* node, bool& cancel)> BeforeLabelEdit;
    std::function<void(QTreeWidgetItem* node, bool& cancel, QString& new_string)> AfterLabelEdit;
    // Starts editing the node's label; false when refused or when there is no node.
    bool StartLabelEdit(QTreeWidgetItem* node);
    bool label_editing() const { return state() == EditingState; }

  private:
    friend class label_delegate;
    void commit_label(QTreeWidgetItem* node, const QString& text);
    void remember(QTreeWidgetItem* node);
    void forget(QTreeWidgetItem* node);
    void joined(QTreeWidgetItem* node);
    QTreeWidgetItem* make_node(const QString& key, const QString& text, int image,
                               const QString& tag);
    int sorted_place(QTreeWidgetItem* parent, const QString& text) const;
    QRect row_rect_px(const QTreeWidgetItem* node, bool text_only) const;

    QIcon icon(int image) const;

    // The nodes by key. A key is kept as a number: the letters before the digits that end it (by
    // their place in a short table), how many digits and their value; hashing a number is far
    // cheaper than hashing its text. A key whose digits do not fit keeps its text.
    class key_table {
      public:
        QTreeWidgetItem* find(QStringView key) const;
        // The slot of a key, made empty when the key is new.
        QTreeWidgetItem*& slot(const QString& key);
        bool contains(QStringView key) const { return find(key) != nullptr; }
        // Forgets a key if it still leads to this node.
        void forget(const QString& key, const QTreeWidgetItem* node);
        void clear();
        void reserve(qsizetype n) { by_number_.reserve(n); }
        qsizetype size() const { return by_number_.size() + by_text_.size(); }

      private:
        // The number of a key; with make, a new kind of key joins the table.
        std::optional<quint64> number(QStringView key, bool make) const;

        QHash<quint64, QTreeWidgetItem*> by_number_;
        QHash<QString, QTreeWidgetItem*> by_text_;
        mutable std::vector<QString> kinds_;
    };
    key_table keys_;
    std::function<QPixmap(int)> pictures_;
    mutable QHash<int, QIcon> icons_;
    bool root_sorted_ = false;
    int filling_ = 0; // fills in progress
    unsigned fill_number_ = 0;
    qsizetype waiting_ = 0; // nodes of the fill whose key is taken but that have not joined
};

} // namespace pt

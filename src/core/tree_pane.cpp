/*
 * Builds and places the tree control that the main window's two left-pane trees share, and spells
 * their node keys. The main window hands sizes in pixels; they become twips before the set_tw_
 * calls.
 */
#include "tree_pane.h"

#include "core/shared.h"
#include "platform/twips.h"

namespace pt {

QString tree_key(const char* prefix, long key) {
    // The four digits of key_str, written in place: the trees make a key for every node.
    if (key < 0 || key > 9999) return QLatin1String(prefix) + QString::number(key);
    const qsizetype n = qsizetype(qstrlen(prefix));
    QString k(n + 4, Qt::Uninitialized);
    QChar* d = k.data();
    for (qsizetype i = 0; i < n; ++i)
        d[i] = QLatin1Char(prefix[i]);
    // Digits are written from the last place back, one per division by ten: prefix "i" and key 7
    // give "i0007". Outside 0 to 9999 the plain number follows the prefix, so -1 gives "i-1".
    for (qsizetype i = n + 3; i >= n; --i, key /= 10)
        d[i] = QChar(u'0' + char16_t(key % 10));
    return k;
}

tree_pane::tree_pane(main_frame& w, QWidget* parent, int index, const QString& reader_name)
    : w_(w) {
    TreeView1 = named(new tree_type(parent), indexed("TreeView1", index));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setAccessibleName(reader_name);
    set_tw_left(TreeView1, 15);
}

void tree_pane::set_text_size(short size) {
    set_point_size(TreeView1, size);
}

void tree_pane::place_below_toolbar(long a) {
    set_tw_top(TreeView1, px_to_twx(71 + a));
}

void tree_pane::fit_height(long avail_px, long e) {
    // The height is the available pixels less e and 78 more, clamped at zero so a small window
    // never gives a negative height.
    set_tw_height(TreeView1, std::max(0L, px_to_twy(avail_px - (e + 78))));
}

void tree_pane::fit_width(long tw) {
    set_tw_width(TreeView1, tw);
}

void tree_pane::set_tabstops() {
    click_focus_only(TreeView1);
}

QTreeWidgetItem* tree_pane::selected_node() const {
    return TreeView1->SelectedItem();
}

} // namespace pt

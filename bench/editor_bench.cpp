// Opening the item editor as a user does, on a household database and on the full one (a grid row
// per list, 32,767 lists, and 32,767 categories to choose from), beside its floor: a plain dialog
// with the same controls showing the same rows, read with plain statements.
#include "full_db.h"
#include "window_session.h"

#include "app/frmmain.h"
#include "core/app_state.h"
#include "core/shared.h"
#include "item_editor/l_item_edit.h"
#include "platform/flex_grid.h"
#include "platform/modal.h"
#include "platform/pictures.h"
#include "platform/toolbar.h"
#include "platform/tree_view.h"
#include "stock/stock_tree.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <vector>

namespace {

using pt::bench::db_kind;
using pt::bench::raw;
using pt::bench::window_session;

// How the editor is opened: the toolbar's new-item button (a new stock item, every list's row
// greyed), or the stock tree's "Edit stock item" command on an item on two lists (household) or on
// one (full), its entries in their rows.
enum class opening { new_item, edit_item };

// The toolbar button that adds a new stock item.
constexpr int new_item_button = 8;

// The minor page faults of the process so far: memory it touches for the first time (on this
// machine each costs as much as a few thousand instructions).
long page_faults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// The item edited: on lists 1 and 17 of the household database; on list 1 of the full one.
short edited_item(db_kind kind) {
    return kind == db_kind::household ? 8 : 2;
}

// The item's node selected in the stock tree, as a click on it leaves it (not measured).
bool select_item(pt::frmmain& w, short item) {
    QTreeWidgetItem* n = w.stock().TreeView1->node(QStringLiteral("item") + pt::key_str(item));
    if (!n) return false;
    w.stock().TreeView1->set_SelectedItem(n);
    w.set_mnu_stock();
    return true;
}

// The editor opened by the user's command, the main window shown, until the editor is shown and
// nothing is left to do; its closing and deletion are not measured.
void BM_open_editor(benchmark::State& state, db_kind kind, opening how) {
    window_session session(kind);
    pt::frmmain& w = session.w();
    w.show();
    if (how == opening::edit_item && !select_item(w, edited_item(kind))) {
        state.SkipWithError("no node for the item");
        return;
    }
    QToolButton* add = w.Toolbar1->tool_button(new_item_button);
    pt::bench::settle();
    bool opened = false;
    int rows = 0, categories = 0;
    long faults = 0, faults_before = 0;
    pt::set_modal_responder([&](QDialog& d) {
        d.show();
        pt::bench::settle();
        state.PauseTiming();
        faults += page_faults() - faults_before;
        opened = true;
        if (auto* e = qobject_cast<pt::l_item_edit*>(&d)) {
            rows = e->Listview1->Rows();
            categories = e->Combo1->count();
        }
        d.reject();
        return int(QDialog::Rejected);
    });
    for (auto _ : state) {
        opened = false;
        faults_before = page_faults();
        if (how == opening::new_item)
            pt::bench::click(add, QPoint(4, add->height() / 2));
        else
            w.mnu_tv_edit->trigger();
        if (!opened) {
            state.SkipWithError("no editor opened");
            break;
        }
        pt::bench::settle();
        state.ResumeTiming();
    }
    pt::set_modal_responder({});
    state.counters["rows"] = rows;
    state.counters["categories"] = categories;
    state.counters["faults"] =
        benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}

// ---- The floor

// A plain dialog with the editor's controls at their places: the name and category fields and the
// new-category button, the header strip and column toggles, the grid of ten columns, the status
// light and words, OK and CANCEL, the frame lines, and the cell editors hidden until a row is
// edited.
struct plain_editor {
    QDialog dialog;
    QLineEdit* name = new QLineEdit(&dialog);
    QComboBox* category = new QComboBox(&dialog);
    QTableWidget* grid = new QTableWidget(0, 10, &dialog);
    QLabel* note = new QLabel(QStringLiteral("*Appears on a same list more than once"), &dialog);
    QLabel* light = new QLabel(&dialog);
    QLabel* words = new QLabel(&dialog);
    std::vector<int> category_keys;

    explicit plain_editor(QWidget* owner) : dialog(owner) {
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setFixedSize(530, 285);
        (new QLabel(QStringLiteral("Stock item:"), &dialog))->setGeometry(14, 10, 155, 13);
        (new QLabel(QStringLiteral("Stock category:"), &dialog))->setGeometry(207, 11, 144, 17);
        name->setGeometry(11, 28, 181, 21);
        category->setGeometry(206, 28, 143, 21);
        auto* new_cat = new QPushButton(QIcon(pt::tab_picture(3)), QString(), &dialog);
        new_cat->setGeometry(363, 26, 41, 32);
        const int header[3][2] = {{10, 192}, {366, 111}, {477, 39}};
        for (const auto& h : header)
            (new QPushButton(&dialog))->setGeometry(h[0], 69, h[1], 18);
        const std::array<const char*, 5> captions = {"On-list   List name", "Description", "Qty",
                                                     "Cpn  Expry", "Asl"};
        const int caption_x[5] = {15, 227, 333, 371, 480};
        for (int i = 0; i < 5; ++i)
            (new QLabel(QLatin1String(captions[size_t(i)]), &dialog))
                ->setGeometry(caption_x[i], 71, 80, 14);
        const std::array<const char*, 2> toggles = {"Cpn", "Aisle"};
        for (int i = 0; i < 2; ++i) {
            auto* t = new QToolButton(&dialog);
            t->setText(QLatin1String(toggles[size_t(i)]));
            t->setCheckable(true);
            t->setChecked(true);
            t->setGeometry(429 + 48 * i, 45, 43, 15);
        }
        grid->setGeometry(10, 87, 507, 124);
        grid->setFrameShape(QFrame::NoFrame);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(19);
        const int widths[10] = {18, 18, 125, 18, 18, 124, 36, 18, 80, 36};
        for (int c = 0; c < 10; ++c)
            grid->setColumnWidth(c, widths[c]);
        for (const QRect& r : {QRect(9, 67, 1, 146), QRect(518, 68, 1, 146), QRect(10, 68, 509, 1),
                               QRect(9, 213, 509, 1)}) {
            auto* line = new QFrame(&dialog);
            line->setFrameShape(QFrame::Box);
            line->setGeometry(r);
        }
        note->setGeometry(17, 245, 109, 30);
        note->setWordWrap(true);
        note->hide();
        auto* frame = new QLineEdit(&dialog);
        frame->setReadOnly(true);
        frame->setGeometry(477, 250, 42, 21);
        light->setGeometry(482, 253, 31, 16);
        words->setGeometry(351, 252, 121, 17);
        words->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (new QPushButton(QStringLiteral("OK"), &dialog))->setGeometry(188, 248, 74, 22);
        (new QPushButton(QStringLiteral("CANCEL"), &dialog))->setGeometry(264, 248, 74, 22);
        for (int i = 0; i < 4; ++i) // description, quantity, aisle, date
            (new QLineEdit(&dialog))->hide();
        for (int i = 0; i < 6; ++i) // spinners, date button, coupon box
            (new QLabel(&dialog))->hide();
    }
};

// A picture cell of the floor's grid.
QTableWidgetItem* picture_cell(const QPixmap& p) {
    auto* it = new QTableWidgetItem;
    it->setData(Qt::DecorationRole, p);
    return it;
}

// Fills the floor from plain statements as the editor's opening fills itself: the lists, the
// item's entries, its status, the categories.
void fill_plain_editor(plain_editor& e, opening how, short item) {
    const int pc = pt::g().page_color;
    struct entry {
        int key, list;
        QString name, desc, qty, aisle, created;
        bool to_get, cpn;
        int cat;
    };
    std::vector<entry> entries;
    if (how == opening::edit_item) {
        QSqlQuery q = raw(
            QStringLiteral("SELECT g.key_id, t.List, g.Item, g.\"Desc\", g.Qty, g.aisle, "
                           "g.Created, g.to_get, g.cpn, i.cat FROM groc_1 g, tie t, items_1 i "
                           "WHERE g.key_id = t.groc_id AND t.item_id = i.key_id AND t.item_id = ? "
                           "ORDER BY t.List, g.key_id"),
            {item});
        while (q.next())
            entries.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString().trimmed(),
                               q.value(5).toString(), q.value(6).toString(), q.value(7).toBool(),
                               q.value(8).toBool(), q.value(9).toInt()});
    }
    QSqlQuery q = raw(QStringLiteral("SELECT key_id, list_name FROM list_name ORDER BY key_id"));
    std::vector<std::pair<int, QString>> lists;
    while (q.next())
        lists.emplace_back(q.value(0).toInt(), q.value(1).toString());
    // A row per list, and one more for every entry beyond a list's first.
    std::vector<size_t> on_list(lists.size());
    size_t next = 0;
    int rows = 0;
    for (size_t l = 0; l < lists.size(); ++l) {
        while (next < entries.size() && entries[next].list == lists[l].first) {
            ++on_list[l];
            ++next;
        }
        rows += int(std::max<size_t>(on_list[l], 1));
    }
    QTableWidget& t = *e.grid;
    t.setUpdatesEnabled(false);
    t.setRowCount(rows);
    int row = 0;
    next = 0;
    for (size_t l = 0; l < lists.size(); ++l) {
        const QString& list_name = lists[l].second;
        const size_t n = on_list[l];
        if (n == 0) {
            const bool grey = how == opening::new_item;
            t.setItem(row, 0, picture_cell(pt::bitmap(grey ? 143 : 113)));
            t.setItem(row, 2, new QTableWidgetItem(list_name));
            t.setItem(row, 3, picture_cell(pt::bitmap(grey ? 142 : 175)));
            t.setItem(row, 4, picture_cell(pt::bitmap(grey ? 143 : 121)));
            ++row;
            continue;
        }
        if (n > 1) e.note->show();
        for (size_t i = 0; i < n; ++i, ++row) {
            const entry& en = entries[next + i];
            t.setItem(row, 0, picture_cell(pt::bitmap(122 + pc)));
            t.setItem(row, 2, new QTableWidgetItem(n > 1 ? list_name + u'*' : list_name));
            t.setItem(row, 3, picture_cell(pt::bitmap((en.to_get ? 179 : 183) + pc)));
            t.setItem(row, 4, picture_cell(pt::bitmap((en.to_get ? 122 : 113) + pc)));
            t.setItem(row, 5, new QTableWidgetItem(en.desc));
            t.setItem(row, 6,
                      new QTableWidgetItem(en.qty.isEmpty() ? QStringLiteral(" ") : en.qty));
            t.setItem(row, 7, picture_cell(pt::bitmap((en.cpn ? 126 : 117) + pc)));
            t.setItem(row, 8, new QTableWidgetItem(en.cpn ? en.created : QString()));
            t.setItem(row, 9, new QTableWidgetItem(en.aisle));
        }
        next += n;
    }
    t.setUpdatesEnabled(true);

    int load_cat = 0;
    if (how == opening::new_item) {
        e.dialog.setWindowTitle(QStringLiteral("Adding New Item to Stock"));
        e.light->setPixmap(pt::bitmap(134));
        e.words->setText(QStringLiteral("New item"));
        t.setEnabled(false);
    } else if (!entries.empty()) {
        e.name->setText(entries.front().name);
        e.dialog.setWindowTitle(QStringLiteral("Editing ") + entries.front().name);
        load_cat = entries.front().cat;
        int to_get = 0;
        for (const entry& en : entries)
            to_get += en.to_get;
        static const int pictures[3] = {136, 137, 144};
        static const char* const texts[3] = {"Inactive Item", "Active on one list",
                                             "Active on multiple lists"};
        const int s = std::min(to_get, 2);
        e.light->setPixmap(pt::bitmap(pictures[s]));
        e.words->setText(QLatin1String(texts[s]));
    }

    QSqlQuery c = raw(QStringLiteral("SELECT key_id, cat_desc FROM cat WHERE key_id > 0 "
                                     "ORDER BY cat_desc COLLATE NOCASE, key_id"));
    QStringList names{QStringLiteral("[OTHER]")};
    e.category_keys = {0};
    int at = 0;
    while (c.next()) {
        e.category_keys.push_back(c.value(0).toInt());
        names.push_back(c.value(1).toString().trimmed());
        if (e.category_keys.back() == load_cat) at = int(names.size()) - 1;
    }
    e.category->addItems(names);
    e.category->setCurrentIndex(at);
}

void BM_open_editor_floor(benchmark::State& state, db_kind kind, opening how) {
    window_session session(kind);
    pt::frmmain& w = session.w();
    w.show();
    pt::bench::settle();
    int rows = 0, categories = 0;
    long faults = 0;
    for (auto _ : state) {
        const long faults_before = page_faults();
        auto* e = new plain_editor(&w);
        fill_plain_editor(*e, how, edited_item(kind));
        e->dialog.show();
        pt::bench::settle();
        state.PauseTiming();
        faults += page_faults() - faults_before;
        rows = e->grid->rowCount();
        categories = e->category->count();
        delete e;
        // Opened again over the active main window, as the user opens the editor (the editor
        // hands the activation back when it closes).
        w.activateWindow();
        pt::bench::settle();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["categories"] = categories;
    state.counters["faults"] =
        benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}

#define PT_EDITOR_BENCH(fn)                                                                        \
    BENCHMARK_CAPTURE(fn, household_new, db_kind::household, opening::new_item)                    \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK_CAPTURE(fn, household_edit, db_kind::household, opening::edit_item)                  \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK_CAPTURE(fn, full_new, db_kind::full, opening::new_item)                              \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK_CAPTURE(fn, full_edit, db_kind::full, opening::edit_item)                            \
        ->Unit(benchmark::kMillisecond)

PT_EDITOR_BENCH(BM_open_editor);
PT_EDITOR_BENCH(BM_open_editor_floor);

} // namespace

// A list grid's rows: filling them from entries, the row array that stands beside them, and
// following the change notice.
#include "list_grid.h"

#include "core/app_state.h"
#include "core/artwork.h"
#include "core/changes.h"
#include "core/main_frame.h"
#include "core/shared.h"
#include "lists/entry_store.h"
#include "lists/grid_widths.h"
#include "platform/guards.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <algorithm>
#include <unordered_set>

namespace pt {

namespace {
// Pictures of a grid row, each a family of four by page colour.
constexpr int pic_lit = 179, pic_unlit = 183, pic_ticked = 122, pic_unticked = 113, pic_cpn = 126,
              pic_no_cpn = 117;

// Builds the row array's element for an entry from the same entry that fills the grid row, so
// index r of rows_ and grid row r describe one entry.
grid_row row_of(const entry_row& e) {
    return {e.key, e.list, e.item_id, e.to_get, e.cpn, true};
}

// What a text column shows of an entry.
QString cell_of(col_role role, const entry_row& e) {
    // Only text columns get text here. Picture columns fall to the default and get an empty
    // string. The expiry column shows the creation date only for a coupon entry, and a single
    // space otherwise.
    switch (role) {
    case col_role::item:
        return e.item.trimmed();
    case col_role::list_name:
        return e.list_name.trimmed();
    case col_role::desc:
        return cell_text(e.desc);
    case col_role::qty:
        return cell_text(e.qty);
    case col_role::expiry:
        return e.cpn ? date_text(e.created) : QStringLiteral(" ");
    case col_role::aisle:
        return cell_text(e.aisle);
    default:
        return QString();
    }
}
} // namespace

// Gives the row height in twips for the held font size. For example, size 12 gives 28 pixels, size
// 10 gives 24, and any other size, 9 included, gives 19.
long list_grid::row_height(short fnt) {
    return px_to_twy(fnt == 12 ? 28 : fnt == 10 ? 24 : 19);
}

// ---- The row array

grid_row list_grid::row_at(int r) const {
    // An index outside the row array gives a default-built row rather than failing, so callers
    // such as pick_row can pass -1 without checking it first.
    return r >= 0 && r < row_count() ? rows_[size_t(r)] : grid_row{};
}

// Keys below 1 never match. The scan stops at the shorter of the row array and the grid's own
// rows, so a brief mismatch between the two cannot index past either one.
int list_grid::row_of_entry(short entry) const {
    if (entry < 1) return -1;
    for (int r = 0; r < row_count() && r < Listview1->Rows(); ++r)
        if (rows_[size_t(r)].entry == entry) return r;
    return -1;
}

// Moves only the grid's current row; the pick is left as it was.
bool list_grid::select_entry(short entry) {
    const int r = row_of_entry(entry);
    if (r < 0) return false;
    Listview1->set_Row(r);
    return true;
}

// Picks the entry's row and shows it in bold red in the item column, scrolling so that it lands
// mid-view. For example, a 3000-twip grid with 300-twip rows gives fit 10 and half 5. Row 14 then
// gets top row 9. Row 3, lying above a top row of 6, gets top row 0.
void list_grid::mark_entry(short entry) {
    flex_grid* grid = Listview1;
    const int i = row_of_entry(entry);
    if (i < 0) return;
    // Row 1's height is taken as the sample, with a floor of 1 so the divisions below can never
    // divide by zero.
    const long row_h = std::max(1L, grid->RowHeight(1));
    const int fit = int(tw_height(grid) / row_h);
    const int half = int(tw_height(grid) / row_h / 2);
    const int item = col(col_role::item);
    pick_row(i);
    grid->set_Row(i);
    grid->set_Col(item);
    if (i >= fit) grid->set_TopRow(i - half);
    if (i < grid->TopRow()) grid->set_TopRow(i > fit ? i - half : 0);
    grid->set_bold(i, item, true);
    grid->set_fore_color(i, item, QColor(255, 0, 0));
}

// ---- The pick

void list_grid::pick_row(int r) {
    // Picking is ignored while the row editor is open. The settle is queued, so several picks in
    // one event cost one cursor move.
    if (in_editor_) return;
    set_pick(row_at(r).entry);
    settle_later();
}

// Where a pick whose entry has no row used to stand. The answer is the row of the entry after it,
// else one past the row of the entry before it. For example, with before at row 4 and after gone,
// the result is 5. It gives -1 when the pick still has a row or when neither neighbour is shown.
int list_grid::removed_pick_row() const {
    if (picked_row() >= 0) return -1;
    if (const int r = row_of_entry(pick_.after); r >= 0) return r;
    if (const int r = row_of_entry(pick_.before); r >= 0) return r + 1;
    return -1;
}

// Does nothing for an entry with no row; otherwise it picks that row before showing its line.
void list_grid::open_entry(short entry) {
    const int r = row_of_entry(entry);
    if (r < 0) return;
    pick_row(r);
    show_l_line();
}

// Scrolling up puts the row at the top. Scrolling down puts it second from the bottom: with fit 10
// and r 20, the top becomes 12, so rows 12 to 21 show and row 20 is ninth.
void list_grid::bring_into_view(int r) {
    flex_grid* lv = Listview1;
    if (lv->RowIsVisible(r)) return;
    if (r < lv->TopRow()) {
        lv->set_TopRow(r);
    } else {
        const long fit = lv->RowHeight(0) > 0 ? tw_height(lv) / lv->RowHeight(0) : 1;
        lv->set_TopRow(std::max(0, r - int(fit - 2)));
    }
}

void list_grid::settle_later() {
    // The procedures read cells through the cursor: it comes back once they are done, before the
    // next event, and only once however often they moved it.
    if (in_editor_ || settling_) return;
    // The flag is cleared inside the queued call before settle runs, so a later pick can queue a
    // new settle.
    settling_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            settling_ = false;
            settle();
        },
        Qt::QueuedConnection);
}

// Puts the current cell on the pick's row in the leading grip column, or nowhere when nothing is
// picked. It touches the cell and the selection only when they differ, and it highlights the whole
// row only while the grid has focus.
void list_grid::settle() {
    flex_grid* lv = Listview1;
    const int r = picked_row();
    const int lead = col(cols_.grip_left);
    if (r < 0)
        lv->setCurrentCell(-1, -1);
    else if (lv->Row() != r || lv->Col() != lead)
        lv->setCurrentCell(r, lead);
    // The grid selects nothing itself: the highlight is the pick's.
    QItemSelectionModel* highlight = lv->selectionModel();
    if (r >= 0 && lv->hasFocus()) {
        const QItemSelection row(lv->model()->index(r, 0),
                                 lv->model()->index(r, cols_.count() - 1));
        if (highlight->selection() != row)
            highlight->select(row, QItemSelectionModel::ClearAndSelect);
    } else if (highlight->hasSelection()) {
        highlight->clearSelection();
    }
}

// ---- Filling

list_grid::row_look list_grid::look() const {
    // At font size 12 the date column drops to 10 points; at every other size it matches the text.
    // The on-list picture reuses the ticked one.
    const short fnt = g().fnt_hld;
    row_look l;
    l.text = l.date = Listview1->font();
    l.text.setPointSize(fnt);
    l.date.setPointSize(fnt == 12 ? 10 : fnt);
    l.lit = page_bitmap(pic_lit);
    l.unlit = page_bitmap(pic_unlit);
    l.ticked = page_bitmap(pic_ticked);
    l.unticked = page_bitmap(pic_unticked);
    l.cpn = page_bitmap(pic_cpn);
    l.no_cpn = page_bitmap(pic_no_cpn);
    l.on_list = l.ticked;
    return l;
}

// Each cell gets at most a picture chosen by role and flag, and a font only if it is a text
// column. The entry key is stored as the grid's row data.
grid_row list_grid::fill_row(int r, const entry_row& e, const row_look& l) {
    flex_grid* lv = Listview1;
    for (int c = 0; c < cols_.count(); ++c) {
        const col_role role = cols_.role_of(c);
        const QPixmap* picture = role == col_role::light     ? (e.to_get ? &l.lit : &l.unlit)
                                 : role == col_role::buy_it  ? (e.to_get ? &l.ticked : &l.unticked)
                                 : role == col_role::cpn     ? (e.cpn ? &l.cpn : &l.no_cpn)
                                 : role == col_role::on_list ? &l.on_list
                                                             : nullptr;
        const QFont* font = !is_text_role(role)        ? nullptr
                            : role == col_role::expiry ? &l.date
                                                       : &l.text;
        lv->set_cell(r, c, cell_of(role, e), picture, font);
    }
    lv->set_RowData(r, e.key);
    return row_of(e);
}

// A list below 1 counts as 0. The pick survives only a refill of the list already shown. Because
// rows_ is rebuilt inside fill_rows in row order, index r matches grid row r. The sink is told
// last, once both are complete.
void list_grid::fill(short list, const std::vector<entry_row>& entries) {
    flex_grid* lv = Listview1;
    // The rows are about to change under the row editors.
    if (overlay_open()) lv_edit_off();
    // A refill of the list keeps the pick; another list has none yet.
    if ((list < 1 ? 0 : list) != shown_list_) set_pick(-1);
    shown_list_ = list < 1 ? 0 : list;
    lv->set_RowHeight(-1, row_height(g().fnt_hld));
    rows_.clear();
    rows_.reserve(entries.size());
    const row_look l = look();
    lv->fill_rows(int(entries.size()),
                  [&](int r) { rows_.push_back(fill_row(r, entries[size_t(r)], l)); });
    if (!entries.empty()) {
        lv->set_Row(0);
        lv->set_Col(col(cols_.grip_left));
    }
    // An entry no longer stored is no pick: a later entry may take its key.
    if (picked_row() < 0) pick_.entry = -1;
    sink_->rows_filled(rows_);
}

// Replaces the row array and keeps, for each row on its list with a stored entry, a copy of its
// cell texts. Other rows, and rows past the grid's count, keep empty or blank texts. The sink is
// then told.
void list_grid::set_rows(std::vector<grid_row> rows) {
    rows_ = std::move(rows);
    loaded_.clear();
    loaded_.reserve(rows_.size());
    for (int r = 0; r < row_count(); ++r) {
        loaded_row l{rows_[size_t(r)], {}};
        // Only a row with a stored entry shows its cells again when put back on its list.
        if (l.row.on_list && l.row.entry > 0) {
            l.texts.reserve(size_t(cols_.count()));
            for (int c = 0; c < cols_.count(); ++c)
                l.texts.push_back(r < Listview1->Rows() ? Listview1->TextMatrix(r, c) : QString());
        }
        loaded_.push_back(std::move(l));
    }
    sink_->rows_filled(rows_);
}

void list_grid::clear_rows() {
    if (overlay_open()) lv_edit_off();
    Listview1->clearContents();
    Listview1->set_Rows(0);
    rows_.clear();
    // A shown list of -1 means none, so entry_added ignores new entries until the next fill.
    shown_list_ = -1;
    set_pick(-1);
    sink_->rows_filled(rows_);
}

// The row must be valid in rows_, since it is indexed unchecked; entry_changed finds it through
// row_of_entry. Text is rewritten only when it differs beyond surrounding spaces. Of the array's
// fields, only cpn is updated here.
void list_grid::refresh_row(int r, const entry_row& e) {
    flex_grid* lv = Listview1;
    for (int c = 0; c < cols_.count(); ++c) {
        const col_role role = cols_.role_of(c);
        if (!is_text_role(role)) continue;
        const QString text = cell_of(role, e);
        if (lv->TextMatrix(r, c).trimmed() != text.trimmed()) lv->set_TextMatrix(r, c, text);
    }
    if (const int c = col(col_role::cpn); c >= 0)
        lv->set_picture(r, c, page_bitmap(e.cpn ? pic_cpn : pic_no_cpn));
    light_row(r, e.to_get);
    rows_[size_t(r)].cpn = e.cpn;
}

// Gives an empty name for an out-of-range cell or a cell without a picture. The flags read "off"
// or "no" for a row that is off its list, even if its own flag is set.
QString list_grid::cell_name(int r, int c) const {
    if (r < 0 || r >= row_count() || c < 0 || c >= cols_.count()) return {};
    if (Listview1->picture(r, c).isNull()) return {};
    const grid_row& row = rows_[size_t(r)];
    const auto yes_no = [](bool yes) { return yes ? QStringLiteral("yes") : QStringLiteral("no"); };
    // A list that holds the item more than once marks its rows' names with a "*".
    const auto list_name = [&] {
        QString name = Listview1->TextMatrix(r, col(col_role::list_name)).trimmed();
        // The star is dropped only when more than one row shares this row's list. For example, two
        // rows of list 3 named "Weekly*" give "Weekly".
        const bool shared = std::count_if(rows_.begin(), rows_.end(), [&](const grid_row& o) {
                                return o.list == row.list;
                            }) > 1;
        if (shared && name.endsWith(QLatin1Char('*'))) name.chop(1);
        return name;
    };
    switch (cols_.role_of(c)) {
    case col_role::light:
        return QStringLiteral("Buy it light: ") +
               (row.on_list && row.to_get ? QStringLiteral("on") : QStringLiteral("off"));
    case col_role::buy_it:
        return QStringLiteral("Buy it: ") + yes_no(row.on_list && row.to_get);
    case col_role::cpn:
        return QStringLiteral("Coupon: ") + yes_no(row.on_list && row.cpn);
    case col_role::on_list:
        return QStringLiteral("On ") + list_name() + QStringLiteral(" list: ") +
               yes_no(row.on_list);
    case col_role::hover:
        return QStringLiteral("Add to ") + list_name() + QStringLiteral(" list");
    default:
        return {};
    }
}

// ---- Following the change notice

void list_grid::follow_notice() {
    // Each call adds another connection, so calling it twice would handle every notice twice.
    changes& n = w_.notice();
    connect(&n, &changes::entries_ticked, this, &list_grid::entries_ticked);
    connect(&n, &changes::entries_removed, this, &list_grid::entries_removed);
    connect(&n, &changes::entry_added, this, &list_grid::entry_added);
    connect(&n, &changes::entry_changed, this, &list_grid::entry_changed);
    connect(&n, &changes::item_renamed, this, &list_grid::item_renamed);
}

void list_grid::entries_ticked(const std::vector<short>& entries, bool to_get) {
    // Turning the keys into a set makes each row test constant time and collapses duplicate keys.
    const std::unordered_set<short> keys(entries.begin(), entries.end());
    // Only the ticked rows' cells repaint; a clear of many holds the grid's drawing itself.
    for (int r = 0; r < row_count() && r < Listview1->Rows(); ++r)
        if (keys.count(rows_[size_t(r)].entry)) light_row(r, to_get);
}

// Collects the rows that go, fixes the pick while those rows still exist, ends any editing, and
// then removes them with drawing held. The scroll-bar state is taken before the removal so
// refit_after can tell whether it changed.
void list_grid::entries_removed(const std::vector<short>& entries) {
    const std::unordered_set<short> keys(entries.begin(), entries.end());
    std::vector<int> gone;
    for (int r = 0; r < row_count() && r < Listview1->Rows(); ++r)
        if (keys.count(rows_[size_t(r)].entry)) gone.push_back(r);
    if (gone.empty()) return;
    // The picked entry removed, or a neighbour that marks where it was: the place is marked
    // again by the nearest rows that stay.
    const auto staying = [&](int from, int step) -> short {
        for (int r = from; r >= 0 && r < row_count() && r < Listview1->Rows(); r += step)
            if (!keys.count(rows_[size_t(r)].entry)) return rows_[size_t(r)].entry;
        return -1;
    };
    // For example, with rows A B C D, B picked and B and C removed, the neighbours become A above
    // and D below.
    if (const int p = picked_row(); p >= 0 && keys.count(pick_.entry)) {
        pick_ = {-1, staying(p - 1, -1), staying(p + 1, 1)};
    } else if (p < 0) {
        if (const int b = row_of_entry(pick_.before); b >= 0 && keys.count(pick_.before))
            pick_.before = staying(b - 1, -1);
        if (const int a = row_of_entry(pick_.after); a >= 0 && keys.count(pick_.after))
            pick_.after = staying(a + 1, 1);
    }
    // Editing ends before its row goes.
    if (overlay_open()) lv_edit_off();
    const bool s0 = lv_vscroll();
    {
        redraw_lock lock(Listview1);
        // When every row goes, the grid and the array are cleared in one step instead of row by
        // row.
        if (int(gone.size()) == Listview1->Rows()) {
            Listview1->clearContents();
            Listview1->set_Rows(0);
            rows_.clear();
        } else {
            // Removal runs from the highest row down, so each removal leaves the lower indexes
            // still valid.
            for (auto r = gone.rbegin(); r != gone.rend(); ++r) {
                Listview1->RemoveItem(*r);
                rows_.erase(rows_.begin() + *r);
            }
        }
    }
    refit_after(s0);
}

void list_grid::entry_added(short entry) {
    // A shown list of 0 takes an entry from any list; -1, or an entry missing from the store, is
    // ignored.
    if (shown_list_ < 0) return;
    const std::optional<entry_row> e = entry_by_key(entry);
    if (!e || (shown_list_ > 0 && e->list != shown_list_)) return;
    flex_grid* lv = Listview1;
    // The rows are about to move under the row editors.
    if (overlay_open()) lv_edit_off();
    const bool s0 = lv_vscroll();
    // The new row goes where the list's order puts it, the row array with it.
    const int r = std::min({entry_rank(shown_list_, entry), lv->Rows(), row_count()});
    {
        redraw_lock lock(lv);
        lv->AddItem(QStringLiteral(" "), r);
        // The grid row is added first, so fill_row writes into a row that already exists.
        rows_.insert(rows_.begin() + r, fill_row(r, *e, look()));
        lv->set_RowHeight(r, row_height(g().fnt_hld));
    }
    refit_after(s0);
}

void list_grid::entry_changed(short entry) {
    const int r = row_of_entry(entry);
    if (r < 0) return;
    // Only a shown row whose entry is still stored is refreshed.
    if (const std::optional<entry_row> e = entry_by_key(entry)) refresh_row(r, *e);
}

void list_grid::refresh_overlay(short entry) {
    const int r = row_of_entry(entry);
    // Only the row currently open in the editor is redrawn.
    if (r < 0 || !overlay_open() || edit_row() != r) return;
    Listview1->set_Row(r);
    lv_show_line(top_add);
}

void list_grid::item_renamed(short item, const QString& name) {
    const int c = col(col_role::item);
    if (c < 0) return;
    // Renames every shown row of the item, whatever its list.
    for (int r = 0; r < row_count() && r < Listview1->Rows(); ++r)
        if (rows_[size_t(r)].item == item) Listview1->set_TextMatrix(r, c, name);
}

void list_grid::refit_after(bool had_scroll_bar) {
    // Only when the vertical scroll bar appeared or vanished does the grid's usable width change;
    // then widths, headers and the row editor are laid out in that order.
    if (had_scroll_bar == lv_vscroll()) return;
    set_col_widths();
    set_headers();
    relay_row(); // over the new widths
}

} // namespace pt

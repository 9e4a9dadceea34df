// Wiring of the main window's controls to their event handlers.
#include "frmmain.h"

#include "core/app_state.h"
#include "core/shared.h"
#include "lists/list_grid.h"
#include "platform/mouse_events.h"
#include "platform/toolbar.h"
#include "recipes/recipe_page.h"
#include "stock/stock_tree.h"
#include "stock/tree_mouse.h"

#include <QApplication>
#include <QTimer>

namespace pt {

void frmmain::connect_events() {
    using namespace std::placeholders;
    mouse_handlers splitter;
    splitter.down = std::bind(&frmmain::Frame1_MouseDown, this, _1, _2, _3, _4);
    splitter.move = std::bind(&frmmain::Frame1_MouseMove, this, _1, _2, _3, _4);
    splitter.up = std::bind(&frmmain::Frame1_MouseUp, this, _1, _2, _3, _4);
    on_mouse(Frame1, std::move(splitter));
    connect_commands();
    // The trees' clicks and drags, once every control a drag can end on exists.
    (new tree_mouse(*this))->attach();
    focus_follower_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && now != this && now->window() == this) {
                focus_path_.clear();
                for (QWidget* c = now; c && c != this; c = c->parentWidget())
                    focus_path_.emplace_back(c);
            } else if ((!now && isActiveWindow()) || now == this) {
                // The control that had it went, or the window itself took it (a window that
                // closed gave it there): no place to work, so the place kept gets it back.
                keep_focus_later();
            }
        });
}

// ---- The keyboard focus where the user works

bool frmmain::focusNextPrevChild(bool) {
    // No control of the window is a tab stop: a Tab that no control took moves nothing. Qt asks
    // here too when it hides the control that has the focus: the focus goes where the user
    // works, at once, so that the control is left as it is hidden. A fill that shows it again
    // keeps it there.
    const QWidget* f = QApplication::focusWidget();
    if (f && !f->isVisible() && !keeping_focus_)
        if (QWidget* to = work_place()) to->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmmain::keep_focus_later() {
    QTimer::singleShot(0, this, [this] { keep_focus(); });
}

void frmmain::keep_focus() {
    if (unloaded_ || !isActiveWindow() || QApplication::activePopupWidget()) return;
    const QWidget* f = focusWidget();
    if (f && f != this && f->isVisible() && f->isEnabled()) return;
    if (QWidget* to = work_place()) to->setFocus(Qt::OtherFocusReason);
}

QWidget* frmmain::work_place() const {
    const auto takes = [](const QWidget* c) {
        return c && c->isVisible() && c->isEnabled() && c->focusPolicy() != Qt::NoFocus;
    };
    // The control that had the focus, or the nearest one around it (the tree whose node was
    // being renamed); then the grid when it was in the grid (a closed row's editor), else the
    // tree. Not the grid for a control elsewhere: its Delete removes the current entry at once,
    // an entry the user did not choose. Not the recipe's text: what is typed there is the
    // user's, and the views' return waits for them to leave it.
    for (const QPointer<QWidget>& c : focus_path_)
        if (takes(c)) return c;
    if (!focus_path_.empty() && grid_->holds(focus_path_.front()) && takes(grid_->Listview1))
        return grid_->Listview1;
    return takes(left_tree()) ? left_tree() : nullptr;
}

QWidget* frmmain::left_tree() const {
    return g().tv_l_not_r ? static_cast<QWidget*>(stock_->TreeView1) : rtree_->TreeView1;
}

} // namespace pt

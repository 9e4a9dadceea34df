/*
 * Keeps one process-wide opener, installed by the shell through set_item_editor_opener, and hands
 * it each request; from_state copies the current edit settings out of g().
 */
#include "item_editor_opener.h"

#include "core/app_state.h"

namespace pt {

namespace {
item_editor_opener& opener() {
    static item_editor_opener o;
    return o;
}
} // namespace

item_edit_request item_edit_request::from_state() {
    const app_state& s = g();
    item_edit_request r;
    r.mode = s.edit_mode;
    r.item = s.cur_item;
    r.entry = s.cur_groc;
    r.add_status = s.add_status;
    return r;
}

void open_item_editor(item_edit_request r) {
    // An empty opener drops the request instead of calling an empty std::function.
    if (opener()) opener()(std::move(r));
}

void set_item_editor_opener(item_editor_opener o) {
    opener() = std::move(o);
}

} // namespace pt

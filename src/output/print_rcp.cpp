/*
 * Prints the recipe shown on the page, or loops a modal recipe preview page by page until the user
 * prints or closes it.
 */
#include "print_rcp.h"

#include "core/actions.h"
#include "core/main_frame.h"
#include "output/export_source.h"
#include "output/prev_rcp.h"
#include "output/print_job.h"
#include "output/recipe_canvas.h"
#include "platform/boxes.h"

namespace pt {

void print_rcp(main_frame& w, bool preview) {
    recipe_doc doc = recipe_doc_of(w.page());
    // Only a recipe over printed_lines_max lines asks; any answer but OK stops before anything is
    // laid out.
    if (doc.lines.size() > printed_lines_max &&
        msg_box(long_recipe_question(), ok_cancel, no_icon, product_name, &w) != ans_ok)
        return;
    // The pages are laid out once: every preview page and the print show the same recipe.
    const auto pages = std::make_shared<const recipe_pages>(std::move(doc));
    if (!preview) {
        print_pages(*pages, &w);
        return;
    }
    // Each step opens a fresh modal preview of the new page, from page 1.
    int page = 1;
    for (;;) {
        switch (preview_page_of(&w, pages, page)) {
        case prev_rcp::print_now:
            print_pages(*pages, &w);
            return;
        case prev_rcp::previous_page:
            // Previous on page 1 stays on page 1.
            page = std::max(1, page - 1);
            break;
        case prev_rcp::next_page:
            // Next on the last page stays there.
            page = std::min(pages->page_count(), page + 1);
            break;
        case prev_rcp::close_preview:
            return;
        }
    }
}

} // namespace pt

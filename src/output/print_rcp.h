#pragma once

namespace pt {

class main_frame;

// Prints the recipe as the recipe page shows it (edits not yet stored included), or shows it in
// the recipe preview first, page by page, until the user prints it or closes the preview. A
// recipe of more than 26 lines asks first whether to print its first 26 only.
void print_rcp(main_frame& w, bool preview);

} // namespace pt

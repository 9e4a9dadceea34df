#pragma once

class QWidget;

namespace pt {

struct page_source;

// Prints every page of the source as one job on the desktop's printer (the default printer; a
// PDF file in tests), pages separated, each drawn at its physical size (1440 twips an inch) from
// the paper's top-left corner. No printer, or one that fails to start or to take a page, gives a
// message (owned by `parent`) and nothing else. True when the job went to the printer.
bool print_pages(const page_source& source, QWidget* parent = nullptr);

} // namespace pt

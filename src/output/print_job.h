#pragma once

class QWidget;

namespace pt {

struct page_source;

// Prints every page of the source as one job on the desktop's printer (a PDF file in tests), pages
// separated, each drawn at its physical size (1440 twips an inch) from the paper's top-left
// corner. No printer, a named queue that does not exist, one that does not accept jobs, or a job
// that fails or that the printer does not take gives a message (owned by `parent`) and prints
// nothing. True when the printer took the
// job.
bool print_pages(const page_source& source, QWidget* parent = nullptr);

} // namespace pt

#pragma once
#include <QString>

namespace pt {

// Pixels to twips by the screen's twips per pixel, halves to even.
long px_to_twx(long px);
long px_to_twy(long px);

// Removes every apostrophe; the caller's text is changed too.
QString no_apos(QString& text);

// Whether a window of that name (compared without regard to case) is loaded, shown or hidden.
bool frm_loaded(const QString& name);

// The text cut or filled with blanks to exactly width characters.
QString pad_str(const QString& text, int width);

// The key as four digits; empty outside 0 to 9999.
QString key_str(long key);

} // namespace pt

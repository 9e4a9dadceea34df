#pragma once
#include <QString>

namespace pt {

// Texts cut or filled to a number of characters count what a reader sees as one character: an
// emoji, or a letter with its combining accents, counts once and is never split.

// The text's first n characters (all of it when it is shorter).
QString first_chars(const QString& text, int n);

// The text cut or filled with blanks to exactly width characters.
QString pad_str(const QString& text, int width);

} // namespace pt

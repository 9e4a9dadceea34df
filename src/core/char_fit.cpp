#include "char_fit.h"

#include <QTextBoundaryFinder>

namespace pt {

namespace {
// Where the text's first n characters end, and how many it has up to there (fewer than n when it
// is shorter).
qsizetype end_of_chars(const QString& text, qsizetype n, qsizetype& seen) {
    seen = 0;
    qsizetype end = 0;
    if (n <= 0) return end;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    while (seen < n) {
        const qsizetype next = f.toNextBoundary();
        if (next < 0) break;
        end = next;
        ++seen;
    }
    return end;
}
} // namespace

QString first_chars(const QString& text, int n) {
    qsizetype seen = 0;
    return text.left(end_of_chars(text, n, seen));
}

QString pad_str(const QString& text, int width) {
    if (width <= 0) return QString();
    qsizetype seen = 0;
    const qsizetype end = end_of_chars(text, width, seen);
    return text.left(end) + QString(width - seen, QLatin1Char(' '));
}

} // namespace pt

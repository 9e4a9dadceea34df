#pragma once
#include <QFont>

namespace pt {

// The windows' face at a point size. Liberation Sans keeps the metrics the fixed layouts were
// measured with; where it is missing, the style hint lets the system's sans stand in.
inline QFont ui_font(double points) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    return f;
}

} // namespace pt

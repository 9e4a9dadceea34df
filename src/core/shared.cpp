#include "shared.h"

#include "platform/twips.h"

#include <QApplication>
#include <QWidget>

namespace pt {

long px_to_twx(long px) {
    return round_even(double(px) * twips_per_pixel_x());
}
long px_to_twy(long px) {
    return round_even(double(px) * twips_per_pixel_y());
}

QString no_apos(QString& text) {
    text.remove(QChar('\''));
    return text;
}

bool frm_loaded(const QString& name) {
    const QString wanted = name.toUpper();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->objectName().isEmpty() && w->objectName().toUpper() == wanted) return true;
    return false;
}

QString pad_str(const QString& text, int width) {
    if (width <= 0) return QString();
    if (text.size() <= width) return text + QString(width - text.size(), QChar(' '));
    return text.left(width);
}

QString key_str(long key) {
    if (key < 0 || key > 9999) return QString();
    return QStringLiteral("%1").arg(key, 4, 10, QChar('0'));
}

} // namespace pt

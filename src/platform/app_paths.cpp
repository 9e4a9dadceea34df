#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace pt {

QString app_folder() {
    QString home = qEnvironmentVariable("PANTROVA_HOME");
    if (home.isEmpty()) home = QCoreApplication::applicationDirPath();
    home = QDir::cleanPath(home);
    while (home.size() > 1 && home.endsWith('/'))
        home.chop(1);
    return home;
}

QString config_folder() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty()) return QDir::cleanPath(xdg);
    return QDir::cleanPath(QDir::homePath() + "/.config");
}

} // namespace pt

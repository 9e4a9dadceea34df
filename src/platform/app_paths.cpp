/*
 * Keeps the program's name in a function-local static and derives the application and
 * configuration folders from the environment, falling back to the executable's folder and
 * ~/.config.
 */
#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace pt {

namespace {
QString& name_store() {
    static QString n;
    return n;
}
} // namespace

void set_app_name(const QString& name) {
    name_store() = name;
}

QString app_name() {
    return name_store();
}

QString app_folder() {
    // With the name Cook, the variable read is COOK_HOME.
    QString home =
        qEnvironmentVariable((app_name().toUpper() + QStringLiteral("_HOME")).toLocal8Bit());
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

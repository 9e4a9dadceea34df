#include "instance_lock.h"

#include "app_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace pt {

QString instance_lock::lock_path(const QString& app_folder) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    const QByteArray id =
        QCryptographicHash::hash(QDir::cleanPath(app_folder).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QDir(dir).filePath(
        QStringLiteral("%1-%2.lock").arg(app_name().toLower(), QString::fromLatin1(id)));
}

instance_lock::instance_lock(const QString& app_folder)
    : lock_(std::make_unique<QLockFile>(lock_path(app_folder))) {
    lock_->setStaleLockTime(0); // a lock is stale only when its process is gone
}

instance_lock::~instance_lock() = default;

bool instance_lock::acquire() {
    return lock_->tryLock(0);
}

} // namespace pt

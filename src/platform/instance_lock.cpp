#include "instance_lock.h"

#include "app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <cstdlib>

namespace pt {

namespace {
// The lock held by this process. std::exit skips the owner's destructor; an exit handler lets
// go of the lock instead, so that no lock file outlives a process that ended on purpose.
QLockFile* held = nullptr;

void release_at_exit() {
    if (held) held->unlock();
    held = nullptr;
}
} // namespace

QString instance_lock::lock_path(const QString& app_folder) {
    const QFileInfo info(app_folder);
    QString folder = info.canonicalFilePath(); // empty when the folder does not exist
    if (folder.isEmpty()) folder = QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(QStringLiteral("ptdata/%1.lock").arg(app_name().toLower()));
}

instance_lock::instance_lock(const QString& app_folder)
    : lock_(std::make_unique<QLockFile>(lock_path(app_folder))) {
    lock_->setStaleLockTime(0); // a lock is stale only when its holder is gone
}

instance_lock::~instance_lock() {
    release();
}

bool instance_lock::acquire() {
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::PermissionError ||
            !QFileInfo(QFileInfo(lock_->fileName()).absolutePath()).isDir())
            return true;
        // A holder keeps the file locked while it runs (QLockFile's native lock); a file nobody
        // locks was left by a process that is gone, even when the process id it records is
        // alive again: in a PID namespace every run of the program gets the same id.
        // removeStaleLockFile fails while a holder has it locked.
        if (lock_->error() != QLockFile::LockFailedError || !lock_->removeStaleLockFile() ||
            !lock_->tryLock(0))
            return false;
    }
    static const bool registered = std::atexit(release_at_exit) == 0;
    (void)registered;
    held = lock_.get();
    return true;
}

void instance_lock::release() {
    if (held == lock_.get()) held = nullptr;
    if (lock_->isLocked()) lock_->unlock();
}

} // namespace pt

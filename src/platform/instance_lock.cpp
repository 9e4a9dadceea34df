#include "instance_lock.h"

#include "app_paths.h"
#include "save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pt {

namespace {
// The lock held by this process. std::exit skips the owner's destructor; an exit handler lets
// go of the lock instead, so that no lock file outlives a process that ended on purpose.
instance_lock* held_lock = nullptr;

void release_at_exit() {
    if (held_lock) held_lock->release();
}

// The user who owns the file: a name, or the number of one the system does not name.
QString owner_of(const QString& file) {
    struct stat st = {};
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0)
        return QStringLiteral("another user");
    struct passwd entry = {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(st.st_uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QStringLiteral("user %1").arg(st.st_uid);
}

} // namespace

QString instance_lock::lock_path(const QString& app_folder) {
    const QFileInfo info(app_folder);
    QString folder = info.canonicalFilePath(); // empty when the folder does not exist
    if (folder.isEmpty()) folder = QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(QStringLiteral("ptdata/%1.lock").arg(app_name().toLower()));
}

instance_lock::instance_lock(const QString& app_folder) : lock_(lock_path(app_folder)) {}

instance_lock::~instance_lock() {
    release();
}

instance_lock::result instance_lock::refuse(int error) {
    if (error == file_lock::not_a_lock_file) {
        refusal_ = QStringLiteral("The lock file %1 is a link or another kind of file, not one the "
                                  "program made: remove it and start again")
                       .arg(QDir::toNativeSeparators(path()));
        return refused;
    }
    if (error == file_lock::cannot_open) {
        refusal_ = QStringLiteral("The lock file %1 belongs to %2 and cannot be opened: this user "
                                  "may neither write nor read it")
                       .arg(QDir::toNativeSeparators(path()), owner_of(path()));
        return refused;
    }
    const QString folder = QDir::toNativeSeparators(QFileInfo(path()).absolutePath());
    switch (disk_refusal_of(error)) {
    case disk_refusal::full:
        refusal_ = QStringLiteral("The disk holding the folder %1 is full").arg(folder);
        break;
    case disk_refusal::not_writable:
        refusal_ = QStringLiteral("The folder %1 cannot be written").arg(folder);
        break;
    case disk_refusal::none:
        refusal_ = QStringLiteral("The folder %1 cannot be written: %2")
                       .arg(folder, QString::fromLocal8Bit(std::strerror(error)));
        break;
    }
    return refused;
}

instance_lock::result instance_lock::acquire() {
    if (lock_.held()) return taken;
    refusal_.clear();
    if (!QFileInfo(QFileInfo(path()).absolutePath()).isDir()) return taken;
    // Even when the process id a left file records is alive again, nobody locking the file means
    // its holder is gone: in a PID namespace every run of the program gets the same id.
    if (const int error = lock_.acquire()) return error == EWOULDBLOCK ? held : refuse(error);
    // Who holds it, for a person who finds the file, when this process may write it (a file
    // another user's ended run left is held as it stands). A folder that cannot take these few
    // bytes cannot take the database's journal either: the start stops here and says why.
    if (lock_.writable()) {
        const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                app_name().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() +
                                '\n';
        const disk_verdict v = disk_fault(path(), text.size());
        int error = 0;
        if (::ftruncate(lock_.handle(), 0) != 0 ||
            ::write(lock_.handle(), text.constData(), size_t(v.through)) != ssize_t(v.through))
            error = errno;
        else if (v.error)
            error = v.error;
        if (error) {
            lock_.release();
            return refuse(error);
        }
    }
    static const bool registered = std::atexit(release_at_exit) == 0;
    (void)registered;
    held_lock = this;
    return taken;
}

void instance_lock::release() {
    if (held_lock == this) held_lock = nullptr;
    lock_.release();
}

} // namespace pt

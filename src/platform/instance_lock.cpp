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
#include <fcntl.h>
#include <sys/file.h>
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

// Makes the lock file and locks it; 0, or the error that stopped it (EEXIST: a file is there).
int create_lock(const QString& path, int& fd_out) {
    const QByteArray name = QFile::encodeName(path);
    // A disk that refuses changes refuses a new file; a file already there is found first.
    if (const disk_verdict v = disk_fault(path, 0); v.error && !QFileInfo::exists(path))
        return v.error;
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = 0;
    // Locked at once: a start that finds the file unlocked takes it for a left one.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? EEXIST : errno;
    } else {
        // Who holds it, for a person who finds the file.
        const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                app_name().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() +
                                '\n';
        const disk_verdict v = disk_fault(path, text.size());
        if (::write(fd, text.constData(), size_t(v.through)) != ssize_t(v.through))
            error = errno;
        else if (v.error)
            error = v.error;
    }
    if (error) { // the file goes with the failure: nobody holds it
        ::unlink(name.constData());
        ::close(fd);
        return error;
    }
    fd_out = fd;
    return 0;
}

// A lock file found in place: EWOULDBLOCK while a live process holds it; else it was left by a
// process that is gone and is removed (0), or ENOENT when it went meanwhile, or the error that
// kept it from being removed.
int remove_left_lock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    struct stat opened = {};
    struct stat named = {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
    } else if (::fstat(fd, &opened) != 0 || ::stat(name.constData(), &named) != 0 ||
               opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
        error = ENOENT; // replaced since it was opened: looked at again
    } else if (const disk_verdict v = disk_fault(path, 0); v.error) {
        error = v.error;
    } else if (::unlink(name.constData()) != 0) {
        error = errno;
    }
    ::close(fd);
    return error;
}
} // namespace

QString instance_lock::lock_path(const QString& app_folder) {
    const QFileInfo info(app_folder);
    QString folder = info.canonicalFilePath(); // empty when the folder does not exist
    if (folder.isEmpty()) folder = QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(QStringLiteral("ptdata/%1.lock").arg(app_name().toLower()));
}

instance_lock::instance_lock(const QString& app_folder) : path_(lock_path(app_folder)) {}

instance_lock::~instance_lock() {
    release();
}

instance_lock::result instance_lock::refuse(int error) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(path_).absolutePath());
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
    if (fd_ >= 0) return taken;
    refusal_.clear();
    if (!QFileInfo(QFileInfo(path_).absolutePath()).isDir()) return taken;
    // A few rounds: another start may make or remove the file between two looks.
    for (int round = 0; round < 3; ++round) {
        const int made = create_lock(path_, fd_);
        if (made == 0) {
            static const bool registered = std::atexit(release_at_exit) == 0;
            (void)registered;
            held_lock = this;
            return taken;
        }
        if (made != EEXIST) return refuse(made);
        // Even when the process id the file records is alive again, nobody locking the file
        // means its holder is gone: in a PID namespace every run of the program gets the same id.
        const int left = remove_left_lock(path_);
        if (left == EWOULDBLOCK) return held;
        if (left != 0 && left != ENOENT) return refuse(left);
    }
    return held;
}

void instance_lock::release() {
    if (held_lock == this) held_lock = nullptr;
    if (fd_ < 0) return;
    // Removed while still locked, so that no other start takes the file for a left one and
    // removes a lock made after it. A folder that cannot be written keeps the file: unlocked, it
    // is taken over once the folder can be written again.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    fd_ = -1;
}

} // namespace pt

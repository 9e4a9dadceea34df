#include "file_lock.h"

#include "save_file.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pt {

namespace {
std::function<void()>& pause() {
    static std::function<void()> p;
    return p;
}

// Whether the open file is the one the path names now, the path unfollowed.
bool named_by(int fd, const QByteArray& name) {
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Opens a lock file without following a link (ELOOP) or waiting on a FIFO's other end, and only
// a regular file of one name: otherwise -1, with error set to the cause or to not_a_lock_file.
// A file of more names than one is a hard link to a file the program did not make for its lock.
int open_lock_file(const QByteArray& name, int flags, int* error) {
    const int fd = ::open(name.constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    struct stat st = {};
    if (fd < 0) {
        *error = errno;
        // Whatever the open said (ELOOP, EISDIR, ENXIO, EACCES), a path that names no regular
        // file is not one the program made.
        if (::lstat(name.constData(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_nlink > 1))
            *error = file_lock::not_a_lock_file;
        return -1;
    }
    if (::fstat(fd, &st) != 0)
        *error = errno;
    else if (!S_ISREG(st.st_mode) || st.st_nlink > 1)
        *error = file_lock::not_a_lock_file;
    else
        return fd;
    ::close(fd);
    return -1;
}

// Opens the lock file for writing, making it when there is none: one this process makes is
// readable by everyone, whatever the umask, so that another user's process can tell it held and
// take it over once it is left. EEXIST when another process made it in between.
int open_or_make_lock_file(const QByteArray& name, int* error) {
    const int fd = open_lock_file(name, O_RDWR, error);
    if (fd >= 0 || *error != ENOENT) return fd;
    const int made = open_lock_file(name, O_RDWR | O_CREAT | O_EXCL, error);
    struct stat st = {};
    if (made >= 0 && ::fstat(made, &st) == 0)
        (void)::fchmod(made, (st.st_mode & 07777) | S_IRUSR | S_IRGRP | S_IROTH);
    return made;
}

// Whether a live process holds the file, asked through a descriptor that writes nothing.
bool held_by_another(const QByteArray& name) {
    int error = 0;
    const int fd = open_lock_file(name, O_RDONLY, &error);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}
} // namespace

void set_file_lock_pause(std::function<void()> p) {
    pause() = std::move(p);
}

file_lock::file_lock(QString path) : path_(std::move(path)) {}

file_lock::~file_lock() {
    release();
}

int file_lock::acquire(int wait_ms) {
    if (fd_ >= 0) return 0;
    const QByteArray name = QFile::encodeName(path_);
    const QDeadlineTimer deadline(std::max(wait_ms, 0));
    // Each round after the first meets a file that another process removed or replaced
    // meanwhile. Without a wait, a path that changes round after round is taken for one that
    // others hold; with one, it is tried again until the wait is over.
    for (int round = 0;; ++round) {
        if (round > 0 && (wait_ms > 0 ? deadline.hasExpired() : round == 10)) return EWOULDBLOCK;
        // A disk that refuses changes refuses opening for writing, as a read-only one does.
        int error = disk_fault(path_, 0).error;
        int fd = error ? -1 : open_or_make_lock_file(name, &error);
        if (error == EEXIST) continue;
        bool writable = fd >= 0;
        if (fd < 0 && (error == EACCES || error == EPERM)) {
            // Left by another user: the kernel locks a file opened only for reading as well.
            int read_error = 0;
            fd = open_lock_file(name, O_RDONLY, &read_error);
            struct stat st = {};
            if (read_error == not_a_lock_file)
                error = read_error;
            else if (fd < 0 && (read_error == EACCES || read_error == EPERM) &&
                     ::lstat(name.constData(), &st) == 0)
                error = cannot_open;
        }
        if (fd < 0) {
            if (error == not_a_lock_file || error == cannot_open) return error;
            return held_by_another(name) ? EWOULDBLOCK : error;
        }
        if (pause()) pause()();
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
            error = errno;
            if (error != EWOULDBLOCK || deadline.hasExpired()) {
                ::close(fd);
                return error;
            }
            QThread::msleep(ulong(std::clamp<qint64>(deadline.remainingTime(), 1, 10)));
        }
        if (named_by(fd, name)) {
            fd_ = fd;
            writable_ = writable;
            return 0;
        }
        ::close(fd); // removed or replaced since it was opened: the path's file is the lock
    }
}

void file_lock::release() {
    if (fd_ < 0) return;
    // Removed while still held, and only while the path names it. A folder that cannot be
    // written keeps the file: unlocked, the next holder takes it as it is.
    const QByteArray name = QFile::encodeName(path_);
    if (named_by(fd_, name) && !disk_fault(path_, 0).error) ::unlink(name.constData());
    ::close(fd_);
    fd_ = -1;
}

} // namespace pt

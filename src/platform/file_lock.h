#pragma once
#include <QString>
#include <functional>

namespace pt {

// An exclusive lock that only a live process holds: the kernel's lock (flock) on a lock file,
// which the kernel lets go when its holder ends, however it ends. A file that an ended process
// left is simply locked again, whoever made it: one this process may not write is locked through
// a descriptor that only reads. No process removes a file that another may be about to lock. The
// holder removes the file as it lets go, while it still holds it: whoever opened the file before
// that and locks it afterwards finds that the path names another file, or none, and opens it
// again, so that two processes never both hold what the path names. Only a regular file is ever
// opened: a link (to a file or to nothing), a folder, a FIFO, a socket or a device at the path is
// not written, followed or removed, and the lock is refused; so is a hard link (a file of more
// names than one). A lock file this process makes is readable by everyone, whatever the umask.
class file_lock {
  public:
    explicit file_lock(QString path);
    ~file_lock();
    file_lock(const file_lock&) = delete;
    file_lock& operator=(const file_lock&) = delete;

    // acquire()'s answer when the path names a link (a hard one included) or another kind of
    // file than a regular one.
    static constexpr int not_a_lock_file = -1;
    // acquire()'s answer when the path names a file that this process may neither write nor
    // read (another user's, of mode 0000): whether a live process holds it cannot be told.
    static constexpr int cannot_open = -2;
    // 0 when this holds the lock now; EWOULDBLOCK when another process held it all through
    // wait_ms (without a wait, also when the path named another file at ten rounds running);
    // not_a_lock_file; cannot_open; otherwise the error that kept the file from being made or
    // opened. In a folder that cannot be written, a file a live process holds still answers
    // EWOULDBLOCK.
    int acquire(int wait_ms = 0);
    // The open lock file while held (for what the holder writes in it), -1 otherwise.
    int handle() const { return fd_; }
    bool held() const { return fd_ >= 0; }
    // Whether the held file was opened for writing: not when another user left it.
    bool writable() const { return fd_ >= 0 && writable_; }
    // Removes the file and lets go; nothing when not held.
    void release();
    const QString& path() const { return path_; }

  private:
    QString path_;
    int fd_ = -1;
    bool writable_ = false;
};

// Tests: runs between opening a lock file and locking it, where another process may take the
// lock or remove the file; nullptr ends it.
void set_file_lock_pause(std::function<void()> pause);

} // namespace pt

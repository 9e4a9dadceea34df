#pragma once
#include "file_lock.h"

#include <QString>

namespace pt {

// One running instance per database: a lock file in the database's folder (ptdata) of the
// application folder, so that every process that opens that database meets it, whoever starts
// it and from whatever desktop session, and a link to the folder or a relative path names the
// same lock. The holder keeps the file locked (flock) while it runs; a file nobody locks was left
// by a process that is gone and is taken over. Held until the object goes or the process exits,
// whichever comes first.
class instance_lock {
  public:
    explicit instance_lock(const QString& app_folder);
    ~instance_lock();
    instance_lock(const instance_lock&) = delete;
    instance_lock& operator=(const instance_lock&) = delete;

    enum result {
        taken,   // this process holds the lock now
        held,    // another live process holds it
        refused, // the folder cannot take the lock file (full, not writable), the path names
                 // a link or another kind of file than the program makes, or a lock file this
                 // user may neither write nor read: see refusal()
    };
    // A folder that does not exist (no ptdata) holds no database this process could use: taken,
    // without a lock, and opening the database says what is missing.
    result acquire();
    // Why the last acquire() was refused, naming the folder and the cause, or the lock file
    // (with its owner when it cannot be opened).
    QString refusal() const { return refusal_; }
    void release();
    static QString lock_path(const QString& app_folder);

  private:
    result refuse(int error);
    const QString& path() const { return lock_.path(); }
    file_lock lock_;
    QString refusal_;
};

} // namespace pt

#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace pt {

// One running instance per database: a lock file in the database's folder (ptdata) of the
// application folder, so that every process that opens that database meets it, whoever starts
// it and from whatever desktop session, and a link to the folder or a relative path names the
// same lock. Held until the object goes or the process exits, whichever comes first.
class instance_lock {
  public:
    explicit instance_lock(const QString& app_folder);
    ~instance_lock();
    // True when this process now holds the lock; false when another live process holds it. A
    // folder where no lock can be made (no ptdata, a read-only one) holds no database this
    // process could use: true, without a lock, and opening the database refuses it.
    bool acquire();
    void release();
    static QString lock_path(const QString& app_folder);

  private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace pt

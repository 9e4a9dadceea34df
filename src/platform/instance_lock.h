#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace pt {

// One running instance per application folder: a lock file in the runtime folder whose name is
// derived from the folder's canonical path, so that a link to the folder or a relative path
// names the same lock. Held until the object goes or the process exits, whichever comes first.
class instance_lock {
  public:
    explicit instance_lock(const QString& app_folder);
    ~instance_lock();
    // True when this process now holds the lock; false when another live process holds it.
    bool acquire();
    void release();
    static QString lock_path(const QString& app_folder);

  private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace pt

#include "save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pt {

namespace {
struct fault {
    QString folder; // canonical; empty: no fault
    int error = 0;
    qint64 room = 0;
    bool at_flush = false;
};
fault& the_fault() {
    static fault f;
    return f;
}

QString canonical_folder_of(const QString& file) {
    const QString dir = QFileInfo(file).absolutePath();
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(dir) : canonical;
}

bool under_fault(const QString& file) {
    const fault& f = the_fault();
    if (f.folder.isEmpty()) return false;
    const QString dir = canonical_folder_of(file);
    return dir == f.folder || dir.startsWith(f.folder + '/');
}

QString error_text(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

void set_disk_fault(const QString& folder, int error, qint64 room, bool at_flush) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    the_fault() = {canonical.isEmpty() ? QDir::cleanPath(folder) : canonical, error, room,
                   at_flush};
}

void clear_disk_fault() {
    the_fault() = {};
}

disk_verdict disk_fault(const QString& file, qint64 bytes) {
    fault& f = the_fault();
    if (!under_fault(file) || f.at_flush) return {bytes, 0};
    if (disk_refusal_of(f.error) != disk_refusal::full) return {0, f.error};
    const qint64 through = std::min(bytes, f.room);
    f.room -= through;
    return {through, through < bytes ? f.error : 0};
}

disk_refusal disk_refusal_of(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return disk_refusal::full;
    case EROFS:
    case EACCES:
    case EPERM:
        return disk_refusal::not_writable;
    default:
        return disk_refusal::none;
    }
}

bool save_file(const QString& path, const QByteArray& data, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QSaveFile file(path);
    // Unbuffered: each write reaches the file at once and fails as itself. A buffered QSaveFile
    // meets a failed flush only when it closes, and renames the short file over the old one all
    // the same.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(file.errorString());
    const auto give_up = [&](const QString& why) {
        file.cancelWriting();
        file.commit(); // removes the new file
        return fail(why);
    };
    const disk_verdict v = disk_fault(path, data.size());
    if (file.write(data.constData(), v.through) != v.through)
        return give_up(file.error() != QFileDevice::NoError ? file.errorString()
                                                            : QStringLiteral("Short write"));
    if (v.error) return give_up(error_text(v.error));
    // A file system that writes back later reports what it could not write here; one that
    // cannot flush at all (EINVAL, ENOTSUP) has nothing to report.
    int flushed = ::fsync(file.handle()) == 0 ? 0 : errno;
    if (!flushed && under_fault(path) && the_fault().at_flush) flushed = the_fault().error;
    if (flushed && flushed != EINVAL && flushed != ENOTSUP) return give_up(error_text(flushed));
    if (!file.commit()) return fail(file.errorString());
    return true;
}

} // namespace pt

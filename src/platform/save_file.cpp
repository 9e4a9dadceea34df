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
    fault_at at = fault_at::write;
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

// The fault of that kind on the file, if any.
const fault* fault_on(const QString& file, fault_at at) {
    return the_fault().at == at && under_fault(file) ? &the_fault() : nullptr;
}

QString error_text(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Flushes what was written to the open file to disk: 0, or the error that the system or, in
// its place, the fault at the flush gives.
int sync_to_disk(int fd, const QString& path) {
    if (const fault* f = fault_on(path, fault_at::flush)) return f->error;
    return ::fsync(fd) == 0 ? 0 : errno;
}
} // namespace

void set_disk_fault(const QString& folder, int error, qint64 room, fault_at at) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    the_fault() = {canonical.isEmpty() ? QDir::cleanPath(folder) : canonical, error, room, at};
}

void clear_disk_fault() {
    the_fault() = {};
}

disk_verdict disk_fault(const QString& file, qint64 bytes) {
    fault& f = the_fault();
    if (!fault_on(file, fault_at::write)) return {bytes, 0};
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
    const int flushed = sync_to_disk(file.handle(), path);
    if (flushed && flushed != EINVAL && flushed != ENOTSUP) return give_up(error_text(flushed));
    if (!file.commit()) return fail(file.errorString());
    return true;
}

bool read_file(QFile& file, QByteArray* data) {
    *data = file.readAll();
    if (const fault* f = fault_on(file.fileName(), fault_at::read)) {
        data->truncate(std::min<qint64>(f->room, data->size()));
        return false;
    }
    return file.error() == QFileDevice::NoError;
}

} // namespace pt

#include "save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

namespace {
// Writes data to the new file and flushes it to disk, every step checked: empty when all of it
// went through, otherwise why not.
QString write_whole(QFileDevice& file, const QString& path, const QByteArray& data) {
    const disk_verdict v = disk_fault(path, data.size());
    if (file.write(data.constData(), v.through) != v.through)
        return file.error() != QFileDevice::NoError ? file.errorString()
                                                    : QStringLiteral("Short write");
    if (v.error) return error_text(v.error);
    // A file system that writes back later reports what it could not write here; one that
    // cannot flush at all (EINVAL, ENOTSUP) has nothing to report.
    const int flushed = sync_to_disk(file.handle(), path);
    if (flushed && flushed != EINVAL && flushed != ENOTSUP) return error_text(flushed);
    return {};
}

QString save_by_qt(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    // Unbuffered: each write reaches the file at once and fails as itself. A buffered QSaveFile
    // meets a failed flush only when it closes, and renames the short file over the old one all
    // the same.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    if (const QString why = write_whole(file, path, data); !why.isEmpty()) {
        file.cancelWriting();
        file.commit(); // removes the new file
        return why;
    }
    return file.commit() ? QString() : file.errorString();
}

// The file that a save to path replaces: a link's target, followed as QSaveFile follows it (a
// link to nothing names the file to make; a chain too long to follow, the link itself).
QString replaced_file(const QString& path) {
    QFileInfo f(path);
    for (int depth = 127; depth > 0 && f.isSymLink(); --depth)
        f.setFile(f.symLinkTarget());
    return f.isSymLink() ? path : f.filePath();
}

QString own_new_prefix(const QString& replaced) {
    const QFileInfo f(replaced);
    return f.absoluteDir().filePath('.' + f.fileName() + QStringLiteral(".store-"));
}
constexpr int own_new_letters = 6;

QString save_by_own_name(const QString& path, const QByteArray& data) {
    // QSaveFile's own refusals: a file this user may not write is not replaced by one they can.
    if (const QFileInfo named(path); named.exists() && !named.isWritable())
        return QStringLiteral("Existing file %1 is not writable").arg(path);
    const QString replaced = replaced_file(path);
    const QByteArray target = QFile::encodeName(replaced);
    struct stat old = {};
    const bool existing = ::stat(target.constData(), &old) == 0;
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray prefix = QFile::encodeName(own_new_prefix(replaced));
    QByteArray name;
    int fd = -1;
    // An existing file's permissions are given to the new one once it is made; until then nobody
    // else may open it.
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        name = prefix;
        for (int i = 0; i < own_new_letters; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    existing ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return error_text(errno);
    if (existing) (void)::fchmod(fd, old.st_mode & 0777);
    QFile file;
    QString why = QStringLiteral("Cannot open the new file");
    if (file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        why = write_whole(file, path, data);
    else
        ::close(fd);
    file.close();
    if (why.isEmpty() && ::rename(name.constData(), target.constData()) != 0)
        why = error_text(errno);
    if (!why.isEmpty()) ::unlink(name.constData());
    return why;
}
} // namespace

bool save_file(const QString& path, const QByteArray& data, QString* error, new_name name) {
    const QString why =
        name == new_name::own ? save_by_own_name(path, data) : save_by_qt(path, data);
    if (why.isEmpty()) return true;
    if (error) *error = why;
    return false;
}

QFileInfoList own_new_files(const QString& path) {
    const QFileInfo prefix(own_new_prefix(replaced_file(path)));
    const QRegularExpression own_name(QStringLiteral("^%1[A-Za-z0-9]{%2}$")
                                          .arg(QRegularExpression::escape(prefix.fileName()))
                                          .arg(own_new_letters));
    QFileInfoList found;
    for (const QFileInfo& f : prefix.absoluteDir().entryInfoList(
             {prefix.fileName() + '*'}, QDir::Files | QDir::Hidden | QDir::System))
        if (own_name.match(f.fileName()).hasMatch()) found.append(f);
    return found;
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

#pragma once
#include <QByteArray>
#include <QFile>
#include <QFileInfoList>
#include <QString>

namespace pt {

// What the new file is called while it is written: QSaveFile's choice (a file without a name, or
// <file>.XXXXXX beside the file), or the program's own, ".<file name>.store-XXXXXX", a name that
// nobody gives a copy of the file they keep, so that one an ended process left can be told from
// theirs (own_new_files).
enum class new_name { qt, own };

// Replaces the file at path with data in one step: the data goes to a new file beside it, every
// write and the flush to disk are checked, and only a new file written whole takes the old one's
// place, so that the path always holds the old content or the new. False, with the old file as it
// was and no new file left, when any step fails (a full disk, a folder that cannot be written, an
// old file this user may not write); error then says why. A link is kept: its target is replaced,
// keeping its permissions; a file made anew has those the umask gives.
bool save_file(const QString& path, const QByteArray& data, QString* error = nullptr,
               new_name name = new_name::qt);
// The files that save_file(path, ..., new_name::own) writes or an ended one left, beside the
// file path names (a link's target).
QFileInfoList own_new_files(const QString& path);

// The whole of an open file, read from where it stands: false when the read failed, data then
// holding only what was read before the failure.
bool read_file(QFile& file, QByteArray* data);

// What a write the system refused says of its disk: full (no space, or the user's quota spent),
// not writable (a read-only file system, or no rights), or neither.
enum class disk_refusal { none, full, not_writable };
disk_refusal disk_refusal_of(int error);

// Tests: the disk under a folder refuses the program's writes there as a full disk (ENOSPC) or a
// read-only one (EROFS) would, once `room` more bytes have gone through. A read-only disk refuses
// every change, making and removing files included; a full one takes files, removals and the bytes
// that fit. At the flush, every write goes through and the flush to disk fails with the error
// instead, as a file system that writes back later reports it. At a read, a read of a whole file
// there gives its first `room` bytes and then the error, as a failing disk does. save_file,
// read_file and the lock files heed it; one fault at a time, cleared by clear_disk_fault().
enum class fault_at { write, flush, read };
void set_disk_fault(const QString& folder, int error, qint64 room = 0,
                    fault_at at = fault_at::write);
void clear_disk_fault();
// What the fault does to a write of `bytes` more bytes into `file` (0 for making or removing it):
// how many go through, and the error that stops the rest (0: all go through).
struct disk_verdict {
    qint64 through;
    int error;
};
disk_verdict disk_fault(const QString& file, qint64 bytes);

} // namespace pt

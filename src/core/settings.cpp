#include "settings.h"

#include "ini_file.h"
#include "platform/app_paths.h"
#include "platform/file_lock.h"
#include "platform/save_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace pt {

namespace {
void check_names(const QString& app, const QString& section, const QString& key,
                 const char* source) {
    if (app.trimmed().isEmpty()) throw app_error(err_app_empty, source, "AppName may not be empty");
    if (section.trimmed().isEmpty())
        throw app_error(err_section_empty, source, "Section may not be empty");
    if (key.trimmed().isEmpty()) throw app_error(err_key_empty, source, "Key may not be empty");
}

// The store's name for a value: the key untrimmed, inside the trimmed section. Slashes and
// backslashes would open sub-sections, so they are escaped by QSettings' own key rules.
QString value_path(const QString& section, const QString& key) {
    QString k = key;
    k.replace('\\', QStringLiteral("%5C")).replace('/', QStringLiteral("%2F"));
    return section.trimmed() + '/' + k;
}

// How long a store waits for another process's store to finish.
constexpr int store_lock_wait_ms = 2000;

QString lock_file_of(const QString& file) {
    return file + QStringLiteral(".lock");
}

// Everything the file holds, read afresh from the disk each time: nothing the process read
// before stands in for it. None when there is no file; raises with `what` when it cannot be read
// whole (a part would be stored over the whole) or its sections are malformed, as QSettings
// reports them on opening.
ini_values read_store(const QString& file, const char* source, const char* what) {
    const QFileInfo info(file);
    if (!info.exists()) return {};
    QFile f(file);
    QByteArray text;
    if (!info.isFile() || !f.open(QIODevice::ReadOnly) || !read_file(f, &text))
        throw app_error(err_store + rc_access_denied, source, what);
    bool well_formed = true;
    ini_values values = ini_read(text, &well_formed);
    if (!well_formed) throw app_error(err_store + rc_invalid_data, source, what);
    return values;
}

// Whether every value is stored as it is, as one string.
bool all_stored(const ini_values& stored, const std::vector<reg_value>& values) {
    return std::all_of(values.begin(), values.end(), [&stored](const reg_value& v) {
        const auto at = stored.find(value_path(v.section, v.key));
        return at != stored.end() && at->second.typeId() == QMetaType::QString &&
               at->second.toString() == v.value;
    });
}

reg_observer& observer() {
    static reg_observer o;
    return o;
}
} // namespace

void set_reg_observer(reg_observer o) {
    observer() = std::move(o);
}

QString reg_file(const QString& app) {
    return QDir(config_folder()).filePath(app.trimmed() + QStringLiteral(".ini"));
}

void reg_write(const QString& app, const QString& section, const QString& key,
               const QString& value) {
    reg_write_all(app, {{section, key, value}});
}

void reg_write_all(const QString& app, const std::vector<reg_value>& values) {
    for (const reg_value& v : values)
        check_names(app, v.section, v.key, "reg_write");
    static const char* const refused = "Could not open/create registry section";
    const QString file = reg_file(app);
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw app_error(err_store + rc_access_denied, "reg_write", refused);
    // The store replaces the file with a new one: a file the user made read-only would come
    // back writable. It is refused instead, as a read-only registry key is.
    if (const QFileInfo f(file);
        f.exists() &&
        (!f.isWritable() || !(f.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                                 QFileDevice::WriteOther))))
        throw app_error(err_store + rc_access_denied, "reg_write", refused);
    // Values already stored as they are leave the file alone: no lock file, no replacement, no
    // flush to disk for an unchanged view or recipe choice.
    if (all_stored(read_store(file, "reg_write", refused), values)) return;
    // Another process of the user's (a start on another application folder) may store at the
    // same time: what it stores between the read below and the replacement would be lost.
    file_lock lock(lock_file_of(file));
    if (lock.acquire(store_lock_wait_ms) != 0)
        throw app_error(err_store + rc_access_denied, "reg_write", "Could not set key value");
    ini_values all = read_store(file, "reg_write", refused);
    if (all_stored(all, values)) return;
    for (const reg_value& v : values)
        all[value_path(v.section, v.key)] = v.value;
    // The whole new file, checked to the last byte, or the old one as it was (QSettings' own
    // sync renames a file it could not write over the old one when the disk is full).
    if (!save_file(file, ini_text(all), nullptr, new_name::own))
        throw app_error(err_store + rc_access_denied, "reg_write", "Could not set key value");
    if (observer())
        for (const reg_value& v : values)
            observer()(v.section.trimmed(), v.key, v.value);
}

void tidy_reg(const QString& app) {
    const QString file = reg_file(app);
    const QFileInfo info(file);
    // A replacement is written under a name of the store's own and renamed over the file; one
    // that is older than any write takes was left by a process that ended in the middle of it.
    // Files of any other name beside it are the user's.
    const QDateTime old_enough = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const QFileInfo& f : own_new_files(file))
        if (f.lastModified().toUTC() < old_enough) QFile::remove(f.absoluteFilePath());
    // The store's own lock, left by a process that is gone: removed only when nobody holds it.
    if (QFileInfo::exists(lock_file_of(file))) {
        file_lock left(lock_file_of(file));
        if (left.acquire() == 0) left.release();
    }

    if (!info.exists() || info.size() <= reg_file_limit || !info.isWritable()) return;
    // Trimmed as a store replaces the file: under its lock, from what the file holds then, so
    // that another process's store meanwhile is kept. Left as it is when the lock is not had.
    file_lock lock(lock_file_of(file));
    if (lock.acquire(store_lock_wait_ms) != 0) return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() <= reg_file_limit) return;
    QByteArray out;
    // No value of the program's is longer than a few dozen characters.
    constexpr qint64 longest_line = 1024;
    bool keep = false;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine(longest_line + 1);
        const bool whole = line.endsWith('\n') || in.atEnd();
        if (!whole) { // a line longer than any of the program's: junk, skipped to its end
            while (!in.atEnd() && !in.readLine(longest_line + 1).endsWith('\n')) {
            }
            continue;
        }
        const QByteArray t = line.trimmed();
        if (t.startsWith('[') && t.endsWith(']')) {
            const QByteArray group = t.mid(1, t.size() - 2).trimmed();
            keep = group == "prefs" || group == "reports";
        }
        if (keep) out += line.endsWith('\n') ? line : line + '\n';
    }
    // Trimmed whole or left as it is.
    save_file(file, out, nullptr, new_name::own);
}

bool reg_has(const QString& app, const QString& section, const QString& key) {
    check_names(app, section, key, "reg_read");
    const ini_values stored =
        read_store(reg_file(app), "reg_read", "Could not open registry section");
    return stored.count(value_path(section, key)) != 0;
}

QString reg_read(const QString& app, const QString& section, const QString& key,
                 const QString& def) {
    return reg_read_all(app, {{section, key, def}}).front();
}

std::vector<QString> reg_read_all(const QString& app, const std::vector<reg_value>& asked) {
    for (const reg_value& a : asked)
        check_names(app, a.section, a.key, "reg_read");
    const ini_values stored =
        read_store(reg_file(app), "reg_read", "Could not open registry section");
    std::vector<QString> out;
    out.reserve(asked.size());
    for (const reg_value& a : asked) {
        const auto at = stored.find(value_path(a.section, a.key));
        if (at == stored.end()) {
            out.push_back(a.value);
            continue;
        }
        switch (at->second.typeId()) {
        case QMetaType::QString:
            out.push_back(at->second.toString());
            break;
        case QMetaType::QStringList:
            throw app_error(err_store + type_multi_string, "reg_read",
                            "Registry data not a string");
        case QMetaType::QByteArray:
            throw app_error(err_store + type_binary, "reg_read", "Registry data not a string");
        default:
            throw app_error(err_store + type_dword, "reg_read", "Registry data not a string");
        }
    }
    return out;
}

long pref_long(const QString& text, long lo, long hi, long def) {
    static const QRegularExpression has_number(QStringLiteral(R"(^\s*[+-]?(\d|\.\d))"));
    if (!has_number.match(text).hasMatch()) return def;
    const double v = std::trunc(pref_number(text));
    // Compared as doubles: out of range, it could not be converted.
    return v >= double(lo) && v <= double(hi) ? long(v) : def;
}

double pref_number(const QString& text) {
    static const QRegularExpression lead(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const auto m = lead.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

} // namespace pt

#include "settings.h"

#include "platform/app_paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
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

long status_code(QSettings::Status s) {
    return s == QSettings::AccessError ? rc_access_denied : rc_invalid_data;
}

// The store's name for a value: the key untrimmed, inside the trimmed section. Slashes and
// backslashes would open sub-sections, so they are escaped by QSettings' own key rules.
QString value_path(const QString& section, const QString& key) {
    QString k = key;
    k.replace('\\', QStringLiteral("%5C")).replace('/', QStringLiteral("%2F"));
    return section.trimmed() + '/' + k;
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
    const QString file = reg_file(app);
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw app_error(err_store + rc_access_denied, "reg_write",
                        "Could not open/create registry section");
    // The store replaces the file with a new one: a file the user made read-only would come
    // back writable. It is refused instead, as a read-only registry key is.
    if (const QFileInfo f(file);
        f.exists() &&
        (!f.isWritable() || !(f.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                                 QFileDevice::WriteOther))))
        throw app_error(err_store + rc_access_denied, "reg_write",
                        "Could not open/create registry section");
    QSettings s(file, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        throw app_error(err_store + status_code(s.status()), "reg_write",
                        "Could not open/create registry section");
    // Values already stored as they are leave the file alone: a write replaces the whole file
    // under a lock file, which an unchanged view or recipe choice need not pay for.
    const auto stored = [&s](const reg_value& v) {
        const QVariant now = s.value(value_path(v.section, v.key));
        return now.typeId() == QMetaType::QString && now.toString() == v.value;
    };
    if (std::all_of(values.begin(), values.end(), stored)) return;
    for (const reg_value& v : values)
        s.setValue(value_path(v.section, v.key), v.value);
    // One sync writes a new file and renames it over the old one (QSettings' atomic sync).
    s.sync();
    if (s.status() != QSettings::NoError)
        throw app_error(err_store + status_code(s.status()), "reg_write",
                        "Could not set key value");
    if (observer())
        for (const reg_value& v : values)
            observer()(v.section.trimmed(), v.key, v.value);
}

void tidy_reg(const QString& app) {
    const QString file = reg_file(app);
    const QFileInfo info(file);
    const QDir dir = info.absoluteDir();
    // A replacement is written to <file>.XXXXXX and renamed over the file; one that is older than
    // any write takes was left by a process that ended in the middle of it.
    const QDateTime old_enough = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QRegularExpression temp_name(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(info.fileName())));
    for (const QFileInfo& f :
         dir.entryInfoList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (temp_name.match(f.fileName()).hasMatch() && f.lastModified().toUTC() < old_enough)
            QFile::remove(f.absoluteFilePath());
    }
    // The store's own lock, left by a process that is gone: removed only when nobody holds it.
    if (QFileInfo::exists(file + QStringLiteral(".lock")))
        QLockFile(file + QStringLiteral(".lock")).removeStaleLockFile();

    if (!info.exists() || info.size() <= reg_file_limit || !info.isWritable()) return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return;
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
        if (keep) out.write(line.endsWith('\n') ? line : line + '\n');
    }
    out.commit();
}

bool reg_has(const QString& app, const QString& section, const QString& key) {
    check_names(app, section, key, "reg_read");
    const QString file = reg_file(app);
    if (!QFileInfo::exists(file)) return false;
    return QSettings(file, QSettings::IniFormat).contains(value_path(section, key));
}

QString reg_read(const QString& app, const QString& section, const QString& key,
                 const QString& def) {
    return reg_read_all(app, {{section, key, def}}).front();
}

std::vector<QString> reg_read_all(const QString& app, const std::vector<reg_value>& asked) {
    for (const reg_value& a : asked)
        check_names(app, a.section, a.key, "reg_read");
    std::vector<QString> out;
    out.reserve(asked.size());
    const QString file = reg_file(app);
    if (!QFileInfo::exists(file)) { // the whole key is missing
        for (const reg_value& a : asked)
            out.push_back(a.value);
        return out;
    }
    if (!QFileInfo(file).isReadable())
        throw app_error(err_store + rc_access_denied, "reg_read",
                        "Could not open registry section");
    QSettings s(file, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        throw app_error(err_store + status_code(s.status()), "reg_read",
                        "Could not open registry section");
    for (const reg_value& a : asked) {
        const QString path = value_path(a.section, a.key);
        if (!s.contains(path)) {
            out.push_back(a.value);
            continue;
        }
        const QVariant v = s.value(path);
        switch (v.typeId()) {
        case QMetaType::QString:
            out.push_back(v.toString());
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

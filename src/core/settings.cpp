#include "settings.h"

#include "platform/app_paths.h"
#include "platform/save_file.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <map>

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

// How long a store waits for another process's store to finish.
constexpr int store_lock_wait_ms = 2000;

// The file is written as QSettings writes its ini files, so that QSettings (which reads it) and
// any other reader of them read back every value as it was.
bool is_hex_digit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void ini_key(const QString& key, QByteArray& out) {
    static const char hex[] = "0123456789ABCDEF";
    for (const QChar qc : key) {
        uint c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.') {
            out += char(c);
        } else if (c <= 0xff) {
            out += '%';
            out += hex[c / 16];
            out += hex[c % 16];
        } else {
            out += "%U";
            char code[4];
            for (int i = 3; i >= 0; --i, c >>= 4)
                code[i] = hex[c % 16];
            out.append(code, 4);
        }
    }
}

// A value as text, with the store's marks for what is not a plain string. Only the program's own
// values are strings; anything else (a number a hand or another program put there) is written
// back as the type it was read as, not as its digits.
QString ini_value_text(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(v.toByteArray()) + ')';
    case QMetaType::QString: {
        const QString t = v.toString();
        if (t.contains(QChar::Null)) return QStringLiteral("@String(") + t + ')';
        return t.startsWith('@') ? '@' + t : t;
    }
    case QMetaType::QRect: {
        const QRect r = v.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize z = v.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(z.width()).arg(z.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = v.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    default: {
        const bool date_time = v.typeId() == QMetaType::QDateTime;
        QByteArray a;
        {
            QDataStream ds(&a, QIODevice::WriteOnly);
            ds.setVersion(date_time ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            ds << v;
        }
        return (date_time ? QStringLiteral("@DateTime(") : QStringLiteral("@Variant(")) +
               QString::fromLatin1(a) + ')';
    }
    }
}

void ini_string(const QString& s, QByteArray& out) {
    const bool as_utf8 =
        !(s.startsWith(QLatin1String("@ByteArray(")) || s.startsWith(QLatin1String("@Variant(")));
    const qsizetype start = out.size();
    bool quote = false, escape_hex_digit = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c == ';' || c == ',' || c == '=') quote = true;
        // A digit after a numeric escape would be read as part of it.
        if (escape_hex_digit && is_hex_digit(c)) {
            out += "\\x" + QByteArray::number(uint(c), 16);
            continue;
        }
        escape_hex_digit = false;
        switch (c) {
        case 0:
            out += "\\0";
            escape_hex_digit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1f || (c >= 0x7f && !as_utf8)) {
                out += "\\x" + QByteArray::number(uint(c), 16);
                escape_hex_digit = true;
            } else if (c < 0x80) {
                out += char(c);
            } else if (QChar::isHighSurrogate(c) && i + 1 < s.size() &&
                       QChar::isLowSurrogate(s.at(i + 1).unicode())) {
                out += s.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(QChar(c)).toUtf8();
            }
        }
    }
    if (quote || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// The whole file for the values, each under its full name ("section/key"; no section: General).
QByteArray ini_text(const std::map<QString, QVariant>& values) {
    std::map<QString, std::map<QString, QVariant>> sections;
    for (const auto& [path, value] : values) {
        const qsizetype slash = path.indexOf('/');
        sections[slash < 0 ? QString() : path.left(slash)][path.mid(slash + 1)] = value;
    }
    QByteArray out;
    for (const auto& [section, keys] : sections) {
        QByteArray head;
        ini_key(section, head);
        if (head.isEmpty())
            head = "[General]";
        else if (head.compare("general", Qt::CaseInsensitive) == 0)
            head = "[%General]";
        else
            head = '[' + head + ']';
        if (!out.isEmpty()) out += '\n';
        out += head + '\n';
        for (const auto& [key, value] : keys) {
            ini_key(key, out);
            out += '=';
            if (value.typeId() == QMetaType::QStringList ||
                (value.typeId() == QMetaType::QVariantList && value.toList().size() != 1)) {
                const QVariantList items = value.toList();
                if (items.isEmpty()) out += "@Invalid()";
                for (qsizetype i = 0; i < items.size(); ++i) {
                    if (i) out += ", ";
                    ini_string(ini_value_text(items[i]), out);
                }
            } else {
                ini_string(ini_value_text(value), out);
            }
            out += '\n';
        }
    }
    return out;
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
    // Another process of the user's (a start on another application folder) may store at the
    // same time: what it stores between the read below and the replacement would be lost.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(store_lock_wait_ms))
        throw app_error(err_store + rc_access_denied, "reg_write", "Could not set key value");
    const QSettings s(file, QSettings::IniFormat);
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
    std::map<QString, QVariant> all;
    for (const QString& k : s.allKeys())
        all[k] = s.value(k);
    for (const reg_value& v : values)
        all[value_path(v.section, v.key)] = v.value;
    // The whole new file, checked to the last byte, or the old one as it was (QSettings' own
    // sync renames a file it could not write over the old one when the disk is full).
    if (!save_file(file, ini_text(all)))
        throw app_error(err_store + rc_access_denied, "reg_write", "Could not set key value");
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
    save_file(file, out);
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

/*
 * Converts between INI-format bytes and a flat set of values named "section/key", following the
 * format QSettings reads and writes. ini_read passes over the data twice. The first pass uses
 * read_line to gather each section's lines, joining sections of the same name. The second pass
 * decodes each key with unescaped_key and each value with unescaped_value, then turns typed marks
 * back into QVariants through string_to_variant or list_to_variant. ini_text groups values by the
 * part of their name before the first slash and writes headers and keys through ini_key. It writes
 * values through ini_value_text and then ini_string, which escapes the text and quotes it where
 * needed. Sections and keys come out in name order because both are held in std::map.
 */
#include "ini_file.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringList>

namespace pt {

namespace {
// Gives the digit's value, or -1 for a byte that is not a hex digit; ini_string uses it to spot
// digits that need escaping, and the reader uses it to parse \x escapes.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Letters, digits, '_', '-' and '.' stay as they are and '/' becomes '\'. Other characters up to
// 0xff become %XX and larger ones become %UXXXX. For example a space gives "%20" and U+20AC gives
// "%U20AC". unescaped_key reverses this.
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
            // Fills the four digits from the last one back, shifting four bits each time, so
            // U+20AC gives '2','0','A','C' in that order.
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
    // Each type gets the mark that string_to_variant recognises, so a value written here reads
    // back as the same type.
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(v.toByteArray()) + ')';
    case QMetaType::QString: {
        const QString t = v.toString();
        // A text holding a null character is wrapped in @String(...), and the reader returns what
        // lies between the brackets.
        if (t.contains(QChar::Null)) return QStringLiteral("@String(") + t + ')';
        // Doubling a leading '@' keeps a plain text such as "@home" from being read as a mark: it
        // is written "@@home" and read back with one '@' dropped.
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
    // Any other type is streamed with QDataStream and its bytes are stored as Latin-1 characters.
    // The stream version (Qt_5_6 for QDateTime, Qt_4_0 otherwise) must match the one
    // string_to_variant reads with.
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

// In @ByteArray and @Variant texts, each character stands for one byte, so characters from 0x7f up
// are written as \x escapes rather than as UTF-8.
void ini_string(const QString& s, QByteArray& out) {
    const bool as_utf8 =
        !(s.startsWith(QLatin1String("@ByteArray(")) || s.startsWith(QLatin1String("@Variant(")));
    // Remembers where this value starts in out, so that quotes can be put around it once the whole
    // value is written.
    const qsizetype start = out.size();
    bool quote = false, escape_hex_digit = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        // Outside quotes the reader treats ';' as the start of a comment, ',' as a list separator
        // and '=' as the key separator, so any of them forces quotes.
        if (c == ';' || c == ',' || c == '=') quote = true;
        // A digit after a numeric escape would be read as part of it.
        if (escape_hex_digit && c < 0x80 && hex_value(char(c)) >= 0) {
            // The continue skips resetting the flag, so every digit in a run is escaped. A null
            // followed by "12" is written \0\x31\x32.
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
            // This covers control characters without a named escape; for example 0x1b becomes
            // "\x1b", and the flag protects a hex digit that follows.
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
    // The reader trims spaces outside quotes, so a value with a leading or trailing space is also
    // quoted: " a" becomes "\" a\"".
    if (quote || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// Reading mirrors QSettings' own reader step by step, odd corners included (a backslash at the
// end of a line joins the next, a comma outside quotes makes a list, a later key of the same name
// wins), so that every file reads here as QSettings reads it.

enum : unsigned char { space = 1, special = 2 };
// Byte classes for read_line. Space bytes are skipped before a line starts, and special bytes are
// the only ones the scanner stops to examine.
unsigned char traits(char c) {
    switch (c) {
    case '\t':
    case ' ':
        return space;
    case '\n':
    case '\r':
        return space | special;
    case '"':
    case ';':
    case '=':
    case '\\':
        return special;
    default:
        return 0;
    }
}

int oct_value(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// The next line from pos: where it starts, its length and where its first '=' outside quotes is
// (-1: none). Blank lines and comment lines are passed over; a quoted value may span lines.
bool read_line(QByteArrayView data, qsizetype& pos, qsizetype& start, qsizetype& len,
               qsizetype& equals) {
    const qsizetype size = data.size();
    bool in_quotes = false;
    equals = -1;
    start = pos;
    // Skipping line breaks as well as blanks is how blank lines, and the break left by the
    // previous call, are passed over.
    while (start < size && (traits(data[start]) & space))
        ++start;
    qsizetype i = start;
    while (i < size) {
        char c = data[i];
        if (!(traits(c) & special)) {
            ++i;
            continue;
        }
        ++i;
        if (c == '=') {
            if (!in_quotes && equals == -1) equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!in_quotes) {
                // Stepping back leaves pos on the break, so the next call skips it as leading
                // space.
                --i;
                break;
            }
        } else if (c == '\\') {
            // The byte after a backslash is taken unexamined, so a backslash before a line break
            // joins the next line. A following \r\n or \n\r pair is consumed whole.
            if (i < size) {
                const char next = data[i++];
                if (i < size) {
                    const char after = data[i];
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n')) ++i;
                }
            }
        } else if (c == '"') {
            in_quotes = !in_quotes;
        } else { // ';'
            // A ';' that opens a line makes the line a comment: the scan skips to the line's end
            // and the following whitespace, then starts the line again there.
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && (traits(data[i]) & space))
                    ++i;
                start = i;
            } else if (!in_quotes) {
                // A ';' later in the line ends it outside quotes. The next call then starts on
                // that ';' and passes the rest of the line over as a comment.
                --i;
                break;
            }
        }
    }
    pos = i;
    len = i - start;
    // Returns false only when no bytes remain, which ends both loops in ini_read.
    return len > 0;
}

// A key or section name: '\' is '/', %XX and %UXXXX are characters.
QString unescaped_key(QByteArrayView key) {
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString out;
    out.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const QChar c = decoded[i];
        if (c == '\\') {
            out += '/';
            ++i;
            continue;
        }
        // A '%' that is the last character is kept as it is.
        if (c != '%' || i == size - 1) {
            out += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded[first] == 'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        // When too few characters remain or the digits are not hex, the '%' is kept and decoding
        // resumes at the next character. "%41" and "%U0041" both give "A".
        const ushort code = first + digits > size
                                ? 0
                                : QStringView(decoded).sliced(first, digits).toUShort(&ok, 16);
        if (!ok) {
            out += '%';
            ++i;
            continue;
        }
        out += QChar(code);
        i = first + digits;
    }
    return out;
}

// Trailing spaces and tabs are removed only down to index limit, so spaces produced by escapes or
// quotes survive. For "x\x20 ", limit is 2 and the result is "x ".
void chop_trailing_spaces(QString& s, qsizetype limit) {
    qsizetype n = s.size() - 1;
    while (n >= limit && (s[n] == ' ' || s[n] == '\t'))
        s.truncate(n--);
}

// A value: one string, or a list where a comma stands outside quotes (true, in list).
bool unescaped_value(QByteArrayView str, QString& text, QStringList& list) {
    // The single-letter escapes; a letter not listed here, and not x or a digit, is dropped along
    // with its backslash.
    static const char codes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                    {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                    {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    const qsizetype size = str.size();
    bool is_list = false, in_quotes = false, quoted = false;
    qsizetype i = 0;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const auto skip_spaces = [&] {
        while (i < size && (str[i] == ' ' || str[i] == '\t'))
            ++i;
    };
    // A numeric escape (\x.. or \0..) read to its last digit; false at the end of the text.
    const auto numeric = [&](char16_t value, int shift, int (*digit)(char)) {
        for (;;) {
            if (i >= size) {
                text += QChar(value);
                return false;
            }
            const int d = digit(str[i]);
            if (d < 0) {
                text += QChar(value);
                return true;
            }
            value = char16_t((value << shift) + d);
            ++i;
        }
    };
    skip_spaces();
    qsizetype chop_limit = text.size();
    bool ended = false; // the text ended inside an escape: no trailing spaces are chopped
    while (i < size && !ended) {
        const char c = str[i];
        if (c == '\\') {
            if (++i >= size) {
                ended = true;
                break;
            }
            const char e = str[i++];
            bool coded = false;
            for (const auto& code : codes)
                if (e == code[0]) {
                    text += QLatin1Char(code[1]);
                    coded = true;
                    break;
                }
            if (!coded) {
                if (e == 'x') {
                    if (i >= size) {
                        ended = true;
                        break;
                    }
                    // "\x" followed by a byte that is not a hex digit adds nothing to the text.
                    if (hex_value(str[i]) >= 0) ended = !numeric(0, 4, hex_value);
                } else if (const int o = oct_value(e); o >= 0) {
                    ended = !numeric(char16_t(o), 3, oct_value);
                } else if (e == '\n' || e == '\r') {
                    // A backslash before a line break drops the break, together with its partner
                    // if the next byte is the other of \r and \n.
                    if (i < size && (str[i] == '\n' || str[i] == '\r') && str[i] != e) ++i;
                } // any other character after a backslash is dropped
            }
            // Moving the limit past what the escape produced keeps that text from being chopped as
            // trailing space.
            chop_limit = text.size();
        } else if (c == '"') {
            ++i;
            // Once any part of an item is quoted, that item's trailing spaces are never chopped.
            quoted = true;
            in_quotes = !in_quotes;
            if (!in_quotes) {
                skip_spaces();
                chop_limit = text.size();
            }
        } else if (c == ',' && !in_quotes) {
            if (!quoted) chop_trailing_spaces(text, chop_limit);
            if (!is_list) {
                is_list = true;
                list.clear();
            }
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skip_spaces();
            chop_limit = 0;
        } else {
            // A plain run extends to the next backslash, quote or comma and is decoded as UTF-8.
            qsizetype j = i + 1;
            while (j < size && str[j] != '\\' && str[j] != '"' && str[j] != ',')
                ++j;
            text += utf8(str.sliced(i, j - i));
            i = j;
        }
    }
    if (!ended && !quoted) chop_trailing_spaces(text, chop_limit);
    if (is_list) list.append(text);
    return is_list;
}

// Returns the text between the '(' at index open and the final ')', split at spaces; for "@Rect(1
// 2 3 4)" with open 5 that is "1", "2", "3", "4".
QStringList numbers_in(const QString& s, qsizetype open) {
    return s.sliced(open + 1, s.size() - open - 2).split(' ');
}

// A value's text as the value it stands for: the marks of typed values read back as their type,
// "@@" as a text that begins with "@".
QVariant string_to_variant(const QString& s) {
    if (!s.startsWith('@')) return s;
    if (s.endsWith(')')) {
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return QStringView(s).sliced(11).chopped(1).toLatin1();
        if (s.startsWith(QLatin1String("@String("))) return s.sliced(8).chopped(1);
        if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("))) {
            const bool date_time = s.at(1) == 'D';
            QByteArray a = QStringView(s).sliced(date_time ? 10 : 9).toLatin1();
            QDataStream ds(&a, QIODevice::ReadOnly);
            ds.setVersion(date_time ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant v;
            ds >> v;
            return v;
        }
        if (s.startsWith(QLatin1String("@Rect("))) {
            // A mark with the wrong count of numbers falls through and is returned as plain text.
            const QStringList n = numbers_in(s, 5);
            if (n.size() == 4) return QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        } else if (s.startsWith(QLatin1String("@Size("))) {
            const QStringList n = numbers_in(s, 5);
            if (n.size() == 2) return QSize(n[0].toInt(), n[1].toInt());
        } else if (s.startsWith(QLatin1String("@Point("))) {
            const QStringList n = numbers_in(s, 6);
            if (n.size() == 2) return QPoint(n[0].toInt(), n[1].toInt());
        } else if (s == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    // "@@x" reads back as "@x"; any other unrecognised text that starts with '@' is returned
    // unchanged.
    if (s.startsWith(QLatin1String("@@"))) return s.sliced(1);
    return s;
}

// When the items are all plain, or escaped with "@@", the list stays a QStringList with the
// doubled '@' removed. If any item carries a type mark, every original item is converted and a
// QVariantList is returned.
QVariant list_to_variant(const QStringList& l) {
    QStringList out = l;
    for (QString& s : out) {
        if (!s.startsWith('@')) continue;
        if (s.size() < 2 || s.at(1) != '@') { // a typed value among them: every item is read so
            QVariantList typed;
            for (const QString& t : l)
                typed.append(string_to_variant(t));
            return typed;
        }
        s.remove(0, 1);
    }
    return out;
}
} // namespace

ini_values ini_read(QByteArrayView data, bool* well_formed) {
    if (well_formed) *well_formed = true;
    // A UTF-8 byte order mark at the start is dropped before scanning.
    if (data.startsWith("\xef\xbb\xbf")) data = data.sliced(3);
    // Each section's lines, the lines of sections of the same name joined; read in the order of
    // their names, as QSettings reads them, so that a later one wins where two name one value.
    std::map<QString, QByteArray> sections;
    QString section;
    qsizetype section_start = 0, pos = 0, start = 0, len = 0, equals = 0;
    // Adds the bytes from section_start up to end to the current section's buffer, separated by a
    // newline. The first call collects any lines before the first header under the empty name,
    // which is General.
    const auto flush = [&](qsizetype end) {
        QByteArray& lines = sections[section];
        if (!lines.isEmpty()) lines += '\n';
        lines += data.sliced(section_start, end - section_start);
    };
    while (read_line(data, pos, start, len, equals)) {
        const QByteArrayView line = data.sliced(start, len);
        if (!line.startsWith('[')) continue;
        flush(start);
        qsizetype close = line.indexOf(']');
        // A header with no ']' takes the rest of its line as the name; this is the only case that
        // clears well_formed.
        if (close < 0) {
            if (well_formed) *well_formed = false;
            close = len;
        }
        const QByteArrayView name = line.first(close).sliced(1).trimmed();
        // "[General]" in any case maps to the empty prefix, and "[%General]" to the literal name,
        // which keeps a real section called general apart from it.
        if (name.compare("general", Qt::CaseInsensitive) == 0) {
            section.clear();
        } else {
            section = name.compare("%general", Qt::CaseInsensitive) == 0
                          ? QString::fromLatin1(name.sliced(1))
                          : unescaped_key(name);
            section += '/';
        }
        section_start = pos;
    }
    flush(data.size());

    ini_values out;
    for (const auto& [prefix, lines] : sections) {
        qsizetype at = 0;
        while (read_line(lines, at, start, len, equals)) {
            if (equals < 0) continue; // a comment, or a line QSettings passes over
            const QByteArrayView line = QByteArrayView(lines).sliced(start, len);
            // equals is an offset into lines, so subtracting start gives the key's length within
            // the line.
            const QString key = prefix + unescaped_key(line.first(equals - start).trimmed());
            QString text;
            QStringList list;
            // Assigning to out[key] means a later line with the same key replaces an earlier one.
            out[key] = unescaped_value(line.sliced(equals - start + 1), text, list)
                           ? list_to_variant(list)
                           : string_to_variant(text);
        }
    }
    return out;
}

// The whole file for the values, each under its full name ("section/key"; no section: General).
QByteArray ini_text(const ini_values& values) {
    std::map<QString, std::map<QString, QVariant>> sections;
    for (const auto& [path, value] : values) {
        // The name splits at its first slash: "a/b/c" goes to section "a" with key "b/c", which
        // ini_key writes as "b\c". A name with no slash goes to the empty section.
        const qsizetype slash = path.indexOf('/');
        sections[slash < 0 ? QString() : path.left(slash)][path.mid(slash + 1)] = value;
    }
    QByteArray out;
    for (const auto& [section, keys] : sections) {
        QByteArray head;
        ini_key(section, head);
        // These header rules mirror the reader: an empty name becomes [General], and a section
        // literally named general, in any case, becomes [%General].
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
            // String lists, and variant lists of any length other than one, are written
            // comma-separated. An empty list is written @Invalid() and reads back as an invalid
            // QVariant. A one-item QVariantList is streamed whole as @Variant.
            if (value.typeId() == QMetaType::QStringList ||
                (value.typeId() == QMetaType::QVariantList && value.toList().size() != 1)) {
                const QVariantList items = value.toList();
                if (items.isEmpty()) out += "@Invalid()";
                for (qsizetype i = 0; i < items.size(); ++i) {
                    // The space after each comma is skipped again by the reader's skip_spaces.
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

} // namespace pt

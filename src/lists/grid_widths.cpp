#include "grid_widths.h"

#include "core/clock.h"
#include "core/shared.h"
#include "entry_store.h"
#include "platform/twips.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace pt {

namespace {
// The largest quantity the spin buttons step to or from.
constexpr long max_qty = 32767;
// The optional groups and the scroll bar.
constexpr long aisle_px = 36, cpn_px = 98, scroll_px = 17;
constexpr long design_date_px = 80;
// Beside the date's text the editor keeps its frame and inner margins (4 px a side) and the
// date button's 15 px.
constexpr long date_room_px = 23;
} // namespace

std::optional<item_desc_widths> share_free_width(long item_w, long desc_w, long grid_w,
                                                 bool cpn_shown, bool aisle_shown, bool vscroll,
                                                 long date_px, long others_px) {
    float r2 = 0.5f, r3 = 0.5f;
    if (item_w >= px_to_twx(3) && desc_w >= px_to_twx(3)) {
        r2 = float(item_w) / float(item_w + desc_w);
        r3 = float(desc_w) / float(item_w + desc_w);
    }
    // The coupon group is its tick box and the expiry column.
    const long cpn_group = cpn_px - design_date_px + date_px;
    long free =
        long(std::floor(double(grid_w) / twips_per_pixel_x())) - (others_px - cpn_px + cpn_group);
    if (!aisle_shown) free += aisle_px;
    if (!cpn_shown) free += cpn_group;
    if (vscroll) free -= scroll_px;
    if (free < 0) return std::nullopt;
    long a = long(std::floor(r2 * float(free)));
    long b = long(std::floor(r3 * float(free)));
    if (a < 2) a = 3;
    if (b < 2) b = 3;
    // A free width of a few pixels would leave Description at 0 px or less: it keeps 1 px.
    if (a + b != free) b = std::max(0L, free - a);
    return item_desc_widths{px_to_twx(a + 1), px_to_twx(b + 1)};
}

item_desc_widths even_halves(long item_w, long desc_w) {
    const long t = item_w + desc_w;
    const long half = long(std::floor(double(t) * 0.5));
    return {half, t - half};
}

bool overflows(int rows, long grid_h, long row_h) {
    if (rows <= 0 || row_h <= 0) return false;
    return double(rows) > double(grid_h) / double(row_h) - 0.2;
}

long expiry_px(const QFont& font) {
    const QLocale l;
    const QString format = l.dateFormat(QLocale::ShortFormat);
    // Once for each face, size and format: the fonts change only with the text size.
    static QHash<QString, long> known;
    const QString key = font.key() + QLatin1Char('|') + format;
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    const QFontMetrics fm(font);
    const int year = today().year();
    int widest = 0;
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
        widest = std::max(widest, fm.horizontalAdvance(l.toString(d, format)));
    const long px = std::max(design_date_px, long(widest) + date_room_px);
    known.insert(key, px);
    return px;
}

QString date_text(const QString& stored) {
    const QString s = stored.trimmed();
    const QDateTime t = stored_date(s);
    if (!t.isValid()) return s; // a date kept in another form shows as kept
    const QLocale l;
    QString text = l.toString(t.date(), QLocale::ShortFormat);
    if (t.time() != QTime(0, 0))
        text += QLatin1Char(' ') + l.toString(t.time(), QLocale::ShortFormat);
    return text;
}

std::optional<QDate> typed_date(const QString& text) {
    const QString s = text.trimmed();
    const QLocale l;
    const QString short_format = l.dateFormat(QLocale::ShortFormat);
    QString long_year = short_format;
    if (!long_year.contains(QStringLiteral("yyyy")))
        long_year.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    for (const QString& f : {long_year, short_format}) {
        QDate d = l.toDate(s, f);
        if (!d.isValid()) continue;
        if (!f.contains(QStringLiteral("yyyy")) && d.year() < 2000) d = d.addYears(100);
        return d;
    }
    const QDate iso = QDate::fromString(s, Qt::ISODate);
    if (iso.isValid()) return iso;
    return std::nullopt;
}

qty_parts split_qty(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    int n = 0;
    while (n < text.size() && text[n] >= QLatin1Char('0') && text[n] <= QLatin1Char('9'))
        ++n;
    if (n == 0) return {0, text.trimmed()};
    // More digits than any quantity has read as one past the largest quantity.
    long number = 0;
    for (int i = 0; i < n; ++i)
        number = std::min(max_qty + 1L, number * 10 + (text[i].unicode() - '0'));
    return {number, text.mid(n)};
}

std::optional<QString> spin_qty(const QString& text, bool up) {
    const qty_parts p = split_qty(text);
    // A number past the largest quantity is not stepped either way: it stays as typed.
    if (p.number > max_qty || (up && p.number == max_qty)) return std::nullopt;
    if (up) return QString::number(p.number + 1) + p.rest;
    if (p.number >= 2) return QString::number(p.number - 1) + p.rest;
    return p.rest;
}

namespace {
long aisle_value(const QString& text) {
    const QString s = text.trimmed();
    int n = 0;
    while (n < s.size() && n < 9 && s[n].isDigit() && s[n].unicode() < 128)
        ++n;
    return n ? s.left(n).toLong() : 0;
}
} // namespace

QString spin_aisle(const QString& text, bool up) {
    const long value = aisle_value(text);
    if (up) return QString::number(value + 1);
    return value > 1 ? QString::number(value - 1) : QStringLiteral(" ");
}

bool aisle_is_one(const QString& text) {
    return aisle_value(text) == 1;
}

QString cell_text(const QString& stored) {
    const QString s = stored.trimmed();
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

} // namespace pt

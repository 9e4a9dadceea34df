/*
 * Builds the text of ingredient lines and their tags, adds or removes the degree sign after an
 * oven temperature, and converts line breaks between CR LF and LF. The tag helpers share the
 * signed-width number text, and the two degree helpers share the temperature test.
 */
#include "recipe_text.h"

#include <QStringList>

namespace pt {

namespace {
const QChar degree(0x00BA);

// Only the last three characters are compared, so "Bake at 350" and "1350" both match.
bool ends_in_temperature(const QString& text) {
    static const QStringList temps{"300", "325", "350", "375", "400", "425", "450"};
    return text.size() >= 3 && temps.contains(text.right(3));
}
} // namespace

QString num_text(long n) {
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString ingred_line_text(const ingred_row& row) {
    const QString qty = trim_blanks(row.qty), measure = trim_blanks(row.measure),
                  item = trim_blanks(row.item), comment = trim_blanks(row.comment);
    QString s;
    if (!qty.isEmpty()) s += qty + QLatin1Char(' ');
    if (!measure.isEmpty()) s += measure + QLatin1Char(' ');
    if (!item.isEmpty()) s += item;
    if (!comment.isEmpty()) s += QLatin1Char(' ') + comment;
    return s;
}

char_counts count_chars(const QString& text) {
    char_counts c;
    for (QChar ch : text) {
        if (ch.unicode() >= 'A' && ch.unicode() <= 'Z')
            ++c.caps;
        else
            ++c.others;
    }
    return c;
}

// Example: "Salt 2 cups" has 1 capital and 10 other characters, giving " 10^ 1^" followed by the
// trimmed item.
QString ingred_tag(const QString& text, const QString& item) {
    const char_counts c = count_chars(text);
    return num_text(c.others) + QLatin1Char('^') + num_text(c.caps) + QLatin1Char('^') +
           trim_blanks(item);
}

QString with_degree_sign(const QString& text) {
    return ends_in_temperature(text) ? text + degree : text;
}

bool backspace_degree(QString& text) {
    // For "350" plus the sign, the rest is "350", which still ends in a temperature, so two
    // characters go and "35" is left.
    if (!text.endsWith(degree) || !ends_in_temperature(text.chopped(1))) return false;
    text.chop(2);
    return true;
}

QString to_crlf(const QString& text) {
    // Normalizing first keeps an existing CR LF from becoming CR CR LF.
    QString s = from_crlf(text);
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

QString from_crlf(const QString& text) {
    QString s = text;
    // CR LF pairs are replaced before lone CRs; in the other order "a\r\nb" would become "a\n\nb".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace pt

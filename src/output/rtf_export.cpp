/*
 * Turns a recipe or a shopping list into an RTF document and hands it to the desktop to open. Both
 * documents start from the same fixed header and are built line by line through rtf_doc, with
 * every piece of user text escaped by rtf_text. send_to_rtf asks what to export, builds the bytes,
 * saves them in the application folder and opens the file, and reports any failure to save or open
 * in one message box.
 */
#include "rtf_export.h"

#include "core/actions.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "core/main_frame.h"
#include "lists/list_store.h"
#include "platform/app_paths.h"
#include "platform/boxes.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/save_file.h"
#include "recipes/recipe_page.h"
#include "recipes/recipe_store.h"

#include <QDir>
#include <QPointer>

namespace pt {

namespace {
// The document header: one font (f0, Arial), the styles Normal and Title, 1-inch margins, and a
// Title paragraph opened.
constexpr char header[] =
    R"({\rtf1\ansi\ansicpg1252\uc1 \deff0\deflang1033\deflangfe1033{\fonttbl{\f0\fswiss\fcharset0\fprq2{\*\panose 020b0604020202020204}Arial;}})"
    R"({\stylesheet{\widctlpar\adjustright \fs20\cgrid \snext0 Normal;}{\*\cs10 \additive Default Paragraph Font;})"
    R"({\s15\qc\widctlpar\adjustright \b\f0\fs20\cgrid\sbasedon0 \snext15 Title;}})"
    R"({\info{\creatim\yr2002\mo1\dy20\hr20\min55}{\revtim\yr2002\mo1\dy20\hr21\min32}{\version1}{\edmins37}{\nofpages1}{\nofwords0}{\nofchars0}})"
    R"(\margl1440\margr1440 \widowctrl\ftnbj\aenddoc\formshade\viewkind4\viewscale92\viewzk2\pgbrdrhead\pgbrdrfoot \fet0\sectd \linex0\endnhere\sectdefaultcl \pard\plain \s15\qc\widctlpar\adjustright \b\f0\fs20\cgrid)";

// Code page 1252 from 0x80 to 0x9F (0 where the code page has no character); from 0xA0 on it is
// Latin-1.
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns the code page 1252 byte for c, or -1 when there is none. From 0xA0 to 0xFF the byte is
// the code unit itself, so é (U+00E9) gives 0xE9; otherwise table index i gives byte 0x80 + i, and
// zero entries never match.
int cp1252_byte(char16_t c) {
    if (c >= 0xA0 && c <= 0xFF) return c;
    for (int i = 0; i < 32; ++i)
        if (cp1252_high[i] && cp1252_high[i] == c) return 0x80 + i;
    return -1;
}

// Each line is written with CR LF after it.
struct rtf_doc {
    QByteArray text;
    void line(const QByteArray& l) { text += l + "\r\n"; }
};

// Only the recipe's title and lines are trimmed this way; list fields are escaped as they are.
QByteArray trimmed_rtf(const QString& s) {
    return rtf_text(trim_blanks(s));
}
} // namespace

QByteArray rtf_text(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            // The trailing space ends the control word, so text right after the tab is not read as
            // part of it.
            out += "\\tab ";
        } else if (c == u'\r' || c == u'\n' || (c >= 0x20 && c < 0x7F)) {
            // CR and LF pass through, and RTF readers ignore bare breaks, so callers turn the
            // breaks they want into \par themselves.
            out += char(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Other control characters have no place in the text.
        } else if (const int b = cp1252_byte(c); b >= 0) {
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(int(qint16(c))) + '?';
        }
    }
    return out;
}

QByteArray recipe_rtf(const recipe_doc& doc) {
    rtf_doc d;
    d.line(QByteArray(header) + "\r");
    d.line("{\\fs24\\par " + trimmed_rtf(doc.title) +
           "\r\\par }\\pard\\plain \\widctlpar\\adjustright \\fs20\\cgrid {\\f0\\fs24\\par "
           "}\\pard \\fi-360\\li1080\\ri1440\\widctlpar\\adjustright {\\f0\\fs24\\i ");
    for (const QString& l : line_slots(doc))
        d.line(trimmed_rtf(l) + "\\par ");
    // Each line break of the instructions starts a paragraph.
    QByteArray body = rtf_text(trim_blanks(doc.body));
    // Only CR LF pairs start a paragraph; a lone CR or LF stays a bare break, which readers
    // ignore.
    body.replace("\r\n", "\r\n\\par ");
    d.line("}\\pard\\plain \\widctlpar\\adjustright {\\f0\\fs24\\par " + body.trimmed() +
           "\\par }}");
    return d.text;
}

QByteArray list_rtf(const QString& list_name, const std::vector<entry_row>& rows,
                    const QDate& today) {
    rtf_doc d;
    d.line(QByteArray(header) + "\r");
    // The table rows are in f0, the one font the header declares.
    d.line("{\\fs24\\par " + rtf_text(list_name) +
           "\r\\par }\\pard\\plain \\widctlpar\\adjustright \\fs20\\cgrid {\\f0\\fs24\\par }\\pard "
           "{\\f0\\fs24\\i \\par }\\pard \\ql "
           "\\li0\\ri0\\widctlpar\\tx3600\\tx6800\\tx7500\\tx8400\\aspalpha\\aspnum\\faauto\\adjus"
           "tright\\rin0\\lin0\\itap0 {\\f0\\fs24\\i Ingredient\\tab Description\\tab Qty\\tab "
           "Aisle\\tab CPN\r\\par}{\\f0\\fs24\r\\par ");
    for (const entry_row& e : rows) {
        QByteArray mark;
        // The coupon column depends on today's date: an expired coupon shows CPN struck through, a
        // valid one shows plain CPN, and none leaves the column empty.
        switch (coupon_of(e, today)) {
        case coupon::expired:
            mark = "{\\strike CPN}";
            break;
        case coupon::valid:
            mark = "CPN";
            break;
        case coupon::none:
            break;
        }
        d.line(rtf_text(e.item) + "\\tab " + rtf_text(e.desc) + "\\tab " + rtf_text(e.qty) +
               "\\tab " + rtf_text(e.aisle) + "\\tab " + mark + "\\par \r");
    }
    d.line("\\par \r\\par }}");
    return d.text;
}

// Any non-zero r_or_l selects the list. Every failure ends in the same message, both an app_error
// from asking, building or saving, and a later report from the desktop that opening failed.
void send_to_rtf(main_frame& w, int r_or_l) {
    const app_state& s = g();
    const bool list = r_or_l != 0;
    // The word processor may give up after the export has returned.
    const auto fail = [owner = QPointer<main_frame>(&w)] {
        // Through the QPointer, a window destroyed meanwhile leaves the box without a parent, and
        // msg_box then uses the active window.
        msg_box(QStringLiteral("There was a problem opening the\rcurrent word processing "
                               "application"),
                ok_only, no_icon, product_name, owner);
    };
    try {
        const short take = ask_export(&w, list);
        if (take == 0) return;
        QByteArray doc;
        if (list) {
            const std::vector<entry_row> rows = export_rows(s.alist, take == 1);
            if (rows.empty()) {
                msg_box(QStringLiteral("No shopping list items found"), ok_only, information,
                        product_name, &w);
                return;
            }
            doc = list_rtf(get_list_name(s.alist), rows, today());
        } else {
            doc = recipe_rtf(recipe_doc_of(w.page()));
        }
        const QString path =
            QDir(app_folder())
                .filePath(list ? QStringLiteral("list.rtf") : QStringLiteral("recipe.rtf"));
        QString why;
        // A failed save becomes an app_error with the reason, which the catch below reports.
        if (!save_file(path, doc, &why)) throw app_error(0, QStringLiteral("send_to_rtf"), why);
        // open does not wait; fail runs later only if the opener reports a failure.
        desktop().open(path, fail);
    } catch (const app_error&) {
        fail();
    }
}

} // namespace pt

// Mail and RTF export of the shown list and the recipe on the page, with the export options and
// the anti-virus notice.
#include "export_window.h"

#include "output/mail_export.h"
#include "output/rtf_export.h"
#include "platform/save_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <cerrno>

namespace pt::test {
namespace {

const QString header_line =
    QStringLiteral("Item                       Description                   Qty  Aisle     Cpn");

// Fixture helpers that read back what the export window handed to the recording desktop, the files
// it wrote in the app folder and the message boxes it showed, so each test can compare whole
// results in one step.
class exports : public export_window {
  protected:
    const recording_desktop::mail& last_mail() {
        // Returned when no mail was recorded, so a test that checks a subject or body after a
        // failed send compares against empty fields instead of calling back() on an empty vector;
        // being static, the reference stays valid after the call.
        static const recording_desktop::mail none;
        return env->desk->mails.empty() ? none : env->desk->mails.back();
    }
    QByteArray file(const QString& name) {
        QFile f(env->app_folder() + "/" + name);
        // A file that could not be opened reads as "<missing>", so a byte comparison fails with a
        // readable value rather than matching an empty expectation.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString box_texts() {
        QStringList t;
        for (const box_record& b : env->boxes.shown)
            t << b.title + ": " + b.text;
        // Each box becomes "title: text" and boxes are joined by " | "; with no box shown the
        // result is the empty string, which the tests use as "no message".
        return t.join(" | ");
    }
};

// ---- Mail

TEST_F(exports, mail_of_the_list_with_buy_it_entries_only) {
    // Answering true ticks the buy-it-only option, so Cheese, which is not to buy, drops out and
    // three rows remain.
    answer_options(true);
    click_button(13);
    ASSERT_EQ(env->desk->mails.size(), 1u);
    EXPECT_EQ(last_mail().subject, "Weekly list");
    // Columns are fixed: item and description are padded to 25 characters plus two spaces,
    // quantity and aisle to 8 each, then the coupon mark; an empty field is still padded, so Bread
    // and Milk end in eight spaces.
    EXPECT_EQ(last_mail().body.toStdString(),
              ("Weekly list\r\n\r\n" + header_line + "\r\n\r\n" +
               "Apple                      Gala                       6               CPN\r\n"
               "Bread                                                 1       7       \r\n"
               "Milk                       2%                         2       4       \r\n")
                  .toStdString());
}

TEST_F(exports, mail_of_every_entry_marks_the_coupons) {
    // Cheese's coupon ran out three days ago; Apple's is good until tomorrow.
    answer_options(false);
    // Every entry is mailed here, so the body is title, blank, header, blank, four entries and the
    // empty piece after the final CRLF: nine parts, with Apple at index 4 and Cheese at index 6.
    trigger_enabled(w->mnu_tools_email_list);
    const QStringList lines = last_mail().body.split("\r\n");
    ASSERT_EQ(lines.size(), 9); // the last line ends too
    EXPECT_EQ(lines[4].left(5), "Apple");
    EXPECT_TRUE(lines[4].endsWith("  CPN"));
    EXPECT_EQ(lines[6].left(6), "Cheese");
    // Item and description take 27 characters each, so the quantity column starts at 54; Cheese's
    // coupon is shown bracketed while Apple's is plain.
    EXPECT_EQ(lines[6].mid(54), "1 lb    4       [CPN]");
}

TEST_F(exports, list_mail_columns_cut_and_pad) {
    entry_row long_one;
    long_one.item = QStringLiteral("Extraordinarily long item name");
    long_one.desc = QStringLiteral("A description of thirty-one ch");
    long_one.qty = QStringLiteral(" 2 ");
    long_one.aisle = QStringLiteral("Aisle number nine");
    // The three rows differ only where the test needs them to: long_one has no coupon, today and
    // yesterday share every field but the creation date.
    entry_row today = long_one;
    today.item = QStringLiteral("Yoghurt");
    today.cpn = true;
    today.created = day.toString(Qt::ISODate);
    entry_row yesterday = today;
    yesterday.created = day.addDays(-1).toString(Qt::ISODate);
    const QStringList lines =
        list_mail_body("All", {long_one, today, yesterday}, day).split("\r\n");
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "All list");
    EXPECT_EQ(lines[4].toStdString(),
              "Extraordinarily long item  A description of thirty-o  2       Aisle nu");
    // Created on the given day the coupon shows as CPN; created the day before, with nothing else
    // changed, it shows as [CPN].
    EXPECT_TRUE(lines[5].endsWith("Aisle nuCPN"));
    EXPECT_TRUE(lines[6].endsWith("Aisle nu[CPN]"));
    // No entries: the name and the header.
    EXPECT_EQ(list_mail_body("Empty", {}, day), "Empty list\r\n\r\n" + header_line + "\r\n\r\n");
}

TEST_F(exports, mail_columns_cut_and_pad_whole_characters) {
    // An emoji or a letter with its accent at the 25th character stays whole and counts once;
    // so does a family emoji joined from three; CJK counts one a character.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX"); // 24
    // Cutting by code units would split this pair or the surrogates of the emoji; the expected
    // columns below count each as one character.
    const QString e_acute = QStringLiteral("e\u0301");                  // two code points
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString duck = QStringLiteral("\u70E4\u9E2D");
    struct row {
        QString item, desc;
        // Worked widths: 24 letters plus é make 25; "Tea 🍵" is 5 characters plus 20 spaces; "Green
        // ", the family and " pack" make 12 plus 13; two CJK pairs are 4 plus 21; 13 duck pairs
        // are 26 characters, cut to 25.
        QString item_col, desc_col; // as mailed, cut or padded to 25 characters
    };
    const row rows[] = {
        {letters + e_acute + "clair", "Pastry", letters + e_acute, "Pastry" + QString(19, ' ')},
        {letters + "YZ0123", "Plain", letters + "Y", "Plain" + QString(20, ' ')},
        {letters + "\U0001F600 and more", QString(30, 'd'), letters + "\U0001F600",
         QString(25, 'd')},
        {"Tea \U0001F375", "Green " + family + " pack", "Tea \U0001F375" + QString(20, ' '),
         "Green " + family + " pack" + QString(13, ' ')},
        {"\u5317\u4EAC" + duck, duck.repeated(13), "\u5317\u4EAC" + duck + QString(21, ' '),
         duck.repeated(12) + duck.left(1)},
    };
    // Weekly holds Milk, renamed as the first row, and an entry a further row.
    seed("DELETE FROM tie WHERE key_id > 1");
    // Rewriting Milk's row in place puts the first test row where the list already has an entry,
    // and the matching item name keeps the joined item in step.
    seed("UPDATE groc_1 SET Item = ?, \"Desc\" = ?, Qty = '1', aisle = '2' WHERE key_id = 1",
         {rows[0].item, rows[0].desc});
    seed("UPDATE items_1 SET Item = ? WHERE key_id = 1", {rows[0].item});
    // Keys 11 to 14 add the remaining four rows, each with quantity 1 and aisle 2 so only the item
    // and description columns vary.
    for (int i = 1; i < int(std::size(rows)); ++i)
        add_entry(10 + i, rows[i].item, 0, rows[i].desc, "1", "2", true, false,
                  "2026-03-10T12:00:00");
    answer_options(false);
    click_button(13);
    ASSERT_EQ(env->desk->mails.size(), 1u);
    QStringList expected;
    for (const row& r : rows)
        expected << r.item_col + "  " + r.desc_col + "  1       2       ";
    // Rows sit at body parts 4 to 8, and part 9 must be empty, proving the last row ends with CRLF
    // and nothing follows.
    EXPECT_EQ(last_mail().body.split("\r\n").mid(4, 6), expected + QStringList{""})
        << last_mail().body.toStdString();
}

TEST_F(exports, a_description_with_url_characters_arrives_whole) {
    seed("UPDATE groc_1 SET \"Desc\" = 'Salt & pepper #2' WHERE key_id = 1");
    answer_options(true);
    click_button(13);
    ASSERT_EQ(env->desk->mails.size(), 1u);
    // The body itself keeps the ampersand and hash unchanged; only the mailto address encodes
    // them.
    EXPECT_TRUE(last_mail().body.contains("Milk                       Salt & pepper #2"));
    // The address the mail program gets gives back both texts whole.
    const QUrl url = mailto_url(last_mail().subject, last_mail().body);
    const QString encoded = QString::fromLatin1(url.toEncoded());
    // Spaces are sent as %20, not +, and line breaks as %0D%0A, so the mail program reads them
    // back literally.
    EXPECT_TRUE(encoded.startsWith("mailto:?subject=Weekly%20list&body=Weekly%20list%0D%0A%0D%0A"))
        << encoded.toStdString();
    // & becomes %26 and # becomes %23; left raw they would start a new query item or a fragment
    // and cut the body short.
    EXPECT_TRUE(encoded.contains("Salt%20%26%20pepper%20%232")) << encoded.toStdString();
    const QUrlQuery q(url);
    // Exactly two items, subject and body, prove the encoded & inside the body did not split it.
    EXPECT_EQ(q.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded), "Weekly list");
    EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded), last_mail().body);
}

TEST_F(exports, line_breaks_of_a_mail_are_crlf_whichever_way_they_came) {
    // A lone \n, a \r\n pair and a lone \r each become one %0D%0A, never doubled, and ½ is sent as
    // its UTF-8 bytes %C2%BD.
    const QString encoded = QString::fromLatin1(mailto_url("a\nb", "1\n2\r\n3\r4 ½").toEncoded());
    EXPECT_EQ(encoded, "mailto:?subject=a%0D%0Ab&body=1%0D%0A2%0D%0A3%0D%0A4%20%C2%BD");
}

TEST_F(exports, mail_of_all_lists_and_of_a_list_without_entries) {
    // All lists shown: "All list", every entry.
    g().alist = 0;
    answer_options(false);
    trigger_enabled(w->mnu_tools_email_list);
    EXPECT_EQ(last_mail().subject, "All list");
    EXPECT_EQ(last_mail().body.count("\r\n"), 8);
    // List 2 has no entries; the mail still goes out with only the name and header, and no box is
    // shown for it.
    g().alist = 2;
    answer_options(true);
    trigger_enabled(w->mnu_tools_email_list);
    EXPECT_EQ(last_mail().subject, "Empty list");
    EXPECT_EQ(last_mail().body, "Empty list\r\n\r\n" + header_line + "\r\n\r\n");
    EXPECT_TRUE(env->boxes.shown.empty()) << box_texts().toStdString();
}

TEST_F(exports, mail_of_the_recipe_as_the_page_shows_it) {
    show_recipe_page();
    // The subject and body take the title as the page shows it, trimmed of its spaces, not as
    // stored.
    w->page().title->setText(QStringLiteral(" Pancakes "));
    click_button(13);
    ASSERT_EQ(env->desk->mails.size(), 1u);
    EXPECT_EQ(last_mail().subject, "Pancakes");
    // Title, blank line, ingredient lines, blank line, instructions; the body does not end with
    // CRLF.
    EXPECT_EQ(last_mail().body, "Pancakes\r\n\r\n1 cup flour\r\n2 eggs\r\n\r\nMix.\r\nFry.");
    // A recipe without lines or instructions: no tip text, one empty slot.
    show_recipe(2);
    trigger_enabled(w->mnu_tools_email_rcp);
    EXPECT_EQ(last_mail().body, "Toast\r\n\r\n\r\n\r\n");
}

TEST_F(exports, a_mail_program_that_fails_shows_the_message) {
    // The recording desktop reports that the mail program could not be opened; one OK answer is
    // queued for the box that follows.
    env->desk->mail_result = false;
    env->boxes.answer(ans_ok);
    trigger_enabled(w->mnu_tools_email_rcp);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "Pantrova");
    EXPECT_EQ(env->boxes.shown[0].text,
              "There was a problem opening the current email application");
    // This message carries no icon, unlike the empty-list notice further down, which shows the
    // information icon.
    EXPECT_EQ(env->boxes.shown[0].icon, no_icon);
}

TEST_F(exports, a_database_failure_shows_the_message_and_sends_nothing) {
    // The entries' query fails, after the options are answered.
    on_next_window<list_to_get>([](list_to_get& d) {
        // OK is clicked first so the failure is armed only for the statement that follows the
        // options, the entries query.
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        fail_statement(1);
    });
    env->boxes.answer(ans_ok);
    trigger_enabled(w->mnu_tools_email_list);
    EXPECT_TRUE(env->desk->mails.empty());
    // A database failure is reported with the same text as a mail program that fails, and nothing
    // reaches the desktop.
    EXPECT_EQ(box_texts(), "Pantrova: There was a problem opening the current email application");
}

// ---- Export options and the anti-virus notice

TEST_F(exports, escape_or_cancel_in_the_export_options_hands_nothing_over) {
    // Each export path that asks for options is given escape or CANCEL once: the mail of the list,
    // the list for the word processor and its menu entry.
    escape_options();
    click_button(13);
    escape_options();
    click_button(12);
    on_next_window<list_to_get>(
        [](list_to_get& d) { QTest::mouseClick(d.Command1[1], Qt::LeftButton); });
    trigger_enabled(w->mnu_tools_wp_list);
    EXPECT_TRUE(env->desk->mails.empty());
    EXPECT_TRUE(env->desk->opened.empty());
    // No list.rtf exists afterwards, so cancelling stops the export before any file is written.
    EXPECT_FALSE(QFile::exists(env->app_folder() + "/list.rtf"));
}

TEST_F(exports, the_export_options_window) {
    on_next_window<list_to_get>([](list_to_get& d) {
        EXPECT_EQ(d.windowTitle(), "Send list to word processor");
        EXPECT_TRUE(d.Check1->isChecked());
        EXPECT_EQ(d.Check1->text(), "List 'buy-it' (active) items only");
        EXPECT_EQ(d.Command1[0]->text(), "OK");
        EXPECT_EQ(d.Command1[1]->text(), "CANCEL");
        EXPECT_EQ(d.Command1[0]->font().pointSize(), 9);
        EXPECT_EQ(d.size(), QSize(320, 100));
        // The options window is fixed at 320 by 100 and has no close button, so OK and CANCEL are
        // its only ways out.
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
    });
    // ask returns 0 for CANCEL, 1 for OK with the box ticked and 2 for OK with it cleared.
    EXPECT_EQ(list_to_get::ask(w), 0);
    answer_options(true);
    EXPECT_EQ(list_to_get::ask(w), 1);
    answer_options(false);
    EXPECT_EQ(list_to_get::ask(w), 2);
}

TEST_F(exports, the_notice_shows_until_its_box_is_ticked) {
    // "0" in av_warn means the notice is still due before every export.
    put("av_warn", "0");
    int shown = 0;
    // Shown, not ticked: shown again next time.
    on_next_window<anti_vrs>([&](anti_vrs& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), "Anti-virus messages");
        EXPECT_FALSE(d.Check1->isChecked());
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    trigger_enabled(w->mnu_tools_email_rcp);
    // Closing with the box clear leaves the setting at "0", so the notice comes back on the next
    // export.
    EXPECT_EQ(pref("av_warn"), "0");
    on_next_window<anti_vrs>([&](anti_vrs& d) {
        ++shown;
        QTest::mouseClick(d.Check1, Qt::LeftButton);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    trigger_enabled(w->mnu_tools_email_rcp);
    // Ticking the box and confirming stores "1".
    EXPECT_EQ(pref("av_warn"), "1");
    // Never again.
    trigger_enabled(w->mnu_tools_email_rcp);
    trigger_enabled(w->mnu_tools_wp_rcp);
    EXPECT_EQ(shown, 2);
    // Three recipe mails went out, one per email trigger, so the notice never stops the export;
    // the word-processor trigger adds none.
    EXPECT_EQ(env->desk->mails.size(), 3u);
}

TEST_F(exports, the_notice_closed_by_its_frame_keeps_a_ticked_box_too) {
    put("av_warn", "0");
    on_next_window<anti_vrs>([](anti_vrs& d) {
        d.Check1->setChecked(true);
        // Closing through the frame instead of OK still stores the ticked box.
        d.close();
    });
    escape_options(); // the list export asks after the notice
    trigger_enabled(w->mnu_tools_wp_list);
    EXPECT_EQ(pref("av_warn"), "1");
}

TEST_F(exports, the_notice_follows_the_text_size) {
    struct row {
        short size;
        int label_h, check_top, ok_top, height;
    };
    // Another size keeps the design.
    for (const row& r : {row{9, 25, 132, 132, 190}, row{10, 45, 160, 160, 220},
                         row{12, 100, 214, 214, 270}, row{11, 70, 152, 149, 197}}) {
        g().fnt_hld = r.size;
        anti_vrs d(w);
        // A label that needs more room for its text than the table gives takes it, and what
        // stands below it moves down by as much.
        const int lower = d.Check1->y() - r.check_top;
        EXPECT_GE(lower, 0) << r.size;
        EXPECT_EQ(d.OKButton->y(), r.ok_top + lower) << r.size;
        EXPECT_EQ(d.height(), r.height + lower) << r.size;
        for (QLabel* l : d.Label1)
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << r.size;
        EXPECT_GE(d.Label1[1]->height(), r.label_h) << r.size;
        // The second label must end above the check box, so growing it never overlaps what stands
        // below.
        EXPECT_LT(d.Label1[1]->geometry().bottom(), d.Check1->y()) << r.size;
        EXPECT_EQ(d.Check1->font().pointSize(), r.size);
        EXPECT_EQ(d.Label1[0]->font().pointSize(), r.size);
    }
}

// ---- RTF

const char* const rtf_header =
    R"({\rtf1\ansi\ansicpg1252\uc1 \deff0\deflang1033\deflangfe1033{\fonttbl{\f0\fswiss\fcharset0\fprq2{\*\panose 020b0604020202020204}Arial;}}{\stylesheet{\widctlpar\adjustright \fs20\cgrid \snext0 Normal;}{\*\cs10 \additive Default Paragraph Font;}{\s15\qc\widctlpar\adjustright \b\f0\fs20\cgrid\sbasedon0 \snext15 Title;}}{\info{\creatim\yr2002\mo1\dy20\hr20\min55}{\revtim\yr2002\mo1\dy20\hr21\min32}{\version1}{\edmins37}{\nofpages1}{\nofwords0}{\nofchars0}}\margl1440\margr1440 \widowctrl\ftnbj\aenddoc\formshade\viewkind4\viewscale92\viewzk2\pgbrdrhead\pgbrdrfoot \fet0\sectd \linex0\endnhere\sectdefaultcl \pard\plain \s15\qc\widctlpar\adjustright \b\f0\fs20\cgrid)";

TEST_F(exports, recipe_rtf_holds_the_header_title_lines_and_instructions) {
    // The header length is pinned so an accidental edit of the long literal fails here rather than
    // as a hard-to-read byte mismatch below.
    ASSERT_EQ(strlen(rtf_header), 665u);
    show_recipe_page();
    click_button(12);
    const QString path = env->app_folder() + "/recipe.rtf";
    // The file is written into the app folder, then that exact path is handed to the desktop to
    // open.
    EXPECT_EQ(env->desk->opened, QStringList({path}));
    // The comparison is byte for byte, so the mix of \r and \r\n line ends after the header, title
    // and each line is part of what is checked.
    EXPECT_EQ(
        file("recipe.rtf"),
        QByteArray(rtf_header) + "\r\r\n" +
            R"({\fs24\par Pancakes)"
            "\r"
            R"(\par }\pard\plain \widctlpar\adjustright \fs20\cgrid {\f0\fs24\par }\pard \fi-360\li1080\ri1440\widctlpar\adjustright {\f0\fs24\i )"
            "\r\n"
            R"(1 cup flour\par )"
            "\r\n"
            R"(2 eggs\par )"
            "\r\n"
            R"(}\pard\plain \widctlpar\adjustright {\f0\fs24\par Mix.)"
            "\r\n"
            R"(\par Fry.\par }})"
            "\r\n");
}

TEST_F(exports, rtf_escapes_braces_backslashes_and_characters_beyond_ascii) {
    struct row {
        QString text;
        QByteArray rtf;
    };
    const row cases[] = {
        {"Use {lid} at C:\\temp", R"(Use \{lid\} at C:\\temp)"},
        {"½ cup milk", R"(\'bd cup milk)"},
        {"180°, café, naïve", R"(180\'b0, caf\'e9, na\'efve)"},
        {"€5 – “ok”", R"(\'805 \'96 \'93ok\'94)"},
        {"Ωμέγα", R"(\u937?\u956?\u941?\u947?\u945?)"},
        {"鍋", R"(\u-27829?)"},
        {"a\tb", R"(a\tab b)"},
        {"😀", R"(\u-10179?\u-8704?)"},
    };
    for (const row& c : cases)
        EXPECT_EQ(rtf_text(c.text), c.rtf) << c.text.toStdString();
}

TEST_F(exports, recipe_rtf_escapes_the_users_text) {
    show_recipe_page();
    w->page().title->setText(QStringLiteral("Soup {hot}"));
    // The instructions come from the editor text, so the escaping must apply to what the user
    // typed, not only to stored values.
    w->page().Text1->setPlainText(QStringLiteral("½ cup milk\nUse {lid} at C:\\temp"));
    trigger_enabled(w->mnu_tools_wp_rcp);
    const QByteArray rtf = file("recipe.rtf");
    EXPECT_TRUE(rtf.contains(R"({\fs24\par Soup \{hot\})"
                             "\r"));
    EXPECT_TRUE(rtf.contains(R"({\f0\fs24\par \'bd cup milk)"
                             "\r\n"
                             R"(\par Use \{lid\} at C:\\temp\par }})"));
    // Only ASCII in the file.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));
}

TEST_F(exports, recipe_rtf_of_a_recipe_without_lines_or_instructions) {
    show_recipe(2);
    trigger_enabled(w->mnu_tools_wp_rcp);
    const QByteArray rtf = file("recipe.rtf");
    EXPECT_TRUE(rtf.endsWith(R"({\f0\fs24\i )"
                             "\r\n"
                             R"(\par )"
                             "\r\n"
                             R"(}\pard\plain \widctlpar\adjustright {\f0\fs24\par \par }})"
                             "\r\n"));
    // An empty recipe still gets its italic block and two paragraph marks, but no placeholder text
    // from the page.
    EXPECT_FALSE(rtf.contains("Enter your recipe"));
}

TEST_F(exports, list_rtf_holds_the_table_in_a_declared_font) {
    // Every entry is written, so Cheese is included and its coupon is shown struck through where
    // the mail shows it bracketed.
    answer_options(false);
    click_button(12);
    const QString path = env->app_folder() + "/list.rtf";
    EXPECT_EQ(env->desk->opened, QStringList({path}));
    // Empty descriptions and aisles are written as a single space between tabs, and an entry
    // without a coupon ends in a bare \tab.
    EXPECT_EQ(
        file("list.rtf"),
        QByteArray(rtf_header) + "\r\r\n" +
            R"({\fs24\par Weekly)"
            "\r"
            R"(\par }\pard\plain \widctlpar\adjustright \fs20\cgrid {\f0\fs24\par }\pard {\f0\fs24\i \par }\pard \ql \li0\ri0\widctlpar\tx3600\tx6800\tx7500\tx8400\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 {\f0\fs24\i Ingredient\tab Description\tab Qty\tab Aisle\tab CPN)"
            "\r"
            R"(\par}{\f0\fs24)"
            "\r"
            R"(\par )"
            "\r\n"
            R"(Apple\tab Gala\tab 6\tab  \tab CPN\par )"
            "\r\r\n"
            R"(Bread\tab  \tab 1\tab 7\tab \par )"
            "\r\r\n"
            R"(Cheese\tab  \tab 1 lb\tab 4\tab {\strike CPN}\par )"
            "\r\r\n"
            R"(Milk\tab 2%\tab 2\tab 4\tab \par )"
            "\r\r\n"
            R"(\par )"
            "\r"
            R"(\par }})"
            "\r\n");
}

TEST_F(exports, a_list_without_entries_to_write_says_so) {
    // Buy-it entries only, on a list whose one entry is not to buy.
    seed("UPDATE groc_1 SET to_get = 0");
    answer_options(true);
    env->boxes.answer(ans_ok);
    trigger_enabled(w->mnu_tools_wp_list);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text, "No shopping list items found");
    EXPECT_EQ(env->boxes.shown[0].title, "Pantrova");
    EXPECT_EQ(env->boxes.shown[0].icon, information);
    EXPECT_TRUE(env->desk->opened.empty());
    // The information box replaces the export: nothing is opened and no list.rtf is written.
    EXPECT_FALSE(QFile::exists(env->app_folder() + "/list.rtf"));
}

TEST_F(exports, a_word_processor_that_fails_or_a_file_that_cannot_be_written_shows_the_message) {
    const QString expected =
        "Pantrova: There was a problem opening the\rcurrent word processing application";
    // First cause: the desktop refuses to open a file that was written; this attempt is the only
    // one recorded as opened.
    env->desk->open_result = false;
    env->boxes.answer(ans_ok);
    trigger_enabled(w->mnu_tools_wp_rcp);
    EXPECT_EQ(box_texts(), expected);
    // A folder where the file should be.
    env->desk->open_result = true;
    env->boxes.shown.clear();
    QFile::remove(env->app_folder() + "/recipe.rtf");
    // Second cause: a directory with the file's name means the file cannot be created, so the same
    // message shows.
    ASSERT_TRUE(QDir(env->app_folder()).mkdir("recipe.rtf"));
    env->boxes.answer(ans_ok);
    trigger_enabled(w->mnu_tools_wp_rcp);
    EXPECT_EQ(box_texts(), expected);
    // A disk that fills in the middle of the file: the earlier file stays whole, nothing opens.
    env->boxes.shown.clear();
    ASSERT_TRUE(QDir(env->app_folder()).rmdir("recipe.rtf"));
    {
        QFile earlier(env->app_folder() + "/recipe.rtf");
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("{\\rtf1 earlier}");
    }
    // Third cause: writes in the app folder fail with ENOSPC partway through the file.
    set_disk_fault(env->app_folder(), ENOSPC, 100);
    env->boxes.answer(ans_ok);
    trigger_enabled(w->mnu_tools_wp_rcp);
    EXPECT_EQ(box_texts(), expected);
    QFile kept(env->app_folder() + "/recipe.rtf");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // A failed write must leave the earlier file's bytes as they were.
    EXPECT_EQ(kept.readAll(), "{\\rtf1 earlier}");
    EXPECT_EQ(env->desk->opened.size(), 1u); // the first attempt only
}

// The desktop's own opener, xdg-open, stood in for by a script first on PATH that notes what it
// was handed and ends with the code a case gives; nothing real is launched.
TEST_F(exports, the_desktop_reports_an_opener_that_fails_and_only_that) {
    const QString rtf_message =
        "Pantrova: There was a problem opening the\rcurrent word processing application";
    const QString mail_message =
        "Pantrova: There was a problem opening the current email application";
    struct case_t {
        const char* what;
        int code; // -1: no opener on PATH
        QAction* action;
        bool list;
        QString handed, message;
    };
    const case_t cases[] = {
        {"a list for the word processor, no program", 3, w->mnu_tools_wp_list, true,
         env->app_folder() + "/list.rtf", rtf_message},
        {"a recipe for the word processor", 0, w->mnu_tools_wp_rcp, false,
         env->app_folder() + "/recipe.rtf", ""},
        {"a recipe mail, no mail program", 4, w->mnu_tools_email_rcp, false,
         "mailto:?subject=Pancakes", mail_message},
        {"a list mail", 0, w->mnu_tools_email_list, true, "mailto:?subject=Weekly%20list", ""},
        {"no opener installed", -1, w->mnu_tools_wp_rcp, false, "", rtf_message},
    };
    // bin receives the script; none stays empty, so a PATH of only that directory finds no opener.
    QTemporaryDir bin, none;
    ASSERT_TRUE(bin.isValid() && none.isValid());
    const QByteArray path = qgetenv("PATH");
    // The destructor puts back PATH and the recording desktop even when an ASSERT ends the test
    // early, so later tests are not affected.
    struct restore {
        QByteArray path;
        std::shared_ptr<recording_desktop> desk;
        ~restore() {
            qputenv("PATH", path);
            set_desktop(desk);
        }
    } restore_after{path, env->desk};
    set_desktop(nullptr); // the real desktop

    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        env->boxes.shown.clear();
        // Removing the files of the previous case keeps a stale handed or pid file from passing
        // this case.
        QFile::remove(bin.filePath("handed"));
        QFile::remove(bin.filePath("pid"));
        if (c.code >= 0) {
            QFile script(bin.filePath("xdg-open"));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The script records its first argument, writes its pid to a temporary file and
            // renames it, so the reader never sees a half-written pid, then exits with the case's
            // code.
            script.write(QString("#!/bin/sh\n"
                                 "printf '%s' \"$1\" > '%1/handed'\n"
                                 "echo $$ > '%1/pid.new' && mv '%1/pid.new' '%1/pid'\n"
                                 "exit %2\n")
                             .arg(bin.path())
                             .arg(c.code)
                             .toLocal8Bit());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // Putting bin first on PATH makes the script found before the real opener.
            qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
        } else {
            qputenv("PATH", none.path().toLocal8Bit());
        }
        // List actions ask for options first; the box answer is queued only when a message is
        // expected.
        if (c.list) answer_options(false);
        if (!c.message.isEmpty()) env->boxes.answer(ans_ok);
        ASSERT_TRUE(trigger_enabled(c.action));
        if (!c.message.isEmpty()) {
            // The opener gives up after the export has returned.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !env->boxes.shown.empty(); }, 20000));
        } else {
            // Its end has been taken in once the process is gone.
            QFile pid_file(bin.filePath("pid"));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    if (!pid_file.exists()) return false;
                    pid_file.open(QIODevice::ReadOnly);
                    const QByteArray pid = pid_file.readAll().trimmed();
                    pid_file.close();
                    // The process is gone once its /proc entry disappears; only then can the
                    // desktop have seen its exit.
                    return !QFile::exists("/proc/" + QString::fromLatin1(pid));
                },
                20000));
            // Posted and pending events are run so a report of the finished process would already
            // have shown a box before the check below.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(box_texts(), c.message);
        if (c.code >= 0) {
            QFile handed(bin.filePath("handed"));
            ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
            // Only the start is compared, since a mail address carries the body after the subject.
            EXPECT_TRUE(QString::fromLocal8Bit(handed.readAll()).startsWith(c.handed));
        }
    }
}

} // namespace
} // namespace pt::test

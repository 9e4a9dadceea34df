// The recipe page engine: how the instructions are shared between the pages, the pages of a
// recipe as the page shows it, and what they print.
#include "export_window.h"

#include "output/export_source.h"
#include "output/recipe_canvas.h"
#include "output/recipe_engine.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace pt::test {
namespace {

// n words of four letters with a number: "w1 w2 ...".
QString words(int n) {
    QStringList w;
    for (int i = 1; i <= n; ++i)
        w << QStringLiteral("word%1").arg(i);
    return w.join(QLatin1Char(' '));
}

recipe_doc doc_with(int lines, const QString& body) {
    recipe_doc d{QStringLiteral("Stew"), {}, body};
    for (int i = 1; i <= lines; ++i)
        d.lines << QStringLiteral("line %1").arg(i);
    return d;
}

// Every body row of every page, in order.
QStringList body_rows(const std::vector<recipe_sheet>& sheets) {
    QStringList rows;
    for (const recipe_sheet& s : sheets)
        rows += s.body_lines;
    return rows;
}

// The pages drawn on the recording desktop's printer, as a print job draws them: each page in
// twips on a US Letter sheet.
QString print_to_pdf(const page_source& src) {
    std::unique_ptr<QPrinter> printer = desktop().printer();
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    QPainter p(printer.get());
    const double k = printer->resolution() / 1440.0;
    for (int n = 1; n <= src.page_count(); ++n) {
        if (n > 1) printer->newPage();
        p.save();
        p.scale(k, k);
        src.draw_page(p, n, QRectF(0, 0, 12240, 15840));
        p.restore();
    }
    p.end();
    return printer->outputFileName();
}

TEST(recipe_split, shares_the_instructions_by_the_character_rule) {
    struct row {
        int length, n_upper;
        int first_length; // -1: all on the first page
    };
    // 26 lines leave 46 px: up to 175 characters stay on the first page, else all go on; 27 lines
    // leave 16 px (62 characters); from 28 lines on nothing stays.
    const row cases[] = {{175, 25, -1}, {176, 25, 0}, {62, 26, -1}, {63, 26, 0},
                         {0, 27, 0},    {10, 27, 0},  {0, 0, -1},   {3000, 0, -1}};
    for (const row& c : cases) {
        const QString body(c.length, QLatin1Char('x'));
        const instruction_split s = split_instructions(body, c.n_upper);
        if (c.first_length < 0) {
            EXPECT_EQ(s.first, body) << c.length << " characters, " << c.n_upper;
            EXPECT_FALSE(s.more);
        } else {
            EXPECT_EQ(s.first.size(), c.first_length) << c.length << " characters, " << c.n_upper;
            EXPECT_EQ(s.first + s.rest, body);
            EXPECT_TRUE(s.more);
        }
    }
}

TEST(recipe_split, cuts_after_a_blank) {
    // 20 lines: 226 px, so 8 rows of 98 characters before the cut moves back to a blank.
    const QString body = words(300);
    const instruction_split s = split_instructions(body, 19);
    ASSERT_TRUE(s.more);
    EXPECT_LE(s.first.size(), 8 * 98);
    EXPECT_GT(s.first.size(), 8 * 98 - 12);
    EXPECT_TRUE(s.first.endsWith(QLatin1Char(' ')));
    EXPECT_EQ(s.first + s.rest, body);
    // Without a blank the first page gets nothing.
    const instruction_split solid = split_instructions(QString(2000, QLatin1Char('x')), 19);
    EXPECT_TRUE(solid.first.isEmpty());
    EXPECT_EQ(solid.rest.size(), 2000);
}

TEST(recipe_sheets, a_short_recipe_is_one_page) {
    const recipe_doc d{QStringLiteral("Pancakes"),
                       {QStringLiteral("1 cup flour"), QStringLiteral("2 eggs")},
                       QStringLiteral("Mix.\r\nFry.")};
    const std::vector<recipe_sheet> pages = recipe_sheets(d);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].title, "Pancakes");
    EXPECT_EQ(pages[0].lines, d.lines);
    EXPECT_EQ(pages[0].body_lines, QStringList({"Mix.", "Fry."}));
    // The body stands one empty line slot below the last line.
    EXPECT_EQ(pages[0].body_box.top(), recipe_line_box(3).top());
}

TEST(recipe_sheets, prints_26_lines_and_puts_every_word_on_the_pages_that_follow) {
    struct row {
        int lines, words;
        size_t min_pages, max_pages;
    };
    const row cases[] = {{20, 200, 2, 2}, {0, 5000, 3, 20}, {30, 5000, 3, 20}, {26, 40, 2, 2}};
    for (const row& c : cases) {
        const recipe_doc d = doc_with(c.lines, words(c.words));
        const std::vector<recipe_sheet> pages = recipe_sheets(d);
        EXPECT_GE(pages.size(), c.min_pages) << c.lines << " lines, " << c.words << " words";
        EXPECT_LE(pages.size(), c.max_pages) << c.lines << " lines, " << c.words << " words";
        EXPECT_EQ(pages[0].lines.size(), std::min(c.lines, 26));
        EXPECT_EQ(body_rows(pages).join(QLatin1Char(' ')), d.body)
            << c.lines << " lines, " << c.words << " words";
        for (size_t i = 1; i < pages.size(); ++i) {
            EXPECT_FALSE(pages[i].first);
            EXPECT_FALSE(pages[i].body_lines.isEmpty()) << "page " << i + 1 << " is empty";
        }
    }
}

TEST(recipe_sheets, a_share_too_long_for_its_box_goes_on_with_the_rest) {
    // 300 short lines pass the character rule for the first page but need 300 rows.
    QStringList steps;
    for (int i = 1; i <= 300; ++i)
        steps << QStringLiteral("Step %1").arg(i);
    const recipe_doc d = doc_with(1, steps.join(QStringLiteral("\r\n")));
    ASSERT_FALSE(split_instructions(d.body, 0).more);
    const std::vector<recipe_sheet> pages = recipe_sheets(d);
    EXPECT_GE(pages.size(), 3u);
    EXPECT_EQ(body_rows(pages), steps);
}

TEST(recipe_sheets, a_second_page_with_nothing_on_it_is_not_made) {
    // 30 lines leave no room on the first page: the Part gives an empty second page.
    EXPECT_EQ(recipe_sheets(doc_with(30, QString())).size(), 1u);
    EXPECT_EQ(recipe_sheets(doc_with(30, QStringLiteral("  \r\n "))).size(), 1u);
}

class recipe_print : public export_window {};

TEST_F(recipe_print, the_pages_print_the_recipe_as_the_page_shows_it) {
    show_recipe_page();
    // An edit not yet stored is printed as it stands.
    w->page().Text1->setPlainText(QStringLiteral("Mix.\nFry. Serve warm."));
    const recipe_pages pages(recipe_doc_of(w->page()));
    EXPECT_EQ(pages.title(), "Pancakes");
    ASSERT_EQ(pages.page_count(), 1);
    const QString text = pdf_text(print_to_pdf(pages));
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << text.toStdString();
    QStringList rows;
    for (const QString& r : text.split(QLatin1Char('\n')))
        if (!r.trimmed().isEmpty()) rows << r.simplified();
    EXPECT_EQ(rows, QStringList({"Pancakes", "1 cup flour", "2 eggs", "Mix.", "Fry. Serve warm."}));
}

TEST_F(recipe_print, five_thousand_words_all_reach_the_paper) {
    const recipe_pages pages(doc_with(3, words(5000)));
    const QString text = pdf_text(print_to_pdf(pages));
    EXPECT_EQ(text.count(QLatin1Char('\f')), pages.page_count());
    QStringList printed = text.simplified().split(QLatin1Char(' '));
    printed.removeIf([](const QString& w) { return !w.startsWith(QLatin1String("word")); });
    EXPECT_EQ(printed.join(QLatin1Char(' ')), words(5000));
}

TEST_F(recipe_print, the_tip_text_of_a_recipe_without_instructions_is_not_printed) {
    show_recipe(2);
    const recipe_doc d = recipe_doc_of(w->page());
    EXPECT_EQ(d.title, "Toast");
    EXPECT_TRUE(d.lines.isEmpty());
    EXPECT_TRUE(d.body.isEmpty());
    ASSERT_FALSE(w->page().Text1->toPlainText().isEmpty()); // the page shows the tip
}

} // namespace
} // namespace pt::test

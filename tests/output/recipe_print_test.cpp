// The recipe page engine: how the instructions are shared between the pages, the pages of a
// recipe as the page shows it, and what they print.
#include "export_window.h"

#include "output/export_source.h"
#include "output/prev_rcp.h"
#include "output/recipe_canvas.h"
#include "output/recipe_engine.h"
#include "platform/tree_view.h"
#include "recipes/recipe_tree.h"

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

class recipe_print : public export_window {
  protected:
    // Pancakes with n lines in all and the instructions typed on the page, not yet stored.
    void pancakes(int lines, const QString& body) {
        for (int i = 3; i <= lines; ++i)
            add_line(i, 1, i - 1, "1", " ", QStringLiteral("extra %1").arg(i));
        show_recipe_page();
        show_recipe(1);
        w->page().Text1->setPlainText(body);
    }
    // The printed PDF's pages, each as its lines with blanks made single.
    std::vector<QStringList> printed_pages() {
        std::vector<QStringList> pages;
        const QString f = only_pdf();
        if (f.isEmpty()) return pages;
        QStringList text = pdf_text(f).split(QLatin1Char('\f'));
        text.removeLast(); // after the last form feed
        for (const QString& page : text) {
            QStringList lines;
            for (const QString& l : page.split(QLatin1Char('\n')))
                if (!l.simplified().isEmpty()) lines << l.simplified();
            pages.push_back(lines);
        }
        return pages;
    }
};

TEST_F(recipe_print, prints_the_recipe_as_the_page_shows_it_on_one_page) {
    pancakes(2, QStringLiteral("Mix.\nFry. Serve warm."));
    click_button(10);
    const std::vector<QStringList> pages = printed_pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0],
              QStringList({"Pancakes", "1 cup flour", "2 eggs", "Mix.", "Fry. Serve warm."}));
}

TEST_F(recipe_print, twenty_lines_and_two_hundred_words_take_two_pages) {
    pancakes(20, words(200));
    click_button(10);
    const std::vector<QStringList> pages = printed_pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].mid(0, 4), QStringList({"Pancakes", "1 cup flour", "2 eggs", "1 extra 3"}));
    EXPECT_EQ(pages[0][20], "1 extra 20");
    QStringList printed = pages[0].mid(21); // below the title and the lines
    printed += pages[1];
    EXPECT_EQ(printed.join(QLatin1Char(' ')), words(200));
}

TEST_F(recipe_print, more_than_26_lines_ask_first) {
    pancakes(27, QStringLiteral("Mix."));
    env->boxes.answer(ans_cancel);
    click_button(10);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "Pantrova");
    EXPECT_EQ(env->boxes.shown[0].buttons, ok_cancel);
    EXPECT_EQ(env->boxes.shown[0].icon, no_icon);
    EXPECT_EQ(env->boxes.shown[0].text, long_recipe_question());
    EXPECT_TRUE(env->desk->printed.empty());
    // OK prints the first 26 lines.
    env->boxes.answer(ans_ok);
    click_button(10);
    const std::vector<QStringList> pages = printed_pages();
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].contains("1 extra 26"));
    EXPECT_FALSE(pages[0].contains("1 extra 27"));
    EXPECT_EQ(pages.back().back(), "Mix.");
}

TEST_F(recipe_print, five_thousand_words_all_reach_the_paper) {
    // The Recipes menu prints the recipe chosen in the recipe tree.
    trigger_enabled(w->mnu_view_rcp);
    tree_view* tree = w->rtree().TreeView1;
    QTreeWidgetItem* node = tree->node(QStringLiteral("rcp0001"));
    ASSERT_NE(node, nullptr);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->node_rect(node, true).center());
    ASSERT_TRUE(w->mnu_recipe_prnt->isEnabled());
    pancakes(2, words(5000));
    // The preview comes first; its Print prints every page.
    on_next_window<prev_rcp>([](prev_rcp& p) { QTest::mouseClick(p.Command1[0], Qt::LeftButton); });
    trigger_enabled(w->mnu_recipe_prnt);
    QStringList printed;
    for (const QStringList& p : printed_pages())
        printed += p.join(QLatin1Char(' ')).split(QLatin1Char(' '));
    printed.removeIf([](const QString& w) { return !w.startsWith(QLatin1String("word")); });
    EXPECT_EQ(printed.join(QLatin1Char(' ')), words(5000));
}

TEST_F(recipe_print, the_preview_pages_through_the_recipe_and_prints_it) {
    pancakes(20, words(200));
    std::vector<std::pair<bool, bool>> buttons; // "< Prev" and "Next >" enabled, page by page
    const auto page = [&](int press) {
        on_next_window<prev_rcp>([&, press](prev_rcp& p) {
            EXPECT_EQ(p.windowTitle(), "Preview recipe");
            buttons.emplace_back(p.Command1[2]->isEnabled(), p.Command1[3]->isEnabled());
            QTest::mouseClick(p.Command1[size_t(press)], Qt::LeftButton);
        });
    };
    page(3); // Next >
    page(2); // < Prev
    page(3); // Next >
    page(0); // Print
    click_button(11);
    EXPECT_EQ(buttons, (std::vector<std::pair<bool, bool>>{
                           {false, true}, {true, false}, {false, true}, {true, false}}));
    EXPECT_EQ(printed_pages().size(), 2u);
    // Close prints nothing.
    on_next_window<prev_rcp>([](prev_rcp& p) { QTest::mouseClick(p.Command1[1], Qt::LeftButton); });
    click_button(11);
    EXPECT_EQ(env->desk->printed.size(), 1u);
}

TEST_F(recipe_print, the_tip_text_of_a_recipe_without_instructions_is_not_printed) {
    show_recipe_page();
    show_recipe(2);
    ASSERT_TRUE(w->page().Text1->toPlainText().startsWith("Enter your recipe")); // on the page
    click_button(10);
    EXPECT_EQ(printed_pages(), std::vector<QStringList>({{"Toast"}}));
}

} // namespace
} // namespace pt::test

// The recipe page engine: how the instructions are shared between the pages, the pages of a
// recipe as the page shows it, and what they print.
#include "export_window.h"

#include "output/export_source.h"
#include "output/prev_rcp.h"
#include "output/recipe_canvas.h"
#include "output/recipe_engine.h"
#include "platform/tree_view.h"
#include "recipes/recipe_tree.h"
#include "recipes/recipe_window_support.h"

#include <QFontMetricsF>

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

// The texts of a page's ingredient rows.
QStringList row_texts(const recipe_sheet& s) {
    QStringList rows;
    for (const line_row& r : s.rows)
        rows << r.text;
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
    EXPECT_EQ(pages[0].title_rows, QStringList({"Pancakes"}));
    EXPECT_EQ(row_texts(pages[0]), d.lines);
    EXPECT_EQ(pages[0].body_lines, QStringList({"Mix.", "Fry."}));
    // The body stands one empty line slot below the last line.
    EXPECT_EQ(pages[0].body_box.top(), recipe_row_box(pages[0], 3).top());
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
        EXPECT_EQ(pages[0].rows.size(), size_t(std::min(c.lines, 26)));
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

// A line of the words "l<i>w1" to "l<i>w<n>" after its quantity: too long for one row from n = 20.
QString long_line(int i, int n) {
    QStringList w{QStringLiteral("%1 cup").arg(i)};
    for (int j = 1; j <= n; ++j)
        w << QStringLiteral("l%1w%2").arg(i).arg(j);
    return w.join(QLatin1Char(' '));
}

// The lines as the pages' rows give them back: a row that carries on a line joins it.
QStringList lines_of_rows(const std::vector<recipe_sheet>& sheets) {
    QStringList lines;
    for (const recipe_sheet& s : sheets)
        for (const line_row& r : s.rows) {
            if (r.continued && !lines.isEmpty())
                lines.back() += QLatin1Char(' ') + r.text;
            else
                lines << r.text;
        }
    return lines;
}

TEST(recipe_sheets, a_long_line_wraps_onto_rows_and_the_body_follows_them) {
    const recipe_doc d{QStringLiteral("Pancakes"),
                       {QStringLiteral("1 cup flour"), long_line(2, 40), QStringLiteral("salt")},
                       QStringLiteral("Mix.")};
    const std::vector<recipe_sheet> pages = recipe_sheets(d);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<line_row>& rows = pages[0].rows;
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(lines_of_rows(pages), d.lines);
    EXPECT_FALSE(rows[0].continued);
    EXPECT_FALSE(rows[1].continued);
    for (size_t i = 2; i + 1 < rows.size(); ++i)
        EXPECT_TRUE(rows[i].continued) << i;
    EXPECT_FALSE(rows.back().continued);
    // Each row within the line's box, a carried row indented; the body one slot below the last.
    const QFontMetricsF m(recipe_font());
    for (int i = 0; i < int(rows.size()); ++i) {
        const QRectF box = recipe_row_box(pages[0], i);
        EXPECT_LE(m.horizontalAdvance(rows[size_t(i)].text), box.width()) << i;
        EXPECT_EQ(box.left(),
                  recipe_row_box(pages[0], 0).left() + (rows[size_t(i)].continued ? 360 : 0))
            << i;
    }
    EXPECT_EQ(pages[0].body_box.top(), recipe_row_box(pages[0], int(rows.size()) + 1).top());
}

TEST(recipe_sheets, rows_past_a_page_go_on_at_the_top_of_the_next_each_once) {
    // 26 lines of three rows: 30 rows on the first page, 28 on a later one.
    recipe_doc d{QStringLiteral("Stew"), {}, words(390)};
    for (int i = 1; i <= 26; ++i)
        d.lines << long_line(i, 30);
    const std::vector<recipe_sheet> pages = recipe_sheets(d);
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages[0].rows.size(), 30u);
    EXPECT_EQ(pages[1].rows.size(), 28u);
    EXPECT_FALSE(pages[1].first);
    EXPECT_EQ(recipe_row_box(pages[1], 0).top(), 1500);
    EXPECT_LE(recipe_row_box(pages[1], 27).bottom(), 15840 - 1500);
    EXPECT_EQ(lines_of_rows(pages), d.lines);
    // The instructions start below the last row, and every word comes once.
    size_t last = 0;
    for (size_t i = 0; i < pages.size(); ++i)
        if (!pages[i].rows.empty()) last = i;
    for (size_t i = 0; i < last; ++i)
        EXPECT_TRUE(pages[i].body_lines.isEmpty()) << i;
    EXPECT_GT(pages[last].body_box.top(),
              recipe_row_box(pages[last], int(pages[last].rows.size())).top());
    EXPECT_EQ(body_rows(pages).join(QLatin1Char(' ')), d.body);
}

TEST(recipe_sheets, the_character_rule_counts_the_rows_of_the_lines) {
    // 13 lines of two rows leave the first page what 26 lines leave: 175 characters stay on it,
    // 176 go on.
    for (const int length : {175, 176}) {
        recipe_doc d{QStringLiteral("Stew"), {}, QString(length, QLatin1Char('x'))};
        for (int i = 1; i <= 13; ++i)
            d.lines << long_line(i, 20);
        const std::vector<recipe_sheet> pages = recipe_sheets(d);
        ASSERT_EQ(pages[0].rows.size(), 26u);
        EXPECT_EQ(pages.size(), length == 175 ? 1u : 2u) << length;
        EXPECT_EQ(pages[0].body_lines.isEmpty(), length == 176) << length;
    }
}

TEST(recipe_sheets, a_title_wraps_above_the_lines_and_one_past_that_room_ends_in_an_ellipsis) {
    const QFontMetricsF m(recipe_font(true));
    const QRectF box = recipe_title_box();
    struct row {
        int words;
        bool whole;
    };
    for (const row& c : {row{1, true}, row{30, true}, row{200, false}}) {
        const recipe_doc d{words(c.words), {QStringLiteral("1 cup flour")}, QString()};
        const recipe_sheet first = recipe_sheets(d)[0];
        const QStringList& rows = first.title_rows;
        ASSERT_FALSE(rows.isEmpty()) << c.words;
        for (const QString& r : rows)
            EXPECT_LE(m.horizontalAdvance(r), box.width()) << r.toStdString();
        // The last row stands clear of the first ingredient line.
        EXPECT_LE(box.top() + rows.size() * m.lineSpacing(), recipe_row_box(first, 0).top());
        if (c.whole) {
            EXPECT_EQ(rows.join(' '), d.title) << c.words;
        } else {
            ASSERT_TRUE(rows.back().endsWith(QChar(0x2026)));
            const QString kept = (rows.join(' ').chopped(1)).trimmed();
            EXPECT_TRUE(d.title.startsWith(kept));
            EXPECT_LT(kept.size(), d.title.size());
        }
    }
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
    // The recipe as the user opens it: the recipe tree, its node clicked, the recipe page.
    void open_recipe(short key) {
        trigger_enabled(w->mnu_view_rcp);
        click_recipe_node(w->rtree(), key);
        show_recipe_page();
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

const QString salt = QStringLiteral(
    "sea salt, crushed between the fingers over each pancake just before serving so that the "
    "flakes stay crisp and bright on the warm surface of every stack");

// Pancakes with a third line too long for one row, and Stew (3): 26 lines of three rows each and
// 390 words of instructions; stored before the program starts.
class long_lines : public recipe_print {
  protected:
    void SetUp() override {
        add_line(3, 1, 2, "1", "pinch", salt);
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (3, 'Stew', ?, '01')",
             {words(390)});
        for (int i = 1; i <= 26; ++i)
            add_line(10 + i, 3, i - 1, QString::number(i), "cup",
                     long_line(i, 30).section(QLatin1Char(' '), 2));
        recipe_print::SetUp();
    }
    // What a preview window's page shows: the page as the window draws it, into a PDF read back.
    QStringList shown_lines(prev_rcp& p) { return pdf_lines(shown_pdf(p.Frame1)); }
};

// The words of the pages' lines, in order.
QStringList words_of(const std::vector<QStringList>& pages) {
    QStringList out;
    for (const QStringList& p : pages)
        for (const QString& l : p)
            out += l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return out;
}

TEST_F(long_lines, a_long_line_prints_whole_on_the_rows_it_needs) {
    show_recipe_page();
    click_button(10);
    const std::vector<QStringList> pages = printed_pages();
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& p = pages[0];
    ASSERT_GE(p.size(), 7);
    EXPECT_EQ(p.mid(0, 3), QStringList({"Pancakes", "1 cup flour", "2 eggs"}));
    EXPECT_EQ(p.mid(p.size() - 2), QStringList({"Mix.", "Fry."}));
    const QStringList rows = p.mid(3, p.size() - 5);
    EXPECT_GE(rows.size(), 2);
    EXPECT_EQ(rows.join(QLatin1Char(' ')), "1 pinch " + salt);
}

TEST_F(long_lines, rows_past_a_page_go_on_the_next_in_print_and_preview_each_once) {
    open_recipe(3);
    ASSERT_EQ(w->page().title->text(), "Stew");
    QStringList expected{QStringLiteral("Stew")};
    for (int i = 1; i <= 26; ++i)
        expected += long_line(i, 30).split(QLatin1Char(' '));
    expected += words(390).split(QLatin1Char(' '));

    // The preview, page after page, then its Print.
    std::vector<QStringList> shown;
    std::vector<bool> prev_enabled;
    std::function<void(prev_rcp&)> page = [&](prev_rcp& p) {
        shown.push_back(shown_lines(p));
        prev_enabled.push_back(p.Command1[2]->isEnabled());
        if (p.Command1[3]->isEnabled() && shown.size() < 10) {
            on_next_window<prev_rcp>(page);
            QTest::mouseClick(p.Command1[3], Qt::LeftButton);
        } else {
            QTest::mouseClick(p.Command1[0], Qt::LeftButton);
        }
    };
    on_next_window<prev_rcp>(page);
    click_button(11);
    const std::vector<QStringList> printed = printed_pages();

    // The lines' rows alone need more than the first page: they go on at the top of the second.
    ASSERT_GE(printed.size(), 3u);
    ASSERT_FALSE(printed[1].isEmpty());
    // Ten lines of three rows fill the first page's 30 rows; the eleventh starts the second.
    EXPECT_TRUE(printed[0].back().endsWith("l10w30")) << printed[0].back().toStdString();
    EXPECT_TRUE(printed[1][0].startsWith("11 cup l11w1 ")) << printed[1][0].toStdString();
    EXPECT_EQ(words_of(printed), expected);
    ASSERT_EQ(shown.size(), printed.size());
    EXPECT_EQ(words_of(shown), expected);
    EXPECT_FALSE(prev_enabled.front());
    EXPECT_TRUE(prev_enabled.back());
}

// A recipe title of 200 characters, far wider than the page.
const QString long_title = QStringLiteral(
    "Grandmother Rosalind's slow roasted lamb shoulder with rosemary, garlic and lemon potatoes, "
    "served with minted pea puree, honey glazed carrots, crispy parsnips and a red wine gravy for "
    "a Sunday brunch");

class long_title_recipe : public recipe_print {
  protected:
    void SetUp() override {
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (3, ?, 'Roast.', '01')",
             {long_title});
        add_line(3, 3, 0, "1", " ", "lamb shoulder");
        recipe_print::SetUp();
    }
};

// The title wraps onto the rows it needs in its box above the ingredient lines, centred, each
// word on the paper and clear of every other word, in print and in the preview alike.
TEST_F(long_title_recipe, a_title_wider_than_the_page_stays_on_the_paper_in_print_and_preview) {
    ASSERT_EQ(long_title.size(), 200);
    open_recipe(3);
    ASSERT_EQ(w->page().title->text(), long_title);
    const auto check = [](const pdf_page& page) {
        const QRectF title_box = recipe_title_box();
        const recipe_sheet first =
            recipe_sheets({long_title, {QStringLiteral("1 lamb shoulder")}, "Roast."})[0];
        const double first_line_top = recipe_row_box(first, 0).top();
        QStringList title_words, rest;
        std::vector<QRectF> boxes;
        for (const pdf_word& word : page.words) {
            SCOPED_TRACE(word.text.toStdString());
            EXPECT_GE(word.box.left(), 0);
            EXPECT_LE(word.box.right(), page.size.width());
            for (const QRectF& other : boxes)
                EXPECT_FALSE(word.box.adjusted(2, 2, -2, -2).intersects(other));
            boxes.push_back(word.box);
            if (word.box.bottom() > first_line_top) {
                rest << word.text;
                continue;
            }
            EXPECT_GE(word.box.left(), title_box.left() - 2);
            EXPECT_LE(word.box.right(), title_box.right() + 2);
            title_words << word.text;
        }
        EXPECT_EQ(title_words.join(' '), long_title);
        EXPECT_EQ(rest, QStringList({"1", "lamb", "shoulder", "Roast."}));
    };
    click_button(10);
    const std::vector<pdf_page> printed = pdf_words(only_pdf());
    ASSERT_EQ(printed.size(), 1u);
    {
        SCOPED_TRACE("printed");
        check(printed[0]);
    }
    bool shown = false;
    on_next_window<prev_rcp>([&](prev_rcp& p) {
        const std::vector<pdf_page> page = pdf_words(shown_pdf(p.Frame1));
        shown = page.size() == 1;
        if (shown) {
            SCOPED_TRACE("preview");
            check(page[0]);
        }
        QTest::mouseClick(p.Command1[1], Qt::LeftButton); // Close
    });
    click_button(11);
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace pt::test

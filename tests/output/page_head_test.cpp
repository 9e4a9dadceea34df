// The title over each column of a printed list, on paper and in the preview: inside its column
// whatever the list's name, cut with an ellipsis when the name is too long for it.
#include "output_window.h"

#include "output/prev_frm.h"

using namespace pt;
using namespace pt::test;

namespace {

const QString names[] = {
    QStringLiteral("Saturday barbecue shopping with my cousins"),
    QStringLiteral("Saturday barbecue shopping with grandparents and the cousins"),
    QStringLiteral(
        "Saturday big family barbecue shopping with grandparents and cousins at the lake house"),
    QStringLiteral(
        "Saturday big family barbecue shopping with grandparents and cousins at the lake "
        "house, then the long drive home through the hills with a stop for ice cream "
        "and fireworks by the old pier after darkness"),
};

struct head_case {
    int name;    // index into names
    int columns; // the print setup's layout
    int size;    // Small, Medium, Large
};

std::string case_name(const ::testing::TestParamInfo<head_case>& i) {
    static const char* const sizes[] = {"small", "medium", "large"};
    return "name_of_" + std::to_string(names[i.param.name].size()) + "_in_" +
           (i.param.columns == 1 ? "one_column_" : "two_columns_") + sizes[i.param.size];
}

// Each column's ruled edges, in twips: the left and right edge of its header box, which begins
// below the title.
struct span {
    double left, right;
};
std::vector<span> column_edges(int columns) {
    if (columns == 1) return {{1440, 702 * 15}};
    const double d = 337 * 15;
    return {{1440, 5775}, {1440 + d, 5775 + d}};
}
constexpr double header_top = 1890;
constexpr double slack = 2; // twips: the PDF's rounding of a box's edges

// The list Weekly under one of the names, with 40 entries (more than one column of every size
// holds), all printed, alphabetically, in the layout and size of the case.
class page_head : public output_window, public ::testing::WithParamInterface<head_case> {
  protected:
    void SetUp() override {
        output_window::SetUp();
        seed("UPDATE list_name SET list_name = ? WHERE key_id = 1", {title_name()});
        for (int i = 1; i <= 36; ++i)
            add_entry(10 + i, QString("Zed %1").arg(i, 2, 10, QChar('0')), 0, " ", "1", " ", true,
                      false, "2026-03-10T12:00:00");
        options(0, GetParam().columns, 0, GetParam().size);
        start();
    }
    static QString title_name() { return names[GetParam().name]; }

    // Every word of the page's head lies inside one column and on the paper, no two words
    // overlap, and each column used reads the title whole, or cut with an ellipsis where it would
    // run past the column.
    static void check_head(const pdf_page& page, bool second_column) {
        const QString title = title_name() + " list";
        const std::vector<span> edges = column_edges(GetParam().columns);
        std::vector<std::vector<pdf_word>> in_column(edges.size());
        std::vector<QRectF> boxes;
        for (const pdf_word& w : page.words) {
            if (w.box.center().y() >= header_top) continue;
            SCOPED_TRACE(w.text.toStdString());
            EXPECT_GE(w.box.left(), -slack);
            EXPECT_LE(w.box.right(), page.size.width() + slack);
            EXPECT_GE(w.box.top(), -slack);
            for (const QRectF& other : boxes)
                EXPECT_FALSE(w.box.adjusted(slack, slack, -slack, -slack).intersects(other))
                    << "overlaps another word";
            boxes.push_back(w.box);
            bool placed = false;
            for (size_t c = 0; c < edges.size() && !placed; ++c)
                if (w.box.left() >= edges[c].left - slack &&
                    w.box.right() <= edges[c].right + slack) {
                    in_column[c].push_back(w);
                    placed = true;
                }
            EXPECT_TRUE(placed) << "runs past its column: " << w.box.left() << " to "
                                << w.box.right();
        }
        for (size_t c = 0; c < edges.size(); ++c) {
            SCOPED_TRACE("column " + std::to_string(c + 1));
            std::vector<pdf_word>& ws = in_column[c];
            if (c == 1 && !second_column) {
                EXPECT_TRUE(ws.empty());
                continue;
            }
            ASSERT_FALSE(ws.empty());
            std::sort(ws.begin(), ws.end(), [](const pdf_word& a, const pdf_word& b) {
                return a.box.left() < b.box.left();
            });
            QStringList texts;
            for (const pdf_word& w : ws)
                texts << w.text;
            const QString shown = texts.join(' ');
            // The shortest name fits its column in the small type, and a one-column page in
            // every size: it stays whole.
            if (GetParam().name == 0 && (GetParam().columns == 1 || GetParam().size == 0)) {
                EXPECT_EQ(shown, title);
                continue;
            }
            if (shown == title) continue;
            // A cut keeps the title's start, ends in the ellipsis and fills most of the column.
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            const QString kept = shown.chopped(1).trimmed();
            EXPECT_FALSE(kept.isEmpty());
            EXPECT_TRUE(title.startsWith(kept)) << shown.toStdString();
            const double width = edges[c].right - edges[c].left;
            EXPECT_GT(ws.back().box.right() - ws.front().box.left(), 0.85 * width)
                << shown.toStdString();
        }
    }
};

TEST_P(page_head, each_column_title_stays_inside_its_column_on_paper_and_in_the_preview) {
    const bool two = GetParam().columns == 2;
    click_button(10); // Print
    const std::vector<pdf_page> printed = pdf_words(only_pdf());
    ASSERT_EQ(printed.size(), two ? 1u : 2u);
    for (size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE("printed page " + std::to_string(i + 1));
        check_head(printed[i], two);
    }

    click_button(11); // Preview
    prev_frm* p = prev_frm::open_preview();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    for (size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE("preview page " + std::to_string(i + 1));
        if (i > 0) QTest::mouseClick(p->Command1[2], Qt::LeftButton); // Next page
        ASSERT_EQ(p->txt_pg->text(), QString::number(i + 1));
        const std::vector<pdf_page> shown = pdf_words(shown_pdf(p->Frame1));
        ASSERT_EQ(shown.size(), 1u);
        check_head(shown[0], two);
    }
    QTest::mouseClick(p->Command1[4], Qt::LeftButton); // Close
}

INSTANTIATE_TEST_SUITE_P(lengths_layouts_sizes, page_head, ::testing::ValuesIn([] {
                             std::vector<head_case> cases;
                             for (int name = 0; name < 4; ++name)
                                 for (int columns : {1, 2})
                                     for (int size = 0; size < 3; ++size)
                                         cases.push_back({name, columns, size});
                             return cases;
                         }()),
                         case_name);

} // namespace

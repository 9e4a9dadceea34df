/*
 * Tests printing the active list from the toolbar Print button and from the list menu. The printed
 * PDF is read back as text and compared line by line for each sort order, column layout and
 * buy-it-only setting. Also covers the messages shown when there is nothing to print, when the
 * list is empty, when the printer is missing or fails, when LPDEST or PRINTER names a queue that
 * does not exist, and when a database statement fails. Each of these leaves no print job and the
 * program running. env->desk records jobs and printer state, and env->boxes records message boxes,
 * whose answers are queued before the action.
 */
#include "output_window.h"

#include "output/pic_frm.h"
#include "output/prev_frm.h"

#include <QDir>

using namespace pt;
using namespace pt::test;

namespace {

class print_list_case : public output_window {};

} // namespace

TEST_F(print_list_case, alphabetic_in_one_column_prints_every_entry_with_its_cells) {
    // Alphabetic order, one column, every entry.
    options(0, 1, 0);
    start();
    click_button(10); // Print
    const QStringList lines = pdf_lines(only_pdf());
    // A row reads: item, then ": " and the description when it is not blank, then quantity, CPN
    // when a coupon is set, and aisle. Bread's blank description gives no colon, and Apple's blank
    // aisle gives nothing.
    EXPECT_EQ(lines, QStringList({"Weekly list", "ITEM QTY CPN ASL", "Apple: Gala 6 CPN",
                                  "Bread 1 7", "Cheese: 1 lb CPN 4", "Milk: 2% 2 4"}));
    // One form feed means everything fit on one page.
    EXPECT_EQ(pdf_text(only_pdf()).count('\f'), 1);
}

TEST_F(print_list_case, grouped_orders_head_each_category_or_aisle) {
    struct case_t {
        int sort, active;
        QStringList rows;
    };
    // Sort 1 with buy-it only drops Cheese and heads each category: Dairy, OTHER, Produce. Sort 2
    // with every entry groups by aisle, with the blank aisle first as "Aisle ?"; Cheese and Milk
    // share aisle 4 and stay alphabetical.
    const case_t cases[] = {
        {1, 1, {"Dairy", "Milk: 2% 2 4", "OTHER", "Bread 1 7", "Produce", "Apple: Gala 6 CPN"}},
        {2,
         0,
         {"Aisle ?", "Apple: Gala 6 CPN", "Aisle 4", "Cheese: 1 lb CPN 4", "Milk: 2% 2 4",
          "Aisle 7", "Bread 1 7"}},
    };
    start();
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.sort);
        options(c.sort, 2, c.active);
        // Cleared so that only_pdf sees only this case's job.
        env->desk->printed.clear();
        ASSERT_TRUE(trigger_enabled(w->mnu_list_Print));
        QStringList lines = pdf_lines(only_pdf());
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.takeFirst(), "Weekly list");
        EXPECT_EQ(lines.takeFirst(), "ITEM QTY CPN ASL");
        EXPECT_EQ(lines, c.rows);
    }
}

TEST_F(print_list_case, nothing_to_print_says_why_and_prints_nothing) {
    options(0, 2, 1);
    // With buy-it only (active 1) and no entry to buy, nothing qualifies.
    seed("UPDATE groc_1 SET to_get = 0");
    start();
    env->boxes.answer(ans_ok);
    click_button(10);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "Pantrova");
    EXPECT_EQ(env->boxes.shown[0].icon, information);
    EXPECT_EQ(env->boxes.shown[0].text,
              "There are no 'buy-it' items to print\r\rTip: To print ALL items, go to \r"
              "       'Shopping lists / Print setup'\r       on the menu bar and deselect\r"
              "       the option marked 'buy-it' only");
    EXPECT_TRUE(env->desk->printed.isEmpty());
}

TEST_F(print_list_case, an_empty_list_has_no_items_to_print_or_preview) {
    // List 2 has no entries, so both filter settings give the same message.
    put("alist", "2");
    start();
    for (const char* active : {"1", "0"}) {
        put("active", active, "reports");
        env->boxes.answer(ans_ok);
        click_button(11); // Prev
    }
    ASSERT_EQ(env->boxes.shown.size(), 2u);
    for (const box_record& b : env->boxes.shown) {
        EXPECT_EQ(b.text, "No items to print");
        EXPECT_EQ(b.title, "Tamblo info");
    }
    EXPECT_TRUE(env->desk->printed.isEmpty());
    EXPECT_EQ(prev_frm::open_preview(), nullptr);
    // No modal dialog is left open after the two messages.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(print_list_case, a_missing_or_failing_printer_gives_a_message_and_nothing_else) {
    const QString not_started = "The printer could not start printing.\rNothing was printed.";
    struct case_t {
        const char* what;
        printer_state printer;
        bool take_jobs, folder_exists;
        QString message;
    };
    const case_t cases[] = {
        {"no printer", printer_state::none, true, true,
         "There is no printer to print on.\rInstall a printer and make it the default printer, "
         "then try again."},
        {"a printer that does not accept jobs", printer_state::refusing, true, true, not_started},
        {"a job the printer does not take", printer_state::ready, false, true, not_started},
        {"a job that cannot be written", printer_state::ready, true, false, not_started},
    };
    options(0, 2, 0);
    start();
    // The folder is kept so that it can be restored and checked for stray files.
    const QString folder = env->desk->pdf_folder;
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        env->desk->printer = c.printer;
        env->desk->take_jobs = c.take_jobs;
        // A missing subfolder makes the job impossible to write.
        env->desk->pdf_folder = c.folder_exists ? folder : folder + "/missing";
        env->boxes.shown.clear();
        env->boxes.answer(ans_ok);
        ASSERT_TRUE(trigger_enabled(w->mnu_list_Print));
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].title, "Pantrova");
        EXPECT_EQ(env->boxes.shown[0].icon, exclamation);
        EXPECT_EQ(env->boxes.shown[0].text, c.message);
        EXPECT_TRUE(env->desk->printed.isEmpty());
        // A failed job leaves no PDF behind in the folder.
        EXPECT_EQ(QDir(folder).entryList({"*.pdf"}, QDir::Files), QStringList());
    }
    // No termination was recorded: every failure was reported, and the program went on.
    EXPECT_TRUE(env->terminations.empty());
    // A printer that takes jobs again prints.
    env->desk->printer = printer_state::ready;
    env->desk->take_jobs = true;
    env->desk->pdf_folder = folder;
    click_button(10);
    EXPECT_EQ(pdf_lines(only_pdf()).value(0), "Weekly list");
}

// The queue LPDEST or PRINTER names, as the print system reads them: one that does not exist is
// named and nothing is printed, though a default printer is there; one that exists prints.
TEST_F(print_list_case, a_queue_named_by_the_environment_that_does_not_exist_is_named) {
    struct case_t {
        const char *lpdest, *printer;
        QString message; // empty: printed
    };
    // LPDEST is read before PRINTER: with "PDF/draft" and "Kitchen" the job prints even though
    // Kitchen does not exist. A missing queue is quoted whole, suffix included.
    const case_t cases[] = {
        {"", "Kitchen",
         "The printer queue \"Kitchen\" named by PRINTER does not exist.\rNothing was printed."},
        {"Office/duplex", "PDF",
         "The printer queue \"Office/duplex\" named by LPDEST does not exist.\rNothing was "
         "printed."},
        {"", "PDF", ""},
        {"PDF/draft", "Kitchen", ""},
        {"", "lp", ""}, // the default printer's own name
    };
    options(0, 2, 0);
    start();
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::string(c.lpdest) + "|" + c.printer);
        // An empty value unsets the variable, so it has no effect.
        for (const auto& [v, value] : {std::pair{"LPDEST", c.lpdest}, {"PRINTER", c.printer}})
            if (*value)
                qputenv(v, value);
            else
                qunsetenv(v);
        env->desk->printed.clear();
        env->boxes.shown.clear();
        // Only the failing cases show a box, so only they get an answer queued.
        if (!c.message.isEmpty()) env->boxes.answer(ans_ok);
        ASSERT_TRUE(trigger_enabled(w->mnu_list_Print));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(env->boxes.shown.empty());
            EXPECT_EQ(env->desk->printed.size(), 1);
            continue;
        }
        ASSERT_EQ(env->boxes.shown.size(), 1u);
        EXPECT_EQ(env->boxes.shown[0].title, "Pantrova");
        EXPECT_EQ(env->boxes.shown[0].icon, exclamation);
        EXPECT_EQ(env->boxes.shown[0].text, c.message);
        EXPECT_TRUE(env->desk->printed.isEmpty());
    }
}

TEST_F(print_list_case, a_database_failure_gives_a_message_and_the_program_goes_on) {
    start();
    // With a statement made to fail, the print shows one critical box and writes no job.
    fail_statement(1);
    env->boxes.answer(ans_ok);
    click_button(10);
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].icon, critical);
    EXPECT_TRUE(env->desk->printed.isEmpty());
    EXPECT_TRUE(env->terminations.empty());
    click_button(10); // the next print goes through
    EXPECT_EQ(env->desk->printed.size(), 1);
}

TEST_F(print_list_case, all_lists_print_under_the_title_all_lists) {
    // The last argument puts Jam on list 2.
    add_entry(5, "Jam", 0, " ", "1", " ", true, false, "2026-03-10T12:00:00", 2);
    put("s_all", "1");
    // With s_all set and alist 0, the print covers every list, so Jam from list 2 appears under
    // "All lists".
    put("alist", "0");
    options(0, 1, 1);
    start();
    click_button(10);
    const QStringList lines = pdf_lines(only_pdf());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "All lists");
    EXPECT_TRUE(lines.contains("Jam 1"));
}

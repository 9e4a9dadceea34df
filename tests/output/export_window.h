#pragma once
// The main window over the list and the recipe that printing and the exports are checked with.
#include "core/main_window_support.h"

#include "core/clock.h"
#include "output/anti_vrs.h"
#include "output/list_to_get.h"
#include "platform/toolbar.h"
#include "recipes/recipe_store.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace pt::test {

// List Weekly (1): Milk (Dairy, "2%", "2", aisle "4", to buy), Cheese (Dairy, " ", "1 lb", aisle
// "4", not to buy, a coupon that ran out three days ago), Apple (Produce, "Gala", "6", no aisle,
// to buy, a coupon good until tomorrow), Bread (OTHER, " ", "1", aisle "7", to buy); list Empty
// (2) without entries. Recipe Pancakes (1): "1 cup flour", "2 eggs", instructions "Mix." and
// "Fry." on two lines; Toast (2) without lines, showing the tip text. Today is 2026-12-14; the
// anti-virus notice is switched off. The window shows the list.
class export_window : public with_main {
  protected:
    const QDate day{2026, 12, 14};

    void SetUp() override {
        fix_now(QDateTime(day, QTime(10, 0)));
        seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 0), (1, 'Dairy', 0), "
             "(2, 'Produce', 0)");
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Weekly', 0), "
             "(2, 'Empty', 0)");
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (1, 'Milk', 1, 7), "
             "(2, 'Cheese', 1, 6), (3, 'Apple', 2, 7), (4, 'Bread', 0, 7)");
        add_entry(1, "Milk", "2%", "2", "4", true, false, "2026-01-01T00:00:00");
        add_entry(2, "Cheese", " ", "1 lb", "4", false, true,
                  day.addDays(-3).toString(Qt::ISODate));
        add_entry(3, "Apple", "Gala", "6", QVariant(), true, true,
                  day.addDays(1).toString(Qt::ISODate));
        add_entry(4, "Bread", " ", "1", "7", true, false, "2026-01-01T00:00:00");
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES "
             "(1, 'Pancakes', ?, '01'), (2, 'Toast', ?, '01')",
             {QStringLiteral("Mix.\r\nFry."), recipe_help_text()});
        add_line(1, 1, 0, "1", "cup", "flour");
        add_line(2, 1, 1, "2", " ", "eggs");
        put("alist", "1");
        put("arcp", "1");
        put("tv_view", "1");
        put("lv_view", "1");
        put("av_warn", "1");
        load_normal_window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // An entry of list 1 with its stock item's key as its own.
    static void add_entry(int key, const QString& item, const QString& desc, const QString& qty,
                          const QVariant& aisle, bool to_get, bool cpn, const QString& created) {
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, Created, "
             "modified) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2026-01-01T00:00:00')",
             {key, item, desc, qty, aisle, to_get ? 1 : 0, cpn ? 1 : 0, created});
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (?, ?, ?, 1)",
             {key, key, key});
    }
    static void add_line(int key, int recipe, int order, const QString& qty, const QString& measure,
                         const QString& item) {
        seed("INSERT INTO recipe_2 (key_id, r_ref, item_ref, Item, Qty, Measure, comment, "
             "\"Order\") VALUES (?, ?, -1, ?, ?, ?, ' ', ?)",
             {key, recipe, item, qty, measure, order});
    }

    void show_recipe_page() { trigger_enabled(w->mnu_view_rcpepages); }
    void show_recipe(int key) {
        w->page().set_recipe(short(key));
        QApplication::processEvents();
    }
    void click_button(int i) {
        QToolButton* b = w->Toolbar1->tool_button(i);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    // The export options answered: OK with the box as given, or Escape.
    static void answer_options(bool buy_it_only) {
        on_next_window<list_to_get>([buy_it_only](list_to_get& d) {
            d.Check1->setChecked(buy_it_only);
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        });
    }
    static void escape_options() {
        on_next_window<list_to_get>([](list_to_get& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    }
    // The text of a PDF as pdftotext reads it, pages apart by form feeds.
    static QString pdf_text(const QString& file) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), file, QStringLiteral("-")});
        if (!p.waitForFinished(20000)) return QStringLiteral("<pdftotext did not finish>");
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

} // namespace pt::test

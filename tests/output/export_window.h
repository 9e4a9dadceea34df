#pragma once
// The main window over the printing tests' list and two recipes, for printing recipes and the
// exports.
#include "output_window.h"

#include "output/anti_vrs.h"
#include "output/list_to_get.h"
#include "recipes/recipe_store.h"

#include <QCheckBox>
#include <QPushButton>

namespace pt::test {

// The list Weekly of the printing tests, with recipe Pancakes (1): "1 cup flour", "2 eggs",
// instructions "Mix." and "Fry." on two lines; Toast (2) without lines, showing the tip text. The
// anti-virus notice is switched off. The window shows the list.
class export_window : public output_window {
  protected:
    const QDate day{2026, 3, 10}; // today

    void SetUp() override {
        output_window::SetUp();
        seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES "
             "(1, 'Pancakes', ?, '01'), (2, 'Toast', ?, '01')",
             {QStringLiteral("Mix.\r\nFry."), recipe_help_text()});
        add_line(1, 1, 0, "1", "cup", "flour");
        add_line(2, 1, 1, "2", " ", "eggs");
        put("arcp", "1");
        put("tv_view", "1");
        put("lv_view", "1");
        put("av_warn", "1");
        start();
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
};

} // namespace pt::test

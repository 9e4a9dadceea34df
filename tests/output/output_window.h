#pragma once
// The main window over the list Weekly, with what the printing tests read back.
#include "core/main_window_support.h"

#include "core/clock.h"
#include "platform/toolbar.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

namespace pt::test {

// Weekly (1): Milk (Dairy, "2%", "2", aisle "4", to buy), Cheese (Dairy, " ", "1 lb", aisle "4",
// not to buy, coupon expired three days ago), Apple (Produce, "Gala", "6", no aisle, to buy,
// coupon expiring tomorrow), Bread (OTHER, " ", "1", aisle "7", to buy). Empty (2) has no entry.
// Now is 2026-03-10 12:00.
class output_window : public with_main {
  protected:
    void SetUp() override {
        fix_now(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (0, 'OTHER', 0), (1, 'Dairy', 0), "
             "(2, 'Produce', 0)");
        seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Weekly', 1), "
             "(2, 'Empty', 0)");
        add_entry(1, "Milk", 1, "2%", "2", "4", true, false, "2026-03-10T12:00:00");
        add_entry(2, "Cheese", 1, " ", "1 lb", "4", false, true, "2026-03-07T12:00:00");
        add_entry(3, "Apple", 2, "Gala", "6", " ", true, true, "2026-03-11T12:00:00");
        add_entry(4, "Bread", 0, " ", "1", "7", true, false, "2026-03-10T12:00:00");
        put("alist", "1");
    }
    // A stock item with one entry on a list.
    static void add_entry(int key, const QString& item, int cat, const QString& desc,
                          const QString& qty, const QString& aisle, bool to_get, bool cpn,
                          const QString& created, int list = 1) {
        seed("INSERT INTO items_1 (key_id, Item, cat, Status) VALUES (?, ?, ?, 7)",
             {key, item, cat});
        seed("INSERT INTO groc_1 (key_id, Item, \"Desc\", Qty, aisle, to_get, cpn, Created, "
             "modified) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2026-03-01T00:00:00')",
             {key, item, desc, qty, aisle, to_get ? 1 : 0, cpn ? 1 : 0, created});
        seed("INSERT INTO tie (key_id, groc_id, item_id, List) VALUES (?, ?, ?, ?)",
             {key, key, key, list});
    }
    // The print options as the setup window stores them.
    void options(int sort, int columns, int active, int size = 0) {
        put("sort", QString::number(sort), "reports");
        put("col_ct", QString::number(columns), "reports");
        put("active", QString::number(active), "reports");
        put("size", QString::number(size), "reports");
    }
    void start() {
        load_normal_window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // A click on a toolbar button, clear of a drop-down's arrow.
    void click_button(int i) {
        QToolButton* b = w->Toolbar1->tool_button(i);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    // The text of a printed PDF, page after page, each page ending in a form feed.
    static QString pdf_text(const QString& file) {
        QProcess p;
        p.start("pdftotext", {"-layout", file, "-"});
        if (!p.waitForFinished(20000)) ADD_FAILURE() << "pdftotext did not finish";
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The lines of the PDF that hold anything, trimmed, with their runs of blanks as one.
    static QStringList pdf_lines(const QString& file) {
        QStringList lines;
        for (QString l : pdf_text(file).split('\n')) {
            l = l.simplified();
            if (!l.isEmpty()) lines << l;
        }
        return lines;
    }
    // A word of a PDF page as pdftotext finds it: its box in twips from the page's top-left corner
    // (20 to a point).
    struct pdf_word {
        QString text;
        QRectF box;
    };
    struct pdf_page {
        QSizeF size; // twips
        std::vector<pdf_word> words;
    };
    static std::vector<pdf_page> pdf_words(const QString& file) {
        QProcess p;
        p.start("pdftotext", {"-bbox", file, "-"});
        if (!p.waitForFinished(20000)) ADD_FAILURE() << "pdftotext did not finish";
        std::vector<pdf_page> pages;
        QXmlStreamReader xml(p.readAllStandardOutput());
        const auto at = [&](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble() * 20;
        };
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("page")) {
                pages.push_back({QSizeF(at("width"), at("height")), {}});
            } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
                const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
                pages.back().words.push_back({xml.readElementText(), box});
            }
        }
        if (xml.hasError()) ADD_FAILURE() << xml.errorString().toStdString();
        return pages;
    }
    // What a widget shows, drawn by the widget itself into a PDF page of its size at the screen's
    // resolution, so that a point of the PDF is 20 twips of the page shown.
    QString shown_pdf(QWidget* shown) {
        const QString file = env->app_folder() + "/shown.pdf";
        {
            QPdfWriter pdf(file);
            const double dpi = shown->logicalDpiX();
            pdf.setPageSize(
                QPageSize(QSizeF(shown->width() * 72.0 / dpi, shown->height() * 72.0 / dpi),
                          QPageSize::Point, QString(), QPageSize::ExactMatch));
            pdf.setPageMargins({});
            pdf.setResolution(int(dpi));
            QPainter painter(&pdf);
            shown->render(&painter);
        }
        return file;
    }
    QString only_pdf() {
        if (env->desk->printed.size() != 1) {
            ADD_FAILURE() << "printed " << env->desk->printed.size() << " jobs";
            return {};
        }
        const QString f = env->desk->printed[0];
        EXPECT_TRUE(QFile::exists(f));
        return f;
    }
};

} // namespace pt::test

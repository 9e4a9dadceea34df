#include "support/test_support.h"

#include "core/prefs.h"
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTextStream>

using namespace pt;
using namespace pt::test;

namespace {
long error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const app_error& e) {
        return e.number;
    }
    return 0;
}

void write_ini(const QString& text) {
    QFile f(reg_file(pref_app));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}
} // namespace

TEST_F(with_app, missing_values_read_as_the_default) {
    EXPECT_FALSE(QFile::exists(reg_file(pref_app))); // the whole application key is missing
    EXPECT_EQ(reg_read(pref_app, "prefs", "font", "9"), "9");
    reg_write(pref_app, "prefs", "font", "12");
    EXPECT_EQ(reg_read(pref_app, "prefs", "color", "3"), "3");
    EXPECT_EQ(reg_read(pref_app, "reports", "size", "0"), "0"); // section missing
    EXPECT_EQ(reg_read(pref_app, "prefs", "font", "9"), "12");
}

TEST_F(with_app, values_read_back_as_written) {
    const QString values[] = {" 4020",
                              "",
                              "alpha",
                              "a, b",
                              "x=y",
                              "trailing ",
                              "\"quoted\"",
                              "semi;colon",
                              "Ünïcode",
                              "@at",
                              "@ByteArray(x)",
                              "back\\slash",
                              "two\nlines\r\ttab",
                              QString("bell\a1f") + QChar(0x7f) + QChar(0x1f) + "a",
                              QString("nul") + QChar(0) + "9",
                              QString::fromUtf8("\xF0\x9F\x8D\x85 tomato")};
    for (const QString& v : values) {
        reg_write(pref_app, "prefs", "v", v);
        const QString back = reg_read(pref_app, "prefs", "v", "default");
        EXPECT_EQ(back, v) << v.toStdString();
    }
    // Keys and sections of every kind of character, each its own value.
    const QString keys[] = {"k y", "100%", "a/b", "c\\d",
                            "Ünï", "[x]",  "=",   QString(QChar(0x4e2d))};
    for (const QString& k : keys)
        reg_write(pref_app, "General", k, "v " + k);
    reg_write(pref_app, "my section", "k", "in a section with a blank");
    for (const QString& k : keys)
        EXPECT_EQ(reg_read(pref_app, "General", k, "d"), "v " + k) << k.toStdString();
    EXPECT_EQ(reg_read(pref_app, "my section", "k", "d"), "in a section with a blank");
    // The application name and section are trimmed; the key is not.
    reg_write(" pntrva ", " prefs ", "k", "1");
    EXPECT_EQ(reg_read(pref_app, "prefs", "k", "d"), "1");
    EXPECT_EQ(reg_read(pref_app, "prefs", " k", "d"), "d");
}

TEST_F(with_app, a_value_is_written_only_when_it_changes) {
    // A hand-made note in the file goes with the first real write, which replaces the file.
    const QString note = "[prefs]\nfont=12\nv=a, b\n; kept until the file is written\n";
    const auto file_text = [] {
        QFile f(reg_file(pref_app));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    write_ini(note);
    reg_write(pref_app, "prefs", "font", "12");
    reg_write_all(pref_app, {{"prefs", "font", "12"}, {" prefs ", "font", "12"}});
    EXPECT_EQ(file_text(), note);

    // The same text stored as a list of values is another value: it is written as one string.
    reg_write(pref_app, "prefs", "v", "a, b");
    EXPECT_FALSE(file_text().contains("kept until"));
    EXPECT_EQ(reg_read(pref_app, "prefs", "v", "d"), "a, b");

    write_ini(note);
    reg_write_all(pref_app, {{"prefs", "font", "12"}, {"prefs", "color", "2"}});
    EXPECT_FALSE(file_text().contains("kept until"));
    EXPECT_EQ(reg_read(pref_app, "prefs", "font", "9"), "12");
    EXPECT_EQ(reg_read(pref_app, "prefs", "color", "3"), "2");
}

// What a hand or another program put in the file stays as QSettings reads it: other sections,
// lists, typed values, keys outside any section, comments aside.
TEST_F(with_app, storing_a_value_keeps_every_other_value_in_the_file) {
    {
        QSettings other(reg_file(pref_app), QSettings::IniFormat);
        other.setValue("top", "no section");
        other.setValue("prefs/list", QStringList{"a", "b, c", " d"});
        other.setValue("prefs/none", QStringList{});
        other.setValue("prefs/number", 5);
        other.setValue("prefs/bytes", QByteArray("\x01\xff raw"));
        other.setValue("prefs/rect", QRect(1, 2, 3, 4));
        other.setValue("prefs/when", QDateTime(QDate(2031, 5, 4), QTime(10, 30), Qt::UTC));
        other.setValue("other/deep/key", "nested");
        other.setValue("General/k", "a section called General");
    }
    {
        QFile f(reg_file(pref_app));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\n; a note\n[prefs]\nhand = written by hand ; with a comment\n");
    }
    const auto all = [] {
        QSettings s(reg_file(pref_app), QSettings::IniFormat);
        std::map<QString, QVariant> m;
        for (const QString& k : s.allKeys())
            m[k] = s.value(k);
        return m;
    };
    std::map<QString, QVariant> expected = all();
    ASSERT_EQ(expected.size(), 10u);
    reg_write(pref_app, "prefs", "font", "12");
    expected["prefs/font"] = QString("12");
    EXPECT_EQ(all(), expected);
}

TEST_F(with_app, name_checks_raise_in_order) {
    struct row {
        const char* app;
        const char* section;
        const char* key;
        long number;
    };
    const row rows[] = {
        {" ", "prefs", "font", -2147220504},     {"", "", "", -2147220504},
        {"pntrva", "  ", "font", -2147220503},   {"pntrva", " ", " ", -2147220503},
        {"pntrva", "prefs", "   ", -2147220502},
    };
    for (const row& r : rows) {
        EXPECT_EQ(error_of([&] { reg_write(r.app, r.section, r.key, "1"); }), r.number)
            << r.section << "|" << r.key;
        EXPECT_EQ(error_of([&] { reg_read(r.app, r.section, r.key, "d"); }), r.number);
    }
    EXPECT_FALSE(QFile::exists(reg_file(pref_app))); // nothing was written
}

TEST_F(with_app, a_value_that_is_not_one_string_is_refused) {
    write_ini("[prefs]\nlist=a, "
              "b\nnum=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nbytes=@ByteArray(abc)\nok=fine\n");
    EXPECT_EQ(error_of([] { reg_read(pref_app, "prefs", "num", "d"); }),
              -2147219500); // 32-bit number
    EXPECT_EQ(error_of([] { reg_read(pref_app, "prefs", "list", "d"); }),
              err_store + type_multi_string);
    EXPECT_EQ(error_of([] { reg_read(pref_app, "prefs", "bytes", "d"); }), err_store + type_binary);
    EXPECT_EQ(reg_read(pref_app, "prefs", "ok", "d"), "fine");
}

TEST_F(with_app, several_preferences_read_at_once_read_as_one_at_a_time) {
    const std::vector<pref_ask> asked = {{pk::report_sort, "1"},
                                         {pk::report_col_ct, "2"},
                                         {pk::report_active, "1"},
                                         {pk::report_size, "0"}};
    const auto one_by_one = [&] {
        std::vector<QString> v;
        for (const pref_ask& a : asked)
            v.push_back(pref(a.key, a.def));
        return v;
    };
    // No store at all, then a store with some of them, then one that cannot be read as a string
    // (its reader's default stands, the others are read).
    EXPECT_EQ(prefs(asked), (std::vector<QString>{"1", "2", "1", "0"}));
    write_ini("[reports]\nsort=2\nsize=1\n");
    EXPECT_EQ(prefs(asked), (std::vector<QString>{"2", "2", "1", "1"}));
    EXPECT_EQ(prefs(asked), one_by_one());
    write_ini("[reports]\nsort=0\ncol_ct=a, b\nactive=0\n");
    EXPECT_EQ(prefs(asked), (std::vector<QString>{"0", "2", "0", "0"}));
    EXPECT_EQ(prefs(asked), one_by_one());
    EXPECT_EQ(error_of([] {
                  reg_read_all(pref_app, {{"reports", "col_ct", "d"}});
              }),
              err_store + type_multi_string);
}

TEST_F(with_app, an_unwritable_store_raises_and_reports_no_success) {
    // A folder where the file should be: no user, root included, can write the file there.
    ASSERT_TRUE(QDir().mkpath(reg_file(pref_app)));
    try {
        reg_write(pref_app, "prefs", "font", "10");
        FAIL() << "a write that could not be stored reported success";
    } catch (const app_error& e) {
        EXPECT_EQ(e.number, err_store + rc_access_denied);
        EXPECT_EQ(e.description, "Could not open/create registry section");
    }
    try {
        reg_read(pref_app, "prefs", "font", "9");
        FAIL() << "an unreadable store read as the default";
    } catch (const app_error& e) {
        EXPECT_EQ(e.number, err_store + rc_access_denied);
        EXPECT_EQ(e.description, "Could not open registry section");
    }
}

TEST_F(with_app, set_reg_stores_every_value_it_writes_with_the_load_marker_after_them) {
    set_reg();
    const auto& w = env->writes;
    ASSERT_FALSE(w.empty());
    for (const auto& x : w)
        EXPECT_EQ(reg_read(pref_app, x.section, x.key, "missing"), x.value) << x.key.toStdString();
    const auto marker = std::find_if(w.begin(), w.end(), [](const auto& x) {
        return x.section == pk::load.section && x.key == pk::load.key;
    });
    ASSERT_NE(marker, w.end());
    EXPECT_EQ(marker->value, "load");
    // The values a first start depends on come before the marker that says they are there.
    for (const pref_key k : {pk::fheight, pk::fwidth, pk::wstate, pk::seprtr, pk::font})
        EXPECT_TRUE(std::any_of(w.begin(), marker, [&](const auto& x) {
            return x.section == k.section && x.key == k.key;
        })) << k.key;
    EXPECT_EQ(pref(pk::sort_r, "cat"), "cat"); // the recipe order's first-run value is a report's
}

TEST_F(with_app, several_values_are_stored_all_or_none) {
    reg_write(pref_app, "prefs", "font", "9");
    const QByteArray before = [] {
        QFile f(reg_file(pref_app));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    env->writes.clear();
    EXPECT_EQ(error_of([] {
                  reg_write_all(pref_app, {{"prefs", "aisle", "1"}, {"prefs", " ", "1"}});
              }),
              err_key_empty);
    QFile f(reg_file(pref_app));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_TRUE(env->writes.empty());
    EXPECT_FALSE(reg_has(pref_app, "prefs", "aisle"));
}

TEST(pref_number, leading_number_or_zero) {
    const std::pair<const char*, double> rows[] = {{" 4020", 4020}, {"4020", 4020}, {"-12", -12},
                                                   {"12abc", 12},   {"abc", 0},     {"", 0},
                                                   {"2.5", 2.5},    {" ", 0}};
    for (const auto& [text, value] : rows)
        EXPECT_DOUBLE_EQ(pref_number(text), value) << text;
}

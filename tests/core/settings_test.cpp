#include "support/test_support.h"

#include "core/ini_file.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "platform/file_lock.h"
#include "platform/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What QSettings reads in the text, from a file of a name it has never read: its cache of
// files it read before cannot answer for it.
struct qsettings_view {
    ini_values values;
    QSettings::Status status;
};
qsettings_view read_by_qsettings(const QByteArray& text) {
    static QTemporaryDir dir;
    static int serial = 0;
    const QString file = dir.filePath(QStringLiteral("view%1.ini").arg(++serial));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(text);
    f.close();
    QSettings s(file, QSettings::IniFormat);
    qsettings_view v{{}, s.status()};
    for (const QString& k : s.allKeys())
        v.values[k] = s.value(k);
    return v;
}

QByteArray file_bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's modification time set back to an earlier one, as a file system whose clock ticks
// coarsely gives two writes within one tick.
void set_mtime(const QString& file, const timespec& when) {
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
}
timespec mtime_of(const QString& file) {
    struct stat st = {};
    ::stat(QFile::encodeName(file).constData(), &st);
    return st.st_mtim;
}
} // namespace

// The store reads every file as QSettings reads it, whoever wrote it, odd corners included.
TEST(ini_file, reads_every_file_as_qsettings_reads_it) {
    const char* const files[] = {
        "[prefs]\nfont=12\ncolor = 3 \n",
        "\xef\xbb\xbftop=1\n[General]\ng=2\n[%General]\nk=3\n[general]\nh=4\n",
        "; a note\n[prefs]\n; another\nfont=9 ; trailing note\nx=\"a;b\" ; note\n",
        "[prefs]\nfont=1\nfont=2\n[other]\nk=v\n[prefs]\nfont=3\nx=y\n",
        "[Prefs]\nFont=1\n[prefs]\nfont=2\n",
        "[a]\nb\\c=1\n[a\\b]\nc=2\n",
        "[prefs]\nlist=a, b ,  c\nq=\" a \", \"b,c\"\nsingle=\"x\"  \nempty=\nquoted=\"\"\n",
        "[prefs]\nesc=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\\q\nhex=\\x41\\x4a2g\\x\noct="
        "\\101\\08x\n",
        "[prefs]\ncont=one\\\ntwo\nend=back\\\nlast=trail \\\n",
        "[prefs]\r\ncrlf=1\r\n\r\nnext=2\r\n",
        "[prefs]\nat=@@x\ninv=@Invalid()\nbytes=@ByteArray(ab)\nstr=@String(a\\0b)\n"
        "rect=@Rect(1 2 3 4)\nsize=@Size(5 6)\npoint=@Point(7 8)\nodd=@Rect(1 2)\nplain=@x\n"
        "num=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nmixed=@@a, @ByteArray(b)\natlist=@@a, b\n",
        "[%C3%BC%U4E2D]\n%U00E9t%E9=\xc3\xa9\xe4\xb8\xad\nk%2=1\nk%zz=2\nk%U12=3\n",
        "[prefs]\nnoequals\nkey only\n [ spaced ] \nk=v\n",
        "[broken\nk=1\n[prefs]\nfont=2\n",
        "[prefs]\nq=\"multi\nline\"\nafter=1\n",
        "",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        const qsettings_view expected = read_by_qsettings(text);
        bool well_formed = false;
        EXPECT_EQ(ini_read(text, &well_formed), expected.values);
        EXPECT_EQ(well_formed, expected.status == QSettings::NoError);
    }
}

// What the store writes, QSettings reads back as it was, and so does the store.
TEST(ini_file, writes_what_qsettings_and_the_store_read_back) {
    const ini_values values = {
        {"top", QString("no section")},
        {"prefs/font", QString(" 12 ")},
        {"prefs/semi", QString("a;b,c=d \"q\" \\ \n\t") + QChar(0) + "1" + QChar(0x7f)},
        {"prefs/at", QString("@at")},
        {"prefs/list", QStringList{"a", "b, c", " d", "@e"}},
        {"prefs/none", QStringList{}},
        {"prefs/one", QStringList{"x"}},
        {"prefs/number", 5},
        {"prefs/bytes", QByteArray("\x01\xff raw")},
        {"prefs/rect", QRect(1, 2, 3, 4)},
        {"prefs/when", QDateTime(QDate(2031, 5, 4), QTime(10, 30), Qt::UTC)},
        {"other/deep/key", QString("nested")},
        {"General/k", QString("a section called General")},
        {QString::fromUtf8("\xc3\xbc\xe4\xb8\xad/k y%"), QString::fromUtf8("\xf0\x9f\x8d\x85")},
    };
    const QByteArray text = ini_text(values);
    const qsettings_view seen = read_by_qsettings(text);
    EXPECT_EQ(seen.status, QSettings::NoError);
    ini_values expected = values;
    // The file's format has a list of one as one value, and no list as no value.
    expected["prefs/one"] = QString("x");
    expected["prefs/none"] = QVariant();
    EXPECT_EQ(seen.values, expected);
    EXPECT_EQ(ini_read(text), expected);
}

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

// Every value stored is read back at once and stays through later stores, however quickly they
// follow one another: two files of the same size written within one tick of a coarse clock are
// still two files.
TEST_F(with_app, a_store_within_one_tick_of_the_clock_reads_and_keeps_the_last_one) {
    const QString file = reg_file(pref_app);
    reg_write(pref_app, "prefs", "alist", "1");
    reg_write(pref_app, "prefs", "s_all", "0");
    const timespec first = mtime_of(file);
    EXPECT_EQ(reg_read(pref_app, "prefs", "alist", "d"), "1");
    reg_write(pref_app, "prefs", "alist", "2"); // the same size as before
    set_mtime(file, first);
    EXPECT_EQ(reg_read(pref_app, "prefs", "alist", "d"), "2");
    reg_write(pref_app, "prefs", "s_all", "1");
    set_mtime(file, first);
    reg_write(pref_app, "prefs", "tv_view", "0");
    EXPECT_EQ(reg_read_all(pref_app, {{"prefs", "alist", "d"}, {"prefs", "s_all", "d"}}),
              (std::vector<QString>{"2", "1"}));
    EXPECT_EQ(read_by_qsettings(file_bytes(file)).values,
              (ini_values{{"prefs/alist", QString("2")},
                          {"prefs/s_all", QString("1")},
                          {"prefs/tv_view", QString("0")}}));
}

// The store's lock: a store that changes nothing does not take it; one left by a process that
// is gone (empty, or naming a process that has ended) is taken over at once; one a live process
// holds is waited for and then refused, leaving the file as it was.
TEST_F(with_app, the_store_lock_is_taken_only_to_change_and_a_left_one_is_taken_over) {
    const QString file = reg_file(pref_app);
    const QString lock_file = file + ".lock";
    reg_write(pref_app, "prefs", "font", "12");
    const QByteArray before = file_bytes(file);
    {
        file_lock other(lock_file);
        ASSERT_EQ(other.acquire(), 0);
        EXPECT_EQ(error_of([] { reg_write(pref_app, "prefs", "font", "12"); }), 0);
        EXPECT_EQ(error_of([] { reg_write(pref_app, "prefs", "font", "10"); }),
                  err_store + rc_access_denied);
        EXPECT_EQ(file_bytes(file), before);
    }
    for (const QByteArray& left : {QByteArray(), QByteArray("999999\nPantrova\nhost\n")}) {
        QFile f(lock_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(left);
        f.close();
        const QString value = QString::number(left.size());
        EXPECT_EQ(error_of([&] { reg_write(pref_app, "prefs", "font", value); }), 0);
        EXPECT_EQ(reg_read(pref_app, "prefs", "font", "d"), value);
        EXPECT_FALSE(QFile::exists(lock_file));
    }
}

// A link (to a file or to nothing) or a FIFO at the store lock's path is not a lock the program
// made: the store is refused as when the lock is held, and the link or FIFO and what it points to
// stay as they were.
TEST_F(with_app, a_store_lock_that_is_a_link_or_another_kind_of_file_refuses_the_store) {
    const QString file = reg_file(pref_app);
    const QString lock_file = file + ".lock";
    reg_write(pref_app, "prefs", "font", "12");
    for (const foreign_file& odd : foreign_files()) {
        SCOPED_TRACE(odd.name);
        QTemporaryDir elsewhere;
        ASSERT_TRUE(odd.make(lock_file, elsewhere.path()));
        const QString before = lay_of(lock_file, elsewhere.path());
        const QByteArray stored = file_bytes(file);
        EXPECT_EQ(error_of([&odd] { reg_write(pref_app, "prefs", "font", odd.name); }),
                  err_store + rc_access_denied);
        EXPECT_EQ(lay_of(lock_file, elsewhere.path()), before);
        EXPECT_EQ(file_bytes(file), stored);
        ::unlink(QFile::encodeName(lock_file).constData());
    }
}

// A store lock that another user's killed run left, a file this user may not write, is taken as
// it stands: the store goes through, and the lock goes with it.
TEST_F(with_app, a_store_lock_another_user_left_is_taken_over) {
    const QString lock_file = reg_file(pref_app) + ".lock";
    ASSERT_TRUE(QFile(lock_file).open(QIODevice::WriteOnly));
    EXPECT_EQ(
        as_user_who_cannot_write(
            lock_file,
            [] { return int(error_of([] { reg_write(pref_app, "prefs", "font", "10"); }) != 0); }),
        0);
    EXPECT_EQ(reg_read(pref_app, "prefs", "font", "d"), "10");
    EXPECT_FALSE(QFile::exists(lock_file));
}

// Another user's store meets a store lock that a killed run left: one the program made under
// umask 077 is taken over, the store going through; one of mode 0000, which the program does not
// make, refuses the store as a held one does, and stays.
TEST_F(with_app, another_users_store_takes_over_a_left_lock_unless_it_cannot_open_it) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's process takes root to start";
    const QString lock_file = reg_file(pref_app) + ".lock";
    open_folder_to_others(env->config_folder());
    struct case_t {
        const char* name;
        std::function<void()> leave;
        bool stored;
    };
    const case_t cases[] = {
        {"made under umask 077",
         [&lock_file] {
             const umask_set private_files(077);
             // Never let go: the run ends as a killed one does.
             EXPECT_EQ(in_child_process(
                           [&lock_file] { return (new file_lock(lock_file))->acquire(); }, false),
                       0);
         },
         true},
        {"of mode 0000",
         [&lock_file] {
             EXPECT_TRUE(QFile(lock_file).open(QIODevice::WriteOnly));
             EXPECT_EQ(::chmod(QFile::encodeName(lock_file).constData(), 0), 0);
         },
         false},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        ASSERT_TRUE(QFile::exists(lock_file));
        const QString value = c.name;
        EXPECT_EQ(in_child_process(
                      [&value] {
                          return int(error_of([&value] {
                                         reg_write(pref_app, "prefs", "font", value);
                                     }) == err_store + rc_access_denied);
                      },
                      true),
                  c.stored ? 0 : 1);
        EXPECT_EQ(reg_read(pref_app, "prefs", "font", "d") == value, c.stored);
        EXPECT_NE(QFile::exists(lock_file), c.stored);
        QFile::remove(lock_file);
    }
}

// Other processes' stores coming and going, replacing the lock file again and again, hold up a
// store only within its wait: it goes through.
TEST_F(with_app, a_store_goes_through_however_often_its_lock_file_is_replaced) {
    replace_lock_file_at_pauses(reg_file(pref_app) + ".lock", 15);
    EXPECT_EQ(error_of([] { reg_write(pref_app, "prefs", "font", "10"); }), 0);
    EXPECT_EQ(reg_read(pref_app, "prefs", "font", "d"), "10");
}

// A store by another process that lands between this store's first read and its lock is kept:
// both values are in the file afterwards.
TEST_F(with_app, a_store_of_another_process_just_before_the_lock_is_kept) {
    reg_write(pref_app, "prefs", "font", "12");
    bool landed = false;
    set_file_lock_pause([&landed] {
        if (!std::exchange(landed, true)) write_ini("[prefs]\nfont=12\ncolor=2\n");
    });
    reg_write(pref_app, "prefs", "alist", "3");
    ASSERT_TRUE(landed);
    EXPECT_EQ(read_by_qsettings(file_bytes(reg_file(pref_app))).values,
              (ini_values{{"prefs/font", QString("12")},
                          {"prefs/color", QString("2")},
                          {"prefs/alist", QString("3")}}));
}

// A read of the file that fails part-way is no read: a store is refused with the file left whole
// (not replaced by the part read and the new value), and a value past the failure is not read as
// its default.
TEST_F(with_app, a_read_that_fails_part_way_refuses_the_store_and_leaves_the_file) {
    const QString file = reg_file(pref_app);
    write_ini("[prefs]\nfont=12\ncolor=2\n[reports]\nsort=1\nsize=1\n");
    const QByteArray before = file_bytes(file);
    set_disk_fault(env->config_folder(), EIO, before.size() / 2, fault_at::read);
    EXPECT_EQ(error_of([] { reg_write(pref_app, "prefs", "alist", "3"); }),
              err_store + rc_access_denied);
    EXPECT_EQ(error_of([] { reg_read(pref_app, "reports", "size", "0"); }),
              err_store + rc_access_denied);
    clear_disk_fault();
    EXPECT_EQ(file_bytes(file), before);
    EXPECT_EQ(reg_read(pref_app, "prefs", "alist", "d"), "d");
}

// A preference file that is a link stays one, its target holding the new values; the file's
// permissions stay as the user set them.
TEST_F(with_app, a_linked_file_stays_linked_and_keeps_its_permissions) {
    const QString file = reg_file(pref_app);
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("kept.ini");
    write_ini("[prefs]\nfont=9\n");
    ASSERT_TRUE(QFile::rename(file, target));
    ASSERT_TRUE(QFile::link(target, file));
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(target, mode));
    reg_write(pref_app, "prefs", "font", "12");
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    EXPECT_EQ(QFileInfo(file).symLinkTarget(), target);
    EXPECT_EQ(reg_read(pref_app, "prefs", "font", "d"), "12");
    EXPECT_TRUE(file_bytes(target).contains("font=12"));
    const QFile::Permissions owner_group_other(0x7777 & ~0x0700);
    EXPECT_EQ(QFile::permissions(target) & owner_group_other, mode);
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
    const auto all = [] { return read_by_qsettings(file_bytes(reg_file(pref_app))).values; };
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

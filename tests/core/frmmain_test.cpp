#include "main_window_support.h"

#include "app/startup.h"
#include "core/app_state.h"
#include "core/frmSplash.h"
#include "core/shared.h"
#include "output/print_options.h"
#include "platform/file_lock.h"
#include "platform/instance_lock.h"
#include "platform/save_file.h"
#include "platform/terminator.h"
#include "platform/toolbar.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace pt;
using namespace pt::test;

namespace {
std::vector<std::tuple<QString, QString, QString>>
as_tuples(const std::vector<app_env::pref_write>& w) {
    std::vector<std::tuple<QString, QString, QString>> t;
    for (const auto& x : w)
        t.emplace_back(x.section, x.key, x.value);
    return t;
}

// Junk past what the program writes: a section of its own and a line longer than any value.
QByteArray junk() {
    QByteArray text = "[junk]\n";
    for (int i = 0; i < 5000; ++i)
        text += QString("k%1=%2\n").arg(i).arg(QString(80, 'j')).toUtf8();
    return text + "[prefs]\nnoise=" + QByteArray(5000, 'n') + "\n";
}

// A file beside the preference file, last written age_s seconds ago.
void make_aged(const QString& name, int age_s) {
    QFile f(QFileInfo(reg_file(pref_app)).absolutePath() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[prefs]\nalist=9\n");
    f.flush();
    f.setFileTime(QDateTime::currentDateTime().addSecs(-age_s), QFileDevice::FileModificationTime);
}

bool splash_shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<frmSplash*>(w) && w->isVisible()) return true;
    return false;
}
} // namespace

TEST_F(with_main, first_run_writes_every_first_run_value_in_order_and_opens_maximised) {
    load();
    const auto at_load = as_tuples(env->writes);
    env->writes.clear();
    set_reg();
    auto expected = as_tuples(env->writes);
    ASSERT_FALSE(expected.empty());
    // Nothing else is stored while the window loads (not the size that maximising gives it) but
    // the recipe the page shows.
    expected.emplace_back("prefs", "arcp", " 0");
    EXPECT_EQ(at_load, expected);
    EXPECT_EQ(w->WindowState(), 2);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(g().fnt_hld, 9);
    EXPECT_EQ(g().page_color, 3);
    EXPECT_EQ(QColor(QRgb(g().page_rgb)), QColor(204, 204, 255));
    EXPECT_EQ(w->page().Frame4->palette().color(QPalette::Window), QColor(204, 204, 255));
    EXPECT_FALSE(w->grid().Cmd_ShowCol[0]->isChecked());
    EXPECT_FALSE(w->grid().Cmd_ShowCol[1]->isChecked());
    EXPECT_EQ(w->mnu_view_cpn->text(), "Show coupon-expiry column");
    EXPECT_EQ(w->mnu_view_aisle->text(), "Show aisle column");
    EXPECT_EQ(w->grid().Listview1->columnWidth(5), 0); // 1 twip
    EXPECT_EQ(w->Toolbar1->tag(14), "UP");
    EXPECT_EQ(w->Toolbar1->tooltip(18), "Make size larger");
    EXPECT_FALSE(splash_shown());
    EXPECT_FALSE(g().loading);
}

TEST_F(with_main, a_later_start_writes_the_first_run_values_an_earlier_one_left_out) {
    // A first run ended after "load" and before the values after it.
    set_reg();
    const auto all = env->writes;
    ASSERT_EQ(all[16].key, "load");
    QFile::remove(reg_file(pref_app));
    for (size_t i = 0; i <= 16; ++i)
        put(all[i].key, all[i].value, all[i].section);
    env->writes.clear();
    load();
    // The recipe page stores the recipe it shows; the rest are the values left out.
    std::vector<app_env::pref_write> stored;
    for (const auto& wr : env->writes)
        if (wr.key != "arcp") stored.push_back(wr);
    EXPECT_EQ(as_tuples(stored),
              as_tuples(std::vector<app_env::pref_write>(all.begin() + 17, all.end())));
    for (const char* key : {"aisle", "cpn", "color", "av_warn", "clean"})
        EXPECT_NE(pref(key), "<missing>") << key;

    // With every value there, a start stores nothing else while it loads (the close does).
    env->writes.clear();
    restart();
    const QStringList allowed{"fwidth", "fheight", "wstate", "tv_view", "lv_view", "arcp"};
    for (const auto& wr : env->writes)
        if (!allowed.contains(wr.key)) ADD_FAILURE() << "stored: " << wr.key.toStdString();
}

TEST(start_up, a_missing_database_ends_in_the_fatal_box_after_load_is_written) {
    app_env env(false);
    env.boxes.answer(ans_ok);
    load_main_window();
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    const box_record& box = env.boxes.shown[0];
    EXPECT_EQ(box.title, "Pantrova");
    EXPECT_EQ(box.buttons, ok_only);
    EXPECT_EQ(box.icon, no_icon);
    const QStringList lines = box.text.split('\r');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Pantrova encountered an error");
    EXPECT_EQ(lines[1], "And must shut down");
    EXPECT_EQ(lines[2], "");
    EXPECT_TRUE(lines[3].startsWith("Error ")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains("groc.db")) << lines[3].toStdString();
    EXPECT_EQ(env.terminations, std::vector<int>{1});
    EXPECT_EQ(reg_read(pref_app, "prefs", "load", "fail"), "load");
    EXPECT_FALSE(QFile::exists(env.db_file()));
}

TEST(start_up, a_database_that_cannot_serve_ends_in_the_fatal_box_naming_the_cause) {
    struct case_t {
        const char* name;
        std::function<void(app_env&)> damage;
        const char* cause;
    };
    const auto drop = [](const char* table, const char* column) {
        return [=](app_env&) {
            seed(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
        };
    };
    const auto no_write = [](const char* path) {
        return [=](app_env& e) {
            QFile::setPermissions(e.app_folder() + path, QFile::ReadOwner | QFile::ReadGroup |
                                                             QFile::ReadOther | QFile::ExeOwner |
                                                             QFile::ExeGroup | QFile::ExeOther);
        };
    };
    // Pages that the start does not read: a page of the recipes' bodies overwritten.
    const auto damaged_page = [](app_env& e) {
        for (int k = 1; k <= 200; ++k)
            seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (?, ?, ?, '01')",
                 {k, QString("Recipe %1").arg(k), QString(500, QChar('a' + k % 26))});
        close_conn();
        QFile f(e.db_file());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 page = 4096;
        ASSERT_GT(f.size(), 20 * page);
        f.seek(f.size() - 5 * page);
        f.write(QByteArray(int(page), '\xff'));
    };
    const case_t cases[] = {
        {"damaged page", damaged_page, "The database ptdata/groc.db is damaged"},
        {"read-only file", no_write("/ptdata/groc.db"), "The database ptdata/groc.db is read-only"},
        {"read-only folder", no_write("/ptdata"), "The folder ptdata of the database is read-only"},
        {"no r_body", drop("recipe_1", "r_body"),
         "The database lacks column r_body of table recipe_1"},
        {"no Active", drop("list_name", "Active"),
         "The database lacks column Active of table list_name"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        app_env env;
        c.damage(env);
        close_conn();
        const auto bytes = [&] {
            QFile f(env.db_file());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        env.boxes.answer(ans_ok);
        load_main_window();
        ASSERT_EQ(env.boxes.shown.size(), 1u);
        EXPECT_TRUE(env.boxes.shown[0].text.endsWith(QStringLiteral(": ") + c.cause))
            << env.boxes.shown[0].text.toStdString();
        EXPECT_EQ(env.terminations, std::vector<int>{1});
        EXPECT_EQ(bytes(), before);
        EXPECT_FALSE(conn_is_open());
        instance_lock next(env.app_folder()); // the ended start holds no lock
        EXPECT_EQ(next.acquire(), instance_lock::taken);
        QFile::setPermissions(env.app_folder() + "/ptdata",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A start whose folder cannot take the lock file (a full disk, one that cannot be written) says
// so, naming the folder and the cause: no other copy runs. A lock that an ended run left there is
// taken over once the folder can be written again.
TEST(start_up, a_folder_that_cannot_take_the_lock_is_named_with_its_cause) {
    struct case_t {
        const char* name;
        int error;
        bool left_lock;
        const char* cause;
    };
    const case_t cases[] = {
        {"full", ENOSPC, false, "The disk holding the folder %1 is full"},
        {"full, a lock left by an ended run", ENOSPC, true,
         "The disk holding the folder %1 is full"},
        {"read-only", EROFS, false, "The folder %1 cannot be written"},
        {"read-only, a lock left by an ended run", EROFS, true, "The folder %1 cannot be written"},
        {"not permitted", EACCES, false, "The folder %1 cannot be written"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        app_env env(true, false);
        const QString lock = instance_lock::lock_path(env.app_folder());
        if (c.left_lock) { // what a killed run leaves: a file that nobody locks
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("999999\nPantrova\nhost\n");
        }
        set_disk_fault(env.app_folder() + "/ptdata", c.error);
        env.boxes.answer(ans_ok);
        load_main_window();
        ASSERT_EQ(env.boxes.shown.size(), 1u);
        EXPECT_EQ(env.boxes.shown[0].text,
                  fatal_text(-2147467259L, QString(c.cause).arg(QFileInfo(lock).absolutePath())));
        EXPECT_EQ(env.terminations, std::vector<int>{1});
        EXPECT_EQ(main_window(), nullptr);
        EXPECT_FALSE(conn_is_open());
        // A full disk takes a removal: the left lock is gone; a read-only one keeps it.
        EXPECT_EQ(QFile::exists(lock), c.left_lock && c.error != ENOSPC);

        clear_disk_fault();
        load_main_window();
        EXPECT_EQ(env.boxes.shown.size(), 1u);
        EXPECT_EQ(env.terminations, std::vector<int>{1});
        ASSERT_NE(main_window(), nullptr);
        EXPECT_TRUE(QFile::exists(lock));
    }
}

// A link (to a file or to nothing) or another kind of file at the lock's path is not one the
// program made: the start is refused, naming it, and it is not written, followed or removed.
TEST(start_up, a_lock_path_that_is_a_link_or_another_kind_of_file_refuses_the_start) {
    for (const foreign_file& odd : foreign_files()) {
        SCOPED_TRACE(odd.name);
        app_env env(true, false);
        QTemporaryDir elsewhere;
        const QString lock = instance_lock::lock_path(env.app_folder());
        ASSERT_TRUE(odd.make(lock, elsewhere.path()));
        const QString before = lay_of(lock, elsewhere.path());
        env.boxes.answer(ans_ok);
        load_main_window();
        EXPECT_EQ(env.boxes.shown.size(), 1u);
        for (const box_record& box : env.boxes.shown)
            EXPECT_EQ(box.text, fatal_text(-2147467259L,
                                           QStringLiteral("The lock file %1 is a link or another "
                                                          "kind of file, not one the program "
                                                          "made: remove it and start again")
                                               .arg(QDir::toNativeSeparators(lock))));
        EXPECT_EQ(env.terminations, std::vector<int>{1});
        EXPECT_EQ(main_window(), nullptr);
        EXPECT_EQ(lay_of(lock, elsewhere.path()), before);
    }
}

// A start refused at any statement of the load (a database that fails part-way, then the fatal
// box and the end of the process) keeps none of the load's writes: the folder of an empty
// category stays as stored, the list is not marked active, "OTHER" is not made. A start that
// completes keeps them.
TEST(start_up, a_start_refused_part_way_changes_nothing_in_the_database) {
    app_env env;
    // The end of the process, as the real terminator ends it: nothing after it runs.
    struct process_ended {};
    set_terminator([](int) { throw process_ended{}; });
    seed("INSERT INTO cat (key_id, cat_desc, Expand) VALUES (1, 'Empty', 1)");
    seed("INSERT INTO list_name (key_id, list_name, Active) VALUES (1, 'Weekly', 0)");
    set_reg();
    reg_write(pref_app, "prefs", "alist", "1");
    const auto stored = [] {
        table_rows r = rows_of("cat", {"key_id", "Expand"});
        for (const auto& row : rows_of("list_name", {"key_id", "Active"}))
            r.push_back(row);
        return r;
    };
    const table_rows before = stored();
    int refused = 0;
    for (int k = 1; k < 500; ++k) {
        SCOPED_TRACE(k);
        env.boxes.answer(ans_ok);
        fail_statement(k);
        bool ended = false;
        try {
            load_main_window();
        } catch (const process_ended&) {
            ended = true;
        }
        fail_statement(0);
        if (!ended) {
            env.boxes = scripted_boxes(); // the answer no box took
            break;
        }
        ++refused;
        EXPECT_TRUE(env.boxes.shown.back().text.startsWith("Pantrova encountered an error"));
        delete_windows();
        close_conn(); // what the process had not stored goes with it
        open_conn(env.app_folder());
        EXPECT_EQ(stored(), before);
        reset_app_state();
    }
    EXPECT_GT(refused, 5);
    EXPECT_EQ(stored(), (table_rows{{"0", "0"}, {"1", "0"}, {"1", "1"}}));
}

TEST(start_up, the_error_number_keeps_a_blank_for_its_sign) {
    const std::pair<long, const char*> rows[] = {
        {14, "Error  14: why"}, {0, "Error  0: why"}, {-2147467259, "Error -2147467259: why"}};
    for (const auto& [n, line] : rows)
        EXPECT_TRUE(fatal_text(n, "why").endsWith(line)) << n;
}

TEST_F(with_main, a_second_instance_says_so_and_touches_nothing) {
    load();
    env->writes.clear();
    env->boxes.answer(ans_ok);
    auto* second = new frmmain;
    second->Form_Load();
    EXPECT_EQ(env->terminations, std::vector<int>{0});
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text, "A previous instance of Pantrova\ris already running");
    EXPECT_EQ(env->boxes.shown[0].title, "Pantrova");
    EXPECT_TRUE(env->writes.empty());
    EXPECT_FALSE(splash_shown());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(conn_is_open()); // the running instance's connection is untouched
    delete second;
}

// The lock lies beside the database: a start from another desktop session or by another user
// (another runtime folder) on the same folder is a second instance all the same.
TEST_F(with_main, a_second_start_from_another_session_is_refused_too) {
    load();
    EXPECT_TRUE(
        instance_lock::lock_path(env->app_folder()).startsWith(env->app_folder() + "/ptdata/"));
    QTemporaryDir other_runtime;
    const QByteArray old_runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", other_runtime.path().toLocal8Bit());
    env->boxes.answer(ans_ok);
    auto* second = new frmmain;
    second->Form_Load();
    qputenv("XDG_RUNTIME_DIR", old_runtime);
    EXPECT_EQ(env->terminations, std::vector<int>{0});
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].text, "A previous instance of Pantrova\ris already running");
    delete second;
}

// The preference file at start: a read-only one stays as it is; the store's lock that a killed
// run left goes; one grown past what the program writes is trimmed to the program's sections.
TEST_F(with_main, the_start_tidies_the_preference_file_and_keeps_a_read_only_one) {
    const QString file = reg_file(pref_app);
    put("load", "load");
    put("alist", "2");
    make_aged("pntrva.ini.lock", 3600); // the store's lock, nobody holding it
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(junk());
    }
    ASSERT_GT(QFileInfo(file).size(), reg_file_limit);
    load();
    EXPECT_FALSE(QFile::exists(file + ".lock"));
    EXPECT_LT(QFileInfo(file).size(), 4096);
    EXPECT_EQ(pref("alist"), "2");
    EXPECT_FALSE(QSettings(file, QSettings::IniFormat).childGroups().contains("junk"));
    EXPECT_EQ(pref("noise"), "<missing>");

    // Read-only: a close stores nothing and the file stays read-only and as it was.
    restart_clean();
    const QFile::Permissions read_only = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(file, read_only));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    f.close();
    load();
    w->close();
    EXPECT_FALSE(QFile::permissions(file) &
                 (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content);
}

// Beside the preference file the start removes only what the store writes there: a new file under
// the store's own name that a run killed more than a minute ago left. The user's files stay,
// whatever their name (QSaveFile's shape of name included), and so does one a store may be
// writing right now.
TEST_F(with_main, the_start_removes_only_the_new_files_a_killed_store_left) {
    put("load", "load");
    struct row {
        const char* name;
        int age_s;
        bool kept;
    };
    const row rows[] = {
        {"pntrva.ini.backup", 3600, true},         {"pntrva.ini.orig01", 3600, true},
        {"pntrva.ini.old123", 3600, true},         {"pntrva.ini.AbC123", 3600, true},
        {".pntrva.ini.store-AbC123", 3600, false}, {".pntrva.ini.store-Xy9876", 0, true},
    };
    for (const row& r : rows)
        make_aged(r.name, r.age_s);
    load();
    const QString dir = QFileInfo(reg_file(pref_app)).absolutePath();
    for (const row& r : rows)
        EXPECT_EQ(QFile::exists(dir + "/" + r.name), r.kept) << r.name;
}

// The trim of a long preference file holds the store's lock and reads the file under it: a store
// of another process that lands just before the lock is taken is kept in the trimmed file.
TEST_F(with_main, the_start_trims_under_the_store_lock_and_keeps_a_store_just_before_it) {
    const QString file = reg_file(pref_app);
    ASSERT_TRUE(save_file(file, "[prefs]\nload=load\nalist=2\n" + junk()));
    ASSERT_GT(QFileInfo(file).size(), reg_file_limit);
    bool landed = false;
    set_file_lock_pause([&] {
        // The store's lock, not the instance lock the start takes before it. The other process
        // replaces the file as a store does.
        if (!QFile::exists(file + ".lock") || std::exchange(landed, true)) return;
        EXPECT_TRUE(save_file(file, "[prefs]\nload=load\nalist=2\ncolor=2\n" + junk(), nullptr,
                              new_name::own));
    });
    load();
    ASSERT_TRUE(landed);
    EXPECT_LT(QFileInfo(file).size(), 4096);
    EXPECT_EQ(pref("color"), "2");
    EXPECT_EQ(pref("alist"), "2");
}

// The start removes the store's lock only when nobody holds it: another process storing at that
// moment keeps it, and the lock goes on keeping others out.
TEST_F(with_main, the_start_leaves_a_store_lock_another_process_holds) {
    load(); // every first-run value stored: the next start has nothing to store
    restart_clean();
    const QString lock_file = reg_file(pref_app) + ".lock";
    file_lock other_process(lock_file);
    ASSERT_EQ(other_process.acquire(), 0);
    load();
    file_lock probe(lock_file);
    EXPECT_EQ(probe.acquire(), EWOULDBLOCK);
}

// A disk that fills while the program stores a view or closes: the preference file keeps all it
// held (no short or empty file takes its place), nothing is reported as stored, and the program
// goes on as with a read-only file. Once the disk has room, the same change is stored.
TEST_F(with_main, a_full_disk_leaves_the_preference_file_as_it_was) {
    set_reg(); // a normal file: every first-run value
    // Values that the close writes again differently, so that it stores something.
    put("fwidth", " " + QString::number(px_to_twx(1000)));
    put("fheight", " " + QString::number(px_to_twy(700)));
    put("wstate", "0");
    const QString file = reg_file(pref_app);
    const auto content = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QDir folder = QFileInfo(file).absoluteDir();
    // No room at all, and room for half of the new file.
    for (const bool half : {false, true}) {
        SCOPED_TRACE(half);
        load();
        env->writes.clear();
        const QByteArray before = content();
        const QStringList files_before = folder.entryList(QDir::Files | QDir::Hidden);
        set_disk_fault(env->config_folder(), ENOSPC, half ? before.size() / 2 : 0);
        ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
        EXPECT_TRUE(w->rtree().TreeView1->isVisible());
        ASSERT_TRUE(trigger_enabled(w->mnu_view_stock));
        EXPECT_TRUE(w->stock().TreeView1->isVisible());
        w->close();
        EXPECT_EQ(env->terminations.back(), 0);
        EXPECT_TRUE(env->boxes.shown.empty());
        EXPECT_EQ(env->writes.size(), 0u); // nothing reported as stored
        EXPECT_EQ(content(), before);
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), files_before);
        clear_disk_fault();
        restart_clean();
    }
    load();
    ASSERT_TRUE(trigger_enabled(w->mnu_view_rcp));
    EXPECT_EQ(pref("tv_view"), "0");
    w->close();
    EXPECT_EQ(pref("fwidth"), QString::number(px_to_twx(1000)));
    EXPECT_EQ(pref("load"), "load");
}

TEST_F(with_main, closing_stores_the_window_and_the_next_start_restores_it) {
    put("load", "load");
    put("wstate", "0");
    put("fwidth", "9600");
    put("fheight", "7200");
    put("seprtr", " 4020");
    put("font", "12");
    load();
    EXPECT_EQ(w->WindowState(), 0);
    EXPECT_EQ(w->Width(), 9600);
    EXPECT_EQ(w->Height(), 7200);
    EXPECT_EQ(tw_width(w->stock().TreeView1), 4020 - px_to_twx(7));
    EXPECT_EQ(tw_left(w->grid().Listview1), 4020 + px_to_twx(5));
    EXPECT_EQ(g().fnt_hld, 12);
    EXPECT_EQ(w->Toolbar1->tag(14), "DN");
    EXPECT_EQ(w->Toolbar1->tooltip(18), "Make size smaller");

    w->resize(700, 520);
    QApplication::processEvents();
    EXPECT_EQ(pref("fwidth"), " " + QString::number(w->Width())); // a resize keeps the sign blank
    EXPECT_EQ(pref("fheight"), " " + QString::number(w->Height()));
    g().tv_l_not_r = false;
    w->close();
    EXPECT_EQ(env->terminations, std::vector<int>{0});
    EXPECT_EQ(pref("fwidth"), QString::number(px_to_twx(700)));
    EXPECT_EQ(pref("wstate"), "0");
    EXPECT_EQ(pref("tv_view"), "0");
    EXPECT_EQ(pref("lv_view"), "1");
    EXPECT_FALSE(conn_is_open());
    const QString height = pref("fheight");
    delete w; // the process would end here, and its lock with it

    reset_app_state();
    open_conn(env->app_folder());
    load();
    EXPECT_EQ(w->Width(), px_to_twx(700));
    EXPECT_EQ(QString::number(w->Height()), height);
    EXPECT_FALSE(g().tv_l_not_r);
    EXPECT_EQ(g().fnt_hld, 12);
}

TEST_F(with_main, the_stored_window_state_is_restored) {
    for (const auto& [stored, state] :
         std::vector<std::pair<QString, int>>{{"0", 0}, {"2", 2}, {"7", 0}}) {
        put("load", "load");
        put("wstate", stored);
        load();
        EXPECT_EQ(w->WindowState(), state) << stored.toStdString();
        w->close();
        delete w;
        reset_app_state();
    }
}

TEST_F(with_main, preferences_are_read_as_the_start_up_reads_them) {
    struct row {
        const char* key;
        const char* value;
        std::function<bool()> check;
    };
    seed("INSERT INTO recipe_1 (key_id, r_name, r_body, cat) VALUES (5, '  Soup  ', ' ', '01')");
    const row rows[] = {
        {"s_all", "1", [] { return g().show_all; }},
        {"s_all", "true", [] { return !g().show_all; }},
        {"sort", "alpha", [] { return g().sort_alpha; }},
        {"sort", "ALPHA", [] { return !g().sort_alpha; }},
        {"sort_r", "alpha", [] { return g().sort_alpha_r; }},
        {"lv_view", "0", [] { return !g().lv_l_not_r; }},
        {"lv_view", "", [] { return !g().lv_l_not_r; }},
        {"lv_view", "2", [] { return !g().lv_l_not_r; }},
        {"lv_view", "1", [] { return g().lv_l_not_r; }},
        {"tv_view", "0", [] { return !g().tv_l_not_r; }},
        {"arcp", "0", [] { return g().arcp_name.isEmpty(); }},
        {"arcp", "9", [] { return g().arcp == 9 && g().arcp_name.isEmpty(); }},
        {"arcp", "5", [] { return g().arcp_name == "Soup"; }},
        {"font", "ten", [] { return g().fnt_hld == 0; }}, // not a number reads as 0
    };
    for (const row& r : rows) {
        put("load", "load");
        put(r.key, r.value);
        load();
        EXPECT_TRUE(r.check()) << r.key << "=" << r.value;
        w->close();
        delete w;
        reset_app_state();
        QFile::remove(reg_file(pref_app));
    }
}

TEST_F(with_main, unreadable_preferences_and_print_options_fall_back_to_their_defaults) {
    put("load", "load");
    put("sort", "by aisle", "reports");
    put("col_ct", "", "reports");
    // A value held as something other than one string cannot be read.
    QFile f(reg_file(pref_app));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\n[prefs]\nfont=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\ncolor=1, 2\n");
    f.close();
    load(); // no fatal box: none is scripted
    const print_options o = read_print_options();
    EXPECT_EQ(o.order, 1);
    EXPECT_EQ(o.columns, 2);
    EXPECT_TRUE(o.buy_it_only);
    EXPECT_EQ(g().fnt_hld, 9);
    EXPECT_EQ(g().page_color, 3);
}

TEST_F(with_main, every_picture_only_control_has_a_name_for_a_reader) {
    load();
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (!l->text().isEmpty()) continue;
        const bool picture = !l->pixmap().isNull();
        if (!picture) continue;
        EXPECT_FALSE(l->accessibleName().isEmpty()) << l->objectName().toStdString();
    }
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        // Qt's own parts of its views are named by Qt; hidden separators are not read.
        if (b->objectName().startsWith("qt_") ||
            qobject_cast<QAbstractItemView*>(b->parentWidget()) || !b->isVisibleTo(w))
            continue;
        EXPECT_FALSE(b->text().isEmpty() && b->accessibleName().isEmpty() && b->toolTip().isEmpty())
            << b->metaObject()->className() << " " << b->objectName().toStdString();
    }
}

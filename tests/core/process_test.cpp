// The program run as a process of its own: what only a real end of the process shows.
#include "support/test_support.h"

#include "app/frmmain.h"
#include "app/startup.h"
#include "core/prefs.h"
#include "core/settings.h"
#include "platform/instance_lock.h"
#include "platform/save_file.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <cerrno>
#include <csignal>

using namespace pt;
using namespace pt::test;

namespace {
QString stored(const char* key) {
    return reg_read(pref_app, "prefs", key, "<missing>");
}
} // namespace

TEST(program, a_termination_signal_closes_the_window_as_its_close_box_does) {
    app_env env(true, false);
    set_reg();
    // Values a close writes differently: without the blank, and in whole pixels.
    for (const auto& [key, value] : {std::pair{"wstate", " 0"},
                                     {"fwidth", "9601"},
                                     {"fheight", "7201"},
                                     {"tv_view", " 0"},
                                     {"lv_view", " 1"}})
        reg_write(pref_app, "prefs", key, value);
    const QString lock = instance_lock::lock_path(env.app_folder());

    QProcess p; // PANTROVA_HOME and XDG_CONFIG_HOME are the fixture's
    p.start(QStringLiteral(PT_PROGRAM), {});
    ASSERT_TRUE(p.waitForStarted(10000));
    for (int i = 0; i < 400 && !QFile::exists(lock); ++i)
        QTest::qWait(25);
    ASSERT_TRUE(QFile::exists(lock)) << "the program did not start";
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(20000)) << "the program did not end";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    EXPECT_EQ(stored("wstate"), "0");
    EXPECT_EQ(stored("fwidth"), "9600");
    EXPECT_NEAR(pref_number(stored("fheight")), 7201, 15);
    EXPECT_FALSE(stored("fheight").startsWith(' '));
    EXPECT_EQ(stored("tv_view"), "0");
    EXPECT_EQ(stored("lv_view"), "1");
    // The end of the process took the instance lock with it.
    EXPECT_FALSE(QFile::exists(lock));
}

// "Already running" means a live process holds the lock, whatever the folder can take besides;
// the lock it leaves at its end is no obstacle to the next start.
TEST(program, a_start_while_the_program_runs_says_so_and_after_its_end_goes_through) {
    app_env env(true, false);
    set_reg();
    const QString lock = instance_lock::lock_path(env.app_folder());
    QProcess p;
    p.start(QStringLiteral(PT_PROGRAM), {});
    ASSERT_TRUE(p.waitForStarted(10000));
    for (int i = 0; i < 400 && !QFile::exists(lock); ++i)
        QTest::qWait(25);
    ASSERT_TRUE(QFile::exists(lock)) << "the program did not start";

    for (const int fault : {0, EROFS, ENOSPC}) {
        SCOPED_TRACE(fault);
        if (fault) set_disk_fault(env.app_folder() + "/ptdata", fault);
        env.boxes.answer(ans_ok);
        load_main_window();
        ASSERT_EQ(env.boxes.shown.size(), 1u);
        EXPECT_EQ(env.boxes.shown[0].text, "A previous instance of Pantrova\ris already running");
        EXPECT_EQ(env.terminations, std::vector<int>{0});
        env.boxes.shown.clear();
        env.terminations.clear();
        clear_disk_fault();
    }

    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(20000)) << "the program did not end";
    load_main_window();
    EXPECT_TRUE(env.boxes.shown.empty());
    EXPECT_TRUE(env.terminations.empty());
    EXPECT_NE(main_window(), nullptr);
}

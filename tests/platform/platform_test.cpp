#include "support/test_support.h"

#include "platform/boxes.h"
#include "platform/file_lock.h"
#include "platform/guards.h"
#include "platform/instance_lock.h"
#include "platform/save_file.h"
#include "platform/terminator.h"
#include "platform/twips.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <gtest/gtest-spi.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace pt;
using namespace pt::test;

TEST_F(with_app, a_real_button_asks_and_the_script_answers) {
    QPushButton button("Delete");
    QLabel result;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        const int a =
            msg_box("Are you sure you want to \rdelete it?", yes_no, exclamation, "Warning");
        result.setText(a == ans_yes ? "deleted" : "kept");
    });
    button.show();
    env->boxes.answer(ans_yes);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(result.text(), "deleted");
    ASSERT_EQ(env->boxes.shown.size(), 1u);
    EXPECT_EQ(env->boxes.shown[0].title, "Warning");
    EXPECT_EQ(env->boxes.shown[0].text, "Are you sure you want to \rdelete it?");
    EXPECT_EQ(env->boxes.shown[0].buttons, yes_no);
    EXPECT_EQ(env->boxes.shown[0].icon, exclamation);

    env->boxes.type("Weekly");
    EXPECT_EQ(input_box("Name the list", "New list"), "Weekly");
    env->boxes.type("");
    EXPECT_EQ(input_box("Name the list", "New list"), "");
}

TEST_F(with_app, enter_on_a_real_box_presses_its_default_button) {
    set_box_responder({}); // the real boxes, answered by the keyboard
    // Enter is pressed on each box as soon as its own loop runs.
    struct enter_on_show : QObject {
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show)
                if (auto* box = qobject_cast<QMessageBox*>(o))
                    QMetaObject::invokeMethod(
                        box, [box] { QTest::keyClick(box, Qt::Key_Return); }, Qt::QueuedConnection);
            return false;
        }
    } enter;
    qApp->installEventFilter(&enter);
    EXPECT_EQ(msg_box("Add another?", yes_no, question, "Question"), ans_yes);
    EXPECT_EQ(msg_box("Add another?", yes_no, question, "Question", nullptr, default_button2),
              ans_no);
    EXPECT_EQ(msg_box("Go on?", ok_cancel, question, "Question", nullptr, default_button2),
              ans_cancel);
    // A default beyond the buttons there are is the first.
    EXPECT_EQ(msg_box("Go on?", ok_cancel, question, "Question", nullptr, default_button3), ans_ok);
    // What a script's Enter gives is the same.
    EXPECT_EQ(default_answer({box_record::message,
                              "Question",
                              "Add another?",
                              yes_no,
                              question,
                              {},
                              default_button2}),
              ans_no);
    qApp->removeEventFilter(&enter);
}

TEST_F(with_app, an_unanswered_box_fails_the_case) {
    // The failure is expected here; EXPECT_NONFATAL_FAILURE checks it is raised with the box's
    // text.
    EXPECT_NONFATAL_FAILURE(msg_box("Stock item not found", ok_only, no_icon, "Info"),
                            "Stock item not found");
}

TEST_F(with_app, twip_geometry_keeps_what_was_set) {
    QWidget parent;
    QWidget child(&parent);
    set_tw_geometry(&child, 4005, 300, 3009, 17);
    EXPECT_EQ(tw_left(&child), 4005);
    EXPECT_EQ(tw_width(&child), 3009);
    EXPECT_EQ(tw_height(&child), 17);
    EXPECT_EQ(child.x(), 267);
    EXPECT_EQ(child.width(), 201); // 200.6 pixels
    set_tw_width(&child, -40);     // never a negative size
    EXPECT_EQ(tw_width(&child), 0);
    // Wider than 16-bit twips works.
    set_tw_width(&child, 40000);
    EXPECT_EQ(tw_width(&child), 40000);
    // Moved by other means: read from the widget.
    child.move(10, 10);
    EXPECT_EQ(tw_left(&child), 150);

    line_ctl line(&parent);
    line.set_X1(150);
    line.set_X2(150);
    line.set_Y1(0);
    line.set_Y2(3000);
    EXPECT_EQ(line.Y2(), 3000);
    EXPECT_EQ(line.geometry(), QRect(10, 0, 1, 201));
}

TEST(round_even, halves_go_to_the_even_neighbour) {
    const std::pair<double, long> rows[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.6, 3}};
    for (const auto& [v, r] : rows)
        EXPECT_EQ(round_even(v), r) << v;
    EXPECT_EQ(to_int16(40000), 32767);
    EXPECT_EQ(to_int16(-40000), -32768);
    EXPECT_EQ(to_int16(4.5), 4);
}

TEST_F(with_app, one_instance_per_application_folder) {
    instance_lock first(env->app_folder());
    ASSERT_EQ(first.acquire(), instance_lock::taken);
    instance_lock second(env->app_folder());
    EXPECT_EQ(second.acquire(), instance_lock::held);
    QTemporaryDir other;
    instance_lock elsewhere(other.path());
    EXPECT_EQ(elsewhere.acquire(), instance_lock::taken);

    // The same folder through a link, a relative path or a trailing dot is the same lock.
    QTemporaryDir links;
    const QString link = links.filePath("home");
    ASSERT_TRUE(QFile::link(env->app_folder(), link));
    const QString relative = QDir::current().relativeFilePath(env->app_folder());
    for (const QString& path : {link, relative, env->app_folder() + "/.", link + "/"}) {
        instance_lock again(path);
        EXPECT_EQ(again.acquire(), instance_lock::held) << path.toStdString();
    }
    // Released, the next one takes it.
    first.release();
    EXPECT_EQ(second.acquire(), instance_lock::taken);
}

TEST_F(with_app, a_lock_left_by_a_process_that_is_gone_is_taken_over) {
    // A run in a PID namespace gets the process id of the run before it: its lock file names a
    // live process (this one) that no longer holds it.
    const QString path = instance_lock::lock_path(env->app_folder());
    QByteArray left;
    {
        QLockFile earlier(path);
        ASSERT_TRUE(earlier.tryLock(0));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        left = f.readAll();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(left);
    f.close();
    ASSERT_TRUE(left.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));

    instance_lock next(env->app_folder());
    EXPECT_EQ(next.acquire(), instance_lock::taken);
    next.release();
    EXPECT_FALSE(QFile::exists(path));
}

// A lock that another user's killed run left, a file this user may not write, is taken over as
// it stands and held (a second start is refused), and let go as any other.
TEST_F(with_app, a_lock_another_user_left_is_taken_over) {
    const QString folder = env->app_folder();
    const QString path = instance_lock::lock_path(folder);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("999999\nPantrova\nhost\n");
    }
    const int results = as_user_who_cannot_write(path, [&folder] {
        instance_lock next(folder), second(folder);
        const int taken = next.acquire();
        return taken * 10 + second.acquire();
    });
    EXPECT_EQ(results, instance_lock::taken * 10 + instance_lock::held);
    EXPECT_FALSE(QFile::exists(path));
    instance_lock after(folder);
    EXPECT_EQ(after.acquire(), instance_lock::taken);
}

// Lock files are readable by every user whatever the umask of the run that made them: under umask
// 077, another user's start finds the lock of a live run held, and takes over the one a killed run
// left (and holds it: a second start is refused).
TEST_F(with_app, a_lock_made_under_umask_077_is_held_and_taken_over_for_another_user) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's process takes root to start";
    const QString folder = env->app_folder();
    open_folder_to_others(folder + "/ptdata");
    const umask_set private_files(077);
    // A start that ends as a killed one does, never letting go of what it took.
    const auto start = [&folder](bool other_user) {
        return in_child_process(
            [&folder] {
                const int first = (new instance_lock(folder))->acquire();
                return first * 10 + (new instance_lock(folder))->acquire();
            },
            other_user);
    };
    {
        instance_lock running(folder);
        ASSERT_EQ(running.acquire(), instance_lock::taken);
        EXPECT_EQ(start(true), instance_lock::held * 10 + instance_lock::held);
    }
    ASSERT_EQ(start(false), instance_lock::taken * 10 + instance_lock::held); // then killed
    ASSERT_TRUE(QFile::exists(instance_lock::lock_path(folder)));
    EXPECT_EQ(start(true), instance_lock::taken * 10 + instance_lock::held);
}

// A lock file another user left that this user may neither write nor read (not one the program
// makes) is named with its owner: the folder, which takes files, is not blamed.
TEST_F(with_app, a_lock_file_another_user_may_not_open_is_named_with_its_owner) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's process takes root to start";
    const QString folder = env->app_folder();
    const QString path = instance_lock::lock_path(folder);
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    open_folder_to_others(folder + "/ptdata");
    const QString expected = QStringLiteral("The lock file %1 belongs to root and cannot be "
                                            "opened: this user may neither write nor read it")
                                 .arg(QDir::toNativeSeparators(path));
    EXPECT_EQ(in_child_process(
                  [&] {
                      instance_lock next(folder);
                      if (next.acquire() == instance_lock::refused && next.refusal() == expected)
                          return 0;
                      std::fprintf(stderr, "refusal: %s\n", qPrintable(next.refusal()));
                      return 1;
                  },
                  true),
              0);
    EXPECT_TRUE(QFile::exists(path));
}

// However often other processes replace the lock file while a lock is waited for, it is taken
// before the wait is over, and what it holds is what the path names. Without a wait, a path that
// changes at every round is taken for one that others hold.
TEST_F(with_app, a_lock_waited_for_is_taken_however_often_its_file_is_replaced) {
    const QString path = env->app_folder() + "/ptdata/any.lock";
    replace_lock_file_at_pauses(path, 15);
    file_lock waited(path);
    ASSERT_EQ(waited.acquire(2000), 0);
    file_lock other(path);
    EXPECT_EQ(other.acquire(), EWOULDBLOCK);
    waited.release();
    replace_lock_file_at_pauses(path, 15);
    EXPECT_EQ(other.acquire(), EWOULDBLOCK);
}

// One holder whatever the timing. A start that opened the lock file just before its holder let
// go of it (and removed it), while a third start took the lock, does not take it too; one that
// opened the file another start had just made finds it locked by that one.
TEST_F(with_app, two_starts_never_both_hold_the_lock) {
    const QString folder = env->app_folder();
    struct pause_guard {
        ~pause_guard() { set_file_lock_pause(nullptr); }
    } unpause;
    {
        instance_lock first(folder), second(folder), third(folder);
        ASSERT_EQ(first.acquire(), instance_lock::taken);
        bool paused = false;
        set_file_lock_pause([&] {
            if (std::exchange(paused, true)) return;
            first.release();
            EXPECT_EQ(third.acquire(), instance_lock::taken);
        });
        EXPECT_EQ(second.acquire(), instance_lock::held);
        ASSERT_TRUE(paused);
        third.release();
        set_file_lock_pause(nullptr);
        EXPECT_EQ(second.acquire(), instance_lock::taken);
    }
    {
        instance_lock made(folder), opened_meanwhile(folder);
        bool paused = false;
        set_file_lock_pause([&] {
            if (std::exchange(paused, true)) return;
            EXPECT_EQ(opened_meanwhile.acquire(), instance_lock::taken);
        });
        EXPECT_EQ(made.acquire(), instance_lock::held);
        ASSERT_TRUE(paused);
    }
}

// A new file that the disk cannot take whole leaves the old one as it was and no new file
// beside it, whatever the new file's name: a real limit of the file's size (EFBIG), a disk that
// fills part-way, and a file system that reports at the flush what it could not write.
TEST_F(with_app, a_file_the_disk_cannot_take_whole_leaves_the_old_one) {
    const QDir dir(env->app_folder());
    const QString file = dir.filePath("list.rtf");
    const QByteArray old_text = "{\\rtf1 old}\n";
    const QByteArray new_text(4096, 'x'); // small enough for a write buffer to hold it whole
    const auto content = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QStringList before = [&] {
        EXPECT_TRUE(save_file(file, old_text));
        return dir.entryList(QDir::Files | QDir::Hidden);
    }();
    struct case_t {
        const char* name;
        std::function<bool(new_name)> save;
    };
    const case_t cases[] = {
        {"past the size limit",
         [&](new_name name) {
             rlimit old_limit = {};
             getrlimit(RLIMIT_FSIZE, &old_limit);
             const auto old_signal = std::signal(SIGXFSZ, SIG_IGN);
             const rlimit limit = {1024, old_limit.rlim_max};
             setrlimit(RLIMIT_FSIZE, &limit);
             const bool saved = save_file(file, new_text, nullptr, name);
             setrlimit(RLIMIT_FSIZE, &old_limit);
             std::signal(SIGXFSZ, old_signal);
             return saved;
         }},
        {"full part-way",
         [&](new_name name) {
             set_disk_fault(dir.path(), ENOSPC, 100);
             return save_file(file, new_text, nullptr, name);
         }},
        {"an error at the flush",
         [&](new_name name) {
             set_disk_fault(dir.path(), EIO, 0, fault_at::flush);
             return save_file(file, new_text, nullptr, name);
         }},
    };
    for (const new_name name : {new_name::qt, new_name::own}) {
        for (const case_t& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(name == new_name::own ? "own name" : "QSaveFile's name");
            EXPECT_FALSE(c.save(name));
            clear_disk_fault();
            EXPECT_EQ(content(), old_text);
            EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), before);
        }
    }
    for (const new_name name : {new_name::own, new_name::qt}) {
        const QByteArray text = new_text + (name == new_name::own ? "own" : "qt");
        EXPECT_TRUE(save_file(file, text, nullptr, name));
        EXPECT_EQ(content(), text);
        EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), before);
    }
}

// A file saved under the program's own new name is what QSaveFile makes: made anew, it has the
// permissions the umask gives; an old one keeps its own; one this user may not write is not
// replaced.
TEST_F(with_app, a_file_saved_under_its_own_new_name_keeps_what_qsavefile_keeps) {
    const QDir dir(env->app_folder());
    const auto mode_of = [](const QString& file) {
        struct stat st = {};
        ::stat(QFile::encodeName(file).constData(), &st);
        return st.st_mode & 07777;
    };
    {
        const umask_set group_reads(027);
        for (const new_name name : {new_name::qt, new_name::own}) {
            const QString file = dir.filePath(QStringLiteral("new%1.rtf").arg(int(name)));
            ASSERT_TRUE(save_file(file, "made", nullptr, name));
            EXPECT_EQ(mode_of(file), 0640u) << int(name);
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0604), 0);
            ASSERT_TRUE(save_file(file, "again", nullptr, name));
            EXPECT_EQ(mode_of(file), 0604u) << int(name);
        }
    }
    const QString file = dir.filePath("list.rtf");
    ASSERT_TRUE(save_file(file, "old"));
    EXPECT_EQ(as_user_who_cannot_write(
                  file, [&file] { return int(save_file(file, "new", nullptr, new_name::own)); }),
              0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
}

TEST_F(with_app, the_terminator_and_the_desktop_are_replaced_in_tests) {
    end_program(3); // recorded; the process goes on
    EXPECT_EQ(env->terminations, std::vector<int>{3});
    int failures = 0;
    desktop().open(env->app_folder() + "/list.rtf", [&failures] { ++failures; });
    desktop().compose_mail("Weekly list", "milk\neggs", [&failures] { ++failures; });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(env->desk->opened, QStringList{env->app_folder() + "/list.rtf"});
    ASSERT_EQ(env->desk->mails.size(), 1u);
    EXPECT_EQ(env->desk->mails[0].body, "milk\neggs");
    // A job is a PDF in the application folder, kept once the printer took it.
    print_start job = desktop().start_print("Weekly list");
    ASSERT_EQ(job.state, printer_state::ready);
    QPainter p(&job.job->pages());
    p.drawText(QPointF(100, 100), "milk");
    ASSERT_TRUE(p.end());
    EXPECT_TRUE(job.job->submit());
    ASSERT_EQ(env->desk->printed.size(), 1);
    EXPECT_TRUE(env->desk->printed[0].startsWith(env->app_folder() + "/"));
    EXPECT_TRUE(QFile::exists(env->desk->printed[0]));
}

TEST_F(with_app, guards_restore_on_scope_end) {
    QWidget w;
    {
        redraw_lock lock(&w);
        EXPECT_FALSE(w.updatesEnabled());
        { redraw_lock nested(&w); }
        EXPECT_FALSE(w.updatesEnabled()); // the outer lock still holds
    }
    EXPECT_TRUE(w.updatesEnabled());
    // A child locked while its window is locked draws again once both locks end.
    QWidget child(&w);
    {
        redraw_lock outer(&w);
        redraw_lock inner(&child);
    }
    EXPECT_TRUE(child.updatesEnabled());
    {
        hourglass h;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

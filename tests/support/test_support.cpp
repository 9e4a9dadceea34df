#include "test_support.h"

#include "modal_windows.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "core/settings.h"
#include "platform/file_lock.h"
#include "platform/save_file.h"
#include "platform/terminator.h"
#include "platform/twips.h"
#include "schema/schema_loader.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <grp.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pt::test {

// An answer of 0 means the box's default button, so answer(0) does the same as press_enter.
void scripted_boxes::answer(int a) {
    script_.push_back({false, a, {}});
}
void scripted_boxes::press_enter() {
    script_.push_back({false, 0, {}});
}
// Pushed as a message step with answer 0; respond sees while_up set and shows the box for real
// instead of returning the answer.
void scripted_boxes::show_while(std::function<void()> while_up) {
    script_.push_back({false, 0, {}, std::move(while_up)});
}
// Its answer stays 0; respond gives it back unchanged with the text, since the default-button rule
// applies only to message boxes.
void scripted_boxes::type(const QString& t) {
    script_.push_back({true, 0, t});
}

namespace {
// The box's stand-in while the activation has not come back from it.
QPointer<QWidget> late_stand_in;
} // namespace

bool scripted_boxes::activation_back(int timeout_ms) const {
    return QTest::qWaitFor([] { return !late_stand_in; }, timeout_ms);
}

// The responder is cleared so that msg_box does not come back into respond but shows a real box,
// and leave_boxes_up keeps the window script from failing it as a stray; both are restored once
// the box has given its answer.
int scripted_boxes::shown_for_real(const box_record& box, const std::function<void()>& while_up) {
    set_box_responder({});
    leave_boxes_up(true);
    // A zero timer fires only once the box's own modal loop is running, so while_up acts on the
    // box while it is up.
    QTimer::singleShot(0, [while_up] {
        auto* up = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        EXPECT_TRUE(up && QTest::qWaitForWindowActive(up)) << "the box is not up";
        while_up();
        QApplication::processEvents();
        // A box that while_up closed is no longer the active modal widget, so Esc goes only to one
        // still up.
        if (QPointer<QMessageBox> still =
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            QTest::keyClick(still, Qt::Key_Escape);
    });
    const int answer =
        msg_box(box.text, box.buttons, box.icon, box.title, nullptr, box.default_button);
    leave_boxes_up(false);
    set_box_responder([this](const box_record& b) { return respond(b); });
    return answer;
}

box_reply scripted_boxes::respond(const box_record& box) {
    shown.push_back(box);
    // Worked out before the step is taken: true for press_enter and also for show_while steps,
    // both message steps with answer 0.
    const bool by_enter = !script_.empty() && !script_.front().input && script_.front().answer == 0;
    // A box shown while another is up finds the activation gone already, as does one shown
    // before the activation came back from the last.
    static int up = 0;
    if (take_activation && activation_back_late && up == 0 && !late_stand_in) {
        const QPointer<QWidget> was_active = QApplication::activeWindow();
        auto* stand_in = new QWidget;
        stand_in->setWindowTitle(box.title);
        stand_in->show();
        stand_in->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(stand_in)) << "the box did not take the activation";
        late_stand_in = stand_in;
        // The box is gone when this returns; the window manager gives the activation back a
        // moment later, after what the program does next, and the key that answered the box is
        // let go where the focus then is.
        QTimer::singleShot(40, [stand_in = QPointer<QWidget>(stand_in), was_active, by_enter] {
            delete stand_in.data();
            if (!was_active) return;
            was_active->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(was_active));
            if (by_enter && QApplication::focusWidget())
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        });
    } else if (take_activation && up == 0 && !late_stand_in) {
        // Waiting for activation processes events, so a box the program shows meanwhile comes back
        // here and sees up > 0.
        ++up;
        const QPointer<QWidget> was_active = QApplication::activeWindow();
        {
            // A stack widget: leaving the braces destroys it, which stands for the box closing.
            QWidget stand_in;
            stand_in.setWindowTitle(box.title);
            stand_in.show();
            stand_in.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&stand_in))
                << "the box did not take the activation";
        }
        // Closed, it hands the activation back.
        if (was_active) {
            was_active->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(was_active));
        }
        --up;
    }
    const bool input = box.kind == box_record::input;
    // A missing or wrong-kind step is not consumed; the reply is No for a yes/no box and Cancel
    // otherwise, so the program takes its refusal path.
    if (script_.empty() || script_.front().input != input) {
        ADD_FAILURE() << "unanswered " << (input ? "input" : "message") << " box \""
                      << box.title.toStdString() << "\": " << box.text.toStdString();
        return box_reply{box.buttons == yes_no ? ans_no : ans_cancel, QString()};
    }
    // Copied before pop_front, which destroys the front element.
    const step s = script_.front();
    script_.pop_front();
    if (s.while_up) return box_reply{shown_for_real(box, s.while_up), {}};
    // For a message box, answer 0 becomes the box's default through default_answer; an input box
    // returns the step's answer and text as they are.
    return box_reply{input || s.answer != 0 ? s.answer : default_answer(box), s.text};
}

void install_idle_desktop() {
    auto idle = std::make_shared<recording_desktop>();
    idle->printer = printer_state::none;
    set_desktop(idle);
}

// The environment values are saved before anything is overridden so the destructor can put them
// back; 15 twips per pixel gives 1440 / 15 = 96 pixels per inch. A database that cannot be made
// fails the case but the constructor goes on, and the connection opens only when one was made.
app_env::app_env(bool with_database, bool open_connection) {
    old_home_ = qgetenv("PANTROVA_HOME");
    old_config_ = qgetenv("XDG_CONFIG_HOME");
    // The queue the shell names for printing is the machine's, not the case's.
    for (const char* v : {"LPDEST", "PRINTER"}) {
        old_printer_.emplace_back(v, qgetenv(v));
        qunsetenv(v);
    }
    qputenv("PANTROVA_HOME", app_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    set_twips_per_pixel(15.0, 15.0);
    reset_app_state();
    if (with_database) {
        QDir(app_.path()).mkpath("ptdata");
        QString error;
        if (!make_database(QStringLiteral(PT_SCHEMA_FILE), db_file(), &error))
            ADD_FAILURE() << "fixture database: " << error.toStdString();
        if (open_connection) open_conn(app_.path());
    }
    // These hooks capture this, so the destructor must remove each of them before the object's
    // members go.
    set_box_responder([this](const box_record& b) { return boxes.respond(b); });
    desk = std::make_shared<recording_desktop>(app_.path());
    set_desktop(desk);
    set_reg_observer([this](const QString& section, const QString& key, const QString& value) {
        writes.push_back({section, key, value});
    });
    set_terminator([this](int code) { terminations.push_back(code); });
}

// Windows are deleted first, while the connection and hooks they may use still exist; the
// temporary folders are removed only afterwards, when the members are destroyed.
app_env::~app_env() {
    delete_windows(); // the windows of the case go before its folder does
    close_conn();
    set_box_responder({});
    set_reg_observer(nullptr);
    install_idle_desktop();
    set_terminator({});
    set_twips_per_pixel(0, 0);
    // Checked after the hooks are gone, so nothing can use an answer between the check and the end
    // of the case.
    EXPECT_EQ(boxes.pending(), 0u) << "scripted box answers left unused";
    EXPECT_EQ(windows_pending(), std::vector<std::string>{}) << "windows answered but never opened";
    forget_windows();
    fail_statement(0);
    clear_disk_fault();
    set_file_lock_pause(nullptr);
    fail_writes(std::nullopt);
    set_clock({});
    // A saved value that is null is unset again; any other is put back.
    for (const auto& [v, value] : old_printer_)
        if (value.isNull())
            qunsetenv(v);
        else
            qputenv(v, value);
    // An empty saved value is treated as unset, so a variable that was set but empty ends unset.
    qputenv("PANTROVA_HOME", old_home_);
    qputenv("XDG_CONFIG_HOME", old_config_);
    if (old_home_.isEmpty()) qunsetenv("PANTROVA_HOME");
    if (old_config_.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
}

// Pointers are gathered first because deleting one window can delete others it owns; their
// QPointers then read null and deleting null does nothing.
void delete_windows() {
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.emplace_back(w);
    for (auto& w : windows)
        delete w.data();
    QApplication::processEvents();
}

void seed(const QString& sql, std::initializer_list<QVariant> binds) {
    run(sql, binds);
}

// Empty table: empty vector.
std::vector<int> keys_of(const QString& table) {
    std::vector<int> keys;
    QSqlQuery q = run("SELECT key_id FROM " + table + " ORDER BY key_id");
    while (q.next())
        keys.push_back(q.value(0).toInt());
    return keys;
}

// A row with key 3 and a NULL second column, asked for "key_id, name", reads {"3", "<null>"}.
table_rows rows_of(const QString& table, const QStringList& columns) {
    EXPECT_TRUE(is_table_name(table)) << table.toStdString();
    table_rows rows;
    QSqlQuery q = run("SELECT " + columns.join(", ") + " FROM " + table + " ORDER BY key_id");
    while (q.next()) {
        std::vector<QString> row;
        for (int c = 0; c < columns.size(); ++c)
            row.push_back(q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Marker texts instead of an empty string make a missing table or cell show in the failed
// comparison.
QString read_cell(QWidget* view, int r, int c) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    if (!table || !table->tableInterface()) return QStringLiteral("<no table>");
    QAccessibleInterface* cell = table->tableInterface()->cellAt(r, c);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
}

// "ab" becomes a, SOH, b, BEL followed by tab, ESC, DEL, NEL; an empty text gives all six, and
// characters after the sixth get none.
QString with_controls(const QString& text) {
    const QChar controls[] = {QChar(0x01), QChar(0x07), QChar('\t'),
                              QChar(0x1b), QChar(0x7f), QChar(0x85)};
    QString laced;
    size_t k = 0;
    for (QChar c : text) {
        laced += c;
        if (k < std::size(controls)) laced += controls[k++];
    }
    while (k < std::size(controls))
        laced += controls[k++];
    return laced;
}

// selectAll makes the paste replace the whole text rather than insert at the caret.
void paste_into(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void fix_now(const QDateTime& t) {
    set_clock([t] { return t; });
}

namespace {
// A file with content in the other folder, for a link to name: its path, or none when it could
// not be made.
QString kept_file(const QString& elsewhere) {
    // 14 is the length of the line written; a short write or failed flush gives an empty path,
    // which the callers take as failure.
    const QString target = elsewhere + "/kept.txt";
    QFile f(target);
    return f.open(QIODevice::WriteOnly) && f.write("kept as it is\n") == 14 && f.flush()
               ? target
               : QString();
}
} // namespace

// Built once and kept for the whole program; each make returns false when the file could not be
// laid.
const std::vector<foreign_file>& foreign_files() {
    static const std::vector<foreign_file> files = {
        {"a link to a file with content",
         [](const QString& path, const QString& elsewhere) {
             const QString target = kept_file(elsewhere);
             return !target.isEmpty() && QFile::link(target, path);
         }},
        {"a link to nothing",
         [](const QString& path, const QString& elsewhere) {
             // The target is never created, so the link dangles.
             return QFile::link(elsewhere + "/absent.lock", path);
         }},
        {"a FIFO",
         [](const QString& path, const QString&) {
             // The process umask still applies to mode 0666.
             return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
         }},
        {"a hard link to a file with content",
         [](const QString& path, const QString& elsewhere) {
             const QString target = kept_file(elsewhere);
             // The hard link shares the target's inode, so the path holds content that lives in
             // the other folder.
             return !target.isEmpty() && ::link(QFile::encodeName(target).constData(),
                                                QFile::encodeName(path).constData()) == 0;
         }},
    };
    return files;
}

// lstat does not follow a link, so a link shows its own mode and inode; the mode is printed in
// octal, and the target is empty for anything that is not a link.
QString lay_of(const QString& path, const QString& folder) {
    struct stat st = {};
    QString lay = ::lstat(QFile::encodeName(path).constData(), &st) == 0
                      ? QStringLiteral("mode %1 inode %2 -> %3\n")
                            .arg(st.st_mode, 0, 8)
                            .arg(st.st_ino)
                            .arg(QFileInfo(path).symLinkTarget())
                      : QStringLiteral("nothing\n");
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(f.absoluteFilePath());
        // An entry that cannot be opened shows "?" as its bytes.
        lay += f.fileName() + ": " +
               QString::fromUtf8(file.open(QIODevice::ReadOnly) ? file.readAll() : "?") + '\n';
    }
    return lay;
}

int as_user_who_cannot_write(const QString& file, const std::function<int()>& f) {
    const QByteArray name = QFile::encodeName(file);
    // Without root, only taking the write bit away is possible, and f runs in this process.
    if (::geteuid() != 0) {
        EXPECT_EQ(::chmod(name.constData(), 0444), 0);
        return f();
    }
    // As root, the file is made root's with mode 0644, so the child that has given up root can
    // read but not write it.
    open_folder_to_others(QFileInfo(file).absolutePath());
    EXPECT_EQ(::chown(name.constData(), 0, 0), 0);
    EXPECT_EQ(::chmod(name.constData(), 0644), 0);
    return in_child_process(f, true);
}

// Canonical paths make the comparison with the temporary folder hold when a path goes through a
// link. With top /tmp and folder /tmp/a/b, b becomes 0777, a 0755, and the loop stops at /tmp
// itself, which is left as it is.
void open_folder_to_others(const QString& folder) {
    // The folder takes another user's changes; those above it let that user through.
    const QString top = QFileInfo(QDir::tempPath()).canonicalFilePath();
    QString dir = QFileInfo(folder).canonicalFilePath();
    EXPECT_EQ(::chmod(QFile::encodeName(dir).constData(), 0777), 0);
    for (dir = QFileInfo(dir).absolutePath(); dir.startsWith(top + '/');
         dir = QFileInfo(dir).absolutePath())
        EXPECT_EQ(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
}

// The child drops supplementary groups and the group before the user, because once the user is
// changed it may no longer change groups; 254 means one of those calls failed and 253 that f
// threw.
int in_child_process(const std::function<int()>& f, bool other_user) {
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 254; // could not become the other user
        if (!other_user ||
            (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0)) {
            try {
                code = f();
            } catch (...) {
                code = 253;
            }
        }
        ::_exit(code); // nothing of this process's own ending runs twice
    }
    int status = 0;
    // A fork that failed, a wait that failed or a child ended by a signal gives -1; otherwise only
    // the low eight bits of the exit code come back, hence 0 to 255.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << "the child process did not end by itself";
        return -1;
    }
    return WEXITSTATUS(status);
}

// The counter is shared so every copy of the hook counts down the same rounds; a times of 0 or
// less leaves the file alone. Removing and making the file again puts a new inode at the same
// path.
void replace_lock_file_at_pauses(const QString& path, int times) {
    auto left = std::make_shared<int>(times);
    set_file_lock_pause([path, left] {
        if (*left <= 0) return;
        --*left;
        QFile::remove(path);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << "the lock file was not made again";
    });
}

// Shared by the test's thread and the holder's thread; the three flags are read and written only
// under m.
struct outside_lock::state {
    std::mutex m;
    std::condition_variable cv;
    bool held = false, let_go = false, failed = false;
    std::thread thread;
};

outside_lock::outside_lock(const QString& db_file, int release_after_ms, held kind,
                           const QStringList& changes)
    : s_(std::make_unique<state>()) {
    // A numbered connection name lets several outside locks exist at once, each connection used
    // only in the thread that made it.
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("outside-%1").arg(++serial);
    state* st = s_.get();
    const char* begin = kind == held::readers_too ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
    st->thread = std::thread([st, name, db_file, release_after_ms, begin, changes] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
            db.setDatabaseName(db_file);
            QSqlQuery q(db);
            bool ok = db.open() && q.exec(begin);
            for (const QString& sql : changes)
                ok = ok && q.exec(sql);
            {
                std::unique_lock l(st->m);
                // held is set even when the lock or a change failed, so the constructor never
                // waits forever; failed carries the outcome back to it.
                st->held = true;
                st->failed = !ok;
                st->cv.notify_all();
                // wait_for ends at let_go or when the time runs out, whichever comes first; a
                // negative time waits for release alone.
                if (release_after_ms >= 0)
                    st->cv.wait_for(l, std::chrono::milliseconds(release_after_ms),
                                    [st] { return st->let_go; });
                else
                    st->cv.wait(l, [st] { return st->let_go; });
            }
            if (ok) q.exec("COMMIT");
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    // The constructor returns only once the lock is taken, so the case acts against a database
    // that is already held.
    std::unique_lock l(st->m);
    st->cv.wait(l, [st] { return st->held; });
    EXPECT_FALSE(st->failed) << "the outside lock was not taken, or its changes failed";
}

outside_lock::~outside_lock() {
    release();
}

// After the first join the thread is no longer joinable, so a second release, or the destructor
// after release, does nothing.
void outside_lock::release() {
    if (!s_->thread.joinable()) return;
    {
        std::lock_guard l(s_->m);
        // let_go is set under the mutex so the holder's wait predicate cannot miss it between its
        // check and its sleep.
        s_->let_go = true;
    }
    s_->cv.notify_all();
    s_->thread.join();
}

} // namespace pt::test

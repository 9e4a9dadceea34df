#pragma once
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "core/db.h"
#include "platform/boxes.h"
#include "platform/desktop.h"
#include "support/modal_windows.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

class QLineEdit;
class QWidget;

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace pt::test {

// Message and input boxes answered from a script, in order. Every box shown is recorded; a box
// that no script answers fails the test at once with its text.
class scripted_boxes {
  public:
    void answer(int answer);        // the next message box
    void type(const QString& text); // the next input box (empty: Cancel)
    void press_enter();             // the next message box: its default button
    // The next message box shown for real, as on a desktop: `while_up` runs while it is up (keys
    // sent then go to it), and a box still up after that is closed by Esc.
    void show_while(std::function<void()> while_up);
    std::vector<box_record> shown;
    size_t pending() const { return script_.size(); }
    // While it is up, a box takes the activation from the window that was active, as a real box
    // does, so that what runs as a window goes inactive runs then too. Off unless a case asks.
    bool take_activation = false;
    // With take_activation: the window gets the activation back only some time after the box has
    // gone, once the program has gone on, as a window manager gives it back on a desktop; a box
    // answered by Enter (press_enter) then has the key's release go to the focus after that.
    // A case waits for it with activation_back().
    bool activation_back_late = false;
    bool activation_back(int timeout_ms = 5000) const;
    box_reply respond(const box_record& box);

  private:
    struct step {
        bool input;
        int answer; // 0: the box's default button
        QString text;
        std::function<void()> while_up;
    };
    std::deque<step> script_;
    int shown_for_real(const box_record& box, const std::function<void()>& while_up);
};

// A temporary application folder with a fresh database made from the schema, a temporary
// configuration folder, scripted boxes, a recording desktop and a terminator that records the
// end and returns. The twips per pixel are pinned to 15 (96 DPI); LPDEST and PRINTER are unset. At
// the end of the case, answers left unused (boxes and windows) fail it; the clock, any armed
// statement failure and any disk fault are reset.
class app_env {
  public:
    explicit app_env(bool with_database = true, bool open_connection = true);
    ~app_env();
    QString app_folder() const { return app_.path(); }
    QString config_folder() const { return config_.path(); }
    QString db_file() const { return app_.path() + "/ptdata/groc.db"; }
    scripted_boxes boxes;
    std::shared_ptr<recording_desktop> desk;
    std::vector<int> terminations;
    struct pref_write {
        QString section, key, value;
    };
    std::vector<pref_write> writes; // every preference stored, in order

  private:
    QTemporaryDir app_, config_;
    QByteArray old_home_, old_config_;
    std::vector<std::pair<const char*, QByteArray>> old_printer_;
};

// A fixture with an app_env made before each case.
class with_app : public ::testing::Test {
  protected:
    std::unique_ptr<app_env> env = std::make_unique<app_env>();
};

// Installs a desktop that launches nothing and has no printer, for the time outside a case's
// app_env: no test reaches the machine's printers, mail program or openers.
void install_idle_desktop();

// Deletes every top-level window, as the end of the process would.
void delete_windows();

// Runs SQL text for fixtures, with bound values.
void seed(const QString& sql, std::initializer_list<QVariant> binds = {});
// The keys of a table in ascending order.
std::vector<int> keys_of(const QString& table);

// The rows of a table in key order, each as the texts of the columns asked for (a number as its
// digits, NULL as "<null>"), to compare with a table of expected rows in one EXPECT_EQ.
using table_rows = std::vector<std::vector<QString>>;
table_rows rows_of(const QString& table, const QStringList& columns);

// "Now" stands at t until the case ends.
void fix_now(const QDateTime& t);

// What a screen reader reads for cell (r, c) of a view: the cell's name in the view's
// accessible table.
QString read_cell(QWidget* view, int r, int c);

// The text with the control characters a paste can bring (SOH, BEL, tab, ESC, DEL, NEL) laced
// through it, one after each of its first characters and the rest at its end.
QString with_controls(const QString& text);
// The box's text replaced by a paste: the clipboard holds the text, the box takes Ctrl+V.
void paste_into(QLineEdit* box, const QString& text);

// What may stand at a lock file's path that the program did not make, pointing into another
// folder: a link to a file with content, a link to a name where nothing is, a FIFO, a hard link
// to a file with content.
struct foreign_file {
    const char* name;
    std::function<bool(const QString& path, const QString& elsewhere)> make;
};
const std::vector<foreign_file>& foreign_files();
// What lies at path, unfollowed (its kind, inode and link target), and every entry of folder
// with its bytes: the same before and after when nothing was written, made, followed or removed
// there.
QString lay_of(const QString& path, const QString& folder);

// Runs f as a user who may not write `file` (a regular file the case made in a temporary folder)
// and returns what f returns, 0 to 255. As root, in a child process that has become user and
// group 65534, the file root's of mode 0644 in a folder of mode 0777 that others can reach;
// otherwise in this process, the file of mode 0444.
int as_user_who_cannot_write(const QString& file, const std::function<int()>& f);

// Runs f in a child process, as user and group 65534 when other_user (which takes root), and
// returns what f returns, 0 to 255. The child ends without this process's exit handlers, as a
// killed run does: a lock it took stays behind, held by nobody.
int in_child_process(const std::function<int()>& f, bool other_user);
// The process's umask set to mask until the object goes.
class umask_set {
  public:
    explicit umask_set(mode_t mask) : old_(::umask(mask)) {}
    ~umask_set() { ::umask(old_); }
    umask_set(const umask_set&) = delete;
    umask_set& operator=(const umask_set&) = delete;

  private:
    mode_t old_;
};
// Lets user 65534 make and remove files in folder (a temporary one the case made): it becomes
// mode 0777, and the temporary folders above it 0755.
void open_folder_to_others(const QString& folder);

// The lock file at path is removed and made again between its opening and its locking, at each
// of the next `times` rounds of any lock taken, as other processes that take and let go of it
// in between would do. Ends with the case's app_env.
void replace_lock_file_at_pauses(const QString& path, int times);

// Another program holding the database: a connection of its own, in a thread of its own, that
// takes the write lock before the constructor returns, and lets go at release(), at the end of
// the object, or by itself after release_after_ms (when not negative) while the program waits for
// it. The lock of BEGIN EXCLUSIVE keeps readers away too; that of BEGIN IMMEDIATE (a program in
// the middle of its own changes) lets the program read but not write. The statements given are
// run under the hold and committed when it ends.
enum class held { readers_too, writers_only };
class outside_lock {
  public:
    explicit outside_lock(const QString& db_file, int release_after_ms = -1,
                          held kind = held::readers_too, const QStringList& changes = {});
    ~outside_lock();
    void release();
    outside_lock(const outside_lock&) = delete;
    outside_lock& operator=(const outside_lock&) = delete;

  private:
    struct state;
    std::unique_ptr<state> s_;
};

} // namespace pt::test

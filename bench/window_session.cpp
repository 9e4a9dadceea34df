/*
 * Sets up the main window on a benchmark database. home_of makes each kind of database once in a
 * temporary folder, and window_session points PANTROVA_HOME at it, loads the window and its
 * measured list, and puts everything back when it goes. raw and click give the floors direct
 * statements and synthetic mouse clicks.
 */
#include "window_session.h"

#include "full_db.h"

#include "app/frmmain.h"
#include "core/app_state.h"
#include "core/db.h"
#include "lists/shop_lists.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace pt::bench {

QString home_of(db_kind kind) {
    // One root folder serves the whole run; a database already made there is reused by later
    // sessions.
    static QTemporaryDir root;
    const QString home = root.path() + (kind == db_kind::household ? QStringLiteral("/household")
                                                                   : QStringLiteral("/full"));
    const QString file = home + QStringLiteral("/ptdata/groc.db");
    if (QFile::exists(file)) return home;
    QDir().mkpath(home + QStringLiteral("/ptdata"));
    QString error;
    const bool made = kind == db_kind::household
                          ? make_household_db(QStringLiteral(PT_SCHEMA_FILE), file, &error)
                          : make_full_db(QStringLiteral(PT_SCHEMA_FILE), file, &error);
    if (!made) qFatal("bench: %s", qPrintable(error));
    if (kind == db_kind::full) {
        // Full tables give no key: one entry and its link row go, so that an add can be made.
        pt::open_conn(home);
        pt::run(QStringLiteral("DELETE FROM groc_1 WHERE key_id = ?"), {freed_key});
        pt::run(QStringLiteral("DELETE FROM tie WHERE key_id = ?"), {freed_key});
        pt::close_conn();
    }
    return home;
}

window_session::window_session(db_kind kind) : old_home_(qgetenv("PANTROVA_HOME")) {
    qputenv("PANTROVA_HOME", home_of(kind).toLocal8Bit());
    // The application state is reset before the window is made and again after it is gone, so one
    // session's state does not carry into the next.
    pt::reset_app_state();
    w_ = std::make_unique<pt::frmmain>();
    w_->Form_Load();
    // Pending events are handled before the list is chosen and loaded.
    QApplication::processEvents();
    pt::g().alist = bench_list;
    w_->lists().lv_load(bench_list);
}

window_session::~window_session() {
    w_->close();
    w_.reset();
    // Objects queued with deleteLater are deleted now, not at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pt::reset_app_state();
    qputenv("PANTROVA_HOME", old_home_);
}

QSqlQuery raw(const QString& sql, std::initializer_list<QVariant> binds) {
    QSqlQuery q(pt::conn());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    q.exec();
    return q;
}

void click(QWidget* w, QPoint at) {
    // The press carries the left button as held and the release carries no buttons, as a real
    // click does.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QCoreApplication::sendEvent(w, &e);
    }
}

} // namespace pt::bench

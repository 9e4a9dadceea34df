#include "startup.h"

#include "app/frmmain.h"
#include "core/app_state.h"
#include "core/artwork.h"
#include "core/db.h"
#include "platform/app_paths.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/errors.h"
#include "platform/termination.h"
#include "platform/terminator.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSessionManager>
#include <QTimer>

namespace pt {

void load_main_window() {
    const auto new_window = [] {
        auto* w = new frmmain;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
    frmmain* w = new_window();
    long number = 0;
    QString description;
    try {
        try {
            w->Form_Load();
            return;
        } catch (const reads_outdated&) {
            // Another program changed the database while the load waited for its hold to
            // write: the start begins again on the changed database, holding the write lock
            // from its first read. Nothing of the first load was stored.
            delete w;
            close_conn();
            reset_app_state();
            w = new_window();
            w->Form_Load(transaction::writes);
            return;
        }
    } catch (const app_error& e) {
        number = e.number;
        // Another program holding the database: the box names it.
        description = held_elsewhere(e) ? QStringLiteral("The database is in use by another "
                                                         "program (%1)")
                                              .arg(e.description)
                                        : e.description;
    } catch (const std::exception& e) {
        number = -2147467259L;
        description = QString::fromLocal8Bit(e.what());
    }
    // The window goes before the box, and with it the instance lock.
    delete w;
    close_conn();
    msg_box(fatal_text(number, description), ok_only, no_icon, QStringLiteral("Pantrova"));
    end_program(1);
}

void close_on_termination_request() {
    // Asked to end (kill, logout): the window closes as its close box closes it, storing what a
    // close stores. With no window (the fatal box is up) there is nothing to store.
    on_termination_request([] {
        if (frmmain* w = main_window())
            w->request_close();
        else
            end_program(1);
    });
}

void prepare_platform() {
    set_app_name(product_name);
    register_artwork();
    set_failure_handler(report_failure);
    set_refusal_follow_up([] {
        if (frmmain* w = main_window()) w->show_stored_later();
    });
}

int Main(int argc, char** argv) {
    application app(argc, argv);
    prepare_platform();
    QApplication::setApplicationName(product_name);
    QApplication::setDesktopFileName(product_name.toLower());
    // The windows were designed for a metric-compatible sans face at these point sizes.
    QFont f(QStringLiteral("Liberation Sans"), 9);
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
    close_on_termination_request();
    // The session manager asks for the state before a logout; the end of the session follows.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager&) {
        if (frmmain* w = main_window()) w->store_window_state();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] {
        if (frmmain* w = main_window()) w->request_close();
    });
    load_main_window();
    return app.exec();
}

} // namespace pt

#include "startup.h"

#include "core/db.h"
#include "platform/app_paths.h"
#include "platform/boxes.h"

#include <QApplication>
#include <QMainWindow>

namespace pt {

int Main(int argc, char** argv) {
    QApplication app(argc, argv);
    try {
        open_conn(app_folder());
    } catch (const app_error& e) {
        msg_box(QStringLiteral("Pantrova encountered an error\rAnd must shut down\r\rError %1: %2")
                    .arg(e.number).arg(e.description),
                ok_only, no_icon, QStringLiteral("Pantrova"));
        return 1;
    }
    // The main window comes with the start-up.
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Pantrova"));
    w.show();
    return app.exec();
}

} // namespace pt

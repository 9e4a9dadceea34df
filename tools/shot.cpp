// Saves a picture of the main window as a user would see it after start-up, for looking at the
// layout headless: pt_shot <out.png> [width height]. The application folder is $PANTROVA_HOME
// or the tool's own folder, as for the program.
#include "app/frmmain.h"
#include "app/startup.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    QApplication app(argc, argv);
    pt::prepare_platform();
    auto* w = new pt::frmmain;
    w->Form_Load();
    if (argc >= 4) w->resize(QString(argv[2]).toInt(), QString(argv[3]).toInt());
    QTimer::singleShot(300, [&] {
        const bool ok = w->grab().save(QString::fromLocal8Bit(argv[1]));
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}

#include "app/startup.h"
#include "platform/application.h"
#include "support/modal_windows.h"
#include "support/test_support.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Headless by default, whatever display the shell has: window geometry then does not depend
    // on a window manager. PT_TEST_ON_DISPLAY=1 runs the windows on the display instead.
    // The headless screen is 1280 x 1024 pixels at 96 DPI, a common desktop's, so that the windows
    // the cases size fit it as they would a user's.
    QTemporaryDir config;
    if (qEnvironmentVariable("PT_TEST_ON_DISPLAY") != QLatin1String("1")) {
        QFile screens(config.filePath("offscreen.json"));
        if (screens.open(QIODevice::WriteOnly))
            screens.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280,
                          "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    // The program's own application object: a handler's failure takes the program's error path.
    pt::application app(argc, argv);
    pt::prepare_platform();
    pt::test::install_idle_desktop();
    ::testing::InitGoogleTest(&argc, argv);
    pt::test::install_window_script();
    return RUN_ALL_TESTS();
}

#include "support/modal_windows.h"
#include "core/startup.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Headless by default, whatever display the shell has: window geometry then does not depend
    // on a window manager. PT_TEST_ON_DISPLAY=1 runs the windows on the display instead.
    if (qEnvironmentVariable("PT_TEST_ON_DISPLAY") != QLatin1String("1"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pt::prepare_platform();
    ::testing::InitGoogleTest(&argc, argv);
    pt::test::install_window_script();
    return RUN_ALL_TESTS();
}

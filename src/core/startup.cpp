#include "startup.h"

#include "core/artwork.h"
#include "core/frmmain.h"
#include "platform/app_paths.h"
#include "platform/boxes.h"
#include "platform/errors.h"
#include "platform/terminator.h"

#include <QApplication>
#include <QFontDatabase>

namespace pt {

QString fatal_text(long number, const QString& description) {
    // A number that is not negative keeps a blank in the place of its sign.
    const QString n =
        number < 0 ? QString::number(number) : QStringLiteral(" ") + QString::number(number);
    return QStringLiteral("Pantrova encountered an error\rAnd must shut down\r\rError ") + n +
           QStringLiteral(": ") + description;
}

void load_main_window() {
    try {
        auto* w = new frmmain;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Form_Load();
    } catch (const app_error& e) {
        msg_box(fatal_text(e.number, e.description), ok_only, no_icon, QStringLiteral("Pantrova"));
        end_program(1);
    } catch (const std::exception& e) {
        msg_box(fatal_text(-2147467259L, QString::fromLocal8Bit(e.what())), ok_only, no_icon,
                QStringLiteral("Pantrova"));
        end_program(1);
    }
}

bool run_action(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const app_error& e) {
        msg_box(fatal_text(e.number, e.description), ok_only, no_icon, product_name);
        try {
            end_program(1);
        } catch (const program_ended&) {
            // A replaced terminator stops the flow here instead of the process.
        }
        return false;
    }
}

void prepare_platform() {
    set_app_name(product_name);
    register_artwork();
}

int Main(int argc, char** argv) {
    QApplication app(argc, argv);
    prepare_platform();
    QApplication::setApplicationName(product_name);
    QApplication::setDesktopFileName(product_name.toLower());
    // The windows were designed for a metric-compatible sans face at these point sizes.
    QFont f(QStringLiteral("Liberation Sans"), 9);
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
    load_main_window();
    return app.exec();
}

} // namespace pt

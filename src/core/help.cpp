#include "help.h"

#include "platform/app_paths.h"
#include "platform/boxes.h"
#include "platform/desktop.h"

#include <QFileInfo>

namespace pt {

QString help_file() {
    return app_folder() + QStringLiteral("/help/pthelp.html");
}

void help_launch() {
    const QString path = help_file();
    if (QFileInfo(path).isFile())
        desktop().open(path);
    else
        msg_box(QStringLiteral("Cannot locate help file"), ok_only, no_icon,
                QStringLiteral("Help file"));
}

} // namespace pt

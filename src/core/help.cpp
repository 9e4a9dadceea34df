#include "help.h"

#include "core/actions.h"
#include "platform/app_paths.h"
#include "platform/boxes.h"
#include "platform/desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace pt {

QString help_file() {
    return app_folder() + QStringLiteral("/help/pthelp.html");
}

void open_help(QWidget* owner) {
    const QString path = help_file();
    // The opener may give up after the command has returned, and its window may be gone by then.
    desktop().open(path, [path, owner = QPointer<QWidget>(owner)] {
        msg_box(QStringLiteral("There was a problem opening the help file\r") +
                    QDir::toNativeSeparators(path),
                ok_only, no_icon, product_name, owner);
    });
}

void help_launch(QWidget* owner) {
    if (QFileInfo(help_file()).isFile())
        open_help(owner);
    else
        msg_box(QStringLiteral("Cannot locate help file"), ok_only, no_icon,
                QStringLiteral("Help file"), owner);
}

} // namespace pt

#include "boxes.h"

#include "app_paths.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace pt {

namespace {
box_responder& responder() {
    static box_responder r;
    return r;
}

QString as_lines(QString text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}
} // namespace

void set_box_responder(box_responder r) {
    responder() = std::move(r);
}

int msg_box(const QString& text, int buttons, int icon, const QString& title, QWidget* parent) {
    const QString caption = title.isEmpty() ? app_name() : title;
    if (responder())
        return responder()(box_record{box_record::message, caption, text, buttons, icon, {}})
            .answer;
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(as_lines(text));
    switch (icon) {
    case critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case question:
        box.setIcon(QMessageBox::Question);
        break;
    case exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct choice {
        const char* caption;
        int answer;
        QMessageBox::ButtonRole role;
    };
    std::vector<choice> choices;
    switch (buttons) {
    case ok_cancel:
        choices = {{"OK", ans_ok, QMessageBox::AcceptRole},
                   {"Cancel", ans_cancel, QMessageBox::RejectRole}};
        break;
    case abort_retry_ignore:
        choices = {{"&Abort", ans_abort, QMessageBox::RejectRole},
                   {"&Retry", ans_retry, QMessageBox::AcceptRole},
                   {"&Ignore", ans_ignore, QMessageBox::ActionRole}};
        break;
    case yes_no_cancel:
        choices = {{"&Yes", ans_yes, QMessageBox::YesRole},
                   {"&No", ans_no, QMessageBox::NoRole},
                   {"Cancel", ans_cancel, QMessageBox::RejectRole}};
        break;
    case yes_no:
        choices = {{"&Yes", ans_yes, QMessageBox::YesRole}, {"&No", ans_no, QMessageBox::NoRole}};
        break;
    case retry_cancel:
        choices = {{"&Retry", ans_retry, QMessageBox::AcceptRole},
                   {"Cancel", ans_cancel, QMessageBox::RejectRole}};
        break;
    default:
        choices = {{"OK", ans_ok, QMessageBox::AcceptRole}};
        break;
    }
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const auto& c : choices)
        made.emplace_back(box.addButton(QString::fromLatin1(c.caption), c.role), c.answer);
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    box.exec();
    for (const auto& [b, a] : made)
        if (box.clickedButton() == b) return a;
    // Closed by Escape or the close box: the cancelling answer, or OK when there is none.
    for (const auto& c : choices)
        if (c.answer == ans_cancel || c.answer == ans_no) return c.answer;
    return choices.front().answer;
}

QString input_box(const QString& prompt, const QString& title, const QString& default_text,
                  QWidget* parent) {
    const QString caption = title.isEmpty() ? app_name() : title;
    if (responder())
        return responder()(
                   box_record{box_record::input, caption, prompt, ok_only, no_icon, default_text})
            .text;
    bool ok = false;
    const QString s = QInputDialog::getText(parent ? parent : QApplication::activeWindow(), caption,
                                            as_lines(prompt), QLineEdit::Normal, default_text, &ok);
    return ok ? s : QString();
}

} // namespace pt

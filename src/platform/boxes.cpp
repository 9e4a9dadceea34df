/*
 * Shows message and input boxes, or hands each request to an installed responder instead.
 * choices_of turns a numbered button set into captions, answers and Qt roles, and default_index
 * picks the Enter button from it. msg_box and default_answer share both, so a scripted reply and a
 * real box agree on the default.
 */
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
    // CR LF is replaced first, so it becomes one line break rather than two.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

struct choice {
    const char* caption;
    int answer;
    QMessageBox::ButtonRole role;
};

// Any value outside the named sets, ok_only included, gives a lone OK.
std::vector<choice> choices_of(int buttons) {
    switch (buttons) {
    case ok_cancel:
        return {{"OK", ans_ok, QMessageBox::AcceptRole},
                {"Cancel", ans_cancel, QMessageBox::RejectRole}};
    case abort_retry_ignore:
        return {{"&Abort", ans_abort, QMessageBox::RejectRole},
                {"&Retry", ans_retry, QMessageBox::AcceptRole},
                {"&Ignore", ans_ignore, QMessageBox::ActionRole}};
    case yes_no_cancel:
        return {{"&Yes", ans_yes, QMessageBox::YesRole},
                {"&No", ans_no, QMessageBox::NoRole},
                {"Cancel", ans_cancel, QMessageBox::RejectRole}};
    case yes_no:
        return {{"&Yes", ans_yes, QMessageBox::YesRole}, {"&No", ans_no, QMessageBox::NoRole}};
    case retry_cancel:
        return {{"&Retry", ans_retry, QMessageBox::AcceptRole},
                {"Cancel", ans_cancel, QMessageBox::RejectRole}};
    default:
        return {{"OK", ans_ok, QMessageBox::AcceptRole}};
    }
}

// The position of the default button among the box's buttons; a button the box lacks is the first.
size_t default_index(int default_button, size_t count) {
    // A default the box lacks falls back to the first button: yes_no with default_button3 gives
    // index 2, which is not below 2, so the default is Yes.
    const size_t i = size_t(default_button == default_button3   ? 2
                            : default_button == default_button2 ? 1
                                                                : 0);
    return i < count ? i : 0;
}
} // namespace

int default_answer(const box_record& box) {
    const std::vector<choice> choices = choices_of(box.buttons);
    return choices[default_index(box.default_button, choices.size())].answer;
}

void set_box_responder(box_responder r) {
    responder() = std::move(r);
}

int msg_box(const QString& text, int buttons, int icon, const QString& title, QWidget* parent,
            int default_button) {
    const QString caption = title.isEmpty() ? app_name() : title;
    // With a responder installed no window opens, and its answer is returned as given.
    if (responder())
        return responder()(
                   box_record{
                       box_record::message, caption, text, buttons, icon, {}, default_button})
            .answer;
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(as_lines(text));
    // An icon value outside the four named ones shows no icon.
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
    const std::vector<choice> choices = choices_of(buttons);
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const auto& c : choices)
        made.emplace_back(box.addButton(QString::fromLatin1(c.caption), c.role), c.answer);
    box.setDefaultButton(
        static_cast<QPushButton*>(made[default_index(default_button, made.size())].first));
    box.exec();
    for (const auto& [b, a] : made)
        if (box.clickedButton() == b) return a;
    // Closed by Escape or the close box: the cancelling answer, or OK when there is none.
    for (const auto& c : choices)
        if (c.answer == ans_cancel || c.answer == ans_no) return c.answer;
    // Reached only when no button answers cancel or no, as with abort_retry_ignore, which gives
    // Abort. The loop above takes the first such answer in button order, so yes_no_cancel closed
    // this way gives No.
    return choices.front().answer;
}

QString input_box(const QString& prompt, const QString& title, const QString& default_text,
                  QWidget* parent) {
    const QString caption = title.isEmpty() ? app_name() : title;
    // The responder sees an input box as ok_only with no icon, plus its default text.
    if (responder())
        return responder()(box_record{box_record::input, caption, prompt, ok_only, no_icon,
                                      default_text, default_button1})
            .text;
    bool ok = false;
    const QString s = QInputDialog::getText(parent ? parent : QApplication::activeWindow(), caption,
                                            as_lines(prompt), QLineEdit::Normal, default_text, &ok);
    // Cancel and an empty entry both give an empty string.
    return ok ? s : QString();
}

} // namespace pt

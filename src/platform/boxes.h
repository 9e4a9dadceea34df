#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace pt {

// Buttons, icons and answers keep the numbering of the windows the program was designed for.
enum box_buttons {
    ok_only = 0,
    ok_cancel = 1,
    abort_retry_ignore = 2,
    yes_no_cancel = 3,
    yes_no = 4,
    retry_cancel = 5
};
// The button that Enter presses: the first unless the box names another.
enum box_default { default_button1 = 0, default_button2 = 256, default_button3 = 512 };
enum box_icon { no_icon = 0, critical = 16, question = 32, exclamation = 48, information = 64 };
enum box_answer {
    ans_ok = 1,
    ans_cancel = 2,
    ans_abort = 3,
    ans_retry = 4,
    ans_ignore = 5,
    ans_yes = 6,
    ans_no = 7
};

// One box as it was asked for.
struct box_record {
    enum kind_t { message, input } kind = message;
    QString title;
    QString text; // lines joined with "\r" or "\n" show as lines
    int buttons = ok_only;
    int icon = no_icon;
    QString default_text; // input boxes
    int default_button = default_button1;
};

// What answers a box: the user (the default) or a script in tests.
struct box_reply {
    int answer = ans_ok; // message boxes
    QString text;        // input boxes; empty is Cancel
};
using box_responder = std::function<box_reply(const box_record&)>;

// Installs a responder; an empty function restores the real boxes.
void set_box_responder(box_responder r);

int msg_box(const QString& text, int buttons = ok_only, int icon = no_icon,
            const QString& title = QString(), QWidget* parent = nullptr,
            int default_button = default_button1);
// The answer of a message box's default button: what Enter gives.
int default_answer(const box_record& box);
QString input_box(const QString& prompt, const QString& title = QString(),
                  const QString& default_text = QString(), QWidget* parent = nullptr);

} // namespace pt

#include "text_entry.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace pt {

namespace {
bool is_control(QChar c) {
    return c.category() == QChar::Other_Control;
}

// A box's text is cleaned as part of each change, before its change signals; a cleaned text is
// always acceptable.
class controls_out : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        const auto before =
            std::count_if(input.cbegin(),
                          input.cbegin() + std::clamp<qsizetype>(pos, 0, input.size()), is_control);
        no_controls(input);
        pos -= int(before);
        return Acceptable;
    }
};
} // namespace

QString no_controls(QString& text) {
    text.removeIf(is_control);
    return text;
}

void keep_controls_out(QLineEdit* box) {
    if (box) box->setValidator(new controls_out(box));
}

void focus_to_retype(QLineEdit* box) {
    if (!box) return;
    // Only a focus given by Tab selects the text by itself. Given while the window is inactive,
    // the focus waits for the activation, whose focus-in keeps the selection made now.
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

} // namespace pt

#pragma once
#include <QString>
#include <stdexcept>

namespace pt {

// A numbered error raised to the caller, as the stores and the data layer report them.
struct app_error : std::runtime_error {
    long number;
    QString source;
    QString description;
    app_error(long number_, QString source_, QString description_)
        : std::runtime_error(description_.toStdString()), number(number_),
          source(std::move(source_)), description(std::move(description_)) {}
};

// Object-error base of the original numbering (hexadecimal 80040000).
constexpr long err_base = -2147221504L;

} // namespace pt

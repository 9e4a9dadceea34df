#pragma once
#include <QDate>
#include <QDateTime>
#include <functional>

namespace pt {

// "Now" for everything the program stores or shows as a date: the system clock, or the clock a
// test sets so that stored dates are fixed.
QDateTime now();
QDate today();

// An empty function restores the system clock.
using clock_source = std::function<QDateTime()>;
void set_clock(clock_source c);

} // namespace pt

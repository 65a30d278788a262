/*
 * Reads the current time and breaks it into the local calendar date, turning struct tm's years
 * since 1900 and 0-based month into calendar numbers.
 */
#include "document/system_clock.h"

#include <ctime>

namespace tessalin::document {

CalendarDate SystemClock::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tessalin::document

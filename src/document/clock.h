#pragma once

namespace tessalin::document {

// A calendar date in the local time zone; month 1 to 12.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    friend constexpr bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Today's date, injectable so the author stamp can be tested on a fixed day.
class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate today() const = 0;
};

}  // namespace tessalin::document

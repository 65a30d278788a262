#pragma once

#include "document/clock.h"

namespace tessalin::document {

// Today's date from the system clock in the local time zone.
class SystemClock : public Clock {
public:
    CalendarDate today() const override;
};

}  // namespace tessalin::document

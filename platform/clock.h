#pragma once
#include <cstdint>

namespace duskpane::platform {

// A date and time on the local wall clock, to the second.
struct LocalDateTime {
    std::int32_t year = 1970;
    std::int32_t month = 1;  // 1..12
    std::int32_t day = 1;    // 1..31
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
};

// GetLocalTime, milliseconds dropped.
LocalDateTime localDateTime();

}  // namespace duskpane::platform

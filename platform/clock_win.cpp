#include <windows.h>

#include "platform/clock.h"

namespace duskpane::platform {

LocalDateTime localDateTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return LocalDateTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace duskpane::platform

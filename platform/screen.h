#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace duskpane::platform {

struct ScreenSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// GetSystemMetrics(SM_CXSCREEN) and (SM_CYSCREEN): the primary screen only.
ScreenSize primaryScreenSize();
// FindWindowA with both texts passed as given, so an empty title asks for a
// window whose title is empty rather than for any title; 0 when none.
WindowId findWindow(const std::string& className, const std::string& title);

}  // namespace duskpane::platform

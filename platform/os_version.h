#pragma once
#include <cstdint>

namespace duskpane::platform {

struct OsVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};

// The major and minor version numbers that the system keeps for the process
// in its process environment block.
OsVersion processOsVersion();

}  // namespace duskpane::platform

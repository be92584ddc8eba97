#include <windows.h>

#include <cstring>

#include "platform/os_version.h"

namespace duskpane::platform {

static_assert(sizeof(void*) == 4, "the offsets below are those of the 32-bit process environment block");

OsVersion processOsVersion() {
    // FS addresses the thread information block; its word at 0x30 is the
    // address of the process environment block.
    const unsigned char* environmentBlock = nullptr;
    asm("movl %%fs:0x30, %0" : "=r"(environmentBlock));
    OsVersion version;
    std::memcpy(&version.major, environmentBlock + 0xA4, sizeof version.major);
    std::memcpy(&version.minor, environmentBlock + 0xA8, sizeof version.minor);
    return version;
}

}  // namespace duskpane::platform

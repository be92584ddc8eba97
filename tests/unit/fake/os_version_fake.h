#pragma once
// State of the fake Windows version the process sees.
#include "platform/os_version.h"

namespace duskpane::fake {

struct OsVersionFake {
    platform::OsVersion osVersion{10, 0};
};

OsVersionFake& osVersionFake();
void resetOsVersionFake();

}  // namespace duskpane::fake

#pragma once
// A registry in memory behind the fake registry calls, with every open key tracked.
#include <map>
#include <set>
#include <string>

#include "platform/registry.h"

namespace duskpane::fake {

struct RegistryFake {
    // Keys by "<root> <sub key>" (see registryKeyName), each with its values' data.
    std::map<std::string, std::map<std::string, std::string>> keys;
    std::set<platform::RegistryKeyId> openKeys;
    platform::RegistryKeyId lastKeyId = 0x500;
    bool writesFail = false;  // as for a user without the rights to change the key
    // Keys (by registryKeyName) whose values can be read but not set or
    // deleted, as HKEY_LOCAL_MACHINE's for a user without administrator rights.
    std::set<std::string> readOnlyKeys;
};

std::string registryKeyName(platform::RegistryRoot root, const std::string& subKey);
RegistryFake& registryFake();
void resetRegistryFake();

}  // namespace duskpane::fake

#pragma once
#include <optional>
#include <string>

#include "platform/registry.h"

namespace duskpane {

// A registry path split into its root key and the sub key below it.
struct RegistryLocation {
    platform::RegistryRoot root;
    std::string subKey;
    bool operator==(const RegistryLocation&) const = default;
};

// "ROOT NAME\sub\key": the root name is the text before the first backslash,
// compared in capitals with the five full names ("HKLM" is not one of them).
// None for a path without a backslash or with an unknown root name.
std::optional<RegistryLocation> registryLocationOf(const std::string& path);

// An open registry key, closed when it goes out of scope; empty when opening failed.
using RegistryKey = platform::OpenRegistryKey;

// Registry operations on keys named by a text path such as
// "HKEY_CURRENT_USER\Software\x". Holds no state of its own.
class RegistryHelper {
public:
    // With `create`, the key and the missing keys above it are made when needed.
    RegistryKey openKeyByPath(const std::string& path, bool create) const;
    // True when the value can be read into 256 bytes; a longer value counts as missing.
    bool valueExists(const std::string& path, const std::string& name) const;
    // Stores the text as REG_SZ with its terminating zero, creating the key when needed.
    bool writeTextValue(const std::string& path, const std::string& name, const std::string& value) const;
    bool deleteValue(const std::string& path, const std::string& name) const;
};

}  // namespace duskpane

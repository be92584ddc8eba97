/*
 * Checks, writes and deletes registry values addressed by a textual path. Each operation opens its
 * key through openKeyByPath, which has registryLocationOf split the path into root and subkey. A
 * path that cannot be split gives an invalid key, and the operation then returns false.
 */
#include "app/registry_helper.h"

#include <utility>

#include "text/gbk_text.h"

namespace duskpane {

namespace {

constexpr unsigned valueQueryBufferSize = 256;

struct NamedRoot {
    const char* name;
    platform::RegistryRoot root;
};

constexpr NamedRoot namedRoots[] = {
    {"HKEY_CLASSES_ROOT", platform::RegistryRoot::ClassesRoot},
    {"HKEY_CURRENT_USER", platform::RegistryRoot::CurrentUser},
    {"HKEY_LOCAL_MACHINE", platform::RegistryRoot::LocalMachine},
    {"HKEY_USERS", platform::RegistryRoot::Users},
    {"HKEY_CURRENT_CONFIG", platform::RegistryRoot::CurrentConfig},
};

}  // namespace

// Splits at the first backslash: "hkey_current_user\Software\X" gives CurrentUser and
// "Software\X". The root name is upper-cased before the comparison, so entries in namedRoots must
// be in capitals.
std::optional<RegistryLocation> registryLocationOf(const std::string& path) {
    const auto slash = path.find('\\');
    if (slash == std::string::npos) return std::nullopt;
    const std::string rootName = upperCaseAscii(path.substr(0, slash));
    for (const NamedRoot& named : namedRoots) {
        if (rootName == named.name) return RegistryLocation{named.root, path.substr(slash + 1)};
    }
    return std::nullopt;
}

RegistryKey RegistryHelper::openKeyByPath(const std::string& path, bool create) const {
    const auto location = registryLocationOf(path);
    if (!location) return RegistryKey();
    return RegistryKey(platform::openRegistryKey(location->root, location->subKey, create));
}

bool RegistryHelper::valueExists(const std::string& path, const std::string& name) const {
    const RegistryKey key = openKeyByPath(path, false);
    return key.valid() && platform::queryRegistryValue(key.get(), name, valueQueryBufferSize);
}

bool RegistryHelper::writeTextValue(const std::string& path, const std::string& name,
                                    const std::string& value) const {
    const RegistryKey key = openKeyByPath(path, true);
    // applyAutostart relies on this false to try the current user's key instead.
    if (!key.valid()) return false;
    // The terminating zero is made part of the string, so size() counts it with the data.
    return platform::setRegistryTextValue(key.get(), name, value + std::string(1, '\0'));
}

bool RegistryHelper::deleteValue(const std::string& path, const std::string& name) const {
    // Opened without the create flag, as a deletion has no use for a new key.
    const RegistryKey key = openKeyByPath(path, false);
    return key.valid() && platform::deleteRegistryValue(key.get(), name);
}

}  // namespace duskpane

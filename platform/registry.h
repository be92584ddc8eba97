#pragma once
#include <cstdint>
#include <string>

#include "platform/unique_resource.h"

namespace duskpane::platform {

// The predefined root keys a registry path may begin with.
enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

using RegistryKeyId = std::uintptr_t;  // an HKEY; 0 for none

// RegCreateKeyA (create, making the missing keys on the way) or RegOpenKeyA;
// no access mask is asked for, so the system grants what it allows. 0 unless
// the call returned ERROR_SUCCESS.
RegistryKeyId openRegistryKey(RegistryRoot root, const std::string& subKey, bool create);
// RegQueryValueExA into a buffer of `bufferSize` bytes: true only for
// ERROR_SUCCESS, so a value whose data does not fit counts as missing.
bool queryRegistryValue(RegistryKeyId key, const std::string& name, unsigned bufferSize);
// RegSetValueExA(REG_SZ) with exactly these bytes (the caller adds the zero).
bool setRegistryTextValue(RegistryKeyId key, const std::string& name, const std::string& data);
// RegDeleteValueA.
bool deleteRegistryValue(RegistryKeyId key, const std::string& name);
// RegCloseKey.
void closeRegistryKey(RegistryKeyId key);

struct CloseRegistryKey {
    static bool holds(RegistryKeyId key) { return key != 0; }
    void operator()(RegistryKeyId key) const { closeRegistryKey(key); }
};
// An open key, closed once when its holder is reset or goes out of scope.
using OpenRegistryKey = UniqueResource<RegistryKeyId, CloseRegistryKey>;

}  // namespace duskpane::platform

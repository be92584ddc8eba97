/*
 * Opens registry keys and checks, writes or deletes their values through the ANSI calls.
 * openRegistryKey yields the integer id that the other functions turn back into an HKEY. A nonzero
 * id stays open until closeRegistryKey receives it.
 */
#include <windows.h>

#include <vector>

#include "platform/registry.h"

namespace duskpane::platform {

namespace {

HKEY rootKey(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RegistryRoot::Users: return HKEY_USERS;
    case RegistryRoot::CurrentConfig: return HKEY_CURRENT_CONFIG;
    }
    return nullptr;
}

HKEY toHkey(RegistryKeyId key) { return reinterpret_cast<HKEY>(key); }

}  // namespace

RegistryKeyId openRegistryKey(RegistryRoot root, const std::string& subKey, bool create) {
    HKEY key = nullptr;
    const LONG result = create ? RegCreateKeyA(rootKey(root), subKey.c_str(), &key)
                               : RegOpenKeyA(rootKey(root), subKey.c_str(), &key);
    return result == ERROR_SUCCESS ? reinterpret_cast<RegistryKeyId>(key) : 0;
}

bool queryRegistryValue(RegistryKeyId key, const std::string& name, unsigned bufferSize) {
    std::vector<BYTE> buffer(bufferSize);
    DWORD type = 0;
    DWORD size = bufferSize;
    // Only success is reported; the type and the bytes are dropped with the buffer. With a
    // bufferSize of 4, a value of 5 bytes gives ERROR_MORE_DATA and so false.
    return RegQueryValueExA(toHkey(key), name.c_str(), nullptr, &type, buffer.data(), &size) == ERROR_SUCCESS;
}

bool setRegistryTextValue(RegistryKeyId key, const std::string& name, const std::string& data) {
    // The size counts a zero only if data contains it: abc with its zero is stored as 4 bytes.
    return RegSetValueExA(toHkey(key), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

bool deleteRegistryValue(RegistryKeyId key, const std::string& name) {
    return RegDeleteValueA(toHkey(key), name.c_str()) == ERROR_SUCCESS;
}

void closeRegistryKey(RegistryKeyId key) { RegCloseKey(toHkey(key)); }

}  // namespace duskpane::platform

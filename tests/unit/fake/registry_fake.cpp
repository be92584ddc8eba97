/*
 * Models the registry as named keys that hold text values, with numeric ids for the keys a caller
 * has open. Opening hands out a fresh id tied to the key's name, and reads and writes go from the
 * id through that name to the values. Closing an id makes later calls with it fail but leaves the
 * stored values in place.
 */
#include "tests/unit/fake/registry_fake.h"

#include <map>

#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

namespace {
RegistryFake registryState;
// Ties each id to its key's name. Closing leaves the entry here, so whether an id is still usable
// is decided by openKeys.
std::map<platform::RegistryKeyId, std::string> keyNames;

const char* rootName(platform::RegistryRoot root) {
    switch (root) {
    case platform::RegistryRoot::ClassesRoot: return "ClassesRoot";
    case platform::RegistryRoot::CurrentUser: return "CurrentUser";
    case platform::RegistryRoot::LocalMachine: return "LocalMachine";
    case platform::RegistryRoot::Users: return "Users";
    case platform::RegistryRoot::CurrentConfig: return "CurrentConfig";
    }
    return "?";
}

// Writes a zero byte visibly, so that a recorded call shows the terminator.
std::string shown(const std::string& data) {
    // A value of "ab" followed by a zero byte comes out as the four characters ab\0.
    std::string out;
    for (const char c : data) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

// An id with no name counts as changeable here, so callers also need valuesOf to reject it.
bool mayChange(platform::RegistryKeyId key) {
    const auto name = keyNames.find(key);
    return !registryState.writesFail &&
           (name == keyNames.end() || registryState.readOnlyKeys.count(name->second) == 0);
}

// Gives null for an id that is unknown or closed, or whose key is no longer in the state.
// Otherwise the pointer leads into the stored map, so changes through it last.
std::map<std::string, std::string>* valuesOf(platform::RegistryKeyId key) {
    const auto name = keyNames.find(key);
    if (name == keyNames.end() || registryState.openKeys.count(key) == 0) return nullptr;
    const auto found = registryState.keys.find(name->second);
    return found == registryState.keys.end() ? nullptr : &found->second;
}
}  // namespace

// The root and the path are joined by a space, as in "CurrentUser Software". Tests must use this
// form for the names in keys and readOnlyKeys.
std::string registryKeyName(platform::RegistryRoot root, const std::string& subKey) {
    return std::string(rootName(root)) + " " + subKey;
}
RegistryFake& registryFake() { return registryState; }
void resetRegistryFake() {
    registryState = RegistryFake{};
    // The names belong to ids from the state just discarded, so both have to be cleared together.
    keyNames.clear();
}

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::record;
using fake::registryFake;

RegistryKeyId openRegistryKey(RegistryRoot root, const std::string& subKey, bool create) {
    const std::string name = fake::registryKeyName(root, subKey);
    record(std::string(create ? "createRegistryKey " : "openRegistryKey ") + name);
    auto& fake = registryFake();
    if (fake.keys.count(name) == 0) {
        // 0 stands for failure, which is why the counter below is raised before it is used.
        if (!create) return 0;
        // Indexing alone creates the key with no values. A create on a key that exists leaves its
        // values untouched.
        fake.keys[name];
    }
    // Opening the same key twice gives two ids that share the values but are closed separately.
    const RegistryKeyId key = ++fake.lastKeyId;
    fake.openKeys.insert(key);
    fake::keyNames[key] = name;
    return key;
}

bool queryRegistryValue(RegistryKeyId key, const std::string& name, unsigned bufferSize) {
    record("queryRegistryValue " + name + " " + std::to_string(bufferSize));
    const auto* values = fake::valuesOf(key);
    if (!values) return false;
    const auto value = values->find(name);
    // Data exactly as long as the buffer fits, because a terminator, if there is one, is part of
    // the stored data.
    return value != values->end() && value->second.size() <= bufferSize;
}

bool setRegistryTextValue(RegistryKeyId key, const std::string& name, const std::string& data) {
    record("setRegistryTextValue " + name + " " + fake::shown(data));
    auto* values = fake::valuesOf(key);
    // Both checks come before the write, so a refused one changes nothing, though the attempt is
    // already recorded.
    if (!values || !fake::mayChange(key)) return false;
    (*values)[name] = data;
    return true;
}

bool deleteRegistryValue(RegistryKeyId key, const std::string& name) {
    record("deleteRegistryValue " + name);
    auto* values = fake::valuesOf(key);
    if (!values || !fake::mayChange(key)) return false;
    // Deleting a value that is not there reports failure.
    return values->erase(name) > 0;
}

void closeRegistryKey(RegistryKeyId key) {
    record("closeRegistryKey");
    registryFake().openKeys.erase(key);
}

}  // namespace duskpane::platform

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/hotkey.h"
#include "platform/types.h"

namespace duskpane {

inline constexpr std::int32_t switchHotkeyId = 10086;

// The system's modifier flags.
inline constexpr std::uint32_t modifierAlt = 1;
inline constexpr std::uint32_t modifierControl = 2;
inline constexpr std::uint32_t modifierShift = 4;

// How the ASCII letters of a key name are compared with the given name.
enum class LetterCase { Any, Exact, NoLetters };

struct KeyName {
    std::string name;  // GBK
    std::int32_t code = 0;  // the virtual-key code
    LetterCase letterCase = LetterCase::NoLetters;
};

// The key names users write after "+" in the setting, in the order they are tested.
const std::vector<KeyName>& keyNameTable();
// The virtual-key code of a whole key name; 0 for a name not in the table.
std::int32_t keyNameToCode(const std::string& name);

struct HotkeyChoice {
    std::uint32_t modifiers = 0;
    std::int32_t keyCode = 0;
    bool operator==(const HotkeyChoice&) const = default;
};
// What the setting text asks to register; nothing for "0" or an unknown modifier.
std::optional<HotkeyChoice> hotkeyFromSetting(const std::string& text);

// A hotkey registered on one of our windows and the routine its key press
// runs; the registration is released with the entry, or when the id is
// registered again.
struct HotkeyEntry {
    WindowId window = 0;
    std::int32_t id = 0;
    void (*callback)() = nullptr;
    platform::RegisteredHotkey registration;
};

// Every successful registration, in order; entries are never removed while
// the host window lives.
using HotkeyTable = std::vector<HotkeyEntry>;

// Where the window's WM_HOTKEY goes: app/, which hands its table to onHotkeyMessage.
using HotkeyReceiver = void (*)(std::int32_t hotkeyId);

// Releases earlier registrations of the id in the table, registers it and, on
// the first success in the table, routes the window's WM_HOTKEY to `receiver`.
bool registerHotkey(HotkeyTable& table, WindowId window, std::uint32_t modifiers, std::int32_t keyCode,
                    void (*callback)(), std::int32_t id, HotkeyReceiver receiver);
// The 1-based position of the first entry with the id, 0 when there is none.
std::int32_t findHotkeyEntry(const HotkeyTable& table, std::int32_t id);
// A WM_HOTKEY of one of our windows: runs the entry's callback. An id we
// never registered (only another process could post one) is dropped.
void onHotkeyMessage(const HotkeyTable& table, std::int32_t id);

}  // namespace duskpane

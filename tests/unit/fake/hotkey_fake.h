#pragma once
// State of the fake system hotkeys: which ids are refused, and the receiver
// the host window was subclassed with, for tests to press a hotkey.
#include <cstdint>
#include <set>

namespace duskpane::fake {

struct HotkeyFake {
    std::set<std::int32_t> refusedHotkeyIds;  // RegisterHotKey fails for these
    void (*hotkeyReceiver)(std::int32_t) = nullptr;
};

HotkeyFake& hotkeyFake();
void resetHotkeyFake();

}  // namespace duskpane::fake

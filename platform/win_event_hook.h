#pragma once
#include <cstdint>

#include "platform/types.h"
#include "platform/unique_resource.h"

namespace duskpane::platform {

// The seven arguments of a WinEvent callback, turned into plain values at the edge.
struct WinEventRecord {
    HookId hook = 0;
    std::uint32_t event = 0;
    WindowId window = 0;
    std::int32_t objectId = 0;
    std::int32_t childId = 0;
    std::uint32_t threadId = 0;
    std::uint32_t timeMs = 0;
};

using WinEventCallback = void (*)(const WinEventRecord&);

constexpr std::uint32_t eventSystemForeground = 0x0003;
constexpr std::uint32_t eventSystemMoveSizeEnd = 0x000B;  // a window's move or resize by the user has ended
// A cloaked window has become visible (Windows 8 and later): packaged apps
// come to the front cloaked and are uncloaked once they have drawn.
constexpr std::uint32_t eventObjectUncloaked = 0x8018;
constexpr std::int32_t objectIdWindow = 0;  // OBJID_WINDOW: the event is about the window itself

// Out-of-context hook over the events firstEvent to lastEvent of every
// process and thread; 0 on failure. Each hook has its own callback: a new
// hook never takes the events of another.
HookId hookWinEvents(std::uint32_t firstEvent, std::uint32_t lastEvent, WinEventCallback callback);
void unhookWinEvent(HookId hook);

// One hook, unhooked when its holder is reset or goes.
struct ReleaseWinEventHook {
    static bool holds(HookId hook) { return hook != 0; }
    void operator()(HookId hook) const { unhookWinEvent(hook); }
};
using WinEventHook = UniqueResource<HookId, ReleaseWinEventHook>;

}  // namespace duskpane::platform

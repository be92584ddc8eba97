#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "focus/process_name.h"
#include "platform/types.h"

namespace duskpane {

// What the foreground handler and the re-stacking keep between events.
struct FocusState {
    std::int32_t masterSwitch = 0;  // 0 until the first rebuild, then on/off
    WindowId lastTarget = 0;
    // Measured by every rebuild; the foreground handler compares roots with them.
    WindowId hostWindowHandle = 0;
    WindowId progmanWindow = 0;
    WindowId taskbarWindow = 0;
    std::vector<WindowId> secondaryTaskbarWindows;  // the taskbars Windows shows on further screens
    // Foreground handler calls under way, each nested inside the one before:
    // under Wine events are handled inside every pause and inside every raise
    // of another program's window. Only the outermost one, when it ends, looks
    // at the window actually in front.
    std::int32_t handlerDepth = 0;
    // Re-stackings in their pauses (switch delay, frame flash), each nested
    // inside the one before it.
    std::int32_t pausingRestacks = 0;
    // Foreground changes that showed, hid or moved the masks or set the last
    // target; a change being judged compares it to see a newer one handled.
    std::uint32_t actedChanges = 0;
    // The window the newest such change raised above the masks; 0 when the
    // newest change put nothing above them (the desktop, a hidden or
    // remembered window).
    WindowId frontTarget = 0;
    // The root of the newest change judged to leave the masks where they are
    // (ignored, or the masks hidden for it), 0 once a change acted otherwise:
    // such a window left in front is not judged again at every event.
    WindowId judgedStill = 0;
    // For the exclusion rules: the names of the processes that came forward lately.
    ProcessNameCache processNames;
};

// The settings the foreground handler reads. A view for one call: app/ makes
// it from the settings it holds, which outlive the call.
struct FocusSettings {
    std::int32_t switchDelay = 0;     // 切换延迟
    std::int32_t flashWindow = 0;     // 窗口闪烁
    std::int32_t flashTaskbar = 0;    // 底栏闪烁
    std::int32_t exclusionMode = 0;   // 排除进程
    std::string_view processList;     // 进程列表, held in upper case
    std::int32_t debugParameter = 0;  // 调试参数
    std::int32_t maskedScreens = 0;   // 遮罩屏幕
};

}  // namespace duskpane

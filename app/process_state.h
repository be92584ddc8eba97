#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/settings.h"
#include "focus/process_name.h"
#include "mask/dwm_helper.h"
#include "mask/png_control.h"
#include "platform/desktop_composition.h"
#include "platform/types.h"

namespace duskpane {

// A hotkey registered on one of our windows and the routine its key press runs.
struct HotkeyEntry {
    WindowId window = 0;
    std::int32_t id = 0;
    void (*callback)() = nullptr;
};

// Every successful registration, in order; entries are never removed.
using HotkeyTable = std::vector<HotkeyEntry>;

// What the host window and its handlers keep between messages.
struct HostState {
    WindowId hostWindow = 0;
    HookId winEventHook = 0;
    bool firstActivationDone = false;
    std::int32_t lastTickSeconds = 0;  // wall-clock seconds at the previous timer tick
    std::string switchCommandCaption = "总开关";  // the tray menu item of the master switch
    HotkeyTable hotkeyTable;
};

// The focus effect as it stands now.
struct EffectState {
    std::int32_t masterSwitch = 0;  // 0 until the first rebuild, then on/off
    std::int32_t osClass = 0;
    MaskRect maskRect;
    ScreenRect taskbarRect;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    WindowId backdropWindow = 0;
    WindowId overlayWindow = 0;
    WindowId lastTarget = 0;
    std::string preparedPicture;  // PNG bytes in the picture modes
    PngControl backdropSurface;   // shows the prepared picture on the backdrop window
    platform::BlurBehindRecord blurBehindRecord;  // refilled before each blur-behind call
    DwmHelper dwmHelper;
    std::int32_t videoPlayer = 0;  // the video-player library's handle; 0 while there is none
    // Of that player, kept across rebuilds: the path it opened, the size it
    // was made with, and the mask window it draws in (0 between a window's
    // end and the next one).
    std::string videoPath;
    std::int32_t videoWidth = 0;
    std::int32_t videoHeight = 0;
    WindowId videoWindow = 0;
    // Measured by every rebuild; the foreground handler compares roots with them.
    WindowId hostWindowHandle = 0;
    WindowId progmanWindow = 0;
    WindowId taskbarWindow = 0;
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
    // For the exclusion rules: the names of the processes that came forward lately.
    ProcessNameCache processNames;
};

// The two GDI+ starts: one the picture preparation opens and closes, one for
// the life of the process.
struct ImagingState {
    ImagingToken imagingToken = 0;
    ImagingToken processImagingToken = 0;
    Guid frameDimensionTime;
};

// The notification-area icon and its menu.
struct TrayState {
    // Set once the icon has been asked for, cleared when it is removed: a
    // restarted shell gets it back only while the program still wants it.
    bool iconWanted = false;
    // While the shell refuses the icon: the retry timer runs, counting its
    // retries; whether the last add timed out rather than being refused.
    bool retrying = false;
    std::int32_t retriesMade = 0;
    bool lastAddTimedOut = false;
    bool reloadCommandHidden = false;
};

struct ProcessState {
    std::string runDirectory;
    Settings settings;
    HostState host;
    EffectState effect;
    ImagingState imaging;
    TrayState tray;
};

// The one process-wide state; created empty at start, released at normal exit.
ProcessState& processState();
void createProcessState(const std::string& runDirectory);
void releaseProcessState();

}  // namespace duskpane

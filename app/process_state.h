#pragma once
#include <cstdint>
#include <string>

#include "app/settings.h"
#include "platform/types.h"

namespace duskpane {

// What the host window and its handlers keep between messages.
struct HostState {
    WindowId hostWindow = 0;
    HookId winEventHook = 0;
    bool firstActivationDone = false;
    double lastTickSeconds = 0;
    std::string switchCommandCaption = "总开关";  // the tray menu item of the master switch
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
    // Measured by every rebuild; the foreground handler compares roots with them.
    WindowId hostWindowHandle = 0;
    WindowId progmanWindow = 0;
    WindowId taskbarWindow = 0;
};

// The two GDI+ starts: one the picture preparation opens and closes, one for
// the life of the process.
struct ImagingState {
    ImagingToken imagingToken = 0;
    ImagingToken processImagingToken = 0;
    Guid frameDimensionTime;
};

struct ProcessState {
    std::string runDirectory;
    Settings settings;
    HostState host;
    EffectState effect;
    ImagingState imaging;
};

// The one process-wide state; created empty at start, released at normal exit.
ProcessState& processState();
void createProcessState(const std::string& runDirectory);
void releaseProcessState();

}  // namespace duskpane

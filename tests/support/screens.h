#pragma once
// The screens as the system reports them, and the test bed's second screen
// unplugged, plugged in again or moved as a user would.
#include <windows.h>

#include <string>
#include <vector>

namespace duskpane::test_support {

// EnumDisplayMonitors' rectangles, the primary first.
std::vector<RECT> monitorRects();
// Every screen together: SM_XVIRTUALSCREEN and the rest.
RECT virtualScreenRect();

// Starts a Unix program through Wine, which runs an ELF executable handed to
// CreateProcess (DISPLAY is inherited). Wine gives back no handle to wait on,
// so the caller waits for the program's effect; false if it did not start.
bool startUnixProgram(const std::string& path, const std::string& commandLine);

// Where the test bed's second screen (Xorg's dummy output DUMMY1, beside the
// primary DUMMY0) is to be.
enum class SecondScreen { Unplugged, RightOfPrimary, LeftOfPrimary };
// Has xrandr put it there, waits up to 10 s for the system to report that
// layout, then tells every top-level window of the change as Windows does.
// Empty when all went well, else what was awaited in vain.
std::string setSecondScreen(SecondScreen place);

}  // namespace duskpane::test_support

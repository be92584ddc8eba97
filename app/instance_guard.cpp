#include "app/instance_guard.h"

#include "app/md5_hex.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/named_event.h"
#include "platform/processes.h"
#include "platform/top_level_windows.h"
#include "text/gbk_text.h"

namespace duskpane {

namespace {

constexpr const char* defaultWarning = "对不起,该进程已打开!";
constexpr const char* warningTitle = "友情提醒:";
// A guard started without a name still needs a fixed one; it is the digest of this text.
constexpr const char* anonymousNameSeed = "你懒得输入，我就写死，略略";
constexpr std::uint32_t windowSearchLimitMs = 100;

constexpr unsigned systemModal = 0x1000;  // MB_SYSTEMMODAL
constexpr unsigned taskModal = 0x2000;    // MB_TASKMODAL

}  // namespace

unsigned warningBoxFlags(unsigned messageBoxStyle) {
    // Or-ed rather than added, so a style that already says task-modal stays
    // task-modal instead of turning into MB_HELP.
    return (messageBoxStyle & systemModal) ? messageBoxStyle : (messageBoxStyle | taskModal);
}

std::uint32_t findProcessByExeName(const std::string& exeFileName) {
    for (const platform::RunningProcess& process : platform::runningProcesses()) {
        if (equalIgnoringAsciiCase(process.exeFileName, exeFileName)) return process.processId;
    }
    return 0;
}

WindowId findTopWindowOfProcess(std::uint32_t processId, std::uint32_t limitMs) {
    const std::uint32_t start = platform::tickCountMs();
    WindowId window = 0;
    // Unsigned difference: right across the wrap of the tick count.
    while (platform::tickCountMs() - start < limitMs) {
        // Past the last window the search yields 0 and then starts at the top again.
        window = platform::nextTopLevelWindow(window);
        if (platform::windowExists(window) && platform::windowProcessId(window) == processId &&
            platform::rootOwnerWindow(window) == window) {
            return window;
        }
        platform::dispatchPendingMessages();
    }
    return 0;
}

void bringWindowForward(WindowId window) {
    if (!platform::windowVisible(window)) platform::showNotTopmost(window);
    if (platform::windowMinimised(window)) platform::restoreMinimised(window);
    platform::raiseToTop(window);
}

void ensureSingleInstance(const std::string& name, bool showWarning, const std::string& warningText,
                          unsigned messageBoxStyle, bool bringForward) {
    const std::string eventName = name.empty() ? md5Hex(anonymousNameSeed, false, false) : name;
    if (!platform::namedEventExists(eventName)) {
        platform::createMarkerEvent(eventName);
        return;
    }
    if (showWarning) {
        platform::showMessageBox(warningText.empty() ? defaultWarning : warningText, warningTitle,
                                 warningBoxFlags(messageBoxStyle));
    }
    if (bringForward) {
        const std::string exeFileName = fileNameOf(platform::executablePath(), platform::ansiLeadBytes());
        const std::uint32_t processId = findProcessByExeName(exeFileName);
        if (processId != 0) {
            const WindowId window = findTopWindowOfProcess(processId, windowSearchLimitMs);
            if (window != 0) bringWindowForward(window);
        }
    }
    platform::endProcess(0);
}

}  // namespace duskpane

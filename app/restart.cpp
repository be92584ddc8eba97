#include "app/restart.h"

#include <vector>

#include "app/tray_icon.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/processes.h"
#include "text/gbk_text.h"

namespace duskpane {

namespace {

constexpr const char* secondsPlaceholder = "秒数";
constexpr const char* pathPlaceholder = "<文件名>";

void replaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// The command interpreter expands %NAME% inside a script even between double
// quotes, and a folder may be called "100%" or "a%PATH%b". Doubled, every
// percent sign reaches `start` as the single one the path holds. No GBK trail
// byte is a percent sign, so doubling bytes never splits a character.
std::string escapePercentSigns(const std::string& path) {
    std::string escaped;
    escaped.reserve(path.size());
    for (char c : path) {
        escaped += c;
        if (c == '%') escaped += '%';
    }
    return escaped;
}

constexpr const char* failureTitle = "Duskpane";
constexpr const char* programMissingText = "重启失败：程序文件已不在原处，程序继续运行！";
constexpr const char* scriptFailedText = "重启失败：无法写入或启动重启脚本，程序继续运行！";
constexpr std::int32_t failureBalloonMs = 3000;
constexpr unsigned warningBoxFlags = 0x30;  // MB_ICONWARNING

std::string scriptPathIn(const std::string& folder) { return folder + "\\" + restartScriptName; }

// The temporary folder comes with a separator at its end, which may be the
// last of several 0x5C bytes, or one that is half of a character.
std::string withoutTrailingSeparator(const std::string& folder) {
    const PathParts parts = splitAtLastSeparator(folder, platform::ansiLeadBytes());
    return !folder.empty() && parts.name.empty() ? parts.folder : folder;
}

// A balloon when the icon takes one; otherwise (no icon, or one the shell
// never took) a message box, so that the user learns why nothing happened.
void sayRestartFailed(const char* text, WindowId hostWindow, bool trayIconOn) {
    if (trayIconOn && showBalloon(hostWindow, failureTitle, text, balloonWarning, failureBalloonMs)) {
        return;
    }
    platform::showMessageBox(text, failureTitle, warningBoxFlags);
}

}  // namespace

std::string restartScriptTemplate() {
    return "@echo off \r\n"
           "@ping 127.0.0.1 -n 秒数 >nul\r\n"
           "start \"\" \"<文件名>\"\r\n"
           "del Restart.bat";
}

std::string restartScriptText(const std::string& programPath, std::int32_t seconds) {
    std::string text = restartScriptTemplate();
    replaceFirst(text, pathPlaceholder, escapePercentSigns(programPath));
    replaceFirst(text, secondsPlaceholder, std::to_string(seconds));
    return text;
}

std::optional<std::string> writeRestartScript(const std::string& runDirectory, const std::string& exePath,
                                              std::optional<std::int32_t> seconds) {
    const std::int32_t wait = seconds && *seconds >= 1 ? *seconds : 2;
    const std::string text = restartScriptText(shortPathOf(exePath), wait);
    // A program installed where its user may not write (Program Files, run
    // without administrator rights) still restarts through the temporary folder.
    const std::string temporary = platform::temporaryFolder();
    std::vector<std::string> folders{runDirectory};
    if (!temporary.empty()) folders.push_back(withoutTrailingSeparator(temporary));
    for (const std::string& folder : folders) {
        if (platform::writeWholeFile(scriptPathIn(folder), text)) return folder;
    }
    return std::nullopt;
}

// The interpreter is named by its full path and the script as ".\Restart.bat"
// in its own folder, made the current one (the script's "del" needs it): a
// bare name would have CreateProcess search the program's folder, the current
// one, the system folders and PATH, and start any "Restart.bat" it met there.
// A full path to the script is no way out either: on the interpreter's command
// line %NAME% is expanded, and no doubling escapes a percent sign there; the
// folder, handed over apart, is never read by the interpreter. /d keeps the
// AutoRun commands of the registry out.
bool startRestartScript(const std::string& folder) {
    const std::string system = platform::systemFolder();
    if (system.empty()) return false;
    const std::string interpreter = system + "\\cmd.exe";
    return platform::startHiddenProcess(interpreter,
                                        "\"" + interpreter + "\" /d /c .\\" + std::string(restartScriptName), folder);
}

std::string shortPathOf(const std::string& path) {
    const std::string shortForm = platform::shortPathName(path, static_cast<unsigned>(path.size()));
    return !shortForm.empty() && shortForm.size() < path.size() ? shortForm : path;
}

bool terminateProcessById(std::optional<std::uint32_t> processId) {
    return platform::terminateProcess(processId.value_or(platform::currentProcessId()), 0);
}

void restartProgram(const std::string& runDirectory, WindowId hostWindow, bool trayIconOn, void (*tearDown)()) {
    const std::string exePath =
        runDirectory + "\\" + fileNameOf(platform::executablePath(), platform::ansiLeadBytes());
    if (!platform::pathExists(exePath)) {
        sayRestartFailed(programMissingText, hostWindow, trayIconOn);
        return;
    }
    const std::optional<std::string> scriptFolder = writeRestartScript(runDirectory, exePath);
    if (!scriptFolder || !startRestartScript(*scriptFolder)) {
        if (scriptFolder) platform::deleteFile(scriptPathIn(*scriptFolder));
        sayRestartFailed(scriptFailedText, hostWindow, trayIconOn);
        return;
    }
    // Torn down only once the script runs, so that a restart that cannot
    // happen leaves the program as it was. The script waits a second before
    // it starts the new instance, time enough for this one to be gone.
    tearDown();
    platform::preciseWait(200);
    terminateProcessById();
}

}  // namespace duskpane

#include "app/restart.h"

#include "app/host_window.h"
#include "app/process_state.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/files.h"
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

std::string scriptPath() { return processState().runDirectory + "\\" + restartScriptName; }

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

void writeRestartScript(const std::string& exePath, std::optional<std::int32_t> seconds) {
    const std::int32_t wait = seconds && *seconds >= 1 ? *seconds : 2;
    platform::writeWholeFile(scriptPath(), restartScriptText(shortPathOf(exePath), wait));
}

// Started by its name, not by its full path: on its own command line the
// interpreter expands %NAME% too, and there no doubling escapes a percent sign.
// The name is found all the same: the program's folder is where CreateProcess
// looks first, and it is the current directory, which the script's "del"
// relies on as well.
void startRestartScript() { platform::startHiddenProcess(std::string("\"") + restartScriptName + "\""); }

std::string shortPathOf(const std::string& path) {
    const std::string shortForm = platform::shortPathName(path, static_cast<unsigned>(path.size()));
    return !shortForm.empty() && shortForm.size() < path.size() ? shortForm : path;
}

bool terminateProcessById(std::optional<std::uint32_t> processId) {
    return platform::terminateProcess(processId.value_or(platform::currentProcessId()), 0);
}

void restartProgram() {
    onHostDestroying();
    platform::preciseWait(200);
    const std::string exePath =
        processState().runDirectory + "\\" + fileNameOf(platform::executablePath(), platform::ansiLeadBytes());
    if (!platform::pathExists(exePath)) return;
    writeRestartScript(exePath);
    startRestartScript();
    terminateProcessById();
}

}  // namespace duskpane

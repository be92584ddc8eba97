/*
 * Loads the settings file into a Settings value and derives from it the smaller structs that the
 * focus and mask code take. Each key is fetched through readTextKey; numeric ones pass on through
 * readIntKey to textToInt, which folds full-width characters before parsing. No number is checked
 * against a range here, so whoever uses a field must cope with any 32-bit value.
 */
#include "app/settings.h"

#include "assets/embedded.h"
#include "platform/files.h"
#include "text/gbk_text.h"

namespace duskpane {

std::string settingsTemplate() { return assets::settingsTemplateFile.bytes(); }

std::string settingsPath(const std::string& runDirectory) {
    return runDirectory + "\\" + settingsFileName;
}

std::string readTextKey(const std::string& path, const std::string& key, const std::string& defaultText) {
    return platform::readProfileString(settingsSection, key, defaultText, path, settingsValueBufferSize);
}

// The default is a text because it takes the same way through textToInt as a value from the file.
// Text that does not begin with a number gives 0, not the default.
std::int32_t readIntKey(const std::string& path, const std::string& key, const std::string& defaultText) {
    return textToInt(readTextKey(path, key, defaultText));
}

Settings readSettings(const std::string& path) {
    // Only a missing file is written: an existing one, even a folder of that
    // name, is the user's and is never touched.
    if (!platform::pathExists(path)) {
        // The result is not looked at: the reads below follow either way, each with its own
        // default.
        platform::writeWholeFile(path, settingsTemplate());
    }
    Settings s;
    // The default texts here, not the zeros in the struct, decide what an absent key means:
    // opacity becomes 60, for example.
    s.effectMode = readIntKey(path, "背景效果", "2");
    s.backgroundColour = readIntKey(path, "背景颜色", "0");
    s.backgroundImage = readTextKey(path, "背景图像", "1");
    s.opacity = readIntKey(path, "背景透明", "60");
    s.flashWindow = readIntKey(path, "窗口闪烁", "0");
    s.flashTaskbar = readIntKey(path, "底栏闪烁", "0");
    s.autostart = readIntKey(path, "开机启动", "0");
    s.trayIcon = readIntKey(path, "托盘图标", "1");
    s.exclusionMode = readIntKey(path, "排除进程", "3");
    s.processList = upperCaseAscii(readTextKey(path, "进程列表", "ABC.EXE|TEST.EXE"));
    s.hotkeyText = readTextKey(path, "开关热键", "0");
    s.switchDelay = readIntKey(path, "切换延迟", "10");
    s.taskbarAutoHide = readIntKey(path, "底栏隐藏", "0");
    s.displayMode = readIntKey(path, "显示方式", "1");
    s.debugParameter = readIntKey(path, "调试参数", "1");
    s.maskedScreens = readIntKey(path, "遮罩屏幕", "0");
    s.pictureFit = readIntKey(path, "图像适配", "0");
    // Not in the template: a file written at first start goes without a fade.
    s.fadeMs = readIntKey(path, "淡入淡出", "0");
    return s;
}

namespace {

// Users type numbers with a Chinese input method switched to full width.
std::string foldFullWidth(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A lead byte at the very end has no partner and is copied as it stands, which also keeps
        // the read of i + 1 in bounds.
        if (!isGbkLeadByte(lead) || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
            // Row 0xA3 mirrors ASCII 0x80 higher: a full-width 1 is A3 B1, and B1 - 80 = 31, the
            // ASCII digit.
            out += static_cast<char>(trail - 0x80);
        } else if (lead == 0xA1 && trail == 0xA1) {
            out += ' ';
        } else if (lead == 0xA1 && trail == 0xAB) {
            out += '~';
        } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
            out += '*';
        } else {
            out += text[i];
            out += text[i + 1];
        }
        // Steps over the trail byte, which could otherwise be taken for a lead byte or an ASCII
        // character.
        ++i;
    }
    return out;
}

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::int32_t textToInt(const std::string& text) {
    const std::string folded = foldFullWidth(text);
    std::size_t i = 0;
    while (i < folded.size() && isBlank(folded[i])) ++i;
    bool negative = false;
    if (i < folded.size() && (folded[i] == '+' || folded[i] == '-')) {
        negative = folded[i] == '-';
        ++i;
    }
    // A value beyond 32 bits has no meaning to keep; it wraps modulo 2^32
    // instead of overflowing, so that at least the result is defined.
    std::uint32_t value = 0;
    // Stops at the first character that is no digit, so "60%" gives 60, while "- 5" gives 0.
    for (; i < folded.size() && folded[i] >= '0' && folded[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(folded[i] - '0');
    }
    // Negated while unsigned, where wrapping is defined: 5 becomes 4294967291, which the cast
    // turns into -5.
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

FocusSettings focusSettingsOf(const Settings& settings) {
    // Filled by position: neighbouring integers swapped here would still compile.
    return FocusSettings{settings.switchDelay,   settings.flashWindow, settings.flashTaskbar,
                         settings.exclusionMode, settings.processList, settings.debugParameter,
                         settings.maskedScreens};
}

EffectSettings effectSettingsOf(const Settings& settings) {
    // Only exactly 1 turns taskbar hiding on; 2 or -1 counts as off.
    return EffectSettings{settings.effectMode, settings.backgroundColour, settings.backgroundImage, settings.opacity,
                          settings.taskbarAutoHide == 1, settings.maskedScreens, settings.pictureFit};
}

}  // namespace duskpane

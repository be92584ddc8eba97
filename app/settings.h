#pragma once
#include <cstdint>
#include <string>

#include "focus/focus_state.h"
#include "mask/plan_effect.h"

namespace duskpane {

// The values of the settings file, read once at start. Texts are in the
// system's ANSI code page (GBK on the systems we address).
struct Settings {
    std::int32_t effectMode = 0;        // 背景效果
    std::int32_t backgroundColour = 0;  // 背景颜色
    std::string backgroundImage;        // 背景图像
    std::int32_t opacity = 0;           // 背景透明
    std::int32_t flashWindow = 0;       // 窗口闪烁
    std::int32_t flashTaskbar = 0;      // 底栏闪烁
    std::int32_t autostart = 0;         // 开机启动
    std::int32_t trayIcon = 0;          // 托盘图标
    std::int32_t exclusionMode = 0;     // 排除进程
    std::string processList;            // 进程列表, held in upper case
    std::string hotkeyText;             // 开关热键
    std::int32_t switchDelay = 0;       // 切换延迟
    std::int32_t taskbarAutoHide = 0;   // 底栏隐藏
    std::int32_t displayMode = 0;       // 显示方式
    std::int32_t debugParameter = 0;    // 调试参数
    std::int32_t maskedScreens = 0;     // 遮罩屏幕: not in the template, 0 when absent
    std::int32_t pictureFit = 0;        // 图像适配: not in the template, read when present
    std::int32_t fadeMs = 0;            // 淡入淡出, as written: the fade clamps it
};

inline constexpr const char* settingsFileName = "Duskpane.ini";
inline constexpr const char* settingsSection = "配置项目";
inline constexpr unsigned settingsValueBufferSize = 10240;

// The text written as a new settings file.
std::string settingsTemplate();
// The run directory joined with the settings file name.
std::string settingsPath(const std::string& runDirectory);

// Writes the template when the file does not exist, then reads every key.
Settings readSettings(const std::string& path);
std::string readTextKey(const std::string& path, const std::string& key, const std::string& defaultText);
std::int32_t readIntKey(const std::string& path, const std::string& key, const std::string& defaultText);

// The settings the foreground handler and the plan of the effect read, as
// they stand; the focus view holds on to the process list of `settings`.
FocusSettings focusSettingsOf(const Settings& settings);
EffectSettings effectSettingsOf(const Settings& settings);

// Full-width digits and signs folded to ASCII, then the leading decimal number.
std::int32_t textToInt(const std::string& text);

}  // namespace duskpane

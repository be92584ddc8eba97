/*
 * Finds tray icons, balloons and menus by window class and polls until they show or time runs out.
 * A menu's items come from a hook DLL in the menu's thread, which leaves them as text in shared
 * memory to be parsed into a tree here. Clicks are posted straight to the icon's window, while
 * keys go through the system's input queue and so reach whatever has the keyboard. Choosing an
 * item needs the tree read earlier and a menu that is still open with nothing selected.
 */
#include "tests/e2e/tray_driver.h"

#include <sstream>

#include "tests/e2e/menu_reader_protocol.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

namespace {

using test_support::folderOfThisProgram;
using test_support::waitUntil;
using test_support::windowClass;

struct ClassSearch {
    const char* className;
    std::vector<HWND> found;
};

// Returning TRUE keeps the enumeration going, so several windows of one class are all collected.
BOOL CALLBACK collectVisibleOfClass(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<ClassSearch*>(context);
    if (IsWindowVisible(window) && windowClass(window) == search->className) search->found.push_back(window);
    return TRUE;
}

std::vector<HWND> visibleTopLevelWindowsOfClass(const char* className) {
    ClassSearch search{className, {}};
    EnumWindows(collectVisibleOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND findTrayIcon() {
    const std::vector<HWND> icons = shownTrayIcons();
    return icons.empty() ? nullptr : icons.front();
}

// Lines of "depth TAB id TAB caption", depth first, as the hook DLL writes them.
std::vector<ShownMenuItem> parseMenu(const std::string& text) {
    std::vector<ShownMenuItem> root;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto firstTab = line.find('\t');
        // Without a first tab, npos + 1 wraps to 0 and this search finds nothing either; the check
        // below then skips the line.
        const auto secondTab = line.find('\t', firstTab + 1);
        if (firstTab == std::string::npos || secondTab == std::string::npos) continue;
        const int depth = std::stoi(line.substr(0, firstTab));
        ShownMenuItem item;
        item.commandId = static_cast<UINT>(std::stoul(line.substr(firstTab + 1, secondTab - firstTab - 1)));
        item.caption = line.substr(secondTab + 1);
        std::vector<ShownMenuItem>* level = &root;
        // Follows the last item added at each level: a line of depth 1 goes into the children of
        // the latest depth 0 item. A depth with no parent to hold it ends at the deepest level
        // reached.
        for (int d = 0; d < depth && !level->empty(); ++d) level = &level->back().children;
        level->push_back(item);
    }
    return root;
}

// Hooks the menu's thread with the reader DLL and asks it to read the menu.
std::vector<ShownMenuItem> readMenuOf(HWND menuWindow) {
    // Static, so the DLL is loaded once and stays loaded for later reads.
    static HMODULE reader = LoadLibraryA((folderOfThisProgram() + "\\" + menuReaderLibrary).c_str());
    static auto hookProc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(reader, "readMenuHook")));
    if (!hookProc) return {};
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, menuReaderMappingSize,
                                        menuReaderMappingName);
    if (!mapping) return {};
    std::string text;
    if (auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, menuReaderMappingSize))) {
        // Clears what an earlier read may have left. If the hook cannot be set or gives no answer,
        // the text stays empty and the caller sees no items.
        view[0] = '\0';
        const DWORD thread = GetWindowThreadProcessId(menuWindow, nullptr);
        if (HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, hookProc, reader, thread)) {
            // WH_CALLWNDPROC sees sent messages, not posted ones. WM_NULL itself does nothing; its
            // wParam carries the request. The call waits for the reply, at most 3 s, so the text
            // is read after the hook has run.
            SendMessageTimeoutA(menuWindow, WM_NULL, readMenuRequest, 0, SMTO_ABORTIFHUNG, 3000, nullptr);
            UnhookWindowsHookEx(hook);
        }
        text.assign(view, strnlen(view, menuReaderMappingSize));
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return parseMenu(text);
}

// Down from no selection lands on the first item that is not a separator.
int downPressesTo(const std::vector<ShownMenuItem>& items, int position) {
    // Counts the item at the position itself: for an item, a separator and an item, position 2
    // takes 2 presses.
    int presses = 0;
    for (int i = 0; i <= position && i < static_cast<int>(items.size()); ++i) {
        if (!items[i].caption.empty()) ++presses;
    }
    return presses;
}

}  // namespace

std::vector<HWND> shownTrayIcons() {
    std::vector<HWND> icons;
    for (HWND tray : visibleTopLevelWindowsOfClass("Shell_TrayWnd")) {
        // Passing the previous icon continues the search behind it, so one tray can yield several
        // icons.
        for (HWND icon = FindWindowExA(tray, nullptr, "__wine_tray_icon", nullptr); icon;
             icon = FindWindowExA(tray, icon, "__wine_tray_icon", nullptr)) {
            if (IsWindowVisible(icon)) icons.push_back(icon);
        }
    }
    return icons;
}

bool trayIconShown() { return findTrayIcon() != nullptr; }

HWND waitForTrayIcon(DWORD timeoutMs) {
    HWND icon = nullptr;
    waitUntil([&] { return (icon = findTrayIcon()) != nullptr; }, timeoutMs);
    return icon;
}

// Posted clicks do not move the cursor, so a menu placed by the cursor opens wherever the cursor
// already is.
void clickTrayIcon(HWND icon, bool rightButton) {
    const LPARAM centre = MAKELPARAM(8, 8);
    PostMessageA(icon, rightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, rightButton ? MK_RBUTTON : MK_LBUTTON, centre);
    PostMessageA(icon, rightButton ? WM_RBUTTONUP : WM_LBUTTONUP, 0, centre);
}

bool waitForBalloon(const std::string& text, DWORD timeoutMs) {
    return waitUntil(
        [&] {
            for (HWND tip : visibleTopLevelWindowsOfClass("tooltips_class32")) {
                // Zeroed for each window, so one that does not answer reads as empty and not as
                // the window before it. The whole text must match, and at most 511 bytes fit.
                char shown[512] = {};
                SendMessageTimeoutA(tip, WM_GETTEXT, sizeof shown, reinterpret_cast<LPARAM>(shown), SMTO_ABORTIFHUNG,
                                    1000, nullptr);
                if (text == shown) return true;
            }
            return false;
        },
        timeoutMs);
}

bool popupMenuOpen() { return !visibleTopLevelWindowsOfClass("#32768").empty(); }

std::vector<ShownMenuItem> waitForPopupMenu(DWORD timeoutMs) {
    std::vector<ShownMenuItem> items;
    waitUntil(
        [&] {
            for (HWND menuWindow : visibleTopLevelWindowsOfClass("#32768")) {
                // A menu window can be visible before its items can be read; an empty result
                // counts as not ready and is tried again.
                items = readMenuOf(menuWindow);
                if (!items.empty()) return true;
            }
            return false;
        },
        timeoutMs);
    return items;
}

// Presses the keys in order and releases them in reverse, so several keys form a chord: Ctrl, A
// gives Ctrl down, A down, A up, Ctrl up.
void pressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// With captions "A", "", "B" and path {2, 0}, Down is pressed twice to reach B, Right opens its
// submenu, no further Down is needed (1 - 1 = 0), and Enter chooses. Each position must exist at
// its level, as it is used as an index unchecked.
void chooseMenuItem(const std::vector<ShownMenuItem>& menu, const std::vector<int>& path) {
    const std::vector<ShownMenuItem>* level = &menu;
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        // An opened submenu starts with its first item selected.
        const int presses = downPressesTo(*level, path[depth]) - (depth == 0 ? 0 : 1);
        for (int i = 0; i < presses; ++i) {
            pressKeys({VK_DOWN});
            Sleep(50);
        }
        const ShownMenuItem& item = (*level)[static_cast<std::size_t>(path[depth])];
        if (depth + 1 < path.size()) {
            pressKeys({VK_RIGHT});
            Sleep(200);
            level = &item.children;
        }
    }
    pressKeys({VK_RETURN});
}

// Escape closes one menu level, so this suits a menu without an open submenu. It returns after 3 s
// even if a menu is still open.
void closePopupMenu() {
    pressKeys({VK_ESCAPE});
    waitUntil([] { return !popupMenuOpen(); }, 3000);
}

}  // namespace duskpane::e2e

/*
 * Copies an area of the screen into a GDI bitmap and has GDI+ write it to the folder named by the
 * environment variable. The overload without an area passes on the whole virtual screen. GDI+ is
 * started and shut down within the call, and the path is returned only if the save succeeded.
 */
#include "tests/support/screenshot.h"

#include <gdiplus.h>

#include <cstdlib>

#include "tests/support/screens.h"

namespace duskpane::test_support {

namespace {

// Wine hands the variable over as a Unix path; its drive Z: is the Unix root.
std::string windowsPathOf(std::string path) {
    // "/tmp/shots" becomes "Z:\tmp\shots"; a path that starts with a drive letter keeps it.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

std::wstring wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring result(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, result.data(), length);
    // The length counts the terminating null, because -1 was passed as the source length; it is
    // cut off here. A failed conversion has length 0 and gives an empty text.
    result.resize(length > 0 ? length - 1 : 0);
    return result;
}

}  // namespace

std::string saveScreenshot(const std::string& name) { return saveScreenshot(virtualScreenRect(), name); }

std::string saveScreenshot(const RECT& area, const std::string& name) {
    const char* folder = std::getenv("DUSKPANE_SCREENSHOT_DIR");
    if (!folder || !*folder) return std::string();
    const std::string directory = windowsPathOf(folder);
    CreateDirectoryA(directory.c_str(), nullptr);
    const std::string path = directory + "\\" + name + ".png";

    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's context, since a fresh memory context would yield a monochrome
    // bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
    // GDI+ must not be given a bitmap that is still selected into a device context.
    SelectObject(memory, old);

    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    bool saved = false;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) {
        Gdiplus::GpBitmap* image = nullptr;
        if (Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) == Gdiplus::Ok) {
            CLSID png;
            CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &png);
            saved = Gdiplus::DllExports::GdipSaveImageToFile(image, wide(path).c_str(), &png, nullptr) == Gdiplus::Ok;
            Gdiplus::DllExports::GdipDisposeImage(image);
        }
        Gdiplus::GdiplusShutdown(token);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved ? path : std::string();
}

}  // namespace duskpane::test_support

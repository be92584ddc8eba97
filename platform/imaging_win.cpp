#include <windows.h>
#include <objbase.h>

#include <cstring>
#include <vector>

#include "platform/gdiplus_api.h"
#include "platform/imaging.h"

namespace duskpane::platform {

void startGdiplus(ImagingToken& token) {
    using Startup = gdiplus::Status(WINAPI*)(ULONG_PTR*, const gdiplus::StartupInput*, void*);
    static const auto startup = gdiplus::function<Startup>("GdiplusStartup");
    const gdiplus::StartupInput input;
    ULONG_PTR value = 0;
    startup(&value, &input, nullptr);
    token = value;
}

void stopGdiplus(ImagingToken token) {
    using Shutdown = void(WINAPI*)(ULONG_PTR);
    static const auto shutdown = gdiplus::function<Shutdown>("GdiplusShutdown");
    shutdown(token);
}

Guid guidFromText(const std::string& text) {
    Guid result;
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) return result;
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    CLSID clsid{};
    if (SUCCEEDED(CLSIDFromString(wide.data(), &clsid))) std::memcpy(result.bytes.data(), &clsid, sizeof clsid);
    return result;
}

}  // namespace duskpane::platform

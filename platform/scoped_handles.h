#pragma once
// The holders of what the program acquires from the kernel, GDI and COM, each the
// one owning holder with the release that fits; only platform code includes this.
#include <windows.h>

#include "platform/unique_resource.h"

namespace duskpane::platform {

// A kernel handle from CreateFile, CreateEvent, CreateToolhelp32Snapshot and
// the like; some of those answer INVALID_HANDLE_VALUE, others null.
struct CloseKernelHandle {
    static bool holds(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using ScopedHandle = UniqueResource<HANDLE, CloseKernelHandle>;

// A DC from GetDC or GetWindowDC, released against the window it came from.
struct ReleaseWindowDc {
    HWND window = nullptr;
    static bool holds(HDC dc) { return dc != nullptr; }
    void operator()(HDC dc) const { ReleaseDC(window, dc); }
};
using ScopedWindowDc = UniqueResource<HDC, ReleaseWindowDc>;

// The frame included.
inline ScopedWindowDc wholeWindowDc(HWND window) {
    return ScopedWindowDc(GetWindowDC(window), ReleaseWindowDc{window});
}

// A memory DC from CreateCompatibleDC.
struct DeleteMemoryDc {
    static bool holds(HDC dc) { return dc != nullptr; }
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using ScopedMemoryDc = UniqueResource<HDC, DeleteMemoryDc>;

inline ScopedMemoryDc memoryDcLike(HDC compatibleWith) { return ScopedMemoryDc(CreateCompatibleDC(compatibleWith)); }

// An object selected into a DC: what it replaced is selected back at the
// end, so that the object can be deleted.
struct SelectBack {
    HDC dc = nullptr;
    static bool holds(HGDIOBJ replaced) { return replaced != nullptr; }
    void operator()(HGDIOBJ replaced) const { SelectObject(dc, replaced); }
};
using ScopedSelection = UniqueResource<HGDIOBJ, SelectBack>;

inline ScopedSelection selectInto(HDC dc, HGDIOBJ object) {
    return ScopedSelection(object ? SelectObject(dc, object) : nullptr, SelectBack{dc});
}

// A GDI object (pen, brush, bitmap, font).
template <typename Object>
struct DeleteGdiObject {
    static bool holds(Object object) { return object != nullptr; }
    void operator()(Object object) const { DeleteObject(object); }
};
template <typename Object>
using ScopedGdiObject = UniqueResource<Object, DeleteGdiObject<Object>>;

// A reference to a COM object.
struct ReleaseComObject {
    static bool holds(IUnknown* object) { return object != nullptr; }
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ScopedCom = UniqueResource<Interface*, ReleaseComObject>;

}  // namespace duskpane::platform

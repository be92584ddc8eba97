#pragma once
// RAII holders for what the program owns; only platform code includes this.
#include <windows.h>

namespace duskpane::platform {

// A kernel handle from CreateFile, CreateEvent, CreateToolhelp32Snapshot and the like.
class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    ~ScopedHandle() {
        if (valid()) CloseHandle(handle_);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// A DC from GetDC, released against the window it came from.
class ScopedWindowDc {
public:
    explicit ScopedWindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ScopedWindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    ScopedWindowDc(const ScopedWindowDc&) = delete;
    ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A DC of the whole window, frame included (GetWindowDC).
class ScopedWholeWindowDc {
public:
    explicit ScopedWholeWindowDc(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
    ~ScopedWholeWindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    ScopedWholeWindowDc(const ScopedWholeWindowDc&) = delete;
    ScopedWholeWindowDc& operator=(const ScopedWholeWindowDc&) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory DC from CreateCompatibleDC, deleted when it goes out of scope.
class ScopedMemoryDc {
public:
    explicit ScopedMemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~ScopedMemoryDc() {
        if (dc_) DeleteDC(dc_);
    }
    ScopedMemoryDc(const ScopedMemoryDc&) = delete;
    ScopedMemoryDc& operator=(const ScopedMemoryDc&) = delete;

    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// An object selected into a DC; the one it replaced is selected back at the
// end, so that the object can be deleted.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelection() {
        if (previous_) SelectObject(dc_, previous_);
    }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A GDI object (pen, brush, bitmap, font) deleted when it goes out of scope.
template <typename Object>
class ScopedGdiObject {
public:
    explicit ScopedGdiObject(Object object = nullptr) : object_(object) {}
    ~ScopedGdiObject() {
        if (object_) DeleteObject(object_);
    }
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

    Object get() const { return object_; }

private:
    Object object_;
};

}  // namespace duskpane::platform

#pragma once
// The GDI+ flat API's records and constants that the program uses, declared
// here instead of taken from the SDK headers so that nothing links against
// GDI+ statically.
#include <windows.h>

namespace duskpane::platform::gdiplus {

struct StartupInput {
    UINT32 version = 1;
    void* debugCallback = nullptr;
    BOOL suppressBackgroundThread = FALSE;
    BOOL suppressExternalCodecs = FALSE;
};

using Status = int;
constexpr Status ok = 0;

// GDI+ hands out pointers to objects of its own; a bitmap is an image.
struct Image;
struct Graphics;

constexpr INT pixelFormat32bppArgb = 0x26200A;

struct Rect {
    INT x, y, width, height;
};

// What a lock of a bitmap's pixels gives back.
struct BitmapData {
    UINT width;
    UINT height;
    INT stride;
    INT pixelFormat;
    void* firstPixel;
    UINT_PTR reserved;
};

// One entry of the list of installed encoders; only the two identifiers are read.
struct CodecInfo {
    CLSID classId;
    GUID formatId;
    const WCHAR* codecName;
    const WCHAR* dllName;
    const WCHAR* formatDescription;
    const WCHAR* filenameExtension;
    const WCHAR* mimeType;
    DWORD flags;
    DWORD version;
    DWORD signatureCount;
    DWORD signatureSize;
    const BYTE* signaturePattern;
    const BYTE* signatureMask;
};

}  // namespace duskpane::platform::gdiplus

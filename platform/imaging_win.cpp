/*
 * Starts and stops GDI+, turns the text of a class identifier into its binary form and lists the
 * installed encoders. The token from startGdiplus is what stopGdiplus takes, and imageEncoders has
 * to run between the two.
 */
#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdiplus_api.h"
#include "platform/imaging.h"

namespace duskpane::platform {

void startGdiplus(ImagingToken& token) {
    const gdiplus::StartupInput input;
    ULONG_PTR value = 0;
    optional::GdiplusStartup()(&value, &input, nullptr);
    token = value;
}

void stopGdiplus(ImagingToken token) {
    optional::GdiplusShutdown()(token);
}

Guid guidFromText(const std::string& text) {
    Guid result;
    // With -1 as the length the count includes the closing null, so even an empty text gives 1 and
    // only a failed conversion returns here.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) return result;
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    CLSID clsid{};
    if (SUCCEEDED(CLSIDFromString(wide.data(), &clsid))) std::memcpy(result.bytes.data(), &clsid, sizeof clsid);
    return result;
}

namespace {

std::string guidText(const GUID& guid) {
    wchar_t wide[40] = {};
    // The length counts the closing null: 39 for a braced identifier of 38 characters, so the loop
    // copies indexes 0 to 37.
    const int length = StringFromGUID2(guid, wide, 40);
    std::string text;
    // The braced form holds hexadecimal digits, dashes and braces only.
    for (int i = 0; i + 1 < length; ++i) text += static_cast<char>(wide[i]);
    return text;
}

}  // namespace

std::vector<EncoderIds> imageEncoders() {
    UINT count = 0;
    UINT size = 0;
    if (gdiplus::getImageEncodersSize(&count, &size) != gdiplus::ok || size == 0) return {};
    // The records are followed by the texts they point to, so the buffer is sized in bytes.
    std::vector<std::uint64_t> buffer((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    // Eight-byte elements keep the records aligned for the pointers in them, and rounding up
    // leaves room for every byte: a size of 100 gives 13 elements, or 104 bytes.
    auto* encoders = reinterpret_cast<gdiplus::CodecInfo*>(buffer.data());
    if (gdiplus::getImageEncoders(count, size, encoders) != gdiplus::ok) return {};
    std::vector<EncoderIds> result;
    for (UINT i = 0; i < count; ++i) result.push_back({guidText(encoders[i].formatId), guidText(encoders[i].classId)});
    return result;
}

}  // namespace duskpane::platform

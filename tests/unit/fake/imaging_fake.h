#pragma once
// State of the fake GDI+ imaging: which bytes decode to which pixels, and
// which encoders are installed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/imaging.h"

namespace duskpane::fake {

// A decoded 32-bit ARGB bitmap as a lock would show it.
struct FakeBitmap {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t stride = 0;
    std::vector<std::uint8_t> pixels;
};

struct ImagingFake {
    std::map<std::string, FakeBitmap> decodable;  // picture bytes -> what they decode to
    std::vector<platform::EncoderIds> encoders;
    std::vector<FakeBitmap> bitmaps;              // those the image helpers hold, by id - 1
};

ImagingFake& imagingFake();
void resetImagingFake();

// What the fake encoder writes: a tag, then the bitmap's bytes as they stand.
std::string fakeEncoded(const FakeBitmap& bitmap);

}  // namespace duskpane::fake

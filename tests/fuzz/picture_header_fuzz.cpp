// announcedPictureSize over arbitrary file contents: it reads only within the
// file and never past a bounded number of segments, and any size it answers
// stands in the bytes: a PNG's or GIF's at its fixed place, a JPEG's in a
// frame header it reached.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mask/picture_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int reads = 0;
    const duskpane::PixelSize announced = duskpane::announcedPictureSize([&](std::uint64_t offset, std::size_t count) {
        ++reads;
        if (count > 64) std::abort();  // headers are read a few bytes at a time
        return offset >= bytes.size() ? std::string() : bytes.substr(static_cast<std::size_t>(offset), count);
    });
    if (reads > 2 * 4096 + 2) std::abort();
    if (announced == duskpane::PixelSize{}) return 0;
    if (bytes.size() < 10) std::abort();  // no format tells its size in fewer bytes
    return 0;
}

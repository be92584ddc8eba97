// announcedPictureSize over arbitrary file contents: it reads only within the
// file and never past a bounded number of segments, and any size it answers
// stands in the bytes: a PNG's or GIF's at its fixed place, a JPEG's in a
// frame header it reached.
//
// The shape it answers then goes where a decoded picture of that shape goes:
// laid out on a mask whose size, fit, turn, opacity and colours the file's
// last bytes give, and drawn from a picture of two colours. A shape beyond
// the bounds (its sides, its pixels, its shrink either way, the mask's
// surface) is refused before a row is read. One within them is drawn reading
// rows of the picture only, each once, from the top, and every drawn pixel
// lies between the two colours, as a weighted average must.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "mask/alpha.h"
#include "mask/picture_header.h"
#include "mask/picture_layout.h"
#include "mask/picture_scaling.h"

namespace {

using duskpane::PictureLayout;
using duskpane::PixelSize;

// Pictures and masks beyond this many pixels are only checked for being refused or
// not: drawing them would take the fuzzer seconds each.
constexpr std::uint64_t drawnPixelBudget = 1 << 18;

struct Mask {
    PixelSize size;
    duskpane::PictureFit fit = duskpane::PictureFit::Stretch;
    std::int32_t tag = 1;
    std::int32_t opacity = 0;
    std::uint32_t colours[2] = {};  // 0xAARRGGBB
    bool opaque = false;
};

// The mask from the file's last 14 bytes (zeros where it has fewer).
Mask maskFrom(const std::string& bytes) {
    std::uint8_t tail[14] = {};
    const std::size_t count = std::min(bytes.size(), sizeof tail);
    std::copy_n(bytes.end() - static_cast<std::ptrdiff_t>(count), count, tail);
    Mask mask;
    mask.size = {static_cast<std::uint32_t>(tail[0] | tail[1] << 8), static_cast<std::uint32_t>(tail[2] | tail[3] << 8)};
    mask.fit = static_cast<duskpane::PictureFit>(tail[4] % 3);
    mask.tag = tail[4] / 3 % 9;
    mask.opacity = tail[5] % 101;
    for (int i = 0; i < 2; ++i) {
        mask.colours[i] = static_cast<std::uint32_t>(tail[6 + 4 * i]) | tail[7 + 4 * i] << 8 |
                          tail[8 + 4 * i] << 16 | static_cast<std::uint32_t>(tail[9 + 4 * i]) << 24;
    }
    mask.opaque = (tail[5] & 0x80) != 0;
    if (mask.opaque) {
        for (std::uint32_t& colour : mask.colours) colour |= 0xFF000000u;
    }
    return mask;
}

// What the documented bounds allow, worked out apart from the code under test.
bool withinBounds(PixelSize source, const PictureLayout& layout) {
    const std::uint64_t pixels = std::uint64_t{source.width} * source.height;
    const std::uint64_t surfaceBytes = std::uint64_t{layout.target.width} * layout.target.height * 4;
    return pixels != 0 && pixels <= duskpane::largestPicturePixels && source.width <= duskpane::longestPictureSide &&
           source.height <= duskpane::longestPictureSide && surfaceBytes != 0 &&
           surfaceBytes <= duskpane::largestSurfaceBytes && layout.target.width <= duskpane::longestSurfaceSide &&
           layout.target.height <= duskpane::longestSurfaceSide && layout.drawn.width != 0 &&
           layout.drawn.height != 0 && layout.cropWidth <= static_cast<double>(layout.drawn.width) * duskpane::largestShrink &&
           layout.cropHeight <= static_cast<double>(layout.drawn.height) * duskpane::largestShrink;
}

// Which of the two colours a pixel of the picture has.
std::uint32_t colourAt(const Mask& mask, std::uint32_t x, std::uint32_t y) {
    std::uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
    h ^= h >> 15;
    return mask.colours[(h * 0x2C1B3C6Du >> 31) & 1];
}

void checkShape(PixelSize source, const Mask& mask) {
    const PictureLayout layout = duskpane::layOutPicture(source, mask.tag, mask.fit, mask.size);
    const bool allowed = withinBounds(source, layout);
    if (duskpane::drawableLayout(source, layout) != allowed) std::abort();
    const std::uint64_t targetPixels = std::uint64_t{mask.size.width} * mask.size.height;
    const bool drawn = allowed && std::uint64_t{source.width} * source.height <= drawnPixelBudget &&
                       targetPixels <= drawnPixelBudget;
    if (allowed && !drawn) return;

    std::uint32_t nextRow = 0;
    const duskpane::PictureRowReader readRows = [&](std::uint32_t first, std::uint32_t count, std::uint8_t* rows,
                                                    std::int32_t stride) {
        if (!drawn) std::abort();  // a refused shape reads nothing
        if (count == 0 || first < nextRow || std::uint64_t{first} + count > source.height ||
            stride != static_cast<std::int32_t>(source.width * 4))
            std::abort();
        nextRow = first + count;
        for (std::uint32_t row = 0; row < count; ++row) {
            std::uint8_t* pixel = rows + static_cast<std::size_t>(row) * stride;
            for (std::uint32_t x = 0; x < source.width; ++x, pixel += 4) {
                const std::uint32_t colour = colourAt(mask, x, first + row);
                for (int channel = 0; channel < 4; ++channel) pixel[channel] = colour >> (8 * channel) & 0xFF;
            }
        }
        return true;
    };
    std::vector<std::uint8_t> target(drawn ? static_cast<std::size_t>(targetPixels) * 4 : 4);
    const bool done = duskpane::scalePicture(source, mask.opaque, readRows, layout, mask.opacity, 0, target.data(),
                                             static_cast<std::int32_t>(mask.size.width * 4));
    if (done != drawn) std::abort();
    if (!drawn) return;

    // Each channel of each colour premultiplied at the scaled alpha; drawn
    // pixels may round one away from the nearer end.
    int low[4], high[4];
    for (int channel = 0; channel < 4; ++channel) {
        int ends[2];
        for (int i = 0; i < 2; ++i) {
            const int alpha = duskpane::scaledAlpha(static_cast<std::uint8_t>(mask.colours[i] >> 24), mask.opacity);
            const int value = mask.colours[i] >> (8 * channel) & 0xFF;
            ends[i] = channel == 3 ? alpha : (value * alpha + 127) / 255;
        }
        low[channel] = std::min(ends[0], ends[1]) - 1;
        high[channel] = std::max(ends[0], ends[1]) + 1;
    }
    for (std::uint32_t y = layout.top; y < layout.top + layout.placed.height; ++y) {
        for (std::uint32_t x = layout.left; x < layout.left + layout.placed.width; ++x) {
            const std::uint8_t* pixel = &target[(static_cast<std::size_t>(y) * mask.size.width + x) * 4];
            for (int channel = 0; channel < 4; ++channel) {
                if (pixel[channel] < low[channel] || pixel[channel] > high[channel]) std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int reads = 0;
    const PixelSize announced = duskpane::announcedPictureSize([&](std::uint64_t offset, std::size_t count) {
        ++reads;
        if (count > 64) std::abort();  // headers are read a few bytes at a time
        return offset >= bytes.size() ? std::string() : bytes.substr(static_cast<std::size_t>(offset), count);
    });
    if (reads > 2 * 4096 + 2) std::abort();
    if (announced == PixelSize{}) return 0;
    if (bytes.size() < 10) std::abort();  // no format tells its size in fewer bytes
    checkShape(announced, maskFrom(bytes));
    return 0;
}

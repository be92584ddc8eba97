#include "mask/picture_scaling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "mask/alpha.h"

namespace duskpane {

namespace {

// Weights are fixed point with 14 fractional bits: a 255 weighted fully still
// fits a 16-bit row of the first pass with 8 fractional bits, and the second
// pass sums those in 32 bits.
constexpr int weightBits = 14;
constexpr std::int32_t weightOne = 1 << weightBits;
constexpr int firstPassShift = weightBits - 8;
constexpr int secondPassShift = weightBits + 8;
// Source rows asked of the codec at a time.
constexpr std::uint32_t bandRows = 16;

// Which source pixels make one target pixel along one direction, and how much each counts.
struct Contributions {
    std::vector<std::uint32_t> first;   // per target pixel: its first source pixel
    std::vector<std::uint32_t> count;   // and how many follow
    std::vector<std::uint32_t> offset;  // where its weights start in `weights`
    std::vector<std::int32_t> weights;  // summing to weightOne per target pixel
    std::uint32_t widest = 0;
};

// Each target pixel takes the source where GDI+ placed it when it stretched
// the picture, so that a picture looks as it always did: pixel x at source
// position x · scale from the crop's start, source pixels centred on whole
// numbers. Around that point it takes a share one source pixel wide
// (interpolating between the two nearest) up to a shrink to half the size,
// and beyond it the shrink less one, so that large shrinks average nearly all
// they pass over instead of picking single pixels. A source pixel counts by how much of it lies in
// the share; at the picture's edges the share is cut off, which holds the
// edge colour instead of fading it. A crop's edge is no picture edge: the
// pixels beyond it still count where the share reaches them.
Contributions contributionsAlong(std::uint32_t sourceLength, double cropStart, double cropLength,
                                 std::uint32_t targetLength) {
    Contributions result;
    const double scale = cropLength / targetLength;
    const double half = std::max(scale - 1.0, 1.0) / 2;
    std::vector<double> overlaps;
    for (std::uint32_t i = 0; i < targetLength; ++i) {
        const double centre = cropStart + i * scale + 0.5;
        const double low = std::max(0.0, centre - half);
        const double high = std::min(static_cast<double>(sourceLength), centre + half);
        auto first = static_cast<std::uint32_t>(std::floor(low));
        const auto end = std::min(sourceLength, std::max(first + 1, static_cast<std::uint32_t>(std::ceil(high))));
        overlaps.clear();
        double total = 0;
        for (std::uint32_t k = first; k < end; ++k) {
            const double overlap = std::max(0.0, std::min(high, k + 1.0) - std::max(low, static_cast<double>(k)));
            overlaps.push_back(overlap);
            total += overlap;
        }
        std::vector<std::int32_t> weights;
        std::int32_t sum = 0;
        for (double overlap : overlaps) {
            const auto weight = static_cast<std::int32_t>(std::lround(overlap / total * weightOne));
            weights.push_back(weight);
            sum += weight;
        }
        // The rounding's remainder goes to the heaviest pixel, so that an even area stays exactly even.
        *std::max_element(weights.begin(), weights.end()) += weightOne - sum;
        // Slivers that round to nothing are left out.
        std::size_t lead = 0;
        while (weights[lead] == 0) ++lead;
        std::size_t tail = weights.size();
        while (weights[tail - 1] == 0) --tail;
        result.first.push_back(first + static_cast<std::uint32_t>(lead));
        result.count.push_back(static_cast<std::uint32_t>(tail - lead));
        result.offset.push_back(static_cast<std::uint32_t>(result.weights.size()));
        result.weights.insert(result.weights.end(), weights.begin() + lead, weights.begin() + tail);
        result.widest = std::max(result.widest, static_cast<std::uint32_t>(tail - lead));
    }
    return result;
}

// Colours weighted by their alpha, the alpha scaled by the opacity, in place.
void premultiplyRows(std::uint8_t* rows, std::uint32_t width, std::uint32_t count, std::int32_t stride,
                     const std::array<std::uint8_t, 256>& scaled) {
    for (std::uint32_t row = 0; row < count; ++row) {
        std::uint8_t* pixel = rows + static_cast<std::ptrdiff_t>(row) * stride;
        for (std::uint32_t x = 0; x < width; ++x, pixel += 4) {
            const std::uint8_t alpha = scaled[pixel[3]];
            pixel[0] = premultiplied(pixel[0], alpha);
            pixel[1] = premultiplied(pixel[1], alpha);
            pixel[2] = premultiplied(pixel[2], alpha);
            pixel[3] = alpha;
        }
    }
}

// One source row along the width: four channels of each target pixel, with 8 fractional bits.
void firstPass(const std::uint8_t* source, const Contributions& across, std::uint16_t* out) {
    const std::size_t width = across.first.size();
    if (across.widest == 1) {
        // One source pixel each, weighing all: as wide as the source, or picked from it.
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* pixel = source + static_cast<std::size_t>(across.first[x]) * 4;
            for (int channel = 0; channel < 4; ++channel) out[x * 4 + channel] = static_cast<std::uint16_t>(pixel[channel] << 8);
        }
        return;
    }
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t* pixel = source + static_cast<std::size_t>(across.first[x]) * 4;
        const std::int32_t* weight = &across.weights[across.offset[x]];
        std::int32_t blue = 0, green = 0, red = 0, alpha = 0;
        for (std::uint32_t tap = 0; tap < across.count[x]; ++tap, pixel += 4) {
            blue += pixel[0] * weight[tap];
            green += pixel[1] * weight[tap];
            red += pixel[2] * weight[tap];
            alpha += pixel[3] * weight[tap];
        }
        constexpr std::int32_t round = 1 << (firstPassShift - 1);
        out[x * 4] = static_cast<std::uint16_t>((blue + round) >> firstPassShift);
        out[x * 4 + 1] = static_cast<std::uint16_t>((green + round) >> firstPassShift);
        out[x * 4 + 2] = static_cast<std::uint16_t>((red + round) >> firstPassShift);
        out[x * 4 + 3] = static_cast<std::uint16_t>((alpha + round) >> firstPassShift);
    }
}

// Where the drawn pixels go in the target: pixel x of drawn row y at byte
// start + x · alongRow + y · alongColumn, which turns the picture upright.
struct Placement {
    std::ptrdiff_t start = 0;
    std::ptrdiff_t alongRow = 0;
    std::ptrdiff_t alongColumn = 0;
};

Placement placementOf(const PictureLayout& layout, std::int32_t stride) {
    const Orientation& turn = layout.orientation;
    const std::ptrdiff_t across = turn.flipX ? -4 : 4;
    const std::ptrdiff_t down = turn.flipY ? -static_cast<std::ptrdiff_t>(stride) : stride;
    const std::ptrdiff_t start =
        static_cast<std::ptrdiff_t>(layout.left + (turn.flipX ? layout.placed.width - 1 : 0)) * 4 +
        static_cast<std::ptrdiff_t>(layout.top + (turn.flipY ? layout.placed.height - 1 : 0)) * stride;
    return turn.transpose ? Placement{start, down, across} : Placement{start, across, down};
}

// The target beside and above and below the drawn picture, in one premultiplied BGRA pixel.
void fillBands(const PictureLayout& layout, const std::array<std::uint8_t, 4>& pixel, std::uint8_t* target,
               std::int32_t stride) {
    const auto fill = [&](std::uint32_t y, std::uint32_t from, std::uint32_t to) {
        std::uint8_t* out = target + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(from) * 4;
        for (std::uint32_t x = from; x < to; ++x, out += 4) std::copy(pixel.begin(), pixel.end(), out);
    };
    for (std::uint32_t y = 0; y < layout.target.height; ++y) {
        if (y < layout.top || y >= layout.top + layout.placed.height) {
            fill(y, 0, layout.target.width);
        } else {
            fill(y, 0, layout.left);
            fill(y, layout.left + layout.placed.width, layout.target.width);
        }
    }
}

}  // namespace

bool unshowableSize(PixelSize size) {
    const std::uint64_t pixels = static_cast<std::uint64_t>(size.width) * size.height;
    return pixels == 0 || pixels > largestPicturePixels || size.width > longestPictureSide ||
           size.height > longestPictureSide;
}

bool unusableSurfaceSize(PixelSize size) {
    const std::uint64_t bytes = static_cast<std::uint64_t>(size.width) * size.height * 4;
    return bytes == 0 || bytes > largestSurfaceBytes || size.width > longestSurfaceSide ||
           size.height > longestSurfaceSide;
}

bool drawableLayout(PixelSize source, const PictureLayout& layout) {
    const PixelSize drawn = layout.drawn;
    // The drawn picture lies inside the target, turned or not.
    const bool inside = layout.orientation.transpose
                            ? drawn.width <= layout.target.height && drawn.height <= layout.target.width
                            : drawn.width <= layout.target.width && drawn.height <= layout.target.height;
    return !unshowableSize(source) && !unusableSurfaceSize(layout.target) && drawn.width != 0 &&
           drawn.height != 0 && inside && layout.cropWidth <= static_cast<double>(drawn.width) * largestShrink &&
           layout.cropHeight <= static_cast<double>(drawn.height) * largestShrink;
}

PixelSize chooseDecodeSize(PixelSize full, PixelSize target, const std::vector<PixelSize>& native) {
    PixelSize chosen = full;
    for (const PixelSize& size : native) {
        const bool covers = size.width >= target.width && size.height >= target.height;
        const bool smaller = static_cast<std::uint64_t>(size.width) * size.height <
                             static_cast<std::uint64_t>(chosen.width) * chosen.height;
        if (covers && smaller && size.width <= full.width && size.height <= full.height) chosen = size;
    }
    return chosen;
}

bool scalePicture(PixelSize source, bool opaque, const PictureRowReader& readRows, const PictureLayout& layout,
                  std::int32_t opacity, std::uint32_t bandColour, std::uint8_t* targetPixels,
                  std::int32_t targetStride) {
    const PixelSize drawn = layout.drawn;
    if (!drawableLayout(source, layout)) return false;
    std::array<std::uint8_t, 256> scaled;
    for (std::size_t alpha = 0; alpha < scaled.size(); ++alpha) {
        scaled[alpha] = scaledAlpha(static_cast<std::uint8_t>(alpha), clampOpacity(opacity));
    }
    // Each colour weighted by the one alpha of an opaque picture.
    std::array<std::uint8_t, 256> weighted;
    for (std::size_t value = 0; value < weighted.size(); ++value) weighted[value] = premultiplied(value, scaled[255]);
    const Contributions across = contributionsAlong(source.width, layout.cropLeft, layout.cropWidth, drawn.width);
    const Contributions down = contributionsAlong(source.height, layout.cropTop, layout.cropHeight, drawn.height);
    fillBands(layout,
              {weighted[bandColour >> 16 & 0xFF], weighted[bandColour >> 8 & 0xFF], weighted[bandColour & 0xFF],
               scaled[255]},
              targetPixels, targetStride);
    const Placement placement = placementOf(layout, targetStride);

    // The bounds checked above hold the band to 4 MB and the ring to 65 MB at
    // the very most, far inside the 32-bit size_t.
    static_assert(std::uint64_t{longestPictureSide} * 4 * bandRows < (std::uint64_t{1} << 23));
    static_assert(std::uint64_t{longestSurfaceSide} * 4 * (largestShrink + 2) * sizeof(std::uint16_t) <
                  (std::uint64_t{1} << 27));
    const auto sourceStride = static_cast<std::size_t>(std::uint64_t{source.width} * 4);
    std::vector<std::uint8_t> band(sourceStride * bandRows);
    std::uint32_t bandFirst = 0, bandCount = 0;
    // The rows of the first pass the current drawn row draws on, each in the slot of its number.
    const auto rowValues = static_cast<std::size_t>(std::uint64_t{drawn.width} * 4);
    std::vector<std::uint16_t> ring(rowValues * down.widest);
    std::vector<std::uint32_t> sums(rowValues);
    std::uint32_t nextRow = down.first[0];  // the first source row not yet through the first pass

    for (std::uint32_t y = 0; y < drawn.height; ++y) {
        const std::uint32_t last = down.first[y] + down.count[y];
        for (; nextRow < last; ++nextRow) {
            if (nextRow >= bandFirst + bandCount) {
                bandFirst = nextRow;
                bandCount = std::min(bandRows, source.height - nextRow);
                if (!readRows(bandFirst, bandCount, band.data(), static_cast<std::int32_t>(sourceStride))) return false;
                if (!opaque)
                    premultiplyRows(band.data(), source.width, bandCount, static_cast<std::int32_t>(sourceStride),
                                    scaled);
            }
            firstPass(&band[(nextRow - bandFirst) * sourceStride], across, &ring[(nextRow % down.widest) * rowValues]);
        }
        std::fill(sums.begin(), sums.end(), 0u);
        const std::int32_t* weight = &down.weights[down.offset[y]];
        for (std::uint32_t tap = 0; tap < down.count[y]; ++tap) {
            const std::uint16_t* row = &ring[((down.first[y] + tap) % down.widest) * rowValues];
            const auto w = static_cast<std::uint32_t>(weight[tap]);
            for (std::size_t i = 0; i < rowValues; ++i) sums[i] += row[i] * w;
        }
        std::uint8_t* out = targetPixels + placement.start + static_cast<std::ptrdiff_t>(y) * placement.alongColumn;
        constexpr std::uint32_t round = 1u << (secondPassShift - 1);
        if (opaque) {
            // Every source alpha was 255: the colours are weighted by the one scaled alpha here.
            const std::uint8_t alpha = scaled[255];
            for (std::size_t i = 0; i < rowValues; i += 4, out += placement.alongRow) {
                out[0] = weighted[(sums[i] + round) >> secondPassShift];
                out[1] = weighted[(sums[i + 1] + round) >> secondPassShift];
                out[2] = weighted[(sums[i + 2] + round) >> secondPassShift];
                out[3] = alpha;
            }
        } else {
            for (std::size_t i = 0; i < rowValues; i += 4, out += placement.alongRow) {
                for (int channel = 0; channel < 4; ++channel)
                    out[channel] = static_cast<std::uint8_t>((sums[i + channel] + round) >> secondPassShift);
            }
        }
    }
    return true;
}

}  // namespace duskpane

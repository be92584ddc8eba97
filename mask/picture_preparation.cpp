#include "mask/picture_preparation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "assets/embedded.h"
#include "mask/alpha.h"
#include "mask/picture_header.h"
#include "mask/picture_scaling.h"
#include "platform/picture_decoder.h"

namespace duskpane {

namespace {

const assets::EmbeddedFile* builtinPicture(std::int32_t number) {
    switch (number) {
        case 1: return &assets::builtinPicture1File;
        case 2: return &assets::builtinPicture2File;
        case 3: return &assets::builtinPicture3File;
        case 4: return &assets::builtinPicture4File;
        default: return nullptr;
    }
}

bool openSource(platform::PictureDecoder& decoder, const PictureSource& source, platform::FileStamp& file) {
    if (const assets::EmbeddedFile* builtin = builtinPicture(source.builtin)) {
        return decoder.openBytes(builtin->data, builtin->size);
    }
    return !source.path.empty() && decoder.openFile(source.path, file);
}

// The halves, quarters and eighths the codec may decode to by itself.
std::vector<PixelSize> nativeSizes(platform::PictureDecoder& decoder, PixelSize full) {
    std::vector<PixelSize> sizes;
    for (std::uint32_t divisor : {2u, 4u, 8u}) {
        sizes.push_back(
            decoder.closestNativeSize({(full.width + divisor - 1) / divisor, (full.height + divisor - 1) / divisor}));
    }
    return sizes;
}

// False for a picture that cannot be decoded or is too big to show.
bool decodePicture(platform::PictureDecoder& decoder) {
    // Some codecs (Wine's) decode the whole picture as soon as they open it:
    // the size is read from the header first, so that a huge one costs nothing.
    const PixelSize announced =
        announcedPictureSize([&](std::uint64_t offset, std::size_t count) { return decoder.readAt(offset, count); });
    if (announced.width != 0 && announced.height != 0 && unshowableSize(announced)) return false;
    return decoder.decode() && !unshowableSize(decoder.size());
}

// The decoded picture drawn at `size`.
PreparedPicture drawPicture(platform::PictureDecoder& decoder, const PictureFraming& framing, std::int32_t opacity,
                            PixelSize size) {
    // A stretched picture is drawn as stored, as it always was.
    const std::int32_t orientation = framing.fit == PictureFit::Stretch ? 1 : decoder.orientationTag();
    // What the full picture would be drawn at, in its stored directions, is
    // what a smaller decode must still cover.
    const PictureLayout full = layOutPicture(decoder.size(), orientation, framing.fit, size);
    const PixelSize decoded = chooseDecodeSize(decoder.size(), full.drawn, nativeSizes(decoder, decoder.size()));
    const PictureLayout layout = layOutPicture(decoded, orientation, framing.fit, size);
    // A shape the scale cannot draw costs no surface and no row.
    if (!drawableLayout(decoded, layout)) return {};
    PreparedPicture picture(size);
    if (picture.empty() || !decoder.startRows(decoded)) return {};
    const auto readRows = [&](std::uint32_t first, std::uint32_t count, std::uint8_t* rows, std::int32_t stride) {
        return decoder.readRows(first, count, rows, stride);
    };
    if (!scalePicture(decoded, decoder.opaque(), readRows, layout, opacity, framing.bandColour, picture.pixels(),
                      picture.stride()))
        return {};
    return picture;
}

}  // namespace

std::vector<PictureOutcome> preparePictures(MaskState& mask, const PictureSource& source, std::int32_t opacity,
                                            const std::vector<PixelSize>& sizes, const PictureFraming& framing) noexcept {
    // The picture is prepared at every start and reload: whatever a file
    // makes the codec, the allocator or the scale throw must end in no
    // picture, never in the end of the program. Reserved first, the outcomes
    // can then always be completed.
    std::vector<PictureOutcome> outcomes;
    try {
        outcomes.reserve(sizes.size());
    } catch (...) {
        return outcomes;
    }
    const auto originAt = [&](PixelSize size, const platform::FileStamp& file) {
        return PictureOrigin{source, file, clampOpacity(opacity), framing, size};
    };
    try {
        platform::FileStamp file;
        platform::PictureDecoder decoder;
        const bool opened = openSource(decoder, source, file);
        const auto wanted = [&](const SizedPicture& held) {
            return opened && !held.picture.empty() &&
                   std::find(sizes.begin(), sizes.end(), held.origin.size) != sizes.end() &&
                   held.origin == originAt(held.origin.size, file);
        };
        // The pictures no size keeps go before another is decoded, so that old and new never take memory together.
        std::erase_if(mask.pictures, [&](const SizedPicture& held) { return !wanted(held); });

        // Decoded once, when the first size needs drawing: every screen's picture
        // is drawn from the same decoded frame.
        enum class Decode { NotYet, Done, Failed } decode = Decode::NotYet;
        for (const PixelSize size : sizes) {
            if (preparedPictureAt(mask, size)) {
                outcomes.push_back(PictureOutcome::Kept);
                continue;
            }
            PictureOutcome outcome = PictureOutcome::Empty;
            try {
                PreparedPicture picture;
                if (opened && size.width != 0 && size.height != 0) {
                    if (decode == Decode::NotYet) decode = decodePicture(decoder) ? Decode::Done : Decode::Failed;
                    if (decode == Decode::Done) picture = drawPicture(decoder, framing, clampOpacity(opacity), size);
                }
                if (!picture.empty()) {
                    mask.pictures.push_back(SizedPicture{std::move(picture), originAt(size, file)});
                    outcome = PictureOutcome::Prepared;
                }
            } catch (...) {
                // This size is left empty; a smaller one may still find room.
            }
            outcomes.push_back(outcome);
        }
    } catch (...) {
        // Opening or letting go failed: every size not yet answered is empty.
    }
    while (outcomes.size() < sizes.size()) outcomes.push_back(PictureOutcome::Empty);
    return outcomes;
}

const PreparedPicture* preparedPictureAt(const MaskState& mask, PixelSize size) {
    for (const SizedPicture& held : mask.pictures) {
        if (held.origin.size == size && !held.picture.empty()) return &held.picture;
    }
    return nullptr;
}

PixelSize pictureSizeOf(const MaskRect& rect) {
    return PixelSize{static_cast<std::uint32_t>(std::max(0, rect.width)),
                     static_cast<std::uint32_t>(std::max(0, rect.height))};
}

}  // namespace duskpane

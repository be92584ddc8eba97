#include "mask/picture_preparation.h"

#include <utility>
#include <vector>

#include "assets/embedded.h"
#include "mask/alpha_pass.h"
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

PreparedPicture drawPicture(platform::PictureDecoder& decoder, const PictureFraming& framing, std::int32_t opacity,
                            PixelSize size) {
    // Some codecs (Wine's) decode the whole picture as soon as they open it:
    // the size is read from the header first, so that a huge one costs nothing.
    const PixelSize announced =
        announcedPictureSize([&](std::uint64_t offset, std::size_t count) { return decoder.readAt(offset, count); });
    if (announced.width != 0 && announced.height != 0 && unshowableSize(announced)) return {};
    if (!decoder.decode() || unshowableSize(decoder.size())) return {};
    // A stretched picture is drawn as stored, as it always was.
    const std::int32_t orientation = framing.fit == PictureFit::Stretch ? 1 : decoder.orientationTag();
    // What the full picture would be drawn at, in its stored directions, is
    // what a smaller decode must still cover.
    const PictureLayout full = layOutPicture(decoder.size(), orientation, framing.fit, size);
    const PixelSize decoded = chooseDecodeSize(decoder.size(), full.drawn, nativeSizes(decoder, decoder.size()));
    PreparedPicture picture(size);
    if (picture.empty() || !decoder.startRows(decoded)) return {};
    const auto readRows = [&](std::uint32_t first, std::uint32_t count, std::uint8_t* rows, std::int32_t stride) {
        return decoder.readRows(first, count, rows, stride);
    };
    const PictureLayout layout = layOutPicture(decoded, orientation, framing.fit, size);
    if (!scalePicture(decoded, decoder.opaque(), readRows, layout, opacity, framing.bandColour, picture.pixels(),
                      picture.stride()))
        return {};
    return picture;
}

}  // namespace

PictureOutcome preparePicture(MaskState& mask, const PictureSource& source, std::int32_t opacity, PixelSize size,
                              const PictureFraming& framing) {
    PictureOrigin origin{source, {}, clampOpacity(opacity), framing, size};
    platform::PictureDecoder decoder;
    const bool opened = openSource(decoder, source, origin.file);
    if (opened && !mask.preparedPicture.empty() && mask.preparedFrom == origin) return PictureOutcome::Kept;
    // The picture held goes before another is decoded, so that the two never take memory together.
    mask.preparedPicture = PreparedPicture();
    mask.preparedFrom = PictureOrigin();
    if (!opened || size.width == 0 || size.height == 0) return PictureOutcome::Empty;
    PreparedPicture picture = drawPicture(decoder, framing, origin.opacity, size);
    if (picture.empty()) return PictureOutcome::Empty;
    mask.preparedPicture = std::move(picture);
    mask.preparedFrom = origin;
    return PictureOutcome::Prepared;
}

}  // namespace duskpane

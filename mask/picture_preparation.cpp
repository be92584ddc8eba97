#include "mask/picture_preparation.h"

#include "mask/alpha_pass.h"
#include "mask/encoder_lookup.h"
#include "mask/imaging_tokens.h"
#include "platform/image_helper.h"

namespace duskpane {

namespace {

const char* const pngFormatId = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";

std::string translucentPng(const std::string& pictureBytes, std::int32_t opacity) {
    platform::ImageHelper image;
    image.loadFromBytes(pictureBytes);
    // A bitmap decoded from a JPEG (24-bit) or a palette PNG keeps its own
    // format under a 32-bit ARGB lock on some GDI+ (Wine 10's): the alpha
    // written through the lock is lost on unlock and the PNG comes out opaque.
    // Working on an ARGB copy keeps the alpha on every GDI+.
    image.convertToArgb();
    const std::int32_t width = static_cast<std::int32_t>(image.width());
    const std::int32_t height = static_cast<std::int32_t>(image.height());
    platform::LockedPixels pixels;
    image.lockBits(0, 0, width, height, platform::lockReadWrite, platform::pixelFormat32bppArgb, pixels);
    // A failed lock leaves the record zero, so no pixel is visited.
    scaleAlpha(pixels.firstPixel, pixels.width, pixels.height, pixels.stride, opacity);
    image.unlockBits(pixels);
    std::string png = image.saveToBytes(findEncoderForFormat(pngFormatId));
    image.dispose();
    return png;
}

}  // namespace

std::string preparePicture(ImagingState& imaging, const std::string& pictureBytes, std::int32_t opacity) {
    startImaging(imaging);
    std::string png = translucentPng(pictureBytes, clampOpacity(opacity));
    stopImaging(imaging);
    return png;
}

}  // namespace duskpane

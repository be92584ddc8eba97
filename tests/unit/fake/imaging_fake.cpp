/*
 * Implements ImageHelper over bitmaps held in ImagingFake. Loading looks the bytes up in decodable
 * and appends a copy to bitmaps; the helper keeps only an id, through which size, lock and save
 * reach that copy. Disposing drops the id but leaves the bitmap in the list, so a test can still
 * inspect its pixels.
 */
#include "tests/unit/fake/imaging_fake.h"

#include "platform/image_helper.h"
#include "tests/unit/fake/fake_platform.h"

namespace duskpane::fake {

namespace {
ImagingFake imagingState;
}

ImagingFake& imagingFake() { return imagingState; }
void resetImagingFake() { imagingState = ImagingFake{}; }

// Pixels 65, 66 give "encoded:AB"; width, height and stride do not appear in the result.
std::string fakeEncoded(const FakeBitmap& bitmap) {
    return "encoded:" + std::string(bitmap.pixels.begin(), bitmap.pixels.end());
}

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::imagingFake;
using fake::record;

std::vector<EncoderIds> imageEncoders() {
    record("imageEncoders");
    return imagingFake().encoders;
}

namespace {
// Ids are index + 1, which leaves 0 free for no bitmap. The pointer goes into a vector, so it
// holds only until the next load appends to it.
fake::FakeBitmap* held(std::uintptr_t bitmap) { return bitmap ? &imagingFake().bitmaps[bitmap - 1] : nullptr; }
}  // namespace

ImageHelper::~ImageHelper() { dispose(); }

bool ImageHelper::loadFromBytes(const std::string& bytes) {
    dispose();
    record("ImageHelper::loadFromBytes " + std::to_string(bytes.size()));
    // Set before the lookup, so a failed load leaves the stream marked as held but bitmap_ at 0.
    loadStream_ = 1;
    const auto found = imagingFake().decodable.find(bytes);
    if (found == imagingFake().decodable.end()) return false;
    imagingFake().bitmaps.push_back(found->second);
    // The size after the append is the new id: the first load gives 1, found at index 0.
    bitmap_ = imagingFake().bitmaps.size();
    return true;
}

bool ImageHelper::convertToArgb() {
    record("ImageHelper::convertToArgb");
    return bitmap_ != 0;
}

std::uint32_t ImageHelper::width() const { return bitmap_ ? held(bitmap_)->width : 0; }
std::uint32_t ImageHelper::height() const { return bitmap_ ? held(bitmap_)->height : 0; }

bool ImageHelper::lockBits(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                           std::uint32_t mode, std::int32_t pixelFormat, LockedPixels& pixels) {
    record("ImageHelper::lockBits " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(width) +
           "," + std::to_string(height) + " mode " + std::to_string(mode) + " format " + std::to_string(pixelFormat));
    // Cleared first, so a failed lock does not leave the caller with values from an earlier one.
    pixels = LockedPixels{};
    fake::FakeBitmap* bitmap = held(bitmap_);
    if (!bitmap) return false;
    pixels.width = bitmap->width;
    pixels.height = bitmap->height;
    pixels.stride = bitmap->stride;
    pixels.pixelFormat = pixelFormat;
    // Lends the whole bitmap; the rectangle and mode are only logged. Writes go straight into the
    // held copy, so unlockBits has nothing to copy back, and the entry in decodable keeps its
    // pixels.
    pixels.firstPixel = bitmap->pixels.data();
    return true;
}

bool ImageHelper::unlockBits(LockedPixels&) {
    record("ImageHelper::unlockBits");
    return bitmap_ != 0;
}

std::string ImageHelper::saveToBytes(const Guid& encoderClassId) {
    record("ImageHelper::saveToBytes " + std::to_string(encoderClassId.bytes[0]));
    fake::FakeBitmap* bitmap = held(bitmap_);
    // No bitmap or a default encoder id yields empty bytes; any other id is accepted, whether or
    // not it is listed in encoders.
    if (!bitmap || encoderClassId == Guid{}) return std::string();
    return fake::fakeEncoded(*bitmap);
}

void ImageHelper::dispose() {
    // Logged only while a bitmap is held, so the destructor adds no second entry after an explicit
    // dispose.
    if (bitmap_) record("ImageHelper::dispose");
    bitmap_ = 0;
    loadStream_ = 0;
}

}  // namespace duskpane::platform

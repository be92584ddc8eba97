/*
 * Serves prepared pictures in place of a real codec. A successful open points the decoder at a
 * picture in the fake's state, and the later calls read from that picture, so one must have
 * succeeded before them. Rows need startRows first, which fixes the size they are filled to, and
 * each pixel gets the picture's single colour.
 */
#include "tests/unit/fake/picture_decoder_fake.h"

#include <algorithm>
#include <cstring>

#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

PictureDecoderFake& pictureDecoderFake() { return lastingState<PictureDecoderFake>(); }
void resetPictureDecoderFake() { pictureDecoderFake() = PictureDecoderFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::FakePicture;
using fake::pictureDecoderFake;
using fake::record;

struct PictureDecoder::Objects {
    // Points into the fake's own map, so that entry must stay there for as long as the decoder is
    // used.
    const FakePicture* opened = nullptr;
    bool decoded = false;
    PixelSize rows;
};

static std::string sizeText(PixelSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

PictureDecoder::PictureDecoder() : objects_(std::make_unique<Objects>()) {}
PictureDecoder::~PictureDecoder() = default;

bool PictureDecoder::openFile(const std::string& path, FileStamp& stamp) {
    record("openFile " + path);
    const auto found = pictureDecoderFake().files.find(path);
    if (found == pictureDecoderFake().files.end()) return false;
    objects_->opened = &found->second;
    stamp = found->second.stamp;
    return true;
}

// The lookup goes by address, not content, and the length is ignored: equal bytes in another
// buffer are not found.
bool PictureDecoder::openBytes(const unsigned char* data, std::size_t) {
    record("openBytes");
    const auto found = pictureDecoderFake().memory.find(data);
    if (found == pictureDecoderFake().memory.end()) return false;
    objects_->opened = &found->second;
    return true;
}

std::string PictureDecoder::readAt(std::uint64_t offset, std::size_t count) {
    const std::string& bytes = objects_->opened->fileBytes;
    // The check keeps substr from throwing past the end. Near the end the result is cut short:
    // with 10 bytes, offset 8 and count 4 give 2 bytes.
    return offset >= bytes.size() ? std::string() : bytes.substr(static_cast<std::size_t>(offset), count);
}

bool PictureDecoder::decode() {
    record("decode");
    objects_->decoded = objects_->opened->decodable;
    return objects_->decoded;
}

// Until decode has succeeded the size is a default one, even though the picture is already known.
PixelSize PictureDecoder::size() const { return objects_->decoded ? objects_->opened->size : PixelSize{}; }

bool PictureDecoder::opaque() const { return objects_->opened->opaque; }

std::int32_t PictureDecoder::orientationTag() {
    record("orientationTag");
    return objects_->opened->orientationTag;
}

PixelSize PictureDecoder::closestNativeSize(PixelSize wanted) {
    // The nearest of the sizes it knows, the full one among them.
    std::vector<PixelSize> sizes = objects_->opened->native;
    // The full size goes in last, so the list is never empty and a tie goes to an earlier native
    // size.
    sizes.push_back(objects_->opened->size);
    // The distance is the width difference plus the height difference. For a wanted 100x100, a
    // native 80x80 is 40 away and a full 160x120 is 80 away, so 80x80 is chosen.
    const auto distance = [&](PixelSize size) {
        return std::abs(static_cast<long long>(size.width) - wanted.width) +
               std::abs(static_cast<long long>(size.height) - wanted.height);
    };
    return *std::min_element(sizes.begin(), sizes.end(),
                             [&](PixelSize a, PixelSize b) { return distance(a) < distance(b); });
}

bool PictureDecoder::startRows(PixelSize size) {
    record("startRows " + sizeText(size));
    objects_->rows = size;
    return true;
}

bool PictureDecoder::readRows(std::uint32_t first, std::uint32_t count, std::uint8_t* rows, std::int32_t stride) {
    const FakePicture& picture = *objects_->opened;
    if (picture.thrownByRows) std::rethrow_exception(picture.thrownByRows);
    // Added in 64 bits, since a first row near the 32-bit limit would otherwise wrap round and
    // pass the check.
    if (std::uint64_t{first} + count > objects_->rows.height) return false;
    for (std::uint32_t row = 0; row < count; ++row) {
        // The row offset is computed as a signed value, so a negative stride steps backwards
        // through memory.
        std::uint8_t* pixel = rows + static_cast<std::ptrdiff_t>(row) * stride;
        for (std::uint32_t x = 0; x < objects_->rows.width; ++x, pixel += 4) {
            // Four bytes per pixel in the order blue, green, red, alpha; padding beyond the width
            // is left untouched.
            pixel[0] = picture.blue, pixel[1] = picture.green, pixel[2] = picture.red, pixel[3] = picture.alpha;
        }
    }
    // Only successful reads count; a thrown or refused one leaves the total as it was.
    pictureDecoderFake().rowsRead += count;
    return true;
}

}  // namespace duskpane::platform

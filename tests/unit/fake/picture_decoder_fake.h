#pragma once
// State of the fake picture codec: the pictures it knows, by path or by the
// address of the bytes it is handed, and what it was asked.
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "platform/picture_decoder.h"

namespace duskpane::fake {

struct FakePicture {
    std::string fileBytes;  // what readAt reads: the header, say
    bool decodable = true;
    PixelSize size;
    bool opaque = true;
    std::vector<PixelSize> native;                                     // the smaller sizes the codec reaches by itself
    std::uint8_t blue = 0x40, green = 0x80, red = 0xC0, alpha = 0xFF;  // every pixel
    platform::FileStamp stamp;
    std::int32_t orientationTag = 0;  // none
    std::exception_ptr thrownByRows;  // what readRows throws, when anything
};

struct PictureDecoderFake {
    std::map<std::string, FakePicture> files;            // by path
    std::map<const unsigned char*, FakePicture> memory;  // by the bytes' address
    std::uint64_t rowsRead = 0;
};

PictureDecoderFake& pictureDecoderFake();
void resetPictureDecoderFake();

}  // namespace duskpane::fake

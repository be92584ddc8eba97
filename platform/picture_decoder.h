#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"

// Pictures decoded by the system's imaging component (WIC, part of Windows
// since Vista): frame 0 of the file, at its full size or at a smaller one the
// codec reaches by itself, read in bands of rows, as stored: its orientation
// tag is only read, never applied.
namespace duskpane::platform {

// What tells a file apart from the one that was there before: its size and
// the time it was last written, as the file system keeps them.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t lastWrite = 0;
    bool operator==(const FileStamp&) const = default;
};

class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Opens the file for reading, others still free to read and write it;
    // false when it cannot be opened (missing, a folder, locked).
    bool openFile(const std::string& path, FileStamp& stamp);
    // Opens bytes that stay unchanged for as long as the decoder lives.
    bool openBytes(const unsigned char* data, std::size_t size);
    // Up to `count` bytes of what was opened, from `offset`; fewer at its end.
    std::string readAt(std::uint64_t offset, std::size_t count);
    // Finds the codec and takes frame 0; false when no codec reads the bytes.
    bool decode();
    PixelSize size() const;
    // True when the frame's pixel format has no alpha channel.
    bool opaque() const;
    // The orientation tag of the frame (Exif 274 in a JPEG or a TIFF): 1 to 8
    // when well formed; 0 when there is none or it cannot be read.
    std::int32_t orientationTag();
    // The size nearest `wanted` that the codec decodes to by itself; the
    // full size when it scales nothing.
    PixelSize closestNativeSize(PixelSize wanted);
    // Makes rows of the picture at `size` readable: the full size, or one
    // that closestNativeSize gave. False when the codec fails.
    bool startRows(PixelSize size);
    // Rows from `first` as 32-bit BGRA, not premultiplied, `stride` bytes apart.
    bool readRows(std::uint32_t first, std::uint32_t count, std::uint8_t* rows, std::int32_t stride);

private:
    struct Objects;
    std::unique_ptr<Objects> objects_;
};

}  // namespace duskpane::platform

#pragma once
#include <cstdint>
#include <string>

#include "mask/picture_layout.h"
#include "platform/layered_surface.h"
#include "platform/picture_decoder.h"
#include "platform/types.h"

namespace duskpane {

// What "背景图像" names for the picture modes: a built-in picture, a file, or nothing.
struct PictureSource {
    std::int32_t builtin = 0;  // 1 to 4, else 0
    std::string path;          // the file's path when not built in; empty for no picture
    bool operator==(const PictureSource&) const = default;
};

// What a prepared picture was made from and for: a rebuild that would make
// the same keeps it.
struct PictureOrigin {
    PictureSource source;
    platform::FileStamp file;  // of a file; zero for a built-in picture
    std::int32_t opacity = 0;  // held to 0..100
    PictureFraming framing;
    PixelSize size;
    bool operator==(const PictureOrigin&) const = default;
};

// The picture of the picture modes, drawn once at the mask rectangle's size
// into the surface the backdrop window shows. Owns the surface; moving hands
// it on, and an empty one owns none.
class PreparedPicture {
public:
    PreparedPicture() = default;
    // A transparent surface of that size; empty when it cannot be made or
    // its size is unusable (unusableSurfaceSize).
    explicit PreparedPicture(PixelSize size);
    ~PreparedPicture();
    PreparedPicture(PreparedPicture&& other) noexcept;
    PreparedPicture& operator=(PreparedPicture&& other) noexcept;
    PreparedPicture(const PreparedPicture&) = delete;
    PreparedPicture& operator=(const PreparedPicture&) = delete;

    bool empty() const { return surface_ == 0; }
    platform::SurfaceId surface() const { return surface_; }
    PixelSize size() const { return size_; }
    // Premultiplied BGRA, rows from the top, stride() bytes apart.
    std::uint8_t* pixels() const { return pixels_; }
    std::int32_t stride() const { return static_cast<std::int32_t>(size_.width * 4); }

private:
    platform::SurfaceId surface_ = 0;
    PixelSize size_;
    std::uint8_t* pixels_ = nullptr;
};

}  // namespace duskpane

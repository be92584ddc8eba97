#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "mask/picture_scaling.h"

namespace duskpane {

// Up to `count` bytes of the picture file from `offset`; fewer at its end.
using PictureByteReader = std::function<std::string(std::uint64_t offset, std::size_t count)>;

// The size a JPEG, PNG, GIF or BMP file announces in its header, read before
// any decoder sees the file: some decoders decode the whole picture as soon
// as they open it. Zero by zero for other formats or a header that does not
// tell; a JPEG that leaves its height to the end of its data tells 0 there.
PixelSize announcedPictureSize(const PictureByteReader& read);

}  // namespace duskpane

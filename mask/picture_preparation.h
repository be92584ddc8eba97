#pragma once
#include <cstdint>
#include <string>

namespace duskpane {

// The picture bytes made translucent at `opacity` percent and re-encoded as
// PNG; empty when the bytes cannot be decoded.
std::string preparePicture(const std::string& pictureBytes, std::int32_t opacity);

}  // namespace duskpane

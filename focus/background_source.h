#pragma once
#include <string>

namespace duskpane {

// The picture bytes that the text of "背景图像" names: "0" none, "1" to "4" the
// built-in pictures (exact texts only), anything else the bytes of the file at
// that path as given; empty when the text is empty or the file cannot be read.
std::string choosePictureBytes(const std::string& text);

// A video path without ":\" anywhere is taken as relative to the run directory.
std::string absoluteVideoPath(const std::string& text, const std::string& runDirectory);

}  // namespace duskpane

#pragma once
#include <string>

#include "mask/prepared_picture.h"

namespace duskpane {

// The picture that the text of "背景图像" names: "0" or an empty text none,
// "1" to "4" the built-in pictures (exact texts only), anything else the file
// at that path as given.
PictureSource choosePicture(const std::string& text);

// A video path without ":\" anywhere is taken as relative to the run directory.
std::string absoluteVideoPath(const std::string& text, const std::string& runDirectory);

}  // namespace duskpane

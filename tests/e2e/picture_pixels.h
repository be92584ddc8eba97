#pragma once
// Pictures and the screen as plain ARGB values, through GDI+: a picture
// decoded (as the system's codecs decode it for the program too), one written
// as a file a user might pick, and what the screen shows through the compositor.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace duskpane::e2e {

// Unpremultiplied 0xAARRGGBB values, rows from the top.
struct ArgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class PictureFormat { Png, Jpeg };

// Eight blocks of colour, two of them partly transparent, 16 x 12 pixels
// each: a picture much smaller than the screen, and of another aspect ratio.
ArgbPixels blockPicture();

// Empty when the bytes do not decode.
ArgbPixels decodePicture(const std::string& bytes);
// False when GDI+ could not write the file.
bool writePictureFile(const ArgbPixels& picture, PictureFormat format, const std::string& path);
// The whole primary screen, alpha 0xFF.
ArgbPixels captureScreen();

}  // namespace duskpane::e2e

#pragma once
// Photos as a phone stores them, for the tests of filling and fitting: a JPEG
// given an orientation tag, and where a point of the mask comes from in the
// stored picture, worked out on its own from what the tag means.
#include <cstdint>
#include <string>
#include <vector>

namespace duskpane::test_support {

// A photo 64 x 48 as stored, as 0xAARRGGBB rows from the top, cut at x 24
// and y 16 into four parts of their own colours: each of the eight tags shows
// it in another arrangement, and drawn out of shape its cuts move.
constexpr int partedPhotoWidth = 64;
constexpr int partedPhotoHeight = 48;
std::vector<std::uint32_t> partedPhoto();

// The JPEG with an Exif segment whose one entry is the orientation tag (274),
// placed where cameras put it: after the JFIF segment, or straight after the
// start of the file.
std::string withOrientationTag(const std::string& jpeg, std::uint16_t tag);

// The orientation tag GDI+ reads from the file; 0 when it reads none. Under
// Wine GDI+ reads it through the same codecs as the program: Wine 10's JPEG
// codec hands out no metadata at all, so there neither reads a JPEG's tag.
std::uint16_t orientationTagRead(const std::string& file);

// An uncompressed RGB TIFF of the 0xAARRGGBB pixels (alpha dropped), rows
// from the top as stored, with the orientation tag in its one directory.
std::string tiffWithOrientationTag(int width, int height, const std::uint32_t* argb, std::uint16_t tag);

// A point of the target and what covers it: the picture at (x, y) in the
// stored picture's pixels, or, beside a fitted picture, the mask colour.
// `nearEdge` marks points within 1.5 pixels of a fitted picture's edge,
// where rounding may put either.
struct PhotoPoint {
    bool inPicture = false;
    bool nearEdge = false;
    double x = 0;
    double y = 0;
};

// For the pixel (targetX, targetY) of a target `targetWidth` x `targetHeight`
// holding a picture stored `width` x `height` with `tag`, filled (cut to the
// target's shape, centred) or fitted (whole, centred).
PhotoPoint photoPointAt(std::uint16_t tag, bool fill, int width, int height, int targetWidth, int targetHeight,
                        int targetX, int targetY);

}  // namespace duskpane::test_support

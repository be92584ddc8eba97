/*
 * Puts pictures through preparePictures and compares the resulting surfaces with values worked out
 * separately. Most tests build a picture in memory, encode it through GDI+ or write a bare BMP or
 * TIFF header, store it in a temporary folder and prepare it for a mask size. The surface holds
 * premultiplied colours, so expected pixels go through the same opacity scaling and
 * premultiplication first. The mask state of the fixture lives through a whole test: whether a
 * call answers Prepared or Kept depends on the calls before it, and an Empty answer is expected to
 * leave no picture behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "assets/embedded.h"
#include "mask/alpha.h"
#include "mask/picture_preparation.h"
#include "platform/scoped_handles.h"
#include "tests/support/oriented_photo.h"
#include "tests/win/message_box_watch.h"
#include "tests/win/picture_pixels.h"
#include "tests/win/temp_folder.h"

namespace duskpane {
namespace {

using testing_win::ArgbPicture;
using testing_win::encodeWithGdiplus;
using testing_win::MessageBoxWatch;
using testing_win::TempFolder;
using testing_win::writeFileBytes;
namespace encoders = testing_win::encoders;

// The prepared surface's pixels as premultiplied 0xAARRGGBB values.
ArgbPicture surfacePixels(const PreparedPicture& picture) {
    // Copies the surface, so the values stay readable after a later prepare replaces it. The rows
    // are taken to follow one another without padding, four bytes a pixel.
    ArgbPicture pixels{picture.size().width, picture.size().height, {}};
    const auto* first = reinterpret_cast<const std::uint32_t*>(picture.pixels());
    pixels.pixels.assign(first, first + pixels.width * pixels.height);
    return pixels;
}

// 97 x 61 pixels (odd, so rows need padding in 24-bit formats) of varied
// colours; with alpha, every value from 0 to 255 occurs.
ArgbPicture userPicture() {
    ArgbPicture picture{97, 61, {}};
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            // Red reaches 96 x 2 = 192 and green 60 x 4 = 240, so neither spills into the channel
            // above; blue and alpha would pass 255 and are wrapped. A 24-bit row takes 97 x 3 =
            // 291 bytes and is padded to 292.
            const std::uint32_t alpha = (x * 7 + y * 13) % 256;
            picture.pixels.push_back(alpha << 24 | (x * 2) << 16 | (y * 4) << 8 | ((x + y) * 3 % 256));
        }
    }
    return picture;
}

ArgbPicture solidPicture(std::uint32_t argb) { return ArgbPicture{40, 30, std::vector<std::uint32_t>(1200, argb)}; }

// An unpremultiplied pixel at its alpha scaled by the opacity, premultiplied.
std::uint32_t preparedPixel(std::uint32_t argb, std::int32_t opacity) {
    const std::uint32_t alpha = scaledAlpha(static_cast<std::uint8_t>(argb >> 24), opacity);
    std::uint32_t value = alpha << 24;
    // Adding 127 before the division rounds to the nearest value: a channel of 96 at alpha 153 is
    // 57.6, and (14688 + 127) / 255 gives 58. The surface must round the same way, as the
    // comparison at a picture's own size allows no difference.
    for (int shift : {0, 8, 16}) value |= ((argb >> shift & 0xFF) * alpha + 127) / 255 << shift;
    return value;
}

class PicturePreparationOnWic : public testing::Test {
protected:
    PictureOutcome prepare(const PictureSource& source, std::int32_t opacity, PixelSize size,
                           const PictureFraming& framing = {}) {
        return preparePictures(mask, source, opacity, {size}, framing).at(0);
    }
    // Carried from one call to the next within a test and new for each test, so a later call can
    // answer Kept.
    MaskState mask;
};

TEST_F(PicturePreparationOnWic, StretchedLikeTheGdiplusDrawingItReplaces) {
    // The one scale differs from GDI+'s interpolation: by at most 2 on
    // average and 16 anywhere, per channel, at the sizes masks take.
    const assets::EmbeddedFile* pictures[] = {&assets::builtinPicture1File, &assets::builtinPicture2File,
                                              &assets::builtinPicture3File, &assets::builtinPicture4File};
    const PixelSize sizes[] = {{1920, 1040}, {1366, 728}, {1280, 984}};
    for (std::int32_t number = 1; number <= 4; ++number) {
        const std::string bytes = pictures[number - 1]->bytes();
        for (const PixelSize size : sizes) {
            SCOPED_TRACE("picture " + std::to_string(number) + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            ASSERT_EQ(prepare({number, ""}, 60, size), PictureOutcome::Prepared);
            const ArgbPicture ours = surfacePixels(mask.pictures.at(0).picture);
            const ArgbPicture before = testing_win::drawnWithGdiplus(bytes, 60, size.width, size.height);
            // Also stops the test when GDI+ could not decode the picture: before is then empty,
            // and the loop would read past its end.
            ASSERT_EQ(before.pixels.size(), ours.pixels.size());
            std::uint64_t total[4] = {};
            int largest[4] = {};
            for (std::size_t i = 0; i < ours.pixels.size(); ++i) {
                // Channel 0 is the lowest byte of the value, so the order is blue, green, red,
                // alpha, as in the BGRA text below. Both sides are premultiplied at opacity 60, so
                // their channels can be compared directly.
                for (int channel = 0; channel < 4; ++channel) {
                    const int difference = std::abs(static_cast<int>(ours.pixels[i] >> (8 * channel) & 0xFF) -
                                                    static_cast<int>(before.pixels[i] >> (8 * channel) & 0xFF));
                    total[channel] += difference;
                    largest[channel] = std::max(largest[channel], difference);
                }
            }
            for (int channel = 0; channel < 4; ++channel) {
                const double mean = static_cast<double>(total[channel]) / ours.pixels.size();
                std::printf("[ compare  ] picture %d at %ux%u, channel %c: mean %.3f, largest %d\n", number, size.width,
                            size.height, "BGRA"[channel], mean, largest[channel]);
                EXPECT_LE(mean, 2.0) << "channel "
                                     << "BGRA"[channel];
                EXPECT_LE(largest[channel], 16) << "channel "
                                                << "BGRA"[channel];
            }
        }
    }
}

TEST_F(PicturePreparationOnWic, UserPicturesOfTheCommonFormatsAtTheirOwnSize) {
    const ArgbPicture original = userPicture();
    const struct {
        const char* name;
        INT pixelFormat;
        const wchar_t* encoder;
    } cases[] = {
        {"JPEG", testing_win::pixelFormat24bppRgb, encoders::jpeg},
        {"PNG with alpha", testing_win::pixelFormat32bppArgb, encoders::png},
        {"PNG without alpha", testing_win::pixelFormat24bppRgb, encoders::png},
        {"BMP", testing_win::pixelFormat24bppRgb, encoders::bmp},
        {"GIF", testing_win::pixelFormat8bppIndexed, encoders::gif},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const std::string file = encodeWithGdiplus(original, c.pixelFormat, c.encoder);
        const std::string path = folder.file(std::string("图片-") + c.name);
        writeFileBytes(path, file);
        // The reference is the file as GDI+ decodes it and not the original, since JPEG and the
        // GIF palette change colours and the 24-bit formats drop the alpha.
        const ArgbPicture source = testing_win::decodeArgb(file);
        ASSERT_EQ(source.width, original.width) << c.name << " fixture";
        for (std::int32_t opacity : {60, 100, 1}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(opacity));
            // At the picture's own size nothing is scaled, which is why each pixel can be held to
            // an exact value.
            ASSERT_EQ(prepare({0, path}, opacity, {source.width, source.height}), PictureOutcome::Prepared);
            const ArgbPicture ours = surfacePixels(mask.pictures.at(0).picture);
            int wrong = 0;
            std::string first;
            for (std::size_t i = 0; i < ours.pixels.size(); ++i) {
                const std::uint32_t expected = preparedPixel(source.pixels[i], opacity);
                // Each differing pixel is counted, but only the first is described: the increment
                // sits behind the comparison and yields 0 just once.
                if (ours.pixels[i] != expected && wrong++ == 0) {
                    char text[80];
                    std::snprintf(text, sizeof text, "pixel %zu: %08X, %08X expected", i, ours.pixels[i], expected);
                    first = text;
                }
            }
            EXPECT_EQ(wrong, 0) << first;
        }
    }
}

TEST_F(PicturePreparationOnWic, AFileIsKeptUntilItIsReplacedOnDisk) {
    TempFolder folder;
    const std::string path = folder.file("背景.bmp");
    writeFileBytes(path, encodeWithGdiplus(solidPicture(0xFFFF0000), testing_win::pixelFormat24bppRgb, encoders::bmp));
    const PixelSize size{320, 200};
    ASSERT_EQ(prepare({0, path}, 100, size), PictureOutcome::Prepared);
    const platform::SurfaceId first = mask.pictures.at(0).picture.surface();
    EXPECT_EQ(prepare({0, path}, 100, size), PictureOutcome::Kept);
    EXPECT_EQ(mask.pictures.at(0).picture.surface(), first);

    // Green of the very same length in its place, written later: only the time tells the files apart.
    const std::string green =
        encodeWithGdiplus(solidPicture(0xFF00FF00), testing_win::pixelFormat24bppRgb, encoders::bmp);
    // Uncompressed BMPs of one shape have one length. If these two did not, the length alone would
    // give the change away, and the test would prove nothing about the time.
    ASSERT_EQ(green.size(),
              encodeWithGdiplus(solidPicture(0xFFFF0000), testing_win::pixelFormat24bppRgb, encoders::bmp).size());
    writeFileBytes(path, green);
    {
        platform::ScopedHandle file(
            CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        FILETIME written{};
        GetFileTime(file.get(), nullptr, nullptr, &written);
        ULARGE_INTEGER later{{written.dwLowDateTime, written.dwHighDateTime}};
        // File times count in steps of 100 ns, so this adds two seconds, enough to differ even
        // where times are kept coarsely. The sum is made on the joined 64 bits so that a carry out
        // of the low half is not lost.
        later.QuadPart += 20'000'000;  // two seconds
        written = FILETIME{later.LowPart, later.HighPart};
        ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &written));
    }
    ASSERT_EQ(prepare({0, path}, 100, size), PictureOutcome::Prepared);
    EXPECT_EQ(surfacePixels(mask.pictures.at(0).picture).at(160, 100), preparedPixel(0xFF00FF00, 100));

    // A relative path is taken against the current directory.
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(folder.path().c_str());
    // Prepared and not Kept, although it is the same file at the same size and opacity: the path
    // is given differently. EXPECT instead of ASSERT lets the next line restore the directory,
    // which belongs to the whole process, even after a failure.
    EXPECT_EQ(prepare({0, "背景.bmp"}, 100, size), PictureOutcome::Prepared);
    SetCurrentDirectoryA(previous);
}

TEST_F(PicturePreparationOnWic, WhatCannotBeShownGivesNothingQuicklyAndQuietly) {
    TempFolder folder;
    std::string random(65536, '\0');
    std::uint32_t state = 12345;
    // The fixed seed gives the same bytes on each run. The top byte of the state is taken because
    // the low bits of such a generator repeat after a short cycle.
    for (char& byte : random) byte = static_cast<char>((state = state * 1103515245 + 12345) >> 24);
    const std::string jpeg = assets::builtinPicture1File.bytes();
    // A PNG that announces 12000 x 10001 pixels, one row more than may be shown.
    std::string huge = encodeWithGdiplus(solidPicture(0xFF123456), testing_win::pixelFormat32bppArgb, encoders::png);
    // In a PNG the width and height stand at offset 16, high byte first: 00 00 2E E0 is 12000 and
    // 00 00 27 11 is 10001. The length 8 has to be given, as the text starts with a zero byte.
    huge.replace(16, 8, std::string("\x00\x00\x2E\xE0\x00\x00\x27\x11", 8));
    // The 33 bytes kept of the cut PNG are its signature of 8 and its header chunk of 25, so that
    // file still states a size but has no pixels.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"empty", ""},
        {"random", random},
        {"JPEG cut before its frame", jpeg.substr(0, 200)},
        {"PNG cut after its header", assets::builtinPicture2File.bytes().substr(0, 33)},
        {"too many pixels", huge},
    };
    const PixelSize size{640, 400};
    for (const auto& f : files) {
        writeFileBytes(folder.file(f.name), f.bytes);
        MessageBoxWatch watch;
        const DWORD start = GetTickCount();
        EXPECT_EQ(prepare({0, folder.file(f.name)}, 60, size), PictureOutcome::Empty) << f.name;
        EXPECT_LT(GetTickCount() - start, 5000u) << f.name;
        EXPECT_TRUE(mask.pictures.empty()) << f.name;
        EXPECT_FALSE(watch.stop()) << f.name << ": a message box appeared";
    }
    EXPECT_EQ(prepare({0, folder.file("missing.png")}, 60, size), PictureOutcome::Empty);
    EXPECT_EQ(prepare({0, folder.path()}, 60, size), PictureOutcome::Empty) << "a folder is no picture";
    {
        writeFileBytes(folder.file("locked.png"),
                       encodeWithGdiplus(solidPicture(0xFF00FF00), testing_win::pixelFormat32bppArgb, encoders::png));
        platform::ScopedHandle held(
            CreateFileA(folder.file("locked.png").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_EQ(prepare({0, folder.file("locked.png")}, 60, size), PictureOutcome::Empty) << "held without sharing";
    }
    // The same file succeeds once the handle is closed, so the failure above came from the lock,
    // and an Empty answer is not held against the path.
    EXPECT_EQ(prepare({0, folder.file("locked.png")}, 60, size), PictureOutcome::Prepared) << "free again";

    // Sparse files larger than this 32-bit process could hold: only the header is read.
    for (const long long length : {1900LL << 20, 5LL << 30}) {
        const std::string path = folder.file("huge-" + std::to_string(length) + ".jpg");
        {
            platform::ScopedHandle file(
                CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(file.valid());
            DWORD written = 0;
            WriteFile(file.get(), random.data(), 4096, &written, nullptr);
            LARGE_INTEGER end{};
            // The first length still fits a signed 32-bit number; the second exceeds 32 bits, and
            // cut to its low half 5 GB would look like 1 GB.
            end.QuadPart = length;
            ASSERT_TRUE(SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()));
        }
        const DWORD start = GetTickCount();
        EXPECT_EQ(prepare({0, path}, 60, size), PictureOutcome::Empty) << length << " bytes";
        EXPECT_LT(GetTickCount() - start, 5000u) << length << " bytes";
    }
}

// Little-endian fields of a file header.
void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int length) {
    // Low byte first: 256 in 2 bytes gives 00 01. The text must already be long enough, as the
    // index is not checked.
    for (int i = 0; i < length; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The file extended to `length` bytes without writing them: the file system
// keeps the rest as zeros, so a picture of any shape is made in no time.
void extendTo(const std::string& path, std::uint64_t length) {
    platform::ScopedHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(length);
    ASSERT_TRUE(file.valid() && SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()))
        << path;
}

// A 1-bit BMP of that shape, every pixel of its first colour, pure red.
void writeOneBitBmp(const std::string& path, PixelSize size) {
    // BMP rows are padded to 4 bytes: 65,535 pixels take 8192 bytes and 2 pixels take 4. The width
    // is widened first, so the sum here and the products with rowBytes are made in 64 bits.
    const std::uint64_t rowBytes = (std::uint64_t{size.width} + 31) / 32 * 4;
    std::string header(62, '\0');  // file header, info header, two colours
    header[0] = 'B', header[1] = 'M';
    putLittleEndian(header, 2, static_cast<std::uint32_t>(62 + rowBytes * size.height), 4);
    putLittleEndian(header, 10, 62, 4);
    putLittleEndian(header, 14, 40, 4);
    putLittleEndian(header, 18, size.width, 4);
    putLittleEndian(header, 22, size.height, 4);
    putLittleEndian(header, 26, 1, 2);  // planes
    putLittleEndian(header, 28, 1, 2);  // bits a pixel
    putLittleEndian(header, 46, 2, 4);  // colours
    // The entry is stored as blue, green, red, 0, which makes colour 0 red. The zeros that
    // extendTo leaves behind the header all select it.
    putLittleEndian(header, 54, 0x00FF0000, 4);
    putLittleEndian(header, 58, 0x00FFFFFF, 4);
    writeFileBytes(path, header);
    extendTo(path, 62 + rowBytes * size.height);
}

// The same as an uncompressed 1-bit TIFF, one strip: a header the program
// does not read ahead of the codec, so that only the codec tells its size.
// Every pixel is black (0 is black).
void writeOneBitTiff(const std::string& path, PixelSize size) {
    // TIFF rows are padded only to whole bytes, so 3 pixels take 1 byte here where the BMP takes
    // 4.
    const std::uint64_t stripBytes = (std::uint64_t{size.width} + 7) / 8 * size.height;
    // The tags stand in rising order, as TIFF asks. Type 3 is a 16-bit value and type 4 a 32-bit
    // one. Tag 273 gives the start of the strip, 256, which must stay equal to the length of the
    // header below.
    const struct {
        std::uint16_t tag, type;
        std::uint32_t value;
    } entries[] = {{256, 4, size.width}, {257, 4, size.height}, {258, 3, 1}, {259, 3, 1}, {262, 3, 1},
                   {273, 4, 256},        {277, 3, 1},           {278, 4, size.height},
                   {279, 4, static_cast<std::uint32_t>(stripBytes)}};
    std::string header(256, '\0');
    header.replace(0, 4, "II*\0", 4);
    putLittleEndian(header, 4, 8, 4);
    putLittleEndian(header, 8, static_cast<std::uint32_t>(std::size(entries)), 2);
    std::size_t at = 10;
    // Nine entries of 12 bytes from offset 10 end at 118. The zeros after them also serve as the
    // offset of a next directory, meaning that there is none.
    for (const auto& entry : entries) {
        putLittleEndian(header, at, entry.tag, 2);
        putLittleEndian(header, at + 2, entry.type, 2);
        putLittleEndian(header, at + 4, 1, 4);
        putLittleEndian(header, at + 8, entry.value, entry.type == 3 ? 2 : 4);
        at += 12;
    }
    writeFileBytes(path, header);
    extendTo(path, 256 + stripBytes);
}

// Shapes within the pixel count that crashed the program at every start: a
// band of 2.56 GB, one whose size wrapped to 64 bytes while the codec wrote
// 268 MB into it, a ring of 500 MB; then the bounds of a side and of the
// shrink (a mask of 640 x 400), just within and just beyond. Each as a BMP,
// whose header the program reads first, and as a TIFF, whose size only the
// codec tells.
TEST_F(PicturePreparationOnWic, APictureOfExtremeShapeGivesNothingAndOneWithinTheBoundsIsDrawn) {
    // The shapes keep within 120,000,000 pixels, so the count alone refuses none of them;
    // 40,000,000 x 3 is just that number. The limits on a side and on the shrink decide: 65,535 /
    // 640 is about 102 and 51,200 / 400 exactly 128, while 51,201 / 400 passes 128.
    const struct {
        const char* name;
        PixelSize size;
        PictureOutcome outcome;
    } cases[] = {
        {"40,000,000 x 3", {40'000'000, 3}, PictureOutcome::Empty},
        {"67,108,865 x 1", {67'108'865, 1}, PictureOutcome::Empty},
        {"3 x 33,000,000", {3, 33'000'000}, PictureOutcome::Empty},
        {"65,536 x 2", {65'536, 2}, PictureOutcome::Empty},
        {"65,535 x 2, shrunk 102 times across", {65'535, 2}, PictureOutcome::Prepared},
        {"2 x 51,200, shrunk 128 times down", {2, 51'200}, PictureOutcome::Prepared},
        {"2 x 51,201, shrunk more", {2, 51'201}, PictureOutcome::Empty},
    };
    const PixelSize size{640, 400};
    TempFolder folder;
    for (const auto& c : cases) {
        for (const bool tiff : {false, true}) {
            const std::string name = std::string(c.name) + (tiff ? ", TIFF" : ", BMP");
            const std::string path = folder.file(tiff ? "shape.tif" : "shape.bmp");
            DeleteFileA(path.c_str());
            tiff ? writeOneBitTiff(path, c.size) : writeOneBitBmp(path, c.size);
            MessageBoxWatch watch;
            const DWORD start = GetTickCount();
            EXPECT_EQ(prepare({0, path}, 60, size), c.outcome) << name;
            if (c.outcome == PictureOutcome::Empty) EXPECT_LT(GetTickCount() - start, 5000u) << name;
            EXPECT_FALSE(watch.stop()) << name << ": a message box appeared";
            if (c.outcome == PictureOutcome::Prepared && !mask.pictures.empty()) {
                EXPECT_EQ(surfacePixels(mask.pictures.at(0).picture).at(320, 200),
                          preparedPixel(tiff ? 0xFF000000 : 0xFFFF0000, 60))
                    << name;
            } else {
                EXPECT_TRUE(mask.pictures.empty()) << name;
            }
            // The next round starts without a picture, so its checks cannot meet the surface of
            // this one.
            mask.pictures.clear();
        }
    }
}

// Even around (x, y) in the stored picture: no channel strays far within two pixels.
bool evenAround(const ArgbPicture& picture, double x, double y) {
    // Compares the 5 x 5 pixels around the point with the one in the middle and allows 3 steps per
    // colour. At the picture's border the square is incomplete and the answer is no. Where it is
    // even, blending neighbours hardly moves the colour, so the point suits a comparison with a
    // scaled surface.
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = cx + dx, py = cy + dy;
            if (px < 0 || py < 0 || px >= static_cast<int>(picture.width) || py >= static_cast<int>(picture.height))
                return false;
            for (int shift : {0, 8, 16}) {
                const int a = picture.at(px, py) >> shift & 0xFF, b = picture.at(cx, cy) >> shift & 0xFF;
                if (std::abs(a - b) > 3) return false;
            }
        }
    }
    return true;
}

// Every tag, filled and fitted, in a JPEG and a TIFF, through the system's
// codecs and their metadata reader: the prepared surface against where each
// of its points comes from in the picture as stored, worked out on its own
// from what the tag means. Where the codec reads no tag from the file (Wine
// 10's JPEG codec reads no metadata), the photo counts as untagged and is
// drawn as stored, filled or fitted all the same.
TEST_F(PicturePreparationOnWic, AFilledOrFittedPhotoIsTurnedUprightAsItsTagSays) {
    TempFolder folder;
    using test_support::partedPhotoHeight;
    using test_support::partedPhotoWidth;
    const ArgbPicture photo{static_cast<std::uint32_t>(partedPhotoWidth), static_cast<std::uint32_t>(partedPhotoHeight),
                            test_support::partedPhoto()};
    const std::string jpeg = encodeWithGdiplus(photo, testing_win::pixelFormat24bppRgb, encoders::jpeg);
    // tagged makes the file for one tag; stored holds the pixels in file order, in which the
    // expected points are looked up. For JPEG they are decoded again, because the compression
    // changed them.
    const struct {
        const char* format;
        std::function<std::string(std::uint16_t)> tagged;
        ArgbPicture stored;
    } formats[] = {
        {"JPEG", [&](std::uint16_t tag) { return test_support::withOrientationTag(jpeg, tag); },
         testing_win::decodeArgb(jpeg)},
        {"TIFF",
         [&](std::uint16_t tag) {
             return test_support::tiffWithOrientationTag(partedPhotoWidth, partedPhotoHeight, photo.pixels.data(), tag);
         },
         photo},
    };
    const PixelSize size{320, 200};
    // The framing takes its colour with blue in the high byte, the surface has red there: C0 red,
    // 40 green and 60 blue become 0xFFC04060 in the next line.
    constexpr std::uint32_t maskColour = 0x6040C0;  // 0xBBGGRR
    const std::uint32_t band = preparedPixel(0xFFC04060, 100);
    for (const auto& format : formats) {
        ASSERT_EQ(format.stored.width, photo.width) << "the test could not decode its own " << format.format;
        int tagsRead = 0;
        for (const bool fill : {true, false}) {
            for (std::uint16_t tag = 1; tag <= 8; ++tag) {
                SCOPED_TRACE(std::string(format.format) + (fill ? ", filled" : ", fitted") + ", tag " +
                             std::to_string(tag));
                const std::string bytes = format.tagged(tag);
                const std::uint16_t read = test_support::orientationTagRead(bytes);
                ASSERT_TRUE(read == tag || read == 0) << "GDI+ reads " << read;
                tagsRead += read == tag ? 1 : 0;
                // 0 means that no tag was read from the file; the picture is then expected as
                // under tag 1, which is the stored order.
                const std::uint16_t shown = read == 0 ? 1 : tag;
                const std::string path = folder.file("照片-" + std::to_string(tag) + "." + format.format);
                writeFileBytes(path, bytes);
                const PictureFraming framing{fill ? PictureFit::Fill : PictureFit::Fit, fill ? 0u : maskColour};
                ASSERT_EQ(prepare({0, path}, 100, size, framing), PictureOutcome::Prepared);
                const ArgbPicture ours = surfacePixels(*preparedPictureAt(mask, size));
                int compared = 0, bands = 0, wrong = 0;
                std::string first;
                for (std::uint32_t y = 1; y < size.height; y += 6) {
                    for (std::uint32_t x = 2; x < size.width; x += 7) {
                        const test_support::PhotoPoint point =
                            test_support::photoPointAt(shown, fill, partedPhotoWidth, partedPhotoHeight, size.width,
                                                       size.height, x, y);
                        // Near the picture's edge or a colour border the scaled value mixes both
                        // sides and depends on the interpolation, so such points are left out.
                        if (point.nearEdge || (point.inPicture && !evenAround(format.stored, point.x, point.y)))
                            continue;
                        const std::uint32_t expected =
                            point.inPicture ? preparedPixel(format.stored.at(static_cast<std::uint32_t>(point.x),
                                                                             static_cast<std::uint32_t>(point.y)),
                                                            100)
                                            : band;
                        bands += point.inPicture ? 0 : 1;
                        ++compared;
                        bool close = true;
                        // Alpha is compared too, and a channel may be off by 6, which covers the
                        // unevenness allowed above and the scaling.
                        for (int shift : {0, 8, 16, 24}) {
                            const int a = ours.at(x, y) >> shift & 0xFF, b = expected >> shift & 0xFF;
                            close = close && std::abs(a - b) <= 6;
                        }
                        if (!close && wrong++ == 0) {
                            char text[80];
                            std::snprintf(text, sizeof text, "at %u,%u: %08X, %08X expected", x, y, ours.at(x, y),
                                          expected);
                            first = text;
                        }
                    }
                }
                // Guards against a pass that comes about because nearly all points were skipped.
                EXPECT_GE(compared, 600);
                // Upright 48 x 64 or 64 x 48 fitted into 320 x 200: bands of 85 or 27 pixels each side.
                if (!fill) {
                    // Tags 5 to 8 swap the sides. The grid has 46 columns and 34 rows. Bands of 85
                    // hold 24 of the columns, 24 x 34 = 816 points, and bands of 27 hold 8, which
                    // makes 272; the limits lie lower because points near the edge are skipped.
                    EXPECT_GE(bands, shown >= 5 ? 600 : 150);
                }
                EXPECT_EQ(wrong, 0) << "of " << compared << " points; the first " << first;
            }
        }
        // Printed and not checked, since a codec that reads no tag is allowed. The 16 files are
        // two fits times eight tags.
        std::printf("[ tag      ] %s: the codec read the tag of %d of 16 files\n", format.format, tagsRead);
    }
}

}  // namespace
}  // namespace duskpane

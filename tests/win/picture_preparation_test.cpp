#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "assets/embedded.h"
#include "mask/alpha_pass.h"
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
    for (int shift : {0, 8, 16}) value |= ((argb >> shift & 0xFF) * alpha + 127) / 255 << shift;
    return value;
}

class PicturePreparationOnWic : public testing::Test {
protected:
    PictureOutcome prepare(const PictureSource& source, std::int32_t opacity, PixelSize size,
                           const PictureFraming& framing = {}) {
        return preparePictures(mask, source, opacity, {size}, framing).at(0);
    }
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
            ASSERT_EQ(before.pixels.size(), ours.pixels.size());
            std::uint64_t total[4] = {};
            int largest[4] = {};
            for (std::size_t i = 0; i < ours.pixels.size(); ++i) {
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
        const ArgbPicture source = testing_win::decodeArgb(file);
        ASSERT_EQ(source.width, original.width) << c.name << " fixture";
        for (std::int32_t opacity : {60, 100, 1}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(opacity));
            ASSERT_EQ(prepare({0, path}, opacity, {source.width, source.height}), PictureOutcome::Prepared);
            const ArgbPicture ours = surfacePixels(mask.pictures.at(0).picture);
            int wrong = 0;
            std::string first;
            for (std::size_t i = 0; i < ours.pixels.size(); ++i) {
                const std::uint32_t expected = preparedPixel(source.pixels[i], opacity);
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
    ASSERT_EQ(green.size(),
              encodeWithGdiplus(solidPicture(0xFFFF0000), testing_win::pixelFormat24bppRgb, encoders::bmp).size());
    writeFileBytes(path, green);
    {
        platform::ScopedHandle file(
            CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        FILETIME written{};
        GetFileTime(file.get(), nullptr, nullptr, &written);
        ULARGE_INTEGER later{{written.dwLowDateTime, written.dwHighDateTime}};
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
    EXPECT_EQ(prepare({0, "背景.bmp"}, 100, size), PictureOutcome::Prepared);
    SetCurrentDirectoryA(previous);
}

TEST_F(PicturePreparationOnWic, WhatCannotBeShownGivesNothingQuicklyAndQuietly) {
    TempFolder folder;
    std::string random(65536, '\0');
    std::uint32_t state = 12345;
    for (char& byte : random) byte = static_cast<char>((state = state * 1103515245 + 12345) >> 24);
    const std::string jpeg = assets::builtinPicture1File.bytes();
    // A PNG that announces 12000 x 10001 pixels, one row more than may be shown.
    std::string huge = encodeWithGdiplus(solidPicture(0xFF123456), testing_win::pixelFormat32bppArgb, encoders::png);
    huge.replace(16, 8, std::string("\x00\x00\x2E\xE0\x00\x00\x27\x11", 8));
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
            end.QuadPart = length;
            ASSERT_TRUE(SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()));
        }
        const DWORD start = GetTickCount();
        EXPECT_EQ(prepare({0, path}, 60, size), PictureOutcome::Empty) << length << " bytes";
        EXPECT_LT(GetTickCount() - start, 5000u) << length << " bytes";
    }
}

// Even around (x, y) in the stored picture: no channel strays far within two pixels.
bool evenAround(const ArgbPicture& picture, double x, double y) {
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
                EXPECT_GE(compared, 600);
                // Upright 48 x 64 or 64 x 48 fitted into 320 x 200: bands of 85 or 27 pixels each side.
                if (!fill) {
                    EXPECT_GE(bands, shown >= 5 ? 600 : 150);
                }
                EXPECT_EQ(wrong, 0) << "of " << compared << " points; the first " << first;
            }
        }
        std::printf("[ tag      ] %s: the codec read the tag of %d of 16 files\n", format.format, tagsRead);
    }
}

}  // namespace
}  // namespace duskpane

// The picture modes as a user sees them: Duskpane started with a picture
// shows it, translucent and stretched over the screen less the taskbar,
// behind whichever window another process brings forward.
//
// The screen is read back through the compositor and compared with the
// picture as GDI+ decodes it, blended at the prepared alpha over the desktop
// stand-in beneath. The picture is stretched with interpolation, so only
// points where it is even over a few pixels are compared; those are plenty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/host_ids.h"
#include "assets/embedded.h"
#include "tests/e2e/current_test.h"
#include "tests/e2e/focus_desk.h"
#include "tests/e2e/picture_pixels.h"
#include "tests/e2e/process_resources.h"
#include "tests/support/deadline_wait.h"
#include "tests/support/oriented_photo.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_stack.h"

namespace duskpane::e2e {

using test_support::describeWindowsDownTo;
using test_support::saveScreenshot;
using test_support::topLevelWindowsOf;
using test_support::waitUntil;
using test_support::windowClass;
using test_support::windowTitle;

namespace {

constexpr DWORD firstRebuildMs = 60000;
constexpr DWORD settleMs = 10000;
constexpr RECT editorRect{200, 150, 800, 550};
constexpr int tolerance = 8;

bool inside(const RECT& rect, int x, int y, int margin) {
    return x >= rect.left - margin && x < rect.right + margin && y >= rect.top - margin && y < rect.bottom + margin;
}

int channel(std::uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 0xFF); }

bool closeTo(std::uint32_t a, std::uint32_t b, int allowed) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(channel(a, shift) - channel(b, shift)) > allowed) return false;
    }
    return true;
}

std::string hex(std::uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(rgb & 0xFFFFFF));
    return text;
}

// The picture's colour over `belowRgb` at its own alpha scaled by the opacity.
std::uint32_t blended(std::uint32_t argb, int opacityPercent, std::uint32_t belowRgb) {
    const int alpha = channel(argb, 24) * opacityPercent / 100;
    std::uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
        const int value = (channel(argb, shift) * alpha + channel(belowRgb, shift) * (255 - alpha) + 127) / 255;
        result |= static_cast<std::uint32_t>(value) << shift;
    }
    return result;
}

// Even around (x, y): no channel, alpha included, strays far from the centre's.
bool evenAround(const ArgbPixels& picture, int x, int y) {
    const std::uint32_t centre = picture.at(x, y);
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) return false;
            const std::uint32_t other = picture.at(px, py);
            for (int shift : {0, 8, 16, 24}) {
                if (std::abs(channel(other, shift) - channel(centre, shift)) > 3) return false;
            }
        }
    }
    return true;
}

struct Comparison {
    int compared = 0;
    int distinct = 0;  // where the blended picture differs clearly from the bare desktop
    int wrong = 0;
    std::string firstWrong;
};

// The screen over the backdrop area (0, 0) to (width, height), the editor and
// its edge left out, against the picture stretched over that area.
Comparison compareWithPicture(const ArgbPixels& screen, const ArgbPixels& picture, int opacityPercent, int width,
                              int height) {
    Comparison result;
    for (int y = 4; y < height; y += 23) {
        for (int x = 6; x < width; x += 37) {
            if (inside(editorRect, x, y, 12)) continue;
            const int px = static_cast<int>((x + 0.5) * picture.width / width);
            const int py = static_cast<int>((y + 0.5) * picture.height / height);
            if (!evenAround(picture, px, py)) continue;
            const std::uint32_t want = blended(picture.at(px, py), opacityPercent, desktopRgb);
            const std::uint32_t seen = screen.at(x, y);
            ++result.compared;
            if (!closeTo(want, desktopRgb, 2 * tolerance)) ++result.distinct;
            if (!closeTo(seen, want, tolerance) && result.wrong++ == 0) {
                result.firstWrong = "at " + std::to_string(x) + "," + std::to_string(y) + " " + hex(seen) +
                                    " seen, " + hex(want) + " expected";
            }
        }
    }
    return result;
}

// The same point list over the bare desktop: nothing in front of it.
int pointsNotBareDesktop(const ArgbPixels& screen, int width, int height) {
    int covered = 0;
    for (int y = 4; y < height; y += 23) {
        for (int x = 6; x < width; x += 37) {
            if (!inside(editorRect, x, y, 12) && (screen.at(x, y) & 0xFFFFFF) != desktopRgb) ++covered;
        }
    }
    return covered;
}

class PictureScene : public testing::Test {
protected:
    // Starts the program, brings the editor forward and waits for the masks beneath it.
    void startWithEditorInFront(const SettingValues& settings) {
        ASSERT_EQ(desk.start(settings), "");
        // The first rebuild prepares the picture at the screen's size, a
        // second or more under emulation; the backdrop is shown when it is done.
        ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(desk.masks.backdrop) != FALSE; }, firstRebuildMs))
            << "waited 60 s for the backdrop to be shown";
        editor = desk.openTarget(desk.apps, editorRect.left, editorRect.top, editorRect.right - editorRect.left,
                                 editorRect.bottom - editorRect.top, "Editor");
        ASSERT_NE(editor, nullptr) << "the helper could not open the editor";
        desk.apps.bringForward(editor);
        ASSERT_TRUE(waitUntil([&] { return desk.masksDirectlyBeneath(editor); }, settleMs))
            << "waited 10 s for the backdrop to lie directly beneath the editor; the visible windows from the front:"
            << describeWindowsDownTo(desk.masks.backdrop);
    }

    int backdropHeight() const { return desk.screenHeight - taskbarHeight; }

    // The editor keeps its own white, and the taskbar, from its first row, its
    // own colour; empty when so, else the first point that does not.
    std::string firstUnclearPoint(const ArgbPixels& screen) const {
        const auto check = [&](int x, int y, std::uint32_t rgb, const char* where) {
            const std::uint32_t seen = screen.at(x, y) & 0xFFFFFF;
            if (seen == rgb) return std::string();
            return std::string(where) + " at " + std::to_string(x) + "," + std::to_string(y) + " reads " + hex(seen);
        };
        for (int y = editorRect.top + 40; y < editorRect.bottom - 10; y += 50) {
            for (int x = editorRect.left + 10; x < editorRect.right - 10; x += 60) {
                if (auto wrong = check(x, y, targetRgb, "the editor"); !wrong.empty()) return wrong;
            }
        }
        for (int y : {backdropHeight(), desk.screenHeight - 1}) {
            for (int x = 0; x < desk.screenWidth; x += 97) {
                if (auto wrong = check(x, y, taskbarRgb, "the taskbar"); !wrong.empty()) return wrong;
            }
        }
        return std::string();
    }

    void screenshot(const std::string& label) { saveScreenshot(currentTestName() + "-" + label); }

    FocusDesk desk;
    HWND editor = nullptr;
};

// "背景图像": a built-in picture, or a file of the user's that the test writes.
struct PictureCase {
    const char* name;
    int mode;
    const char* picture;  // "1" to "4", or the name of a .png or .jpg file in the program's folder
    int opacity;
};

std::string fileBytes(const std::string& path) {
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char chunk[65536];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

std::string builtinPictureBytes(const std::string& number) {
    const assets::EmbeddedFile* pictures[] = {&assets::builtinPicture1File, &assets::builtinPicture2File,
                                              &assets::builtinPicture3File, &assets::builtinPicture4File};
    return pictures[std::stoi(number) - 1]->bytes();
}

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class PictureModes : public PictureScene, public testing::WithParamInterface<PictureCase> {};

TEST_P(PictureModes, ThePictureShowsTranslucentBehindTheWindowInFront) {
    const PictureCase& c = GetParam();
    std::string setting = c.picture;
    std::string bytes;
    if (setting.size() == 1) {
        bytes = builtinPictureBytes(setting);
    } else {
        // Named in Chinese: the path reaches the program as GBK bytes.
        setting = desk.program.fileInFolder("我的" + setting);
        const bool png = setting.substr(setting.size() - 4) == ".png";
        ASSERT_TRUE(writePictureFile(blockPicture(), png ? PictureFormat::Png : PictureFormat::Jpeg, setting))
            << "could not write " << setting;
        bytes = fileBytes(setting);
    }
    const ArgbPixels picture = decodePicture(bytes);
    ASSERT_GT(picture.width, 0) << "the test could not decode its own picture";

    ASSERT_NO_FATAL_FAILURE(startWithEditorInFront(
        {{"背景效果", std::to_string(c.mode)}, {"背景图像", setting}, {"背景透明", std::to_string(c.opacity)}}));

    ArgbPixels screen;
    Comparison seen;
    std::string unclear;
    const DWORD start = GetTickCount();
    const bool shown = waitUntil(
        [&] {
            screen = captureScreen();
            seen = compareWithPicture(screen, picture, c.opacity, desk.screenWidth, backdropHeight());
            unclear = firstUnclearPoint(screen);
            return seen.wrong == 0 && unclear.empty();
        },
        settleMs);
    std::printf("[ picture  ] %s: %d points compared, %d wrong, settled after %lu ms\n", c.name, seen.compared,
                seen.wrong, GetTickCount() - start);
    screenshot("editor-in-front");
    ASSERT_GE(seen.distinct, 100) << "too few points where the picture can be told from the bare desktop";
    EXPECT_TRUE(shown) << seen.wrong << " of " << seen.compared << " points differ from the picture over the desktop; "
                       << "the first " << seen.firstWrong;
    EXPECT_EQ(unclear, "");
    EXPECT_TRUE(desk.program.running());
}

const PictureCase pictureCases[] = {
    {"Builtin1InImageMask", 3, "1", 60},        {"Builtin2InImageMask", 3, "2", 60},
    {"Builtin3InImageMask", 3, "3", 60},        {"Builtin4InImageMask", 3, "4", 60},
    {"UserPngInImageMask", 3, "图片.png", 80},  {"UserJpegInImageMask", 3, "图片.jpg", 45},
    {"Builtin1InImageFrosted", 4, "1", 60},     {"Builtin2InImageFrosted", 4, "2", 60},
    {"Builtin3InImageFrosted", 4, "3", 60},     {"Builtin4InImageFrosted", 4, "4", 60},
    {"UserPngInImageFrosted", 4, "图片.png", 80}, {"UserJpegInImageFrosted", 4, "图片.jpg", 45},
};

INSTANTIATE_TEST_SUITE_P(PictureModesE2E, PictureModes, testing::ValuesIn(pictureCases),
                         [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// 图像适配 with a photo as a phone stores it: lying on its side, with the tag
// that stands it up. Filled, it covers the screen above the taskbar, cut to
// that shape; fitted, it stands whole between bands of the mask colour.
struct PhotoCase {
    const char* name;
    int mode;
    int pictureFit;  // 1 fill, 2 fit
    std::uint16_t tag;
    bool tiff;  // else a JPEG
};

void PrintTo(const PhotoCase& c, std::ostream* out) { *out << c.name; }

class OrientedPhoto : public PictureScene, public testing::WithParamInterface<PhotoCase> {};

TEST_P(OrientedPhoto, StandsUprightInItsOwnShapeBehindTheWindowInFront) {
    const PhotoCase& c = GetParam();
    constexpr int opacity = 70;
    constexpr std::uint32_t maskColour = 0x30A050;  // 0xBBGGRR, as 背景颜色 takes it
    const std::string path = desk.program.fileInFolder(c.tiff ? "手机照片.tif" : "手机照片.jpg");
    ArgbPixels stored{test_support::partedPhotoWidth, test_support::partedPhotoHeight, test_support::partedPhoto()};
    std::string file = test_support::tiffWithOrientationTag(stored.width, stored.height, stored.pixels.data(), c.tag);
    if (!c.tiff) {
        ASSERT_TRUE(writePictureFile(stored, PictureFormat::Jpeg, path)) << "could not write " << path;
        const std::string jpeg = fileBytes(path);
        stored = decodePicture(jpeg);
        ASSERT_EQ(stored.width, test_support::partedPhotoWidth) << "the test could not decode its own photo";
        file = test_support::withOrientationTag(jpeg, c.tag);
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << file;
        ASSERT_TRUE(out) << "could not write " << path;
    }
    // Where the system's codec reads no tag (Wine 10's JPEG codec reads no
    // metadata), the photo counts as untagged: filled or fitted as stored.
    const std::uint16_t read = test_support::orientationTagRead(file);
    ASSERT_TRUE(read == c.tag || read == 0) << "GDI+ reads the tag " << read;
    const std::uint16_t seenTag = read == 0 ? 1 : c.tag;
    std::printf("[ photo    ] %s: the tag %s\n", c.name, read == 0 ? "is not read here" : "is read");

    ASSERT_NO_FATAL_FAILURE(startWithEditorInFront({{"背景效果", std::to_string(c.mode)},
                                                    {"背景图像", path},
                                                    {"背景透明", std::to_string(opacity)},
                                                    {"背景颜色", std::to_string(maskColour)},
                                                    {"图像适配", std::to_string(c.pictureFit)}}));

    const std::uint32_t bandArgb =
        0xFF000000u | (maskColour & 0xFF) << 16 | (maskColour & 0xFF00) | (maskColour >> 16 & 0xFF);
    const int width = desk.screenWidth, height = backdropHeight();
    Comparison seen;
    int bands = 0;
    std::string unclear;
    const bool shown = waitUntil(
        [&] {
            const ArgbPixels screen = captureScreen();
            seen = Comparison{};
            bands = 0;
            for (int y = 4; y < height; y += 23) {
                for (int x = 6; x < width; x += 37) {
                    if (inside(editorRect, x, y, 12)) continue;
                    const test_support::PhotoPoint point =
                        test_support::photoPointAt(seenTag, c.pictureFit == 1, stored.width, stored.height, width,
                                               height, x, y);
                    if (point.nearEdge) continue;
                    const int px = static_cast<int>(point.x), py = static_cast<int>(point.y);
                    if (point.inPicture && !evenAround(stored, px, py)) continue;
                    const std::uint32_t want =
                        blended(point.inPicture ? stored.at(px, py) : bandArgb, opacity, desktopRgb);
                    ++seen.compared;
                    bands += point.inPicture ? 0 : 1;
                    if (!closeTo(screen.at(x, y), want, tolerance) && seen.wrong++ == 0) {
                        seen.firstWrong = "at " + std::to_string(x) + "," + std::to_string(y) + " " +
                                          hex(screen.at(x, y)) + " seen, " + hex(want) + " expected";
                    }
                }
            }
            unclear = firstUnclearPoint(screen);
            return seen.wrong == 0 && unclear.empty();
        },
        settleMs);
    std::printf("[ photo    ] %s: %d points compared (%d in the bands), %d wrong\n", c.name, seen.compared, bands,
                seen.wrong);
    screenshot("editor-in-front");
    ASSERT_GE(seen.compared, 300) << "too few points to compare";
    if (c.pictureFit == 2) {
        EXPECT_GE(bands, 100) << "too few points in the bands";
    }
    EXPECT_TRUE(shown) << seen.wrong << " of " << seen.compared
                       << " points differ from the upright photo over the desktop; the first " << seen.firstWrong;
    EXPECT_EQ(unclear, "");
}

const PhotoCase photoCases[] = {
    {"FittedJpegTurnedClockwiseInImageFrosted", 4, 2, 6, false},
    {"FilledTiffTurnedAnticlockwise", 3, 1, 8, true},
};

INSTANTIATE_TEST_SUITE_P(PictureModesE2E, OrientedPhoto, testing::ValuesIn(photoCases),
                         [](const testing::TestParamInfo<PhotoCase>& info) { return std::string(info.param.name); });

// No picture to show: the backdrop still follows the window in front, shows
// nothing, and the program carries on without a word, holding no more memory
// than the file's bytes while it read them.
struct EmptyCase {
    const char* name;
    int mode;
    enum class Source {
        None,
        Missing,
        Locked,
        NotAPicture,
        ZeroBytes,
        TruncatedJpeg,
        TruncatedPng,
        RandomBytes,
        Folder,
        TwoHundredMegabytes,
    } source;
};

void PrintTo(const EmptyCase& c, std::ostream* out) { *out << c.name; }

// The same bytes on every run, with no picture signature anywhere.
std::string randomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    std::uint32_t state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Writes what the case names at `path`; false when that failed.
bool writeSource(EmptyCase::Source source, const std::string& path) {
    using Source = EmptyCase::Source;
    switch (source) {
        case Source::NotAPicture:
            return static_cast<bool>(std::ofstream(path, std::ios::binary) << "not a picture at all");
        case Source::ZeroBytes:
            return static_cast<bool>(std::ofstream(path, std::ios::binary));
        case Source::TruncatedJpeg:
        case Source::TruncatedPng: {
            const bool jpeg = source == Source::TruncatedJpeg;
            if (!writePictureFile(blockPicture(), jpeg ? PictureFormat::Jpeg : PictureFormat::Png, path)) return false;
            const std::string whole = readFile(path);
            // The header and the first part of the picture data, as a download broken off.
            return whole.size() > 64 && static_cast<bool>(std::ofstream(path, std::ios::binary | std::ios::trunc)
                                                          << whole.substr(0, whole.size() / 2));
        }
        case Source::RandomBytes:
            return static_cast<bool>(std::ofstream(path, std::ios::binary) << randomBytes(65536));
        case Source::Folder:
            return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
        case Source::TwoHundredMegabytes: {
            std::ofstream file(path, std::ios::binary);
            const std::string block = randomBytes(1 << 20);
            for (int i = 0; i < 200 && file; ++i) file << block;
            return static_cast<bool>(file);
        }
        case Source::None:
        case Source::Missing:
        case Source::Locked:
            break;
    }
    return true;
}

class EmptyPicture : public PictureScene, public testing::WithParamInterface<EmptyCase> {
protected:
    // Chooses "重载效果" as the tray menu does: the file is read again.
    bool reload() {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(desk.host, WM_COMMAND, commandReloadEffect, 0, SMTO_NORMAL, 60000, &result) != 0;
    }
};

// A running program in a picture mode holds about 64 MB here; the largest
// file below is 200 MB.
constexpr SIZE_T memoryCeiling = 150u << 20;
constexpr SIZE_T memoryAllowance = 24u << 20;
constexpr int reloads = 3;

TEST_P(EmptyPicture, TheBackdropShowsNothingAndTheProgramRuns) {
    const EmptyCase& c = GetParam();
    std::string setting = "0";
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.source != EmptyCase::Source::None) setting = desk.program.fileInFolder("背景.png");
    ASSERT_TRUE(writeSource(c.source, setting)) << "could not write " << setting;
    if (c.source == EmptyCase::Source::Locked) {
        // A good picture, but held open without sharing while the program starts.
        ASSERT_TRUE(writePictureFile(blockPicture(), PictureFormat::Png, setting));
        held = CreateFileA(setting.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    startWithEditorInFront({{"背景效果", std::to_string(c.mode)}, {"背景图像", setting}});
    ArgbPixels screen;
    int covered = 0;
    std::string unclear;
    waitUntil(
        [&] {
            screen = captureScreen();
            covered = pointsNotBareDesktop(screen, desk.screenWidth, backdropHeight());
            unclear = firstUnclearPoint(screen);
            return covered == 0 && unclear.empty();
        },
        settleMs);
    screenshot("editor-in-front");
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    if (HasFatalFailure()) return;

    EXPECT_EQ(covered, 0) << "points where the backdrop shows something";
    EXPECT_EQ(unclear, "");
    ASSERT_TRUE(desk.program.running());
    for (HWND window : topLevelWindowsOf(desk.program.processId())) {
        // Wine gives every GUI thread hidden IME windows of its own; a message box would be seen.
        EXPECT_TRUE(window == desk.host || window == desk.masks.backdrop || !IsWindowVisible(window))
            << windowTitle(window) << " [" << windowClass(window) << "] is shown";
    }

    // Every rebuild reads the file again; none keeps what it read.
    const SIZE_T before = sampleResources(desk.program.processId()).privateBytes;
    for (int i = 0; i < reloads; ++i) ASSERT_TRUE(reload()) << "rebuild " << i + 1 << " took over 60 s";
    const SIZE_T after = sampleResources(desk.program.processId()).privateBytes;
    std::printf("[ figures  ] %s: private KB %lu after the start, %lu after %d rebuilds\n", c.name,
                static_cast<unsigned long>(before / 1024), static_cast<unsigned long>(after / 1024), reloads);
    ASSERT_GT(before, 0u) << "no memory figure to compare";
    EXPECT_LT(before, memoryCeiling);
    EXPECT_LT(after, before + memoryAllowance);
    EXPECT_TRUE(desk.program.running());
}

const EmptyCase emptyCases[] = {
    {"NoPicture", 3, EmptyCase::Source::None},
    {"MissingFile", 3, EmptyCase::Source::Missing},
    {"LockedFile", 3, EmptyCase::Source::Locked},
    {"NotAPicture", 3, EmptyCase::Source::NotAPicture},
    {"ZeroBytesInImageFrosted", 4, EmptyCase::Source::ZeroBytes},
    {"TruncatedJpeg", 3, EmptyCase::Source::TruncatedJpeg},
    {"TruncatedPngInImageFrosted", 4, EmptyCase::Source::TruncatedPng},
    {"RandomBytes", 3, EmptyCase::Source::RandomBytes},
    {"AFolderInImageFrosted", 4, EmptyCase::Source::Folder},
    {"TwoHundredMegabytes", 3, EmptyCase::Source::TwoHundredMegabytes},
    {"TwoHundredMegabytesInImageFrosted", 4, EmptyCase::Source::TwoHundredMegabytes},
};

INSTANTIATE_TEST_SUITE_P(PictureModesE2E, EmptyPicture, testing::ValuesIn(emptyCases),
                         [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace duskpane::e2e

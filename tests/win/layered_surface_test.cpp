/*
 * Checks on the real screen that a prepared picture appears on a layered window with the right
 * colours and transparency, and that nothing is left running or allocated. The fixture puts a blue
 * window below the surface window. A test then attaches the control to the surface, hands it a
 * prepared picture, shows the window and reads the screen. Expected pixels are worked out by
 * blending the picture over the known blue and compared with a small tolerance. Attaching has to
 * come before the picture, and the windows must have settled before the capture. The last test
 * repeats the cycle many times and compares resource counts.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <cstdlib>
#include <string>

#include "assets/embedded.h"
#include "mask/picture_preparation.h"
#include "mask/png_control.h"
#include "tests/support/message_pump.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screenshot.h"
#include "tests/win/message_box_watch.h"
#include "tests/win/picture_pixels.h"
#include "tests/win/temp_folder.h"

namespace duskpane {
namespace {

using test_support::captureScreen;
using test_support::pumpMessagesFor;
using test_support::saveScreenshot;
using test_support::ScreenCapture;
using testing_win::ArgbPicture;
using testing_win::encodeWithGdiplus;
using testing_win::MessageBoxWatch;
using testing_win::TempFolder;

// A COLORREF keeps red in its low byte, so as a number this is 0xFF0000. Captured pixels are
// 0xRRGGBB, where the same blue reads 0x0000FF; the blending helpers therefore take the channels
// out with GetRValue and its siblings.
constexpr COLORREF belowColour = RGB(0, 0, 255);
constexpr RECT surfaceRect{200, 200, 600, 400};  // 400 x 200

WindowId idOf(HWND window) { return reinterpret_cast<WindowId>(window); }

// WS_POPUP gives no frame, so the window covers exactly the given rectangle, and without
// WS_VISIBLE it stays hidden until a test shows it.
HWND createPopup(const char* className, const RECT& rect, DWORD extendedStyle) {
    return CreateWindowExA(extendedStyle, className, "", WS_POPUP, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Blocks of solid colour in rows, each `blockSize` pixels square.
ArgbPicture blockPicture(const std::vector<std::vector<std::uint32_t>>& blocks, std::uint32_t blockSize) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long. Four blocks by two at size 50 make 200 x 100 pixels, and x = 120 falls in column 120 /
    // 50 = 2.
    ArgbPicture picture{static_cast<std::uint32_t>(blocks[0].size()) * blockSize,
                        static_cast<std::uint32_t>(blocks.size()) * blockSize, {}};
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) picture.pixels.push_back(blocks[y / blockSize][x / blockSize]);
    }
    return picture;
}

// PNG is lossless and keeps the alpha channel, so the colours a test puts in are exactly those the
// preparation reads.
std::string pngOf(const ArgbPicture& picture) {
    return encodeWithGdiplus(picture, testing_win::pixelFormat32bppArgb, testing_win::encoders::png);
}

// The picture as the program prepares a file of it: stretched over `size`, at full opacity.
PreparedPicture prepared(const ArgbPicture& picture, PixelSize size) {
    TempFolder folder;
    testing_win::writeFileBytes(folder.file("picture.png"), pngOf(picture));
    MaskState mask;
    // Picture number 0 goes with a file path, while the built-in pictures are asked for by 1 to 4
    // with an empty path. One size is requested, hence one outcome and one picture, both at index
    // 0; at() throws if there is none.
    preparePictures(mask, {0, folder.file("picture.png")}, 100, {size}).at(0);
    return std::move(mask.pictures.at(0).picture);
}

PixelSize sizeOf(const RECT& rect) {
    return {static_cast<std::uint32_t>(rect.right - rect.left), static_cast<std::uint32_t>(rect.bottom - rect.top)};
}

// What the screen should show where a pixel of the picture lies over the
// below window: the picture's colour at its alpha over blue.
std::uint32_t blendedOverBelow(std::uint32_t argb) {
    // Example: 0x8000FF00 has alpha 128. Green is (255 * 128 + 127) / 255 = 128 and blue is (255 *
    // 127 + 127) / 255 = 127, so the screen should show 0x00807F. Adding 127 before dividing
    // rounds to the nearest value.
    const std::uint32_t alpha = argb >> 24;
    const auto channel = [&](int shift, std::uint32_t below) {
        const std::uint32_t source = argb >> shift & 0xFF;
        return (source * alpha + below * (255 - alpha) + 127) / 255 << shift;
    };
    return channel(16, GetRValue(belowColour)) | channel(8, GetGValue(belowColour)) | channel(0, GetBValue(belowColour));
}

// The same for a premultiplied pixel, as a prepared picture holds them.
std::uint32_t premultipliedOverBelow(std::uint32_t argb) {
    // The colour already contains its alpha, so only the background is scaled; multiplying again
    // would darken the result. Half-transparent green is 0x80008000 here and again gives 0x00807F.
    // A channel never exceeds alpha in a premultiplied pixel, so the sum stays within 255 and
    // cannot spill into the next channel.
    const std::uint32_t alpha = argb >> 24;
    const auto channel = [&](int shift, std::uint32_t below) {
        return ((argb >> shift & 0xFF) + (below * (255 - alpha) + 127) / 255) << shift;
    };
    return channel(16, GetRValue(belowColour)) | channel(8, GetGValue(belowColour)) | channel(0, GetBValue(belowColour));
}

// Compares red, green and blue separately and ignores the top byte. The casts to int matter: an
// unsigned difference such as 0x10 - 0x14 would wrap instead of giving -4. A difference equal to
// the tolerance still passes.
bool closeTo(std::uint32_t seen, std::uint32_t expected, int tolerance = 6) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>(seen >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

std::string hex(std::uint32_t value) {
    char text[16];
    wsprintfA(text, "%06X", value);
    return text;
}

class LayeredSurfaceOnWine : public testing::Test {
protected:
    // Runs once for the whole suite, as the classes serve every test. The lower class has a blue
    // brush with which DefWindowProc fills its background; the surface class has none, so it adds
    // no colour of its own to what the tests read.
    static void SetUpTestSuite() {
        WNDCLASSEXA below{};
        below.cbSize = sizeof below;
        below.lpfnWndProc = DefWindowProcA;
        below.hInstance = GetModuleHandleA(nullptr);
        below.hbrBackground = CreateSolidBrush(belowColour);
        below.lpszClassName = "DuskpaneTestBelow";
        RegisterClassExA(&below);
        WNDCLASSEXA surface{};
        surface.cbSize = sizeof surface;
        surface.lpfnWndProc = DefWindowProcA;
        surface.hInstance = GetModuleHandleA(nullptr);
        surface.lpszClassName = "DuskpaneTestSurface";
        RegisterClassExA(&surface);
    }

    // Tests that open windows several times also call this by hand and then set both handles to
    // null, so the framework's own call at the end does not destroy them again. Pumping messages
    // afterwards gives the windows time to leave the screen before the next ones open.
    void TearDown() override {
        for (HWND window : {surfaceWindow, belowWindow}) {
            if (window) DestroyWindow(window);
        }
        pumpMessagesFor(50);
    }

    // A blue window a little larger than the surface, then the surface on it.
    void openWindows(const RECT& surfaceArea = surfaceRect) {
        // Forty pixels on each side leave blue visible around the surface: the usual 200,200 to
        // 600,400 becomes 160,160 to 640,440.
        captureArea = RECT{surfaceArea.left - 40, surfaceArea.top - 40, surfaceArea.right + 40, surfaceArea.bottom + 40};
        belowWindow = createPopup("DuskpaneTestBelow", captureArea, WS_EX_TOOLWINDOW);
        ShowWindow(belowWindow, SW_SHOWNOACTIVATE);
        surfaceWindow = createPopup("DuskpaneTestSurface", surfaceArea, WS_EX_TOOLWINDOW);
        // The blue window may reach past the screen, as it does when the surface fills it, but the
        // capture must not. Clipping comes after the window is made, so the window itself keeps
        // its full size.
        IntersectRect(&captureArea, &captureArea, &screenArea);
    }

    // Shows the surface above the blue window and reads the screen over both.
    // The pause lets the window manager and the compositor catch up with the windows.
    ScreenCapture showAndCapture(const std::string& screenshotName) {
        ShowWindow(surfaceWindow, SW_SHOWNOACTIVATE);
        // Showing a window without activating it does not promise a place at the top, so it is
        // raised explicitly, still without taking the focus.
        SetWindowPos(surfaceWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        pumpMessagesFor(400);
        const ScreenCapture capture = captureScreen(captureArea);
        saveScreenshot(captureArea, screenshotName);
        return capture;
    }

    const RECT screenArea{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT captureArea{};
    HWND belowWindow = nullptr;
    HWND surfaceWindow = nullptr;
};

TEST_F(LayeredSurfaceOnWine, AttachMakesExactlyALayeredWindowAndStartsNoTimer) {
    openWindows();
    // These two styles must be gone after attaching, which shows that the extended style is
    // replaced and not merely added to.
    SetWindowLongA(surfaceWindow, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT);
    PngControl surface;
    // A handle that belongs to no window must be refused and leave the control unattached.
    EXPECT_FALSE(surface.attach(0x7FFF0));
    EXPECT_FALSE(surface.isAttached());
    ASSERT_TRUE(surface.attach(idOf(surfaceWindow)));
    EXPECT_TRUE(surface.isAttached());
    EXPECT_EQ(GetWindowLongA(surfaceWindow, GWL_EXSTYLE), WS_EX_LAYERED);

    // The control is already bound to this window. Attaching it again must still restore the style
    // that was changed behind its back.
    SetWindowLongA(surfaceWindow, GWL_EXSTYLE, WS_EX_LAYERED | WS_EX_TOPMOST);
    ASSERT_TRUE(surface.attach(idOf(surfaceWindow)));
    EXPECT_EQ(GetWindowLongA(surfaceWindow, GWL_EXSTYLE), WS_EX_LAYERED) << "the style is set again";
    // KillTimer fails when the window has no timer with that id, so a false result means none was
    // started.
    EXPECT_FALSE(KillTimer(surfaceWindow, 64)) << "the old blink timer's id";
}

// An idle picture mask must not wake the program: over more than a second the
// bound window gets no timer tick of any id, and no caret is made for it.
TEST_F(LayeredSurfaceOnWine, TheBoundWindowGetsNoTimerTicks) {
    openWindows();
    PngControl surface;
    ASSERT_TRUE(surface.attach(idOf(surfaceWindow)));
    int ticks = 0;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 1300) {
        MSG message;
        // The filter takes only this window's timer ticks and leaves other messages in the queue.
        // Ticks are produced when the queue is asked for them, so the loop has to keep asking for
        // the whole time.
        while (PeekMessageA(&message, surfaceWindow, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            ++ticks;
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
    EXPECT_EQ(ticks, 0);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &thread));
    EXPECT_NE(thread.hwndCaret, surfaceWindow);
    EXPECT_EQ(GetWindowLongA(surfaceWindow, GWL_EXSTYLE), WS_EX_LAYERED);
}

TEST_F(LayeredSurfaceOnWine, ThePictureIsStretchedOverTheWindowWithItsOwnAlpha) {
    const std::vector<std::vector<std::uint32_t>> blocks = {
        {0xFFFF0000, 0x8000FF00, 0x40FFFFFF, 0x00000000},
        {0xC8FFFF00, 0xFF00FFFF, 0x20FF00FF, 0xA0808080},
    };
    // Half and twice the window's size: each block keeps its colour but for a
    // pixel or two at its edges.
    const struct {
        const char* name;
        std::uint32_t blockSize;  // the window is 400 x 200: 100 is its own size
    } cases[] = {{"smaller", 50}, {"larger", 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("a picture ") + c.name + " than the window");
        openWindows();
        PngControl surface;
        ASSERT_TRUE(surface.attach(idOf(surfaceWindow)));
        ASSERT_TRUE(surface.setBackPicture(prepared(blockPicture(blocks, c.blockSize), sizeOf(surfaceRect))));
        const auto screen = showAndCapture(std::string("layered_surface_") + c.name);
        for (std::size_t row = 0; row < 2; ++row) {
            for (std::size_t column = 0; column < 4; ++column) {
                // Samples the middle of each 100 pixel block, x = 250, 350, 450, 550 and y = 250,
                // 350, well away from the edges where stretching mixes neighbouring colours.
                const int x = surfaceRect.left + 50 + 100 * static_cast<int>(column);
                const int y = surfaceRect.top + 50 + 100 * static_cast<int>(row);
                const std::uint32_t expected = blendedOverBelow(blocks[row][column]);
                EXPECT_TRUE(closeTo(screen.at(x, y), expected))
                    << "block " << column << "," << row << ": " << hex(screen.at(x, y)) << " seen, " << hex(expected)
                    << " expected";
            }
        }
        // The per-pixel alphas differ from block to block, which a constant
        // alpha cannot do: the window got its picture through UpdateLayeredWindow.
        BYTE constantAlpha = 0;
        DWORD flags = 0;
        EXPECT_FALSE(GetLayeredWindowAttributes(surfaceWindow, nullptr, &constantAlpha, &flags));
        // Nothing beyond the window's edges.
        for (POINT outside : {POINT{surfaceRect.left - 3, surfaceRect.top + 50}, POINT{surfaceRect.right + 2, surfaceRect.bottom - 50},
                              POINT{surfaceRect.left + 50, surfaceRect.bottom + 2}}) {
            // A rectangle's right and bottom edges lie outside it: the last column of the window
            // is x = 599, so 602 is already beyond it. Plain blue is compared exactly, since
            // nothing may be blended there.
            EXPECT_EQ(screen.at(outside.x, outside.y), 0x0000FFu) << outside.x << "," << outside.y;
        }
        // Up to its corners the window shows the picture's corners.
        EXPECT_TRUE(closeTo(screen.at(surfaceRect.left + 1, surfaceRect.top + 1), blendedOverBelow(blocks[0][0])));
        EXPECT_TRUE(closeTo(screen.at(surfaceRect.right - 3, surfaceRect.bottom - 3), blendedOverBelow(blocks[1][3])));
        // Each round needs fresh windows, so the old ones are destroyed here and their handles
        // cleared before the next openWindows.
        TearDown();
        surfaceWindow = belowWindow = nullptr;
    }
}

// As the masks fade: the same picture handed over again and again with
// another constant alpha, which scales its own per-pixel alpha.
TEST_F(LayeredSurfaceOnWine, AConstantAlphaScalesThePictureOverItsOwnAlpha) {
    const std::vector<std::vector<std::uint32_t>> blocks = {{0xFFFF0000, 0x8000FF00}};
    openWindows();
    PngControl surface;
    ASSERT_TRUE(surface.attach(idOf(surfaceWindow)));
    const PreparedPicture picture = prepared(blockPicture(blocks, 200), sizeOf(surfaceRect));
    // The order goes up and then down again, so each picture must fully replace the one before. At
    // 0 both blocks must show plain blue.
    for (const int constantAlpha : {0, 128, 255, 64}) {
        SCOPED_TRACE("constant alpha " + std::to_string(constantAlpha));
        ASSERT_TRUE(surface.setBackPicture(picture, static_cast<std::uint8_t>(constantAlpha)));
        const auto screen = showAndCapture("layered_surface_constant_alpha_" + std::to_string(constantAlpha));
        for (std::size_t column = 0; column < 2; ++column) {
            const std::uint32_t own = blocks[0][column];
            // Only the alpha is scaled, the colour stays as it is. The green block's own alpha 128
            // at a constant alpha of 128 becomes (128 * 128 + 127) / 255 = 64, and the opaque red
            // block's becomes 128.
            const std::uint32_t alpha = ((own >> 24) * constantAlpha + 127) / 255;
            const std::uint32_t expected = blendedOverBelow(alpha << 24 | (own & 0xFFFFFF));
            const int x = surfaceRect.left + 100 + 200 * static_cast<int>(column);
            const int y = surfaceRect.top + 100;
            EXPECT_TRUE(closeTo(screen.at(x, y), expected))
                << "block " << column << ": " << hex(screen.at(x, y)) << " seen, " << hex(expected) << " expected";
        }
    }
}

TEST_F(LayeredSurfaceOnWine, EveryBuiltInPictureShowsAtItsPreparedAlpha) {
    // Over the whole screen, so that every screen pixel is known: the
    // prepared colour at its prepared alpha over blue.
    for (std::int32_t number = 1; number <= 4; ++number) {
        SCOPED_TRACE("picture " + std::to_string(number));
        MaskState mask;
        ASSERT_EQ(preparePictures(mask, {number, ""}, 60, {sizeOf(screenArea)}).at(0), PictureOutcome::Prepared);
        // A reference into the mask, not a copy: the mask has to stay alive and unchanged until
        // the pixels have been compared.
        const PreparedPicture& picture = mask.pictures.at(0).picture;
        openWindows(screenArea);
        PngControl surface;
        ASSERT_TRUE(surface.attach(idOf(surfaceWindow)));
        ASSERT_TRUE(surface.setBackPicture(picture));
        const auto screen = showAndCapture("builtin_picture_" + std::to_string(number) + "_at_60");
        // The pixels are read as one 32-bit value each, in rows without padding. The screen starts
        // at 0,0 and the picture has its size, so the same x and y serve both the screen and the
        // index y * width + x.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(picture.pixels());
        int wrong = 0, compared = 0;
        std::string first;
        // Steps of 29 and 31 spread the samples over the whole screen while comparing only about
        // one pixel in 900.
        for (int y = 3; y < screenArea.bottom; y += 29) {
            for (int x = 5; x < screenArea.right; x += 31) {
                ++compared;
                const std::uint32_t want = premultipliedOverBelow(pixels[y * screenArea.right + x]);
                // The counter goes up only when the colours differ, because && stops before it
                // otherwise. Its old value is 0 just once, so the text keeps the first mismatch
                // while all of them are counted.
                if (!closeTo(screen.at(x, y), want) && wrong++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y) + ": " + hex(screen.at(x, y)) + " seen, " +
                            hex(want) + " expected";
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "of " << compared << " sampled pixels; the first: " << first;
        TearDown();
        surfaceWindow = belowWindow = nullptr;
    }
}

TEST_F(LayeredSurfaceOnWine, AnotherAspectRatioIsStretchedNotCroppedOrLetterboxed) {
    // Three by three square blocks over a window twice as wide as high.
    const std::vector<std::vector<std::uint32_t>> blocks = {
        {0xFFFF0000, 0xFF00FF00, 0xFFFFFFFF},
        {0xFF000000, 0xFFFFFF00, 0xFF00FFFF},
        {0xFFFF00FF, 0xFF808080, 0xFF800000},
    };
    openWindows();
    PngControl surface;
    ASSERT_TRUE(surface.attach(idOf(surfaceWindow)));
    ASSERT_TRUE(surface.setBackPicture(prepared(blockPicture(blocks, 60), sizeOf(surfaceRect))));
    const auto screen = showAndCapture("layered_surface_aspect");
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Middles of three equal columns and rows: x = 266, 400, 533 and y = 233, 300, 366. A
            // letterboxed square would cover only x = 300 to 500 and leave blue at 266. The blocks
            // are opaque, so their colour is expected without blending.
            const int x = surfaceRect.left + (2 * column + 1) * 400 / 6;
            const int y = surfaceRect.top + (2 * row + 1) * 200 / 6;
            EXPECT_TRUE(closeTo(screen.at(x, y), blocks[row][column] & 0xFFFFFF))
                << "block " << column << "," << row << ": " << hex(screen.at(x, y));
        }
    }
}

TEST_F(LayeredSurfaceOnWine, WithoutAPictureTheWindowShowsNothingAndIsQuiet) {
    openWindows();
    PngControl surface;
    ASSERT_TRUE(surface.attach(idOf(surfaceWindow)));
    // The watch has to be running before the call, or a message box raised by it would block the
    // test.
    MessageBoxWatch watch;
    EXPECT_FALSE(surface.setBackPicture(PreparedPicture()));
    EXPECT_FALSE(watch.stop()) << "a message box appeared";
    const auto screen = showAndCapture("layered_surface_undecodable");
    // Compared without tolerance: even a faint trace of a picture would change the blue.
    EXPECT_EQ(screen.at(surfaceRect.left + 200, surfaceRect.top + 100), 0x0000FFu) << "the window shows nothing";
}

TEST_F(LayeredSurfaceOnWine, ANewPictureReplacesTheOldAndADestroyedWindowIsNoLongerAttached) {
    openWindows();
    PngControl surface;
    ASSERT_TRUE(surface.attach(idOf(surfaceWindow)));
    // A single 8 pixel block is stretched over the whole window, so any point inside shows its
    // colour. Red goes first, and any of it left behind would show in the green.
    ASSERT_TRUE(surface.setBackPicture(prepared(blockPicture({{0xFFFF0000}}, 8), sizeOf(surfaceRect))));
    ASSERT_TRUE(surface.setBackPicture(prepared(blockPicture({{0xFF00FF00}}, 8), sizeOf(surfaceRect))));
    const auto screen = showAndCapture("layered_surface_replaced");
    EXPECT_TRUE(closeTo(screen.at(surfaceRect.left + 200, surfaceRect.top + 100), 0x00FF00)) << hex(screen.at(300, 300));

    // The control is not told about this; it has to notice by itself that its window is gone.
    // Clearing the handle keeps TearDown from destroying it a second time.
    DestroyWindow(surfaceWindow);
    surfaceWindow = nullptr;
    EXPECT_FALSE(surface.isAttached());
    EXPECT_FALSE(surface.setBackPicture(prepared(blockPicture({{0xFF0000FF}}, 8), sizeOf(surfaceRect))));
}

// The fields start at zero, so a figure the system fails to supply reads as 0.
struct ResourceCounts {
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    DWORD handles = 0;
    SIZE_T committedBytes = 0;
};

// Wine 10 answers 0 for the GDI and user objects and the handle count, so
// there the committed memory is what shows a picture left behind; on Windows
// all four count.
ResourceCounts resourceCounts() {
    ResourceCounts counts;
    counts.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    counts.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    GetProcessHandleCount(GetCurrentProcess(), &counts.handles);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    K32GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    // PagefileUsage is the memory committed for the process, whether or not it is in RAM at the
    // moment, so trimming of the working set does not disturb the comparison.
    counts.committedBytes = memory.PagefileUsage;
    return counts;
}

TEST_F(LayeredSurfaceOnWine, AHundredRecreatedWindowsLeaveNothingBehind) {
    // 400 x 200, prepared anew and shown twice per window: every surface
    // left behind would hold some 320 KB, 32 MB over the run.
    TempFolder folder;
    const std::string red = folder.file("red.png"), white = folder.file("white.png");
    // The second picture mirrors the first. Rounds alternate between them, so the file changes
    // every time and each preparation has a different picture to load.
    testing_win::writeFileBytes(red, pngOf(blockPicture({{0xFFFF0000, 0x80FFFFFF}}, 200)));
    testing_win::writeFileBytes(white, pngOf(blockPicture({{0x80FFFFFF, 0xFFFF0000}}, 200)));
    MaskState mask;
    PngControl surface;
    int round = 0;
    const auto recreate = [&] {
        HWND window = createPopup("DuskpaneTestSurface", RECT{0, 0, 400, 200}, 0);
        // The window of the round before was destroyed while still attached, so the control should
        // report itself free here and bind to the new window.
        if (!surface.isAttached()) surface.attach(idOf(window));
        preparePictures(mask, {0, ++round % 2 ? red : white}, 60, {{400, 200}}).at(0);
        surface.setBackPicture(mask.pictures.at(0).picture);
        // Showing the picture a second time on the same window covers replacing a surface, where
        // the old one has to be released.
        surface.setBackPicture(mask.pictures.at(0).picture);
        DestroyWindow(window);
        pumpMessagesFor(10);
    };
    for (int i = 0; i < 5; ++i) recreate();  // caches of GDI+ and Wine settle
    const ResourceCounts before = resourceCounts();
    for (int i = 0; i < 100; ++i) recreate();
    const ResourceCounts after = resourceCounts();
    std::printf("GDI objects %lu -> %lu, user objects %lu -> %lu, handles %lu -> %lu, committed bytes %lu -> %lu\n",
                before.gdiObjects, after.gdiObjects, before.userObjects, after.userObjects, before.handles,
                after.handles, static_cast<unsigned long>(before.committedBytes),
                static_cast<unsigned long>(after.committedBytes));
    // If the reading failed, both figures would be 0 and the memory check at the end would pass
    // without testing anything.
    ASSERT_GT(before.committedBytes, 0u) << "no memory figure to compare";
    EXPECT_LE(after.gdiObjects, before.gdiObjects + 2);
    EXPECT_LE(after.userObjects, before.userObjects + 2);
    EXPECT_LE(after.handles, before.handles + 2);
    // One surface of 400 * 200 * 4 = 320,000 bytes kept per window would add 32,000,000 bytes over
    // 100 rounds, well past this limit of 16,777,216, which still leaves room for ordinary heap
    // growth.
    EXPECT_LT(after.committedBytes, before.committedBytes + 16 * 1024 * 1024);
}

}  // namespace
}  // namespace duskpane

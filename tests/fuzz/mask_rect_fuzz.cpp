// computeMaskRect over arbitrary screens and taskbar rectangles, and over
// proper taskbars (flush with one screen edge, spanning the other side).
// Arbitrary input: never undefined arithmetic; a rectangle that tells no edge
// gives back the previous value, any other gives a mask that starts on the
// screen's top or left edge, spans the screen's full width or height, and
// depends neither on the previous value nor, for its origin, on the hiding flag.
// A proper taskbar that stays shown: the mask lies on the screen, beside the
// taskbar, and the two together cover the screen. One that hides: the mask
// starts at the same place and leaves only 2 pixels of the screen at the
// taskbar's edge uncovered.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "mask/mask_rect.h"

namespace {

using duskpane::MaskRect;
using duskpane::ScreenRect;

constexpr std::int32_t hiddenThickness = 2;

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    const auto right = [](const ScreenRect& r) { return std::int64_t{r.left} + r.width; };
    const auto bottom = [](const ScreenRect& r) { return std::int64_t{r.top} + r.height; };
    return a.left < right(b) && b.left < right(a) && a.top < bottom(b) && b.top < bottom(a);
}

std::int64_t area(const ScreenRect& r) { return std::int64_t{r.width} * r.height; }

void checkArbitrary(FuzzedDataProvider& input) {
    const auto width = input.ConsumeIntegral<std::int32_t>();
    const auto height = input.ConsumeIntegral<std::int32_t>();
    ScreenRect taskbar;
    // Zero is where the interesting branches are; let the input ask for it.
    const auto value = [&input] { return input.ConsumeBool() ? 0 : input.ConsumeIntegral<std::int32_t>(); };
    taskbar.left = value();
    taskbar.top = value();
    taskbar.width = input.ConsumeBool() ? width : value();
    taskbar.height = input.ConsumeBool() ? height : value();
    const bool hides = input.ConsumeBool();
    const MaskRect previous{input.ConsumeIntegral<std::int32_t>(), input.ConsumeIntegral<std::int32_t>(),
                            input.ConsumeIntegral<std::int32_t>(), input.ConsumeIntegral<std::int32_t>()};

    const MaskRect mask = duskpane::computeMaskRect(width, height, taskbar, hides, previous);
    const bool tellsAnEdge = taskbar.left != 0 || taskbar.top != 0 || (taskbar.width == width) != (taskbar.height == height);
    if (!tellsAnEdge) {
        if (mask != previous) std::abort();
        return;
    }
    if (mask.left != 0 && mask.top != 0) std::abort();
    if (mask.width != width && mask.height != height) std::abort();
    const MaskRect otherPrevious{~previous.left, ~previous.top, ~previous.width, ~previous.height};
    if (duskpane::computeMaskRect(width, height, taskbar, hides, otherPrevious) != mask) std::abort();
    const MaskRect otherFlag = duskpane::computeMaskRect(width, height, taskbar, !hides, previous);
    if (otherFlag.left != mask.left || otherFlag.top != mask.top) std::abort();
}

enum class Edge { Left, Top, Right, Bottom };

void checkProperTaskbar(FuzzedDataProvider& input) {
    const std::int32_t width = input.ConsumeIntegralInRange<std::int32_t>(2, 16384);
    const std::int32_t height = input.ConsumeIntegralInRange<std::int32_t>(2, 16384);
    const auto edge = static_cast<Edge>(input.ConsumeIntegralInRange<int>(0, 3));
    const bool vertical = edge == Edge::Left || edge == Edge::Right;
    const std::int32_t thickness = input.ConsumeIntegralInRange<std::int32_t>(1, (vertical ? width : height) - 1);
    ScreenRect taskbar;
    switch (edge) {
    case Edge::Left: taskbar = {0, 0, thickness, height}; break;
    case Edge::Top: taskbar = {0, 0, width, thickness}; break;
    case Edge::Right: taskbar = {width - thickness, 0, thickness, height}; break;
    case Edge::Bottom: taskbar = {0, height - thickness, width, thickness}; break;
    }
    const MaskRect previous{};
    const ScreenRect screen{0, 0, width, height};

    const MaskRect shown = duskpane::computeMaskRect(width, height, taskbar, false, previous);
    if (shown.width <= 0 || shown.height <= 0) std::abort();
    const bool onScreen = shown.left >= 0 && shown.top >= 0 && std::int64_t{shown.left} + shown.width <= width &&
                          std::int64_t{shown.top} + shown.height <= height;
    if (!onScreen || overlaps(shown, taskbar) || area(shown) + area(taskbar) != area(screen)) std::abort();

    const MaskRect hidden = duskpane::computeMaskRect(width, height, taskbar, true, previous);
    if (hidden.left != shown.left || hidden.top != shown.top) std::abort();
    const MaskRect expectedSize = vertical ? MaskRect{0, 0, width - hiddenThickness, height}
                                           : MaskRect{0, 0, width, height - hiddenThickness};
    if (hidden.width != expectedSize.width || hidden.height != expectedSize.height) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        checkProperTaskbar(input);
    } else {
        checkArbitrary(input);
    }
    return 0;
}

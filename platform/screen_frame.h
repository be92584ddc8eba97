#pragma once
#include <cstdint>
#include <memory>

#include "platform/types.h"

namespace duskpane::platform {

// A solid pen on the desktop window's DC in NOT-XOR mix mode: a rectangle drawn
// with it inverts its outline against the pen colour on top of every window,
// and the same rectangle drawn again restores the pixels. The DC, the pen and
// the mix mode are given back when it goes out of scope.
class XorScreenPen {
public:
    XorScreenPen(std::int32_t penWidth, std::uint32_t colour);
    ~XorScreenPen();
    XorScreenPen(const XorScreenPen&) = delete;
    XorScreenPen& operator=(const XorScreenPen&) = delete;

    // Rectangle() with the DC's default white brush, which leaves the interior unchanged.
    void drawRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

    // Waits until every drawing so far has reached the screen, then asks the
    // window, and every other window under the outline of the rectangle (a
    // band `width` wide on each side of its edges), to draw itself again,
    // without waiting for them. A window that painted between the two
    // drawings of an inverted frame would otherwise keep the second drawing
    // as a frame that never goes away.
    void repaintFrame(WindowId window, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      std::int32_t width);

private:
    // The DC, the pen, its selection and the mix mode, each in its own holder;
    // null when the desktop gave no DC.
    struct Held;
    std::unique_ptr<Held> held_;
};

}  // namespace duskpane::platform

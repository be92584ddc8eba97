#pragma once
#include <cstdint>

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

private:
    std::uintptr_t dc_ = 0;
    std::uintptr_t pen_ = 0;
    std::uintptr_t oldPen_ = 0;
    int oldMixMode_ = 0;
};

}  // namespace duskpane::platform

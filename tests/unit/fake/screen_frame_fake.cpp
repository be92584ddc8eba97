/*
 * Records the drawing of screen frames as text instead of touching the screen. Taking and
 * releasing the pen each leave an entry, so a test can tell what happened while it was held, such
 * as a pause between the two.
 */
#include <string>

#include "platform/screen_frame.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::platform {

using fake::record;

// Nothing of the screen is held: the fake only records.
struct XorScreenPen::Held {};

XorScreenPen::XorScreenPen(std::int32_t penWidth, std::uint32_t colour) {
    record("xorPen " + std::to_string(penWidth) + " " + std::to_string(colour));
}
XorScreenPen::~XorScreenPen() { record("xorPen released"); }
void XorScreenPen::drawRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    record("rectangle " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
           std::to_string(bottom));
}
// The window comes first, then the four edges, then the width, as in "repaintFrame 7 0,0,10,20 2".
void XorScreenPen::repaintFrame(WindowId window, std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom, std::int32_t width) {
    record("repaintFrame " + std::to_string(window) + " " + std::to_string(left) + "," + std::to_string(top) + "," +
           std::to_string(right) + "," + std::to_string(bottom) + " " + std::to_string(width));
}

}  // namespace duskpane::platform

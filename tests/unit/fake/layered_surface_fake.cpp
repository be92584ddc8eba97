#include "tests/unit/fake/layered_surface_fake.h"

#include "tests/unit/fake/fake_platform.h"

namespace duskpane::fake {

namespace {
LayeredSurfaceFake surfaceState;
}

LayeredSurfaceFake& layeredSurfaceFake() { return surfaceState; }
void resetLayeredSurfaceFake() { surfaceState = LayeredSurfaceFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::layeredSurfaceFake;
using fake::record;

std::uintptr_t windowProperty(WindowId window, const std::string& name) {
    const auto& properties = layeredSurfaceFake().properties;
    const auto found = properties.find({window, name});
    return found == properties.end() ? 0 : found->second;
}

void setWindowProperty(WindowId window, const std::string& name, std::uintptr_t value) {
    record("setWindowProperty " + std::to_string(window) + " " + name + " " + std::to_string(value));
    layeredSurfaceFake().properties[{window, name}] = value;
}

void setExtendedStyle(WindowId window, std::uint32_t style) {
    record("setExtendedStyle " + std::to_string(window) + " " + std::to_string(style));
}

void createCaret(WindowId window, int width, int height) {
    record("createCaret " + std::to_string(window) + " " + std::to_string(width) + "x" + std::to_string(height));
}

void startBlinkTimer(WindowId window, unsigned timerId, unsigned periodMs) {
    record("startBlinkTimer " + std::to_string(window) + " " + std::to_string(timerId) + " " +
           std::to_string(periodMs));
}

PictureId decodePicture(const std::string& bytes) {
    record("decodePicture " + bytes);
    auto& fake = layeredSurfaceFake();
    if (fake.undecodable.count(bytes)) return 0;
    const PictureId picture = ++fake.nextPicture;
    fake.livePictures.insert(picture);
    return picture;
}

void selectActiveFrame(PictureId picture, const Guid& dimension, unsigned frame) {
    record("selectActiveFrame " + std::to_string(picture) + " " + std::to_string(dimension.bytes[0]) + " " +
           std::to_string(frame));
}

void releasePicture(PictureId picture) {
    record("releasePicture " + std::to_string(picture));
    layeredSurfaceFake().livePictures.erase(picture);
}

void setBackPicture(WindowId window, PictureId picture) {
    record("setBackPicture " + std::to_string(window) + " " + std::to_string(picture));
    layeredSurfaceFake().livePictures.erase(picture);
    layeredSurfaceFake().properties[{window, backImageProperty}] = picture;
}

void composeAndPresent(WindowId window) { record("composeAndPresent " + std::to_string(window)); }

}  // namespace duskpane::platform

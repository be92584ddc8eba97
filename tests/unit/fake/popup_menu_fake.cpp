/*
 * Records the popup menu calls and keeps the items last used to build a menu in the state shared
 * through controlsFake. Tracking a menu only notes where it would open and returns without a
 * choice.
 */
#include "platform/notification_area.h"
#include "tests/unit/fake/controls_fake.h"
#include "tests/unit/fake/fake_platform.h"

namespace duskpane::platform {

using fake::controlsFake;
using fake::record;

namespace {
// One id serves for every menu, so the record cannot tell two menus apart.
constexpr MenuId fakeMenu = 0x3300;
}

MenuId createPopupMenu(const std::vector<MenuItem>& items) {
    record("createPopupMenu");
    controlsFake().lastMenu = items;
    return fakeMenu;
}

void destroyMenu(MenuId menu) { record("destroyMenu " + std::to_string(menu)); }

ScreenPoint cursorPosition() {
    record("cursorPosition");
    return controlsFake().cursor;
}

void trackTrayMenu(MenuId menu, WindowId owner, std::int32_t right, std::int32_t top) {
    record("trackTrayMenu " + std::to_string(menu) + " " + std::to_string(owner) + " " + std::to_string(right) + "," +
           std::to_string(top));
}

}  // namespace duskpane::platform

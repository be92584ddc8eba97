/*
 * Stands in for the host window by keeping its handlers and id, and plays the opening through in a
 * single call. The log entries for opening and showing frame whatever the created handler records.
 * The message loop returns at once, so tests call the stored handlers themselves.
 */
#include "tests/unit/fake/host_window_fake.h"

#include <utility>

#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

HostWindowFake& hostWindowFake() { return lastingState<HostWindowFake>(); }
void resetHostWindowFake() { hostWindowFake() = HostWindowFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

using fake::hostWindowFake;
using fake::record;

WindowId openHostWindow(const HostWindowLayout& layout, HostWindowHandlers handlers) {
    auto& host = hostWindowFake();
    record("openHostWindow " + layout.title);
    // Handlers and id are both stored before a handler runs, so code called from created already
    // finds the window in hostWindowFake.
    host.handlers = std::move(handlers);
    host.window = fake::newWindowId();
    // As on Windows: creation runs the created handler, showing activates it.
    if (host.handlers.created) host.handlers.created(host.window);
    record("showHostWindow");
    if (host.handlers.activated) host.handlers.activated();
    return host.window;
}
void registerLoadDialogClass() { record("registerLoadDialogClass"); }
void runMessageLoop() { record("runMessageLoop"); }

}  // namespace duskpane::platform

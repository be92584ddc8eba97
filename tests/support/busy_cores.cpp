/*
 * The constructor starts threads that spin until a shared flag is set; the destructor sets it and
 * joins them, so none outlives the flag.
 */
#include "tests/support/busy_cores.h"

#include <windows.h>

namespace duskpane::test_support {

BusyCores::BusyCores() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // The `<=` gives the extra thread: 8 processors get 9.
    for (DWORD i = 0; i <= system.dwNumberOfProcessors; ++i) {
        spinners_.emplace_back([this] {
            while (!stop_.load(std::memory_order_relaxed)) {
            }
        });
    }
}

BusyCores::~BusyCores() {
    stop_ = true;
    for (std::thread& spinner : spinners_) spinner.join();
}

}  // namespace duskpane::test_support

#pragma once
// Spinning threads, one more than there are cores, for as long as the value
// lives: the program under test, Wine and the X server always wait for a
// core, as on a busy machine, where races an idle one hides come out.
#include <atomic>
#include <thread>
#include <vector>

namespace duskpane::test_support {

class BusyCores {
public:
    BusyCores();
    ~BusyCores();
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> spinners_;
};

}  // namespace duskpane::test_support

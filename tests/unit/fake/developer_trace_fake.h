#pragma once
// State of the fake developer trace: whether it is on, the lines written, the
// clock it reads.
#include <cstdint>
#include <string>
#include <vector>

namespace duskpane::fake {

struct DeveloperTraceFake {
    bool traceOn = false;
    std::vector<std::string> traceLines;
    std::int64_t traceMicroseconds = 0;
};

DeveloperTraceFake& developerTraceFake();
void resetDeveloperTraceFake();

}  // namespace duskpane::fake

#pragma once
// State of the fake digest: what it answers, and the bytes it was handed.
#include <string>
#include <vector>

namespace duskpane::fake {

struct Md5Fake {
    std::string digest = std::string(16, '\0');  // what md5Digest answers; empty for a failure
    std::vector<std::string> digestInputs;
};

Md5Fake& md5Fake();
void resetMd5Fake();

}  // namespace duskpane::fake

/*
 * Answers every digest request with the digest preset in the state, whatever the bytes, and keeps
 * those bytes in call order for a test to inspect.
 */
#include "tests/unit/fake/md5_fake.h"

#include "platform/md5.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

Md5Fake& md5Fake() { return lastingState<Md5Fake>(); }
void resetMd5Fake() { md5Fake() = Md5Fake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

std::string md5Digest(const std::string& bytes) {
    fake::record("md5Digest");
    fake::md5Fake().digestInputs.push_back(bytes);
    return fake::md5Fake().digest;
}

}  // namespace duskpane::platform

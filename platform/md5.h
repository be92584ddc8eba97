#pragma once
#include <string>

namespace duskpane::platform {

// The 16 bytes of the MD5 digest of `bytes`, computed by the system's
// CryptoAPI provider; empty when any step of it fails.
std::string md5Digest(const std::string& bytes);

}  // namespace duskpane::platform

#pragma once
#include <string>

namespace duskpane {

// The MD5 digest of the bytes in hexadecimal: 32 characters, or with
// `shortForm` the 16 at positions 9 to 24 (counted from 1); lower-case letters
// unless `upperCase`. Empty when the system cannot compute the digest.
std::string md5Hex(const std::string& bytes, bool upperCase, bool shortForm);

}  // namespace duskpane

/*
 * Turns an MD5 digest into hexadecimal text, high half of each byte first: 0xA7 becomes "a7".
 */
#include "app/md5_hex.h"

#include "platform/md5.h"

namespace duskpane {

std::string md5Hex(const std::string& bytes, bool upperCase, bool shortForm) {
    const std::string digest = platform::md5Digest(bytes);
    if (digest.empty()) return std::string();
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    for (const char byte : digest) {
        // Where char is signed, bytes from 0x80 up would otherwise give a negative index.
        const auto value = static_cast<unsigned char>(byte);
        hex += digits[value >> 4];
        hex += digits[value & 0x0F];
    }
    return shortForm ? hex.substr(8, 16) : hex;
}

}  // namespace duskpane

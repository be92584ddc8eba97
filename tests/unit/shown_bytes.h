#pragma once
// GBK bytes printed readably in a failure message, for the text tests.
#include <cstdio>
#include <string>

namespace duskpane::test {

inline std::string shown(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return "[" + out + "]";
}

}  // namespace duskpane::test

#pragma once
// Text and path operations on multi-byte text in the system code page, GBK
// on the systems the program is made for. Used by every layer, the platform
// layer and the player library included; depends on nothing of ours.
#include <array>
#include <cstddef>
#include <string>

namespace duskpane {

// The bytes that start a double-byte character in one code page: the byte
// after such a byte belongs to the same character, whatever its value. None
// in a code page of single bytes.
class LeadBytes {
public:
    // Adds the bytes from `first` to `last`, both included.
    LeadBytes& add(unsigned char first, unsigned char last);
    bool contains(unsigned char byte) const { return lead_[byte]; }
    bool operator==(const LeadBytes&) const = default;

private:
    std::array<bool, 256> lead_{};
};

// The settings text's rule: every byte from 0x80 up starts a character of two.
bool isGbkLeadByte(unsigned char byte);

struct PathParts {
    std::string folder;  // before the last separator, without it; empty when there is none
    std::string name;    // after the last separator; the whole path when there is none
};
// Splits at the last "\" or "/" that stands on its own, never at the second
// byte of a double-byte character of the code page the path is written in.
PathParts splitAtLastSeparator(const std::string& path, const LeadBytes& leadBytes);
// The file name of a path without its folder.
std::string fileNameOf(const std::string& path, const LeadBytes& leadBytes);

// At most `limit` bytes of the text, never ending in half a character (by
// the settings text's rule).
std::string clipToBytes(const std::string& text, std::size_t limit);

// Letter case for comparisons that fold ASCII letters: only "A".."Z" and
// "a".."z" change, never the second byte of a double-byte character.
std::string upperCaseAscii(const std::string& text);
std::string lowerCaseAscii(const std::string& text);
bool equalIgnoringAsciiCase(const std::string& a, const std::string& b);

// The fold of text searches: every byte from 0x41 to 0x5A is lowered,
// wherever it stands, the second byte of a double-byte character included.
std::string lowerEveryCapitalByte(const std::string& text);

}  // namespace duskpane

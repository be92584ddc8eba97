#pragma once
// Text and path operations on multi-byte text in the system code page, GBK
// on the systems the program is made for. Used by every layer, the platform
// layer and the player library included; depends on nothing of ours.
#include <cstddef>
#include <string>

namespace duskpane {

// A byte that starts a double-byte character (0x80 and above); the byte after
// it belongs to the same character, whatever its value.
bool isGbkLeadByte(unsigned char byte);

struct PathParts {
    std::string folder;  // before the last separator, without it; empty when there is none
    std::string name;    // after the last separator; the whole path when there is none
};
// Splits at the last "\" or "/" that stands on its own, never at the second
// byte of a double-byte character.
PathParts splitAtLastSeparator(const std::string& path);
// The file name of a path without its folder.
std::string fileNameOf(const std::string& path);

// At most `limit` bytes of the text, never ending in half a character.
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

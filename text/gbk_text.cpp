#include "text/gbk_text.h"

namespace duskpane {

namespace {

// Code page 936 itself starts no character with 0x80 (its euro sign) or
// 0xFF, but the settings and key-name rules have always taken every byte from
// 0x80 up for the first of two: one rule for all the settings text, so that
// nothing folds differently from one place to another. Paths are another
// matter: they are split by the lead bytes of the code page they came in.
const LeadBytes& settingsLeadBytes() {
    static const LeadBytes bytes = LeadBytes().add(0x80, 0xFF);
    return bytes;
}

// Whether a byte is a character of its own or the second half of one can only
// be told by walking from the start of the text: the second byte of a GBK
// character runs from 0x40 to 0xFE, so it may be "\" (誠 is D5 5C) or an
// ASCII letter (丄 is 81 41). Every operation here steps character by character.
std::size_t characterWidth(const std::string& text, std::size_t at, const LeadBytes& leadBytes) {
    // A lead byte that ends the text stands alone.
    return leadBytes.contains(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// Windows takes "/" for a separator as it takes "\"; neither byte can be
// the second half of a GBK character once the walk has skipped those.
bool isSeparator(char c) { return c == '\\' || c == '/'; }

template <typename Change>
std::string changeSingleBytes(std::string text, Change change) {
    const LeadBytes& leadBytes = settingsLeadBytes();
    for (std::size_t i = 0; i < text.size(); i += characterWidth(text, i, leadBytes)) {
        if (characterWidth(text, i, leadBytes) == 1) text[i] = change(text[i]);
    }
    return text;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

LeadBytes& LeadBytes::add(unsigned char first, unsigned char last) {
    for (unsigned byte = first; byte <= last; ++byte) lead_[byte] = true;
    return *this;
}

bool isGbkLeadByte(unsigned char byte) { return settingsLeadBytes().contains(byte); }

PathParts splitAtLastSeparator(const std::string& path, const LeadBytes& leadBytes) {
    std::size_t separator = std::string::npos;
    for (std::size_t i = 0; i < path.size(); i += characterWidth(path, i, leadBytes)) {
        if (isSeparator(path[i])) separator = i;
    }
    if (separator == std::string::npos) return PathParts{std::string(), path};
    return PathParts{path.substr(0, separator), path.substr(separator + 1)};
}

std::string fileNameOf(const std::string& path, const LeadBytes& leadBytes) {
    return splitAtLastSeparator(path, leadBytes).name;
}

std::string clipToBytes(const std::string& text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = characterWidth(text, end, settingsLeadBytes());
        if (end + width > limit) break;
        end += width;
    }
    return text.substr(0, end);
}

std::string upperCaseAscii(const std::string& text) { return changeSingleBytes(text, upper); }

std::string lowerCaseAscii(const std::string& text) { return changeSingleBytes(text, lower); }

bool equalIgnoringAsciiCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && lowerCaseAscii(a) == lowerCaseAscii(b);
}

// Text searches fold byte by byte, without regard to characters, as they
// always have, so that a process list goes on matching what it matched; a
// search for "z" thus also finds the second byte of a character ending in 0x5A.
std::string lowerEveryCapitalByte(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = lower(c);
    return out;
}

}  // namespace duskpane

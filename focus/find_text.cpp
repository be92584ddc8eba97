/*
 * Finds one text in another byte by byte, giving the position counted from 1 or -1 for no match,
 * with ASCII letter case folded on request.
 */
#include "focus/find_text.h"

namespace duskpane {

namespace {

std::string lowerAsciiCapitals(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return text;
}

}  // namespace

std::int32_t findText(const std::string& haystack, const std::string& needle, std::int32_t start, bool foldCase) {
    if (haystack.empty() || needle.empty()) return -1;
    if (start < 1) start = 1;
    if (static_cast<std::size_t>(start) > haystack.size()) return -1;
    const std::size_t from = static_cast<std::size_t>(start) - 1;
    // Folding keeps every byte in its place, so a position found in the lowered copies holds for
    // the original text.
    const std::size_t at = foldCase ? lowerAsciiCapitals(haystack).find(lowerAsciiCapitals(needle), from)
                                    : haystack.find(needle, from);
    return at == std::string::npos ? -1 : static_cast<std::int32_t>(at + 1);
}

}  // namespace duskpane

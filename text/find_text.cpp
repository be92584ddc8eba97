/*
 * Searches bytes with std::string::find, turning the 1-based start into an offset and the result
 * back.
 */
#include "text/find_text.h"

#include "text/gbk_text.h"

namespace duskpane {

std::int32_t findText(const std::string& haystack, const std::string& needle, std::int32_t start, bool foldCase) {
    if (haystack.empty() || needle.empty()) return -1;
    if (start < 1) start = 1;
    // With start at least 1 by now, the cast cannot wrap.
    if (static_cast<std::size_t>(start) > haystack.size()) return -1;
    const std::size_t from = static_cast<std::size_t>(start) - 1;
    // Lowering keeps the length, so an offset in the copy also holds in haystack.
    const std::size_t at = foldCase ? lowerEveryCapitalByte(haystack).find(lowerEveryCapitalByte(needle), from)
                                    : haystack.find(needle, from);
    return at == std::string::npos ? -1 : static_cast<std::int32_t>(at + 1);
}

}  // namespace duskpane

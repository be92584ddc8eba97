// findText over arbitrary texts: the position it reports really holds the
// needle, nothing earlier (from the start) does, and -1 means no match at all.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/find_text.h"

namespace {

char lowered(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool matchesAt(const std::string& haystack, const std::string& needle, std::size_t at, bool fold) {
    // A needle that would run past the end is no match, which also keeps the loop below inside the
    // haystack.
    if (at + needle.size() > haystack.size()) return false;
    for (std::size_t k = 0; k < needle.size(); ++k) {
        const char a = haystack[at + k], b = needle[k];
        if (fold ? lowered(a) != lowered(b) : a != b) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const bool fold = data[0] & 1;
    const std::int32_t start = static_cast<std::int8_t>(data[1]);
    // The remainder lies in 0 to size - 3, the length of `rest`, so either part may be empty: with
    // 8 bytes in all, `split` is 0 to 5.
    const std::size_t split = data[2] % (size - 2);
    const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::string haystack = rest.substr(0, split), needle = rest.substr(split);

    const std::int32_t found = duskpane::findText(haystack, needle, start, fold);
    // `start` counts from 1, and anything below 1 searches from the beginning.
    const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
    std::int32_t expected = -1;
    if (!haystack.empty() && !needle.empty()) {
        for (std::size_t at = from; at < haystack.size(); ++at) {
            if (matchesAt(haystack, needle, at, fold)) {
                // Counted from 1 over the whole haystack, not from `start`: "ab" in "abcab" with
                // start 3 is met at index 3, giving 4.
                expected = static_cast<std::int32_t>(at + 1);
                break;
            }
        }
    }
    if (found != expected) std::abort();
    return 0;
}

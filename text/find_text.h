#pragma once
#include <cstdint>
#include <string>

namespace duskpane {

// The 1-based byte position of the first `needle` in `haystack` at or after
// byte `start` (0 counts as 1), or -1 when there is none or either text is
// empty. With foldCase only the bytes 'A'..'Z' are lowered, in copies of both
// texts; every other byte, the trail bytes of GBK characters included, is kept.
std::int32_t findText(const std::string& haystack, const std::string& needle, std::int32_t start, bool foldCase);

}  // namespace duskpane

/*
 * Sorts the setting texts for pictures and videos by comparing text alone, without looking whether
 * a file exists.
 */
#include "mask/background_source.h"

#include "text/find_text.h"

namespace duskpane {

PictureSource choosePicture(const std::string& text) {
    if (text == "0" || text.empty()) return {};
    for (const char* builtin : {"1", "2", "3", "4"}) {
        if (text == builtin) return {builtin[0] - '0', ""};
    }
    // A text such as "01" or "5" also ends here, as a path.
    return {0, text};
}

std::string absoluteVideoPath(const std::string& text, const std::string& runDirectory) {
    if (findText(text, ":\\", 1, false) == -1) return runDirectory + "\\" + text;
    return text;
}

}  // namespace duskpane

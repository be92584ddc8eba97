/*
 * Turns two settings texts into usable values: a picture choice into raw bytes, and a video path
 * into one that names its drive.
 */
#include "focus/background_source.h"

#include "assets/embedded.h"
#include "focus/find_text.h"
#include "platform/files.h"

namespace duskpane {

std::string choosePictureBytes(const std::string& text) {
    if (text == "0") return std::string();
    if (text == "1") return assets::builtinPicture1File.bytes();
    if (text == "2") return assets::builtinPicture2File.bytes();
    if (text == "3") return assets::builtinPicture3File.bytes();
    if (text == "4") return assets::builtinPicture4File.bytes();
    if (text.empty()) return std::string();
    return platform::readWholeFile(text);
}

std::string absoluteVideoPath(const std::string& text, const std::string& runDirectory) {
    // Positions count from 1 and -1 means absent: "C:\a.mp4" matches at 2 and passes unchanged.
    if (findText(text, ":\\", 1, false) == -1) return runDirectory + "\\" + text;
    return text;
}

}  // namespace duskpane

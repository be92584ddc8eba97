#pragma once
#include <cstddef>
#include <string>

namespace duskpane::assets {

// A file of assets/ compiled into the program byte for byte.
struct EmbeddedFile {
    const unsigned char* data;
    std::size_t size;

    std::string bytes() const { return std::string(reinterpret_cast<const char*>(data), size); }
};

extern const EmbeddedFile settingsTemplateFile;
// The four built-in background pictures, chosen by "背景图像" 1 to 4.
extern const EmbeddedFile builtinPicture1File;
extern const EmbeddedFile builtinPicture2File;
extern const EmbeddedFile builtinPicture3File;
extern const EmbeddedFile builtinPicture4File;

}  // namespace duskpane::assets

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

}  // namespace duskpane::assets

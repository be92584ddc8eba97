// The restart script over arbitrary program paths: the start line always
// holds the path whole, with every percent sign doubled (so the command
// interpreter reads back exactly the path), and the other lines never change.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/restart.h"

namespace {

// What the command interpreter makes of a script text: "%%" is one "%".
std::string undoubled(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 1 >= text.size() || text[i + 1] != '%') std::abort();  // a lone % would be expanded
            ++i;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::int32_t seconds = 1 + data[0];
    const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string script = duskpane::restartScriptText(path, seconds);

    const std::string head = "@echo off \r\n@ping 127.0.0.1 -n " + std::to_string(seconds) + " >nul\r\nstart \"\" \"";
    const std::string tail = "\"\r\ndel Restart.bat";
    if (script.compare(0, head.size(), head) != 0) std::abort();
    if (script.size() < head.size() + tail.size()) std::abort();
    if (script.compare(script.size() - tail.size(), tail.size(), tail) != 0) std::abort();
    const std::string written = script.substr(head.size(), script.size() - head.size() - tail.size());
    if (undoubled(written) != path) std::abort();
    return 0;
}

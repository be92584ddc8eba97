// textToInt over arbitrary bytes: never crashes, and on plain ASCII decimal
// text it agrees with a reference conversion done the long way.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::int32_t value = duskpane::textToInt(text);

    // Reference for "[blanks][sign]digits..." of at most 9 digits, where no wrap happens.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t expected = 0;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 10) {
        expected = expected * 10 + (text[i++] - '0');
        ++digits;
    }
    const bool stopsAtAscii = i >= text.size() || static_cast<unsigned char>(text[i]) < 0x80;
    if (digits <= 9 && stopsAtAscii && (i >= text.size() || text[i] < '0' || text[i] > '9')) {
        bool onlyAsciiBefore = true;
        for (std::size_t k = 0; k < i; ++k) onlyAsciiBefore &= static_cast<unsigned char>(text[k]) < 0x80;
        if (onlyAsciiBefore && value != (negative ? -expected : expected)) std::abort();
    }
    return 0;
}

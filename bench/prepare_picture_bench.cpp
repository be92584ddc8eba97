// Times the picture preparation under Windows or Wine for the built-in
// pictures and for any picture files named on the command line: decoded and
// drawn at a mask's size, then kept by a rebuild for the same; beside it the
// codec's part alone, every row decoded and read at full size. Prints the
// median of several runs in milliseconds.
// Usage: duskpane_prepare_bench.exe [file...]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "mask/picture_preparation.h"
#include "platform/picture_decoder.h"

namespace {

using namespace duskpane;

constexpr int runs = 5;
// The mask of a 1920 x 1080 screen over a 40-pixel taskbar.
constexpr PixelSize maskSize{1920, 1040};

double nowMs() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The codec's part: the picture decoded and its rows read as BGRA, nothing drawn.
double decodeOnly(const PictureSource& source) {
    const assets::EmbeddedFile* builtins[] = {&assets::builtinPicture1File, &assets::builtinPicture2File,
                                              &assets::builtinPicture3File, &assets::builtinPicture4File};
    const double start = nowMs();
    platform::PictureDecoder decoder;
    platform::FileStamp stamp;
    const bool opened = source.builtin ? decoder.openBytes(builtins[source.builtin - 1]->data,
                                                           builtins[source.builtin - 1]->size)
                                       : decoder.openFile(source.path, stamp);
    if (!opened || !decoder.decode() || !decoder.startRows(decoder.size())) return -1;
    const PixelSize size = decoder.size();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(size.width) * 4 * 16);
    for (std::uint32_t first = 0; first < size.height; first += 16) {
        decoder.readRows(first, std::min(16u, size.height - first), rows.data(), static_cast<std::int32_t>(size.width * 4));
    }
    return nowMs() - start;
}

void report(const std::string& name, const PictureSource& source) {
    std::vector<double> prepared, kept, decoded;
    for (int run = 0; run < runs; ++run) {
        decoded.push_back(decodeOnly(source));
        MaskState mask;
        double start = nowMs();
        const PictureOutcome first = preparePictures(mask, source, 60, {maskSize}).at(0);
        prepared.push_back(nowMs() - start);
        start = nowMs();
        const PictureOutcome second = preparePictures(mask, source, 60, {maskSize}).at(0);
        kept.push_back(nowMs() - start);
        if (first != PictureOutcome::Prepared || second != PictureOutcome::Kept) {
            std::printf("prepare, %s: not prepared\n", name.c_str());
            return;
        }
    }
    std::printf("prepare, %s, to %ux%u: %.1f ms (the codec alone %.1f ms); kept by a rebuild: %.2f ms\n",
                name.c_str(), maskSize.width, maskSize.height, median(prepared), median(decoded), median(kept));
    std::fflush(stdout);
}

}  // namespace

int main(int argumentCount, char** arguments) {
    const char* const names[] = {"built-in 1 (JPEG)", "built-in 2 (PNG 60)", "built-in 3 (JPEG)",
                                 "built-in 4 (PNG 256)"};
    for (std::int32_t number = 1; number <= 4; ++number) report(names[number - 1], {number, ""});
    for (int i = 1; i < argumentCount; ++i) {
        std::string name = arguments[i];
        name = name.substr(name.find_last_of("\\/") + 1);
        report(name, {0, arguments[i]});
    }
    return 0;
}

// Times the picture preparation under Windows or Wine, step by step, for the
// built-in pictures and for any picture files named on the command line.
// Prints the median of several runs of each step in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/process_state.h"
#include "assets/embedded.h"
#include "mask/alpha_pass.h"
#include "mask/encoder_lookup.h"
#include "mask/picture_preparation.h"
#include "platform/image_helper.h"
#include "platform/imaging.h"

namespace {

using namespace duskpane;

constexpr int runs = 5;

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

struct StepTimes {
    std::vector<double> load, argbCopy, alphaPass, encode, whole;
};

// The steps of the preparation one by one, then the preparation as the program runs it.
void timeOnce(const std::string& bytes, StepTimes& times) {
    platform::ImageHelper image;
    double start = nowMs();
    image.loadFromBytes(bytes);
    // The decoders of GDI+ may defer work until the pixels are first asked for.
    const std::int32_t width = static_cast<std::int32_t>(image.width());
    const std::int32_t height = static_cast<std::int32_t>(image.height());
    times.load.push_back(nowMs() - start);

    start = nowMs();
    image.convertToArgb();
    times.argbCopy.push_back(nowMs() - start);

    start = nowMs();
    platform::LockedPixels pixels;
    image.lockBits(0, 0, width, height, platform::lockReadWrite, platform::pixelFormat32bppArgb, pixels);
    scaleAlpha(pixels.firstPixel, pixels.width, pixels.height, pixels.stride, 60);
    image.unlockBits(pixels);
    times.alphaPass.push_back(nowMs() - start);

    start = nowMs();
    const std::string png = image.saveToBytes(findEncoderForFormat("{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}"));
    times.encode.push_back(nowMs() - start);
    image.dispose();

    start = nowMs();
    preparePicture(processState().imaging, bytes, 60);
    times.whole.push_back(nowMs() - start);
}

void report(const std::string& name, const std::string& bytes) {
    StepTimes times;
    for (int run = 0; run < runs; ++run) timeOnce(bytes, times);
    std::printf("%-22s %8zu %9.1f %9.1f %9.1f %9.1f %9.1f\n", name.c_str(), bytes.size(), median(times.load),
                median(times.argbCopy), median(times.alphaPass), median(times.encode), median(times.whole));
    std::fflush(stdout);
}

std::string fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argumentCount, char** arguments) {
    // GDI+ kept running for the whole process, as the program's start-up does.
    platform::startGdiplus(processState().imaging.processImagingToken);
    std::printf("median of %d runs in ms  %8s %9s %9s %9s %9s %9s\n", runs, "bytes", "load", "ARGB copy", "alpha",
                "encode", "prepare");
    report("built-in 1 (JPEG)", assets::builtinPicture1File.bytes());
    report("built-in 2 (PNG 60)", assets::builtinPicture2File.bytes());
    report("built-in 3 (JPEG)", assets::builtinPicture3File.bytes());
    report("built-in 4 (PNG 256)", assets::builtinPicture4File.bytes());
    for (int i = 1; i < argumentCount; ++i) {
        std::string name = arguments[i];
        name = name.substr(name.find_last_of("\\/") + 1);
        report(name, fileBytes(arguments[i]));
    }
    return 0;
}

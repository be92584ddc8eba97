// The alpha pass over a 1920 x 1080 picture against a plain copy of the same
// buffer: the pass should cost at most twice the copy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "mask/alpha_pass.h"

namespace {

constexpr std::uint32_t width = 1920;
constexpr std::uint32_t height = 1080;
// Four bytes a pixel and no row padding: 1920 * 4 = 7680.
constexpr std::int32_t stride = width * 4;

std::vector<std::uint8_t> picture() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * height);
    // Keeps bits 24 to 31 of the product, a repeatable scatter: index 1 gives 158, index 2 gives
    // 60. Both benchmarks thus start from the same bytes.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    return pixels;
}

void alphaPass(benchmark::State& state) {
    std::vector<std::uint8_t> pixels = picture();
    for (auto _ : state) {
        duskpane::scaleAlpha(pixels.data(), width, height, stride, 60);
        // Makes the compiler treat the buffer as read, so the writes before it cannot be optimised
        // away.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * stride * height);
}

void plainCopy(benchmark::State& state) {
    const std::vector<std::uint8_t> pixels = picture();
    // Allocated and zero-filled before the loop, so the timing leaves that out.
    std::vector<std::uint8_t> copy(pixels.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), pixels.data(), pixels.size());
        benchmark::ClobberMemory();
    }
    // Counts the 8,294,400 bytes once per iteration, as the alpha pass does, so the two rates
    // compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * stride * height);
}

}  // namespace

BENCHMARK(alphaPass)->Unit(benchmark::kMillisecond);
BENCHMARK(plainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

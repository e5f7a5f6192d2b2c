// LZRW1-KH against zlib level 1 (the baseline of this run) on the same 30,000-byte chunks of a capture:
// the picture as a BMP file and the chat text. Counters give the output size as a share of the input.
#include "res/BmpFile.h"
#include "res/Lzrw1KH.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

// A 640 x 480 scene: 32 x 24 ground tiles with a grain, flat window panels and a gradient sky.
TBytes CapturePicture()
{
    std::vector<uint16_t> pixels(640 * 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            uint32_t grain
                = (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) >> 29;
            uint16_t pixel;
            if (y >= 363)
                pixel = static_cast<uint16_t>(6 << 10 | 6 << 5 | 9); // the bottom bar
            else if (y < 60)
                pixel = static_cast<uint16_t>((y / 4) << 5 | 31); // sky
            else
                pixel = static_cast<uint16_t>(((x / 32 + y / 24) % 3 + 8) << 10 | (12 + grain) << 5 | 4);
            pixels[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] = pixel;
        }
    }
    return kesto::EncodeBmp16({ pixels, 640, 480 });
}

TBytes ChatText()
{
    TBytes text;
    for (int i = 0; text.size() < 60000; ++i) {
        char line[96];
        int n = std::snprintf(line, sizeof line, "[%d:%02d] player%d : meet at the east gate %d\r\n", i % 24,
            i * 7 % 60, i % 9, i * 31 % 1000);
        text.insert(text.end(), line, line + n);
    }
    return text;
}

const TBytes& Input(int which)
{
    static const TBytes picture = CapturePicture();
    static const TBytes chat = ChatText();
    return which == 0 ? picture : chat;
}

template <class TCompress> void RunChunks(benchmark::State& state, size_t outRoom, TCompress compress)
{
    const TBytes& input = Input(static_cast<int>(state.range(0)));
    TBytes out(outRoom);
    size_t packed = 0;
    for (auto _ : state) {
        packed = 0;
        for (size_t at = 0; at < input.size(); at += kesto::kLzrw1MaxChunk) {
            size_t n = std::min(kesto::kLzrw1MaxChunk, input.size() - at);
            packed += compress(input.data() + at, n, out);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
    state.counters["out/in"] = static_cast<double>(packed) / static_cast<double>(input.size());
    state.SetLabel(state.range(0) == 0 ? "picture" : "chat");
}

void BM_ZlibLevel1Baseline(benchmark::State& state)
{
    RunChunks(state, compressBound(kesto::kLzrw1MaxChunk), [](const uint8_t* data, size_t n, TBytes& out) {
        uLongf length = static_cast<uLongf>(out.size());
        compress2(out.data(), &length, data, static_cast<uLong>(n), 1);
        return static_cast<size_t>(length);
    });
}
BENCHMARK(BM_ZlibLevel1Baseline)->Arg(0)->Arg(1);

void BM_Lzrw1Compress(benchmark::State& state)
{
    RunChunks(
        state, kesto::Lzrw1OutputRoom(kesto::kLzrw1MaxChunk), [](const uint8_t* data, size_t n, TBytes& out) {
            return kesto::Lzrw1Compress(std::span(data, n), out);
        });
}
BENCHMARK(BM_Lzrw1Compress)->Arg(0)->Arg(1);

} // namespace

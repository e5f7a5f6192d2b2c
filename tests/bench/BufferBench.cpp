// Throughput of the byte ring against a plain memcpy of the same bytes (the baseline of this run).
#include "net/uBuffer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kChunk = 1500;

void BM_MemcpyBaseline(benchmark::State& state)
{
    std::vector<uint8_t> in(kChunk, 7), out(kChunk);
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), kChunk);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kChunk);
}
BENCHMARK(BM_MemcpyBaseline);

void BM_BufferPutGet(benchmark::State& state)
{
    kesto::TBuffer buffer(65535);
    std::vector<uint8_t> in(kChunk, 7), out(kChunk);
    for (auto _ : state) {
        buffer.Put(in.data(), kChunk);
        buffer.Get(out.data(), kChunk);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kChunk);
}
BENCHMARK(BM_BufferPutGet);

} // namespace

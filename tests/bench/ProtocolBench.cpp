// Wire protocol throughput: a 64 KiB burst of frames received and decoded, and the same packets encoded,
// each reported as bytes per second and as a ratio to memcpy of the same bytes in the same run.
#include "net/PacketReceiver.h"
#include "net/PacketSender.h"
#include "net/PacketSocket.h"
#include "net/ProtocolSettings.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

using namespace kesto;
using TBytes = std::vector<uint8_t>;
using TSteady = std::chrono::steady_clock;

constexpr size_t kBurst = 64 * 1024;
constexpr size_t kRead = 4096; // one socket read

/// Payloads of typical message sizes (12..211 bytes) whose frames fill at most 64 KiB.
std::vector<TBytes> BurstPayloads()
{
    // The result is the same on every call, so the receive and encode benchmarks work on identical
    // packets.
    std::vector<TBytes> payloads;
    size_t framed = 0;
    for (size_t i = 0;; ++i) {
        // Since 37 and 200 share no factor, 200 successive payloads take every size once: i = 0
        // gives 12 bytes, i = 1 gives 49, i = 5 gives 197 and i = 6 wraps to 34.
        TBytes payload(12 + (i * 37) % 200, static_cast<uint8_t>(i));
        size_t frame = static_cast<size_t>(EncodedSize(static_cast<int32_t>(payload.size()) + 8) + 2);
        // Tested before the payload is added, so the total stays within kBurst. This is the loop's
        // only exit, and the payload that would overflow is dropped.
        if (framed + frame > kBurst)
            return payloads;
        framed += frame;
        payloads.push_back(std::move(payload));
    }
}

TBytes BurstFrames(const TWireAlphabet& alphabet)
{
    // `frame` is scratch space of the largest frame size, reused for each payload; just the
    // encoded part of it is appended to `bytes`.
    TBytes bytes, frame(static_cast<size_t>(kMaxFrameSize));
    int32_t sequence = 0;
    for (const TBytes& payload : BurstPayloads()) {
        auto size = EncodeFrame(alphabet, sequence++, 0, 0, payload, frame);
        bytes.insert(bytes.end(), frame.begin(), frame.begin() + *size);
    }
    return bytes;
}

/// Nanoseconds that one memcpy of `size` bytes takes here, now.
double MemcpyNanoseconds(size_t size)
{
    // Both buffers are filled on construction, so their memory is already touched when timing
    // starts.
    TBytes in(size, 7), out(size);
    constexpr int kRuns = 2000;
    auto start = TSteady::now();
    for (int i = 0; i < kRuns; ++i) {
        std::memcpy(out.data(), in.data(), size);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::nano>(TSteady::now() - start).count() / kRuns;
}

/// Runs `body` once per iteration and reports bytes per second and the time ratio to memcpy.
template <class TBody> void RunAgainstMemcpy(benchmark::State& state, size_t bytes, TBody body)
{
    // Measured before the benchmark loop, so the memcpy runs don't count towards the benchmark's
    // own time.
    double baseline = MemcpyNanoseconds(bytes);
    auto start = TSteady::now();
    for (auto _ : state)
        body();
    // The divisor is at least 1, so a run without iterations doesn't divide by zero. For example,
    // 1 ms over 500 iterations is 2000 ns each; against a 1000 ns baseline x_memcpy reads 2.
    double each = std::chrono::duration<double, std::nano>(TSteady::now() - start).count()
        / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.counters["x_memcpy"] = each / baseline;
}

// Declare it before the receiver or sender built from it, so that it is destroyed after them.
// Nothing here advances the clock.
struct TBenchContext {
    TTestClock Clock;
    TPathResolver Resolver { "/nonexistent-kesto-bench" };
    const TProtocolSettings& Settings = DefaultProtocolSettings();
};

void BM_MemcpyBurst(benchmark::State& state)
{
    TBytes in(kBurst, 7), out(kBurst);
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), kBurst);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBurst));
}
BENCHMARK(BM_MemcpyBurst);

void BM_ReceiveBurst(benchmark::State& state)
{
    TBenchContext context;
    TPacketReceiver receiver("Receiver", 65535, context.Settings.Alphabet, context.Resolver, context.Clock);
    TBytes burst = BurstFrames(context.Settings.Alphabet);
    TBytes packet(kMaxPacketSize);
    RunAgainstMemcpy(state, burst.size(), [&] {
        // Cutting every 4096 bytes ignores frame boundaries, so a frame may begin in one read and
        // end in the next, as on a real socket. A burst of at most 64 KiB takes at most 16 reads.
        for (size_t at = 0; at < burst.size(); at += kRead) {
            // The last piece is usually shorter; the minimum keeps subspan inside the burst.
            receiver.PutData(std::span(burst).subspan(at, std::min(kRead, burst.size() - at)));
            receiver.Process();
            // Drained after every read, so finished packets don't pile up across the burst. The
            // one buffer is overwritten by each packet.
            while (receiver.GetPacket(packet))
                benchmark::DoNotOptimize(packet.data());
        }
    });
}
BENCHMARK(BM_ReceiveBurst);

class TDiscardSocket final : public IPacketSocket {
public:
    int32_t SendBuf(std::span<const uint8_t> bytes) override
    {
        benchmark::DoNotOptimize(bytes.data());
        // Claims the whole span as written, so the sender never meets a short write.
        return static_cast<int32_t>(bytes.size());
    }
};

void BM_EncodeBurst(benchmark::State& state)
{
    TBenchContext context;
    TPacketSender sender("Sender", 65535, context.Settings.Alphabet, context.Resolver, context.Clock);
    TDiscardSocket socket;
    sender.SetSocket(&socket);
    std::vector<TBytes> payloads = BurstPayloads();
    // The rate counts framed bytes, not payload bytes, which makes it comparable with
    // BM_ReceiveBurst. The size is worked out once, before timing starts.
    RunAgainstMemcpy(state, BurstFrames(context.Settings.Alphabet).size(), [&] {
        int32_t sequence = 0;
        for (const TBytes& payload : payloads)
            sender.PutPacket(sequence++, 0, 0, payload);
        // Runs until the queue is empty, so no iteration leaves work for the next. Permission to
        // write is granted anew before each Flush.
        while (sender.Count() > 0) {
            sender.SetCanWrite(true);
            sender.Flush();
        }
    });
}
BENCHMARK(BM_EncodeBurst);

} // namespace

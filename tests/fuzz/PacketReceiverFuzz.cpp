// Fuzz target: arbitrary connection bytes through the packet receiver, in reads of varying size.
#include "net/PacketReceiver.h"
#include "net/ProtocolSettings.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kesto;
    static TTestClock clock;
    // No Log folder there: an overflow line is dropped, as on a client without one.
    static TPathResolver resolver("/nonexistent-kesto-fuzz");
    // Room for the largest frame, small enough that longer inputs reach the full-buffer paths.
    constexpr int32_t kSize = 6000;
    static TPacketReceiver receiver("Receiver", kSize, DefaultProtocolSettings().Alphabet, resolver, clock);
    receiver.Clear();
    std::span<const uint8_t> input(data, size);
    // The first byte chooses the read size, so frames are split across reads in many ways; at most 64
    // reads per input keep each run short.
    size_t chunk = input.empty() ? 1 : std::max<size_t>(input[0] % 97 + 1, input.size() / 64);
    std::array<uint8_t, kMaxPacketSize> packet;
    for (size_t at = input.empty() ? 0 : 1; at < input.size(); at += chunk) {
        receiver.PutData(input.subspan(at, std::min(chunk, input.size() - at)));
        receiver.Process();
        int32_t length = 0;
        while (receiver.GetPacket(packet, &length))
            if (length < 1 || length > kMaxPacketSize || (packet[0] | packet[1] << 8) != length)
                __builtin_trap();
    }
    if (receiver.RawCount() < 0 || receiver.RawCount() > kSize)
        __builtin_trap();
    return 0;
}

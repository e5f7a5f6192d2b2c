// Fuzz target: arbitrary connection bytes through the packet receiver, in reads of varying size.
#include "net/PacketReceiver.h"
#include "net/ProtocolSettings.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"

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
    // A small receiver reaches the full-buffer paths with short inputs.
    static TPacketReceiver receiver("Receiver", 1024, DefaultProtocolSettings().Alphabet, resolver, clock);
    receiver.Clear();
    std::span<const uint8_t> input(data, size);
    // The first byte chooses the read size, so frames are split across reads in many ways.
    size_t chunk = input.empty() ? 1 : input[0] % 97 + 1;
    std::array<uint8_t, kMaxPacketSize> packet;
    for (size_t at = input.empty() ? 0 : 1; at < input.size(); at += chunk) {
        receiver.PutData(input.subspan(at, std::min(chunk, input.size() - at)));
        receiver.Process();
        int32_t length = 0;
        while (receiver.GetPacket(packet, &length))
            if (length < 1 || length > kMaxPacketSize || (packet[0] | packet[1] << 8) != length)
                __builtin_trap();
    }
    if (receiver.RawCount() < 0 || receiver.RawCount() > 1024)
        __builtin_trap();
    return 0;
}

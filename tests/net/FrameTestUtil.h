// Helpers of the protocol tests: a readable alphabet, frames, a socket that records what it is given.
#pragma once

#include "net/PacketReceiver.h"
#include "net/PacketSocket.h"
#include "net/WireAlphabet.h"
#include "net/uPackets.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace kesto::test {

using TBytes = std::vector<uint8_t>;

/// The alphabet that maps value v to character 59 + v, so encoded text can be worked out by hand.
inline TWireAlphabet IdentityAlphabet()
{
    std::string text;
    for (int c = TWireAlphabet::kFirstChar; c <= TWireAlphabet::kLastChar; ++c)
        text += static_cast<char>(c);
    return TWireAlphabet::FromText(text).Value();
}

inline TBytes Bytes(std::string_view text) { return TBytes(text.begin(), text.end()); }

inline TBytes Frame(const TWireAlphabet& alphabet, int32_t sequence, const TBytes& payload)
{
    TBytes frame(static_cast<size_t>(kMaxFrameSize));
    auto size = EncodeFrame(alphabet, sequence, 0, 0, payload, frame);
    frame.resize(static_cast<size_t>(size.value()));
    return frame;
}

/// The packet a frame of `payload` carries: length word, sequence number, two zero flags, payload.
inline TBytes Packet(int32_t sequence, const TBytes& payload)
{
    TByteWriter packet;
    packet.U16(static_cast<uint16_t>(payload.size() + kPacketHeaderSize));
    packet.I32(sequence);
    packet.Zeros(2);
    packet.Bytes(payload);
    return packet.Data();
}

inline TBytes operator+(TBytes a, const TBytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// Every packet the receiver holds, oldest first.
inline std::vector<TBytes> TakeAll(TPacketReceiver& receiver)
{
    std::vector<TBytes> packets;
    TBytes dest(kMaxPacketSize);
    int32_t length = 0;
    while (receiver.GetPacket(dest, &length))
        packets.emplace_back(dest.begin(), dest.begin() + length);
    return packets;
}

/// Takes at most `Accept` bytes per call (or returns `Accept` itself when it is negative).
class TRecordingSocket final : public IPacketSocket {
public:
    int32_t SendBuf(std::span<const uint8_t> bytes) override
    {
        ++Calls;
        Offers.push_back(static_cast<int32_t>(bytes.size()));
        if (Accept < 0)
            return Accept;
        auto taken = std::min(static_cast<size_t>(Accept), bytes.size());
        Written.insert(Written.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
        return static_cast<int32_t>(taken);
    }

    int32_t Accept = INT32_MAX;
    int Calls = 0;
    std::vector<int32_t> Offers;
    TBytes Written;
};

} // namespace kesto::test

// TClientPacketReader: the server's strict reader of the frames and packets a client sends.
#pragma once

#include "net/WireAlphabet.h"
#include "net/uPackets.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace kesto {

class TMessageReader;

/// A client writes nothing but frames, each holding one packet numbered one after the previous
/// (0..9999, then 0 again), with both flags 0 and a payload of one message: its 16-bit length, then at
/// least its code byte. Unlike the client's lenient receiver, which resynchronises, this reader treats
/// anything else as a broken or hostile client: the first violation stops it for good, and the
/// server drops the connection. It holds at most one frame's text, so memory stays bounded whatever
/// arrives.
class TClientPacketReader {
public:
    /// Receives one message (code first); returns false to stop reading.
    using TMessageSink = std::function<bool(std::span<const uint8_t> message)>;

    explicit TClientPacketReader(const TWireAlphabet& alphabet);

    /// Reads the bytes in order and hands every complete message to `sink`. False when a violation was
    /// found (Violation() names it) or the sink asked to stop; nothing is read after that.
    bool Feed(std::span<const uint8_t> bytes, const TMessageSink& sink);

    /// Why the stream was refused; empty while it is sound.
    std::string_view Violation() const { return FViolation; }
    /// The sequence number the next packet must carry.
    int32_t NextSequence() const { return FNextSequence; }

private:
    bool TakeByte(uint8_t byte, const TMessageSink& sink);
    bool FinishFrame(const TMessageSink& sink);
    /// What is wrong with a decoded packet's header, or nothing.
    std::string_view PacketFault(const TMessageReader& packet) const;
    bool Refuse(std::string_view violation);

    TWireAlphabet FAlphabet;
    bool FInFrame = false;
    bool FStopped = false;
    size_t FTextSize = 0;
    int32_t FNextSequence = 0;
    std::string_view FViolation;
    std::array<uint8_t, EncodedSize(kMaxPacketSize)> FText {};
    std::array<uint8_t, EncodedSize(kMaxPacketSize) / 4 * 3> FPacket {};
};

} // namespace kesto

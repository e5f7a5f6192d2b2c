// Strict reading of a client's frames and packet headers.
#include "tools/demoserver/ClientPacketReader.h"

#include "net/uMessageReader.h"

namespace kesto {

namespace {

    // Turns a client's byte stream into messages, one byte at a time. Feed passes each byte to
    // TakeByte, which collects a frame's text until the closing byte; FinishFrame then decodes it,
    // has PacketFault check the header and gives the message to the sink. The state lives in
    // members, so a frame may be spread over several Feed calls. Any refusal, or a sink that
    // returns false, stops the reader for good.
    constexpr int32_t kSequenceLimit = 10000;
    /// The packet header, the message length word and a code byte.
    constexpr size_t kMinPacketSize = kPacketHeaderSize + 3;
    /// The message follows the packet header and its length word.
    constexpr size_t kMessageOffset = kPacketHeaderSize + 2;

} // namespace

TClientPacketReader::TClientPacketReader(const TWireAlphabet& alphabet)
    : FAlphabet(alphabet)
{
}

bool TClientPacketReader::Refuse(std::string_view violation)
{
    FViolation = violation;
    FStopped = true;
    return false;
}

bool TClientPacketReader::Feed(std::span<const uint8_t> bytes, const TMessageSink& sink)
{
    for (uint8_t byte : bytes) {
        // A sink's stop sets no violation, so an empty Violation() after false tells the caller it
        // was not the stream's fault.
        if (FStopped || !TakeByte(byte, sink)) {
            FStopped = true;
            return false;
        }
    }
    return !FStopped;
}

bool TClientPacketReader::TakeByte(uint8_t byte, const TMessageSink& sink)
{
    if (!FInFrame) {
        if (byte != kFrameOpen)
            return Refuse("a byte outside a frame");
        FInFrame = true;
        FTextSize = 0;
        return true;
    }
    if (byte == kFrameClose)
        return FinishFrame(sink);
    if (byte < TWireAlphabet::kFirstChar || byte > TWireAlphabet::kLastChar)
        return Refuse("a byte outside the wire alphabet inside a frame");
    // Checked before storing; the buffer fits the encoded text of the largest packet, and the
    // closing byte is never stored.
    if (FTextSize == FText.size())
        return Refuse("a frame longer than the largest packet");
    FText[FTextSize++] = byte;
    return true;
}

bool TClientPacketReader::FinishFrame(const TMessageSink& sink)
{
    FInFrame = false;
    auto decoded = DecodeText(FAlphabet, std::span(FText).first(FTextSize), FPacket);
    if (!decoded)
        return Refuse("a frame that does not decode");
    TMessageReader packet { std::span(FPacket).first(static_cast<size_t>(*decoded)) };
    if (std::string_view fault = PacketFault(packet); !fault.empty())
        return Refuse(fault);
    // Advances only after the packet has passed its checks, and before the sink runs; 9999 is
    // followed by 0.
    FNextSequence = (FNextSequence + 1) % kSequenceLimit;
    size_t length = packet.Int<uint16_t>(0);
    // The message starts at its code byte and points into FPacket, which the next frame
    // overwrites, so the sink must copy what it wants to keep.
    return sink(std::span(FPacket).subspan(kMessageOffset, length - kMessageOffset));
}

std::string_view TClientPacketReader::PacketFault(const TMessageReader& packet) const
{
    size_t length = packet.Int<uint16_t>(0);
    // The encoder pads only to the next group of three, so the frame's length must match the packet's.
    if (length < kMinPacketSize || length > static_cast<size_t>(kMaxPacketSize)
        || static_cast<size_t>(EncodedSize(static_cast<int32_t>(length))) != FTextSize)
        return "a packet length that does not match its frame";
    if (packet.Int<int32_t>(2) != FNextSequence)
        return "a packet out of sequence";
    if (packet.Byte(6) != 0 || packet.Byte(7) != 0)
        return "a packet with its flags set";
    // The inner length counts the message alone, without the packet header and without its own two
    // bytes.
    if (packet.Int<uint16_t>(kPacketHeaderSize) != length - kMessageOffset)
        return "a message length that does not match its packet";
    return {};
}

} // namespace kesto

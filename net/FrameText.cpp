// Connection bytes to packet lines and back.
#include "net/FrameText.h"

#include "net/PacketReceiver.h"
#include "net/uPackets.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <span>

namespace kesto {

namespace {

    // Turns captured connection bytes into readable packet lines, and hand-written lines back into
    // encoded frames. Decoding feeds the bytes through a real packet receiver in chunks and prints
    // each queued packet that has a full header. Encoding parses one line at a time and appends
    // its frame to the result, stopping at the first malformed line. The two line forms differ:
    // the decoder prints a flags part, which the parser does not accept.
    constexpr size_t kRead = 4096; // the client's largest socket read

    // The packet must hold at least kPacketHeaderSize bytes, or subspan is undefined;
    // FramesToLines checks this before the call.
    std::string PacketLine(std::span<const uint8_t> packet)
    {
        TByteReader header(packet);
        std::string line = "seq=";
        line.append(std::to_string(header.I32At(2))).append(" flags=").append(std::to_string(header.U8At(6)));
        line.append(",").append(std::to_string(header.U8At(7))).append(" payload=");
        for (uint8_t b : packet.subspan(kPacketHeaderSize)) {
            // Two hex digits and the terminating zero.
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", b);
            line += hex;
        }
        return line.append("\n");
    }

    // Empty text gives an empty vector, not a failure, so a packet without payload can be written
    // as "payload=" with nothing after it.
    std::optional<std::vector<uint8_t>> ParseHex(std::string_view text)
    {
        if (text.size() % 2 != 0)
            return std::nullopt;
        std::vector<uint8_t> bytes(text.size() / 2);
        for (size_t i = 0; i < bytes.size(); ++i) {
            auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
            // from_chars stops quietly at the first character that is no digit: "1g" yields 1
            // without an error, and only the end check rejects it.
            if (error != std::errc {} || end != text.data() + 2 * i + 2)
                return std::nullopt;
        }
        return bytes;
    }

    struct TPacketLine {
        int32_t Sequence = 0;
        std::vector<uint8_t> Payload;
    };

    std::optional<TPacketLine> ParseLine(std::string_view line)
    {
        constexpr std::string_view kSeq = "seq=", kPayload = " payload=";
        size_t split = line.find(kPayload);
        if (!line.starts_with(kSeq) || split == std::string_view::npos)
            return std::nullopt;
        TPacketLine packet;
        // The subtraction cannot wrap: the line starts with "seq=" and kPayload starts with a
        // space, so split is at least 4.
        std::string_view number = line.substr(kSeq.size(), split - kSeq.size());
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), packet.Sequence);
        auto payload = ParseHex(line.substr(split + kPayload.size()));
        // The number must fill the whole gap before the payload: "seq=-5 payload=" passes, while
        // "seq=5 flags=0,0 payload=" fails because parsing stops at the space.
        if (number.empty() || error != std::errc {} || end != number.data() + number.size() || !payload
            || payload->size() > static_cast<size_t>(kMaxPayloadSize))
            return std::nullopt;
        packet.Payload = std::move(*payload);
        return packet;
    }

} // namespace

std::string FramesToLines(const std::vector<uint8_t>& raw, const TWireAlphabet& alphabet,
    TPathResolver& resolver, const IClock& clock)
{
    // On the heap because the receiver carries its window and decode buffers as member arrays,
    // more than 14000 bytes together.
    auto receiver = std::make_unique<TPacketReceiver>("Receiver", 65535, alphabet, resolver, clock);
    std::vector<uint8_t> packet(kMaxPacketSize);
    std::string lines;
    std::span<const uint8_t> bytes(raw);
    for (size_t at = 0; at < bytes.size(); at += kRead) {
        receiver->PutData(bytes.subspan(at, std::min(kRead, bytes.size() - at)));
        // The client processes again every 10 ms; here again at once, until raw stops shrinking.
        for (int32_t before = -1; receiver->RawCount() != before;) {
            // One Process call can return early, for example after skipping a frame cut off by a
            // new "(", so an unchanged raw count is what ends the loop. The start value -1
            // guarantees a first pass.
            before = receiver->RawCount();
            receiver->Process();
            int32_t length = 0;
            while (receiver->GetPacket(packet, &length))
                if (length >= kPacketHeaderSize)
                    lines += PacketLine(std::span(packet).first(static_cast<size_t>(length)));
        }
    }
    return lines;
}

TResult<std::vector<uint8_t>> LinesToFrames(std::string_view text, const TWireAlphabet& alphabet)
{
    std::vector<uint8_t> frames, frame(kMaxFrameSize);
    size_t number = 0;
    while (!text.empty()) {
        ++number;
        // Without a newline find gives npos, and the min makes the rest of the text the last line.
        size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Skipped lines have already been counted, so the number in an error matches the line in
        // the text.
        if (line.empty())
            continue;
        auto packet = ParseLine(line);
        if (!packet)
            return TError { "line " + std::to_string(number) + ": expected seq=<decimal> payload=<hex>" };
        auto size = EncodeFrame(alphabet, packet->Sequence, 0, 0, packet->Payload, frame);
        // The result is read without a check because ParseLine has already limited the payload to
        // kMaxPayloadSize. The frame buffer is reused, so only its first *size bytes belong to
        // this packet.
        frames.insert(frames.end(), frame.begin(), frame.begin() + *size);
    }
    return frames;
}

} // namespace kesto

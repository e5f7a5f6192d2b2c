// The 3-to-4 wire encoding and packet frames.
#include "net/uPackets.h"

#include "platform/Errors.h"

#include <array>
#include <cstring>

namespace kesto {

// Turns packets into printable frames and encoded text back into bytes. EncodeFrame lays out
// header and payload in a local buffer, has EncodeText turn each three bytes into four characters,
// and puts the frame marks around the result. DecodeText takes only the text between the marks.
// Output buffers that are too small trip an assertion, while unusable input gives an empty result.
int32_t EncodeText(const TWireAlphabet& alphabet, std::span<const uint8_t> bytes, std::span<uint8_t> out)
{
    auto n = static_cast<int32_t>(bytes.size());
    KESTO_ASSERT(out.size() >= static_cast<size_t>(EncodedSize(n)));
    size_t o = 0;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint8_t b0 = bytes[i];
        uint8_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        uint8_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        // Splits 24 bits into four 6-bit values, high bits first: bytes 1, 2, 3 become 0, 16, 8,
        // 3.
        out[o++] = alphabet.Encode(static_cast<uint8_t>(b0 >> 2));
        out[o++] = alphabet.Encode(static_cast<uint8_t>((b0 & 3) << 4 | b1 >> 4));
        out[o++] = alphabet.Encode(static_cast<uint8_t>((b1 & 15) << 2 | b2 >> 6));
        out[o++] = alphabet.Encode(static_cast<uint8_t>(b2 & 63));
    }
    return static_cast<int32_t>(o);
}

std::optional<int32_t> DecodeText(
    const TWireAlphabet& alphabet, std::span<const uint8_t> text, std::span<uint8_t> out)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    KESTO_ASSERT(out.size() >= text.size() / 4 * 3);
    size_t o = 0;
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        for (int k = 0; k < 4; ++k) {
            v[k] = alphabet.Decode(text[i + static_cast<size_t>(k)]);
            // Groups before the bad character are already in out, so its contents must be ignored
            // on failure.
            if (v[k] < 0)
                return std::nullopt;
        }
        out[o++] = static_cast<uint8_t>((v[0] << 2 | v[1] >> 4) & 255);
        // The mask drops bits that belong to the previous byte: 16 and 8 give 258, which becomes
        // 2.
        out[o++] = static_cast<uint8_t>((v[1] << 4 | v[2] >> 2) & 255);
        out[o++] = static_cast<uint8_t>((v[2] << 6 | v[3]) & 255);
    }
    return static_cast<int32_t>(o);
}

std::optional<int32_t> EncodeFrame(const TWireAlphabet& alphabet, int32_t sequence, uint8_t flagA,
    uint8_t flagB, std::span<const uint8_t> payload, std::span<uint8_t> out)
{
    if (payload.size() > static_cast<size_t>(kMaxPayloadSize))
        return std::nullopt;
    KESTO_ASSERT(out.size() >= static_cast<size_t>(kMaxFrameSize));
    // Left uninitialized, so only the first length bytes may be encoded.
    std::array<uint8_t, kMaxPacketSize> packet;
    auto length = static_cast<uint16_t>(kPacketHeaderSize + payload.size());
    auto unsignedSequence = static_cast<uint32_t>(sequence);
    packet[0] = static_cast<uint8_t>(length);
    packet[1] = static_cast<uint8_t>(length >> 8);
    for (int k = 0; k < 4; ++k)
        packet[static_cast<size_t>(2 + k)] = static_cast<uint8_t>(unsignedSequence >> (8 * k));
    packet[6] = flagA;
    packet[7] = flagB;
    if (!payload.empty())
        std::memcpy(packet.data() + kPacketHeaderSize, payload.data(), payload.size());
    out[0] = kFrameOpen;
    int32_t chars = EncodeText(alphabet, std::span(packet).first(length), out.subspan(1));
    out[static_cast<size_t>(chars + 1)] = kFrameClose;
    return chars + 2;
}

} // namespace kesto

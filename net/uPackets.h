// The packet header and the framed 3-to-4 wire encoding of packets.
#pragma once

#include "net/WireAlphabet.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kesto {

/// Packet: u16 length T (8 + payload), i32 sequence number, flag A, flag B, then the payload.
inline constexpr int32_t kPacketHeaderSize = 8;
inline constexpr int32_t kMaxPayloadSize = 4096;
inline constexpr int32_t kMaxPacketSize = kPacketHeaderSize + kMaxPayloadSize;
/// Bytes of a packet queue created with a size of 0 or less.
inline constexpr int32_t kDefaultQueueSize = 16384;
inline constexpr uint8_t kFrameOpen = '(';
inline constexpr uint8_t kFrameClose = ')';

/// Characters that `n` bytes encode to: four per started group of three.
constexpr int32_t EncodedSize(int32_t n) { return 4 * ((n + 2) / 3); }

/// The largest frame: "(" + the encoded largest packet + ")" (5474 bytes).
inline constexpr int32_t kMaxFrameSize = EncodedSize(kMaxPacketSize) + 2;

/// Encodes `bytes` (zero padded to whole groups) into `out`, which holds EncodedSize(bytes.size()).
/// Returns the number of characters written.
int32_t EncodeText(const TWireAlphabet& alphabet, std::span<const uint8_t> bytes, std::span<uint8_t> out);

/// Decodes `text` into `out`, which holds text.size() * 3 / 4 bytes. Returns the number of bytes
/// written (padding included), or nothing when the length is not a multiple of 4 or a character lies
/// outside ";".."z".
std::optional<int32_t> DecodeText(
    const TWireAlphabet& alphabet, std::span<const uint8_t> text, std::span<uint8_t> out);

/// Writes the frame of one packet, "(" + encoded packet + ")", into `out`, which holds kMaxFrameSize.
/// Returns the frame's size, or nothing when the payload exceeds 4096 bytes.
std::optional<int32_t> EncodeFrame(const TWireAlphabet& alphabet, int32_t sequence, uint8_t flagA,
    uint8_t flagB, std::span<const uint8_t> payload, std::span<uint8_t> out);

} // namespace kesto

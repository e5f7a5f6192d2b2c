// The work buffer a received packet payload is copied into before its message is dispatched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kesto {

/// Holds one payload (16-bit message length, then the message) in 4096 bytes; every byte past it is
/// zero, so a field read beyond the end of a short message is zero, never a byte of an earlier one.
class TWorkBuffer {
public:
    static constexpr size_t kSize = 4096;

    /// Takes a copy of the payload; false, keeping nothing, for a payload of 4096 bytes or more.
    bool Load(std::span<const uint8_t> payload);
    void Clear();

    std::span<const uint8_t> Payload() const { return { FBytes.data(), FSize }; }
    /// The message: the payload's bytes after its length word (the code is byte 0). The length word
    /// itself is not trusted; the message runs to the end of the received payload.
    std::span<const uint8_t> Message() const;

private:
    std::array<uint8_t, kSize> FBytes {};
    size_t FSize = 0;
};

} // namespace kesto

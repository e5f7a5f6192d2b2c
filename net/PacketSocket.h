// IPacketSocket: the one operation the packet sender needs from a connected socket.
#pragma once

#include <cstdint>
#include <span>

namespace kesto {

class IPacketSocket {
public:
    virtual ~IPacketSocket() = default;
    /// Offers bytes to the connection; returns how many it took (0..size), or a negative value on error.
    virtual int32_t SendBuf(std::span<const uint8_t> bytes) = 0;
};

} // namespace kesto

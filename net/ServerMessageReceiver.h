// IServerMessageReceiver: a window that hears the server messages the logon window does not keep.
#pragma once

#include <cstdint>
#include <span>

namespace kesto {

/// The logon window's dispatcher hands every code outside the logon phase to its receivers in the
/// order they were added (main window, bottom bar, character window); each acts only on its own codes.
class IServerMessageReceiver {
public:
    virtual ~IServerMessageReceiver() = default;
    /// `message` starts with the code byte and lies in the zero-padded work buffer, so fields past its
    /// end read as zero.
    virtual void ProcessServerMessage(std::span<const uint8_t> message) = 0;
};

} // namespace kesto

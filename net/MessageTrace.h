// TMessageTrace: the readable log of every message the client receives and sends (--trace-messages).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace kesto {

class IClock;

/// Writes one line per message: "recv" or "send", the game tick, then the message's name and decoded
/// fields (passwords show as "***"). Each line is flushed at once, so a trace survives a crash.
class TMessageTrace {
public:
    /// Creates or replaces the file; a file that cannot be opened leaves a trace that writes nothing.
    TMessageTrace(const std::filesystem::path& fileName, const IClock& clock);

    bool IsOpen() const { return FFile.is_open(); }
    /// A server message (byte 0 is the code).
    void Received(std::span<const uint8_t> message);
    /// A client message as handed to the sending routine, whether or not the interval rule drops it.
    void Sent(std::span<const uint8_t> message, bool accepted);

private:
    void WriteLine(const char* direction, const std::string& text);

    std::ofstream FFile;
    const IClock& FClock;
};

} // namespace kesto

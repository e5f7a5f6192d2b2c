// TPacketReceiver: the incoming queue that finds frames in raw socket bytes and keeps decoded packets.
#pragma once

#include "net/QueueLog.h"
#include "net/WireAlphabet.h"
#include "net/uBuffer.h"
#include "net/uPackets.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kesto {

class IClock;
class TPathResolver;

/// Raw bytes wait in a byte ring until Process turns the complete frames among them into packets.
/// Frames resynchronise on "(": bytes between frames, frames cut off by a new "(", frames that do not
/// decode and packets whose length word is 0, above 4104 or beyond the bytes the frame carried are
/// dropped. An open frame that fills the whole 8192-byte window (or all of raw) without its ")" can
/// never complete and is dropped too, so the frames after it still arrive. Overflows go to the log
/// ".\Log\" + name + "Receiver.Log". Nothing allocates after construction.
class TPacketReceiver {
public:
    /// Raw bytes looked at per scan at most.
    static constexpr int32_t kWindow = 8192;

    /// Raw bytes and packet bytes each get `size` bytes; 0 or less gives the default of 16384.
    TPacketReceiver(std::string name, int32_t size, const TWireAlphabet& alphabet, TPathResolver& resolver,
        const IClock& clock);

    void Clear();
    /// Appends bytes as read from the socket; false for none, or when they do not fit (then they are
    /// dropped and logged).
    bool PutData(std::span<const uint8_t> bytes);
    /// Queues the packets of the complete frames in raw.
    void Process();
    int32_t Count() const { return FPackets.Count(); }
    /// The oldest packet into `dest` (which should hold kMaxPacketSize bytes); false when none waits or
    /// it does not fit. `length`, when given, receives the packet's length.
    bool GetPacket(std::span<uint8_t> dest, int32_t* length = nullptr) { return FPackets.Get(dest, length); }
    /// Raw bytes not yet framed.
    int32_t RawCount() const { return FRaw.Count(); }

private:
    bool ScanWindow(std::span<const uint8_t> window);
    void QueueFrame(std::span<const uint8_t> text);

    std::string FName;
    TWireAlphabet FAlphabet;
    TBuffer FRaw;
    TPacketBuffer FPackets;
    TQueueLog FLog;
    std::array<uint8_t, kWindow> FWindow {};
    std::array<uint8_t, kWindow / 4 * 3> FDecoded {};
};

} // namespace kesto

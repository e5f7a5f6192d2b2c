// The incoming packet queue and its frame scanner.
#include "net/PacketReceiver.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kesto {

namespace {

    /// The index of the first `c` in window[from, to), or `to`.
    size_t Find(std::span<const uint8_t> window, size_t from, size_t to, uint8_t c)
    {
        const void* at = std::memchr(window.data() + from, c, to - from);
        return at ? static_cast<size_t>(static_cast<const uint8_t*>(at) - window.data()) : to;
    }

    /// The index of the first "(" or ")" at or after `from`, or the window's size.
    size_t FindOpenOrClose(std::span<const uint8_t> window, size_t from)
    {
        size_t open = Find(window, from, window.size(), kFrameOpen);
        return Find(window, from, open, kFrameClose);
    }

} // namespace

TPacketReceiver::TPacketReceiver(std::string name, int32_t size, const TWireAlphabet& alphabet,
    TPathResolver& resolver, const IClock& clock)
    : FName(std::move(name))
    , FAlphabet(alphabet)
    , FRaw(size > 0 ? size : kDefaultQueueSize)
    , FPackets(size > 0 ? size : kDefaultQueueSize)
    , FLog(resolver, clock, FName + "Receiver.Log")
{
}

void TPacketReceiver::Clear()
{
    FRaw.Clear();
    FPackets.Clear();
}

bool TPacketReceiver::PutData(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return false;
    // More than 2^31 - 1 bytes never fit, so clamping the count only keeps it in range for Put.
    auto n = static_cast<int32_t>(std::min<size_t>(bytes.size(), INT32_MAX));
    if (FRaw.Put(bytes.data(), n))
        return true;
    char line[160];
    std::snprintf(line, sizeof line, "%sReceiveBuffer.Put failed BufferSize=%d, InputSize=%d", FName.c_str(),
        FRaw.Count(), n);
    FLog.Write(line);
    return false;
}

void TPacketReceiver::Process()
{
    while (FRaw.Count() > 0) {
        int32_t size = std::min(FRaw.Count(), kWindow);
        FRaw.Peek(FWindow.data(), size);
        if (!ScanWindow(std::span(FWindow).first(static_cast<size_t>(size))))
            return;
    }
}

// Consumes what the window settles from raw; true when the next window should be scanned in this call.
bool TPacketReceiver::ScanWindow(std::span<const uint8_t> window)
{
    auto size = static_cast<int32_t>(window.size());
    size_t scan = 0;
    while (scan < window.size()) {
        size_t open = Find(window, scan, window.size(), kFrameOpen);
        if (open == window.size()) {
            FRaw.Skip(size);
            return false;
        }
        size_t next = FindOpenOrClose(window, open + 1);
        if (next == window.size()) {
            if (open > 0) {
                FRaw.Skip(static_cast<int32_t>(open));
                return true;
            }
            // A frame that fills the whole window (or all of raw) can never be closed within one: drop it
            // rather than wait forever, so the frames after it still arrive.
            if (size == kWindow || FRaw.Count() == FRaw.Capacity()) {
                FRaw.Skip(size);
                return true;
            }
            return false;
        }
        if (window[next] == kFrameOpen) {
            FRaw.Skip(static_cast<int32_t>(next));
            return false;
        }
        QueueFrame(window.subspan(open + 1, next - open - 1));
        scan = next + 1;
    }
    FRaw.Skip(size);
    return true;
}

void TPacketReceiver::QueueFrame(std::span<const uint8_t> text)
{
    if (text.empty())
        return;
    auto decoded = DecodeText(FAlphabet, text, FDecoded);
    if (!decoded)
        return;
    int32_t length = TByteReader(FDecoded).U16At(0);
    // A length word beyond the bytes the frame carried is dropped like any other bad length.
    if (length < 1 || length > kMaxPacketSize || length > *decoded)
        return;
    FPackets.Put(FDecoded.data(), length);
}

} // namespace kesto

// The send routine and the check challenge answer.
#include "net/SendRules.h"

#include "net/PacketSender.h"
#include "platform/Clock.h"
#include "platform/Errors.h"

#include <cstring>

namespace kesto {

namespace {

    // Turns a client message into a length-prefixed, numbered payload for the packet sender, after
    // a per-code interval test and, for moves, a check value stamped into the caller's buffer.
    // Send ticks, move counter and sequence number carry over between calls, so the order of steps
    // in SendToServer matters. BuildCheckReply changes no state; sending its result is what
    // restarts the move counter.
    constexpr size_t kMoveCheckOffset = 7;
    constexpr size_t kMoveCheckedBytes = 11;
    constexpr int32_t kSequenceLimit = 10000;

    void PutU32(std::span<uint8_t> at, uint32_t value)
    {
        for (size_t k = 0; k < 4; ++k)
            at[k] = static_cast<uint8_t>(value >> (8 * k));
    }

} // namespace

uint32_t CheckCrc(const TCheckTable& table, std::span<const uint8_t> bytes)
{
    uint32_t r = 0xFFFFFFFFu;
    for (uint8_t b : bytes)
        r = table[(r ^ b) & 255] ^ (r >> 8);
    return ~r;
}

TSendRules::TSendRules(const IClock& clock, const TCheckTable& checkTable)
    : FClock(clock)
    , FCheckTable(checkTable)
{
}

bool TSendRules::PassesInterval(uint8_t code)
{
    // Compared in 64 bits: a stored tick near the top of the range must not overflow.
    int32_t now = FClock.GameTick();
    // With 100 stored, tick 124 is dropped and 125 passes; a drop leaves the stored tick
    // unchanged, so retrying does not lengthen the wait.
    if (int64_t { now } < int64_t { FLastSendTick[code] } + kMinInterval)
        return false;
    FLastSendTick[code] = now;
    return true;
}

void TSendRules::StampMove(std::span<uint8_t> message)
{
    auto field = message.subspan(kMoveCheckOffset, 4);
    auto checked = message.first(kMoveCheckedBytes);
    // The counter must be in place before the check runs over bytes 0..10, which include this
    // field; the check then overwrites it.
    PutU32(field, static_cast<uint32_t>(FMoveCheckCounter));
    PutU32(field, CheckCrc(FCheckTable, checked));
    ++FMoveCheckCounter;
    // On every sixth stamp after a reset, the field already holding the first check is checked
    // again and replaced.
    if (FMoveCheckCounter % 6 == 0)
        PutU32(field, CheckCrc(FCheckTable, checked));
}

bool TSendRules::SendToServer(std::span<uint8_t> message)
{
    KESTO_ASSERT(!message.empty() && message.size() <= static_cast<size_t>(kMaxMessageSize));
    uint8_t code = message[0];
    // Comes before the interval test, so even a dropped reply restarts the counter.
    if (code == CM_CHECKREPLY)
        FMoveCheckCounter = 0;
    if (!PassesInterval(code))
        return false;
    if (code == CM_MOVE) {
        KESTO_ASSERT(message.size() >= kMoveCheckedBytes);
        StampMove(message);
    }
    auto size = static_cast<uint16_t>(message.size());
    FPayload[0] = static_cast<uint8_t>(size);
    FPayload[1] = static_cast<uint8_t>(size >> 8);
    std::memcpy(FPayload.data() + 2, message.data(), message.size());
    if (FSender != nullptr) {
        // The number advances even when the sender's buffer refuses the frame.
        FSender->PutPacket(FSequenceNumber, 0, 0, std::span(FPayload).first(message.size() + 2));
        FSequenceNumber = (FSequenceNumber + 1) % kSequenceLimit;
    }
    return true;
}

std::optional<std::array<uint8_t, TSendRules::kCheckReplySize>> TSendRules::BuildCheckReply(
    std::span<const uint8_t> check) const
{
    if (check.size() < static_cast<size_t>(kCheckMessageSize))
        return std::nullopt;
    std::array<uint8_t, kCheckReplySize> reply {};
    std::span<uint8_t> out(reply);
    out[0] = CM_CHECKREPLY;
    std::memcpy(reply.data() + 1, check.data() + 1, 8);
    PutU32(out.subspan(9), static_cast<uint32_t>(FClock.GameTick()));
    PutU32(out.subspan(13), CheckCrc(FCheckTable, check.subspan(9, 16)));
    // Must come last, as it covers the 17 bytes filled above.
    PutU32(out.subspan(17), CheckCrc(FCheckTable, out.first(17)));
    return reply;
}

} // namespace kesto

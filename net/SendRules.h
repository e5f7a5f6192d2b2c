// TSendRules: the one send routine of client messages (interval rule, CM_MOVE check field, sequence
// numbers) and the answer to the server's check challenge.
#pragma once

#include "net/ProtocolSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace kesto {

class IClock;
class TPacketSender;

/// The table-driven 32-bit check value: r starts at all ones, r = table[(r ^ b) & 255] ^ (r >> 8) per
/// byte, the result is ~r.
uint32_t CheckCrc(const TCheckTable& table, std::span<const uint8_t> bytes);

/// Owned by the logon window for the whole run; reads the game clock, never writes it.
class TSendRules {
public:
    static constexpr uint8_t CM_MOVE = 11;
    static constexpr uint8_t CM_CHECKREPLY = 36;
    static constexpr uint8_t SM_CHECK = 56;
    /// Ticks that must pass between two accepted messages of one code.
    static constexpr int32_t kMinInterval = 25;
    static constexpr int32_t kMaxMessageSize = 4094;
    static constexpr int32_t kCheckReplySize = 21;
    static constexpr int32_t kCheckMessageSize = 25;

    TSendRules(const IClock& clock, const TCheckTable& checkTable);

    /// The queue packets go to, or nullptr (messages are then lost but still count as accepted).
    void SetSender(TPacketSender* sender) { FSender = sender; }
    /// A new connection numbers its packets from 0 again.
    void ResetSequence() { FSequenceNumber = 0; }

    /// Sends one message (code first, 1..4094 bytes; a CM_MOVE has 11). False when the interval rule
    /// dropped it. A CM_MOVE gets its check field at offset 7 written into `message`.
    bool SendToServer(std::span<uint8_t> message);

    /// The CM_CHECKREPLY answer to an SM_CHECK message, or nothing when it is shorter than 25 bytes.
    std::optional<std::array<uint8_t, kCheckReplySize>> BuildCheckReply(std::span<const uint8_t> check) const;

    int32_t SequenceNumber() const { return FSequenceNumber; }
    int32_t MoveCheckCounter() const { return FMoveCheckCounter; }

private:
    bool PassesInterval(uint8_t code);
    void StampMove(std::span<uint8_t> message);

    const IClock& FClock;
    TCheckTable FCheckTable;
    TPacketSender* FSender = nullptr;
    std::array<int32_t, 256> FLastSendTick {};
    int32_t FSequenceNumber = 0;
    int32_t FMoveCheckCounter = 0;
    std::array<uint8_t, kMaxMessageSize + 2> FPayload {};
};

} // namespace kesto

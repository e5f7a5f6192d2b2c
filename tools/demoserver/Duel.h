// TDuel: the score of a duel between two players: rounds won, gauges, and what the display shows.
#pragma once

#include "net/uServerMsg.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesto {

/// The challenger stands on the left, the challenged on the right, for both of them. Each strike takes
/// a share of the other's gauge; a gauge at 0 ends the round for the striker, and the first to win
/// kMarks rounds wins the duel. Gauges are the duel's own: a strike never costs life.
class TDuel {
public:
    static constexpr uint8_t kMarks = 3;
    static constexpr uint8_t kFullGauge = 100;

    enum class TOutcome {
        /// The strike was not the duel's: nobody of it, or the duel is over.
        None,
        Hit,
        RoundWon,
        DuelWon,
    };

    TDuel(uint32_t leftId, std::string leftName, uint32_t rightId, std::string rightName);

    std::array<uint32_t, 2> Ids() const { return { FLeft.Id, FRight.Id }; }
    bool Has(uint32_t id) const { return id == FLeft.Id || id == FRight.Id; }
    /// The other duellist's id; 0 for somebody not in the duel.
    uint32_t Opponent(uint32_t id) const;
    bool Over() const { return FOver; }

    /// `attackerId` strikes the other, taking `share` of the gauge (percent).
    TOutcome Strike(uint32_t attackerId, uint8_t share);
    /// The other one wins: `leaverId` gave up or left.
    void Forfeit(uint32_t leaverId);

    /// SM_BATTLE1 with both sides as they stand.
    TSmBattle1 Display() const;
    /// The duel as a row of the list of fights: "left 對 right:left score-right score" (Big5); the part
    /// before ":" is the row's key.
    std::string Row() const;
    std::string RowKey() const;
    const std::string& Name(uint32_t id) const;

private:
    struct TSide {
        uint32_t Id = 0;
        std::string Name {};
        uint8_t Score = 0;
        uint8_t Gauge = kFullGauge;
    };

    TSide FLeft;
    TSide FRight;
    bool FOver = false;
};

} // namespace kesto

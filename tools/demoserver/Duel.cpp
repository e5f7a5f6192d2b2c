// The score of a duel.
#include "tools/demoserver/Duel.h"

#include "platform/Big5.h"

#include <utility>

namespace kesto {

// Keeps the score of one duel between two ids. Strike drains gauges, counts rounds and ends the
// duel, Forfeit ends it early, and the remaining methods report the state. Once FOver is set,
// strikes change nothing.
TDuel::TDuel(uint32_t leftId, std::string leftName, uint32_t rightId, std::string rightName)
    : FLeft { .Id = leftId, .Name = std::move(leftName) }
    , FRight { .Id = rightId, .Name = std::move(rightName) }
{
}

uint32_t TDuel::Opponent(uint32_t id) const
{
    if (id == FLeft.Id)
        return FRight.Id;
    return id == FRight.Id ? FLeft.Id : 0;
}

TDuel::TOutcome TDuel::Strike(uint32_t attackerId, uint8_t share)
{
    if (FOver || !Has(attackerId))
        return TOutcome::None;
    TSide& attacker = attackerId == FLeft.Id ? FLeft : FRight;
    TSide& struck = attackerId == FLeft.Id ? FRight : FLeft;
    // Stops at 0 instead of wrapping below it: strikes of 40 take a gauge from 100 to 60, 20 and
    // then 0.
    struck.Gauge = struck.Gauge > share ? static_cast<uint8_t>(struck.Gauge - share) : 0;
    if (struck.Gauge > 0)
        return TOutcome::Hit;
    ++attacker.Score;
    if (attacker.Score == kMarks) {
        FOver = true;
        return TOutcome::DuelWon;
    }
    // Both sides start the next round full; the deciding strike returns earlier, so the loser's
    // gauge stays at 0.
    FLeft.Gauge = FRight.Gauge = kFullGauge;
    return TOutcome::RoundWon;
}

void TDuel::Forfeit(uint32_t leaverId)
{
    // The scores stay as they were.
    if (Has(leaverId))
        FOver = true;
}

TSmBattle1 TDuel::Display() const
{
    return { .MarkCount = kMarks,
        .LeftName = FLeft.Name,
        .LeftScore = FLeft.Score,
        .LeftGauge = FLeft.Gauge,
        .RightName = FRight.Name,
        .RightScore = FRight.Score,
        .RightGauge = FRight.Gauge };
}

std::string TDuel::RowKey() const { return FLeft.Name + Utf8ToBig5(" 對 ") + FRight.Name; }

std::string TDuel::Row() const
{
    return RowKey() + ":" + std::to_string(FLeft.Score) + "-" + std::to_string(FRight.Score);
}

const std::string& TDuel::Name(uint32_t id) const { return id == FRight.Id ? FRight.Name : FLeft.Name; }

} // namespace kesto

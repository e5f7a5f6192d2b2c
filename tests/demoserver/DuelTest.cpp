// The score of a duel: gauges, rounds, the end, and its row in the list of fights.
#include "tools/demoserver/Duel.h"

#include "platform/Big5.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Plays a TDuel directly, with no server or clients: a strike goes in as an attacker id and a
    // damage, and the outcome, display and list row are compared. Alice is passed first and so
    // takes the left side, Bob the right, and a strike lowers the gauge of the opponent. The steps
    // of a test build on each other, since the duel keeps its gauges and score between calls.
    constexpr uint32_t kAlice = 10;
    constexpr uint32_t kBob = 20;

    TEST(Duel, StrikesEmptyTheGaugeRoundsAreCountedAndTheThirdWinsTheDuel)
    {
        TDuel duel(kAlice, "Alice", kBob, "Bob");
        EXPECT_EQ(duel.Display(),
            (TSmBattle1 { .MarkCount = 3,
                .LeftName = "Alice",
                .LeftGauge = 100,
                .RightName = "Bob",
                .RightGauge = 100 }));
        EXPECT_EQ(duel.Strike(kAlice, 30), TDuel::TOutcome::Hit);
        EXPECT_EQ(duel.Strike(kBob, 60), TDuel::TOutcome::Hit);
        EXPECT_EQ(duel.Display().RightGauge, 70);
        EXPECT_EQ(duel.Display().LeftGauge, 40);
        // Alice has 40 left, so 60 overshoots by 20. The excess is not carried into the next
        // round.
        EXPECT_EQ(duel.Strike(kBob, 60), TDuel::TOutcome::RoundWon) << "the gauge stops at 0";
        TSmBattle1 afterRound = duel.Display();
        EXPECT_EQ(afterRound.RightScore, 1);
        EXPECT_EQ(afterRound.LeftGauge, 100) << "both gauges fill again";
        EXPECT_EQ(afterRound.RightGauge, 100);
        // With 40 a strike Bob's gauge goes 100, 60, 20, 0, so three strikes win a round and two
        // passes bring the score to 2-1.
        for (int round = 0; round < 2; ++round)
            for (int strike = 0; strike < 3; ++strike)
                duel.Strike(kAlice, 40);
        EXPECT_FALSE(duel.Over());
        EXPECT_EQ(duel.Display().LeftScore, 2);
        EXPECT_EQ(duel.Strike(kBob, 100), TDuel::TOutcome::RoundWon);
        EXPECT_EQ(duel.Strike(kBob, 100), TDuel::TOutcome::DuelWon);
        EXPECT_TRUE(duel.Over());
        EXPECT_EQ(duel.Display().RightScore, 3);
        EXPECT_EQ(duel.Display().LeftGauge, 0) << "the final blow stays on the display";
        EXPECT_EQ(duel.Strike(kAlice, 100), TDuel::TOutcome::None) << "over";
    }

    TEST(Duel, OnlyTheTwoStrikeAndEitherMayForfeit)
    {
        TDuel duel(kAlice, "Alice", kBob, "Bob");
        EXPECT_EQ(duel.Strike(99, 100), TDuel::TOutcome::None);
        EXPECT_EQ(duel.Opponent(kAlice), kBob);
        EXPECT_EQ(duel.Opponent(kBob), kAlice);
        // 0 means "no opponent", so an id of 0 cannot stand for a player here.
        EXPECT_EQ(duel.Opponent(99), 0u);
        duel.Forfeit(99);
        EXPECT_FALSE(duel.Over());
        duel.Forfeit(kBob);
        EXPECT_TRUE(duel.Over());
    }

    TEST(Duel, ItsRowNamesBothAndTheScoreAfterTheKey)
    {
        TDuel duel(kAlice, "Alice", kBob, "Bob");
        duel.Strike(kBob, 100);
        EXPECT_EQ(duel.RowKey(), "Alice" + Utf8ToBig5(" 對 ") + "Bob");
        // The score reads left to right, so Bob's single won round gives 0-1. The key leaves the
        // score out and therefore stays the same while the row changes.
        EXPECT_EQ(duel.Row(), duel.RowKey() + ":0-1");
    }

} // namespace
} // namespace kesto

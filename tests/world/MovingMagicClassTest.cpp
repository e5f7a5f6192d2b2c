// Flying magic: launch at the source, flight and arrival, lock-on and miss, time-out, impact and sprays.
#include "world/MovingMagicClass.h"

#include "tests/support/RowName.h"
#include "tests/world/EffectFixtures.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Drives a flying magic tick by tick against a fake host and checks its phase, its position
    // and what it hands to the host. The phase runs from 0 (launch) over 1 (flight) and 2 (impact)
    // to 3 (done), so the flight tests start the magic, pass the launch and only then fly. Actors
    // put into the host decide where the magic starts and lands, and may be moved between updates.
    constexpr uint32_t kCaster = 10001;
    constexpr uint32_t kTarget = 10002;
    /// Ticks between two updates in the flight tests: 3 ticks move a magic `Speed` pixels.
    constexpr int32_t kFrameTicks = 3;

    class MovingMagicTest : public testing::Test {
    protected:
        /// A single magic from cell (10, 10) towards cell (10, 5), straight north.
        TMovingMagicLaunch Launch(int32_t speed = 10) const
        {
            // Takes the fixture's current tick, so build it before a helper moves the tick on. The
            // source cell's point is (336, 228), from 32 * 10 + 16 and 24 * 10 - 12; the target
            // cell's is (336, 108).
            return { .SourceId = kCaster,
                .TargetId = kTarget,
                .Kind = 0,
                .Tick = Tick,
                .Image = 1,
                .TargetX = 10,
                .TargetY = 5,
                .SourceX = 10,
                .SourceY = 10,
                .Speed = speed,
                .Angle = 0 };
        }

        /// Updates until the launch is over; the magic is then in flight.
        void PassLaunch()
        {
            // Seven launch pictures of kPhaseFrameTicks each. A failed assertion here leaves only
            // this helper, not the calling test.
            Tick += 7 * TMovingMagicClass::kPhaseFrameTicks;
            Magic.Update(Tick);
            ASSERT_EQ(Magic.Phase(), 1);
        }

        /// Updates kFrameTicks apart until the magic leaves its flight or `limit` updates have passed.
        int32_t FlyUntilItLands(int32_t limit = 100)
        {
            // The count lets a test tell an early landing from one on the last update. The limit
            // stops a magic that never lands from hanging the run, so callers check the phase
            // afterwards.
            int32_t updates = 0;
            while (Magic.Phase() == 1 && updates < limit) {
                Tick += kFrameTicks;
                Magic.Update(Tick);
                ++updates;
            }
            return updates;
        }

        test::TFakeMagicHost Host;
        TMovingMagicClass Magic { Host };
        int32_t Tick = 1000;
    };

    // The caster's own position is used, not the launch cell, and is followed while the launch
    // plays. At 7 ticks a picture, tick 14 shows frame 2, tick 48 is still in the seventh picture
    // and tick 49 begins the flight.
    TEST_F(MovingMagicTest, LaunchFollowsTheCasterThenFlies)
    {
        Host.Actors[kCaster] = { 340, 230 };
        Magic.Start(Launch());
        EXPECT_TRUE(Magic.Active());
        EXPECT_EQ(Magic.Phase(), 0);
        EXPECT_EQ(std::pair(Magic.X(), Magic.Y()), std::pair(340, 230));
        Host.Actors[kCaster] = { 350, 226 };
        Magic.Update(Tick + 14);
        EXPECT_EQ(Magic.Frame(), 2);
        EXPECT_EQ(std::pair(Magic.X(), Magic.Y()), std::pair(350, 226));
        Magic.Update(Tick + 48);
        EXPECT_EQ(Magic.Phase(), 0);
        Magic.Update(Tick + 49);
        EXPECT_EQ(Magic.Phase(), 1);
    }

    // With no actor under the caster's id, the point comes from the source cell. The flight
    // countdown is already full while the launch still plays.
    TEST_F(MovingMagicTest, WithoutTheCasterStartsAtItsCell)
    {
        Magic.Start(Launch());
        EXPECT_EQ(std::pair(Magic.X(), Magic.Y()), std::pair(32 * 10 + 16, 24 * 10 - 12));
        EXPECT_EQ(Magic.ImageDirection(), 0);
        EXPECT_EQ(Magic.Countdown(), TMovingMagicClass::kFlightUpdates);
    }

    // ---- Arrival ----------------------------------------------------------------------------------

    struct TArrivalCase {
        const char* Name;
        bool TargetActor; ///< an actor has the target id (standing at the target cell's point)
        uint16_t HitEffect;
        std::vector<test::TFakeMagicHost::TPending> Pending;
    };

    class MovingMagicArrival : public MovingMagicTest, public testing::WithParamInterface<TArrivalCase> { };

    // An actor with the target id replaces the target cell as the goal. Its y of 100 differs from
    // the cell's 108, so the final position shows which of the two was used.
    TEST_P(MovingMagicArrival, LandsOnTheGoalAndPutsTheHitEffectOnAnActor)
    {
        const TArrivalCase& row = GetParam();
        if (row.TargetActor)
            Host.Actors[kTarget] = { 336, 100 };
        Magic.Start(Launch());
        Magic.SetHitEffect(row.HitEffect, 3);
        PassLaunch();
        FlyUntilItLands();
        EXPECT_EQ(Magic.Phase(), 2);
        std::pair goal = row.TargetActor ? std::pair(336, 100) : std::pair(336, 24 * 5 - 12);
        EXPECT_EQ(std::pair(Magic.X(), Magic.Y()), goal);
        EXPECT_EQ(Host.Pending, row.Pending);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Targets, MovingMagicArrival,
        testing::Values(
            TArrivalCase { .Name = "ActorWithHitEffect",    .TargetActor = true,  .HitEffect = 41, .Pending = { { kTarget, 41, 3 } } },
            TArrivalCase { .Name = "ActorWithoutHitEffect", .TargetActor = true,  .HitEffect = 0,  .Pending = {} },
            TArrivalCase { .Name = "CellOnly",              .TargetActor = false, .HitEffect = 41, .Pending = {} }),
        test::RowName {});
    // clang-format on

    TEST_F(MovingMagicTest, SteersTowardATargetOffItsHeadingAndLocksOn)
    {
        // Due east at the height of the start point, so the magic has to make a quarter turn
        // first.
        Host.Actors[kTarget] = { 336 + 150, 228 };
        Magic.Start(Launch(8)); // heading north, the target lies east
        PassLaunch();
        int32_t turns = 0;
        while (!Magic.LockedOn() && turns < 10) {
            Tick += kFrameTicks;
            Magic.Update(Tick);
            ++turns;
        }
        EXPECT_TRUE(Magic.LockedOn());
        EXPECT_GE(turns, 4); // 90 degrees at 20 a step, plus the drift while turning
        FlyUntilItLands();
        EXPECT_EQ(Magic.Phase(), 2);
        EXPECT_EQ(std::pair(Magic.X(), Magic.Y()), std::pair(336 + 150, 228));
    }

    TEST_F(MovingMagicTest, LockedOnMagicMissesATargetThatDodgesBehindIt)
    {
        // Straight ahead and 428 pixels away: the first flight update locks on and is still far
        // from arriving, which the dodge below needs.
        Host.Actors[kTarget] = { 336, -200 };
        Magic.Start(Launch());
        Magic.SetHitEffect(41, 1);
        PassLaunch();
        Tick += kFrameTicks;
        Magic.Update(Tick);
        ASSERT_TRUE(Magic.LockedOn());
        ASSERT_EQ(Magic.Phase(), 1);
        // The target jumps far behind the magic: more than 100 degrees off even after a 20-degree turn.
        Host.Actors[kTarget] = { 336, 600 };
        Tick += kFrameTicks;
        Magic.Update(Tick);
        EXPECT_EQ(Magic.Phase(), 2);
        // More than 20 pixels away means the flight ended by the miss and not by an arrival, so no
        // hit effect may be pending.
        EXPECT_GT(600 - Magic.Y(), 20);
        EXPECT_TRUE(Host.Pending.empty());
    }

    // ---- Time-out ---------------------------------------------------------------------------------

    struct TTimeOutCase {
        const char* Name;
        int32_t Speed; ///< pixels an update, straight north from (336, 228)
        int32_t TargetY; ///< the target actor stands at (336, TargetY)
        std::pair<int32_t, int32_t> End;
        std::vector<test::TFakeMagicHost::TPending> Pending {};
    };

    class MovingMagicTimeOut : public MovingMagicTest, public testing::WithParamInterface<TTimeOutCase> { };

    // The thirtieth update ends the flight but still moves the magic: 30 pixels at speed 1 take it from
    // 228 to 198, within reach of a target at 179 (19 pixels) and not of one at 178 (20 pixels).
    TEST_P(MovingMagicTimeOut, ThirtiethUpdateStillMovesAndCanArrive)
    {
        const TTimeOutCase& row = GetParam();
        Host.Actors[kTarget] = { 336, row.TargetY };
        Magic.Start(Launch(row.Speed));
        Magic.SetHitEffect(41, 3);
        PassLaunch();
        EXPECT_EQ(FlyUntilItLands(), TMovingMagicClass::kFlightUpdates);
        EXPECT_EQ(Magic.Phase(), 2);
        EXPECT_EQ(std::pair(Magic.X(), Magic.Y()), row.End);
        EXPECT_EQ(Host.Pending, row.Pending);
    }

    // With speed 0 the magic ends where it started. The last row ends at 179, not at the 198 it
    // had flown to, because an arrival puts the magic on the target's own point.
    INSTANTIATE_TEST_SUITE_P(LastUpdate, MovingMagicTimeOut,
        testing::Values(
            TTimeOutCase { .Name = "StandingStill", .Speed = 0, .TargetY = 100, .End = { 336, 228 } },
            TTimeOutCase { .Name = "OnePixelShort", .Speed = 1, .TargetY = 178, .End = { 336, 198 } },
            TTimeOutCase { .Name = "ArrivesOnTheLastUpdate",
                .Speed = 1,
                .TargetY = 179,
                .End = { 336, 179 },
                .Pending = { { kTarget, 41, 3 } } }),
        test::RowName {});

    TEST_F(MovingMagicTest, ImpactLastsTenPicturesThenIsDone)
    {
        // 28 pixels ahead: the first update of 10 leaves 18, which is within reach, so the impact
        // begins at the tick kept in impactStart.
        Host.Actors[kTarget] = { 336, 200 };
        Magic.Start(Launch());
        PassLaunch();
        FlyUntilItLands();
        ASSERT_EQ(Magic.Phase(), 2);
        int32_t impactStart = Tick;
        Host.Actors[kTarget] = { 300, 190 };
        // Ten pictures of 7 ticks: 69 / 7 gives the last one, frame 9, and 70 ends the impact.
        Magic.Update(impactStart + 69);
        EXPECT_EQ(Magic.Phase(), 2);
        EXPECT_EQ(Magic.Frame(), 9);
        EXPECT_EQ(std::pair(Magic.X(), Magic.Y()), std::pair(300, 190)); // the impact stays on the target
        Magic.Update(impactStart + 70);
        EXPECT_EQ(Magic.Phase(), 3);
    }

    // ---- Sprays -----------------------------------------------------------------------------------

    TEST_F(MovingMagicTest, SprayReleasesSevenShotsOverItsFirstSevenUpdates)
    {
        TMovingMagicLaunch spray = Launch();
        spray.Kind = 1;
        Magic.Start(spray);
        // One shot an update; updates 8 and 9 show that the seventh was the last.
        for (int32_t update = 1; update <= 9; ++update) {
            Magic.Update(Tick + update);
            EXPECT_EQ(Host.Added.size(), static_cast<size_t>(std::min(update, 7))) << "update " << update;
        }
        EXPECT_EQ(Magic.SprayCount(), 0);
        for (size_t i = 0; i < Host.Added.size(); ++i) {
            const TMovingMagicLaunch& shot = Host.Added[i];
            SCOPED_TRACE(i);
            // Kind 0 keeps a shot from being a spray that releases shots of its own.
            EXPECT_EQ(shot.Kind, 0);
            EXPECT_EQ(shot.Tick, Tick + static_cast<int32_t>(i) + 1);
            EXPECT_EQ(std::tuple(shot.SourceId, shot.TargetId, shot.Image), std::tuple(kCaster, kTarget, 1));
            // Each cell coordinate may lie 0 to 4 above the spray's own, never below it, so a
            // range is checked.
            for (auto [cell, start] : { std::pair { shot.SourceX, 10 }, { shot.SourceY, 10 },
                     { shot.TargetX, 10 }, { shot.TargetY, 5 } }) {
                EXPECT_GE(cell - start, 0);
                EXPECT_LE(cell - start, 4);
            }
            // A shot may exceed the spray's own speed of 10 by up to 14 but is never slower.
            EXPECT_GE(shot.Speed, 10);
            EXPECT_LE(shot.Speed, 24);
            EXPECT_GE(shot.Angle, 0);
            EXPECT_LE(shot.Angle, 359);
        }
    }

    TEST_F(MovingMagicTest, SingleMagicReleasesNoShots)
    {
        Magic.Start(Launch());
        for (int32_t update = 1; update <= 9; ++update)
            Magic.Update(Tick + update);
        EXPECT_TRUE(Host.Added.empty());
    }

} // namespace
} // namespace kesto

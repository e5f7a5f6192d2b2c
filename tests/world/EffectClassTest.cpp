// Running effects: delays, frame stepping by kind, removal, and the effect list's add rules.
#include "world/EffectClass.h"
#include "world/EffectDataList.h"
#include "world/EffectList.h"

#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"
#include "tests/world/EffectFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    /// Marks an update after which the effect was gone from its list.
    constexpr int32_t kRemoved = -99;
    /// Longer than any frame time of the test files, so every update takes exactly one frame step.
    constexpr int32_t kStep = 11;

    // Gives each test its own temporary folder, clock, cache and effect list, so no loaded file or
    // tick carries over. Members are built in the order written and destroyed in reverse: Files
    // needs Dir's path, Cache is built on Files, and Effects on Cache and Clock, so they can't be
    // reordered freely.
    class EffectTest : public testing::Test {
    protected:
        // The name must be the one the cache is asked for: number 5 is looked up as "_5.eft".
        // Write the file before the effect first needs it, because the cache keeps a missing file
        // as empty data.
        void WriteEffect(int32_t number, const test::TEffectFile& file)
        {
            Dir.Write("effect/_" + std::to_string(number) + ".eft",
                EncodeEffectFile(file, test::TEffectVersion::Efd2));
        }

        /// The frame index of the list's first effect after each of `updates` updates, kStep ticks apart.
        std::vector<int32_t> Run(int32_t updates)
        {
            std::vector<int32_t> shown;
            for (int32_t i = 0; i < updates; ++i) {
                Clock.AdvanceTicks(kStep);
                Effects.Update(Actor);
                // Only the first effect is looked at, and the list is checked for being empty
                // before Items(0) is read.
                shown.push_back(Effects.Count() == 0 ? kRemoved : Effects.Items(0).FrameIndex());
            }
            return shown;
        }

        test::TTempDir Dir;
        TPathResolver Files { Dir.Path() };
        TTestClock Clock;
        TEffectDataList Cache { Files };
        TEffectList Effects { Cache, Clock };
        // Action 10 does not keep a held effect alive; tests of that kind set another action
        // before their first update.
        TEffectActor Actor { .Direction = 0, .PixelX = 100, .PixelY = 80, .RunningAction = 10 };
    };

    TEST_F(EffectTest, DelayedEffectStartsWithItsFirstFrameWhenTheDelayHasPassed)
    {
        WriteEffect(7, test::NumberedFrames(3));
        Effects.Add(0, 100, 80, 7, kEffectKindFollow, 50);
        ASSERT_EQ(Effects.Count(), 1);
        // Updates at ticks 1 to 49 must leave the effect waiting at frame index -1; the one at
        // tick 50 shows frame 0. Single ticks pin down the exact moment, where kStep would jump
        // from 44 to 55.
        for (int32_t tick = 1; tick < 50; ++tick) {
            Clock.AdvanceTicks(1);
            Effects.Update(Actor);
            ASSERT_EQ(Effects.Items(0).FrameIndex(), -1) << "tick " << tick;
        }
        Clock.AdvanceTicks(1);
        Effects.Update(Actor);
        EXPECT_EQ(Effects.Items(0).FrameIndex(), 0);
    }

    TEST_F(EffectTest, EffectStartedInThePastTakesItsFirstFrameAtOnce)
    {
        WriteEffect(7, test::NumberedFrames(3));
        // A delay of -1 puts the start before the current tick, and Add itself then takes the
        // first step: frame 0 shows without an Update call.
        Effects.Add(0, 100, 80, 7, kEffectKindFollow, -1);
        EXPECT_EQ(Effects.Items(0).FrameIndex(), 0);
    }

    // ---- Frame steps by kind ----------------------------------------------------------------------

    struct TStepCase {
        const char* Name;
        int32_t Frames; ///< frames of the effect file; 0 = no file
        uint8_t Kind;
        uint8_t Direction;
        int32_t Action; ///< the actor's running action
        // Expected frame index after each update, or kRemoved once the effect has left the list.
        // Its length also sets how many updates the test runs.
        std::vector<int32_t> Shown;
    };

    class EffectSteps : public EffectTest, public testing::WithParamInterface<TStepCase> { };

    TEST_P(EffectSteps, ShowsTheFramesOfItsKind)
    {
        const TStepCase& row = GetParam();
        // Without a file the effect gets empty data, and its first step removes it.
        if (row.Frames > 0)
            WriteEffect(5, test::NumberedFrames(row.Frames));
        Actor.Direction = row.Direction;
        Actor.RunningAction = row.Action;
        Effects.Add(row.Direction, 100, 80, 5, row.Kind, 0);
        EXPECT_EQ(Run(static_cast<int32_t>(row.Shown.size())), row.Shown);
    }

    // A directional file is split into eight equal blocks: 16 frames give 2 for each direction, so
    // direction 3 plays 6 and 7; 24 give 3, so direction 7 plays 21 to 23; 7 give none and the
    // effect ends at once. A held effect goes from its last frame back to the frame count minus
    // four: 10 frames return to 6, 5 frames to 1.
    INSTANTIATE_TEST_SUITE_P(Kinds, EffectSteps,
        testing::Values(TStepCase { .Name = "FixedPlaysOnce",
                            .Frames = 3,
                            .Kind = kEffectKindFixed,
                            .Direction = 0,
                            .Action = 10,
                            .Shown = { 0, 1, 2, kRemoved } },
            TStepCase { .Name = "FollowingPlaysOnce",
                .Frames = 2,
                .Kind = kEffectKindFollow,
                .Direction = 5,
                .Action = 10,
                .Shown = { 0, 1, kRemoved } },
            TStepCase { .Name = "DirectionalPlaysTheBlockOfItsDirection",
                .Frames = 16,
                .Kind = kEffectKindDirectional,
                .Direction = 3,
                .Action = 10,
                .Shown = { 6, 7, kRemoved } },
            TStepCase { .Name = "DirectionalOfLastDirection",
                .Frames = 24,
                .Kind = kEffectKindDirectional,
                .Direction = 7,
                .Action = 10,
                .Shown = { 21, 22, 23, kRemoved } },
            TStepCase { .Name = "DirectionalWithFewerThanEightFramesStops",
                .Frames = 7,
                .Kind = kEffectKindDirectional,
                .Direction = 0,
                .Action = 10,
                .Shown = { kRemoved } },
            TStepCase { .Name = "HeldLoopsItsLastFourFrames",
                .Frames = 10,
                .Kind = kEffectKindHeld,
                .Direction = 0,
                .Action = 55,
                .Shown = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 6, 7, 8, 9, 6 } },
            TStepCase { .Name = "HeldKeptWithoutARunningAnimation",
                .Frames = 5,
                .Kind = kEffectKindHeld,
                .Direction = 0,
                .Action = TEffectActor::kNoAction,
                .Shown = { 0, 1, 2, 3, 4, 1, 2 } },
            TStepCase { .Name = "LoopRepeatsForever",
                .Frames = 3,
                .Kind = kEffectKindLoop,
                .Direction = 0,
                .Action = 10,
                .Shown = { 0, 1, 2, 0, 1, 2, 0 } },
            TStepCase { .Name = "MissingFileStopsAtTheFirstStep",
                .Frames = 0,
                .Kind = kEffectKindFollow,
                .Direction = 0,
                .Action = 10,
                .Shown = { kRemoved } },
            TStepCase { .Name = "MissingDirectionalFileStops",
                .Frames = 0,
                .Kind = kEffectKindDirectional,
                .Direction = 0,
                .Action = 10,
                .Shown = { kRemoved } }),
        test::RowName {});

    TEST_F(EffectTest, HeldEffectIsRemovedWhenTheActorStands)
    {
        WriteEffect(5, test::NumberedFrames(10));
        Actor.RunningAction = 55;
        Effects.Add(0, 100, 80, 5, kEffectKindHeld, 0);
        // Ten steps show frames 0 to 9 and four more show 6 to 9 again, so step 14 stands on frame
        // 9 in the second pass.
        Run(14);
        ASSERT_EQ(Effects.Count(), 1);
        EXPECT_EQ(Effects.Items(0).FrameIndex(), 9);
        Actor.RunningAction = 10;
        // The clock has not moved since the last step, so the removal follows from the actor's
        // action alone and does not wait for the frame time.
        Effects.Update(Actor);
        EXPECT_EQ(Effects.Count(), 0);
        // 0 means the effect gave its reference back while the entry is still cached; -1 would
        // mean the cache does not know the name.
        EXPECT_EQ(Cache.RefCount("_5.eft"), 0);
    }

    TEST_F(EffectTest, HeldEffectLastsThroughEveryHoldingMotion)
    {
        WriteEffect(5, test::NumberedFrames(10));
        Effects.Add(0, 100, 80, 5, kEffectKindHeld, 0);
        for (int32_t action : { 51, 55, 57, 59, 61 }) {
            // Set before the update, because each update reads the actor's action afresh and the
            // fixture's action 10 would end the effect.
            Actor.RunningAction = action;
            Run(1);
            EXPECT_EQ(Effects.Count(), 1) << "action " << action;
        }
    }

    // ---- Adding -----------------------------------------------------------------------------------

    TEST_F(EffectTest, LoopEffectOfTheSameNumberIsAddedOnce)
    {
        WriteEffect(5, test::NumberedFrames(3));
        Effects.Add(0, 100, 80, 5, kEffectKindLoop, 0);
        Effects.Add(0, 100, 80, 5, kEffectKindLoop, 0);
        EXPECT_EQ(Effects.Count(), 1);
        // The second Add was refused without leaving a reference to the file behind.
        EXPECT_EQ(Cache.RefCount("_5.eft"), 1);
        // Other kinds add a second one.
        Effects.Add(0, 100, 80, 5, kEffectKindFollow, 0);
        EXPECT_EQ(Effects.Count(), 2);
    }

    TEST_F(EffectTest, RemoveKindTakesAwayTheFirstEffectOfThatNumber)
    {
        // No files are written here: an added effect stays in the list until an update steps it,
        // and this test never updates.
        Effects.Add(0, 100, 80, 5, kEffectKindLoop, 0);
        Effects.Add(0, 100, 80, 6, kEffectKindLoop, 0);
        Effects.Add(0, 100, 80, 5, kEffectKindFollow, 0);
        // The list holds 5 (loop), 6 (loop) and 5 (follow). Removing number 5 takes the first
        // match and stops, so 6 and the following 5 stay in their old order.
        Effects.Add(0, 0, 0, 5, kEffectKindRemove, 0);
        ASSERT_EQ(Effects.Count(), 2);
        EXPECT_EQ(Effects.Items(0).EffectNumber(), 6);
        EXPECT_EQ(Effects.Items(1).EffectKind(), kEffectKindFollow);
        Effects.Add(0, 0, 0, 9, kEffectKindRemove, 0);
        EXPECT_EQ(Effects.Count(), 2);
        EXPECT_EQ(Cache.RefCount("_9.eft"), -1); // a removal loads nothing
    }

    TEST_F(EffectTest, HugeDelayDoesNotWrapIntoThePast)
    {
        WriteEffect(5, test::NumberedFrames(3));
        Clock.AdvanceTicks(100);
        // The sum 100 + 2147483647 does not fit in 32 signed bits and would wrap to -2147483549, a
        // start in the past that plays at once. The start tick has to stop at the largest value
        // instead.
        Effects.Add(0, 100, 80, 5, kEffectKindFollow, 0x7FFFFFFF);
        EXPECT_EQ(Effects.Items(0).StartTick(), 0x7FFFFFFF);
        Run(3);
        EXPECT_EQ(Effects.Items(0).FrameIndex(), -1);
    }

    TEST(EffectClass, StartMarksTheSoftBlendNumbers)
    {
        test::TTempDir dir;
        TPathResolver files { dir.Path() };
        TTestClock clock;
        TEffectDataList cache { files };
        TEffectClass effect { cache, clock };
        // The numbers stand on both sides of each end of the range 3000 to 3011. Only the first
        // pair names its type; the list takes its element type from it.
        for (auto [number, special] :
            { std::pair { 2999, false }, { 3000, true }, { 3011, true }, { 3012, false } }) {
            // The same object is started again without a Stop in between, so Start must work out
            // the flag anew: 3012 has to clear what 3011 set.
            effect.Start(0, 0, 0, number, kEffectKindFollow, 0);
            EXPECT_EQ(effect.SpecialBlend(), special) << number;
        }
        effect.Stop();
        EXPECT_FALSE(effect.Active());
        EXPECT_EQ(effect.EffectNumber(), 0);
        EXPECT_EQ(effect.Data(), nullptr);
    }

} // namespace
} // namespace kesto

// Actors: taking one into use with a sign, appearance changes, stance mapping, walking and motions by the
// game clock, the idle animation, CanAct, held positions, the own actor's camera, speech, health bar and
// pending effects.
#include "world/CharCls.h"

#include "net/WorldRecords.h"
#include "tests/support/RowName.h"
#include "tests/world/ActorFixtures.h"
#include "world/EffectClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kesto {
namespace {

    // The fixture places an actor in this column by default; the held walk relies on it when it
    // expects the actor not to have moved.
    constexpr int32_t kCellX = 10;
    constexpr int32_t kCellY = 10;

    TFeature WithState(TFeature feature, uint8_t state)
    {
        feature.State = state;
        return feature;
    }

    // -1 means that no animation plays, the same value the transition cases use.
    int32_t RunningAction(const TCharClass& actor)
    {
        return actor.Animation() != nullptr ? actor.Animation()->Action : -1;
    }

    class CharClsTest : public testing::Test {
    protected:
        /// Runs updates tick by tick for `ticks` ticks.
        void Run(TCharClass& actor, int32_t ticks)
        {
            // One Update per tick, with the clock moved first, so no frame change is skipped or
            // seen late.
            for (int32_t i = 0; i < ticks; ++i) {
                W.Clock.AdvanceTicks(1);
                actor.Update(W.Clock.GameTick());
            }
        }

        test::TActorWorldFixture W;
    };

    // ---- Signs ------------------------------------------------------------------------------------

    struct TSignCase {
        const char* Name;
        uint8_t State;
        std::string Shown;
        std::string WantName;
        std::string WantSign;
        bool WantShowSign;
        uint8_t WantState;
    };

    class CharClsSignTest : public CharClsTest, public testing::WithParamInterface<TSignCase> { };

    TEST_P(CharClsSignTest, TitledActorSplitsItsNameAndSits)
    {
        const TSignCase& c = GetParam();
        auto actor = W.NewActor(WithState(test::FigureFeature(), c.State));
        actor->Initialize(c.Shown, 7, WithState(test::FigureFeature(), c.State), kCellX, kCellY, 4);
        EXPECT_EQ(actor->Name(), c.WantName);
        EXPECT_EQ(actor->SignText(), c.WantSign);
        EXPECT_EQ(actor->ShowSign(), c.WantShowSign);
        EXPECT_EQ(actor->Feature().State, c.WantState);
    }

    // The titled state 6 splits the text: the last of two or three parts becomes the sign, and
    // what stands before it is the name. A fourth part is dropped, so "Li,Guild,Swords,more" gives
    // the name "Li,Guild" and the sign "Swords". State 6 is then stored as 2, sitting.
    INSTANTIATE_TEST_SUITE_P(Signs, CharClsSignTest,
        testing::Values(
            TSignCase { "ThreeParts", 6, "Li,Guild,Cheap swords", "Li,Guild", "Cheap swords", true, 2 },
            TSignCase { "TwoParts", 6, "Li,Cheap swords", "Li", "Cheap swords", true, 2 },
            TSignCase { "FourPartsDropsTheLast", 6, "Li,Guild,Swords,more", "Li,Guild", "Swords", true, 2 },
            TSignCase { "NoComma", 6, "Li", "Li", "", true, 2 },
            TSignCase { "UntitledKeepsCommas", 0, "Li,Guild,Swords", "Li,Guild,Swords", "", false, 0 }),
        test::RowName {});

    // ---- Appearance changes -----------------------------------------------------------------------

    struct TTransitionCase {
        const char* Name;
        uint8_t From;
        uint8_t To;
        int32_t WantAction; ///< -1: no animation plays
        uint8_t WantState;
        bool WantShowSign;
    };

    class CharClsTransitionTest : public CharClsTest, public testing::WithParamInterface<TTransitionCase> { };

    TEST_P(CharClsTransitionTest, StateChangePlaysItsTransition)
    {
        const TTransitionCase& c = GetParam();
        auto actor = W.NewActor(WithState(test::FigureFeature(), c.From));
        // A new actor plays nothing, so an expected -1 means that the change itself started no
        // animation.
        actor->ChangeFeature(WithState(test::FigureFeature(), c.To));
        EXPECT_EQ(RunningAction(*actor), c.WantAction);
        EXPECT_EQ(actor->MotionKind(), c.WantAction < 0 ? TMotionKind::None : TMotionKind::Motion);
        EXPECT_EQ(actor->Feature().State, c.WantState);
        EXPECT_EQ(actor->ShowSign(), c.WantShowSign);
    }

    // State 6 counts as sitting down: from 0 the sit-down plays, the state is stored as 2 and the
    // sign is switched on. A change without a transition, such as 0 to 4, stores the new state and
    // plays nothing.
    INSTANTIATE_TEST_SUITE_P(Transitions, CharClsTransitionTest,
        testing::Values(TTransitionCase { "SitDown", 0, 2, kActionSitDown, 2, false },
            TTransitionCase { "StandUp", 2, 0, kActionStandUp, 0, false },
            TTransitionCase { "Die", 0, 3, kActionDie, 3, false },
            // Standing up is played first and then replaced by dying.
            TTransitionCase { "DieWhileSitting", 2, 3, kActionDie, 3, false },
            TTransitionCase { "TitledSitsDown", 0, 6, kActionSitDown, 2, true },
            TTransitionCase { "StaysDead", 3, 3, -1, 3, false },
            TTransitionCase { "OtherStance", 0, 4, -1, 4, false }),
        test::RowName {});

    TEST_F(CharClsTest, ChangeFeatureStartsThePendingEffect)
    {
        auto actor = W.NewActor(test::FigureFeature());
        TFeature feature = test::FigureFeature();
        // The field holds the effect number plus one, which leaves 0 free to mean none: 5 starts
        // effect 4. It is reset to 0 once used, so the same effect does not start again.
        feature.PendingEffect = 5;
        feature.PendingEffectKind = 1;
        actor->ChangeFeature(feature);
        ASSERT_EQ(actor->Effects().Count(), 1);
        EXPECT_EQ(actor->Effects().Items(0).EffectNumber(), 4);
        EXPECT_EQ(actor->Feature().PendingEffect, 0);
    }

    TEST_F(CharClsTest, PendingEffectFromFlyingMagicStartsOnce)
    {
        auto actor = W.NewActor(test::FigureFeature());
        actor->SetPendingEffect(10, 0);
        actor->StartPendingEffect();
        // The first call used up the pending effect, so the second finds none and the count stays
        // 1.
        actor->StartPendingEffect();
        ASSERT_EQ(actor->Effects().Count(), 1);
        EXPECT_EQ(actor->Effects().Items(0).EffectNumber(), 9);
        // Clear also drops running effects and gives the actor up: inactive, with id 0.
        actor->Clear();
        EXPECT_EQ(actor->Effects().Count(), 0);
        EXPECT_FALSE(actor->Active());
        EXPECT_EQ(actor->Id(), 0);
    }

    // ---- Stance mapping ---------------------------------------------------------------------------

    struct TStanceCase {
        const char* Name;
        uint8_t Kind;
        uint8_t State;
        int32_t Action;
        int32_t Want;
    };

    class CharClsStanceTest : public CharClsTest, public testing::WithParamInterface<TStanceCase> { };

    TEST_P(CharClsStanceTest, FindActionMapsStandWalkAndFlourishByStance)
    {
        const TStanceCase& c = GetParam();
        TFeature feature = test::FigureFeature();
        feature.Kind = c.Kind;
        auto actor = W.NewActor(WithState(feature, c.State));
        const TAnimationRecord* record = actor->FindAction(c.Action, test::kScriptedDirection);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Action, c.Want);
    }

    // The state is added to the stand and walk actions: walk 20 in state 4 gives 24. A player's
    // state 7, above the limit of 5, adds nothing. A monster's state 3 is added but its state 4 is
    // not, and action 30 is left alone in stance 4.
    INSTANTIATE_TEST_SUITE_P(Stances, CharClsStanceTest,
        testing::Values(TStanceCase { "PlayerStance4Walks24", 1, 4, kActionWalk, 24 },
            TStanceCase { "PlayerSittingStands12", 1, 2, kActionStand, 12 },
            TStanceCase { "PlayerStateAbove5Keeps", 1, 7, kActionWalk, 20 },
            TStanceCase { "PlayerOtherActionKeeps", 1, 4, 30, 30 },
            TStanceCase { "MonsterDeadWalks23", 3, 3, kActionWalk, 23 },
            TStanceCase { "MonsterStance4Keeps", 3, 4, kActionWalk, 20 },
            TStanceCase { "OtherKindDeadStands13", 0, 3, kActionStand, 13 }),
        test::RowName {});

    TEST_F(CharClsTest, PlayerInStance4WalksWithAction24)
    {
        TFeature feature = WithState(test::FigureFeature(), 4);
        auto actor = W.NewActor(feature);
        actor->Walk(test::kScriptedDirection, kCellX, kCellY + 1);
        // Walk goes through the same mapping as FindAction, so the action is 24 while the motion
        // kind stays Walk.
        EXPECT_EQ(RunningAction(*actor), 24);
        EXPECT_EQ(actor->MotionKind(), TMotionKind::Walk);
    }

    // ---- Walking and motions ----------------------------------------------------------------------

    TEST_F(CharClsTest, WalkWithoutRecordStillMovesAndThenIdles)
    {
        auto actor = W.NewActor(test::FigureFeature());
        // Without a record for this direction there is no animation, yet the cell changes at once.
        // The kind stays Walk until the next Update, which finds nothing to play, returns false
        // and goes on to standing.
        actor->Walk(test::kUnscriptedDirection, kCellX - 1, kCellY + 1);
        EXPECT_EQ(actor->CellX(), kCellX - 1);
        EXPECT_EQ(actor->CellY(), kCellY + 1);
        EXPECT_EQ(actor->Animation(), nullptr);
        EXPECT_EQ(actor->MotionKind(), TMotionKind::Walk);
        EXPECT_FALSE(actor->Update(W.Clock.GameTick()));
        // The idle animation is looked for too; without one the actor stays on its last frame.
        EXPECT_EQ(actor->MotionKind(), TMotionKind::Stand);
        // Column 9 gives 32 * 9 + 16 = 304 and row 11 gives 24 * 11 - 12 = 252; no walk offset
        // remains.
        EXPECT_EQ(actor->PixelX(), 32 * (kCellX - 1) + 16);
        EXPECT_EQ(actor->PixelY(), 24 * (kCellY + 1) - 12);
        actor->Turn(test::kScriptedDirection);
        EXPECT_EQ(RunningAction(*actor), kActionStand);
    }

    TEST_F(CharClsTest, WalkCarriesThePictureFromTheOldCellByTheClock)
    {
        auto actor = W.NewActor(test::FigureFeature());
        // The cell changes at once; the picture starts at an offset from the new cell and catches
        // up frame by frame.
        actor->Walk(test::kScriptedDirection, kCellX + 1, kCellY);
        int32_t cellPixel = 32 * (kCellX + 1) + 16;
        std::vector<int32_t> seen;
        // A frame changes when more ticks than its frame time have passed, so each of the three
        // takes kWalkFrameTime + 1. The loop includes its upper bound because the Update there
        // ends the walk.
        for (int32_t i = 0; i <= 3 * (test::kWalkFrameTime + 1); ++i) {
            bool advanced = actor->Update(W.Clock.GameTick());
            // Records the starting position and then one value per frame change: the three walk
            // offsets and the 0 of the stand that follows.
            if (i == 0 || advanced)
                seen.push_back(actor->PixelX() - cellPixel);
            W.Clock.AdvanceTicks(1);
        }
        EXPECT_EQ(seen,
            (std::vector<int32_t> {
                test::kWalkOffsets[0], test::kWalkOffsets[1], test::kWalkOffsets[2], 0 }));
        EXPECT_EQ(RunningAction(*actor), kActionStand);
        EXPECT_EQ(actor->MotionKind(), TMotionKind::Stand);
    }

    TEST_F(CharClsTest, StandPutsTheActorOnItsCellFacingTheNewWay)
    {
        auto actor = W.NewActor(test::FigureFeature(), 7, kCellX, kCellY, 2);
        actor->Stand(test::kScriptedDirection, kCellX + 5, kCellY - 2);
        EXPECT_EQ(actor->CellX(), kCellX + 5);
        EXPECT_EQ(actor->CellY(), kCellY - 2);
        EXPECT_EQ(actor->Direction(), test::kScriptedDirection);
        EXPECT_EQ(RunningAction(*actor), kActionStand);
        EXPECT_EQ(actor->MotionKind(), TMotionKind::Stand);
    }

    TEST_F(CharClsTest, Action57HoldsItsLastFrameUntilReplaced)
    {
        auto actor = W.NewActor(test::FigureFeature());
        actor->PlayMotion(57);
        // Long after the third frame, index 2, was reached the action still runs, where motion 30
        // would have gone over to idling. The turn is what releases it.
        Run(*actor, 100);
        EXPECT_EQ(RunningAction(*actor), 57);
        EXPECT_EQ(actor->FrameIndex(), 2);
        EXPECT_EQ(actor->FrameNumber(), 2);
        actor->Turn(test::kScriptedDirection);
        EXPECT_EQ(RunningAction(*actor), kActionStand);
    }

    TEST_F(CharClsTest, MotionEndsInTheFlourishAtMostEveryTwoSeconds)
    {
        auto actor = W.NewActor(test::FigureFeature());
        // A flourish needs more than 200 ticks since the last one. At tick 250 one is due even for
        // an actor that has had none.
        W.Clock.AdvanceTicks(250);
        actor->PlayMotion(30);
        Run(*actor, 2 * (test::kWalkFrameTime + 1));
        EXPECT_EQ(RunningAction(*actor), kActionFlourish);
        EXPECT_EQ(actor->LastFlourish(), W.Clock.GameTick());
        // 200 ticks after the flourish is one too early, so the actor just stands. This stand does
        // not restart the wait: at 201 the flourish comes.
        actor->StartIdle(W.Clock.GameTick() + 200);
        EXPECT_EQ(RunningAction(*actor), kActionStand);
        actor->StartIdle(W.Clock.GameTick() + 201);
        EXPECT_EQ(RunningAction(*actor), kActionFlourish);
        EXPECT_EQ(actor->MotionKind(), TMotionKind::Stand);
    }

    TEST_F(CharClsTest, MotionLockHoldsUntilTheActorStands)
    {
        auto actor = W.NewActor(test::FigureFeature());
        actor->PlayMotion(kActionLocked);
        EXPECT_TRUE(actor->IsMotionLocked());
        EXPECT_EQ(actor->MotionKind(), TMotionKind::Motion);
        // Another motion does not release the lock; turning back to a stand does.
        actor->PlayMotion(30);
        EXPECT_TRUE(actor->IsMotionLocked());
        actor->Turn(test::kScriptedDirection);
        EXPECT_FALSE(actor->IsMotionLocked());
    }

    // ---- CanAct -----------------------------------------------------------------------------------

    struct TCanActCase {
        const char* Name;
        uint8_t State;
        // Puts the actor into the situation to test before CanAct is asked. It must be callable,
        // because an empty std::function would throw.
        std::function<void(TCharClass&)> Setup;
        bool Want;
    };

    class CharClsCanActTest : public CharClsTest, public testing::WithParamInterface<TCanActCase> { };

    TEST_P(CharClsCanActTest, OwnCharacterMayStartAStep)
    {
        const TCanActCase& c = GetParam();
        auto actor = W.NewActor(WithState(test::FigureFeature(), c.State));
        c.Setup(*actor);
        EXPECT_EQ(actor->CanAct(), c.Want);
    }

    void Nothing(TCharClass&) { }
    void Stands(TCharClass& actor) { actor.Turn(test::kScriptedDirection); }
    void Walks(TCharClass& actor) { actor.Walk(test::kScriptedDirection, kCellX, kCellY + 1); }
    void Attacks(TCharClass& actor) { actor.PlayMotion(30); }

    // Without an animation CanAct is true even for a dead actor. While one plays, the sitting and
    // dead actors are refused, and a moving one must have reached the frame before the last: the
    // walk at frame 0 of 3 is refused, the attack at frame 0 of 2 passes.
    INSTANTIATE_TEST_SUITE_P(CanAct, CharClsCanActTest,
        testing::Values(TCanActCase { "NoAnimation", 0, Nothing, true },
            TCanActCase { "NoAnimationWhileDead", 3, Nothing, true },
            TCanActCase { "Standing", 0, Stands, true },
            TCanActCase { "FirstOfThreeWalkFrames", 0, Walks, false },
            // Two frames: the first is the one before the last.
            TCanActCase { "FrameBeforeTheLast", 0, Attacks, true },
            TCanActCase { "StandingWhileSitting", 2, Stands, false },
            TCanActCase { "AttackWhileDead", 3, Attacks, false }),
        test::RowName {});

    // ---- Positions and the own actor --------------------------------------------------------------

    TEST_F(CharClsTest, HeldPositionWaitsForTheNextUpdate)
    {
        auto actor = W.NewActor(test::FigureFeature());
        // While positions are held, Walk stores the target as pending and leaves the cell alone.
        // The first Update after the hold ends moves the actor and resets the pending position to
        // its marker.
        W.World.HoldPositions = true;
        actor->Walk(test::kScriptedDirection, kCellX + 3, kCellY + 2);
        EXPECT_EQ(actor->CellX(), kCellX);
        EXPECT_TRUE(actor->HasPendingPosition());
        EXPECT_EQ(actor->PendingX(), kCellX + 3);
        W.World.HoldPositions = false;
        actor->Update(W.Clock.GameTick());
        EXPECT_EQ(actor->CellX(), kCellX + 3);
        EXPECT_EQ(actor->CellY(), kCellY + 2);
        EXPECT_FALSE(actor->HasPendingPosition());
        EXPECT_EQ(actor->PendingX(), TCharClass::kNoPendingPosition);
    }

    TEST_F(CharClsTest, OnlyTheOwnActorMovesCameraAndMapCentre)
    {
        W.World.MyId = 7;
        auto other = W.NewActor(test::FigureFeature(), 8, 30, 31);
        other->Update(W.Clock.GameTick());
        // The camera is still where the screen starts it, although another actor was updated.
        EXPECT_EQ(W.Screen.CameraX(), TBackScreen::kViewWidth / 2);
        auto own = W.NewActor(test::FigureFeature(), 7, 40, 41);
        own->Walk(test::kScriptedDirection, 41, 41);
        own->Update(W.Clock.GameTick());
        EXPECT_EQ(W.World.MyX, 41);
        EXPECT_EQ(W.World.MyY, 41);
        // The camera follows the picture, walk offset included, and not the cell, so it glides
        // along with the step; MyX, MyY and the map centre take the new cell at once.
        EXPECT_EQ(W.Screen.CameraX(), own->PixelX());
        EXPECT_EQ(W.Screen.CameraY(), own->PixelY());
        EXPECT_EQ(W.Map.CenterX(), 41);
        EXPECT_EQ(W.Map.CenterY(), 41);
    }

    // ---- Speech and health bar --------------------------------------------------------------------

    TEST_F(CharClsTest, SpeechLastsThreeSecondsAndTheHealthBarTwo)
    {
        auto actor = W.NewActor(test::FigureFeature());
        // A bar tick of 0 means no bar, so the test starts later than that.
        W.Clock.AdvanceTicks(10);
        actor->Say("good morning");
        actor->ShowHealthBar(37);
        EXPECT_GT(actor->SpeechLines().Count(), 0);
        EXPECT_EQ(actor->SpeechColor(), A2RGB(31, 31, 31));
        EXPECT_EQ(actor->HealthBarTick(), 10);
        EXPECT_EQ(actor->HealthBarPercent(), 37);
        // The bar goes once more than 200 ticks have passed: shown at tick 10, it is still there
        // at 210 and gone at 211. Speech likewise stays through 310 and is gone at 311.
        Run(*actor, 200);
        EXPECT_NE(actor->HealthBarTick(), 0);
        Run(*actor, 1);
        EXPECT_EQ(actor->HealthBarTick(), 0);
        Run(*actor, 99);
        EXPECT_GT(actor->SpeechLines().Count(), 0);
        Run(*actor, 1);
        EXPECT_EQ(actor->SpeechLines().Count(), 0);
    }

    TEST_F(CharClsTest, NameFromTheChangeNameMessage)
    {
        auto actor = W.NewActor(test::FigureFeature());
        actor->SetNameFromMessage(TSmChangeName { .Code = SM_CHANGENAME, .Id = 7, .Name = "Wanderer" });
        EXPECT_EQ(actor->Name(), "Wanderer");
    }

} // namespace
} // namespace kesto

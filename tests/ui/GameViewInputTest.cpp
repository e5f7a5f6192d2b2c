// The mouse on the game view of a running client: hover names, walking with the right button held,
// attack clicks, pending clicks and double clicks, dragging from and onto the view.
#include "ui/GameViewInput.h"

#include "forms/Application.h"
#include "forms/Label.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "world/BackScrn.h"
#include "world/CharList.h"
#include "world/clmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    // The ids differ between the own actor, the players, the monster and the item, so an id in a
    // sent message tells which of them was meant.
    constexpr int32_t kMyId = 10001;
    constexpr int32_t kPlayerId = 10021;
    constexpr int32_t kMonsterId = 10031;
    constexpr int32_t kItemId = 20001;
    // The own actor's starting cell. The tests place their targets relative to it.
    constexpr int32_t kHomeX = 50;
    constexpr int32_t kHomeY = 50;
    constexpr int kSouth = 4;
    constexpr int kEast = 2;

    /// The demo humanoid: body and clothes of look 0, hair of look 1, script 0.
    TFeature Humanoid()
    {
        TFeature feature;
        feature.Kind = 1;
        feature.AnimationSet = 0;
        feature.Layers[1].Image = 1;
        return feature;
    }

    /// The demo slime of script 1.
    TFeature Monster()
    {
        TFeature feature;
        feature.Kind = 3;
        feature.AnimationSet = 1;
        feature.MonsterSprite = 1;
        return feature;
    }

    // Runs a client with one own actor and no window over the view. Mouse events go in through the
    // host, Settle keeps actors and camera up to date, and whatever the client tries to send lands
    // in Sent. Points on the view depend on the camera, so they are worked out after the world has
    // settled.
    class GameViewInputTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(Rig.Start());
            // Past the intro (which hands over to the logon window) and into play: no window covers the
            // view. Attack clicks wait 200 ticks from the start as well.
            Rig.Host().AdvanceTicks(800);
            // Forms left visible would take the mouse events meant for the view.
            for (const TFrmM::TToolWindow& entry : Main().ToolWindows()) {
                if (entry.Form->Visible())
                    entry.Form->SetVisible(false);
            }
            // Records each message first and then answers with Accept, so refused messages are in
            // Sent too. The span only views the message, hence the copy. Accept is read at each
            // call and can be changed in the middle of a test.
            Rig.Connection().SetSendHook([this](std::span<const uint8_t> message) {
                Sent.emplace_back(message.begin(), message.end());
                return Accept;
            });
            // Set before the actor is added, so that the actor with this id is the player's own
            // from its first update.
            Main().World().MyId = kMyId;
            Own = &List().AddActor("me", kMyId, Humanoid(), kHomeX, kHomeY, kSouth);
            // Puts the camera on the new actor, without which the first screen points would be
            // computed from an old camera position.
            Settle();
        }

        TFrmM& Main() { return Rig.Main(); }
        TCharList& List() { return Main().CharList(); }
        TGameViewInput& View() { return Main().GameView(); }
        test::THeadlessHost& Host() { return Rig.Host(); }

        /// What the frame does to the world before the input steps: actors advance and are drawn, so
        /// they can be hit, and the camera follows the own actor.
        void Settle()
        {
            // One tick value serves both calls, so actors are drawn in the state they were just
            // advanced to.
            int32_t tick = Host().Clock().GameTick();
            List().UpdateAll(tick);
            List().DrawScene(tick);
        }

        // Turns a world pixel into a view pixel. The camera's own position appears at 224, 181:
        // with the camera at 1616, 1212 the world point 1648, 1212 is shown at 256, 181.
        TPoint ScreenOfWorld(int32_t x, int32_t y)
        {
            const TBackScreen& screen = Main().BackScreen();
            return { x - screen.CameraX() + 224, y - screen.CameraY() + 181 };
        }
        // Cells are 32 wide and 24 high, so cell 50, 50 has its middle at 1616, 1212. The result
        // holds for the camera at the time of the call; when the camera follows a walk, the same
        // point lies over another cell.
        TPoint CellCentre(int32_t x, int32_t y) { return ScreenOfWorld(32 * x + 16, 24 * y + 12); }

        /// A view point where the hit test finds what `found` wants.
        std::optional<TPoint> PointWhere(const TCharClass& actor, const std::function<bool()>& found)
        {
            // Scans 61 columns by 121 rows around the actor, from 90 above to 30 below its
            // position, and returns the first fit. Most of the range lies above, where the body is
            // drawn.
            for (int32_t dy = -90; dy <= 30; ++dy) {
                for (int32_t dx = -30; dx <= 30; ++dx) {
                    // The hit test leaves its result in the character list, where `found` reads
                    // it.
                    List().HitTest(actor.PixelX() + dx, actor.PixelY() + dy);
                    if (found())
                        return ScreenOfWorld(actor.PixelX() + dx, actor.PixelY() + dy);
                }
            }
            return std::nullopt;
        }
        TPoint PointOnActor(const TCharClass& actor)
        {
            // Points where an item is hit as well are left out, since an item takes precedence
            // over an actor for names and clicks.
            auto point = PointWhere(
                actor, [&] { return List().MouseActorId() == actor.Id() && List().MouseItemId() == 0; });
            EXPECT_TRUE(point.has_value()) << actor.Name();
            // A failed search is recorded but doesn't stop the test, which then goes on with the
            // point 0, 0.
            return point.value_or(TPoint {});
        }

        void MoveTo(TPoint at, TShiftState shift = {})
        {
            Host().Inject({ .Kind = TEventKind::MouseMove, .X = at.X, .Y = at.Y, .Shift = shift });
        }
        void Press(TPoint at, TMouseButton button, TShiftState shift = {})
        {
            Host().Inject(
                { .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = button, .Shift = shift });
        }
        void Release(TPoint at, TMouseButton button, TShiftState shift = {})
        {
            Host().Inject(
                { .Kind = TEventKind::MouseUp, .X = at.X, .Y = at.Y, .Button = button, .Shift = shift });
        }
        // The move comes first because the view takes the cell and the target under the mouse from
        // it.
        void ClickAt(TPoint at, TShiftState shift = {})
        {
            MoveTo(at, shift);
            Host().Click(at.X, at.Y, TMouseButton::Left, shift);
        }
        // Sends the full order of a double click: press and release, a second press marked Double,
        // the double click event, and the last release. The view thus first sees an ordinary click
        // that it has to replace.
        void DoubleClickAt(TPoint at)
        {
            MoveTo(at);
            TShiftState twice { TShiftState::Double };
            auto left = TMouseButton::Left;
            Host().Click(at.X, at.Y);
            Host().Inject(
                { .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = left, .Shift = twice });
            Host().Inject(
                { .Kind = TEventKind::MouseDblClick, .X = at.X, .Y = at.Y, .Button = left, .Shift = twice });
            Release(at, left);
        }

        /// Runs frames for `ms` milliseconds, settling the world before each.
        void Frames(int64_t ms)
        {
            // Runs whole frames, so the time is rounded up to the next full frame interval. The
            // world settles before each frame, as the input steps need current hits and a current
            // camera.
            for (int64_t done = 0; done < ms; done += TFrmM::kFrameInterval) {
                Settle();
                Rig.FramesIn(TFrmM::kFrameInterval);
            }
        }

        // Encodes the record and feeds it in as bytes, so the client's own decoding is part of the
        // test.
        void Receive(const TServerRecord& record) { Rig.Receive(BuildServerMessage(record)); }

        /// The records of the sent messages with this code.
        template <class TRecord> std::vector<TRecord> SentOf(uint8_t code) const
        {
            // The first byte of a message is its code. TRecord has to be the record type of that
            // code, or std::get throws. Refused messages are counted as well.
            std::vector<TRecord> records;
            for (const auto& message : Sent) {
                if (!message.empty() && message[0] == code)
                    records.push_back(std::get<TRecord>(ReadClientMessage(message)));
            }
            return records;
        }

        test::TClientRig Rig;
        std::vector<std::vector<uint8_t>> Sent;
        /// What the send routine answers.
        bool Accept = true;
        // Valid for the actor added in SetUp. After a map entry the tests look the actor up by its
        // id instead.
        TCharClass* Own = nullptr;
    };

    // ---- Hover ----

    TEST_F(GameViewInputTest, HoverNamesTheItemOverTheActorAndSkipsActorsThatAreNotDrawnPlainly)
    {
        TFeature rippled = Humanoid();
        // Draw mode 2 is the case that gets no name, although the hit test does find the actor.
        rippled.DrawMode = 2;
        TCharClass& ghost = List().AddActor("ghost", kPlayerId, rippled, kHomeX - 3, kHomeY, kSouth);
        TCharClass& guard = List().AddActor("guard", kPlayerId + 1, Humanoid(), kHomeX + 3, kHomeY, kSouth);
        // The sword shares the guard's cell, so some points hit both of them.
        List().AddItem("sword", 2, 0, 1, kHomeX + 3, kHomeY, kItemId);
        Settle();

        // Five cells south there is nothing to name, but the cell under the mouse is still worked
        // out.
        MoveTo(CellCentre(kHomeX, kHomeY + 5));
        EXPECT_EQ(Main().Toolkit().HoverText, "");
        EXPECT_EQ(View().MouseCellX(), kHomeX);
        EXPECT_EQ(View().MouseCellY(), kHomeY + 5);
        MoveTo(PointOnActor(ghost));
        EXPECT_EQ(Main().Toolkit().HoverText, "");
        MoveTo(PointOnActor(guard));
        EXPECT_EQ(Main().Toolkit().HoverText, "guard");
        auto onBoth = PointWhere(
            guard, [&] { return List().MouseActorId() == guard.Id() && List().MouseItemId() == kItemId; });
        ASSERT_TRUE(onBoth.has_value());
        MoveTo(*onBoth);
        // Where both are hit, the item's name is shown and not the actor's.
        EXPECT_EQ(Main().Toolkit().HoverText, "sword");
    }

    // ---- Walking ----

    TEST_F(GameViewInputTest, HeldRightButtonTurnsFirstThenWalksOneCellPerStep)
    {
        TPoint east = CellCentre(kHomeX + 4, kHomeY);
        MoveTo(east);
        Press(east, TMouseButton::Right);
        // The first step only turns the actor, because it still faces south. No move may go out
        // together with the turn.
        Frames(30);
        auto turns = SentOf<TCmWord>(CM_TURN);
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_EQ(turns[0].Value, kEast);
        EXPECT_EQ(Own->Direction(), kEast);
        EXPECT_TRUE(SentOf<TCmMove>(CM_MOVE).empty());

        Frames(30);
        auto moves = SentOf<TCmMove>(CM_MOVE);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].Direction, kEast);
        // The message carries the cell the step starts from, while the actor already counts as
        // standing on the next one.
        EXPECT_EQ(moves[0].X, kHomeX);
        EXPECT_EQ(moves[0].Y, kHomeY);
        EXPECT_EQ(Own->CellX(), kHomeX + 1);

        // The walk takes its frames before the next step; the mouse rests while the view follows.
        Frames(1000);
        // One step was made before, and the further second has to bring at least two more.
        EXPECT_GE(Own->CellX(), kHomeX + 3);
        EXPECT_EQ(Own->CellY(), kHomeY);
        // Counted before the release, so an equal number after another half second shows that the
        // walk ended with the button.
        size_t steps = SentOf<TCmMove>(CM_MOVE).size();
        Release(east, TMouseButton::Right);
        Frames(500);
        EXPECT_EQ(SentOf<TCmMove>(CM_MOVE).size(), steps);
    }

    TEST_F(GameViewInputTest, HeldRightButtonWalksOnPastTheCellFirstUnderTheRestingMouseWithoutTurning)
    {
        // The mouse rests two cells east; the view follows the actor, so the mouse keeps pointing
        // ahead of it and the walk goes on east instead of stopping there and stepping to and fro.
        TPoint east = CellCentre(kHomeX + 2, kHomeY);
        MoveTo(east);
        Press(east, TMouseButton::Right);
        Frames(2000);
        // The mouse first pointed at the cell two to the east. Getting beyond the third cell shows
        // that the target moved along with the view.
        EXPECT_GT(Own->CellX(), kHomeX + 3);
        EXPECT_EQ(Own->CellY(), kHomeY);
        auto turns = SentOf<TCmWord>(CM_TURN);
        // The only turn is the one from south to east at the start. Stepping to and fro would add
        // more.
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_EQ(turns[0].Value, kEast);
        for (const TCmMove& move : SentOf<TCmMove>(CM_MOVE))
            EXPECT_EQ(move.Direction, kEast);
    }

    TEST_F(GameViewInputTest, RefusedStepDoesNotWalkButARefusedTurnStillTurns)
    {
        Accept = false;
        TPoint east = CellCentre(kHomeX + 4, kHomeY);
        MoveTo(east);
        Press(east, TMouseButton::Right);
        Frames(90);
        EXPECT_EQ(Own->Direction(), kEast);
        // The hook records a message before it refuses it, so the attempted steps are visible here
        // although the actor never left its cell.
        EXPECT_FALSE(SentOf<TCmMove>(CM_MOVE).empty());
        EXPECT_EQ(Own->CellX(), kHomeX);
    }

    // First proves that walking works on a map received from the server. Then it enters the map
    // again with the button still down, as no release is ever sent. The entry itself has to let go
    // of the button, or the actor would walk off from its new place.
    TEST_F(GameViewInputTest, WalksOnTheEnteredMapUntilTheNextMapEntryLetsGoOfTheButton)
    {
        TSmNewMap south { .MapFile = "south.map",
            .OwnName = "me",
            .OwnId = kMyId,
            .X = 20,
            .Y = 20,
            .ObjectFile = "southobj.obj",
            .TileFile = "southtil.til",
            .RoofFile = "southrof.obj" };
        Receive(south);
        // A cell near the start with two free cells east of it.
        auto walkable = [&](int32_t x, int32_t y) {
            // The cell itself and the next two to the east all have to be free, which leaves room
            // for the steps checked below.
            return Main().Map().IsMovable(x, y) && Main().Map().IsMovable(x + 1, y)
                && Main().Map().IsMovable(x + 2, y);
        };
        int32_t x = 20;
        int32_t y = 20;
        // The search gives up at x = 40, and the assertion after it ends the test if no such cell
        // was found.
        while (!walkable(x, y) && x < 40)
            ++x;
        ASSERT_TRUE(walkable(x, y));
        Receive(TSmShow { .Id = kMyId,
            .Direction = static_cast<uint16_t>(kSouth),
            .X = static_cast<uint16_t>(x),
            .Y = static_cast<uint16_t>(y),
            .Feature = Humanoid(),
            .Name = "me" });
        Frames(60);
        // Worked out only after the frames above, when the camera has followed the actor to the
        // new map.
        TPoint east = CellCentre(x + 4, y);
        MoveTo(east);
        Press(east, TMouseButton::Right);
        Frames(300);
        ASSERT_FALSE(SentOf<TCmMove>(CM_MOVE).empty());
        // The actor was created anew by the server's message, so it is looked up by id and not
        // through Own.
        EXPECT_GT(List().FindActor(kMyId)->CellX(), x);

        Receive(south);
        Receive(TSmShow { .Id = kMyId,
            .X = static_cast<uint16_t>(x),
            .Y = static_cast<uint16_t>(y),
            .Feature = Humanoid() });
        // The steps of the first walk are already in the list, so only the difference from here on
        // counts.
        size_t steps = SentOf<TCmMove>(CM_MOVE).size();
        Frames(500);
        EXPECT_FALSE(View().RightButtonHeld());
        EXPECT_EQ(SentOf<TCmMove>(CM_MOVE).size(), steps);
        EXPECT_EQ(List().FindActor(kMyId)->CellX(), x);
    }

    struct TBlockedRow {
        const char* Name;
        /// Puts something on the cell east of the own actor; the own actor stands at (x, y).
        void (*Block)(TCharList& list, int32_t& x, int32_t& y);
    };

    // Runs the same held walk against each kind of obstacle.
    class HeldWalkBlockedTest : public GameViewInputTest,
                                public ::testing::WithParamInterface<TBlockedRow> { };

    TEST_P(HeldWalkBlockedTest, TurnsTowardTheBlockedCellButDoesNotStep)
    {
        int32_t x = kHomeX;
        int32_t y = kHomeY;
        // x and y are passed by reference, so a row can also move the starting cell. The map edge
        // row does so, which is why this has to come before the actor is placed.
        GetParam().Block(List(), x, y);
        Own->Stand(kSouth, x, y);
        Settle();
        TPoint east = CellCentre(x + 4, y);
        MoveTo(east);
        Press(east, TMouseButton::Right);
        Frames(300);
        // Exactly one turn in 300 ms: once the actor faces the obstacle, nothing more is sent
        // while the button stays down.
        EXPECT_EQ(SentOf<TCmWord>(CM_TURN).size(), 1u);
        EXPECT_EQ(Own->Direction(), kEast);
        EXPECT_TRUE(SentOf<TCmMove>(CM_MOVE).empty());
        EXPECT_EQ(Own->CellX(), x);
    }

    const TBlockedRow kBlockedRows[] = {
        { .Name = "Actor",
            .Block = [](TCharList& list, int32_t& x,
                         int32_t& y) { list.AddActor("rock", kPlayerId, Humanoid(), x + 1, y, kSouth); } },
        { .Name = "StandingItem",
            .Block = [](TCharList& list, int32_t& x,
                         int32_t& y) { list.AddItem("stone", 6, 0, 1, x + 1, y, kItemId); } },
        // With no map loaded the map is 100 cells wide; past its edge nothing is movable.
        { .Name = "MapEdge", .Block = [](TCharList&, int32_t& x, int32_t&) { x = 99; } },
    };
    INSTANTIATE_TEST_SUITE_P(
        Blockers, HeldWalkBlockedTest, ::testing::ValuesIn(kBlockedRows), test::RowName {});

    struct TSelfStateRow {
        const char* Name;
        uint8_t SelfState;
        // Whether the held button moves the actor in this state.
        bool Walks;
    };

    class HeldWalkSelfStateTest : public GameViewInputTest,
                                  public ::testing::WithParamInterface<TSelfStateRow> { };

    TEST_P(HeldWalkSelfStateTest, OnlySelfStatesZeroAndTwoWalk)
    {
        Own->SetSelfState(GetParam().SelfState);
        TPoint east = CellCentre(kHomeX + 4, kHomeY);
        MoveTo(east);
        Press(east, TMouseButton::Right);
        Frames(300);
        EXPECT_EQ(Own->CellX() > kHomeX, GetParam().Walks);
        // In the states that don't walk even the turn is held back, unlike in front of a blocked
        // cell.
        EXPECT_EQ(Sent.empty(), !GetParam().Walks);
    }

    const TSelfStateRow kSelfStateRows[] = {
        { .Name = "Free", .SelfState = 0, .Walks = true },
        { .Name = "Blocked", .SelfState = 1, .Walks = false },
        { .Name = "Two", .SelfState = 2, .Walks = true },
        { .Name = "Three", .SelfState = 3, .Walks = false },
    };
    INSTANTIATE_TEST_SUITE_P(
        SelfStates, HeldWalkSelfStateTest, ::testing::ValuesIn(kSelfStateRows), test::RowName {});

    // ---- Attacks ----

    TEST_F(GameViewInputTest, ShiftClicksAttackAtMostEveryTwoSeconds)
    {
        TCharClass& slime = List().AddActor("slime", kMonsterId, Monster(), kHomeX + 2, kHomeY, kSouth);
        Settle();
        TPoint target = PointOnActor(slime);
        TShiftState shift { TShiftState::Shift };
        ClickAt(target, shift);
        Frames(1500);
        ClickAt(target, shift);
        Frames(30);
        auto hits = SentOf<TCmHit>(CM_HIT);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].TargetId, static_cast<uint32_t>(kMonsterId));
        EXPECT_EQ(hits[0].Direction, kEast);
        // The hit names the cell under the mouse, which may differ from the cell the monster
        // stands on, since its picture reaches over several cells.
        EXPECT_EQ(hits[0].X, View().MouseCellX());
        EXPECT_EQ(hits[0].Y, View().MouseCellY());
        // The ignored click started no new wait: 2 s after the first, an attack goes out again.
        Frames(500);
        ClickAt(target, shift);
        EXPECT_EQ(SentOf<TCmHit>(CM_HIT).size(), 2u);
        // An attack click takes the place of the ordinary click and doesn't add one.
        EXPECT_TRUE(SentOf<TCmClick>(CM_CLICK).empty());
    }

    struct TAttackRow {
        const char* Name;
        // The keys held during the click, as a set of shift state bits.
        uint8_t Keys;
        bool OnMonster;
        bool Attacks;
    };

    class AttackTargetTest : public GameViewInputTest, public ::testing::WithParamInterface<TAttackRow> { };

    // Shift alone hits monsters but not players, and Ctrl lifts the protection of players, also
    // together with Shift. Ctrl alone on a monster attacks nothing, and in none of the rows does
    // an ordinary click go out instead.
    TEST_P(AttackTargetTest, CtrlSparesMonstersAndShiftAloneSparesPlayers)
    {
        const TAttackRow& row = GetParam();
        TCharClass& target = row.OnMonster
            ? List().AddActor("slime", kMonsterId, Monster(), kHomeX + 2, kHomeY, kSouth)
            : List().AddActor("rival", kPlayerId, Humanoid(), kHomeX + 2, kHomeY, kSouth);
        Settle();
        ClickAt(PointOnActor(target), TShiftState { row.Keys });
        Frames(60);
        EXPECT_EQ(SentOf<TCmHit>(CM_HIT).size(), row.Attacks ? 1u : 0u);
        EXPECT_TRUE(SentOf<TCmClick>(CM_CLICK).empty());
    }

    const TAttackRow kAttackRows[] = {
        { .Name = "CtrlOnMonster", .Keys = TShiftState::Ctrl, .OnMonster = true, .Attacks = false },
        { .Name = "CtrlOnPlayer", .Keys = TShiftState::Ctrl, .OnMonster = false, .Attacks = true },
        { .Name = "ShiftOnPlayer", .Keys = TShiftState::Shift, .OnMonster = false, .Attacks = false },
        { .Name = "ShiftOnMonster", .Keys = TShiftState::Shift, .OnMonster = true, .Attacks = true },
        { .Name = "ShiftCtrlOnPlayer",
            .Keys = TShiftState::Shift | TShiftState::Ctrl,
            .OnMonster = false,
            .Attacks = true },
    };
    INSTANTIATE_TEST_SUITE_P(Targets, AttackTargetTest, ::testing::ValuesIn(kAttackRows), test::RowName {});

    TEST_F(GameViewInputTest, AttackTurnsTheOwnActorEvenWhenRefusedAndNothingWhileLocked)
    {
        TPoint east = CellCentre(kHomeX + 3, kHomeY);
        Accept = false;
        ClickAt(east, TShiftState { TShiftState::Shift });
        // The refused attack was still attempted once, and the turn in the next check doesn't wait
        // for it to be accepted.
        EXPECT_EQ(SentOf<TCmHit>(CM_HIT).size(), 1u);
        EXPECT_EQ(Own->Direction(), kEast);

        Accept = true;
        Main().SetAttackAllowed(false);
        // More than the two seconds between attacks, so that only the lock can hold back the next
        // click.
        Frames(2100);
        // Aims south while the actor faces east. Its unchanged direction shows that the lock stops
        // the turn as well as the message.
        ClickAt(CellCentre(kHomeX, kHomeY + 3), TShiftState { TShiftState::Shift });
        EXPECT_EQ(SentOf<TCmHit>(CM_HIT).size(), 1u);
        EXPECT_EQ(Own->Direction(), kEast);
    }

    // ---- Clicks ----

    TEST_F(GameViewInputTest, ClickWaitsTenTicksAndNamesTheItemUnderAnActor)
    {
        TCharClass& guard = List().AddActor("guard", kPlayerId, Humanoid(), kHomeX + 3, kHomeY, kSouth);
        List().AddItem("sword", 2, 0, 1, kHomeX + 3, kHomeY, kItemId);
        Settle();
        auto onBoth = PointWhere(
            guard, [&] { return List().MouseActorId() == guard.Id() && List().MouseItemId() == kItemId; });
        ASSERT_TRUE(onBoth.has_value());
        ClickAt(*onBoth, TShiftState { TShiftState::Alt });
        // 3 is the window number of the game view in click and drag messages. The click is only
        // stored at this point.
        EXPECT_EQ(View().PendingClick().Window, 3);
        // Two ticks short of the waiting time, so nothing may have gone out yet. The frames after
        // it carry the clock past the limit.
        Host().AdvanceTicks(TGameViewInput::kPendingClickTicks - 2);
        EXPECT_TRUE(Sent.empty());
        Frames(60);
        auto clicks = SentOf<TCmClick>(CM_CLICK);
        ASSERT_EQ(clicks.size(), 1u);
        // The id is the sword's although the guard was hit too. The Alt key held at the click is
        // kept until the message goes out.
        EXPECT_EQ(clicks[0],
            (TCmClick { .Code = CM_CLICK,
                .Window = 3,
                .Shift = TShiftState::Alt,
                .Id = kItemId,
                .Value = static_cast<uint16_t>(View().MouseDirection()),
                .X = static_cast<uint16_t>(View().MouseCellX()),
                .Y = static_cast<uint16_t>(View().MouseCellY()) }));
        EXPECT_EQ(View().PendingClick().Window, 0);
        Frames(60);
        // Sending empties the pending click, so further frames must not repeat it.
        EXPECT_EQ(Sent.size(), 1u);
    }

    TEST_F(GameViewInputTest, DoubleClickReplacesItsClickAndTakesTheActorsCurrentCell)
    {
        TCharClass& guard = List().AddActor("guard", kPlayerId, Humanoid(), kHomeX + 3, kHomeY, kSouth);
        Settle();
        DoubleClickAt(PointOnActor(guard));
        // The guard leaves its cell while the double click is still waiting. The expected cell is
        // the new one, so it has to be read when the message is sent and not when the mouse was
        // pressed.
        guard.Walk(kSouth, kHomeX + 3, kHomeY + 1);
        Frames(200);
        // The first press and release had stored an ordinary click. The double click overwrites it
        // before its wait is over, so the server sees one message and not two.
        EXPECT_TRUE(SentOf<TCmClick>(CM_CLICK).empty());
        auto doubles = SentOf<TCmClick>(CM_DBLCLICK);
        ASSERT_EQ(doubles.size(), 1u);
        EXPECT_EQ(doubles[0].Id, static_cast<uint32_t>(kPlayerId));
        EXPECT_EQ(doubles[0].X, kHomeX + 3);
        EXPECT_EQ(doubles[0].Y, kHomeY + 1);
    }

    TEST_F(GameViewInputTest, NothingIsClickedOrWalkedWhileAToolWindowTakesTheView)
    {
        Main().FindToolWindow("frmHelp")->SetVisible(true);
        // Makes sure that the help window really takes the view; otherwise the silence checked
        // below would prove nothing.
        ASSERT_TRUE(Main().IsModalToolOpen());
        TPoint east = CellCentre(kHomeX + 3, kHomeY);
        ClickAt(east);
        DoubleClickAt(east);
        ClickAt(east, TShiftState { TShiftState::Ctrl });
        // The button is never released, yet the view must not count it as held, or a walk would
        // start once the window closes.
        Press(east, TMouseButton::Right);
        Frames(300);
        EXPECT_FALSE(View().RightButtonHeld());
        EXPECT_TRUE(Sent.empty());
    }

    TEST_F(GameViewInputTest, WindowsPendingClickGoesOutThroughTheFrameAndKeepsItsStampWhenAsked)
    {
        // Goes through the interface that the windows use, and not straight to the view.
        IGameHost& host = Main();
        TCmClick slot { .Code = CM_MOUSEDOWN, .Window = 1, .Value = 7 };
        host.SetPendingClick(slot, TClickStamp::Renew);
        Host().AdvanceTicks(TGameViewInput::kPendingClickTicks - 2);
        // Replaces the stored click but keeps the first one's time, so only the rest of its wait
        // is left. With Renew the full wait would start again.
        host.SetPendingClick(TCmClick { .Code = CM_CLICK, .Window = 16, .Value = 1 }, TClickStamp::Keep);
        // The stamp is still the tick of the first click, which lies kPendingClickTicks - 2 ticks
        // back.
        EXPECT_EQ(
            View().PendingClickTick(), Host().Clock().GameTick() - (TGameViewInput::kPendingClickTicks - 2));
        Frames(60);
        auto clicks = SentOf<TCmClick>(CM_CLICK);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].Window, 16);
        // There is room for one pending click only, so the replaced one is lost and not sent
        // later.
        EXPECT_TRUE(SentOf<TCmClick>(CM_MOUSEDOWN).empty());
    }

    // ---- Drag and drop ----

    TEST_F(GameViewInputTest, PressOnAnItemDragsItOnlyWhenMovedMoreThanTenPixels)
    {
        TItemClass& sword = List().AddItem("sword", 2, 0, 1, kHomeX + 3, kHomeY + 2, kItemId);
        Settle();
        TPoint start = CellCentre(sword.CellX(), sword.CellY());
        MoveTo(start);
        ASSERT_EQ(List().MouseItemId(), kItemId);
        TApplication& application = *Rig.Context().Application();
        TShiftState held { TShiftState::Left };

        Press(start, TMouseButton::Left);
        // The distance is the sum of both directions: 6 + 4 = 10 is not more than ten, so no drag
        // begins. The later move of 7 + 4 = 11 is the smallest sum that starts one.
        MoveTo({ start.X + 6, start.Y + 4 }, held);
        EXPECT_EQ(application.DragObject(), nullptr);
        Release({ start.X + 6, start.Y + 4 }, TMouseButton::Left);
        // Long enough for the pending click to go out before the second press, which would
        // otherwise meet it.
        Frames(150);
        EXPECT_TRUE(SentOf<TCmDragDrop>(CM_DRAGDROP).empty());
        // A press that moved too little for a drag still counts as an ordinary click.
        EXPECT_EQ(SentOf<TCmClick>(CM_CLICK).size(), 1u);

        Press(start, TMouseButton::Left);
        MoveTo({ start.X + 7, start.Y + 4 }, held);
        // There is a single shared drag item, which the source fills in and the target reads.
        ASSERT_EQ(application.DragObject(), &Main().Toolkit().DragItem);
        // Read while the mouse is still near the start, as the next move changes the mouse cell to
        // that of the drop.
        int32_t sourceX = View().MouseCellX();
        int32_t sourceY = View().MouseCellY();
        TPoint drop = CellCentre(kHomeX - 2, kHomeY + 1);
        MoveTo(drop, held);
        Release(drop, TMouseButton::Left);
        Frames(60);
        auto drops = SentOf<TCmDragDrop>(CM_DRAGDROP);
        ASSERT_EQ(drops.size(), 1u);
        // Both ends are the view, number 3. TargetId is 0 because nothing stands on the cell of
        // the drop.
        EXPECT_EQ(drops[0],
            (TCmDragDrop { .SourceWindow = 3,
                .TargetWindow = 3,
                .SourceId = kItemId,
                .TargetId = 0,
                .SourceX = static_cast<uint16_t>(sourceX),
                .SourceY = static_cast<uint16_t>(sourceY),
                .TargetX = kHomeX - 2,
                .TargetY = kHomeY + 1 }));
        // Still the one click from the first half: the press that became a drag must not be sent
        // as a click too.
        EXPECT_EQ(SentOf<TCmClick>(CM_CLICK).size(), 1u);
    }

    struct TDropRow {
        const char* Name;
        // What the drag item says it comes from. In a drop message it appears as the SourceWindow.
        int32_t SourceKind;
        bool Locked;
        /// The drop sends CM_DRAGDROP.
        bool Sends;
        // The drop removes the shortcut from the bar, which is purely the client's own affair and
        // sends nothing.
        bool ClearsShortcut;
        bool ShowsLockText;
    };

    // Drops things from a window slot onto the view, where the row tells the kind of slot and
    // whether its item is locked.
    class DropOnViewTest : public GameViewInputTest, public ::testing::WithParamInterface<TDropRow> {
    protected:
        /// A stand-in for a window slot (right of the view) that drags the drag item of `kind` from slot 4.
        TPoint SlotSource(int32_t kind)
        {
            TForm& form = Rig.Context().Application()->CreateForm<TForm>();
            form.SetName("FrmSlots");
            form.SetBounds(500, 200, 32, 32);
            form.SetParentWindow(&Main());
            form.Show();
            auto& slot = form.Add<TLabel>("Slot");
            slot.SetParent(&form);
            slot.SetBounds(0, 0, 32, 32);
            slot.OnMouseDown
                = [](TControl& sender, TMouseButton, TShiftState, int, int) { sender.BeginDrag(true); };
            // Runs when the drag begins, after SlotSource has returned, so `kind` is captured by
            // value. It fills the shared drag item and hands it over through the reference.
            slot.OnStartDrag = [this, kind](TControl&, TDragObject*& object) {
                TDragItem& item = Main().Toolkit().DragItem;
                item.SourceKind = kind;
                item.SourceIndex = kSlot;
                item.SourceExtra = 0;
                item.X = 0;
                item.Y = 0;
                object = &item;
            };
            // The middle of the 32x32 slot, whose form starts at 500, 200.
            return { 516, 216 };
        }

        // Used both for the item in the bag and for the shortcut on the bar, so each row finds its
        // source under the same number.
        static constexpr int32_t kSlot = 4;
    };

    TEST_P(DropOnViewTest, DropsUnlockedItemsClearsShortcutsAndRefusesLockedItems)
    {
        const TDropRow& row = GetParam();
        // The server puts the item in the slot first. Its lock state has to be known to the client
        // before the drop, since the refusal happens there.
        Receive(TSmHaveItem {
            .Slot = kSlot, .Name = "sword", .Count = 1, .Image = 1, .LockState = uint8_t { row.Locked } });
        // Gives the shortcut shape 3, so the final check can tell a cleared shortcut, shape 0,
        // from an untouched one.
        Rig.Windows().FrmBottom->SetShortcut(kSlot, 3, "fist");
        TCharClass& guard = List().AddActor("guard", kPlayerId, Humanoid(), kHomeX + 3, kHomeY, kSouth);
        Settle();
        TPoint from = SlotSource(row.SourceKind);
        TPoint onGuard = PointOnActor(guard);
        // Pressing on the slot starts the drag, the move carries it over the guard, and the
        // release drops it there.
        Press(from, TMouseButton::Left);
        MoveTo(onGuard, TShiftState { TShiftState::Left });
        Release(onGuard, TMouseButton::Left);
        Frames(60);

        auto drops = SentOf<TCmDragDrop>(CM_DRAGDROP);
        ASSERT_EQ(drops.size(), row.Sends ? 1u : 0u);
        if (row.Sends) {
            // TargetId names the guard under the mouse, and the item is named by its slot and not
            // by an id.
            EXPECT_EQ(drops[0],
                (TCmDragDrop { .SourceWindow = static_cast<uint8_t>(row.SourceKind),
                    .TargetWindow = 3,
                    .TargetId = kPlayerId,
                    .TargetX = static_cast<uint16_t>(View().MouseCellX()),
                    .TargetY = static_cast<uint16_t>(View().MouseCellY()),
                    .SourceSlot = kSlot }));
        }
        EXPECT_EQ(Rig.Windows().FrmBottom->Shortcut(kSlot).Shape, row.ClearsShortcut ? 0 : 3);
        const auto& lines = Main().Chat().Lines();
        // The list is checked for being empty first, because back() must not be called on an empty
        // one.
        bool lockText = !lines.empty() && lines.back().Text == "貴重物品已加鎖，請不要隨手亂扔！"_big5;
        EXPECT_EQ(lockText, row.ShowsLockText);
        // Each drop sends at most the one drag message: no click may go along with it, and the
        // refused rows send nothing whatever.
        EXPECT_EQ(Sent.size(), drops.size());
    }

    // Each row has its own way to end. Kind 1 is sent when unlocked and answered with a chat text
    // when locked, kind 29 clears the shortcut, and kind 7 is turned away without any sign.
    const TDropRow kDropRows[] = {
        { .Name = "Item",
            .SourceKind = 1,
            .Locked = false,
            .Sends = true,
            .ClearsShortcut = false,
            .ShowsLockText = false },
        { .Name = "LockedItem",
            .SourceKind = 1,
            .Locked = true,
            .Sends = false,
            .ClearsShortcut = false,
            .ShowsLockText = true },
        { .Name = "Shortcut",
            .SourceKind = 29,
            .Locked = false,
            .Sends = false,
            .ClearsShortcut = true,
            .ShowsLockText = false },
        // Storage slots are refused while dragged over the view.
        { .Name = "Storage",
            .SourceKind = 7,
            .Locked = false,
            .Sends = false,
            .ClearsShortcut = false,
            .ShowsLockText = false },
    };
    INSTANTIATE_TEST_SUITE_P(Sources, DropOnViewTest, ::testing::ValuesIn(kDropRows), test::RowName {});

} // namespace
} // namespace kesto

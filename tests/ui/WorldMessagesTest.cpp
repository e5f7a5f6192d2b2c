// The main window's server messages on the running client over the demo folder: entering the map,
// actors, ground items and their messages, chat, sound, the challenge answers, the windows it closes,
// and a frame of the demo map.
#include "ui/WorldMessages.h"

#include "forms/Application.h"
#include "forms/Control.h"
#include "forms/PaintLabel.h"
#include "gfx/A2Color.h"
#include "gfx/A2Label.h"
#include "net/SendRules.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "net/uWorkBuffer.h"
#include "platform/Big5.h"
#include "platform/Errors.h"
#include "sound/SoundSystem.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/host/ClientRig.h"
#include "tests/sound/FakeAudioDevice.h"
#include "tests/support/RowName.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/FHistory.h"
#include "ui/GameViewInput.h"
#include "world/BackScrn.h"
#include "world/CharList.h"
#include "world/EnergyGraphics.h"
#include "world/clmap.h"
#include "world/uPersonBat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    using TSent = std::vector<std::vector<uint8_t>>;

    // DemoMap announces this id as the client's own before any actor exists; a later SM_SHOW with
    // the same id makes the own actor. The other two are free ids for further actors, and a test
    // that never shows the bat uses its id for an actor that is not there.
    constexpr uint32_t kOwnId = 10001;
    constexpr uint32_t kSlimeId = 10011;
    constexpr uint32_t kBatId = 10021;
    /// The demo map's centre, where the demo server puts a new character.
    constexpr uint16_t kStartX = 40;
    constexpr uint16_t kStartY = 40;

    /// SM_NEWMAP of the demo map as the demo server sends it.
    TSmNewMap DemoMap(std::string ownName = "hero")
    {
        return { .MapFile = "south.map",
            .OwnName = std::move(ownName),
            .OwnId = kOwnId,
            .X = kStartX,
            .Y = kStartY,
            .ObjectFile = "Southobj.obj",
            .TileFile = "Southtil.til",
            .RoofFile = "Southrof.Obj" };
    }

    /// The demo server's player: body and clothes of picture 0, the hair of layer 1.
    TFeature PlayerFeature()
    {
        TFeature feature;
        feature.Kind = 1;
        feature.AttackMotion = 30;
        feature.Layers[1].Image = 1;
        return feature;
    }

    /// One of the demo's monster libraries "z<sprite>.brv", drawn by animation script 1.
    TFeature MonsterFeature(uint16_t sprite)
    {
        TFeature feature;
        feature.Kind = 3;
        feature.AnimationSet = 1;
        feature.MonsterSprite = sprite;
        feature.NameColor = 103;
        return feature;
    }

    // The defaults serve tests that only need some actor on a cell. Directions are numbers: 2 goes
    // with a step to the next higher X.
    TSmShow ShowActor(
        uint32_t id, uint16_t x, uint16_t y, TFeature feature, std::string name = "slime", uint16_t dir = 4)
    {
        return { .Id = id, .Direction = dir, .X = x, .Y = y, .Feature = feature, .Name = std::move(name) };
    }

    /// The client started on the demo folder, with what it sends recorded.
    class WorldMessagesTest : public testing::Test {
    protected:
        // A failed ASSERT here keeps googletest from running the test body, so the tests may rely
        // on a started client. `Sent` refers to the rig's own list, so messages sent later show up
        // in it without asking again.
        void SetUp() override
        {
            ASSERT_TRUE(Rig.Start());
            Sent = &Rig.RecordSent();
        }

        // Builds the real bytes of the message and feeds them in as received data, so each test
        // also passes through the decoding. What the handler throws comes out of this call.
        void Deliver(const TServerRecord& record) { Rig.Receive(BuildServerMessage(record)); }

        /// The demo map with the own character on its start cell.
        void EnterWithPlayer()
        {
            // The map has to come first: it sets the own id that the next message is matched with,
            // and it empties the world, so an actor shown before it would be gone.
            Deliver(DemoMap());
            Deliver(ShowActor(kOwnId, kStartX, kStartY, PlayerFeature(), "hero"));
        }

        TCharList& List() { return Rig.Main().CharList(); }
        // Null when no actor has the id. Look the actor up again after a hide or a new map,
        // because both take it out of the list.
        TCharClass* Actor(uint32_t id) { return List().FindActor(static_cast<int32_t>(id)); }
        // Dereferences the result of the lookup, so the name must be that of a tool window the
        // client has.
        TForm& Window(std::string_view name) { return *Rig.Main().FindToolWindow(name); }

        test::TClientRig Rig;
        // Set in SetUp and owned by the rig.
        TSent* Sent = nullptr;
    };

    // ---- Entering a map -------------------------------------------------------------------------------

    TEST_F(WorldMessagesTest, NewMapEmptiesTheWorldLoadsTheMapAndShowsTheBottomBarWithItsChatFocused)
    {
        // Gives the world an actor, an item and an open mini map, so that the second map message
        // below has something to clear away.
        EnterWithPlayer();
        Deliver(TSmShowItem { .Id = 7, .Name = "sword", .X = 41, .Y = 40, .Image = 3, .Kind = 2 });
        Window("FrmMiniMap").SetVisible(true);

        // The same id under another name. The own actor is gone afterwards although MyId is
        // already set: only the SM_SHOW that follows a map would make it again.
        Deliver(DemoMap("second"));
        EXPECT_EQ(Actor(kOwnId), nullptr);
        EXPECT_EQ(List().FindItem(7), nullptr);
        EXPECT_EQ(Rig.Main().World().MyId, static_cast<int32_t>(kOwnId));
        EXPECT_EQ(Rig.Main().MyName, "second");
        EXPECT_EQ(Rig.Main().Map().GetMapName(), "south.map");
        EXPECT_EQ(Rig.Main().Map().CenterX(), kStartX);
        // The camera counts in pixels and a cell is 32 by 24 of them, so cell 40:40 puts it at
        // 1280, 960.
        EXPECT_EQ(Rig.Main().BackScreen().CameraX(), kStartX * 32);
        EXPECT_EQ(Rig.Main().BackScreen().CameraY(), kStartY * 24);
        EXPECT_FALSE(Window("FrmMiniMap").Visible());
        TFrmBottom* bar = Rig.Windows().FrmBottom;
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->Visible());
        EXPECT_EQ(Rig.Main().ToolWindows().front().Form, bar);
        TWinControl* focused = Rig.Context().Application()->FocusedControl();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->Name(), "EdChat");
    }

    TEST(WorldMessagesLog, NewMapWritesTheOwnIdAndName)
    {
        test::TClientRig rig;
        // Set before Start, which is why this test has a rig of its own: the fixture's client is
        // already running when its test body begins.
        rig.LogLevel() = 1;
        ASSERT_TRUE(rig.Start());
        rig.Receive(BuildServerMessage(DemoMap("hero")));
        // Binary, so that the "\r\n" searched for below is compared as it stands in the file on
        // every platform.
        std::ifstream in(rig.Dir() / "Kesto.Log", std::ios::binary);
        std::string text { std::istreambuf_iterator<char>(in), {} };
        // The search starts at the bracket that closes whatever the log puts before the text, so
        // that part may change from run to run.
        EXPECT_NE(text.find("] " + std::to_string(kOwnId) + " hero\r\n"), std::string::npos) << text;
    }

    TEST_F(WorldMessagesTest, DamagedMapFileRaisesTheMapErrorToTheDispatcher)
    {
        Rig.WriteFile("bad.map", std::string(28, 'x')); // no map magic
        // Everything but the file name is that of the good map message, so the exception can only
        // come from the map's contents.
        TSmNewMap message = DemoMap();
        message.MapFile = "bad.map";
        EXPECT_THROW(Deliver(message), EKesto);
    }

    // The second message carries another name, yet the assistant still has the first one. Were the
    // settings loaded for each map, "second" would stand here.
    TEST_F(WorldMessagesTest, OnlyTheFirstMapOfARunLoadsTheAssistantSettings)
    {
        Deliver(DemoMap("first"));
        Deliver(DemoMap("second"));
        ASSERT_NE(Rig.Windows().FrmAttrib, nullptr);
        EXPECT_EQ(Rig.Windows().FrmAttrib->AssistantName(), "first");
    }

    // Each message is the code byte alone, so every field of it lies behind the end of the data.
    // This covers the codes from 0 up to the one before SM_FORCECLOSE.
    TEST_F(WorldMessagesTest, EveryCodeWithoutItsFieldsReadsZerosAndKeepsTheClientRunning)
    {
        EnterWithPlayer();
        // The codes from SM_FORCECLOSE on close the connection or switch it.
        for (int code = 0; code < SM_FORCECLOSE; ++code) {
            const uint8_t message[] = { static_cast<uint8_t>(code) };
            Rig.Receive(message);
        }
        // Ten intervals have to give exactly ten frames; a message that stopped or stalled the
        // frame loop would show as a smaller number.
        EXPECT_EQ(Rig.FramesIn(10 * TFrmM::kFrameInterval), 10);
    }

    TEST_F(WorldMessagesTest, RandomBytesUnderTheWorldCodesNeitherCrashNorStopTheFrames)
    {
        EnterWithPlayer();
        // The codes that make or move things, so that the frames after them draw what the bytes made.
        constexpr uint8_t kCodes[] = { SM_SHOW, SM_HIDE, SM_SAYUSER, SM_MOVE, SM_TURN, SM_SETPOSITION,
            SM_CHANGEFEATURE, SM_ACTION, SM_STRUCTED, SM_SHOWITEM, SM_HIDEITEM, SM_MOVINGMAGIC, SM_SAYBUBBLE,
            SM_CHANGENAME, SM_SHOWDYNAMICOBJECT, SM_CHANGESTATE, SM_EFFECT, SM_SELFSTATE, SM_WEATHER,
            SM_SHAKE, SM_SAY, SM_NOTICE, SM_MAPLABELS, SM_USEDMAGIC, SM_SOUNDEFFECT };
        // A fixed seed, so that a failure comes back at the same message number with the same
        // standard library.
        std::mt19937 random(20261221);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<size_t> pick(0, std::size(kCodes) - 1);
        std::uniform_int_distribution<size_t> length(1, 120);
        for (int i = 0; i < 2000; ++i) {
            // The length runs from 1, which is the code alone, to 120, so fields are cut off at
            // all sorts of places. Only the first `size` bytes are handed over.
            std::vector<uint8_t> buffer(TWorkBuffer::kSize - 2);
            size_t size = length(random);
            for (size_t k = 1; k < size; ++k)
                buffer[k] = static_cast<uint8_t>(byte(random));
            // Ids of the few actors around, so later messages find what earlier ones made.
            buffer[0] = kCodes[pick(random)];
            buffer[1] = static_cast<uint8_t>(byte(random) % 4);
            // Together with the line above, the four bytes after the code are 0 to 3 and three
            // zeros. For messages with their id in that place this leaves four ids, so moves,
            // hides and effects often meet something that was made before.
            buffer[2] = buffer[3] = buffer[4] = 0;
            Rig.Receive(std::span(buffer).first(size));
            // Drawing after every message would be slow, so a frame is run at message 0, 50, 100
            // and so on. A failure reported at message 100 may come from any message since the
            // check at 50. The ASSERT ends the loop at the first one.
            if (i % 50 == 0) {
                ASSERT_EQ(Rig.FramesIn(TFrmM::kFrameInterval), 1) << "after message " << i;
            }
        }
    }

    // ---- Actors -----------------------------------------------------------------------------------------

    TEST_F(WorldMessagesTest, ShowOfTheOwnIdMakesTheOwnActorAndHideRemovesIt)
    {
        EnterWithPlayer();
        TCharClass* own = Actor(kOwnId);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->Id(), Rig.Main().World().MyId);
        EXPECT_EQ(own->CellX(), kStartX);
        // The position label shows the cell of the frame before: it is set before the world moves.
        Rig.FramesIn(2 * TFrmM::kFrameInterval);
        EXPECT_EQ(Rig.Main().World().MyX, kStartX);
        EXPECT_EQ(Rig.Main().World().MyY, kStartY);
        auto* position = dynamic_cast<TControl*>(Window("FrmBottom").FindComponent("LbPos"));
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(position->Caption(), "40:40");

        Deliver(TSmHide { .Id = kOwnId });
        EXPECT_EQ(Actor(kOwnId), nullptr);
        // Counts the active actors and not the length of the list, so an entry that stays in the
        // list without being active does not matter.
        EXPECT_EQ(std::count_if(List().Actors().begin(), List().Actors().end(),
                      [](const auto& actor) { return actor->Active(); }),
            0);
    }

    struct TTitleCase {
        const char* Name;
        std::string Shown; ///< the name SM_SHOW carries
        // All that stands before the last comma; an earlier comma stays in it. "Lee,Guild,Shop"
        // gives "Lee,Guild" here and "Shop" as the title.
        std::string ActorName;
        std::string Title;
    };

    class SittingWithATitle : public WorldMessagesTest, public testing::WithParamInterface<TTitleCase> { };

    TEST_P(SittingWithATitle, SplitsTheNameAtItsCommasAndSits)
    {
        Deliver(DemoMap());
        TFeature feature = PlayerFeature();
        // This state tells the client that the name carries a title. It does not stay on the
        // actor: once the name is split, the actor's state is the sitting one.
        feature.State = TFeature::kStateTitled;
        Deliver(ShowActor(kSlimeId, 41, 40, feature, GetParam().Shown));
        TCharClass* actor = Actor(kSlimeId);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->Name(), GetParam().ActorName);
        EXPECT_EQ(actor->SignText(), GetParam().Title);
        EXPECT_EQ(actor->Feature().State, TFeature::kStateSitting);
    }

    INSTANTIATE_TEST_SUITE_P(Names, SittingWithATitle,
        testing::Values(TTitleCase { "ThreeParts", "Lee,Guild,Shop", "Lee,Guild", "Shop" },
            TTitleCase { "TwoParts", "Lee,Shop", "Lee", "Shop" }),
        test::RowName {});

    TEST_F(WorldMessagesTest, MoveWalksTheActorOneCellOverTheNextFramesAndTurnStandsItFacingTheWay)
    {
        EnterWithPlayer();
        Deliver(ShowActor(kSlimeId, 42, 41, MonsterFeature(1)));
        // Lets the actor come to rest first, so that the position read next is that of the
        // standing picture and can serve as the base for the walk.
        Rig.FramesIn(10 * TFrmM::kFrameInterval);
        TCharClass& slime = *Actor(kSlimeId);
        int32_t standingX = slime.PixelX();

        // One cell in direction 2, from X 42 to 43, which is 32 pixels on the screen.
        Deliver(TSmMove { .Code = SM_MOVE, .Id = kSlimeId, .Direction = 2, .X = 43, .Y = 41 });
        EXPECT_EQ(slime.CellX(), 43);
        EXPECT_EQ(slime.MotionKind(), TMotionKind::Walk);
        // The cell is taken at once; the walk's frame offsets carry the picture over from the old cell.
        std::vector<int32_t> pictureX;
        // Takes the position after every single frame, long enough for the walk to end within the
        // forty frames.
        for (int i = 0; i < 40; ++i) {
            Rig.FramesIn(TFrmM::kFrameInterval);
            pictureX.push_back(slime.PixelX());
        }
        // In the first frame the picture still lags behind the new cell. The checks after it say
        // that it never steps back and that it ends exactly 32 pixels further on, not short of the
        // cell or beyond it.
        EXPECT_LT(pictureX.front(), standingX + 32);
        EXPECT_TRUE(std::ranges::is_sorted(pictureX));
        EXPECT_EQ(pictureX.back(), standingX + 32);

        Deliver(TSmMove { .Code = SM_TURN, .Id = kSlimeId, .Direction = 6, .X = 43, .Y = 41 });
        EXPECT_EQ(slime.Direction(), 6);
        EXPECT_EQ(slime.MotionKind(), TMotionKind::Stand);
        // A position message is no walk: the actor goes from 43:41 to 30:31, many cells away, and
        // is there as soon as the message is handled.
        Deliver(TSmMove { .Code = SM_SETPOSITION2, .Id = kSlimeId, .Direction = 0, .X = 30, .Y = 31 });
        EXPECT_EQ(slime.CellX(), 30);
        EXPECT_EQ(slime.CellY(), 31);
        EXPECT_EQ(slime.Direction(), 0);
    }

    TEST_F(WorldMessagesTest, SayUserAddsTheSpeakersLineAndABubbleWhileNormalLinesAreShown)
    {
        EnterWithPlayer();
        // The client puts a space before the colon, so "hero:hello there" is stored as "hero
        // :hello there". The bubble is compared by its beginning only, which leaves open what
        // follows the text.
        Deliver(TSmSayUser { .Id = kOwnId, .Text = "hero:hello there" });
        ASSERT_FALSE(Rig.Main().Chat().Lines().empty());
        EXPECT_EQ(Rig.Main().Chat().Lines().back(), (TChatLine { "hero :hello there", 29596, 0 }));
        ASSERT_EQ(Actor(kOwnId)->SpeechLines().Count(), 1);
        EXPECT_TRUE(Actor(kOwnId)->SpeechLines()[0].starts_with("hero :hello there"));

        Deliver(ShowActor(kSlimeId, 42, 41, MonsterFeature(1)));
        // With normal lines switched off the message is still stored in the chat, as the next
        // check shows; only the bubble over the speaker is left out.
        Rig.Main().Chat().Filters().ShowNormal = false;
        Deliver(TSmSayUser { .Id = kSlimeId, .Text = "[slime:blub" });
        EXPECT_EQ(Rig.Main().Chat().Lines().back().Text, "[slime :blub");
        EXPECT_EQ(Actor(kSlimeId)->SpeechLines().Count(), 0);

        // The opposite case: SM_SAYBUBBLE makes the bubble even with normal lines switched off and
        // adds nothing to the chat, whose last line is still the one from before.
        Deliver(TSmSayUser { .Code = SM_SAYBUBBLE, .Id = kSlimeId, .Text = "blub" });
        EXPECT_EQ(Actor(kSlimeId)->SpeechLines().Count(), 1);
        EXPECT_EQ(Rig.Main().Chat().Lines().back().Text, "[slime :blub");
    }

    TEST_F(WorldMessagesTest, ChangeFeatureIntoDeathPlaysDyingAndTakesTheTitle)
    {
        EnterWithPlayer();
        TFeature dead = PlayerFeature();
        dead.State = TFeature::kStateDead;
        // One message changes the state and the title together. Dying is played as a motion, so
        // the actor is not simply switched to a lying picture.
        Deliver(TSmChangeFeature { .Id = kOwnId, .Feature = dead, .Title = "fallen" });
        TCharClass& own = *Actor(kOwnId);
        EXPECT_EQ(own.Feature().State, TFeature::kStateDead);
        EXPECT_EQ(own.SignText(), "fallen");
        EXPECT_EQ(own.MotionKind(), TMotionKind::Motion);
        // Without the assistant there is no target whose death asks for the F2 key.
        EXPECT_TRUE(Sent->empty());
    }

    TEST_F(WorldMessagesTest, ActionPlaysTheMotionWithItsExtraLibrary)
    {
        EnterWithPlayer();
        // The digits are not copied as they are: 1, 3, 5 lead to "_125.brv", the middle one
        // lowered by one. The second action, with 1, 5, 0, has no extra library and must clear the
        // name, or the old overlay would be drawn over the new motion.
        Deliver(TSmAction { .Id = kOwnId, .Motion = 30, .Digits = { 1, 3, 5 } });
        EXPECT_EQ(Actor(kOwnId)->OverlayFile(), "_125.brv");
        EXPECT_EQ(Actor(kOwnId)->MotionKind(), TMotionKind::Motion);
        Deliver(TSmAction { .Id = kOwnId, .Motion = 30, .Digits = { 1, 5, 0 } });
        EXPECT_EQ(Actor(kOwnId)->OverlayFile(), "");
    }

    TEST_F(WorldMessagesTest, SelfStateChangesOnlyTheOwnActorAndAttackLockSetsTheFlag)
    {
        EnterWithPlayer();
        Deliver(ShowActor(kSlimeId, 42, 41, MonsterFeature(1)));
        // The message names its actor, but it counts only for the own id: the slime exists and
        // still keeps 0.
        Deliver(TSmSelfState { .Id = kSlimeId, .State = 1 });
        EXPECT_EQ(Actor(kSlimeId)->Feature().SelfState, 0);
        Deliver(TSmSelfState { .Id = kOwnId, .State = 1 });
        EXPECT_EQ(Actor(kOwnId)->Feature().SelfState, 1);

        EXPECT_TRUE(Rig.Main().AttackAllowed());
        // The value 2 and not 1, so that the lock is seen to depend on more than the number 1. A 0
        // releases it.
        Deliver(TSmAttackLock { .Locked = 2 });
        EXPECT_FALSE(Rig.Main().AttackAllowed());
        Deliver(TSmAttackLock { .Locked = 0 });
        EXPECT_TRUE(Rig.Main().AttackAllowed());
    }

    TEST_F(WorldMessagesTest, MovingMagicLeavesAnExistingSourceTowardsItsTargetActorOrTheGivenCell)
    {
        EnterWithPlayer();
        Deliver(ShowActor(kSlimeId, 44, 40, MonsterFeature(1)));
        // The target is there but the source was never shown, so nothing flies.
        Deliver(TSmMovingMagic { .SourceId = kBatId, .TargetId = kSlimeId, .Image = 1 });
        EXPECT_TRUE(List().FlyingMagic().empty());

        // Names both a target actor and a cell. The slime at 44:40 lies due east of the source at
        // 40:40, which is angle 90; the cell 1:1 would lie to the upper left. This shows that an
        // existing actor goes before the cell.
        Deliver(TSmMovingMagic { .SourceId = kOwnId,
            .TargetId = kSlimeId,
            .TargetX = 1,
            .TargetY = 1,
            .Image = 1,
            .SourceEffect = 3,
            .SourceEffectKind = 1 });
        ASSERT_EQ(List().FlyingMagic().size(), 1u);
        EXPECT_EQ(List().FlyingMagic()[0]->Angle(), 90); // east, towards the slime, not the cell
        EXPECT_EQ(Actor(kOwnId)->Feature().PendingEffect, 3);
        // The target id belongs to no actor here, so the cell is used: 40:30 is straight above
        // 40:40, since Y grows downwards, and that is angle 0.
        Deliver(TSmMovingMagic {
            .SourceId = kOwnId, .TargetId = kBatId, .TargetX = 40, .TargetY = 30, .Image = 2 });
        ASSERT_EQ(List().FlyingMagic().size(), 2u);
        EXPECT_EQ(List().FlyingMagic()[1]->Angle(), 0); // north, to the cell
    }

    TEST_F(WorldMessagesTest, EffectsWeatherShakeAndLabelsReachTheirWorldObjects)
    {
        EnterWithPlayer();
        Deliver(TSmEffect { .Id = kOwnId, .Effect = 1, .Kind = 0, .Delay = 0 });
        EXPECT_EQ(Actor(kOwnId)->Effects().Count(), 1);

        TBackScreen& screen = Rig.Main().BackScreen();
        // Kind 0 shakes nothing whatever its duration, so the end time stays 0. With kind 1 the
        // end depends on the clock, and the test asks only that it is set.
        Deliver(TSmShake { .Kind = 0, .Duration = 100 });
        EXPECT_EQ(screen.ShakeEnd(), 0);
        Deliver(TSmShake { .Kind = 1, .Duration = 100 });
        EXPECT_GT(screen.ShakeEnd(), 0);
        Deliver(
            TSmWeather { .FallStep = 3, .MaxParticles = 120, .DrawValue = 30, .Duration = 100, .Kind = 1 });
        EXPECT_TRUE(screen.WeatherOn());

        // Only entry 9 has a text, so finding it again under 9 shows that the labels keep their
        // places.
        TSmMapLabels labels;
        labels.Labels[9] = "market";
        Deliver(labels);
        EXPECT_EQ(List().MapLabels().Text(9), "market");
    }

    // ---- Ground items and dynamic objects ---------------------------------------------------------------

    TEST_F(WorldMessagesTest, ItemsOfEveryImageLieOnTheMapUntilHiddenAndChangeTheirPictureAndName)
    {
        EnterWithPlayer();
        // Each item gets the id 100 plus its image, so image 8 becomes item 108 and image 3
        // becomes item 103. All four lie on the same cell, and none replaces another.
        for (uint16_t image : { 8, 67, 70, 3 })
            Deliver(TSmShowItem {
                .Id = 100u + image, .Name = "gold", .X = 41, .Y = 40, .Image = image, .Kind = 2 });
        for (int32_t id : { 108, 167, 170, 103 })
            EXPECT_NE(List().FindItem(id), nullptr) << id;

        // The message for actors serves items too, with two fields read differently: MonsterSprite
        // becomes the item's image number and Byte39 its colour. The id decides which kind of
        // thing is changed.
        TFeature feature;
        feature.MonsterSprite = 5;
        feature.Byte39 = 9;
        Deliver(TSmChangeFeature { .Id = 103, .Feature = feature });
        EXPECT_EQ(List().FindItem(103)->ImageNumber(), 5);
        EXPECT_EQ(List().FindItem(103)->ColorIndex(), 9);
        Deliver(TSmChangeName { .Id = 103, .Name = "silver" });
        EXPECT_EQ(List().FindItem(103)->Name(), "silver");
        Deliver(TSmHide { .Code = SM_HIDEITEM, .Id = 103 });
        EXPECT_EQ(List().FindItem(103), nullptr);
    }

    TEST_F(WorldMessagesTest, DynamicObjectsTakeTheirShapeUpToTheFirstEmptyPairAndChangeState)
    {
        EnterWithPlayer();
        // The offsets are read in pairs. The first, 1 and 0, blocks cell 39:38. The second, 0 and
        // 0, ends the shape, so the third, 2 and 5, is not used and cell 40:43 stays free. That is
        // why the count is 1.
        Deliver(TSmShowDynamicObject { .Id = 10015,
            .Name = "door",
            .X = 38,
            .Y = 38,
            .Image = 1,
            .Kind = 1,
            .FirstFrame = 0,
            .LastFrame = 3,
            .OffsetX = { 1, 0, 2 },
            .OffsetY = { 0, 0, 5 } });
        TDynamicObject* door = List().FindDynamicObject(10015);
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->Shape().Count, 1);
        EXPECT_FALSE(List().IsCellFree(39, 38));
        EXPECT_TRUE(List().IsCellFree(40, 43));

        // Reaches the same object through the pointer taken above: a state change alters it in
        // place and does not make a new one.
        Deliver(TSmChangeState { .Id = 10015, .Kind = 0, .FirstFrame = 4, .LastFrame = 6 });
        EXPECT_EQ(door->PlayMode(), 0);
        EXPECT_EQ(door->FirstFrame(), 4);
        Deliver(TSmStructed { .Id = 10015, .Kind = 5, .Percent = 40 });
        EXPECT_EQ(door->HealthBarPercent(), 40);
        Deliver(TSmHide { .Code = SM_HIDEDYNAMICOBJECT, .Id = 10015 });
        EXPECT_EQ(List().FindDynamicObject(10015), nullptr);
    }

    // ---- Chat, status and sound -------------------------------------------------------------------------

    TEST_F(WorldMessagesTest, SayAndNoticeReachTheChatStore)
    {
        // No map is needed for chat. Unlike a line of SM_SAYUSER this text is stored as it came,
        // with no space before the colon, and with both colours of the message.
        Deliver(TSmSay { .Color = 31, .BackColor = 1057, .Text = "guard:halt" });
        EXPECT_EQ(Rig.Main().Chat().Lines().back(), (TChatLine { "guard:halt", 31, 1057 }));
        Deliver(TSmText1 { .Code = SM_NOTICE, .Text = "server news" });
        // Notices have a list of their own beside the chat lines.
        EXPECT_EQ(Rig.Main().Chat().Notices().back(), "server news");
    }

    TEST_F(WorldMessagesTest, FramesDrawTheNoticesAndTheChatOverlayWhileItIsOnAndTheHistoryIsHidden)
    {
        constexpr uint16_t kNoticeColor = A2RGB(22, 22, 0);
        constexpr uint16_t kOverlayColor = A2RGB(24, 24, 24);
        // Pixels of the colour in the top rows of the view.
        auto inView = [this](uint16_t color, int rows = TBackScreen::kViewHeight) {
            const TPicture& frame = Rig.Host().Frame();
            int count = 0;
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < TBackScreen::kViewWidth; ++x)
                    count += frame.Pixels[static_cast<size_t>(y * frame.Width + x)] == color;
            return count;
        };
        EnterWithPlayer();
        Deliver(TSmSay { .Color = 31, .Text = "guard:halt" });
        Rig.FramesIn(TFrmM::kFrameInterval);
        EXPECT_EQ(inView(kOverlayColor, 300), 0); // above the bottom bar
        // The key reaches the chat line because the map message gave it the focus; without
        // EnterWithPlayer the overlay would not be switched.
        Rig.Host().PressKey(0x09); // Tab in the chat line switches the overlay
        ASSERT_TRUE(Rig.Windows().FrmBottom->ChatOverlay());
        for (const TFrmM::TToolWindow& entry : Rig.Main().ToolWindows())
            entry.Form->Hide();
        // With the windows hidden the whole height of the view can be counted, and a match can
        // only come from what the view draws itself.
        Rig.FramesIn(TFrmM::kFrameInterval);
        EXPECT_GT(inView(kOverlayColor), 0);
        // No notice has arrived yet. This zero is what makes the count at the end of the test
        // proof of the notice.
        EXPECT_EQ(inView(kNoticeColor), 0);

        // The history window, even beside the view, keeps the overlay off while it is shown.
        TfrmHistory& history = *Rig.Windows().frmHistory;
        history.ShowHistory();
        // Moved to the right of the view, the window covers none of the counted pixels. The
        // overlay is missing because the history is shown, not because it lies beneath it.
        history.SetBounds(TBackScreen::kViewWidth, 0, history.Width(), history.Height());
        Rig.FramesIn(TFrmM::kFrameInterval);
        EXPECT_EQ(inView(kOverlayColor), 0);
        history.HideHistory();
        Rig.FramesIn(TFrmM::kFrameInterval);
        EXPECT_GT(inView(kOverlayColor), 0);

        Deliver(TSmText1 { .Code = SM_NOTICE, .Text = "server news" });
        Rig.FramesIn(TFrmM::kFrameInterval);
        EXPECT_GT(inView(kNoticeColor), 0);
    }

    TEST_F(WorldMessagesTest, UsedMagicShowsTheEventTextUnlessItIsTheSkillWord)
    {
        TA2Label* event = Rig.Windows().FrmAttrib->LbEvent;
        ASSERT_NE(event, nullptr);
        // Moves the clock off 0, since 0 is also what EventTextTime holds as long as no event text
        // was shown.
        Rig.Host().AdvanceTicks(7);
        // The skill word leaves the time at 0. The next text does both: it becomes the label's
        // caption and stamps the time with the current tick.
        Deliver(TSmText1 { .Code = SM_USEDMAGIC, .Text = "技能"_big5 });
        EXPECT_EQ(Rig.Main().EventTextTime, 0);
        Deliver(TSmText1 { .Code = SM_USEDMAGIC, .Text = "fist" });
        EXPECT_EQ(event->Caption(), "fist");
        EXPECT_EQ(Rig.Main().EventTextTime, Rig.Host().Clock().GameTick());
    }

    TEST_F(WorldMessagesTest, UsedMagicFlashesItsBarLabelAndCaptureAndFunctionKeysReachTheirWindows)
    {
        TFrmBottom& bar = *Rig.Windows().FrmBottom;
        Rig.Host().AdvanceTicks(7);
        // The names must arrive before the magic is used, because the label is found by the place
        // of the name in this list: "fist" is second in "palm,fist", so UseMagic2 takes the tick
        // as its tag and UseMagic1 keeps 0.
        std::vector<uint8_t> names
            = BuildServerMessage(TSmText1 { .Code = SM_USEDMAGICNAMES, .Text = "palm,fist" });
        Rig.Receive(names);
        Deliver(TSmText1 { .Code = SM_USEDMAGIC, .Text = "fist" });
        auto* second = dynamic_cast<TControl*>(bar.FindComponent("UseMagic2"));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->Tag(), Rig.Host().Clock().GameTick());
        EXPECT_EQ(dynamic_cast<TControl&>(*bar.FindComponent("UseMagic1")).Tag(), 0);

        // The folder is made when it is needed, and one capture leaves two entries in it.
        Deliver(TSmText1 { .Code = SM_SCREENCAPTURE, .Text = "proof" });
        ASSERT_TRUE(std::filesystem::is_directory(Rig.Dir() / "capture"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Rig.Dir() / "capture"), {}), 2);

        // Eight slots, of which the last and the gaps of 0 are filled on purpose: the window has
        // to hold every one in its own place.
        Deliver(TSmFunctionKeys { .Slots = { 31, 0, 2, 0, 0, 0, 0, 175 } });
        std::array<uint16_t, 8> slots = { 31, 0, 2, 0, 0, 0, 0, 175 };
        EXPECT_EQ(Rig.Windows().FrmAttrib->FunctionKeySlots(), slots);
    }

    /// The client of the rig's folder started with a recording audio device.
    class WorldSoundTest : public testing::Test {
    protected:
        // The rig itself is never started here. It lends its folder, options and host to a client
        // context built by hand, because the audio device has to be given to the context when it
        // is made.
        void SetUp() override
        {
            // The views point into the rig's manifest and copy no text, so the rig has to outlive
            // them.
            Views.assign(Rig.Manifest().begin(), Rig.Manifest().end());
            test::THeadlessHost& host = Rig.Host();
            Context.emplace(TClientPlatform { .Clock = host.Clock(),
                                .Backend = host.Backend(),
                                .Loop = host.Loop(),
                                .Boxes = &host.Boxes(),
                                .Audio = &Device },
                Rig.Options(), Views);
            ASSERT_TRUE(Context->Start());
        }

        void Deliver(const TServerRecord& record)
        {
            // Goes to the connection of this fixture's own context; the rig's Receive would
            // address the rig's client, which is not running.
            test::Receive(*Context->Connection(), BuildServerMessage(record));
        }
        TSoundSystem& Sound() { return Context->Main()->Sound(); }

        test::TClientRig Rig;
        test::TFakeAudioDevice Device;
        std::vector<std::string_view> Views;
        // Declared last and so destroyed first, while the device, the views and the rig it uses
        // still exist. Keep this order.
        std::optional<TAppContext> Context;
    };

    TEST_F(WorldSoundTest, EffectsPlayOnlyWhileActiveWithThePanOfTheirColumn)
    {
        ASSERT_FALSE(Sound().WaveLib().Index().empty());
        std::string name = Sound().WaveLib().Index().front().Name;
        // Sets the listener's column. The sound at column 42 is two cells to the right of it, so
        // the right channel has to be the louder one.
        Context->Main()->World().MyX = 40;
        Rig.Host().Inject({ .Kind = TEventKind::Deactivate });
        Deliver(TSmSoundEffect { .FileName = name, .X = 42 });
        EXPECT_EQ(Device.ClipsMade, 0);

        Rig.Host().Inject({ .Kind = TEventKind::Activate });
        Deliver(TSmSoundEffect { .FileName = name, .X = 42 });
        // Exactly one clip: the effect that came while the client was inactive is dropped, not
        // kept and played later.
        ASSERT_EQ(Device.Clips.size(), 1u);
        ASSERT_EQ(Device.Clips[0]->Plays.size(), 1u);
        const TMixLevel& level = Device.Clips[0]->Plays[0];
        EXPECT_LT(level.Left, level.Right); // to the right of the listener
    }

    TEST_F(WorldSoundTest, MusicStartsRepeatingAndPausedAtOnceWhileInactiveAndAnEmptyNameStopsIt)
    {
        Rig.Host().Inject({ .Kind = TEventKind::Deactivate });
        // Unlike an effect, music that arrives while the client is inactive is not dropped. Its
        // track is opened and held paused, and the activation below sets it playing.
        Deliver(TSmText3 { .Code = SM_SOUNDBASE, .Text = "village.wav" });
        const auto& list = Sound().BaseSound().List();
        ASSERT_FALSE(list.empty());
        // The list keeps the name with the game's folder and a backslash, while the track is
        // checked by its file name alone, which does not depend on the platform's separator.
        EXPECT_EQ(list.back().FileName, "wav\\village.wav");
        ASSERT_FALSE(Device.Tracks.empty());
        EXPECT_EQ(Device.Tracks.back()->File.filename(), "village.wav");
        EXPECT_EQ(Device.Tracks.back()->State, test::ETrackState::Paused);
        Rig.Host().Inject({ .Kind = TEventKind::Activate });
        EXPECT_EQ(Device.Tracks.back()->State, test::ETrackState::Playing);

        Deliver(TSmText3 { .Code = SM_SOUNDBASE, .Text = "" });
        EXPECT_TRUE(Sound().BaseSound().List().empty());
    }

    TEST_F(WorldSoundTest, MusicOfANameOutsideTheGameFolderPlaysNothing)
    {
        // Taken after the start, so that tracks opened by then do not count; the two messages must
        // add none.
        size_t opened = static_cast<size_t>(Device.TracksOpened);
        // Both names would reach the folder's own wav\logon.wav if ".." were followed.
        Deliver(TSmText3 { .Code = SM_SOUNDBASE, .Text = "..\\wav\\logon.wav" });
        Deliver(TSmSoundEffect { .FileName = "..\\wav\\logon.wav" });
        EXPECT_EQ(static_cast<size_t>(Device.TracksOpened), opened);
        EXPECT_EQ(Device.ClipsMade, 0);
    }

    // ---- Answers to the server ----------------------------------------------------------------------------

    TEST_F(WorldMessagesTest, CheckIsAnsweredWithTheReplyOfTheSendRules)
    {
        // Moves the clock so that the tick in the reply can be told from a field left at 0.
        Rig.Host().AdvanceTicks(40);
        TSmCheck check { .Value1 = 0x11223344, .Value5 = 0x55667788, .Bytes = { 1, 2, 3 } };
        Deliver(check);
        ASSERT_EQ(Sent->size(), 1u);
        // Decoding gives readable failures for the single fields, and std::get throws if the reply
        // is any other message. The comparison of all bytes comes below.
        auto reply = std::get<TCmCheckReply>(ReadClientMessage((*Sent)[0]));
        EXPECT_EQ(reply.Value1, check.Value1);
        EXPECT_EQ(reply.Value5, check.Value5);
        EXPECT_EQ(reply.Tick, static_cast<uint32_t>(Rig.Host().Clock().GameTick()));
        // A second set of rules with the same clock and table works out the reply from the same
        // bytes. No tick passes between the two, so the replies have to agree byte for byte.
        TSendRules rules(Rig.Host().Clock(), DefaultProtocolSettings().CheckTable);
        auto expected = rules.BuildCheckReply(BuildServerMessage(check));
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ((*Sent)[0], std::vector<uint8_t>(expected->begin(), expected->end()));
    }

    struct TAnswerCase {
        const char* Name;
        TServerRecord Message;
        // Whole messages as bytes, the code first. An empty list means that the client must stay
        // silent.
        TSent Answers;
    };

    class Answers : public WorldMessagesTest, public testing::WithParamInterface<TAnswerCase> { };

    TEST_P(Answers, AreSentForTheirCodes)
    {
        Deliver(GetParam().Message);
        EXPECT_EQ(*Sent, GetParam().Answers);
    }

    // The file check is answered for kind 1 and ignored for kind 3. The query gets its code 47
    // followed by ten zero bytes, since no map was entered and nothing was set before it. The duel
    // code is handled without an answer.
    INSTANTIATE_TEST_SUITE_P(Codes, Answers,
        testing::Values(
            TAnswerCase { "MapFilesPresent", TSmCheckMapFile { .Kind = 1 }, { { 31, 1, 1, 0, 0, 0 } } },
            TAnswerCase { "MapFileCheckOfKind3", TSmCheckMapFile { .Kind = 3 }, {} },
            TAnswerCase {
                "QueryInfo", TSmNoFields { .Code = SM_QUERYINFO }, { { 47, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } } },
            TAnswerCase { "DuelCode4", TSmNoFields { .Code = SM_BATTLE4 }, {} }),
        test::RowName {});

    // ---- Windows ------------------------------------------------------------------------------------------

    struct THideCase {
        const char* Name;
        TServerRecord Message;
        // The windows that must close. The test also demands that all the others in its list stay
        // open.
        std::vector<const char*> Hidden;
    };

    class HiddenWindows : public WorldMessagesTest, public testing::WithParamInterface<THideCase> { };

    TEST_P(HiddenWindows, AreTheOnesTheKindNames)
    {
        // A name in `Hidden` is checked only if it stands in this list too, so a new case with
        // another window needs it added here.
        const std::vector<const char*> windows = { "FrmExchange", "FrmQuantity", "FrmDepository",
            "FrmcMessageBox", "FrmMuMagicOffer", "FrmbatList" };
        for (const char* name : windows)
            Window(name).SetVisible(true);
        Deliver(GetParam().Message);
        for (const char* name : windows) {
            // Searching for a string_view compares the texts; comparing two plain pointers would
            // compare addresses.
            bool hidden
                = std::ranges::find(GetParam().Hidden, std::string_view(name)) != GetParam().Hidden.end();
            EXPECT_EQ(Window(name).Visible(), !hidden) << name;
        }
    }

    // Kinds 7 and 8 both close the same window, and kind 10 stands for those that close none of
    // the six.
    INSTANTIATE_TEST_SUITE_P(Kinds, HiddenWindows,
        testing::Values(THideCase { "Exchange", TSmNoFields { .Code = SM_HIDEEXCHANGE },
                            { "FrmExchange", "FrmQuantity" } },
            THideCase { "Storage", TSmHideSpecialWindow { .Kind = 7 }, { "FrmDepository" } },
            THideCase { "TextBoard", TSmHideSpecialWindow { .Kind = 8 }, { "FrmDepository" } },
            THideCase { "MessageBox", TSmHideSpecialWindow { .Kind = 9 }, { "FrmcMessageBox" } },
            THideCase { "GuildMagic", TSmHideSpecialWindow { .Kind = 14 }, { "FrmMuMagicOffer" } },
            THideCase { "DuelList", TSmHideSpecialWindow { .Kind = 22 }, { "FrmbatList" } },
            THideCase { "OtherKind", TSmHideSpecialWindow { .Kind = 10 }, {} }),
        test::RowName {});

    // ---- The energy and duel displays ---------------------------------------------------------------------

    const TSmBattle1 kDuel { .MarkCount = 3,
        .LeftName = "hero",
        .LeftScore = 2,
        .LeftGauge = 80,
        .RightName = "rival",
        .RightScore = 1,
        .RightGauge = 35 };

    TEST_F(WorldMessagesTest, EnergyGoesToTheBarsEmblemWithTheCurrentTick)
    {
        // The clock stands still between the message and the checks, so the stored tick has to
        // equal the current one, and it can be told from 0.
        Rig.Host().AdvanceTicks(40);
        Deliver(TSmEnergy { .Text = "energy", .Level = 12 });
        const TenergyGraphicsclass& energy = Rig.Windows().FrmBottom->EnergyGraphics();
        EXPECT_EQ(energy.Level(), 12);
        EXPECT_EQ(energy.LevelTick(), Rig.Host().Clock().GameTick());
        EXPECT_EQ(energy.CurrentFrame(), 55);
        EXPECT_EQ(energy.MainLabel().Hint(), "energy");
        EXPECT_EQ(energy.Library().Count(), 106) << "the demo emblem";
    }

    TEST_F(WorldMessagesTest, DuelCodesReachTheDuelDisplayAndANewMapSwitchesItOff)
    {
        const TPersonBat& duel = Rig.Main().PersonBat();
        Deliver(kDuel);
        EXPECT_TRUE(duel.Active());
        EXPECT_EQ(duel.Contest(), kDuel);
        // The text is split at its comma into two lines. In the entries compared below the first
        // number is 2 with a second line and 1 without one, and the second number is 0 for
        // SM_BATTLE2 and 1 for SM_BATTLE3. SM_BATTLE4 adds no entry, so the size stays 2.
        Deliver(TSmText3 { .Code = SM_BATTLE2, .Text = "hero wins,2 : 1" });
        Deliver(TSmText3 { .Code = SM_BATTLE3, .Text = "next round" });
        Deliver(TSmNoFields { .Code = SM_BATTLE4 });
        ASSERT_EQ(duel.Messages().size(), 2u);
        EXPECT_EQ(duel.Messages()[0], (TMsgItem { 2, 0, A2RGB(31, 31, 31), "hero wins", "2 : 1" }));
        EXPECT_EQ(duel.Messages()[1], (TMsgItem { 1, 1, A2RGB(31, 31, 31), "next round", "" }));
        EXPECT_TRUE(duel.MessagesPending());
        Deliver(DemoMap());
        EXPECT_FALSE(duel.Active());
    }

    TEST_F(WorldMessagesTest, FramesShowTheAnnouncementsOneEveryThreeSecondsWithTheirLinesInTheChat)
    {
        EnterWithPlayer();
        // Lets more than the three seconds between announcements pass, so that the first one is
        // due at once and appears within the 100 that follow.
        Rig.FramesIn(4000);
        Deliver(TSmText3 { .Code = SM_BATTLE2, .Text = "first,line two" });
        Deliver(TSmText3 { .Code = SM_BATTLE2, .Text = "second" });
        auto chatTexts = [this] {
            std::vector<std::string> texts;
            for (const TChatLine& line : Rig.Main().Chat().Lines())
                texts.push_back(line.Text);
            return texts;
        };
        // Counted before the frames run: the lines go into the chat when an announcement is shown,
        // not when its message arrives.
        size_t before = chatTexts().size();
        Rig.FramesIn(100);
        std::vector<std::string> texts = chatTexts();
        ASSERT_EQ(texts.size(), before + 2);
        EXPECT_EQ(
            std::vector(texts.end() - 2, texts.end()), (std::vector<std::string> { "first", "line two" }));
        EXPECT_EQ(Rig.Main().Chat().Lines().back(), (TChatLine { "line two", A2RGB(31, 31, 31), 0 }));
        // Now 2900 after the two messages, still within the first one's three seconds, so "second"
        // must wait. The next 300 pass the limit and bring it.
        Rig.FramesIn(2800);
        EXPECT_EQ(chatTexts().size(), before + 2);
        Rig.FramesIn(300);
        EXPECT_EQ(chatTexts().back(), "second");
        // The last announcement counts as pending while it is on the screen, and only after its
        // own three seconds is the display done.
        EXPECT_TRUE(Rig.Main().PersonBat().MessagesPending());
        Rig.FramesIn(3100);
        EXPECT_FALSE(Rig.Main().PersonBat().MessagesPending());
    }

    TEST_F(WorldMessagesTest, PressOnTheEmblemSendsAClickOfWindow16KeepingTheWaitOfThePendingClick)
    {
        EnterWithPlayer();
        // The intro shown at start would take the press.
        Window("FrmIntro").Hide();
        // Gives the frame loop time to settle with the intro gone before the tick of the pending
        // click is read.
        Rig.FramesIn(300);
        const TGameViewInput& view = Rig.Main().GameView();
        int32_t stamp = view.PendingClickTick();
        // A point on the emblem. The press replaces what the pending click holds but leaves its
        // tick alone, so it does not start the wait anew.
        Rig.Host().Click(310, 360, TMouseButton::Right);
        EXPECT_EQ(view.PendingClick().Window, TenergyGraphicsclass::kClickWindow);
        EXPECT_EQ(view.PendingClickTick(), stamp);
        Rig.FramesIn(100);
        std::vector<TCmClick> clicks;
        // Picks out the clicks, as the client may send other messages in the meantime. Comparing
        // the whole list also shows that one press sends one click.
        for (const TClientRecord& record : test::DecodeAll(*Sent))
            if (const auto* click = std::get_if<TCmClick>(&record))
                clicks.push_back(*click);
        EXPECT_EQ(clicks, (std::vector { TCmClick { .Code = CM_CLICK, .Window = 16, .Value = 1 } }));
    }

    TEST_F(WorldMessagesTest, DuelScoresAndAnnouncementMatchGolden)
    {
        EnterWithPlayer();
        for (const TFrmM::TToolWindow& entry : Rig.Main().ToolWindows())
            entry.Form->Hide();
        // As in the test of the announcements, this makes the first one due at once, so that it is
        // on the picture after five frames.
        Rig.FramesIn(4000);
        Deliver(kDuel);
        Deliver(TSmText3 { .Code = SM_BATTLE2, .Text = "hero wins the round,2 : 1" });
        Rig.FramesIn(5 * TFrmM::kFrameInterval);
        TA2Image top(TBackScreen::kViewWidth, 240, 0, 0);
        // Copies from the back screen and not from the presented frame: the upper 240 rows, where
        // the scores and the announcement are drawn.
        Rig.Main().BackScreen().Surface().GetImage(&top, 0, 0);
        test::ExpectMatchesGolden(top, "world", "duel_display");
    }

    TEST_F(WorldMessagesTest, EnergyEmblemBesideTheBarMatchesGolden)
    {
        EnterWithPlayer();
        Rig.FramesIn(1000);
        Deliver(TSmEnergy { .Text = "energy", .Level = 14 });
        // The emblem is animated, so the number of frames before the picture is part of what the
        // golden image fixes; changing it changes the picture.
        Rig.FramesIn(20 * TFrmM::kFrameInterval);
        TA2Image corner(160, 160, 0, 0);
        // The square from 240, 320 to 400, 480, which takes in the emblem and its surroundings.
        Rig.Main().BackScreen().Surface().GetImage(&corner, 240, 320);
        test::ExpectMatchesGolden(corner, "world", "energy_emblem");
    }

    // ---- A frame of the demo map --------------------------------------------------------------------------

    TEST_F(WorldMessagesTest, DemoMapWithThePlayerTwoMonstersAndRainMatchesGolden)
    {
        EnterWithPlayer();
        Deliver(ShowActor(kSlimeId, 42, 41, MonsterFeature(1), "slime"));
        Deliver(ShowActor(kBatId, 37, 39, MonsterFeature(2), "bat", 2));
        Deliver(TSmSayUser { .Id = kOwnId, .Text = "hero:" + "你好"_big5 });
        // The duration is far longer than the frames run below, so the rain is still falling when
        // the picture is taken.
        Deliver(TSmWeather { .FallStep = 15, .MaxParticles = 400, .DrawValue = 50, .Duration = 100000 });
        // Only the world: the windows' own pictures are their business.
        for (const TFrmM::TToolWindow& entry : Rig.Main().ToolWindows())
            entry.Form->Hide();
        Rig.FramesIn(40 * TFrmM::kFrameInterval);
        // The mouse on the slime names it.
        const TCharClass& slime = *Actor(kSlimeId);
        const TBackScreen& screen = Rig.Main().BackScreen();
        std::optional<std::pair<int, int>> onSlime;
        // Looks for a spot that really hits the slime, going down from 30 pixels above its
        // position to 10 below, as the position itself may miss its picture. HitTest works in the
        // pixels of the world and leaves its result in MouseActorId.
        for (int dy = -30; dy <= 10 && !onSlime; ++dy) {
            List().HitTest(slime.PixelX(), slime.PixelY() + dy);
            // The mouse needs screen coordinates. The camera is the centre of the view, so the
            // camera is taken away and half the view added: with the camera at 1280, a spot at
            // 1290 lies 10 to the right of the middle.
            if (List().MouseActorId() == static_cast<int32_t>(kSlimeId))
                onSlime = { slime.PixelX() - screen.CameraX() + TBackScreen::kViewWidth / 2,
                    slime.PixelY() + dy - screen.CameraY() + TBackScreen::kViewHeight / 2 };
        }
        ASSERT_TRUE(onSlime.has_value());
        // The mouse move has to come before one more frame, in which the name is drawn.
        Rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = onSlime->first, .Y = onSlime->second });
        Rig.FramesIn(TFrmM::kFrameInterval);
        TA2Image view(TBackScreen::kViewWidth, TBackScreen::kViewHeight, 0, 0);
        Rig.Main().BackScreen().Surface().GetImage(&view, 0, 0);
        test::ExpectMatchesGolden(view, "shell", "demo_map_rain");
    }

    TEST_F(WorldMessagesTest, StandingUnderARoofHidesTheRoofs)
    {
        EnterWithPlayer();
        for (const TFrmM::TToolWindow& entry : Rig.Main().ToolWindows())
            entry.Form->Hide();
        const TMap& map = Rig.Main().Map();
        std::optional<std::pair<uint16_t, uint16_t>> roofed;
        // Takes the first roofed cell, row by row, so the test does not depend on where the demo
        // map has its roofs; it needs only one.
        for (uint16_t y = 0; y < map.GetHeight() && !roofed; ++y)
            for (uint16_t x = 0; x < map.GetWidth() && !roofed; ++x)
                if (map.IsUnderRoof(x, y))
                    roofed = { x, y };
        ASSERT_TRUE(roofed.has_value());
        Deliver(TSmMove {
            .Code = SM_SETPOSITION, .Id = kOwnId, .Direction = 4, .X = roofed->first, .Y = roofed->second });
        Rig.FramesIn(5 * TFrmM::kFrameInterval);
        // Makes sure that the map has followed the own actor. Otherwise the roofs would be judged
        // for the old cell.
        ASSERT_EQ(map.CenterX(), roofed->first);

        TA2Image& picture = Rig.Main().BackScreen().Surface();
        // A copy, because the roofs are drawn into this same surface next.
        std::vector<uint16_t> drawn(picture.Bits().begin(), picture.Bits().end());
        // Draws by hand the roofs that the frame left out. If the picture changes, they would have
        // been visible here and were not in it before; a comparison without this step could not
        // tell hidden roofs from a place that has none.
        map.DrawRoofs(Rig.Main().BackScreen(), Rig.Main().RoofLib(), Rig.Host().Clock().GameTick());
        EXPECT_FALSE(std::ranges::equal(drawn, picture.Bits())) << "no roof would be seen here";
    }

} // namespace
} // namespace kesto

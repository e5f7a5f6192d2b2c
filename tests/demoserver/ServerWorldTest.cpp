// The demo world over loopback: entering, walking, seeing each other, chat, combat, items, the chest,
// the world's timer, the demo folder's pictures and sounds, and clients that break the rules while
// others play on.
#include "tests/demoserver/DemoServerFixture.h"

#include "gfx/A2ImageLib.h"
#include "net/uMessageReader.h"
#include "net/uPackets.h"
#include "platform/Big5.h"
#include "platform/ByteWriter.h"
#include "sound/BRWaveLib.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"
#include "tools/DemoActors.h"
#include "tools/DemoFiles.h"
#include "tools/DemoFolder.h"
#include "tools/demoserver/ActionBudget.h"
#include "tools/demoserver/ServerWorld.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>

namespace kesto::test {
namespace {

    using namespace literals;

    /// The id of the one thing an SM_SHOW-like record of `code` names among the messages.
    template <class T> uint32_t OnlyId(const std::vector<TMessage>& messages, uint8_t code)
    {
        // Any count but one fails the test without stopping it. The caller then goes on with 0 if
        // there was no record, or with the first id if there were several.
        auto records = RecordsOf<T>(messages, code);
        EXPECT_EQ(records.size(), 1u) << ServerMessageName(code);
        return records.empty() ? 0 : records[0].Id;
    }

    // Looks through the messages of the player's arrival, so it can be called at any later point
    // of a test, even after the client was drained. The name tells the monster from the NPC, which
    // is shown by the same kind of record. If no monster was shown, the test is marked failed and
    // 0 comes back.
    uint32_t MonsterId(const TPlayer& player)
    {
        for (const TSmShow& show : RecordsOf<TSmShow>(player.Arrival, SM_SHOW))
            if (show.Name == "Slime")
                return show.Id;
        ADD_FAILURE() << "no monster in view";
        return 0;
    }

    // ---- Entering -----------------------------------------------------------------------------------

    TEST_F(DemoServerFixture, EnteringSendsStatusMusicNoticeAndWhatLiesInView)
    {
        TPlayer alice = Enter("Alice");
        const auto& arrival = alice.Arrival;
        auto base = RecordsOf<TSmAttribBase>(arrival, SM_ATTRIBBASE);
        ASSERT_EQ(base.size(), 1u);
        EXPECT_GT(base[0].Life, 0);
        // A new player starts with full life; the tests on falling life and on the refused red
        // potion build on that.
        EXPECT_EQ(base[0].Life, base[0].LifeMax);
        auto items = RecordsOf<TSmHaveItem>(arrival, SM_HAVEITEM);
        // The records come in slot order: red potions in slot 0, blue potions in slot 1, coins in
        // slot 2. Other tests use these slot numbers when they double-click a potion, and expect
        // slot 3 to be the first free one.
        ASSERT_EQ(items.size(), 3u) << "two stacks of potions and the coins";
        EXPECT_EQ(items[0].Name, DemoItems()[0].Name);
        EXPECT_EQ(items[0].Count, 3);
        EXPECT_EQ(items[2].Name, DemoItems()[kCoinItem].Name);
        EXPECT_EQ(items[2].Count, TPlayerStatus::kStartCoins);
        EXPECT_EQ(RecordsOf<TSmHaveMagic>(arrival, SM_HAVEMAGIC).size(), 3u);
        EXPECT_TRUE(HasCode(arrival, SM_USEDMAGICNAMES));
        EXPECT_TRUE(HasCode(arrival, SM_ATTRIBVALUES));
        auto music = RecordsOf<TSmText3>(arrival, SM_SOUNDBASE);
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0].Text, "village.wav") << "music the demo folder has";
        EXPECT_TRUE(HasCode(arrival, SM_NOTICE));

        auto shown = RecordsOf<TSmShow>(arrival, SM_SHOW);
        ASSERT_EQ(shown.size(), 2u) << "the monster and the NPC";
        for (const TSmShow& show : shown) {
            EXPECT_NE(show.Id, alice.Id);
            // The last digit of an id, counted from 10000, carries the class of the thing: 1 for a
            // monster, 0 for an NPC and, below, 5 for a dynamic object. An id of 10021 gives 21 %
            // 10 = 1, a monster.
            EXPECT_EQ((show.Id - 10000) % 10, show.Name == "Slime" ? 1u : 0u)
                << "monsters are of the class the assistant targets, NPCs not";
        }
        EXPECT_EQ(RecordsOf<TSmShowItem>(arrival, SM_SHOWITEM).size(), 2u);
        auto chests = RecordsOf<TSmShowDynamicObject>(arrival, SM_SHOWDYNAMICOBJECT);
        ASSERT_EQ(chests.size(), 1u);
        EXPECT_EQ((chests[0].Id - 10000) % 10, 5u) << "a dynamic object the client draws";
        EXPECT_EQ(chests[0].Image, 1) << "x1.brv";
    }

    // Joins two sides that must agree: the looks the server sends, and the picture files the
    // demo's actor writer puts in a folder. A look that names a missing file fails here with the
    // name of the creature that wears it.
    TEST_F(DemoServerFixture, EveryLookNamesPicturesTheDemoFolderHas)
    {
        TTempDir folder;
        TDemoFiles files(folder.Path());
        WriteDemoActors(files);
        ASSERT_TRUE(files.Failed().empty());
        auto has = [&](const std::string& name) { return std::filesystem::exists(folder.Path() / name); };
        TPlayer alice = Enter("Alice");
        // Bob comes second so that his arrival shows a player's look, Alice's, besides those of
        // the monster and the NPC.
        TPlayer bob = Enter("Bob");
        auto shown = RecordsOf<TSmShow>(bob.Arrival, SM_SHOW);
        ASSERT_EQ(shown.size(), 3u) << "Alice, the monster and the NPC";
        for (const TSmShow& show : shown) {
            const TFeature& look = show.Feature;
            EXPECT_TRUE(has(std::to_string(look.AnimationSet) + ".atd")) << show.Name;
            // A look of kind 3 is drawn from one sprite file of its own, so the checks on body and
            // layers do not apply to it.
            if (look.Kind == 3) {
                EXPECT_TRUE(has("sprite/z" + std::to_string(look.MonsterSprite) + ".brv")) << show.Name;
                continue;
            }
            // The body, then the layers in their letters: "a" + layer for men, "n" + layer for women.
            char sex = look.Sex == 0 ? '0' : '1';
            // The file name is the sex digit, the image number and a closing 0: sex 0 with image 2
            // gives "sprite/020.brv". The body takes its number from layer 0, the same number the
            // first layer uses below.
            EXPECT_TRUE(has("sprite/" + std::string(1, sex) + std::to_string(look.Layers[0].Image) + "0.brv"))
                << show.Name;
            for (size_t layer : { 0u, 1u }) {
                // The letter counts up from the base of the sex: 'a' and 'b' for men, 'n' and 'o'
                // for women. Sex 1, layer 1 and image 3 give "sprite/o30.brv".
                char letter = static_cast<char>((look.Sex == 0 ? 'a' : 'n') + layer);
                EXPECT_TRUE(has(
                    "sprite/" + std::string(1, letter) + std::to_string(look.Layers[layer].Image) + "0.brv"))
                    << show.Name << " layer " << layer;
            }
        }
    }

    // Plays one round that touches spells, blows, a potion, items, the chest and the weather,
    // gathers every message in one list, and then looks up each file or picture number those
    // messages name in a freshly written demo folder. A new sound or picture sent during such a
    // round must therefore be added to the folder as well.
    TEST_F(DemoServerFixture, EverySoundEffectAndPictureOfPlayLiesInTheDemoFolder)
    {
        TTempDir folder;
        ASSERT_TRUE(WriteDemoFolder(folder.Path()).empty());
        auto has = [&](const std::string& name) { return std::filesystem::exists(folder.Path() / name); };
        std::ifstream waves(folder.Path() / "wav" / "effect.brw", std::ios::binary);
        std::vector<TWaveLibEntry> sounds = ReadWaveLibIndex(waves);
        // Opens a picture library and gives the number of its pictures, so the valid picture
        // numbers run from 0 to one less than the result.
        auto library = [&](const char* name) {
            TA2ImageLib images;
            std::ifstream in(folder.Path() / name, std::ios::binary);
            images.LoadFromStream(in);
            return images.Count();
        };
        int32_t items = library("item.brv"), icons = library("newmagic.brv");

        // A round of play that makes every kind of sound and picture.
        TPlayer alice = Enter("Alice");
        TTestClient& client = *alice.Client;
        uint32_t monster = MonsterId(alice);
        uint32_t chest = OnlyId<TSmShowDynamicObject>(alice.Arrival, SM_SHOWDYNAMICOBJECT);
        // The messages of arrival count too, as the music, the first inventory, the arts, the
        // items on the ground and the closed chest are shown there.
        std::vector<TMessage> seen = alice.Arrival;
        // Draining takes the messages away from the client, so they have to be appended here or
        // the checks at the end would miss them.
        auto keep = [&] {
            auto got = client.Drain();
            seen.insert(seen.end(), got.begin(), got.end());
        };
        // Each round chooses an art with a double click in window 5 and then attacks with it. The
        // monster is two cells away here, out of a hand's reach, and two of the three attacks send
        // a flying picture, as the count further down demands.
        for (uint16_t art : { 2, 1, 0 }) {
            client.Send(TCmClick { .Code = CM_DBLCLICK, .Window = 5, .Value = art });
            client.Send(TCmHit { .TargetId = monster });
            keep();
        }
        // One step brings Alice next to the monster, so that a blow by hand can reach it.
        Step(alice, 0);
        client.Send(TCmHit { .TargetId = monster });
        // In window 1 the value is the inventory slot; slot 1 holds the blue potions, which bring
        // an effect picture of their own.
        client.Send(TCmClick { .Code = CM_DBLCLICK, .Window = 1, .Value = 1 });
        // Gives the monster time to strike back, if it still lives, so that its sounds are
        // gathered as well.
        Clock.AdvanceMilliseconds(2000);
        keep();
        // Back on the start cell, from where the bread and the chest are within reach. The ring is
        // too far away, so the click on it brings a refusal and no item.
        Step(alice, 4);
        for (const TSmShowItem& item : RecordsOf<TSmShowItem>(alice.Arrival, SM_SHOWITEM))
            client.Send(TCmClick { .Code = CM_CLICK, .Window = 3, .Id = item.Id });
        client.Send(TCmClick { .Code = CM_CLICK, .Window = 3, .Id = chest });
        // The first click opens the chest and the second shuts it, so the sounds of both are
        // gathered.
        client.Send(TCmClick { .Code = CM_CLICK, .Window = 3, .Id = chest });
        Clock.AdvanceMilliseconds(TServerWorld::kWeatherPauseMs);
        keep();

        for (const TSmSoundEffect& sound : RecordsOf<TSmSoundEffect>(seen, SM_SOUNDEFFECT))
            EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const TWaveLibEntry& entry) {
                return entry.Name == sound.FileName;
            })) << sound.FileName;
        for (const TSmText3& music : RecordsOf<TSmText3>(seen, SM_SOUNDBASE))
            EXPECT_TRUE(has("wav/" + music.Text)) << music.Text;
        // Effect numbers in messages are one higher than the number in the file name: effect 1 is
        // drawn from "effect/_0.eft". The same holds for the hit effect of a flying spell below.
        for (const TSmEffect& effect : RecordsOf<TSmEffect>(seen, SM_EFFECT))
            EXPECT_TRUE(has("effect/_" + std::to_string(effect.Effect - 1) + ".eft")) << effect.Effect;
        auto magic = RecordsOf<TSmMovingMagic>(seen, SM_MOVINGMAGIC);
        // A fixed count, so that the loop cannot pass because no spell flew.
        EXPECT_EQ(magic.size(), 2u);
        for (const TSmMovingMagic& flight : magic) {
            EXPECT_TRUE(has("sprite/y" + std::to_string(flight.Image) + ".brv")) << int(flight.Image);
            EXPECT_TRUE(has("effect/_" + std::to_string(flight.HitEffect - 1) + ".eft")) << flight.HitEffect;
        }
        for (const TSmShowDynamicObject& object : RecordsOf<TSmShowDynamicObject>(seen, SM_SHOWDYNAMICOBJECT))
            EXPECT_TRUE(has("sprite/x" + std::to_string(object.Image) + ".brv"));
        // Item pictures are numbers into one library and not file names, so being below the
        // library's count is what makes them drawable.
        for (const TSmShowItem& item : RecordsOf<TSmShowItem>(seen, SM_SHOWITEM))
            EXPECT_LT(item.Image, items) << item.Name;
        auto held = RecordsOf<TSmHaveItem>(seen, SM_HAVEITEM);
        EXPECT_GE(held.size(), 3u);
        for (const TSmHaveItem& item : held)
            EXPECT_LT(item.Image, items) << item.Name;
        for (const TSmHaveMagic& art : RecordsOf<TSmHaveMagic>(seen, SM_HAVEMAGIC)) {
            EXPECT_GT(art.Icon, 0) << "icon 0 is the slot's frame";
            EXPECT_LT(art.Icon, icons) << art.Name;
        }
        // Weather and the chest's change of state name no file; these two checks prove that the
        // round really got as far as both.
        EXPECT_TRUE(HasCode(seen, SM_WEATHER));
        EXPECT_TRUE(HasCode(seen, SM_CHANGESTATE));
    }

    // ---- Walking ------------------------------------------------------------------------------------

    TEST_F(DemoServerFixture, AcceptedStepsAreNotAnsweredAndTheServerKeepsTheNewCell)
    {
        TPlayer alice = Enter("Alice");
        for (uint16_t direction : { 4, 4, 6 }) {
            // Step sends the move and also carries the player's X and Y along, which is why the
            // cell can be compared with the server's answer at the end.
            Step(alice, direction);
            // The server says nothing about a step it accepts; a position message would mean a
            // refusal. Draining after each step shows which of them was refused.
            EXPECT_FALSE(HasCode(alice.Client->Drain(), SM_SETPOSITION)) << "direction " << direction;
        }
        // A step from the old cell is refused: the server knows where the player stands.
        alice.Client->Send(TCmMove { .Direction = 0, .X = TTestMap::kStartX, .Y = TTestMap::kStartY });
        // The refusal names the cell the server holds, not the one the client claimed, so it
        // reveals whether all three steps were counted.
        auto refused = RecordsOf<TSmMove>(alice.Client->Drain(), SM_SETPOSITION);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].X, alice.X);
        EXPECT_EQ(refused[0].Y, alice.Y);
    }

    // One row of the table: the steps in Before are walked first and must all be possible, then
    // Direction is tried from the cell reached and must be refused.
    struct TRefusedStep {
        std::string Name;
        uint16_t Direction = 0;
        /// Moves the player before the refused step.
        std::vector<uint16_t> Before {};
    };

    struct RefusedStep : DemoServerFixture, testing::WithParamInterface<TRefusedStep> { };

    TEST_P(RefusedStep, PutsThePlayerBackWhereItStands)
    {
        TPlayer alice = Enter("Alice");
        for (uint16_t direction : GetParam().Before)
            Step(alice, direction);
        // Clears what the walk brought, so that the one position message below can come from the
        // refused step alone.
        alice.Client->Drain();
        // Sent directly and not through Step, which would move the expected cell along with a step
        // that is not going to happen.
        alice.Client->Send(TCmMove { .Direction = GetParam().Direction, .X = alice.X, .Y = alice.Y });
        auto refused = RecordsOf<TSmMove>(alice.Client->Drain(), SM_SETPOSITION);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].Id, alice.Id);
        EXPECT_EQ(refused[0].X, alice.X);
        EXPECT_EQ(refused[0].Y, alice.Y);
        EXPECT_EQ(Server->ClientCount(), 1u) << "a refused step is no fault";
    }

    // The monster stands two cells from the start in direction 0, so one step leads up to it. A
    // wall bars direction 2 at once, so the way to the chest goes round it: 4, 2, 2, 0. The last
    // row walks to the map's bottom row: with a side of 60 and a start row of 20 it would take 60
    // - 20 - 1 = 39 steps to reach row 59, and the next step leaves the map.
    INSTANTIATE_TEST_SUITE_P(DemoServer, RefusedStep,
        testing::Values(TRefusedStep { "IntoAWall", 2 }, TRefusedStep { "OntoTheMonster", 0, { 0 } },
            TRefusedStep { "OntoTheChest", 2, { 4, 2, 2, 0 } },
            TRefusedStep {
                "OffTheMap", 4, std::vector<uint16_t>(TTestMap::kSide - TTestMap::kStartY - 1, 4) }),
        RowName {});

    TEST_F(DemoServerFixture, StepBeforeTheCheckReplyIsRefused)
    {
        // Logs on by hand instead of calling Enter, because the test has to stop between the
        // server's check message and the client's reply to it.
        auto client = Connect();
        LogOn(*client, "alice", "secret-word");
        client->Expect(1);
        Create(*client, "Alice");
        client->Send(TCmSelectChar { .Name = "Alice" });
        ASSERT_FALSE(client->WaitFor(SM_CHECK).empty());
        // The step itself would be fine, a walkable direction from the right cell, so the refusal
        // can come only from the missing reply.
        client->Send(TCmMove { .Direction = 4, .X = TTestMap::kStartX, .Y = TTestMap::kStartY });
        EXPECT_FALSE(client->WaitFor(SM_SETPOSITION).empty());
    }

    TEST_F(DemoServerFixture, TwoPlayersSeeEachOtherArriveWalkTurnAndLeave)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        // Packs a cell into one number to compare both coordinates at once: (12, 5) becomes 1205.
        // Distinct cells give distinct numbers as long as Y stays below 100.
        EXPECT_NE(bob.X * 100 + bob.Y, alice.X * 100 + alice.Y) << "the newcomer gets a free cell";
        auto seen = ShownIds(bob.Arrival);
        EXPECT_NE(std::find(seen.begin(), seen.end(), alice.Id), seen.end()) << "Bob sees Alice";
        auto aliceSaw = alice.Client->Drain();
        // Compares the whole list, so Alice must be shown Bob once and nothing else again.
        EXPECT_EQ(ShownIds(aliceSaw), std::vector { bob.Id }) << "Alice sees Bob arrive";
        EXPECT_EQ(RecordsOf<TSmText1>(aliceSaw, SM_NOTICE).size(), 1u) << "with a notice";

        Step(bob, 4);
        // Alice reads from another connection than Bob writes to. Settling Bob's first gives the
        // server the chance to handle his step before her messages are collected.
        bob.Client->Settle();
        auto moves = RecordsOf<TSmMove>(alice.Client->Drain(), SM_MOVE);
        ASSERT_EQ(moves.size(), 1u);
        // The record carries the cell after the step, as Step has already moved Bob's X and Y on.
        EXPECT_EQ(moves[0], (TSmMove { .Id = bob.Id, .Direction = 4, .X = bob.X, .Y = bob.Y }));
        EXPECT_FALSE(HasCode(bob.Client->Drain(), SM_MOVE)) << "the walker is not told its own step";

        bob.Client->Send(TCmWord { .Code = CM_TURN, .Value = 6 });
        bob.Client->Settle();
        auto turns = RecordsOf<TSmMove>(alice.Client->Drain(), SM_TURN);
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_EQ(turns[0].Direction, 6);

        // Destroying the client ends its connection without any farewell message; the others must
        // still be told to hide the player.
        bob.Client.reset();
        auto hidden = RecordsOf<TSmHide>(alice.Client->Drain(), SM_HIDE);
        ASSERT_EQ(hidden.size(), 1u);
        EXPECT_EQ(hidden[0].Id, bob.Id);
    }

    TEST_F(DemoServerFixture, WalkingOutOfViewHidesAndWalkingBackShowsAgain)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        alice.Client->Drain();
        std::vector<TMessage> bobSaw;
        // Bob walks until he is the view range plus one row away, the first distance that is out
        // of view. With a range of 10 that is 11 rows.
        while (bob.Y < alice.Y + TServerWorld::kViewRange + 1) {
            Step(bob, 4);
            auto got = bob.Client->Drain();
            // His messages are gathered on the way, since Alice and the chest may go out of view
            // at different steps.
            bobSaw.insert(bobSaw.end(), got.begin(), got.end());
        }
        auto aliceSaw = alice.Client->Drain();
        // Alice has not moved, so Bob is the one thing that leaves her view. Bob himself loses
        // sight of other things too, which is why his list is searched and not compared.
        EXPECT_EQ(RecordsOf<TSmHide>(aliceSaw, SM_HIDE), std::vector { TSmHide { .Id = bob.Id } });
        auto bobHid = RecordsOf<TSmHide>(bobSaw, SM_HIDE);
        EXPECT_NE(std::find(bobHid.begin(), bobHid.end(), TSmHide { .Id = alice.Id }), bobHid.end());
        EXPECT_TRUE(HasCode(bobSaw, SM_HIDEDYNAMICOBJECT)) << "the chest went out of view too";

        // One step back makes the distance exactly the view range, which must count as in view.
        Step(bob, 0);
        auto back = ShownIds(bob.Client->Drain());
        EXPECT_NE(std::find(back.begin(), back.end(), alice.Id), back.end());
        EXPECT_EQ(ShownIds(alice.Client->Drain()), std::vector { bob.Id });
    }

    // ---- Chat ---------------------------------------------------------------------------------------

    TEST_F(DemoServerFixture, SpeechShoutsWhispersAndCaptureReachWhomTheyShould)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        alice.Client->Drain();

        alice.Client->Send(TCmText { .Code = CM_SAY, .Text = "hello\rthere" });
        // Plain speech is sent with the speaker's name and a colon in front, and the carriage
        // return turned into a space. The speaker gets the same record as the listeners.
        TSmSayUser said { .Code = SM_SAYUSER, .Id = alice.Id, .Text = "Alice:hello there" };
        EXPECT_EQ(RecordsOf<TSmSayUser>(bob.Client->Drain(), SM_SAYUSER), std::vector { said })
            << "a carriage return cannot start a line of its own";
        EXPECT_EQ(RecordsOf<TSmSayUser>(alice.Client->Drain(), SM_SAYUSER), std::vector { said });

        // A leading exclamation mark makes a shout: the mark is taken off and the name put in
        // brackets. It arrives as a plain line of text and not as speech tied to a player's id.
        alice.Client->Send(TCmText { .Code = CM_SAY, .Text = "!everyone" });
        EXPECT_EQ(SaidTexts(bob.Client->Drain()), std::vector<std::string> { "[Alice] everyone" });
        EXPECT_EQ(SaidTexts(alice.Client->Drain()), std::vector<std::string> { "[Alice] everyone" });

        // The command word is in Big5, the encoding of the client's texts. The first word after it
        // is the receiver and the rest is the message, so the second "bob" stays part of the text.
        alice.Client->Send(TCmText { .Code = CM_SAY, .Text = "@紙條"_big5 + " bob psst, bob" });
        auto whispered = RecordsOf<TSmWhisper>(bob.Client->Drain(), SM_WHISPER);
        ASSERT_EQ(whispered.size(), 1u) << "names match without regard to case";
        EXPECT_EQ(whispered[0].Text, "Alice\" psst, bob");
        auto echo = RecordsOf<TSmWhisper>(alice.Client->Drain(), SM_WHISPER);
        ASSERT_EQ(echo.size(), 1u);
        // The sender's echo carries the receiver's name as the character spells it, "Bob",
        // although "bob" was typed.
        EXPECT_EQ(echo[0].Text, "Bob> psst, bob");

        alice.Client->Send(TCmText { .Code = CM_SAY, .Text = "@紙條"_big5 + " Carol hi" });
        EXPECT_EQ(SaidTexts(alice.Client->Drain()).size(), 1u) << "the absent are reported";
        auto bobGot = bob.Client->Drain();
        // Looks for these two kinds of message alone, because speech bubbles of the NPC may reach
        // Bob at any time and would spoil a check for silence.
        EXPECT_FALSE(HasCode(bobGot, SM_SAY) || HasCode(bobGot, SM_WHISPER)) << "the NPC may talk meanwhile";

        alice.Client->Send(TCmText { .Code = CM_SAY, .Text = "@Capture" });
        EXPECT_EQ(RecordsOf<TSmText1>(alice.Client->Drain(), SM_SCREENCAPTURE).size(), 1u);
        // The order to capture the screen goes to the one who typed it and must not reach other
        // players.
        EXPECT_FALSE(HasCode(bob.Client->Drain(), SM_SCREENCAPTURE));
    }

    TEST_F(DemoServerFixture, SpeechIsHeardOnlyInView)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        // Takes Bob one row beyond the view range, as in the test on walking out of view.
        while (bob.Y < alice.Y + TServerWorld::kViewRange + 1)
            Step(bob, 4);
        bob.Client->Drain();
        alice.Client->Send(TCmText { .Code = CM_SAY, .Text = "anyone?" });
        // The speaker still hears itself, which proves that the line was said and that Bob's
        // silence comes from the distance.
        EXPECT_EQ(RecordsOf<TSmSayUser>(alice.Client->Drain(), SM_SAYUSER).size(), 1u);
        EXPECT_FALSE(HasCode(bob.Client->Drain(), SM_SAYUSER));
    }

    // ---- Combat -------------------------------------------------------------------------------------

    TEST_F(DemoServerFixture, HandAttacksKillTheMonsterWhichLiesThenComesBack)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        uint32_t monster = MonsterId(alice);
        // The monster starts two cells away; after this step Alice stands beside it and can hit it
        // by hand.
        Step(alice, 0);
        alice.Client->Drain();
        bob.Client->Drain();
        std::vector<TMessage> seen;
        for (int hit = 0; hit < 3; ++hit) {
            alice.Client->Send(TCmHit { .Direction = 0, .TargetId = monster });
            auto got = alice.Client->Drain();
            seen.insert(seen.end(), got.begin(), got.end());
        }
        std::vector<uint8_t> percents;
        // Life bars of other creatures may come among the messages, Alice's own if the monster
        // strikes back, so the monster's are picked out by id.
        for (const TSmStructed& bar : RecordsOf<TSmStructed>(seen, SM_STRUCTED))
            if (bar.Id == monster)
                percents.push_back(bar.Percent);
        // Each blow takes a third of the monster's life and the percentage is rounded down: two
        // thirds left give 66, one third gives 33, and the third blow leaves 0.
        EXPECT_EQ(percents, (std::vector<uint8_t> { 66, 33, 0 }));
        auto dead = RecordsOf<TSmChangeFeature>(seen, SM_CHANGEFEATURE);
        // Three blows but one change of look: the monster's look is sent anew when it dies and not
        // at each hit.
        ASSERT_EQ(dead.size(), 1u);
        EXPECT_EQ(dead[0].Id, monster);
        EXPECT_EQ(dead[0].Feature.State, TFeature::kStateDead);
        EXPECT_TRUE(HasCode(seen, SM_EFFECT));
        EXPECT_TRUE(HasCode(seen, SM_SOUNDEFFECT));
        auto bobSaw = bob.Client->Drain();
        // at() throws if the list is empty, which fails the test at this point instead of reading
        // past the end.
        EXPECT_EQ(RecordsOf<TSmAction>(bobSaw, SM_ACTION).at(0).Id, alice.Id) << "others see the attack";
        EXPECT_EQ(RecordsOf<TSmChangeFeature>(bobSaw, SM_CHANGEFEATURE).size(), 1u);

        // The corpse is still lying there, as the test clock has not moved since the last blow;
        // hitting it must change nothing.
        alice.Client->Send(TCmHit { .Direction = 0, .TargetId = monster });
        EXPECT_FALSE(HasCode(alice.Client->Drain(), SM_STRUCTED)) << "the dead are not hit";
        // The time runs on the test clock, so the waits for corpse and return cost no real time.
        // The two follow each other: first the corpse is hidden, then the monster comes back.
        Clock.AdvanceMilliseconds(TServerWorld::kCorpseMs);
        EXPECT_EQ(
            RecordsOf<TSmHide>(alice.Client->Drain(), SM_HIDE), std::vector { TSmHide { .Id = monster } });
        Step(alice, 4);
        Clock.AdvanceMilliseconds(TServerWorld::kRespawnMs);
        auto back = RecordsOf<TSmShow>(alice.Client->Drain(), SM_SHOW);
        ASSERT_EQ(back.size(), 1u);
        // It returns under its old id and in its old row, alive, so a client or a test may go on
        // using the id it knows.
        EXPECT_EQ(back[0].Id, monster);
        EXPECT_EQ(back[0].Feature.State, 0);
        EXPECT_EQ(back[0].Y, TTestMap::kMonsterY);
    }

    TEST_F(DemoServerFixture, AnAttackedMonsterFightsBackAndLifeFalls)
    {
        TPlayer alice = Enter("Alice");
        uint32_t monster = MonsterId(alice);
        Step(alice, 0);
        alice.Client->Send(TCmHit { .Direction = 0, .TargetId = monster });
        // Throws away the answers to Alice's own blow, so that what follows can come from the
        // monster alone.
        alice.Client->Drain();
        Clock.AdvanceMilliseconds(2000);
        auto got = alice.Client->Drain();
        auto life = RecordsOf<TSmAttribLife>(got, SM_ATTRIBLIFE);
        // Two seconds hold exactly one blow by the monster. The fainting test advances in the same
        // steps and so sees one blow at a time.
        ASSERT_EQ(life.size(), 1u);
        EXPECT_LT(life[0].Life, RecordsOf<TSmAttribBase>(alice.Arrival, SM_ATTRIBBASE).at(0).LifeMax);
        EXPECT_EQ(RecordsOf<TSmAction>(got, SM_ACTION).at(0).Id, monster);
    }

    TEST_F(DemoServerFixture, APlayerWhoseLifeRunsOutFaintsAndStandsUpLater)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        Step(alice, 0);
        // A single hit is enough to start the fight; Alice does nothing more and lets the monster
        // win.
        alice.Client->Send(TCmHit { .Direction = 0, .TargetId = MonsterId(alice) });
        // Tells whether the messages show Alice's look changing to a given state: dead when she
        // faints, 0 when she stands up again. It takes the messages as an argument because Bob's
        // view is checked with it as well.
        auto fainted = [&](const std::vector<TMessage>& messages, uint8_t state) {
            auto changes = RecordsOf<TSmChangeFeature>(messages, SM_CHANGEFEATURE);
            return std::any_of(changes.begin(), changes.end(), [&](const TSmChangeFeature& change) {
                return change.Id == alice.Id && change.Feature.State == state;
            });
        };
        std::vector<TMessage> seen;
        // The bound of 25 rounds, 50 seconds on the test clock, keeps the test from running
        // forever if her life never falls to zero; the assertion after the loop reports that case.
        for (int i = 0; i < 25 && !fainted(seen, TFeature::kStateDead); ++i) {
            Clock.AdvanceMilliseconds(2000);
            auto got = alice.Client->Drain();
            seen.insert(seen.end(), got.begin(), got.end());
        }
        ASSERT_TRUE(fainted(seen, TFeature::kStateDead));
        // The last life message must say 0, so the client's life bar agrees with the fallen
        // figure.
        EXPECT_EQ(RecordsOf<TSmAttribLife>(seen, SM_ATTRIBLIFE).back().Life, 0);
        EXPECT_TRUE(fainted(bob.Client->Drain(), TFeature::kStateDead)) << "others see it fall";
        Step(alice, 4);
        EXPECT_TRUE(HasCode(alice.Client->Drain(), SM_SETPOSITION)) << "no walking while fainted";

        Clock.AdvanceMilliseconds(TServerWorld::kFaintMs);
        auto woke = alice.Client->Drain();
        EXPECT_TRUE(fainted(woke, 0));
        auto life = RecordsOf<TSmAttribLife>(woke, SM_ATTRIBLIFE);
        // The single record is the life given back on waking. A monster that kept striking would
        // have added further ones.
        ASSERT_EQ(life.size(), 1u) << "the monster let go";
        EXPECT_GT(life[0].Life, 0);
        EXPECT_TRUE(fainted(bob.Client->Drain(), 0));
    }

    TEST_F(DemoServerFixture, ASpellFliesFromAfarCostsMagicAndABluePotionRestoresIt)
    {
        TPlayer alice = Enter("Alice");
        uint32_t monster = MonsterId(alice);
        // First shows that the distance is too great for a hand, so that the same message
        // succeeding later is due to the chosen spell.
        alice.Client->Send(TCmHit { .Direction = 0, .TargetId = monster });
        EXPECT_FALSE(HasCode(alice.Client->Drain(), SM_STRUCTED)) << "a hand does not reach two cells";

        alice.Client->Send(TCmClick { .Code = CM_DBLCLICK, .Window = 5, .Value = 1 });
        auto chosen = alice.Client->Drain();
        // Choosing an art sends the list of names again with the chosen one in front, in Big5 like
        // all texts for the client.
        auto names = RecordsOf<TSmText1>(chosen, SM_USEDMAGICNAMES);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].Text.starts_with("火球術"_big5)) << "the chosen art comes first";
        EXPECT_TRUE(HasCode(chosen, SM_USEDMAGIC));

        // Word for word the same attack as before. The server itself remembers the chosen art, and
        // the message does not name it.
        alice.Client->Send(TCmHit { .Direction = 0, .TargetId = monster });
        auto cast = alice.Client->Drain();
        auto magic = RecordsOf<TSmMovingMagic>(cast, SM_MOVINGMAGIC);
        ASSERT_EQ(magic.size(), 1u);
        EXPECT_EQ(magic[0].SourceId, alice.Id);
        EXPECT_EQ(magic[0].TargetId, monster);
        EXPECT_EQ(magic[0].Image, 1) << "y1.brv";
        EXPECT_NE(magic[0].HitEffect, 0);
        auto spent = RecordsOf<TSmAttribBase>(cast, SM_ATTRIBBASE);
        ASSERT_EQ(spent.size(), 1u);
        EXPECT_LT(spent[0].Magic, spent[0].MagicMax);
        // The spell takes half of the monster's life where a blow by hand takes a third.
        EXPECT_EQ(RecordsOf<TSmStructed>(cast, SM_STRUCTED).at(0).Percent, 50);

        alice.Client->Send(TCmClick { .Code = CM_DBLCLICK, .Window = 1, .Value = 1 });
        auto used = alice.Client->Drain();
        auto slot = RecordsOf<TSmHaveItem>(used, SM_HAVEITEM);
        ASSERT_EQ(slot.size(), 1u);
        // The value 1 is the slot of the blue potions. The server answers with the slot's new
        // state: two were there and one is left.
        EXPECT_EQ(slot[0].Count, 1) << "one of two blue potions used";
        // The potion brings magic back to its full value and not beyond it, although just one
        // spell was spent.
        EXPECT_EQ(RecordsOf<TSmAttribBase>(used, SM_ATTRIBBASE).at(0).Magic, spent[0].MagicMax);
        EXPECT_TRUE(HasCode(used, SM_EFFECT));

        // Slot 0 holds the red potions. Alice's life is still full, as the clock has not moved and
        // the monster had no turn, so the potion must not be wasted; one line of text tells her
        // why nothing happened.
        alice.Client->Send(TCmClick { .Code = CM_DBLCLICK, .Window = 1, .Value = 0 });
        auto refused = alice.Client->Drain();
        EXPECT_FALSE(HasCode(refused, SM_HAVEITEM)) << "a red potion at full life is kept";
        EXPECT_EQ(SaidTexts(refused).size(), 1u);
    }

    // ---- Items and the chest ------------------------------------------------------------------------

    TEST_F(DemoServerFixture, PickingUpPutsTheItemInTheInventoryAndItReturnsLater)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        uint32_t bread = 0, ring = 0;
        // Two items lie in view. The conditional picks the variable to assign by the item's row:
        // the one in the bread's row is the bread, the other the ring.
        for (const TSmShowItem& item : RecordsOf<TSmShowItem>(alice.Arrival, SM_SHOWITEM))
            (item.Y == TTestMap::kBreadY ? bread : ring) = item.Id;
        alice.Client->Send(TCmClick { .Code = CM_CLICK, .Window = 3, .Id = ring });
        auto far = alice.Client->Drain();
        EXPECT_FALSE(HasCode(far, SM_HAVEITEM)) << "the ring lies ten cells away";
        EXPECT_EQ(SaidTexts(far).size(), 1u);

        alice.Client->Send(TCmClick { .Code = CM_CLICK, .Window = 3, .Id = bread });
        auto picked = alice.Client->Drain();
        auto slots = RecordsOf<TSmHaveItem>(picked, SM_HAVEITEM);
        ASSERT_EQ(slots.size(), 1u);
        // Slots count from 0, and 0 to 2 are taken from the start.
        EXPECT_EQ(slots[0].Slot, 3) << "the first empty slot after the potions and the coins";
        EXPECT_EQ(slots[0].Name, DemoItems()[2].Name);
        EXPECT_EQ(slots[0].Count, 1);
        // Items are hidden by the same record as creatures but under another code, so the code has
        // to be given here for the comparison to hold.
        EXPECT_EQ(RecordsOf<TSmHide>(picked, SM_HIDEITEM),
            (std::vector { TSmHide { .Code = SM_HIDEITEM, .Id = bread } }));
        EXPECT_EQ(RecordsOf<TSmHide>(bob.Client->Drain(), SM_HIDEITEM).size(), 1u) << "gone for everyone";

        // Window 3 is the world and window 1 the inventory, so this drag is another way to pick
        // up. Bob tries it while the bread is gone, with an id that was valid a moment ago.
        bob.Client->Send(TCmDragDrop { .SourceWindow = 3, .TargetWindow = 1, .SourceId = bread });
        EXPECT_FALSE(HasCode(bob.Client->Drain(), SM_HAVEITEM)) << "taken once only";

        Clock.AdvanceMilliseconds(TServerWorld::kItemReturnMs);
        // The bread comes back under the same id, which is why the drag below can use the old one.
        EXPECT_EQ(OnlyId<TSmShowItem>(alice.Client->Drain(), SM_SHOWITEM), bread);
        alice.Client->Send(TCmDragDrop { .SourceWindow = 3, .TargetWindow = 1, .SourceId = bread });
        auto stacked = RecordsOf<TSmHaveItem>(alice.Client->Drain(), SM_HAVEITEM);
        ASSERT_EQ(stacked.size(), 1u) << "a drag picks up too";
        EXPECT_EQ(stacked[0].Slot, 3);
        // One from the first time and one now; the second piece opens no new slot.
        EXPECT_EQ(stacked[0].Count, 2) << "onto the stack of the same kind";
    }

    TEST_F(DemoServerFixture, ClickingTheChestOpensAndShutsIt)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        uint32_t chest = OnlyId<TSmShowDynamicObject>(alice.Arrival, SM_SHOWDYNAMICOBJECT);
        bob.Client->Drain();
        // The chest's state is told by its last frame: 3 when the first click opens it, 0 when the
        // second shuts it. Bob, who did not click, must be told both.
        for (uint16_t last : { 3, 0 }) {
            alice.Client->Send(TCmClick { .Code = CM_CLICK, .Window = 3, .Id = chest });
            alice.Client->Settle();
            auto states = RecordsOf<TSmChangeState>(bob.Client->Drain(), SM_CHANGESTATE);
            ASSERT_EQ(states.size(), 1u);
            EXPECT_EQ(states[0].Id, chest);
            EXPECT_EQ(states[0].LastFrame, last);
        }
    }

    // ---- The world's timer --------------------------------------------------------------------------

    TEST_F(DemoServerFixture, NpcsTalkAndTheWeatherComesAndGoes)
    {
        TPlayer alice = Enter("Alice");
        std::vector<TMessage> seen;
        // Twenty pauses give the creatures many turns, enough for the NPC to speak at least once
        // and for a wandering creature to show itself.
        for (int i = 0; i < 20; ++i) {
            Clock.AdvanceMilliseconds(TServerWorld::kCreaturePauseMs);
            auto got = alice.Client->Drain();
            seen.insert(seen.end(), got.begin(), got.end());
        }
        auto bubbles = RecordsOf<TSmSayUser>(seen, SM_SAYBUBBLE);
        ASSERT_FALSE(bubbles.empty());
        EXPECT_EQ(bubbles[0].Text, "Welcome");
        EXPECT_FALSE(HasCode(seen, SM_MOVE)) << "nothing here wanders";

        Clock.AdvanceMilliseconds(TServerWorld::kWeatherPauseMs);
        auto weather = RecordsOf<TSmWeather>(alice.Client->Drain(), SM_WEATHER);
        ASSERT_EQ(weather.size(), 1u);
        // The message counts in hundredths of a second while the server's constant is in
        // milliseconds: 30000 ms would be sent as 3000.
        EXPECT_EQ(weather[0].Duration, static_cast<int32_t>(TServerWorld::kWeatherMs / 10));
        TPlayer bob = Enter("Bob");
        auto late = RecordsOf<TSmWeather>(bob.Arrival, SM_WEATHER);
        ASSERT_EQ(late.size(), 1u) << "a newcomer gets the shower still falling";
        // Bob is sent the time that is left and not the full length, so his value may be smaller
        // than Alice's but never greater.
        EXPECT_LE(late[0].Duration, weather[0].Duration);
        EXPECT_EQ(late[0].Kind, weather[0].Kind);
    }

    TEST_F(DemoServerFixture, MonstersWanderWithinTheirRoamAndThoseInViewSeeIt)
    {
        TPlayer alice = Enter("Alice");
        std::vector<TMessage> seen;
        // Alice stops where the bat stays within the view range of her row even at the far end of
        // its roam. With the bat's home in row 50, a range of 10 and a roam of 3, she stops in row
        // 43; the bat gets no further than row 53, ten rows away.
        while (alice.Y < TTestMap::kBatY - TServerWorld::kViewRange + TTestMap::kBatRoam) {
            Step(alice, 4);
            auto got = alice.Client->Drain();
            seen.insert(seen.end(), got.begin(), got.end());
        }
        uint32_t bat = 0;
        for (const TSmShow& show : RecordsOf<TSmShow>(seen, SM_SHOW))
            if (show.Name == "Bat")
                bat = show.Id;
        ASSERT_NE(bat, 0u) << "the bat came into view";
        // Forgets what was seen on the way, so the moves checked below all happen while Alice
        // stands still.
        seen.clear();
        for (int i = 0; i < 20; ++i) {
            Clock.AdvanceMilliseconds(TServerWorld::kCreaturePauseMs);
            auto got = alice.Client->Drain();
            seen.insert(seen.end(), got.begin(), got.end());
        }
        auto moves = RecordsOf<TSmMove>(seen, SM_MOVE);
        ASSERT_FALSE(moves.empty());
        for (const TSmMove& move : moves) {
            // No other creature in view may move, so a move under another id is a failure too.
            EXPECT_EQ(move.Id, bat);
            // The roam is a square round the bat's home: each coordinate is bounded by itself.
            EXPECT_LE(std::abs(move.X - TTestMap::kBatX), TTestMap::kBatRoam);
            EXPECT_LE(std::abs(move.Y - TTestMap::kBatY), TTestMap::kBatRoam);
        }
    }

    // Bob sends 300 random messages that are well formed but mostly make no sense, such as unknown
    // ids, odd windows and wrong cells. The server has to ignore or refuse them without dropping
    // him, and Alice must be able to play on afterwards.
    TEST_F(DemoServerFixture, RandomSoundActionsHarmNeitherTheServerNorTheOthers)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        // Begins with both players and two ids that stand at the ends of the range; the loop adds
        // everything Alice was shown, so real and useless targets are mixed.
        std::vector<uint32_t> ids { 0, alice.Id, bob.Id, 0xFFFFFFFFu };
        for (const TMessage& message : alice.Arrival)
            if (message.at(0) == SM_SHOW || message.at(0) == SM_SHOWITEM
                || message.at(0) == SM_SHOWDYNAMICOBJECT)
                ids.push_back(TMessageReader(message).Int<uint32_t>(1));
        // A fixed seed makes each run send the same messages, so a failure can be repeated.
        std::mt19937 random(7);
        auto pick = [&](uint32_t below) { return static_cast<uint32_t>(random() % below); };
        auto anyId = [&] { return ids[pick(static_cast<uint32_t>(ids.size()))]; };
        // One value in four is any 16-bit number, the others lie between 0 and 39, so that cells,
        // slots and directions near the real ones come up often. The next function does the same
        // for windows, with 0 to 7 as the usual range.
        auto word = [&] { return static_cast<uint16_t>(pick(4) == 0 ? random() : pick(40)); };
        auto window = [&] { return static_cast<uint8_t>(pick(4) == 0 ? random() : pick(8)); };
        for (int i = 0; i < 300; ++i) {
            TClientRecord record;
            switch (pick(7)) {
            case 0:
                // The direction stays within 0 to 7, here and in the move below, because any other
                // value there breaks the rules and gets the client dropped, as the BadPlay rows
                // show.
                record = TCmWord { .Code = CM_TURN, .Value = static_cast<uint16_t>(pick(8)) };
                break;
            case 1: {
                // Mostly from a wrong cell, which is refused without harm.
                record = TCmMove { .Direction = static_cast<uint16_t>(pick(8)), .X = word(), .Y = word() };
                break;
            }
            case 2:
                record = TCmHit { .Direction = word(), .TargetId = anyId(), .X = word(), .Y = word() };
                break;
            // Two of the seven cases lead here, so clicks come twice as often as the other kinds.
            case 3:
            case 4: {
                const uint8_t codes[] = { CM_CLICK, CM_DBLCLICK, CM_MOUSEDOWN };
                record = TCmClick { .Code = codes[pick(3)],
                    .Window = window(),
                    .Shift = window(),
                    .Id = anyId(),
                    .Value = word(),
                    .X = word(),
                    .Y = word() };
                break;
            }
            case 5:
                record = TCmDragDrop { .SourceWindow = window(),
                    .TargetWindow = window(),
                    .SourceId = anyId(),
                    .TargetId = anyId(),
                    .SourceSlot = word(),
                    .TargetSlot = word() };
                break;
            default: {
                std::string text(pick(250), ' ');
                for (char& c : text)
                    c = static_cast<char>(random());
                // Up to 249 random bytes, which need not be valid text. One in three gets an "@"
                // in front and so goes the way of the typed commands.
                record = TCmText { .Code = CM_SAY, .Text = (pick(3) == 0 ? "@" : "") + text };
                break;
            }
            }
            bob.Client->Send(record);
            if (i % 20 == 0)
                bob.Client->Drain();
        }
        bob.Client->Drain();
        EXPECT_EQ(Server->ClientCount(), 2u) << "sound messages never drop a client";
        alice.Client->Drain();
        Step(alice, 6);
        alice.Client->Send(TCmText { .Code = CM_SAY, .Text = "fine" });
        EXPECT_EQ(RecordsOf<TSmSayUser>(alice.Client->Drain(), SM_SAYUSER).size(), 1u);
    }

    // ---- Clients that break the rules ---------------------------------------------------------------

    struct TBadPlay {
        // Names the test row, so it has to be unique within the table.
        std::string Name;
        /// Sends the offending message; the client's own sending rules number and stamp it.
        std::function<void(TTestClient&, const TPlayer&)> Send;
        // A part of the text the server must log when it drops the client; it shows that the
        // client was dropped for this fault and not for another.
        std::string_view Reason;
    };

    struct BadPlay : DemoServerFixture, testing::WithParamInterface<TBadPlay> { };

    // Mallory breaks one rule and Alice is the witness. She must see Mallory vanish as if the
    // player had left, and still be able to walk and speak. Each row of the table supplies the
    // offending message and the reason that has to appear in the log.
    TEST_P(BadPlay, DropsThatClientWhileTheOtherPlaysOn)
    {
        TPlayer alice = Enter("Alice");
        TPlayer mallory = Enter("Mallory");
        alice.Client->Drain();
        GetParam().Send(*mallory.Client, mallory);
        EXPECT_TRUE(mallory.Client->WaitForClose());
        EXPECT_TRUE(Logged(GetParam().Reason)) << GetParam().Reason;
        EXPECT_EQ(
            RecordsOf<TSmHide>(alice.Client->Drain(), SM_HIDE), std::vector { TSmHide { .Id = mallory.Id } });

        Step(alice, 4);
        alice.Client->Send(TCmText { .Code = CM_SAY, .Text = "still here" });
        auto after = alice.Client->Drain();
        EXPECT_FALSE(HasCode(after, SM_SETPOSITION));
        EXPECT_EQ(RecordsOf<TSmSayUser>(after, SM_SAYUSER).size(), 1u);
        EXPECT_EQ(Server->ClientCount(), 1u);
    }

    /// The frame of a message as the `ahead`-th packet after those the client's sending rules sent.
    std::vector<uint8_t> RawFrame(TTestClient& client, const std::vector<uint8_t>& message, int32_t ahead = 0)
    {
        // Inside the frame the message is preceded by its length in 16 bits.
        TByteWriter payload;
        payload.U16(static_cast<uint16_t>(message.size()));
        payload.Bytes(message);
        std::array<uint8_t, kMaxFrameSize> frame {};
        // Reads the client's sequence number but does not move it on. Several frames built in a
        // row would all get the same number, so the caller has to count them with `ahead`.
        auto size = EncodeFrame(DefaultProtocolSettings().Alphabet, client.Rules().SequenceNumber() + ahead,
            0, 0, payload.Data(), frame);
        // The buffer has the greatest size a frame can have; only the bytes the encoder filled are
        // sent.
        return std::vector<uint8_t>(frame.begin(), frame.begin() + *size);
    }

    /// Raw bytes as the client's sending rules would frame them as the next packet.
    void SendRawMessage(TTestClient& client, const std::vector<uint8_t>& message)
    {
        // Goes past the client's own sending rules, which would otherwise stamp the message; its
        // bytes reach the server exactly as the test wrote them.
        client.SendRaw(RawFrame(client, message));
    }

    // Most rows send a message whose length does not fit its content. Some cut off or add one
    // byte. Others state a text length, low byte first, that differs from what follows: 200, 0
    // announces 200 bytes where "hi" has two. The frame around them is correct, so the fault must
    // be found when the message itself is read. The rows on directions use the client's normal
    // sending, so their value alone is wrong.
    INSTANTIATE_TEST_SUITE_P(DemoServer, BadPlay,
        testing::Values(TBadPlay { "WrongCheckField",
                            [](TTestClient& client, const TPlayer& me) {
                                // The check field is set by hand and sent raw, since normal
                                // sending would put the right stamp over it.
                                auto move = BuildClientMessage(
                                    TCmMove { .Direction = 4, .X = me.X, .Y = me.Y, .Check = 1 });
                                SendRawMessage(client, move);
                            },
                            "wrong check field" },
            TBadPlay { "ShortMove",
                [](TTestClient& client, const TPlayer&) {
                    SendRawMessage(client, { CM_MOVE, 4, 0 });
                },
                "wrong size" },
            TBadPlay { "SayLengthBeyondTheMessage",
                [](TTestClient& client, const TPlayer&) {
                    SendRawMessage(client, { CM_SAY, 200, 0, 'h', 'i' });
                },
                "wrong size" },
            TBadPlay { "ShortWindowAnswer",
                [](TTestClient& client, const TPlayer&) {
                    auto answer = BuildClientMessage(TCmWindowConfirm { .Kind = 9, .Answer = 1 });
                    answer.pop_back();
                    SendRawMessage(client, answer);
                },
                "wrong size" },
            TBadPlay { "LongPasswordAnswer",
                [](TTestClient& client, const TPlayer&) {
                    auto answer = BuildClientMessage(TCmPassword { .Password = "12345678", .Kind = 1 });
                    answer.push_back(0);
                    SendRawMessage(client, answer);
                },
                "wrong size" },
            TBadPlay { "ShortConfirmAnswer",
                [](TTestClient& client, const TPlayer&) {
                    auto answer = BuildClientMessage(TCmConfirmAnswer1 { .Text1 = "1", .Text2 = "demo" });
                    answer.pop_back();
                    SendRawMessage(client, answer);
                },
                "wrong size" },
            TBadPlay { "ConfirmWordBeyondTheMessage",
                [](TTestClient& client, const TPlayer&) {
                    SendRawMessage(client, { CM_CONFIRMANSWER6, 5, 0, 'y', 'e', 's' });
                },
                "wrong size" },
            TBadPlay { "InputAnswerWithBytesAfterItsWord",
                [](TTestClient& client, const TPlayer&) {
                    // The text length says 1, but two letters follow; bytes left over are as wrong
                    // as missing ones.
                    SendRawMessage(client, { CM_INPUTANSWER1, 1, 0, 'a', 'b' });
                },
                "wrong size" },
            TBadPlay { "InputAnswerShorterThanItsValue",
                [](TTestClient& client, const TPlayer&) {
                    SendRawMessage(client, { CM_INPUTANSWER2, 1, 0, 0, 0, 0 });
                },
                "wrong size" },
            TBadPlay { "CommandWordBeyondTheMessage",
                [](TTestClient& client, const TPlayer&) {
                    SendRawMessage(client, { CM_COMMAND, 9, 0, 'o', 'p', 'e', 'n' });
                },
                "wrong size" },
            TBadPlay { "NpcCommandWithBytesAfterItsWord",
                [](TTestClient& client, const TPlayer&) {
                    SendRawMessage(client, { CM_NPCCOMMAND, 1, 0, 'a', 'b' });
                },
                "wrong size" },
            TBadPlay { "ShortSkillWindowRequest",
                [](TTestClient& client, const TPlayer&) {
                    SendRawMessage(client, { CM_SKILLWINDOW, 1 });
                },
                "wrong size" },
            TBadPlay { "LongMakeButton",
                [](TTestClient& client, const TPlayer&) {
                    SendRawMessage(client, { CM_SKILLMAKE, 0, 0, 0 });
                },
                "wrong size" },
            TBadPlay { "ShortSecondMakeButton",
                [](TTestClient& client, const TPlayer&) { SendRawMessage(client, { CM_SKILLMAKE2 }); },
                "wrong size" },
            TBadPlay { "ShortRecipeChoice",
                [](TTestClient& client, const TPlayer&) {
                    auto choice = BuildClientMessage(TCmMakeItem { .Slots = { 3 }, .Counts = { 1 } });
                    choice.pop_back();
                    SendRawMessage(client, choice);
                },
                "wrong size" },
            TBadPlay { "LongRecipeChoice",
                [](TTestClient& client, const TPlayer&) {
                    auto choice = BuildClientMessage(TCmMakeItem { .Slots = { 3 }, .Counts = { 1 } });
                    choice.push_back(0);
                    SendRawMessage(client, choice);
                },
                "wrong size" },
            TBadPlay { "TurnToNoDirection",
                [](TTestClient& client, const TPlayer&) {
                    client.Send(TCmWord { .Code = CM_TURN, .Value = 9 });
                },
                "no direction" },
            TBadPlay { "StepInNoDirection",
                [](TTestClient& client, const TPlayer& me) {
                    // Directions run from 0 to 7, so 8 is the first value that is none. The cell
                    // is right, which leaves the direction as the one fault.
                    client.Send(TCmMove { .Direction = 8, .X = me.X, .Y = me.Y });
                },
                "no direction" },
            TBadPlay { "StrayBytes",
                [](TTestClient& client, const TPlayer&) {
                    // The escape \x02 ends before the g, as g is no hexadecimal digit, so the text
                    // is two control bytes followed by "garbage". It is sent without any frame
                    // around it.
                    std::string junk = "\x01\x02garbage";
                    client.SendRaw(std::span(reinterpret_cast<const uint8_t*>(junk.data()), junk.size()));
                },
                "outside a frame" }),
        RowName {});

    TEST_F(DemoServerFixture, AFloodOfActionsIsCutToTheBudgetAndHarmsNoOne)
    {
        TPlayer alice = Enter("Alice");
        TPlayer mallory = Enter("Mallory");
        alice.Client->Drain();
        std::vector<uint8_t> flood;
        for (int32_t i = 0; i < 10 * TActionBudget::kBurst; ++i) {
            // Each turn is valid by itself and each frame has its own sequence number, i places
            // ahead, so nothing but their number can be objected to.
            auto frame = RawFrame(*mallory.Client,
                BuildClientMessage(TCmWord { .Code = CM_TURN, .Value = uint16_t(i % 8) }), i);
            flood.insert(flood.end(), frame.begin(), frame.end());
        }
        // All frames leave in one piece and the test clock stands still, so the budget cannot fill
        // up again in between.
        mallory.Client->SendRaw(flood);
        mallory.Client->Settle();
        auto turns = RecordsOf<TSmMove>(alice.Client->Drain(), SM_TURN);
        // Ten times the burst was sent and exactly one burst may reach the others; the rest is
        // swallowed.
        EXPECT_EQ(turns.size(), static_cast<size_t>(TActionBudget::kBurst));
        EXPECT_EQ(Server->ClientCount(), 2u) << "a flood of sound messages is cut, not dropped";
        // The budget belongs to one client: Alice can still act although Mallory has used up hers.
        Step(alice, 4);
        EXPECT_FALSE(HasCode(alice.Client->Drain(), SM_SETPOSITION));
    }

    TEST_F(DemoServerFixture, AFloodOfStepsIsCutToTheBudgetWhileTheirChecksStayCounted)
    {
        TPlayer alice = Enter("Alice");
        TPlayer mallory = Enter("Mallory");
        alice.Client->Drain();
        // Steps back and forth, stamped as the client's sending rules do, but all at once.
        TTestClock ownClock;
        // A separate set of sending rules with its own clock, so that the stamps can be made
        // without moving the server's time, which would refill the budget.
        TSendRules stamp(ownClock, DefaultProtocolSettings().CheckTable);
        std::vector<uint8_t> flood;
        uint16_t y = mallory.Y;
        for (int32_t i = 0; i < 4 * TActionBudget::kBurst; ++i) {
            // The rules let a message through only after a minimum interval, so without this the
            // assertion below would fail at the second step.
            ownClock.AdvanceTicks(TSendRules::kMinInterval);
            uint16_t direction = i % 2 == 0 ? 4 : 0;
            auto move = BuildClientMessage(TCmMove { .Direction = direction, .X = mallory.X, .Y = y });
            ASSERT_TRUE(stamp.SendToServer(move));
            // Even steps go in direction 4, down one row, and odd ones in direction 0, back up, so
            // the claimed row switches between the start and the row below it.
            y = static_cast<uint16_t>(direction == 4 ? y + 1 : y - 1);
            auto frame = RawFrame(*mallory.Client, move, i);
            flood.insert(flood.end(), frame.begin(), frame.end());
        }
        mallory.Client->SendRaw(flood);
        auto refused = RecordsOf<TSmMove>(mallory.Client->Drain(), SM_SETPOSITION);
        // Of four bursts one is carried out and three are refused. With a burst of 20, 80 steps
        // would give 20 moves for Alice and 60 refusals for Mallory. Unlike a turn, a step over
        // the budget is answered, because the client has to be put back on its cell.
        EXPECT_EQ(refused.size(), static_cast<size_t>(3 * TActionBudget::kBurst));
        EXPECT_EQ(RecordsOf<TSmMove>(alice.Client->Drain(), SM_MOVE).size(),
            static_cast<size_t>(TActionBudget::kBurst));
        // The check of a step has to be counted even if the step is refused for the budget. If it
        // were left out, the server's count would fall behind the client's and the next check
        // would look wrong, which drops the client.
        EXPECT_EQ(Server->ClientCount(), 2u) << "every check field matched";

        // An even number of steps went through: Mallory stands where it started, and the next step,
        // once the budget has filled again, is counted right.
        Clock.AdvanceMilliseconds(TActionBudget::kRefillMs * TActionBudget::kBurst);
        ownClock.AdvanceTicks(TSendRules::kMinInterval);
        auto next = BuildClientMessage(TCmMove { .Direction = 4, .X = mallory.X, .Y = mallory.Y });
        ASSERT_TRUE(stamp.SendToServer(next));
        // The flood went past the client's own rules, so its sequence number still stands where it
        // was before; the next packet is four bursts ahead of it.
        mallory.Client->SendRaw(RawFrame(*mallory.Client, next, 4 * TActionBudget::kBurst));
        EXPECT_FALSE(HasCode(mallory.Client->Drain(), SM_SETPOSITION));
        // The refilled budget lets the step through, and it carries the right check and starts
        // from the cell the server holds. An error in any of the three would leave Alice without
        // this move.
        EXPECT_EQ(RecordsOf<TSmMove>(alice.Client->Drain(), SM_MOVE).size(), 1u);
    }

} // namespace
} // namespace kesto::test

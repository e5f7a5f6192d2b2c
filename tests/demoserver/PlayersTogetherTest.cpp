// Players together on the demo server: teams, the guild, the duel lists, a duel between two clients, and
// the energy display.
#include "tests/demoserver/DemoServerFixture.h"

#include "tools/demoserver/ServerTexts.h"
#include "tools/demoserver/ServerWorld.h"

#include <algorithm>

namespace kesto::test {
namespace {

    // Plays several clients against one demo server: a test enters players, sends typed lines,
    // hits or window answers, then drains a client and compares the decoded records. A drain takes
    // out what has arrived, so a check sees only what came since the last one, and a drain without
    // a check discards messages that would disturb the next. The order of steps therefore matters.
    // The duel tests build on a fixture that has Alice and Bob already entered, and they move the
    // clock by hand to get past the end of a duel.
    void Say(TPlayer& player, const std::string& line)
    {
        player.Client->Send(TCmText { .Code = CM_SAY, .Text = line });
    }

    std::string Big5(std::string_view utf8) { return Utf8ToBig5(utf8); }

    // Names fill the front of Members and the places behind them keep their defaults, so comparing
    // with this record also proves that no departed member is left at the end.
    TSmTeamMember Team(std::vector<std::string> names)
    {
        TSmTeamMember team;
        std::copy(names.begin(), names.end(), team.Members.begin());
        return team;
    }

    // As the tests below show, kind 20 is the ranking, 21 the players one can challenge and 22 the
    // fights. Action 0 fills the list, 1 adds a row, 2 removes one and 3 changes one.
    TSmDuelListWindow List(uint8_t kind, uint8_t action, const std::string& text)
    {
        return { .Kind = kind, .Action = action, .Text = text };
    }

    // Keeps list records of every kind in their order of arrival and skips all other messages. A
    // comparison with its result therefore also fails on an update to a list the test did not
    // expect.
    std::vector<TSmDuelListWindow> Lists(const std::vector<TMessage>& messages)
    {
        std::vector<TSmDuelListWindow> lists;
        for (const TMessage& message : messages) {
            TServerRecord record = Read(message);
            if (const auto* list = std::get_if<TSmDuelListWindow>(&record))
                lists.push_back(*list);
        }
        return lists;
    }

    // The key of the fight's row, with the challenger first. The score follows it after a colon.
    const std::string kAgainst = "Alice" + Utf8ToBig5(" 對 ") + "Bob";

    // ---- Teams and the guild ------------------------------------------------------------------------

    TEST_F(DemoServerFixture, ATeamListsItsMembersToEachOfThemAndFollowsWhoLeaves)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        TPlayer carol = Enter("Carol");
        // Typed in lower case on purpose: the player is found regardless of case, and the list
        // shows the name as entered.
        Say(alice, "@team bob");
        EXPECT_EQ(RecordsOf<TSmTeamMember>(alice.Client->Drain(), SM_TEAMMEMBER),
            std::vector { Team({ "Alice", "Bob" }) });
        auto bobGot = bob.Client->Drain();
        EXPECT_EQ(RecordsOf<TSmTeamMember>(bobGot, SM_TEAMMEMBER), std::vector { Team({ "Alice", "Bob" }) });
        EXPECT_EQ(SaidTexts(bobGot), std::vector { "Alice" + Big5(servertext::AddedToTeam) });

        // Carol has no team yet, but Bob is already in Alice's, so he cannot be pulled into a
        // second one.
        Say(carol, "@team Bob");
        EXPECT_EQ(SaidTexts(carol.Client->Drain()), std::vector { "Bob" + Big5(servertext::InOtherTeam) });
        // Any member may add others, not just Alice who began the team. Members are listed in the
        // order they joined.
        Say(bob, "@team Carol");
        EXPECT_EQ(RecordsOf<TSmTeamMember>(carol.Client->Drain(), SM_TEAMMEMBER),
            std::vector { Team({ "Alice", "Bob", "Carol" }) });
        // Drops Alice's copy of the three-name list, so that the next check finds only the list
        // sent when Bob goes.
        alice.Client->Drain();

        // Destroying the client is how a test disconnects a player. Carol moves up into Bob's
        // place, leaving no gap.
        bob.Client.reset();
        EXPECT_EQ(RecordsOf<TSmTeamMember>(alice.Client->Drain(), SM_TEAMMEMBER),
            std::vector { Team({ "Alice", "Carol" }) });
        // This leaves one member, which is no team: Alice gets a last list with only herself and
        // is told of the break-up.
        Say(carol, "@leave");
        EXPECT_EQ(SaidTexts(carol.Client->Drain()), std::vector { Big5(servertext::LeftTeam) });
        auto aliceGot = alice.Client->Drain();
        EXPECT_EQ(RecordsOf<TSmTeamMember>(aliceGot, SM_TEAMMEMBER), std::vector { Team({ "Alice" }) });
        EXPECT_EQ(SaidTexts(aliceGot), std::vector { Big5(servertext::TeamBrokeUp) });
        // Without a name the command asks about one's own team. The answer proves that the team of
        // one was really dissolved.
        Say(alice, "@team");
        EXPECT_EQ(SaidTexts(alice.Client->Drain()), std::vector { Big5(servertext::NoTeam) });
    }

    TEST_F(DemoServerFixture, TheGuildInfoNamesItsMasterDeputiesRealmAndSize)
    {
        // 18 letters, of which the guild record takes the first 12.
        TPlayer alice = Enter("Abcdefghijklmnopqr");
        TPlayer bob = Enter("Bob");
        Say(alice, "@guild");
        // Asking for the guild is also what joins it: Bob has entered too, yet the count is 1
        // until he asks himself.
        auto first = RecordsOf<TSmGuildInfo>(alice.Client->Drain(), SM_GUILDINFO);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0],
            (TSmGuildInfo { .GuildName = Big5(servertext::GuildName),
                .Master = "Abcdefghijkl",
                .Realm = 1,
                .MemberCount = 1 }))
            << "a long name is cut to the field";
        Say(bob, "@guild");
        auto second = RecordsOf<TSmGuildInfo>(bob.Client->Drain(), SM_GUILDINFO);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_EQ(second[0].Master, "Abcdefghijkl");
        EXPECT_EQ(second[0].SubMasters[0], "Bob");
        EXPECT_EQ(second[0].Realm, 2u);
        EXPECT_EQ(second[0].MemberCount, 2);
        EXPECT_EQ(SaidTexts(alice.Client->Drain()), std::vector { "Bob" + Big5(servertext::JoinedGuild) });

        // The master goes, so Bob must move up from deputy. His pending messages are dropped
        // first, so that the single record expected below is the answer to his own question.
        alice.Client.reset();
        bob.Client->Drain();
        Say(bob, "@guild");
        auto after = RecordsOf<TSmGuildInfo>(bob.Client->Drain(), SM_GUILDINFO);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].Master, "Bob");
        EXPECT_EQ(after[0].MemberCount, 1);
    }

    // ---- Energy and the list of players one can challenge ------------------------------------------

    TEST_F(DemoServerFixture, EnergyStartsAtNoneAndRisesWithEveryMonsterDefeated)
    {
        TPlayer alice = Enter("Alice");
        // The energy comes unasked among the messages of arrival, so it is read from there and not
        // from a drain.
        EXPECT_EQ(RecordsOf<TSmEnergy>(alice.Arrival, SM_ENERGY),
            (std::vector { TSmEnergy { .Text = Big5(servertext::Energy) + "0", .Level = 0 } }));
        TPlayer bob = Enter("Bob");
        // Bob opens his list before the fight, because only an open list gets updates. Its first
        // filling is discarded.
        Say(bob, "@duels");
        bob.Client->Drain();
        // The server gives out the ids, so the monster's is looked up by name among the figures
        // shown to Alice on arrival.
        uint32_t monster = 0;
        for (const TSmShow& show : RecordsOf<TSmShow>(alice.Arrival, SM_SHOW))
            if (show.Name == "Slime")
                monster = show.Id;
        Step(alice, 0);
        // One hit for each 10 points of life, rounded up: a life of 25 would take three. A single
        // energy record is expected afterwards, so hits that do not defeat the monster must send
        // none.
        for (int32_t life = 0; life < TTestMap::kMonsterLife; life += 10)
            alice.Client->Send(TCmHit { .TargetId = monster });
        EXPECT_EQ(RecordsOf<TSmEnergy>(alice.Client->Drain(), SM_ENERGY),
            (std::vector { TSmEnergy { .Text = Big5(servertext::Energy) + "1", .Level = 1 } }));
        EXPECT_EQ(Lists(bob.Client->Drain()), std::vector { List(21, 3, "Alice:1") })
            << "the open list follows the level";
    }

    TEST_F(DemoServerFixture, TheChallengeListFollowsWhoComesAndGoesWhileItIsOpen)
    {
        TPlayer alice = Enter("Alice");
        TPlayer bob = Enter("Bob");
        alice.Client->Drain();
        Say(alice, "@duels");
        EXPECT_EQ(Lists(alice.Client->Drain()), std::vector { List(21, 0, "Bob:0") })
            << "not the player itself";
        TPlayer carol = Enter("Carol");
        EXPECT_EQ(Lists(alice.Client->Drain()), std::vector { List(21, 1, "Carol:0") });
        // A removal names only the player, while a row that is filled in or added reads
        // name:level.
        carol.Client.reset();
        EXPECT_EQ(Lists(alice.Client->Drain()), std::vector { List(21, 2, "Carol") });

        // The chosen row comes back whole as "Bob:0", and the reply names Bob without the level
        // part. Option 2 shows the level, option 1 challenges, as Challenge() does.
        alice.Client->Send(
            TCmWindowConfirm { .Kind = 21, .SubKind = 0, .Answer = 1, .Option = 2, .Text = "Bob:0" });
        EXPECT_EQ(SaidTexts(alice.Client->Drain()), std::vector { "Bob" + Big5(servertext::LevelOf) + "0" })
            << "the show button";
        // Had the list still been open, Dave's arrival would have added a row as Carol's did.
        TPlayer dave = Enter("Dave");
        EXPECT_TRUE(Lists(alice.Client->Drain()).empty()) << "the answer closed the list";
    }

    // ---- A duel -----------------------------------------------------------------------------------

    struct DuelFixture : DemoServerFixture {
        TPlayer Alice;
        TPlayer Bob;

        void SetUp() override
        {
            DemoServerFixture::SetUp();
            Alice = Enter("Alice");
            Bob = Enter("Bob");
            // Alice was in first, so anything Bob's entry sent her is dropped before a test
            // begins.
            Alice.Client->Drain();
        }

        /// Alice challenges Bob through her list, and Bob answers.
        void Challenge(bool accept)
        {
            // The list has to be opened first, since an answer to a closed window is stale.
            Say(Alice, "@duels");
            Alice.Client->Drain();
            Alice.Client->Send(TCmWindowConfirm { .Kind = 21, .Answer = 1, .Option = 1, .Text = "Bob:0" });
            EXPECT_EQ(SaidTexts(Alice.Client->Drain()), std::vector { Big5(servertext::Challenged) + "Bob" });
            auto asked = RecordsOf<TSmConfirm1>(Bob.Client->Drain(), SM_CONFIRM1);
            // A failed ASSERT returns from this helper only, not from the test that called it, so
            // the test goes on and may report further failures.
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].Text1, "Alice");
            EXPECT_EQ(asked[0].Text2, TServerWorld::kDuelMark);
            EXPECT_EQ(asked[0].Caption, Big5(servertext::DuelCaption));
            // The field says refused, so 0 accepts. Text1 names the challenger whose question is
            // being answered.
            Bob.Client->Send(
                TCmConfirmAnswer1 { .Refused = uint8_t(accept ? 0 : 1), .Text1 = "Alice", .Text2 = "duel" });
        }

        /// Alice strikes Bob `count` times; what each of the two saw.
        std::pair<std::vector<TMessage>, std::vector<TMessage>> AliceStrikes(int32_t count)
        {
            // A strike takes 25 from the gauge, so four make a round and twelve a whole duel.
            for (int32_t i = 0; i < count; ++i)
                Alice.Client->Send(TCmHit { .TargetId = Bob.Id });
            // Braces evaluate left to right: Alice is first, Bob second. Both are emptied, so the
            // next call returns only its own strikes.
            return { Alice.Client->Drain(), Bob.Client->Drain() };
        }
    };

    TEST_F(DuelFixture, AcceptedTheDuelShowsBothTheScoreHitsLowerTheGaugeAndTheThirdRoundEndsIt)
    {
        Challenge(true);
        // Challenge() drains Alice before Bob answers, so the messages that start the duel are
        // still waiting here.
        auto started = Alice.Client->Drain();
        TSmBattle1 fresh {
            .MarkCount = 3, .LeftName = "Alice", .LeftGauge = 100, .RightName = "Bob", .RightGauge = 100
        };
        EXPECT_EQ(RecordsOf<TSmBattle1>(started, SM_BATTLE1), std::vector { fresh });
        EXPECT_EQ(RecordsOf<TSmText3>(started, SM_BATTLE2),
            (std::vector {
                TSmText3 { .Code = SM_BATTLE2, .Text = Big5(servertext::DuelStart) + "," + kAgainst } }));
        EXPECT_EQ(RecordsOf<TSmBattle1>(Bob.Client->Drain(), SM_BATTLE1), std::vector { fresh });

        // The gauge goes 75, 50, 25, and the fourth strike wins the round. The display sent for
        // that one already shows the new round, with a full gauge, and never a 0.
        auto [aliceSaw, bobSaw] = AliceStrikes(4);
        auto gauges = RecordsOf<TSmBattle1>(bobSaw, SM_BATTLE1);
        ASSERT_EQ(gauges.size(), 4u);
        EXPECT_EQ(gauges[0].RightGauge, 75);
        EXPECT_EQ(gauges[2].RightGauge, 25);
        EXPECT_EQ(gauges[3].LeftScore, 1) << "a round ends at 0";
        EXPECT_EQ(gauges[3].RightGauge, 100);
        EXPECT_EQ(RecordsOf<TSmBattle1>(aliceSaw, SM_BATTLE1), gauges) << "both see the same";
        EXPECT_EQ(RecordsOf<TSmText3>(bobSaw, SM_BATTLE3),
            (std::vector { TSmText3 { .Code = SM_BATTLE3, .Text = "Alice" + Big5(servertext::RoundWon) } }));
        EXPECT_TRUE(HasCode(bobSaw, SM_ACTION)) << "the strike is seen";

        // Eight more strikes are two more rounds, from 1 to 3. No round follows the last, so this
        // time the gauge stays at 0.
        auto [aliceEnd, bobEnd] = AliceStrikes(8);
        auto last = RecordsOf<TSmBattle1>(bobEnd, SM_BATTLE1).back();
        EXPECT_EQ(last.LeftScore, 3);
        EXPECT_EQ(last.RightGauge, 0);
        TSmText3 over { .Code = SM_BATTLE2,
            .Text = Big5(servertext::DuelOver) + ",Alice" + Big5(servertext::DuelWinner) };
        EXPECT_EQ(RecordsOf<TSmText3>(bobEnd, SM_BATTLE2), std::vector { over });
        EXPECT_EQ(RecordsOf<TSmText3>(aliceEnd, SM_BATTLE2), std::vector { over });
        EXPECT_TRUE(Lists(bobEnd).empty()) << "the final score stays up a while";

        // The ranking is held back until this time has passed, because filling a list would take
        // the final score off the screen. It counts duels and not rounds: Alice won three rounds
        // and has 1.
        Clock.AdvanceMilliseconds(TServerWorld::kDuelEndMs);
        EXPECT_EQ(Lists(Alice.Client->Drain()), std::vector { List(20, 0, "Alice:1,Bob:0") })
            << "the ranking switches the score display off";
        EXPECT_EQ(Lists(Bob.Client->Drain()), std::vector { List(20, 0, "Alice:1,Bob:0") });
        // With the duel over, Bob is an ordinary player again and can't be struck.
        Alice.Client->Send(TCmHit { .TargetId = Bob.Id });
        auto after = Alice.Client->Drain();
        EXPECT_FALSE(HasCode(after, SM_BATTLE1));
        EXPECT_EQ(SaidTexts(after), std::vector { Big5(servertext::OnlyDuelFoe) });
    }

    TEST_F(DuelFixture, ARefusedChallengeIsToldAndStartsNothing)
    {
        Challenge(false);
        EXPECT_EQ(SaidTexts(Alice.Client->Drain()), std::vector { "Bob" + Big5(servertext::DuelRefused) });
        EXPECT_FALSE(HasCode(Bob.Client->Drain(), SM_BATTLE1));
        // Refused keeps its default here, which accepts. The refusal has used up the challenge, so
        // this late change of mind finds nothing to accept.
        Bob.Client->Send(TCmConfirmAnswer1 { .Text1 = "Alice", .Text2 = "duel" });
        EXPECT_FALSE(HasCode(Bob.Client->Drain(), SM_BATTLE1)) << "a challenge is answered once";
    }

    TEST_F(DuelFixture, NoDuelWithoutAChallengeAndNoStrikeOnPlayersOutsideOne)
    {
        // An acceptance with no challenge before it. The server must not start a duel on the
        // client's word alone.
        Bob.Client->Send(TCmConfirmAnswer1 { .Text1 = "Alice", .Text2 = "duel" });
        EXPECT_FALSE(HasCode(Bob.Client->Drain(), SM_BATTLE1));
        // Alice alone hears of the refused strike. Bob must not even see the swing.
        auto [aliceSaw, bobSaw] = AliceStrikes(1);
        EXPECT_EQ(SaidTexts(aliceSaw), std::vector { Big5(servertext::OnlyDuelFoe) });
        EXPECT_FALSE(HasCode(bobSaw, SM_ACTION));
        Say(Alice, "@duel Alice");
        EXPECT_EQ(SaidTexts(Alice.Client->Drain()), std::vector { Big5(servertext::NotWithYourself) });
    }

    TEST_F(DuelFixture, ALeaverLosesAndTheOtherIsTold)
    {
        // The typed command challenges without opening the list, and here too the case of the name
        // does not matter.
        Say(Alice, "@duel bob");
        Alice.Client->Drain();
        Bob.Client->Drain();
        Bob.Client->Send(TCmConfirmAnswer1 { .Text1 = "Alice", .Text2 = "duel" });
        Bob.Client.reset();
        // The start of the duel is still among these messages under the same code, so the last one
        // is taken.
        EXPECT_EQ(RecordsOf<TSmText3>(Alice.Client->Drain(), SM_BATTLE2).back().Text,
            Big5(servertext::DuelOver) + ",Bob" + Big5(servertext::DuelLeaver));
        Clock.AdvanceMilliseconds(TServerWorld::kDuelEndMs);
        // The win by forfeit counts, and Bob has no row because the ranking holds only players who
        // are present.
        EXPECT_EQ(Lists(Alice.Client->Drain()), std::vector { List(20, 0, "Alice:1") });
    }

    TEST_F(DuelFixture, AListOpenedDuringTheDuelKeepsTheScoreDisplayOn)
    {
        Challenge(true);
        Alice.Client->Drain();
        Say(Alice, "@ranking");
        auto got = Alice.Client->Drain();
        EXPECT_EQ(Lists(got), std::vector { List(20, 0, "Alice:0,Bob:0") });
        // The first byte of a message is its code. The iterators point into got, so got must stay
        // unchanged while they are compared.
        auto at = [&](uint8_t code) {
            return std::find_if(
                got.begin(), got.end(), [code](const TMessage& m) { return m.at(0) == code; });
        };
        ASSERT_NE(at(SM_BATTLE1), got.end());
        // Filling a list switches the score display off at the client, so during a duel the server
        // has to send the score again, and after the list rather than before it.
        EXPECT_GT(at(SM_BATTLE1), at(SM_SHOWSPECIALWINDOW)) << "after the fill that switched it off";
    }

    TEST_F(DuelFixture, TheRankingsButtonsRefreshOrCloseIt)
    {
        Say(Alice, "@ranking");
        EXPECT_EQ(Lists(Alice.Client->Drain()), std::vector { List(20, 0, "Alice:0,Bob:0") });
        Alice.Client->Send(TCmWindowConfirm { .Kind = 20, .Answer = 1, .Option = 1 });
        EXPECT_EQ(Lists(Alice.Client->Drain()), std::vector { List(20, 0, "Alice:0,Bob:0") })
            << "the ranking button";
        // Option 0 is OK and option 1 refreshes. Both answers go out before the drain, so the
        // empty result covers the closing and the stale refresh together.
        Alice.Client->Send(TCmWindowConfirm { .Kind = 20, .Answer = 1, .Option = 0 });
        Alice.Client->Send(TCmWindowConfirm { .Kind = 20, .Answer = 1, .Option = 1 });
        EXPECT_TRUE(Lists(Alice.Client->Drain()).empty()) << "OK closed it; a later answer is stale";
        Say(Alice, "@fights");
        Alice.Client->Drain();
        // The same option 1 in the list of fights leads over to the ranking.
        Alice.Client->Send(TCmWindowConfirm { .Kind = 22, .Answer = 1, .Option = 1 });
        EXPECT_EQ(Lists(Alice.Client->Drain()), std::vector { List(20, 0, "Alice:0,Bob:0") })
            << "from the fights";
    }

    TEST_F(DuelFixture, TheListOfFightsFollowsTheDuelAndItsCancelHidesIt)
    {
        TPlayer carol = Enter("Carol");
        Challenge(true);
        // Carol takes no part in the duel, which shows that the fights are open to onlookers.
        Say(carol, "@fights");
        EXPECT_EQ(Lists(carol.Client->Drain()), std::vector { List(22, 0, kAgainst + ":0-0") });
        AliceStrikes(4);
        // Four strikes but one update: the row holds only the rounds won, so the three that merely
        // lower the gauge leave it unchanged.
        EXPECT_EQ(Lists(carol.Client->Drain()), std::vector { List(22, 3, kAgainst + ":1-0") });
        // Option 0 gives the chosen row back as a chat text. Option 2 is the cancel, to which the
        // server itself replies by hiding the window.
        carol.Client->Send(
            TCmWindowConfirm { .Kind = 22, .Answer = 1, .Option = 0, .Text = kAgainst + ":1-0" });
        EXPECT_EQ(SaidTexts(carol.Client->Drain()), std::vector { kAgainst + ":1-0" });
        carol.Client->Send(TCmWindowConfirm { .Kind = 22, .Answer = 1, .Option = 2, .Text = "" });
        EXPECT_EQ(RecordsOf<TSmHideSpecialWindow>(carol.Client->Drain(), SM_HIDESPECIALWINDOW),
            std::vector { TSmHideSpecialWindow { .Kind = 22 } });
        // These strikes win two more rounds and end the duel, so an open list would have had its
        // row changed.
        AliceStrikes(8);
        EXPECT_TRUE(Lists(carol.Client->Drain()).empty()) << "a closed list is not updated";
    }

} // namespace
} // namespace kesto::test

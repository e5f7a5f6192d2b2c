// The demo server over loopback: logon, character selection, entering the map, and dropped clients.
#include "tests/demoserver/DemoServerFixture.h"

#include "net/uPackets.h"
#include "platform/ByteWriter.h"
#include "tests/support/RowName.h"
#include "tools/demoserver/ClientSession.h"
#include "tools/demoserver/ServerTexts.h"

#include <array>
#include <functional>

namespace kesto::test {
namespace {

    TEST_F(DemoServerFixture, FirstLogonCreatesTheAccountWithoutKeepingThePassword)
    {
        auto client = Connect();
        LogOn(*client, "alice", "secret-word");
        // LogOn has taken the three regular answers, so this is the extra notice that a new
        // account gets.
        EXPECT_EQ(Read(client->Expect(1).at(0)), Info(3, servertext::AccountCreated));
        // The file is read while the server is still running, so the account must be on disk by
        // the time the notice arrives.
        std::string file = Dir.Read("accounts.txt");
        EXPECT_NE(file.find("alice"), std::string::npos);
        EXPECT_EQ(file.find("secret-word"), std::string::npos);
        EXPECT_FALSE(Logged("secret-word"));
    }

    TEST_F(DemoServerFixture, WrongPasswordIsRefusedAndTheRightOneAccepted)
    {
        auto first = Connect();
        LogOn(*first, "alice", "secret-word");
        first->Send(TCmEmpty { .Code = CM_CLOSE });
        EXPECT_TRUE(first->WaitForClose()) << "CM_CLOSE ends the connection";

        auto second = Connect();
        // The three spellings of the name differ in letter case alone and reach the same account.
        second->Send(Logon("ALICE", "wrong-word"));
        EXPECT_EQ(Read(second->Expect(1).at(0)), Info(1, servertext::WrongPassword));
        // A refused logon leaves the connection open, so the right password can follow on the same
        // client.
        LogOn(*second, "Alice", "secret-word");
        second->Settle();
        EXPECT_EQ(Server->ClientCount(), 1u);
    }

    TEST_F(DemoServerFixture, TooManyWrongPasswordsCloseTheConnection)
    {
        // The client is a temporary that is gone at the end of this statement, so the account
        // exists but is no longer in use when the guessing starts.
        LogOn(*Connect(), "alice", "secret-word");
        auto client = Connect();
        // The loop stops one short of the limit. With a limit of 3, guesses 1 and 2 would be
        // answered with WrongPassword, and the third, sent after the loop, with TooManyFailures
        // and a closed connection.
        for (int i = 1; i < TLogonHandler::kMaxFailedLogons; ++i) {
            client->Send(Logon("alice", "guess" + std::to_string(i)));
            EXPECT_EQ(Read(client->Expect(1).at(0)), Info(1, servertext::WrongPassword));
        }
        client->Send(Logon("alice", "last-guess"));
        EXPECT_EQ(Read(client->Expect(1).at(0)), Info(1, servertext::TooManyFailures));
        EXPECT_TRUE(client->WaitForClose());
    }

    TEST_F(DemoServerFixture, CreateListDeleteAndSelectEntersTheMap)
    {
        auto client = Connect();
        LogOn(*client, "alice", "secret-word");
        client->Expect(1);
        Create(*client, "Hero");
        client->Send(TCmCreateChar { .Name = "hero", .Sex = 1, .Village = "Village" });
        EXPECT_EQ(Read(client->Expect(1).at(0)), Info(3, servertext::NameTaken)) << "letter case is ignored";
        client->Send(TCmCreateChar { .Name = "Sidekick", .Sex = 1, .Village = "Village" });
        // The list joins its entries with commas and puts a colon after each name, which is why
        // neither sign may occur in a name.
        EXPECT_EQ(Read(client->Expect(2).at(0)), CharList("Hero:test,Sidekick:test"));
        client->Send(TCmDeleteChar { .Name = "Sidekick:test" });
        auto deleted = client->Expect(2);
        EXPECT_EQ(Read(deleted.at(0)), CharList("Hero:test"));
        EXPECT_EQ(Read(deleted.at(1)), Info(3, servertext::CharacterDeleted));

        // The name is sent in the form the list shows. Enter sends it without the suffix, and the
        // server accepts both.
        client->Send(TCmSelectChar { .Name = "Hero:test" });
        auto entered = client->Expect(4);
        ASSERT_EQ(entered.size(), 4u);
        EXPECT_EQ(
            Read(entered[0]), TServerRecord(TSmShowWindow { .Code = SM_SHOWWINDOW, .Window = 3, .Show = 0 }));
        auto newMap = std::get<TSmNewMap>(Read(entered[1]));
        EXPECT_EQ(newMap.MapFile, "south.map");
        EXPECT_EQ(newMap.OwnName, "Hero");
        EXPECT_EQ(newMap.ObjectFile, "southobj.obj");
        EXPECT_EQ(newMap.TileFile, "southtil.til");
        EXPECT_EQ(newMap.RoofFile, "southrof.obj");
        auto show = std::get<TSmShow>(Read(entered[2]));
        // The id in the map message tells the client which of the shown creatures is its own, so
        // the two ids and positions must agree.
        EXPECT_EQ(show.Id, newMap.OwnId);
        EXPECT_EQ(show.Name, "Hero");
        EXPECT_EQ(show.X, newMap.X);
        EXPECT_EQ(show.Y, newMap.Y);
        EXPECT_EQ(show.Feature.Kind, 1);

        ASSERT_EQ(entered[3].at(0), SM_CHECK);
        client->Send(ReadClientMessage(*client->Rules().BuildCheckReply(entered[3])));
        // Settling gives the server the chance to judge the reply first; without it the count
        // could still be 1 for a client about to be dropped.
        client->Settle();
        EXPECT_EQ(Server->ClientCount(), 1u) << "a sound check reply keeps the client";
    }

    TEST_F(DemoServerFixture, WrongCheckReplyDropsTheClient)
    {
        auto client = Connect();
        LogOn(*client, "alice", "secret-word");
        client->Expect(1);
        Create(*client, "Hero");
        client->Send(TCmSelectChar { .Name = "Hero:test" });
        ASSERT_FALSE(client->WaitFor(SM_CHECK).empty());
        // These values are made up rather than computed from the challenge, which is what Enter
        // and the test above do.
        client->Send(TCmCheckReply { .Value1 = 1, .Value5 = 2 });
        EXPECT_TRUE(client->WaitForClose());
        EXPECT_TRUE(Logged("check challenge"));
    }

    TEST_F(DemoServerFixture, TwoClientsAtOnceAndAnAccountInUse)
    {
        auto alice = Connect();
        auto bob = Connect();
        LogOn(*alice, "alice", "secret-word");
        bob->Send(Logon("alice", "secret-word"));
        EXPECT_EQ(Read(bob->Expect(1).at(0)), Info(1, servertext::AccountInUse));
        // Being refused over an account in use does not end the connection, so bob can log on with
        // another name.
        LogOn(*bob, "bob", "other-word");
        alice->Expect(1);
        bob->Expect(1);
        Create(*bob, "Builder");
        Create(*alice, "Archer");
        bob->Send(TCmCreateChar { .Name = "Archer", .Sex = 0, .Village = "Village" });
        EXPECT_EQ(Read(bob->Expect(1).at(0)), Info(3, servertext::NameTaken))
            << "names are unique server-wide";
        // Builder exists, but on bob's account; a selection is looked up among the characters of
        // the account logged on.
        alice->Send(TCmSelectChar { .Name = "Builder:test" });
        EXPECT_EQ(Read(alice->Expect(1).at(0)), Info(3, servertext::NoSuchCharacter)) << "not alice's";
    }

    TEST_F(DemoServerFixture, ClientsBeyondTheLimitAreClosedAtOnce)
    {
        std::vector<std::unique_ptr<TTestClient>> clients;
        // These clients never log on, so a bare connection already takes up a place.
        for (size_t i = 0; i < TDemoServer::kMaxClients; ++i)
            clients.push_back(Connect());
        auto oneMore = Connect();
        EXPECT_TRUE(oneMore->WaitForClose());
        EXPECT_EQ(Server->ClientCount(), TDemoServer::kMaxClients);
        // Dropping one client frees its place, and the next connection can log on as usual.
        clients.pop_back();
        LogOn(*Connect(), "alice", "secret-word");
    }

    TEST_F(DemoServerFixture, CharactersSurviveARestart)
    {
        {
            // The inner block ends the client before Restart destroys the server it was connected
            // to.
            auto client = Connect();
            LogOn(*client, "alice", "secret-word");
            client->Expect(1);
            Create(*client, "Hero");
        }
        Restart();
        auto client = Connect();
        client->Send(Logon("alice", "secret-word"));
        EXPECT_EQ(Read(client->Expect(1).at(0)), CharList("Hero:test"));
        // The temporary file must be gone once a save is complete.
        EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "accounts.txt.tmp"));
    }

    struct TRefusedCreation {
        std::string Name;
        std::string CharName;
        std::string Village;
        std::string_view Text;
    };

    // DemoServerFixture already derives from testing::Test, so the parameter comes from
    // WithParamInterface; TestWithParam would add a second Test base.
    struct RefusedCreation : DemoServerFixture, testing::WithParamInterface<TRefusedCreation> { };

    TEST_P(RefusedCreation, ShowsWhyAndAddsNothing)
    {
        auto client = Connect();
        LogOn(*client, "alice", "secret-word");
        client->Expect(1);
        client->Send(TCmCreateChar { .Name = GetParam().CharName, .Sex = 0, .Village = GetParam().Village });
        EXPECT_EQ(Read(client->Expect(1).at(0)), Info(3, GetParam().Text));
        // The account is looked up in the running realm. LogOn has just created it, so Find has
        // something to return.
        EXPECT_TRUE(Realm->Accounts().Find("alice")->Characters.empty());
    }

    // Hero\xA4 ends in a Big5 lead byte with no second byte after it, so the last character is
    // incomplete. The last row has a sound name and is refused for its village.
    INSTANTIATE_TEST_SUITE_P(DemoServer, RefusedCreation,
        testing::Values(TRefusedCreation { "OneByte", "H", "Village", servertext::NameTooShort },
            TRefusedCreation { "Comma", "He,ro", "Village", servertext::BadSymbols },
            TRefusedCreation { "Colon", "He:ro", "Village", servertext::BadSymbols },
            TRefusedCreation { "ControlByte", "He\tro", "Village", servertext::BadSymbols },
            TRefusedCreation { "BrokenBig5", "Hero\xA4", "Village", servertext::BadSymbols },
            TRefusedCreation { "VillageComma", "Hero", "Vil,lage", servertext::BadSymbols }),
        RowName {});

    // ---- Garbage ------------------------------------------------------------------------------------

    /// A frame holding `message` with the given sequence number and flag A, its length word off by
    /// `lengthSkew`.
    std::string Frame(
        const std::vector<uint8_t>& message, int32_t sequence, uint8_t flagA = 0, int lengthSkew = 0)
    {
        TByteWriter payload;
        // The payload starts with the message's length as a 16-bit word. A skew of 1 announces one
        // byte more than follows, while the frame around it stays sound.
        payload.U16(static_cast<uint16_t>(message.size() + lengthSkew));
        payload.Bytes(message);
        std::array<uint8_t, kMaxFrameSize> frame {};
        auto size
            = EncodeFrame(DefaultProtocolSettings().Alphabet, sequence, flagA, 0, payload.Data(), frame);
        // The buffer has room for the largest frame, so the copy stops at the encoded size and
        // leaves out the unused rest.
        return std::string(frame.begin(), frame.begin() + *size);
    }

    /// A message the server accepts in any phase without answering.
    std::vector<uint8_t> KeepAlive() { return BuildClientMessage(TCmKeepAlive {}); }

    struct TGarbage {
        std::string Name;
        // A function rather than the bytes themselves, so that Frame and the message builders run
        // inside the test and not while the parameters are set up.
        std::function<std::string()> Bytes;
    };

    struct GarbageClient : DemoServerFixture, testing::WithParamInterface<TGarbage> { };

    TEST_P(GarbageClient, IsDroppedWhileTheOtherGoesOn)
    {
        auto good = Connect();
        LogOn(*good, "alice", "secret-word");
        good->Expect(1);
        auto bad = Connect();
        std::string bytes = GetParam().Bytes();
        // SendRaw bypasses the client's own framing, which could not produce such bytes.
        bad->SendRaw(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(bad->WaitForClose());
        EXPECT_TRUE(Logged("dropped"));
        // The good client was connected before the garbage came. Creating a character now shows
        // that its session still works, and the count of 1 that just the bad one has gone.
        Create(*good, "Hero");
        EXPECT_EQ(Server->ClientCount(), 1u);
    }

    // OutOfSequence starts with a sound frame 0 and goes on with 2 where 1 is due. FrameTooLong
    // has an opening bracket and kMaxFrameSize more bytes without a closing one. ShortLogon is a
    // correct frame whose logon message ends too early, so it fails one layer further up than the
    // others.
    INSTANTIATE_TEST_SUITE_P(DemoServer, GarbageClient,
        testing::Values(TGarbage { "StrayBytes", [] { return std::string("GET / HTTP/1.0\r\n\r\n"); } },
            TGarbage { "ByteOutsideTheAlphabet", [] { return std::string("(;;;!)"); } },
            TGarbage { "FrameTooLong", [] { return "(" + std::string(kMaxFrameSize, ';'); } },
            TGarbage { "FrameThatDoesNotDecode", [] { return std::string("(;;;;;)"); } },
            TGarbage { "OutOfSequence", [] { return Frame(KeepAlive(), 0) + Frame(KeepAlive(), 2); } },
            TGarbage { "FlagSet", [] { return Frame(KeepAlive(), 0, 1); } },
            TGarbage { "MessageLengthMismatch", [] { return Frame(KeepAlive(), 0, 0, 1); } },
            TGarbage { "ShortLogon",
                [] {
                    return Frame({ CM_LOGON, 'a', 'b', 0 }, 0);
                } }),
        RowName {});

    TEST_F(DemoServerFixture, SilentClientIsDroppedWhileOneSendingKeepAlivesStays)
    {
        auto silent = Connect();
        auto talking = Connect();
        // The server has to take in the connection before the clock moves, or the silent client's
        // idle time would begin later than the test assumes.
        silent->Settle();
        Clock.AdvanceMilliseconds(TClientSession::kIdleTimeoutMs / 2);
        talking->Send(TCmKeepAlive {});
        talking->Settle();
        // With a limit of 60000 ms, the silent client would now have been idle for 30000 + 31000 =
        // 61000 ms, past the limit. The talking one counts from its keep-alive and stands at 31000
        // ms.
        Clock.AdvanceMilliseconds(TClientSession::kIdleTimeoutMs / 2 + 1000);
        EXPECT_TRUE(silent->WaitForClose());
        EXPECT_TRUE(Logged("no packet for too long"));
        talking->Settle();
        EXPECT_EQ(Server->ClientCount(), 1u);
    }

} // namespace
} // namespace kesto::test

// The dialogs a player opens with chat commands on the demo server, and what their answers do.
#include "tests/demoserver/DemoServerFixture.h"

#include "net/uMessageReader.h"
#include "tests/support/RowName.h"
#include "tools/demoserver/DialogHandler.h"
#include "tools/demoserver/ServerTexts.h"

#include <functional>
#include <optional>

namespace kesto::test {
namespace {

    // Commands travel as ordinary chat lines. The text is sent unconverted, which works because
    // ASCII is the same in Big5.
    void Say(TPlayer& player, const std::string& line)
    {
        player.Client->Send(TCmText { .Code = CM_SAY, .Text = line });
    }

    std::string Big5(std::string_view utf8) { return Utf8ToBig5(utf8); }

    /// The line the server tells about an answer to confirmation `number`.
    std::string ConfirmLine(int32_t number, bool yes)
    {
        // The number is joined between the two converted parts; its digits are single ASCII bytes
        // and need no conversion.
        return Big5(servertext::ConfirmBefore) + std::to_string(number)
            + Big5(yes ? servertext::ConfirmYes : servertext::ConfirmNo);
    }

    // ---- Each command opens its dialog ------------------------------------------------------------

    struct TOpening {
        std::string Name;
        std::string Typed;
        uint8_t Code;
        /// The byte at offset 1 (a window kind), when it matters.
        std::optional<uint8_t> Kind {};
    };

    // The fixture brings the testing::Test base, so only the parameter interface is added to it.
    struct CommandOpens : DemoServerFixture, testing::WithParamInterface<TOpening> { };

    TEST_P(CommandOpens, ItsDialog)
    {
        // Enter has drained what arrived with the map, so the messages seen from here on follow
        // from the typed line.
        TPlayer alice = Enter("Alice");
        Say(alice, GetParam().Typed);
        TMessage opened = alice.Client->WaitFor(GetParam().Code);
        ASSERT_FALSE(opened.empty()) << GetParam().Typed;
        // Several dialogs share one message code, SM_SHOWSPECIALWINDOW or SM_PASSWORDWINDOW, and
        // differ in this byte; rows without a Kind are told apart by the code alone.
        if (GetParam().Kind) {
            EXPECT_EQ(opened.at(1), *GetParam().Kind);
        }
        EXPECT_FALSE(HasCode(alice.Client->Drain(), GetParam().Code)) << "one dialog per command";
    }

    // The last four rows open nothing and expect a chat line instead: 9 lies beyond the eight
    // confirmations, a number is missing, 1x is not taken as 1, and 0 is no password kind.
    // Confirm4 is typed in capitals to show that letter case does not matter.
    INSTANTIATE_TEST_SUITE_P(DemoServer, CommandOpens,
        testing::Values(TOpening { "MessageBox", "@box", SM_SHOWSPECIALWINDOW, 9 },
            TOpening { "Confirm1", "@confirm 1", SM_CONFIRM1 },
            TOpening { "Confirm2", "@confirm 2", SM_CONFIRM2 },
            TOpening { "Confirm3", "@confirm 3", SM_CONFIRM3 },
            TOpening { "Confirm4", "@CONFIRM 4", SM_CONFIRM4 },
            TOpening { "Confirm5", "@confirm 5", SM_CONFIRM5 },
            TOpening { "Confirm6", "@confirm 6", SM_CONFIRM6 },
            TOpening { "Confirm7", "@confirm 7", SM_CONFIRM7 },
            TOpening { "Confirm8", "@confirm 8", SM_CONFIRM8 }, TOpening { "Input1", "@input 1", SM_INPUT1 },
            TOpening { "Input2", "@input 2", SM_INPUT2 }, TOpening { "Input3", "@input 3", SM_INPUT3 },
            TOpening { "Password1", "@password 1", SM_PASSWORDWINDOW, 1 },
            TOpening { "Password2", "@password 2", SM_PASSWORDWINDOW, 2 },
            TOpening { "Password3", "@password 3", SM_PASSWORDWINDOW, 3 },
            TOpening { "Password4", "@password 4", SM_PASSWORDWINDOW, 4 },
            TOpening { "GuildInfo", "@guild", SM_GUILDINFO },
            TOpening { "RankingList", "@ranking", SM_SHOWSPECIALWINDOW, 20 },
            TOpening { "ChallengeList", "@duels", SM_SHOWSPECIALWINDOW, 21 },
            TOpening { "FightList", "@fights", SM_SHOWSPECIALWINDOW, 22 },
            TOpening { "ConfirmOutOfRange", "@confirm 9", SM_SAY },
            TOpening { "ConfirmWithoutNumber", "@confirm", SM_SAY },
            TOpening { "InputNotANumber", "@input 1x", SM_SAY },
            TOpening { "PasswordZero", "@password 0", SM_SAY }),
        RowName {});

    TEST_F(DemoServerFixture, DialogsCarryTheirTexts)
    {
        TPlayer alice = Enter("Alice");
        Say(alice, "@box");
        auto box = std::get<TSmShowSpecialWindow>(Read(alice.Client->WaitFor(SM_SHOWSPECIALWINDOW)));
        EXPECT_EQ(box.Caption, Big5(servertext::BoxCaption));
        EXPECT_EQ(box.Text, Big5(servertext::BoxText));
        // The answer has to carry this id back, so that it can be matched to the box that is open.
        EXPECT_NE(box.SubKind, 0) << "the box's id";
        Say(alice, "@confirm 1");
        auto first = std::get<TSmConfirm1>(Read(alice.Client->WaitFor(SM_CONFIRM1)));
        // The client's answer to the first confirmation returns this mark in its own Text2, as the
        // answer rows below do.
        EXPECT_EQ(first.Text2, TDialogHandler::kDemoMark);
        EXPECT_EQ(first.Caption, Big5(servertext::ConfirmCaption));
        Say(alice, "@confirm 5");
        auto fifth = std::get<TSmText20>(Read(alice.Client->WaitFor(SM_CONFIRM5)));
        // The fifth confirmation carries its number inside the text, between the two fixed parts,
        // where the first has a caption and fields of its own.
        EXPECT_EQ(fifth.Text, Big5(servertext::ConfirmBefore) + "5" + Big5(servertext::ConfirmQuestion));
        Say(alice, "@input 3");
        EXPECT_EQ(
            std::get<TSmText20>(Read(alice.Client->WaitFor(SM_INPUT3))).Text, Big5(servertext::InputTitle3));
    }

    // ---- Answers ----------------------------------------------------------------------------------

    struct TAnswer {
        std::string Name;
        std::string Typed;
        // The message to wait for; its bytes are then handed to Answer.
        uint8_t OpenCode;
        /// The answer to the message that opened the dialog.
        std::function<TClientRecord(const TMessage& opened)> Answer;
        // The expected chat line as it travels, that is, already in Big5.
        std::string Told;
    };

    struct AnswerIsTold : DemoServerFixture, testing::WithParamInterface<TAnswer> { };

    TEST_P(AnswerIsTold, InTheChatOnce)
    {
        TPlayer alice = Enter("Alice");
        Say(alice, GetParam().Typed);
        TMessage opened = alice.Client->WaitFor(GetParam().OpenCode);
        ASSERT_FALSE(opened.empty());
        TClientRecord answer = GetParam().Answer(opened);
        alice.Client->Send(answer);
        // The comparison is with the whole list of chat lines, so a second line would fail as much
        // as a wrong one.
        EXPECT_EQ(SaidTexts(alice.Client->Drain()), std::vector { GetParam().Told });
        // The very same record is sent again. It was right a moment ago, so silence now shows that
        // the first answer closed the question.
        alice.Client->Send(answer);
        EXPECT_TRUE(SaidTexts(alice.Client->Drain()).empty()) << "a question is answered once";
    }

    TCmText Word(uint8_t code, const std::string& text) { return TCmText { .Code = code, .Text = text }; }

    // Input3ControlBytesBecomeBlanks sends a carriage return inside the text and expects a blank
    // in its place in the chat. In Input3Cancelled an empty text stands for cancelling and gets a
    // line of its own.
    INSTANTIATE_TEST_SUITE_P(DemoServer, AnswerIsTold,
        testing::Values(TAnswer { "BoxOk", "@box", SM_SHOWSPECIALWINDOW,
                            [](const TMessage& m) {
                                // Byte 2 of the opening message is the box's SubKind and byte 1
                                // its kind, 9. An Answer of 1 is OK and 0 is cancel.
                                return TCmWindowConfirm { .Kind = 9, .SubKind = m.at(2), .Answer = 1 };
                            },
                            Big5(servertext::BoxOk) },
            TAnswer { "BoxCancel", "@box", SM_SHOWSPECIALWINDOW,
                [](const TMessage& m) {
                    return TCmWindowConfirm { .Kind = 9, .SubKind = m.at(2), .Answer = 0 };
                },
                Big5(servertext::BoxCancel) },
            TAnswer { "Confirm1Yes", "@confirm 1", SM_CONFIRM1,
                [](const TMessage&) {
                    // The field says whether the question was refused, so 0 means yes and 1 means
                    // no, the reverse of the window answer above.
                    return TCmConfirmAnswer1 {
                        .Refused = 0, .Text1 = "1", .Text2 = TDialogHandler::kDemoMark
                    };
                },
                ConfirmLine(1, true) },
            TAnswer { "Confirm1No", "@confirm 1", SM_CONFIRM1,
                [](const TMessage&) {
                    return TCmConfirmAnswer1 {
                        .Refused = 1, .Text1 = "1", .Text2 = TDialogHandler::kDemoMark
                    };
                },
                ConfirmLine(1, false) },
            TAnswer { "Confirm2Yes", "@confirm 2", SM_CONFIRM2,
                [](const TMessage&) { return Word(CM_CONFIRMANSWER2, "yes"); }, ConfirmLine(2, true) },
            TAnswer { "Confirm3No", "@confirm 3", SM_CONFIRM3,
                [](const TMessage&) { return Word(CM_CONFIRMANSWER3, "no"); }, ConfirmLine(3, false) },
            TAnswer { "Confirm4Yes", "@confirm 4", SM_CONFIRM4,
                [](const TMessage&) { return Word(CM_CONFIRMANSWER4, "yes"); }, ConfirmLine(4, true) },
            TAnswer { "Confirm5No", "@confirm 5", SM_CONFIRM5,
                [](const TMessage&) { return Word(CM_CONFIRMANSWER5, "no"); }, ConfirmLine(5, false) },
            TAnswer { "Confirm6Yes", "@confirm 6", SM_CONFIRM6,
                [](const TMessage&) { return Word(CM_CONFIRMANSWER6, "yes"); }, ConfirmLine(6, true) },
            TAnswer { "Confirm7No", "@confirm 7", SM_CONFIRM7,
                [](const TMessage&) { return Word(CM_CONFIRMANSWER7, "no"); }, ConfirmLine(7, false) },
            TAnswer { "Confirm8Yes", "@confirm 8", SM_CONFIRM8,
                [](const TMessage&) { return Word(CM_CONFIRMANSWER8, "yes"); }, ConfirmLine(8, true) },
            TAnswer { "Input1", "@input 1", SM_INPUT1,
                [](const TMessage&) { return Word(CM_INPUTANSWER1, "Ann"); },
                Big5(servertext::InputAnswered) + "Ann" },
            TAnswer { "Input2EchoesItsValue", "@input 2", SM_INPUT2,
                [](const TMessage& m) {
                    // The server's Value goes back unchanged. An answer with another value is
                    // ignored, as AnswersToNoOpenQuestionChangeNothing checks.
                    return TCmInputAnswer2 { .Value = std::get<TSmInput2>(ReadServerMessage(m)).Value,
                        .Text = "42" };
                },
                Big5(servertext::InputAnswered) + "42" },
            TAnswer { "Input3ControlBytesBecomeBlanks", "@input 3", SM_INPUT3,
                [](const TMessage&) { return Word(CM_INPUTANSWER3, "a\rb"); },
                Big5(servertext::InputAnswered) + "a b" },
            TAnswer { "Input3Cancelled", "@input 3", SM_INPUT3,
                [](const TMessage&) { return Word(CM_INPUTANSWER3, ""); }, Big5(servertext::InputEmpty) }),
        RowName {});

    TEST_F(DemoServerFixture, AnswersToNoOpenQuestionChangeNothing)
    {
        TPlayer alice = Enter("Alice");
        // Three questions are left open on purpose, the second input, the box and the third
        // confirmation, so that the stray answers come close to ones the server is waiting for.
        Say(alice, "@input 2");
        uint32_t value = std::get<TSmInput2>(Read(alice.Client->WaitFor(SM_INPUT2))).Value;
        Say(alice, "@box");
        uint8_t box = alice.Client->WaitFor(SM_SHOWSPECIALWINDOW).at(2);
        Say(alice, "@confirm 3");
        alice.Client->WaitFor(SM_CONFIRM3);
        // Each record misses in its own way: the wrong value, the wrong box id, a window kind that
        // was not opened, a word that is neither yes nor no, and four answers to dialogs that were
        // not asked for. The cast lets a box id of 255 wrap to 0, which still differs from it.
        const TClientRecord stray[] = {
            TCmInputAnswer2 { .Value = value + 1, .Text = "forged" },
            TCmWindowConfirm { .Kind = 9, .SubKind = static_cast<uint8_t>(box + 1), .Answer = 1 },
            TCmWindowConfirm { .Kind = 0, .SubKind = 0, .Answer = 0 },
            Word(CM_CONFIRMANSWER3, "maybe"),
            Word(CM_CONFIRMANSWER4, "yes"),
            Word(CM_INPUTANSWER1, "never asked"),
            TCmConfirmAnswer1 { .Refused = 0, .Text1 = "1", .Text2 = TDialogHandler::kDemoMark },
            TCmPassword { .Password = "whatever", .Kind = 1 },
        };
        for (const TClientRecord& answer : stray)
            alice.Client->Send(answer);
        // The answers are all sent before the drain, so a chat line caused by one of them would
        // show up here.
        EXPECT_TRUE(SaidTexts(alice.Client->Drain()).empty());
        EXPECT_EQ(Server->ClientCount(), 1u) << "sound messages, only not expected";
    }

    // ---- Passwords --------------------------------------------------------------------------------

    TEST_F(DemoServerFixture, ThePasswordWindowChangesTheAccountsPasswordWithoutEverShowingIt)
    {
        TPlayer alice = Enter("Alice");
        Say(alice, "@password 1");
        alice.Client->WaitFor(SM_PASSWORDWINDOW);
        // A password that is too short is refused with a chat line and leaves the old one in
        // force.
        alice.Client->Send(TCmPassword { .Password = "abc", .Kind = 1 });
        EXPECT_EQ(SaidTexts(alice.Client->Drain()), std::vector { Big5(servertext::ShortPassword) });
        // Password answers need a pause between them. Without this step the second one would be
        // met with PasswordPause and not be looked at.
        Clock.AdvanceMilliseconds(TDialogHandler::kPasswordPauseMs);
        Say(alice, "@password 1");
        alice.Client->WaitFor(SM_PASSWORDWINDOW);
        alice.Client->Send(TCmPassword { .Password = "new-pass", .Kind = 1 });
        auto told = SaidTexts(alice.Client->Drain());
        EXPECT_EQ(told, std::vector { Big5(servertext::PasswordChanged) });
        EXPECT_TRUE(Logged("Alice-account: password changed"));
        // The change itself is logged under the account's name, but the new password must not
        // appear in a single line, so the whole log is searched.
        for (const std::string& line : Log)
            EXPECT_EQ(line.find("new-pass"), std::string::npos) << line;
        // The client was connected to the server that Restart is about to destroy, so it goes
        // first.
        alice.Client.reset();

        Restart();
        auto client = Connect();
        // The new server knows the accounts only from the file, so refusing the old password and
        // accepting the new one shows that the change was saved. Enter formed this account name
        // from the character's name.
        client->Send(Logon("Alice-account", "secret-word"));
        EXPECT_EQ(Read(client->WaitFor(SM_LOGONMESSAGE)), Info(1, servertext::WrongPassword));
        LogOn(*client, "Alice-account", "new-pass");
    }

    TEST_F(DemoServerFixture, PasswordKindsCheckTheAccountAndALockOfTheSession)
    {
        TPlayer alice = Enter("Alice");
        // The steps build on each other within one session, so their order matters. Kind 2 is
        // compared with the account's password, and the shortened secret-w fails. Kind 3 sets a
        // lock and kind 4 opens it: a wrong try leaves the lock in place, and the right one
        // removes it, so the last step finds no lock again.
        const std::pair<TCmPassword, std::string_view> steps[] = {
            { { .Password = "secret-w", .Kind = 2 }, servertext::WrongPassword },
            { { .Password = "lock1", .Kind = 4 }, servertext::NoLock },
            { { .Password = "lock1", .Kind = 3 }, servertext::LockSet },
            { { .Password = "lock2", .Kind = 4 }, servertext::WrongPassword },
            { { .Password = "lock1", .Kind = 4 }, servertext::Unlocked },
            { { .Password = "lock1", .Kind = 4 }, servertext::NoLock },
        };
        for (const auto& [answer, told] : steps) {
            // Moving the clock before each answer keeps the pause rule out of this test.
            Clock.AdvanceMilliseconds(TDialogHandler::kPasswordPauseMs);
            Say(alice, "@password " + std::to_string(answer.Kind));
            alice.Client->WaitFor(SM_PASSWORDWINDOW);
            alice.Client->Send(answer);
            EXPECT_EQ(SaidTexts(alice.Client->Drain()), std::vector { Big5(told) }) << answer.Password;
        }
    }

    TEST_F(DemoServerFixture, PasswordAnswersComeOneAPause)
    {
        TPlayer alice = Enter("Alice");
        // Both windows are opened before either is answered, so the second answer cannot fail for
        // want of an open question.
        Say(alice, "@password 3");
        Say(alice, "@password 4");
        alice.Client->Drain();
        alice.Client->Send(TCmPassword { .Password = "lock1", .Kind = 3 });
        alice.Client->Send(TCmPassword { .Password = "lock1", .Kind = 4 });
        // The second password is the right one for the lock just set and would unlock it after a
        // pause. With no clock step between the two answers it is turned away, and the order of
        // the lines shows which answer was taken.
        EXPECT_EQ(SaidTexts(alice.Client->Drain()),
            (std::vector { Big5(servertext::LockSet), Big5(servertext::PasswordPause) }));
    }

} // namespace
} // namespace kesto::test

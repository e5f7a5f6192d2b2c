// Reading the lines players type: speech, shouts, whispers, commands.
#include "tools/demoserver/PlayerLine.h"

#include "platform/Big5.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Runs typed lines through ParsePlayerLine and compares the kind, target and text that come
    // out. Each row of the table is one line with its expected reading, and a single parameterised
    // test checks them all.
    struct TTypedLine {
        std::string Name;
        std::string Typed;
        TChatKind Kind = TChatKind::Empty;
        // The empty defaults let a row stop after its kind. The test still compares both fields,
        // so such a row demands that the parser leaves them empty: "@CAPTURE now" must not keep
        // "now".
        std::string Target {};
        std::string Text {};
    };

    struct PlayerLine : testing::TestWithParam<TTypedLine> { };

    TEST_P(PlayerLine, ReadsAs)
    {
        TPlayerLine line = ParsePlayerLine(GetParam().Typed);
        EXPECT_EQ(line.Kind, GetParam().Kind);
        EXPECT_EQ(line.Target, GetParam().Target);
        EXPECT_EQ(line.Text, GetParam().Text);
    }

    // Typed lines are read as Big5, so this command word is converted from the UTF-8 of the
    // source. The other commands are ASCII and need no conversion.
    const std::string kWhisper = Utf8ToBig5("@紙條");

    // Command words match in any case but only as whole words, so "@boxes" is not "@box". A number
    // stays text: "@Confirm  3 " yields the target "3". A whisper lacking its text is Unknown and
    // does not keep "Bob" as target. At the length limit a line passes whole; one byte more and it
    // reads as Empty with no text, so it is dropped rather than cut.
    INSTANTIATE_TEST_SUITE_P(DemoServer, PlayerLine,
        testing::Values(TTypedLine { "Speech", "  hello there ", TChatKind::Normal, "", "hello there" },
            TTypedLine {
                "ControlBytesBecomeBlanks", "one\rtwo\nthree", TChatKind::Normal, "", "one two three" },
            TTypedLine { "BangShouts", "!  to all", TChatKind::Shout, "", "to all" },
            TTypedLine { "BracketShouts", "[to all", TChatKind::Shout, "", "to all" },
            TTypedLine { "EmptyShout", "! ", TChatKind::Empty },
            TTypedLine {
                "Whisper", kWhisper + " Bob  see you there", TChatKind::Whisper, "Bob", "see you there" },
            TTypedLine { "WhisperWithoutText", kWhisper + " Bob ", TChatKind::Unknown },
            TTypedLine { "WhisperWithoutName", kWhisper, TChatKind::Unknown },
            TTypedLine { "Capture", "@CAPTURE now", TChatKind::Capture },
            TTypedLine { "UnknownCommand", "@teleport 1 2", TChatKind::Unknown },
            TTypedLine { "BoxIgnoresWhatFollows", "@box now", TChatKind::Box },
            TTypedLine { "ConfirmWithItsNumber", "@Confirm  3 ", TChatKind::Confirm, "3" },
            TTypedLine { "InputWithoutNumber", "@input", TChatKind::Input },
            TTypedLine { "PasswordWithItsKind", "@password 4", TChatKind::Password, "4" },
            TTypedLine { "TeamWithAName", "@team Bob", TChatKind::Team, "Bob" },
            TTypedLine { "LeaveTeam", "@leave", TChatKind::LeaveTeam },
            TTypedLine { "Guild", "@guild", TChatKind::Guild },
            TTypedLine { "DuelWithAName", "@duel Bob", TChatKind::Duel, "Bob" },
            TTypedLine { "DuelsIsNotDuel", "@duels", TChatKind::Duels },
            TTypedLine { "Ranking", "@RANKING", TChatKind::Ranking },
            TTypedLine { "Fights", "@fights", TChatKind::Fights },
            TTypedLine { "CommandWordMustBeWhole", "@boxes", TChatKind::Unknown },
            TTypedLine { "Blank", "   ", TChatKind::Empty },
            TTypedLine { "TooLong", std::string(kMaxChatBytes + 1, 'a'), TChatKind::Empty },
            TTypedLine { "LongestRelayed", std::string(kMaxChatBytes, 'a'), TChatKind::Normal, "",
                std::string(kMaxChatBytes, 'a') }),
        test::RowName {});

} // namespace
} // namespace kesto

// Input scripts: every command's words, the times, comments and quoting, and the bad lines refused.
#include "shell/InputScript.h"

#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace kesto {
namespace {

    using Kind = TScriptCommandKind;

    // Expected leaves out Line, which the test fills in. Fields a row does not name keep their
    // defaults and are compared too, so a command that sets an unrelated field fails its row.
    struct TLineCase {
        const char* Name;
        const char* Line;
        TScriptCommand Expected;
    };

    class InputScriptLine : public testing::TestWithParam<TLineCase> { };

    TEST_P(InputScriptLine, ReadsTheCommandAndItsWords)
    {
        TInputScript script = ParseInputScript(GetParam().Line);
        ASSERT_FALSE(script.Error) << script.Error->Text();
        ASSERT_EQ(script.Commands.size(), 1u);
        // GetParam returns a const reference, so the row is copied before Line is set. Each row is
        // a script of a single line, hence 1.
        TScriptCommand expected = GetParam().Expected;
        expected.Line = 1;
        EXPECT_EQ(script.Commands[0], expected);
    }

    INSTANTIATE_TEST_SUITE_P(Commands, InputScriptLine,
        testing::Values(
            TLineCase { "KeyByName", "10 key VK_RETURN", { .Tick = 10, .Kind = Kind::Key, .Key = 13 } },
            TLineCase { "KeyWithEveryModifier", "0 key vk_tab Shift CTRL alt",
                { .Kind = Kind::Key,
                    .Key = 9,
                    .Shift = { TShiftState::Shift | TShiftState::Ctrl | TShiftState::Alt } } },
            TLineCase { "RelativeTime", "+25 key F5",
                { .Tick = 25, .Relative = true, .Kind = Kind::Key, .Key = 116 } },
            TLineCase { "TextIsTheRestOfTheLine", "5 text  hello  world  # greeting",
                { .Tick = 5, .Kind = Kind::Text, .Text = "hello  world" } },
            TLineCase { "ChineseText", "5 text 你好", { .Tick = 5, .Kind = Kind::Text, .Text = "你好" } },
            TLineCase { "QuotedTextKeepsHashBlanksAndEscapes", R"(1 text " C# \"x\" \\ " # comment)",
                { .Tick = 1, .Kind = Kind::Text, .Text = R"( C# "x" \ )" } },
            TLineCase { "Click", "3 click FrmLogOn.BtnLogin",
                { .Tick = 3, .Kind = Kind::Click, .Target = { "FrmLogOn", "BtnLogin" } } },
            TLineCase { "RightClick", "3 click FrmAttrib.ILItem right",
                { .Tick = 3,
                    .Kind = Kind::Click,
                    .Target = { "FrmAttrib", "ILItem" },
                    .Button = TMouseButton::Right } },
            TLineCase { "DoubleClick", "3 dblclick FrmSelChar.LbChar",
                { .Tick = 3, .Kind = Kind::DblClick, .Target = { "FrmSelChar", "LbChar" } } },
            TLineCase { "MouseDownAtTheCorner", "7 mouse down 639 479",
                { .Tick = 7, .Kind = Kind::Mouse, .Mouse = TScriptMouseAction::Down, .X = 639, .Y = 479 } },
            TLineCase { "MouseMoveRight", "7 mouse move 10 20 right",
                { .Tick = 7,
                    .Kind = Kind::Mouse,
                    .Button = TMouseButton::Right,
                    .Mouse = TScriptMouseAction::Move,
                    .X = 10,
                    .Y = 20 } },
            TLineCase { "Drag", "8 drag FrmAttrib.ILItem0 FrmBottom.ILKey1",
                { .Tick = 8,
                    .Kind = Kind::Drag,
                    .Target = { "FrmAttrib", "ILItem0" },
                    .DropTarget = { "FrmBottom", "ILKey1" } } },
            TLineCase { "WaitForAFormWithTheDefaultTimeout", "0 wait FrmLogOn visible",
                { .Kind = Kind::Wait,
                    .Target = { "FrmLogOn", "" },
                    .Condition = TScriptCondition::Visible,
                    .Timeout = 1000 } },
            TLineCase { "WaitForFocusWithATimeout", "0 wait FrmBottom.EdChat focused 50",
                { .Kind = Kind::Wait,
                    .Target = { "FrmBottom", "EdChat" },
                    .Condition = TScriptCondition::Focused,
                    .Timeout = 50 } },
            TLineCase { "WaitUntilHidden", "0 wait FrmIntro hidden 0",
                { .Kind = Kind::Wait,
                    .Target = { "FrmIntro", "" },
                    .Condition = TScriptCondition::Hidden,
                    .Timeout = 0 } },
            TLineCase {
                "Shot", "900 shot logon-1.ok", { .Tick = 900, .Kind = Kind::Shot, .Text = "logon-1.ok" } },
            TLineCase { "Quit", "2147483647 quit", { .Tick = 2147483647, .Kind = Kind::Quit } }),
        test::RowName {});

    // Line is a std::string because one row builds its text at run time, and a const char* into
    // that temporary would dangle. Says is a piece of the message rather than the whole, so the
    // rest of the wording can change without breaking the row.
    struct TBadLineCase {
        const char* Name;
        std::string Line;
        const char* Says;
    };

    class InputScriptBadLine : public testing::TestWithParam<TBadLineCase> { };

    TEST_P(InputScriptBadLine, IsRefusedWithItsLineNumberAndReason)
    {
        TInputScript script = ParseInputScript(std::string("0 quit\n\n") + GetParam().Line + "\n0 quit\n");
        // This has to be an ASSERT, because the lines below dereference Error.
        ASSERT_TRUE(script.Error);
        EXPECT_EQ(script.Error->Line, 3);
        EXPECT_NE(script.Error->Message.find(GetParam().Says), std::string::npos) << script.Error->Message;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the text begins with this prefix.
        EXPECT_EQ(script.Error->Text().rfind("line 3: ", 0), 0u) << script.Error->Text();
        EXPECT_EQ(script.Commands.size(), 1u) << "lines after the bad one are not read";
    }

    // Several rows lie one step past a limit: 2147483648 is one above the largest tick and 640 one
    // above the largest X. A negative Y gets the same "X must be" message as a bad X. In "5 text
    // # nothing" the comment goes first, which leaves nothing to type. Byte A7 cannot begin a
    // UTF-8 character. The long line has 7 + 5000 = 5007 characters against a limit of 4096. A
    // shot's name becomes a file name in the frame folder, so names with a slash or a leading dot
    // are refused.
    INSTANTIATE_TEST_SUITE_P(Lines, InputScriptBadLine,
        testing::Values(TBadLineCase { "NoTime", "key VK_RETURN", "expected a time" },
            TBadLineCase { "NegativeTime", "-5 quit", "expected a time" },
            TBadLineCase { "TimeBeyond32Bits", "2147483648 quit", "expected a time" },
            TBadLineCase { "TimeAlone", "+5", "expected a command" },
            TBadLineCase { "UnknownCommand", "5 jump", "unknown command 'jump'" },
            TBadLineCase { "UnknownKey", "5 key VK_NOPE", "unknown key name 'VK_NOPE'" },
            TBadLineCase { "UnknownModifier", "5 key A meta", "unknown modifier 'meta'" },
            TBadLineCase { "KeyWithoutName", "5 key", "key: expected" },
            TBadLineCase { "EmptyText", "5 text   # nothing", "nothing to type" },
            TBadLineCase { "UnendedQuote", "5 text \"abc", "quoted text" },
            TBadLineCase { "WordsAfterQuote", "5 text \"abc\" def", "quoted text" },
            TBadLineCase { "TextNotUtf8", "5 text \xA7\x41", "not UTF-8" },
            TBadLineCase { "ClickWithoutControl", "5 click FrmLogOn", "click: expected" },
            TBadLineCase { "ClickEmptyControl", "5 click FrmLogOn.", "click: expected" },
            TBadLineCase { "ClickTwoTargets", "5 click A.B C.D", "click: expected" },
            TBadLineCase { "DoubleClickRight", "5 dblclick A.B right", "dblclick: expected" },
            TBadLineCase { "MouseXOutside", "5 mouse move 640 0", "X must be" },
            TBadLineCase { "MouseYNegative", "5 mouse move 0 -1", "X must be" },
            TBadLineCase { "MouseUnknownAction", "5 mouse press 1 1", "mouse: expected" },
            TBadLineCase { "DragOneTarget", "5 drag A.B", "drag: expected" },
            TBadLineCase { "WaitUnknownCondition", "5 wait FrmLogOn open", "wait: expected" },
            TBadLineCase { "WaitBadTimeout", "5 wait FrmLogOn visible soon", "TIMEOUT" },
            TBadLineCase { "ShotIntoParentFolder", "5 shot ../escape", "shot: expected" },
            TBadLineCase { "ShotIntoSubfolder", "5 shot a/b", "shot: expected" },
            TBadLineCase { "ShotHidden", "5 shot .hidden", "shot: expected" },
            TBadLineCase { "ShotTwoNames", "5 shot a b", "shot: expected" },
            TBadLineCase { "QuitWithWords", "5 quit now", "quit takes nothing" },
            TBadLineCase { "LineTooLong", "5 text " + std::string(5000, 'x'), "longer than 4096" }),
        test::RowName {});

    TEST(InputScript, SkipsCommentsAndBlankLinesAndCountsEveryLine)
    {
        TInputScript script = ParseInputScript(
            "\xEF\xBB\xBF# start\r\n\r\n   \t\n0 key A\r\n  # indented comment\n+10 quit # done");
        ASSERT_FALSE(script.Error) << script.Error->Text();
        ASSERT_EQ(script.Commands.size(), 2u);
        EXPECT_EQ(script.Commands[0].Line, 4);
        EXPECT_EQ(script.Commands[0].Key, 'A');
        EXPECT_EQ(script.Commands[1].Line, 6);
        EXPECT_EQ(script.Commands[1].Kind, Kind::Quit);
        // An empty script gives no commands, the same as one holding nothing but comments.
        EXPECT_TRUE(ParseInputScript("").Commands.empty());
    }

    TEST(InputScript, FindsTheFirstShot)
    {
        // Null is the answer for a script without a shot, so callers must test the pointer before
        // using it.
        EXPECT_EQ(FirstShot(ParseInputScript("0 key A\n5 quit\n")), nullptr);
        TInputScript script = ParseInputScript("0 key A\n5 shot one\n6 shot two\n");
        ASSERT_NE(FirstShot(script), nullptr);
        EXPECT_EQ(FirstShot(script)->Line, 2);
    }

    TEST(InputScript, LoadsAFileAndReportsOneItCannotRead)
    {
        test::TTempDir dir;
        TInputScript loaded = LoadInputScript(dir.Write("demo.txt", "0 text 你好\n10 quit\n"));
        ASSERT_FALSE(loaded.Error) << loaded.Error->Text();
        EXPECT_EQ(loaded.Commands.size(), 2u);

        TInputScript missing = LoadInputScript(dir.Path() / "missing.txt");
        ASSERT_TRUE(missing.Error);
        EXPECT_EQ(missing.Error->Line, 0);
        EXPECT_EQ(missing.Error->Text().rfind("cannot be read: ", 0), 0u) << missing.Error->Text();
        EXPECT_TRUE(LoadInputScript(dir.Path()).Error) << "a folder is not a script";
    }

    // An empty Code means that the name must be refused. Comparing optionals lets one test cover
    // accepted and refused names alike.
    struct TKeyCase {
        const char* Name;
        const char* Key;
        std::optional<uint16_t> Code;
    };

    class InputScriptKeyName : public testing::TestWithParam<TKeyCase> { };

    TEST_P(InputScriptKeyName, GivesTheVirtualKeyCode)
    {
        EXPECT_EQ(ParseKeyName(GetParam().Key), GetParam().Code);
    }

    // A single character is read as the key itself, so "7" gives '7' (55) and "0" gives '0' (48),
    // not codes 7 and 0. Longer numbers are codes: "13" is 13 and "0x70" is 7 * 16 = 112, the same
    // as F1. "00" is therefore code 0 and refused, as is 255. F1 to F24 run from 112 to 135, so
    // F25 and F0 fall outside, and "F05" is refused for its leading zero. The VK_ prefix may be
    // left off a name but may not stand before a number, so "VK_13" is refused.
    INSTANTIATE_TEST_SUITE_P(Names, InputScriptKeyName,
        testing::Values(TKeyCase { "Return", "VK_RETURN", 13 }, TKeyCase { "AnyLetterCase", "vk_Escape", 27 },
            TKeyCase { "WithoutPrefix", "DELETE", 46 }, TKeyCase { "F1", "VK_F1", 112 },
            TKeyCase { "F24", "VK_F24", 135 }, TKeyCase { "F25IsNoKey", "VK_F25", std::nullopt },
            TKeyCase { "F0IsNoKey", "VK_F0", std::nullopt },
            TKeyCase { "F05IsNoKey", "VK_F05", std::nullopt }, TKeyCase { "Numpad0", "VK_NUMPAD0", 96 },
            TKeyCase { "Numpad9", "VK_NUMPAD9", 105 }, TKeyCase { "OemSlash", "VK_OEM_2", 191 },
            TKeyCase { "SmallLetter", "a", 'A' }, TKeyCase { "LetterAfterPrefix", "VK_Q", 'Q' },
            TKeyCase { "Digit", "7", '7' }, TKeyCase { "ZeroIsTheDigit", "0", '0' },
            TKeyCase { "DecimalCode", "13", 13 }, TKeyCase { "HexCode", "0x70", 112 },
            TKeyCase { "CodeTooLarge", "255", std::nullopt }, TKeyCase { "CodeZero", "00", std::nullopt },
            TKeyCase { "CodeAfterPrefix", "VK_13", std::nullopt },
            TKeyCase { "Punctuation", "?", std::nullopt }, TKeyCase { "Unknown", "VK_NOPE", std::nullopt }),
        test::RowName {});

} // namespace
} // namespace kesto

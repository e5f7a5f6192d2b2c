// Client messages: the size of every kind, exact bytes per layout family, decoding and trace lines.
#include "net/uClientMsg.h"

#include "platform/Big5.h"
#include "tests/net/MessageBytes.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using TBytes = std::vector<uint8_t>;
    using test::TMessageBytes;

    // Name serves twice: it labels the test case and is the name that ClientMessageName must
    // return for the built message.
    struct TSizeCase {
        std::string Name;
        TClientRecord Record;
        size_t Size;
    };

    // GoogleTest finds this by argument lookup and prints the name on failure; without it, it
    // would dump the raw bytes of the struct.
    void PrintTo(const TSizeCase& row, std::ostream* out) { *out << row.Name; }

    // Parameterized suites get their instantiation prefix in front of the name, so the plain TEST
    // with the same suite name further down is a separate suite.
    class ClientMessageSize : public testing::TestWithParam<TSizeCase> { };

    // Takes each record through the full circle: build the bytes, check their number, look up the
    // name by the first byte, and parse them back into an equal record. This holds just for
    // records whose texts fit their fields, so the rows use short ones; cutting is tested apart
    // from this.
    TEST_P(ClientMessageSize, IsTheSizeOfItsKindAndReadsBackUnchanged)
    {
        const auto& row = GetParam();
        TBytes bytes = BuildClientMessage(row.Record);
        // For CM_SAY with "abc" the size is 1 code byte + 2 length bytes + 3 text bytes = 6; the
        // string's closing zero is not counted. It must be an ASSERT, as the next check reads the
        // first byte.
        ASSERT_EQ(bytes.size(), row.Size);
        EXPECT_EQ(ClientMessageName(bytes[0]), row.Name);
        // Compares the variant as a whole, so both the kind of record and its fields must match.
        // Kinds sharing a record type, such as CM_CLICK and CM_DBLCLICK, differ in the Code field.
        EXPECT_EQ(ReadClientMessage(bytes), row.Record);
    }

    // Texts of word-string messages are 3 bytes ("abc"), so their size is the fixed part + 5.
    INSTANTIATE_TEST_SUITE_P(EveryCode, ClientMessageSize,
        testing::Values(TSizeCase { "CM_CLOSE", TCmEmpty { .Code = CM_CLOSE }, 3 },
            TSizeCase { "CM_GAMECONNECT", TCmGameConnect {}, 5 },
            TSizeCase { "CM_LOGON", TCmLogon { .Account = "a", .Password = "p", .Fingerprint = "f" }, 77 },
            TSizeCase { "CM_CREATECHAR", TCmCreateChar { .Name = "n", .Sex = 1, .Village = "v" }, 59 },
            TSizeCase { "CM_DELETECHAR", TCmDeleteChar { .Name = "n" }, 20 },
            TSizeCase { "CM_SELECTCHAR", TCmSelectChar { .Name = "n" }, 28 },
            TSizeCase { "CM_TURN", TCmWord { .Code = CM_TURN, .Value = 2 }, 3 },
            TSizeCase { "CM_MOVE", TCmMove { .Direction = 1 }, 11 },
            TSizeCase { "CM_SAY", TCmText { .Code = CM_SAY, .Text = "abc" }, 6 },
            TSizeCase { "CM_HIT", TCmHit { .TargetId = 9 }, 11 },
            TSizeCase { "CM_FUNCTIONKEY", TCmWord { .Code = CM_FUNCTIONKEY, .Value = 113 }, 3 },
            TSizeCase { "CM_CLICK", TCmClick { .Code = CM_CLICK, .Window = 3 }, 13 },
            TSizeCase { "CM_DBLCLICK", TCmClick { .Code = CM_DBLCLICK, .Window = 1 }, 13 },
            TSizeCase { "CM_MOUSEDOWN", TCmClick { .Code = CM_MOUSEDOWN, .Window = 6 }, 13 },
            TSizeCase { "CM_DRAGDROP", TCmDragDrop { .SourceWindow = 1, .TargetWindow = 3 }, 23 },
            TSizeCase { "CM_SEARCH", TCmSearch { .Id = 4, .Text = "abc" }, 29 },
            TSizeCase { "CM_SELECTCOUNT", TCmSelectCount { .Accepted = 1, .Count = 5 }, 14 },
            TSizeCase { "CM_CANCELEXCHANGE", TCmEmpty { .Code = CM_CANCELEXCHANGE }, 3 },
            TSizeCase { "CM_KEEPALIVE", TCmKeepAlive { .Counters = { 1 } }, 41 },
            TSizeCase { "CM_WINDOWCONFIRM", TCmWindowConfirm { .Kind = 9, .Text = "abc" }, 36 },
            TSizeCase { "CM_MAPFILEREPORT", TCmMapFileReport { .Kind = 2, .Value = 7 }, 6 },
            TSizeCase { "CM_GUILDMAGIC", TCmGuildMagic { .Name = "abc", .Life = 1 }, 58 },
            TSizeCase { "CM_CHECKREPLY", TCmCheckReply { .Tick = 100 }, 21 },
            TSizeCase { "CM_MINIMAP", TCmWord { .Code = CM_MINIMAP }, 3 },
            TSizeCase { "CM_KEYSLOT", TCmKeySlot { .Key = 7, .Slot = 3 }, 3 },
            TSizeCase { "CM_PASSWORD", TCmPassword { .Password = "abc", .Kind = 2 }, 11 },
            TSizeCase { "CM_COMMAND", TCmText { .Code = CM_COMMAND, .Text = "abc" }, 6 },
            TSizeCase { "CM_NPCCOMMAND", TCmText { .Code = CM_NPCCOMMAND, .Text = "abc" }, 6 },
            TSizeCase { "CM_SKILLWINDOW", TCmWord { .Code = CM_SKILLWINDOW, .Value = 1 }, 3 },
            TSizeCase { "CM_SKILLMAKE", TCmWord { .Code = CM_SKILLMAKE }, 3 },
            TSizeCase { "CM_SKILLMAKE2", TCmWord { .Code = CM_SKILLMAKE2 }, 3 },
            TSizeCase { "CM_INFOREPLY", TCmInfoReply {}, 11 },
            TSizeCase { "CM_TRADE", TCmTrade { .Command = 1, .Title = "abc" }, 7 },
            TSizeCase { "CM_MARKETCOUNT", TCmMarketCount { .Accepted = 1, .Price = 9 }, 14 },
            TSizeCase { "CM_PRINTSCREEN", TCmWord { .Code = CM_PRINTSCREEN }, 3 },
            TSizeCase { "CM_MAGICLEVELUP", TCmMagicLevelUp { .Magic = 2, .Attribute = 1 }, 3 },
            TSizeCase { "CM_MAKEITEM", TCmMakeItem { .Slots = { 1, 2 }, .Counts = { 3 } }, 17 },
            TSizeCase { "CM_ITEMRESERVED", TCmWord { .Code = CM_ITEMRESERVED, .Value = 5 }, 3 },
            TSizeCase { "CM_ITEMLOCK", TCmItemSlot { .Code = CM_ITEMLOCK, .Slot = 4 }, 2 },
            TSizeCase { "CM_ITEMUNLOCK", TCmItemSlot { .Code = CM_ITEMUNLOCK, .Slot = 4 }, 2 },
            TSizeCase { "CM_CONFIRMANSWER1", TCmConfirmAnswer1 { .Refused = 1, .Text1 = "a" }, 59 },
            TSizeCase { "CM_INPUTANSWER1", TCmText { .Code = CM_INPUTANSWER1, .Text = "abc" }, 6 },
            TSizeCase { "CM_CONFIRMANSWER2", TCmText { .Code = CM_CONFIRMANSWER2, .Text = "abc" }, 6 },
            TSizeCase { "CM_CONFIRMANSWER3", TCmText { .Code = CM_CONFIRMANSWER3, .Text = "abc" }, 6 },
            TSizeCase { "CM_DEPOSITORYPAGE", TCmText { .Code = CM_DEPOSITORYPAGE, .Text = "abc" }, 6 },
            TSizeCase { "CM_INPUTANSWER2", TCmInputAnswer2 { .Value = 8, .Text = "abc" }, 10 },
            TSizeCase { "CM_INPUTANSWER3", TCmText { .Code = CM_INPUTANSWER3, .Text = "abc" }, 6 },
            TSizeCase { "CM_CONFIRMANSWER4", TCmText { .Code = CM_CONFIRMANSWER4, .Text = "abc" }, 6 },
            TSizeCase { "CM_CONFIRMANSWER5", TCmText { .Code = CM_CONFIRMANSWER5, .Text = "abc" }, 6 },
            TSizeCase { "CM_CONFIRMANSWER6", TCmText { .Code = CM_CONFIRMANSWER6, .Text = "abc" }, 6 },
            TSizeCase { "CM_CONFIRMANSWER7", TCmText { .Code = CM_CONFIRMANSWER7, .Text = "abc" }, 6 },
            TSizeCase { "CM_CONFIRMANSWER8", TCmText { .Code = CM_CONFIRMANSWER8, .Text = "abc" }, 6 }),
        test::RowName {});

    // Keeps the name table and the parser in step: a code added to one but not to the other fails
    // here.
    TEST(ClientMessageSize, EveryNamedCodeHasARecordAndNoOtherCodeHas)
    {
        // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would
        // never end.
        for (int code = 0; code < 256; ++code) {
            // The message is nothing but the code. The parser must still choose the record type,
            // so a message that is too short for its fields does not count as unknown.
            TBytes message { static_cast<uint8_t>(code) };
            bool named = !ClientMessageName(static_cast<uint8_t>(code)).empty();
            // std::monostate is what the parser returns for a code it does not know.
            EXPECT_EQ(named, !std::holds_alternative<std::monostate>(ReadClientMessage(message)))
                << "code " << code;
        }
    }

    // Passes the record types directly instead of a stored TClientRecord. X = 0x1234 appears as
    // 0x34, 0x12 at offset 3 and the check value starts at offset 7 with its lowest byte, 0xDD.
    TEST(BuildClientMessage, OfOneKindIsTheFixedSizeOfItsKind)
    {
        EXPECT_EQ(
            BuildClientMessage(TCmMove { .Direction = 3, .X = 0x1234, .Y = 0x0102, .Check = 0xAABBCCDD }),
            (TBytes { 11, 3, 0, 0x34, 0x12, 0x02, 0x01, 0xDD, 0xCC, 0xBB, 0xAA }));
        EXPECT_EQ(BuildClientMessage(TCmText { .Code = CM_SAY, .Text = "abc" }).size(), 6u);
    }

    // A record with the exact bytes it must turn into. Rows that set just a few fields also show
    // that the others go out as zero.
    struct TBytesCase {
        std::string Name;
        TClientRecord Record;
        TBytes Expected;
    };

    // Prints the case name in failure output in place of the struct's bytes.
    void PrintTo(const TBytesCase& row, std::ostream* out) { *out << row.Name; }

    class ClientMessageBytes : public testing::TestWithParam<TBytesCase> { };

    // Checks one direction only, because several rows lose text on the way: a 25-character account
    // is cut to 18 and could not be read back equal.
    TEST_P(ClientMessageBytes, AreLaidOutExactly)
    {
        EXPECT_EQ(BuildClientMessage(GetParam().Record), GetParam().Expected);
    }

    // Fixed text fields keep one byte for a closing zero: the logon account has bytes 1 to 19 and
    // holds 18 characters, so the password starts at 20. Short strings put a length byte first
    // instead, so a guild magic name of 30 letters is stored as 20 at offset 2, with text from 3
    // to 22. Word strings carry a two-byte length. In CM_SEARCH the word string starts at 24
    // because the empty text before it still takes up its full width, and with one letter the
    // message ends at 27.
    INSTANTIATE_TEST_SUITE_P(Families, ClientMessageBytes,
        testing::Values(TBytesCase { "MoveIntegers",
                            TCmMove { .Direction = 3, .X = 0x1234, .Y = 0x0102, .Check = 0xAABBCCDD },
                            TBytes { 11, 3, 0, 0x34, 0x12, 0x02, 0x01, 0xDD, 0xCC, 0xBB, 0xAA } },
            TBytesCase { "ClickBytesAndWords",
                TCmClick { .Code = CM_DBLCLICK,
                    .Window = 3,
                    .Shift = 5,
                    .Id = 0x01020304,
                    .Value = 7,
                    .X = 0x100,
                    .Y = 2 },
                TBytes { 21, 3, 5, 4, 3, 2, 1, 7, 0, 0, 1, 2, 0 } },
            TBytesCase { "LogonText19CutAndFingerprint",
                TCmLogon { .Account = std::string(25, 'a'), .Password = "pw", .Fingerprint = "F00D" },
                TMessageBytes(CM_LOGON, 77)
                    .Chars(1, std::string(18, 'a'))
                    .Chars(20, "pw")
                    .Chars(39, "F00D") },
            TBytesCase { "CreateCharSexBetweenTexts",
                TCmCreateChar { .Name = "ab", .Sex = 1, .Village = "v" },
                TMessageBytes(CM_CREATECHAR, 59).Chars(1, "ab").U8(20, 1).Chars(21, "v") },
            TBytesCase {
                "SayWordString", TCmText { .Code = CM_SAY, .Text = "hi" }, TBytes { 12, 2, 0, 'h', 'i' } },
            TBytesCase { "SearchWordStringAfterEmptyText", TCmSearch { .Id = 5, .Text = "q" },
                TMessageBytes(CM_SEARCH).U32(1, 5).Word(24, "q") },
            TBytesCase { "TradeCloseEmptyTitle", TCmTrade { .Command = 2 }, TBytes { 48, 2, 0, 0 } },
            TBytesCase { "WindowConfirmShortString",
                TCmWindowConfirm { .Kind = 9, .SubKind = 1, .Answer = 1, .Text = "ok" },
                TMessageBytes(CM_WINDOWCONFIRM, 36).U8(1, 9).U8(2, 1).U8(3, 1).U8(5, 2).Chars(6, "ok") },
            TBytesCase { "GuildMagicShortStringAndGap",
                TCmGuildMagic { .Name = std::string(30, 'n'),
                    .Type = 2,
                    .Speed = 0x0102,
                    .Avoid = 5,
                    .DamageHead = 6,
                    .Life = 0x0304 },
                TMessageBytes(CM_GUILDMAGIC, 58)
                    .U8(1, 14)
                    .U8(2, 20)
                    .Chars(3, std::string(20, 'n'))
                    .U8(23, 2)
                    .U16(24, 0x0102)
                    .U16(30, 5)
                    .U16(36, 6)
                    .U16(56, 0x0304) },
            TBytesCase { "KeepAliveCounters",
                TCmKeepAlive { .Counters = { 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x01000002 } },
                TMessageBytes(CM_KEEPALIVE, 41).U32(1, 1).U32(37, 0x01000002) },
            TBytesCase { "PasswordCutToEight", TCmPassword { .Password = "123456789", .Kind = 3 },
                TMessageBytes(CM_PASSWORD, 11).Chars(1, "12345678").U8(10, 3) },
            TBytesCase { "DragDropSlots",
                TCmDragDrop { .SourceWindow = 1,
                    .TargetWindow = 2,
                    .SourceId = 7,
                    .TargetId = 8,
                    .SourceX = 9,
                    .SourceY = 10,
                    .TargetX = 11,
                    .TargetY = 12,
                    .SourceSlot = 13,
                    .TargetSlot = 14 },
                TMessageBytes(CM_DRAGDROP, 23)
                    .U8(1, 1)
                    .U8(2, 2)
                    .U32(3, 7)
                    .U32(7, 8)
                    .U16(11, 9)
                    .U16(13, 10)
                    .U16(15, 11)
                    .U16(17, 12)
                    .U16(19, 13)
                    .U16(21, 14) },
            TBytesCase { "SelectCountEchoedValues",
                TCmSelectCount {
                    .Accepted = 1, .Value1 = 0x0201, .Value2 = 0x0403, .Id = 0x08070605, .Count = 12 },
                TBytes { 27, 1, 1, 2, 3, 4, 5, 6, 7, 8, 12, 0, 0, 0 } },
            TBytesCase { "InputAnswer2ValueThenText", TCmInputAnswer2 { .Value = 0x0A0B0C0D, .Text = "x" },
                TBytes { 65, 0x0D, 0x0C, 0x0B, 0x0A, 1, 0, 'x' } },
            TBytesCase { "GameConnectConstants", TCmGameConnect {}, TBytes { 2, 67, 0, 3, 0 } },
            TBytesCase { "MonostateBuildsNothing", std::monostate {}, TBytes {} }),
        test::RowName {});

    // A word string has no fixed width, so the limit comes from the message: the code and the
    // length word take 3 bytes and the text gets the rest.
    TEST(ClientMessageBytes, LongChatTextIsCutToFitOnePayload)
    {
        TBytes bytes = BuildClientMessage(TCmText { .Code = CM_SAY, .Text = std::string(5000, 'x') });
        ASSERT_EQ(bytes.size(), kMaxMessageLength);
        // The length word must hold the cut length. If it still said 5000, the receiver would
        // expect text that was never sent.
        EXPECT_EQ(bytes[1] | (bytes[2] << 8), static_cast<int>(kMaxMessageLength - 3));
    }

    // Trace lines may be stored or shown, so both messages that carry a password must mask it,
    // while the fields around it stay readable.
    TEST(FormatClientMessage, NeverShowsAPassword)
    {
        TBytes logon
            = BuildClientMessage(TCmLogon { .Account = "ann", .Password = "s3cret", .Fingerprint = "AB" });
        // Six characters become three stars, so the line does not give away the length either. The
        // mask also stands without quotes, unlike real text values.
        EXPECT_EQ(FormatClientMessage(logon), R"(CM_LOGON account="ann" password=*** fingerprint="AB")");
        // Despite the variable's name this is a CM_PASSWORD message, the second kind of record
        // with a password field.
        TBytes itemLock = BuildClientMessage(TCmPassword { .Password = "s3cret", .Kind = 1 });
        EXPECT_EQ(FormatClientMessage(itemLock), "CM_PASSWORD password=*** kind=1");
    }

    // Message text is Big5 on the wire and UTF-8 in the trace. Control characters and quotes are
    // escaped so that one message stays one line and its text cannot be mistaken for the end of
    // the field.
    TEST(FormatClientMessage, ShowsBig5AsUtf8OnOneLineAndNamesUnknownCodes)
    {
        using namespace kesto::literals;
        // The text mixes two Chinese characters with a line feed, quotes and a backslash. In Big5
        // the second byte of a character can equal the backslash, so escaping has to work on
        // characters and not on single bytes.
        TBytes say = BuildClientMessage(TCmText { .Code = CM_SAY, .Text = "密語\n\"x\"\\"_big5 });
        // This is a raw string: the backslashes are really in the output. The line feed becomes
        // the four characters \x0A, each quote gets a backslash, and the one backslash is doubled.
        EXPECT_EQ(FormatClientMessage(say), R"(CM_SAY text="密語\x0A\"x\"\\")");
        // An unknown code still gives a useful line, with the code and the total size of 3 bytes
        // including the code itself.
        EXPECT_EQ(FormatClientMessage(TBytes { 200, 1, 2 }), "CM_? code=200 size=3");
        // With no bytes there is no code to show, so that part is left out and the first byte must
        // not be read.
        EXPECT_EQ(FormatClientMessage(TBytes {}), "CM_? size=0");
        // Counts is not set here, so it must print as zeros and not be dropped from the line.
        TBytes make = BuildClientMessage(TCmMakeItem { .Slots = { 1, 2, 3, 4 } });
        EXPECT_EQ(FormatClientMessage(make), "CM_MAKEITEM slots=[1,2,3,4] counts=[0,0,0,0]");
    }

} // namespace
} // namespace kesto

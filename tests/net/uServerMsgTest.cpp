// Server messages: every code's record, zeros past the end of short messages, and the layouts.
#include "net/uServerMsg.h"

#include "net/uWorkBuffer.h"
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

    // Checks server messages in both directions: bytes read into a record, and a record built back
    // into bytes. ServerCodes collects the codes that have a name, and the tests that sweep over
    // codes take their input from it, so a newly named code joins them by itself. The reader
    // returns a variant in which std::monostate stands for a message without a record. Single
    // layouts are checked field by field or, in the table, through the line that
    // FormatServerMessage prints. The last table covers the names alone, for both directions.
    std::vector<uint8_t> ServerCodes()
    {
        std::vector<uint8_t> codes;
        // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not
        // end.
        for (int code = 0; code < 256; ++code)
            if (!ServerMessageName(static_cast<uint8_t>(code)).empty())
                codes.push_back(static_cast<uint8_t>(code));
        return codes;
    }

    TEST(ReadServerMessage, EveryNamedCodeHasARecordAndNoOtherCodeHas)
    {
        for (int code = 0; code < 256; ++code) {
            TBytes message { static_cast<uint8_t>(code) };
            bool named = !ServerMessageName(static_cast<uint8_t>(code)).empty();
            // The name table and the reader must agree in both directions: a code with a name but
            // no record fails here, and so does a record without a name.
            EXPECT_EQ(named, !std::holds_alternative<std::monostate>(ReadServerMessage(message)))
                << "code " << code;
        }
        // An empty message has not even a code byte, and must read as no record instead of as code
        // 0 or an error.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(ReadServerMessage(TBytes {})));
    }

    TEST(ReadServerMessage, CodeAloneReadsAsTheEmptyRecord)
    {
        // A message of one byte holds no fields at all, so each record must come out as if its
        // fields were zero or empty.
        for (uint8_t code : ServerCodes()) {
            std::visit(
                [code](const auto& record) {
                    using TRecord = std::decay_t<decltype(record)>;
                    // The lambda is instantiated for each alternative of the variant, and
                    // std::monostate has no Code member, so without this test the body would not
                    // compile. A named code that reads as std::monostate passes silently here; the
                    // test before this one catches it.
                    if constexpr (!std::is_same_v<TRecord, std::monostate>) {
                        // The braces value-initialise the record, so numbers without a default of
                        // their own start at zero instead of being indeterminate.
                        TRecord expected {};
                        expected.Code = code;
                        EXPECT_TRUE(record == expected) << ServerMessageName(code);
                    }
                },
                ReadServerMessage(TBytes { code }));
        }
    }

    // Rebuilding what was read shows every field: a field past the end of the message must come back
    // as zero bytes, whatever the bytes that were received before it.
    TEST(ReadServerMessage, EveryFieldPastTheEndOfAShortMessageIsZero)
    {
        // One buffer serves all rounds, so that each short message is loaded over the bytes of
        // earlier ones.
        TWorkBuffer work;
        for (uint8_t code : ServerCodes()) {
            for (size_t length = 1; length <= 130; ++length) {
                // Fills the buffer with non-zero bytes first. A reader that ran past the end of
                // the short message would then pick up 0xEE, where a fresh buffer could hide the
                // mistake behind zeros.
                ASSERT_TRUE(work.Load(TBytes(2000, 0xEE)));
                // Two length bytes, low byte first, come before the message. For a length of 5 the
                // payload is 05 00, the code and four bytes FF, 7 bytes in all. The high length
                // byte stays 0 because the lengths end at 130.
                TBytes payload(length + 2, 0xFF);
                payload[0] = static_cast<uint8_t>(length);
                payload[1] = 0;
                payload[2] = code;
                ASSERT_TRUE(work.Load(payload));
                TBytes rebuilt = BuildServerMessage(ReadServerMessage(work.Message()));
                // Starts at the first byte that was not received, since the ones before it may
                // rightly be FF. When the record is no longer than the cut message, there is
                // nothing to compare and the loop does not run.
                for (size_t i = length; i < rebuilt.size(); ++i)
                    ASSERT_EQ(rebuilt[i], 0)
                        << ServerMessageName(code) << " cut to " << length << ", byte " << i;
            }
        }
    }

    TEST(BuildServerMessage, OfOneKindLaysOutItsFieldsUpToTheLast)
    {
        // The id takes four bytes, low byte first, and direction, x and y take two each. The x of
        // 0x100 therefore appears as 0, 1, which would show swapped bytes.
        EXPECT_EQ(BuildServerMessage(
                      TSmMove { .Code = SM_TURN, .Id = 0x01020304, .Direction = 5, .X = 0x100, .Y = 2 }),
            (TBytes { SM_TURN, 4, 3, 2, 1, 5, 0, 0, 1, 2, 0 }));
        // The text is preceded by its length as two bytes at offset 3. Bytes 1 and 2 belong to no
        // field of the record and are written as zero.
        EXPECT_EQ(BuildServerMessage(TSmText3 { .Code = SM_SOUNDBASE, .Text = "ab" }),
            (TBytes { SM_SOUNDBASE, 0, 0, 2, 0, 'a', 'b' }));
        // A record without fields still yields its code, so the result is one byte and not empty.
        EXPECT_EQ(BuildServerMessage(TSmNoFields { .Code = SM_QUERYINFO }), TBytes { SM_QUERYINFO });
    }

    TEST(ReadServerMessage, ShowKeepsTheFeatureRecordAndTheTitledNameWhole)
    {
        // The feature record starts at 11 and is 51 bytes long, so it ends right before offset 62,
        // where the length of the name begins.
        TMessageBytes bytes(SM_SHOW, 62);
        bytes.U32(1, 0x0A0B0C0D).U16(5, 3).U16(7, 0x0123).U16(9, 0x0456);
        // Each feature byte is 0x40 plus its own offset, so an expected value below tells where it
        // was read: 0x43 comes from offset 3, and 0x6665 from offsets 37 and 38, low byte first.
        for (size_t k = 0; k < TFeature::kSize; ++k)
            bytes.U8(11 + k, 0x40 + k);
        // Replaces the pattern byte 0x42 at offset 2 with a real state, so the name is read while
        // the actor is marked as titled.
        bytes.U8(11 + 2, TFeature::kStateTitled).Word(62, "Bob,Guild,Title");

        auto show = std::get<TSmShow>(ReadServerMessage(bytes.Bytes()));
        EXPECT_EQ(show.Id, 0x0A0B0C0Du);
        EXPECT_EQ(show.Direction, 3);
        EXPECT_EQ(show.X, 0x0123);
        EXPECT_EQ(show.Y, 0x0456);
        EXPECT_EQ(show.Name, "Bob,Guild,Title") << "the actor list splits the name, not the reader";
        const TFeature& f = show.Feature;
        EXPECT_EQ(f.Kind, 0x40);
        EXPECT_EQ(f.AnimationSet, 0x41);
        EXPECT_EQ(f.State, TFeature::kStateTitled);
        EXPECT_EQ(f.Sex, 0x43);
        EXPECT_EQ(f.AttackMotion, 0x44);
        for (size_t j = 0; j < f.Layers.size(); ++j) {
            // The layers are pairs of bytes from offset 5 on, image before color: layer 1 has its
            // image at 7 (0x47) and its color at 8 (0x48).
            EXPECT_EQ(f.Layers[j].Image, 0x45 + 2 * j) << "layer " << j;
            EXPECT_EQ(f.Layers[j].Color, 0x46 + 2 * j) << "layer " << j;
        }
        EXPECT_EQ(f.MonsterSprite, 0x6665);
        EXPECT_EQ(f.Byte39, 0x67);
        EXPECT_EQ(f.NameColor, 0x6968);
        // Read from offset 44. The pattern bytes at 42 and 43 have no check of their own and are
        // covered by the rebuilt message below.
        EXPECT_EQ(f.DrawMode, 0x6C);
        EXPECT_EQ(f.SelfState, 0x6D);
        EXPECT_EQ(f.PendingEffect, 0x6F6E);
        EXPECT_EQ(f.PendingEffectKind, 0x70);
        EXPECT_EQ(f.Lift, 0x7271);
        EXPECT_EQ(BuildServerMessage(show), bytes.Bytes()) << "all 51 bytes are kept, also those actors skip";

        // Writes a name of two parts over the one of three. It must come back whole as well, with
        // nothing left of the longer name.
        bytes.Word(62, "Ann,Title");
        EXPECT_EQ(std::get<TSmShow>(ReadServerMessage(bytes.Bytes())).Name, "Ann,Title");
    }

    TEST(ReadServerMessage, ChangeFeatureGivesItemAndObjectFieldsAtTheirOffsets)
    {
        TMessageBytes bytes(SM_CHANGEFEATURE);
        // The values all differ, so two fields read from each other's place would fail. The image
        // 0x0304 also has two different bytes, which fixes their order.
        bytes.U32(1, 9).U16(42, 0x0304).U8(44, 7).U16(51, 12).U8(53, 2).Word(56, "title");
        auto change = std::get<TSmChangeFeature>(ReadServerMessage(bytes.Bytes()));
        EXPECT_EQ(change.Id, 9u);
        EXPECT_EQ(change.ItemImage(), 0x0304);
        EXPECT_EQ(change.ItemColor(), 7);
        EXPECT_EQ(change.ObjectEffect(), 12);
        EXPECT_EQ(change.ObjectEffectKind(), 2);
        EXPECT_EQ(change.Title, "title");
    }

    // One row of the layout table: a raw message and the exact line it must be printed as.
    // Comparing text lets messages with quite different records share one test.
    struct TLayoutCase {
        std::string Name;
        TBytes Message;
        std::string Line;
    };

    // googletest finds this function through the namespace of its argument, so it must stay beside
    // the row type. A failure then shows the name of the row instead of a dump of its contents.
    void PrintTo(const TLayoutCase& row, std::ostream* out) { *out << row.Name; }

    class ServerMessageLayout : public testing::TestWithParam<TLayoutCase> { };

    TEST_P(ServerMessageLayout, ReadsEachFieldAtItsOffset)
    {
        // The line contains the code's name, the field names and their values, so a change to the
        // printed format breaks these rows just as a moved offset does.
        EXPECT_EQ(FormatServerMessage(GetParam().Message), GetParam().Line);
    }

    // Several rows aim at an edge. In the guild row the length byte says 12, but the next field
    // starts at 13, so the text from 3 to 12 is cut to 10 characters. 0xFFFF read as a signed
    // 16-bit value prints as -1, and 0xFFFFFFFB as a signed 32-bit value prints as -5. Team names
    // lie 19 bytes apart, so offset 135 is the eighth (2 + 7 * 19). Byte 1 of the special window
    // chooses the layout: kind 21 has its text at 3, kind 9 a caption at 3 and its text at 22.
    INSTANTIATE_TEST_SUITE_P(Families, ServerMessageLayout,
        testing::Values(
            TLayoutCase { "NewMapTexts",
                TMessageBytes(SM_NEWMAP)
                    .Chars(1, "south.map")
                    .Chars(20, "Hero")
                    .U32(39, 77)
                    .U16(43, 100)
                    .U16(45, 200)
                    .Chars(47, "obj")
                    .Chars(66, "til")
                    .Chars(85, "rof"),
                R"(SM_NEWMAP map="south.map" name="Hero" id=77 x=100 y=200 objects="obj" tiles="til" roofs="rof")" },
            TLayoutCase { "TurnSharesTheMoveLayout",
                TMessageBytes(SM_TURN).U32(1, 5).U16(5, 4).U16(7, 10).U16(9, 11),
                "SM_TURN id=5 direction=4 x=10 y=11" },
            TLayoutCase { "MovingMagicOddOffsetsAndSignedEffect",
                TMessageBytes(SM_MOVINGMAGIC)
                    .U32(1, 1)
                    .U32(5, 2)
                    .U16(9, 3)
                    .U16(11, 4)
                    .U8(15, 5)
                    .U8(17, 6)
                    .U8(20, 1)
                    .U16(21, 0xFFFF)
                    .U8(23, 7)
                    .U16(24, 8)
                    .U8(26, 9),
                "SM_MOVINGMAGIC source=1 target=2 x=3 y=4 image=5 speed=6 kind=1 sourceeffect=-1 "
                "sourceeffectkind=7 hiteffect=8 hiteffectkind=9" },
            TLayoutCase { "GuildInfoShortStringsCutToTheirFields",
                TMessageBytes(SM_GUILDINFO)
                    .U8(2, 12)
                    .Chars(3, "ABCDEFGHIJKL")
                    .U8(13, 3)
                    .Chars(14, "Bob")
                    .U8(39, 1)
                    .Chars(40, "C")
                    .U8(52, 2)
                    .Chars(53, "Dd")
                    .U32(65, 3)
                    .U32(69, 0xFFFFFFFF),
                R"(SM_GUILDINFO guild="ABCDEFGHIJ" master="Bob" sub1="" sub2="C" sub3="Dd" realm=3 members=-1)" },
            TLayoutCase { "Battle1SixtyByteNames",
                TMessageBytes(SM_BATTLE1)
                    .U8(1, 3)
                    .Chars(2, std::string(60, 'L'))
                    .U8(62, 2)
                    .U8(63, 50)
                    .Chars(64, "Right")
                    .U8(124, 1)
                    .U8(125, 100),
                "SM_BATTLE1 marks=3 left=\"" + std::string(60, 'L')
                    + "\" leftscore=2 leftgauge=50 right=\"Right\" rightscore=1 rightgauge=100" },
            TLayoutCase { "SpecialWindowDuelListKind",
                TMessageBytes(SM_SHOWSPECIALWINDOW).U8(1, 21).U8(2, 1).Word(3, "a:b"),
                R"(SM_SHOWSPECIALWINDOW kind=21 action=1 text="a:b")" },
            TLayoutCase { "SpecialWindowMessageBoxKind",
                TMessageBytes(SM_SHOWSPECIALWINDOW).U8(1, 9).U8(2, 4).Chars(3, "Cap").Word(22, "Body"),
                R"(SM_SHOWSPECIALWINDOW kind=9 subkind=4 caption="Cap" text="Body")" },
            TLayoutCase { "Confirm5WordStringAt20", TMessageBytes(SM_CONFIRM5).Word(20, "sure?"),
                R"(SM_CONFIRM5 text="sure?")" },
            TLayoutCase { "AttribBaseWithPartner",
                TMessageBytes(SM_ATTRIBBASE)
                    .U16(1, 1234)
                    .U32(3, 0xFFFFFFFB)
                    .U32(7, 100)
                    .U16(11, 1)
                    .U16(13, 2)
                    .U16(15, 3)
                    .U16(17, 4)
                    .U16(19, 5)
                    .U16(21, 6)
                    .U16(23, 7)
                    .U16(25, 8)
                    .Chars(27, "Mate"),
                "SM_ATTRIBBASE age=1234 energy=-5 energymax=100 inpower=1 inpowermax=2 outpower=3 "
                "outpowermax=4 magic=5 magicmax=6 life=7 lifemax=8 partner=\"Mate\"" },
            TLayoutCase { "SoundEffectTwelveCharacterName",
                TMessageBytes(SM_SOUNDEFFECT).Chars(3, "abcdefghijkl").U16(16, 0xFFFE).U16(18, 3),
                R"(SM_SOUNDEFFECT file="abcdefghijkl" x=-2 y=3)" },
            TLayoutCase { "DynamicObjectOffsetPairs",
                TMessageBytes(SM_SHOWDYNAMICOBJECT)
                    .U32(1, 1)
                    .Chars(5, "door")
                    .U16(24, 2)
                    .U16(26, 3)
                    .U16(28, 4)
                    .U8(30, 1)
                    .U16(31, 5)
                    .U16(33, 6)
                    .U8(35, 1)
                    .U8(36, 2)
                    .U8(55, 3),
                R"(SM_SHOWDYNAMICOBJECT id=1 name="door" x=2 y=3 image=4 kind=1 first=5 last=6 )"
                "offsetx=[1,2,0,0,0,0,0,0,0,0] offsety=[3,0,0,0,0,0,0,0,0,0]" },
            TLayoutCase { "CheckSixteenBytes",
                TMessageBytes(SM_CHECK)
                    .U32(1, 1)
                    .U32(5, 2)
                    .U32(9, 0x04030201)
                    .U32(13, 0x08070605)
                    .U32(17, 0x0C0B0A09)
                    .U32(21, 0x100F0E0D),
                "SM_CHECK value1=1 value5=2 bytes=[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]" },
            TLayoutCase { "TeamMemberTexts",
                TMessageBytes(SM_TEAMMEMBER).Chars(2, "A").Chars(21, "B").Chars(135, "H"),
                R"(SM_TEAMMEMBER members=["A","B","","","","","","H"])" },
            TLayoutCase { "HaveMagic4Page",
                TMessageBytes(SM_HAVEMAGIC4).U8(1, 3).U16(2, 0x0102).Chars(4, "Fist").U16(23, 150),
                R"(SM_HAVEMAGIC4 slot=3 icon=258 name="Fist" level=150)" },
            TLayoutCase { "ItemHelpGapAfterName",
                TMessageBytes(SM_ITEMHELP)
                    .Chars(1, "Sword")
                    .U8(31, 2)
                    .U16(32, 0xFFFF)
                    .U8(34, 5)
                    .U32(35, 1000)
                    .U8(39, 2)
                    .U16(40, 90)
                    .Word(42, "x<br>y"),
                R"(SM_ITEMHELP name="Sword" grade=2 image=-1 color=5 price=1000 lock=2 minutes=90 text="x<br>y")" },
            TLayoutCase { "Depository2SlotAsSent",
                TMessageBytes(SM_DEPOSITORY2)
                    .U8(1, 45)
                    .Chars(2, "Gem")
                    .U16(21, 3)
                    .U8(23, 4)
                    .U16(24, 5)
                    .U16(26, 1),
                R"(SM_DEPOSITORY2 slot=45 name="Gem" count=3 color=4 image=5 lock=1)" },
            TLayoutCase { "QueryInfoHasNoFields", TMessageBytes(SM_QUERYINFO), "SM_QUERYINFO" },
            TLayoutCase { "UnknownCode", TMessageBytes(14, 3), "SM_? code=14 size=3" }),
        test::RowName {});

    // One number with its meaning in each direction. An empty name means that the code is not
    // named in that direction.
    struct TNameCase {
        std::string Name;
        uint8_t Code;
        // Views suffice because the rows are filled from string literals, which live as long as
        // the program.
        std::string_view Server;
        std::string_view Client;
    };

    void PrintTo(const TNameCase& row, std::ostream* out) { *out << row.Name; }

    class MessageName : public testing::TestWithParam<TNameCase> { };

    // Looks up the same number in both tables, since a code says nothing about a message until its
    // direction is known.
    TEST_P(MessageName, NamesBothDirectionsApart)
    {
        EXPECT_EQ(ServerMessageName(GetParam().Code), GetParam().Server);
        EXPECT_EQ(ClientMessageName(GetParam().Code), GetParam().Client);
    }

    // The rows cover a code named on both sides (1 is SM_SHOWWINDOW or CM_CLOSE), codes that just
    // the server uses (200 and 255) and codes without a name (14 and 0).
    INSTANTIATE_TEST_SUITE_P(Codes, MessageName,
        testing::Values(TNameCase { "Code1", 1, "SM_SHOWWINDOW", "CM_CLOSE" },
            TNameCase { "Code101", 101, "SM_CONFIRM2", "CM_CONFIRMANSWER8" },
            TNameCase { "Code200", 200, "SM_CONFIRM5", "" },
            TNameCase { "Code255", 255, "SM_VERSIONERROR", "" }, TNameCase { "Code14", 14, "", "" },
            TNameCase { "Code0", 0, "", "" }),
        test::RowName {});

} // namespace
} // namespace kesto

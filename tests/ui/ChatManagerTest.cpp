// The chat store: kind filters over multi-line texts, the line limit, whisper names, notices and drawing.
#include "ui/ChatManager.h"

#include "gfx/A2Color.h"
#include "gfx/A2Font.h"
#include "gfx/A2Img.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "tests/gfx/FakeGlyphs.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace kesto::literals;

    // Expected pixel values, compared exactly with what is read back from the surface.
    constexpr uint16_t kShadow = 1057;
    constexpr uint16_t kOverlayText = 25368;
    constexpr uint16_t kNoticeText = 23232;

    // The order of the members matters: Fonts is built from Glyphs and Chat from Fonts, and
    // members are constructed from top to bottom and destroyed in reverse.
    struct TChatRig {
        test::TFakeGlyphs Glyphs;
        TA2FontClass Fonts { Glyphs };
        TChatManager Chat { Fonts };
    };

    // Copies the texts in stored order, oldest line first.
    std::vector<std::string> Texts(const TChatManager& chat)
    {
        std::vector<std::string> texts;
        for (const TChatLine& line : chat.Lines())
            texts.push_back(line.Text);
        return texts;
    }

    // ---- Kinds and filters ------------------------------------------------------------------------

    struct TFilterCase {
        const char* Name;
        TChatFilters Filters;
        std::string Text;
        uint16_t Back;
        // The lines expected in the store, in order; an empty list means that nothing passed.
        std::vector<std::string> Shown;
    };

    class AddChatOf : public testing::TestWithParam<TFilterCase> { };

    TEST_P(AddChatOf, ShowsThePassingLines)
    {
        TChatRig rig;
        // Filters() hands out a reference, so the case's filters replace the defaults before the
        // text is added.
        rig.Chat.Filters() = GetParam().Filters;
        rig.Chat.AddChat(GetParam().Text, 0x7FFF, GetParam().Back);
        EXPECT_EQ(Texts(rig.Chat), GetParam().Shown);
        // Every line split from the text carries the colours given for the whole text.
        for (const TChatLine& line : rig.Chat.Lines()) {
            EXPECT_EQ(line.Fore, 0x7FFF);
            EXPECT_EQ(line.Back, GetParam().Back);
        }
    }

    // A text is split at carriage returns, and lines are dropped until one passes its filter; from
    // there on the rest is kept unchecked. A leading [, < or { marks outcry, guild or faction, and
    // other lines are normal, or notices when the back colour is kNoticeBackColor. With normal
    // lines off, "hi\r<guild\rbye" loses "hi", passes "<guild" and carries "bye" along, though
    // "bye" alone would be dropped.
    INSTANTIATE_TEST_SUITE_P(ChatManager, AddChatOf,
        testing::Values(TFilterCase { "FilteredFirstLineDropsOnlyItself", { .ShowOutcry = false },
                            "[shout\rhello", 0, { "hello" } },
            TFilterCase { "PassedFirstLineCarriesAFilteredSecond", { .ShowOutcry = false }, "hello\r[shout",
                0, { "hello", "[shout" } },
            TFilterCase {
                "GuildOffFactionOn", { .ShowGuild = false }, "<guild\r{faction", 0, { "{faction" } },
            TFilterCase { "FactionOffEverythingElseOn", { .ShowFaction = false }, "{faction", 0, {} },
            TFilterCase {
                "NoticeOffIsNotANormalLine", { .ShowNotice = false }, "notice\rmore", kNoticeBackColor, {} },
            TFilterCase { "NoticeOffOutcryStillPasses", { .ShowNotice = false }, "plain\r[shout",
                kNoticeBackColor, { "[shout" } },
            TFilterCase { "NormalOffNoticePasses", { .ShowNormal = false }, "notice\r[x", kNoticeBackColor,
                { "notice", "[x" } },
            TFilterCase {
                "NormalOffGuildPasses", { .ShowNormal = false }, "hi\r<guild\rbye", 0, { "<guild", "bye" } },
            TFilterCase { "AllOff", { false, false, false, false, false }, "a\r[b\r<c\r{d", 0, {} },
            TFilterCase { "EmptyInnerLineKeptTrailingReturnAddsNone", {}, "a\r\rb\r", 0, { "a", "", "b" } },
            TFilterCase { "EmptyText", {}, "", 0, {} },
            TFilterCase { "DoubleByteText", { .ShowNormal = false }, "甲乙"_big5 + "\r[" + "丙"_big5, 0,
                { "[" + "丙"_big5 } }),
        test::RowName {});

    // ---- The line limit and the listeners ---------------------------------------------------------

    class TRecorder final : public IChatListener {
    public:
        // One log for all three callbacks, so a test can check their order as well as their
        // number.
        std::vector<std::string> Events;
        void OldestLineDropped() override { Events.push_back("drop"); }
        void LineAdded(const TChatLine& line) override { Events.push_back("add " + line.Text); }
        void ChatTextAdded() override { Events.push_back("done"); }
    };

    TEST(ChatManager, TheFiveHundredAndSecondLineDropsTheOldestAndTellsTheListener)
    {
        TChatRig rig;
        TRecorder recorder;
        rig.Chat.AddListener(recorder);
        for (int i = 0; i < TChatManager::kMaxLines; ++i)
            rig.Chat.AddChat("line " + std::to_string(i), 1, 0);
        ASSERT_EQ(rig.Chat.Lines().size(), 501u);
        EXPECT_EQ(rig.Chat.Lines().front().Text, "line 0");
        // Filling the store has logged events of its own; after this the log holds only what the
        // line over the limit causes.
        recorder.Events.clear();

        rig.Chat.AddChat("line 501", 1, 0);
        EXPECT_EQ(rig.Chat.Lines().size(), 501u);
        EXPECT_EQ(rig.Chat.Lines().front().Text, "line 1");
        EXPECT_EQ(rig.Chat.Lines().back().Text, "line 501");
        // The drop is announced before the new line, so a listener that mirrors the list can
        // remove its first row before it appends.
        EXPECT_EQ(recorder.Events, (std::vector<std::string> { "drop", "add line 501", "done" }));
    }

    TEST(ChatManager, ListenersHearEachLineThenTheEndOfTheText)
    {
        TChatRig rig;
        TRecorder recorder;
        rig.Chat.AddListener(recorder);
        rig.Chat.Filters().ShowGuild = false;
        rig.Chat.AddChat("<hidden\rone\rtwo", 1, 0);
        rig.Chat.AddChat("<hidden", 1, 0);
        // "done" comes once for each AddChat call, not for each line, and also for the second
        // call, whose only line was filtered out.
        EXPECT_EQ(recorder.Events, (std::vector<std::string> { "add one", "add two", "done", "done" }));
    }

    // ---- Whisper names ----------------------------------------------------------------------------

    TEST(ChatManager, WhisperNamesKeepTheNewestFiveHundred)
    {
        TChatRig rig;
        // The <= makes this 501 names, n0 to n500, one more than fit, so n0 has to go.
        for (int i = 0; i <= TChatManager::kMaxWhisperNames; ++i)
            rig.Chat.AddWhisperName("n" + std::to_string(i), TReplyTarget::Keep);
        ASSERT_EQ(rig.Chat.WhisperNames().size(), 500u);
        EXPECT_EQ(rig.Chat.WhisperNames().front(), "n1");
        EXPECT_EQ(rig.Chat.WhisperNames().back(), "n500");

        // A known name moves to the end of a full list without dropping anyone.
        rig.Chat.AddWhisperName("N1", TReplyTarget::Keep);
        ASSERT_EQ(rig.Chat.WhisperNames().size(), 500u);
        EXPECT_EQ(rig.Chat.WhisperNames().front(), "n2");
        // "N1" matches the stored "n1" without regard to case. The entry moves to the end but
        // keeps its first spelling.
        EXPECT_EQ(rig.Chat.WhisperNames().back(), "n1");
    }

    struct TWhisperCase {
        const char* Name;
        // Names are added in this order; Names below is the list expected afterwards, oldest
        // first.
        std::vector<std::string> Added;
        std::vector<std::string> Names;
    };

    class WhisperNamesAfter : public testing::TestWithParam<TWhisperCase> { };

    TEST_P(WhisperNamesAfter, Are)
    {
        TChatRig rig;
        for (const std::string& name : GetParam().Added)
            rig.Chat.AddWhisperName(name, TReplyTarget::Keep);
        EXPECT_EQ(rig.Chat.WhisperNames(), GetParam().Names);
    }

    // "\xA4\x41" and "\xA4\x61" are two different Big5 characters whose second bytes look like A and a.
    INSTANTIATE_TEST_SUITE_P(ChatManager, WhisperNamesAfter,
        testing::Values(TWhisperCase { "KnownNameMovesToTheEnd", { "Ann", "Bob", "Ann" }, { "Bob", "Ann" } },
            TWhisperCase {
                "LettersIgnoreCaseKeepingTheFirstSpelling", { "Ann", "Bob", "aNN" }, { "Bob", "Ann" } },
            TWhisperCase { "SecondBytesOfDoubleByteNamesKeepTheirCase", { "\xA4\x41", "\xA4\x61" },
                { "\xA4\x41", "\xA4\x61" } },
            TWhisperCase { "DoubleByteNameWithLetters", { "王A"_big5, "王a"_big5 }, { "王A"_big5 } }),
        test::RowName {});

    struct TCycleCase {
        const char* Name;
        std::vector<std::string> Names;
        // The name to step from; it need not be in the list.
        std::string From;
        std::string Prev;
        std::string Next;
    };

    class WhisperCycleFrom : public testing::TestWithParam<TCycleCase> { };

    TEST_P(WhisperCycleFrom, Gives)
    {
        TChatRig rig;
        for (const std::string& name : GetParam().Names)
            rig.Chat.AddWhisperName(name, TReplyTarget::Keep);
        // Prev steps towards the oldest name and Next towards the newest. Neither changes the
        // list, so both can be asked of the same rig.
        EXPECT_EQ(rig.Chat.PrevWhisperName(GetParam().From), GetParam().Prev);
        EXPECT_EQ(rig.Chat.NextWhisperName(GetParam().From), GetParam().Next);
    }

    // Both directions stop at the ends instead of wrapping round: from "a" Prev stays at "a", and
    // from "c" Next stays at "c". A name not in the list gives the newest for both, and an empty
    // list gives an empty string.
    INSTANTIATE_TEST_SUITE_P(ChatManager, WhisperCycleFrom,
        testing::Values(TCycleCase { "Middle", { "a", "b", "c" }, "b", "a", "c" },
            TCycleCase { "OldestStays", { "a", "b", "c" }, "a", "a", "b" },
            TCycleCase { "NewestStays", { "a", "b", "c" }, "c", "b", "c" },
            TCycleCase { "IgnoresCase", { "a", "b", "c" }, "B", "a", "c" },
            TCycleCase { "UnknownGivesTheNewest", { "a", "b", "c" }, "zz", "c", "c" },
            TCycleCase { "EmptyListGivesNothing", {}, "a", "", "" }),
        test::RowName {});

    TEST(ChatManager, ReplyNameIsTheLastNameMadeReplyTarget)
    {
        TChatRig rig;
        // Before any whisper both names are empty strings.
        EXPECT_EQ(rig.Chat.GetReplyName(), "");
        EXPECT_EQ(rig.Chat.GetLastWhisperName(), "");
        rig.Chat.AddWhisperName("Ann", TReplyTarget::Set);
        // Keep adds Bob to the list without touching the reply target, so the newest name and the
        // reply name part ways here.
        rig.Chat.AddWhisperName("Bob", TReplyTarget::Keep);
        EXPECT_EQ(rig.Chat.GetReplyName(), "Ann");
        EXPECT_EQ(rig.Chat.GetLastWhisperName(), "Bob");
    }

    // ---- Notices ----------------------------------------------------------------------------------

    using TNotices = std::array<std::string, TChatManager::kNoticeRows>;

    TEST(ChatManager, NoticesMoveUpARowEveryTwoAndAHalfSecondsOfTheGameClock)
    {
        TChatRig rig;
        TTestClock clock;
        TA2Image surface(640, 480, 0, 0);
        EXPECT_EQ(rig.Chat.Notices(), (TNotices { "", "", "" }));

        // Moves the clock on before the push, so a wait counted from the clock's start instead of
        // from the push would end 100 ticks too soon.
        clock.AdvanceTicks(100);
        rig.Chat.AddNotice("one", clock.GameTick());
        // A new notice enters at the last index, the bottom row; index 0 is the top.
        EXPECT_EQ(rig.Chat.Notices(), (TNotices { "", "", "one" }));

        // Ticks are added to the previous step, not counted from the push. Every scroll starts a
        // new wait of 251 ticks, so the notice moves up at 251 and 502 ticks after the push and
        // leaves the top row at 753.
        struct TStep {
            int32_t Ticks;
            TNotices After;
        };
        // 250 ticks after a push the rows still stand; one tick later an empty row scrolls in.
        for (const TStep& step : { TStep { 250, { "", "", "one" } }, TStep { 1, { "", "one", "" } },
                 TStep { 250, { "", "one", "" } }, TStep { 1, { "one", "", "" } },
                 TStep { 251, { "", "", "" } } }) {
            clock.AdvanceTicks(step.Ticks);
            // DrawNotices does the scrolling as well as the drawing; it is the one call between
            // the clock's advance and the check.
            rig.Chat.DrawNotices(surface, clock.GameTick());
            EXPECT_EQ(rig.Chat.Notices(), step.After) << "at tick " << clock.GameTick();
        }
    }

    TEST(ChatManager, NoticeDoesNotExpireEarlyWhenTheTickCounterWraps)
    {
        TChatRig rig;
        TA2Image surface(640, 480, 0, 0);
        // INT32_MIN follows INT32_MAX, so it lies 11 ticks after this push. INT32_MIN + 239 is
        // then 250 ticks after it, when the notice still stands, and INT32_MIN + 240 is 251, when
        // it moves up. Comparing the raw tick values would fail, as the later ones are smaller.
        rig.Chat.AddNotice("late", INT32_MAX - 10);
        rig.Chat.DrawNotices(surface, INT32_MIN + 239);
        EXPECT_EQ(rig.Chat.Notices().back(), "late");
        rig.Chat.DrawNotices(surface, INT32_MIN + 240);
        EXPECT_EQ(rig.Chat.Notices()[1], "late");
    }

    // ---- Drawing ----------------------------------------------------------------------------------

    // A fake glyph written at (x, y) inks columns x..x+4 and rows y+1..y+8; its shadow lies one pixel right
    // and down.
    struct TPixelCase {
        const char* Name;
        int32_t X;
        int32_t Y;
        uint16_t Color;
    };

    class ChatOverlayPixel : public testing::TestWithParam<TPixelCase> { };

    TEST_P(ChatOverlayPixel, Is)
    {
        TChatRig rig;
        // The long line is added first and then pushed out of view by a full overlay of short
        // ones. Its extra glyphs reach further right than a single "A", so ink there would give it
        // away.
        rig.Chat.AddChat("AAAA", 0x7FFF, 0x001F);
        for (int i = 0; i < TChatManager::kOverlayRows; ++i)
            rig.Chat.AddChat("A", 0x7FFF, 0);
        TA2Image surface(640, 480, 0, 0);
        rig.Chat.DrawChatOverlay(surface);
        // The lines were added with 0x7FFF, yet the expected text colour is kOverlayText: the
        // overlay draws in a colour of its own.
        EXPECT_EQ(surface.Pixel(GetParam().X, GetParam().Y), GetParam().Color);
    }

    // The first row is written at (20, 20), so its ink runs from (20, 21) to (24, 28) and its
    // shadow from (21, 22) to (25, 29). Only the parts the text leaves free show as shadow, such
    // as (25, 22) and (21, 29). Row n adds 16 * n to y: the second row starts its ink at 37 and
    // the twentieth at 325, and 341 must stay empty.
    INSTANTIATE_TEST_SUITE_P(ChatManager, ChatOverlayPixel,
        testing::Values(TPixelCase { "FirstRowTextTopLeft", 20, 21, kOverlayText },
            TPixelCase { "FirstRowTextBottomRight", 24, 28, kOverlayText },
            TPixelCase { "FirstRowShadowRight", 25, 22, kShadow },
            TPixelCase { "FirstRowShadowBelow", 21, 29, kShadow },
            TPixelCase { "LeftOfTheTextIsUntouched", 19, 21, 0 },
            // Only the newest twenty lines are shown, so the long oldest line is not.
            TPixelCase { "OldestLineOfTwentyOneIsNotDrawn", 30, 24, 0 },
            TPixelCase { "SecondRowSixteenPixelsLower", 20, 37, kOverlayText },
            TPixelCase { "LastRowText", 20, 21 + 16 * 19, kOverlayText },
            TPixelCase { "NoRowAfterTheLast", 20, 21 + 16 * 20, 0 }),
        test::RowName {});

    TEST(ChatManager, NoticesAreDrawnOnTheirRowsWithAShadow)
    {
        TChatRig rig;
        rig.Chat.AddNotice("A", 0);
        // The empty notice pushes "A" from the bottom row to the middle one.
        rig.Chat.AddNotice("", 0);
        TA2Image surface(640, 480, 0, 0);
        // Tick 10 is far below the 251 ticks of a scroll, so the rows are drawn where the two
        // pushes left them.
        rig.Chat.DrawNotices(surface, 10);

        // Rows: "A" on row 1 (y 327), the empty bottom row and the empty top row draw nothing.
        EXPECT_EQ(surface.Pixel(20, 328), kNoticeText);
        EXPECT_EQ(surface.Pixel(24, 335), kNoticeText);
        EXPECT_EQ(surface.Pixel(25, 329), kShadow);
        EXPECT_EQ(surface.Pixel(21, 336), kShadow);
        // The ink of neighbouring rows starts 15 pixels apart, so the same corner of a glyph would
        // fall on 313 in the top row and on 343 in the bottom row.
        EXPECT_EQ(surface.Pixel(20, 313), 0);
        EXPECT_EQ(surface.Pixel(20, 343), 0);
    }

} // namespace
} // namespace kesto

// The bottom bar in a running client: chat line and rows, server messages, gauges and key handling.
#include "ui/FBottom.h"

#include "gfx/A2Edit.h"
#include "gfx/A2Gauge.h"
#include "gfx/A2Label.h"
#include "gfx/DragItem.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/IniFile.h"
#include "sound/SoundSystem.h"
#include "tests/host/ClientRig.h"
#include "tests/res/BzfUnpack.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FHistory.h"
#include "ui/FSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;
    using test::TClientRig;

    /// The character window as the bar sees it: a few martial arts, and the requests it received.
    class TFakeCharacterWindow final : public ICharacterWindow {
    public:
        // The index serves as both entry number and slot number. All 150 names start empty, so an
        // empty string means the place holds no martial art.
        std::vector<std::string> Names = std::vector<std::string>(150);
        // Keeps the requested slots in call order with repeats, so a check on it also shows how
        // often a slot was used.
        std::vector<int32_t> Used;
        std::vector<std::pair<int32_t, std::string>> Pages;
        // While true, the character window claims the function keys, and the bar must not act on
        // its own slot for the pressed key.
        bool Hover = false;

        void ShowPage(int32_t page, std::string_view caption) override { Pages.emplace_back(page, caption); }
        void UseSlot(int32_t slot) override { Used.push_back(slot); }
        // Returns the first index holding the name, or -1. An empty name is refused up front,
        // because it would otherwise match the first unfilled place.
        int32_t FindSlotByName(std::string_view name) const override
        {
            auto found = std::find(Names.begin(), Names.end(), name);
            return name.empty() || found == Names.end() ? -1 : static_cast<int32_t>(found - Names.begin());
        }
        // Shape is the entry plus one: entry 32 gives Shape 33. Entries outside 0 to 149 give no
        // value, which keeps the index within Names.
        std::optional<TShortcutSlot> MagicEntry(int32_t entry) const override
        {
            if (entry < 0 || entry >= 150)
                return std::nullopt;
            return TShortcutSlot { .Shape = entry + 1, .Name = Names[static_cast<size_t>(entry)] };
        }
        // Indexes Names directly, so the entry must be in 0 to 149. With "Fist" at entry 5 the
        // hint is "Fist:1.00".
        std::string MagicEntryHint(int32_t entry) const override
        {
            return Names[static_cast<size_t>(entry)] + ":1.00";
        }
        // Every art has the same level, whatever the name. The level gauge checks split this text
        // into its units digit and its hundredths.
        std::string GetMagicLevelText(std::string_view) const override { return "23.45"; }
        bool HoverActive() const override { return Hover; }
        bool AssistantPageShown() const override { return false; }
        void ShowAssistantPage() override { }
        void SaveAssistantSettings() override { }
    };

    /// A running client with the bar shown and focused, every sent message kept.
    class BottomBar : public ::testing::Test {
    protected:
        // Order matters here: the client must run before its windows can be found, and the bar
        // must be shown before its edit can take the focus. A failed ASSERT leaves SetUp, and the
        // framework then skips the test body.
        void SetUp() override
        {
            ASSERT_TRUE(Rig.Start());
            // The address of the recording is kept, not a copy, so messages sent later in the test
            // show up through Sent.
            Sent = &Rig.RecordSent();
            // In the game: the intro has handed over to the logon window, which is gone again.
            Rig.FramesIn(8000);
            for (const char* name : { "FrmIntro", "FrmLogOn", "FrmSelChar" })
                Rig.Main().FindToolWindow(name)->SetVisible(false);
            Rig.Main().ShowToolWindow(*Rig.Main().FindToolWindow("FrmBottom"), false);
            Rig.FramesIn(100);
            // Typed text and keys go through the host to the focused control, so most tests depend
            // on the chat edit having the focus from the start.
            Bar().FocusChat();
            ASSERT_TRUE(EdChat().Focused());
        }

        TFrmBottom& Bar() { return *Rig.Windows().FrmBottom; }
        // The cast is to a reference, so a component of another type throws std::bad_cast and
        // fails the test at this point.
        TA2Edit& EdChat() { return dynamic_cast<TA2Edit&>(*Bar().FindComponent("EdChat")); }
        template <class T> T& Control(std::string_view name)
        {
            return dynamic_cast<T&>(*Bar().FindComponent(name));
        }
        TChatManager& Chat() { return Rig.Main().Chat(); }

        // Encodes the record into message bytes and hands them to the rig, so a test drives the
        // bar through the message path and not by setting its controls.
        void Deliver(const TServerRecord& record) { Rig.Receive(BuildServerMessage(record)); }

        /// The texts of the CM_SAY messages sent so far.
        std::vector<std::string> Said() const
        {
            std::vector<std::string> texts;
            for (const auto& message : *Sent) {
                TClientRecord record = ReadClientMessage(message);
                // The code must be compared as well as the record type, because TCmText also
                // carries other requests, such as the CM_COMMAND message that F1 sends.
                if (const auto* text = std::get_if<TCmText>(&record); text != nullptr && text->Code == CM_SAY)
                    texts.push_back(text->Text);
            }
            return texts;
        }

        // Presses the key without running frames first. Two calls in a row with the same key
        // therefore fall inside the repeat guard's window, and the second can be swallowed.
        void Key(uint16_t key, TShiftState shift = {}) { Rig.Host().PressKey(key, shift); }
        /// A key after the repeat guard's half second.
        void LaterKey(uint16_t key, TShiftState shift = {})
        {
            // 600 is just past the half second, so the key counts as a new press even when it is
            // the same as the last one.
            Rig.FramesIn(600);
            Key(key, shift);
        }

        TClientRig Rig;
        // Null until SetUp has run; Said reads through it without a check.
        std::vector<std::vector<uint8_t>>* Sent = nullptr;
    };

    // Seven lines go in and four rows are visible, so the three older ones scroll out. The whisper
    // lands in row 0, the shout in row 1, the notice in row 2 and the newest line in row 3.
    TEST_F(BottomBar, DrawsTheNewestFourLinesOnTheirBackColoursAndTheGauges)
    {
        for (int i = 0; i < 3; ++i)
            Chat().AddChat("older line " + std::to_string(i), 29596, 0);
        Chat().AddChat("Kim\" a whisper", 18976, 0);
        Chat().AddChat("[crier] a shout", 0x7FFF, 0);
        Chat().AddChat("notice text", 23232, kNoticeBackColor);
        Chat().AddChat("the newest line", 29596, 0);
        // Life equals its maximum so that the gauge is filled to its last column. The hints show
        // the values in hundredths: 300 of 600 reads "3.00/6.00".
        Deliver(TSmAttribBase { .Age = 1234,
            .Energy = 500,
            .EnergyMax = 1000,
            .InPower = 300,
            .InPowerMax = 600,
            .OutPower = 200,
            .OutPowerMax = 400,
            .Magic = 50,
            .MagicMax = 100,
            .Life = 1000,
            .LifeMax = 1000 });
        Deliver(TSmText1 { .Code = SM_USEDMAGICNAMES, .Text = "alpha,beta" });
        Rig.Host().Type("typing 中文");
        Rig.FramesIn(100);

        const TPicture& frame = Rig.Host().Frame();
        TControl& rows = Control<TControl>("LbChat");
        // The sampled point must lie beside the text, on the row's background. Rows are 14 pixels
        // high, so adding 2 * 14 to the same point reaches the third row.
        TPoint row0 = rows.ClientToScreen({ 320, 1 });
        EXPECT_EQ(frame.At(row0.X, row0.Y), 1) << "a line on back colour 0 is filled with colour 1";
        EXPECT_EQ(frame.At(row0.X, row0.Y + 2 * 14), kNoticeBackColor) << "the third row is the notice";
        TControl& life = Control<TControl>("PgLife");
        // Width() - 1 is the gauge's last column; it would still show 0 if the fill stopped short.
        TPoint full = life.ClientToScreen({ life.Width() - 1, 1 });
        EXPECT_NE(frame.At(full.X, full.Y), 0) << "a full life gauge reaches its right end";
        EXPECT_EQ(Control<TA2Gauge>("PgLife").Hint(), "10.00/10.00");
        EXPECT_EQ(Control<TA2Gauge>("PGInPower").Hint(), "3.00/6.00");
    }

    TEST_F(BottomBar, EnterSendsTheTypedLineAsBig5AndClearsTheEdit)
    {
        Rig.Host().Type("hi 你好");
        // The edit holds Big5 bytes although the host was given UTF-8, so expected texts with
        // Chinese characters need the _big5 conversion.
        EXPECT_EQ(EdChat().Text(), "hi 你好"_big5);
        Key(vk::Return);
        EXPECT_EQ(Said(), std::vector<std::string> { "hi 你好"_big5 });
        EXPECT_EQ(EdChat().Text(), "");
        // The wait is needed for the check to mean anything: an immediate second Enter would be
        // ignored by the repeat guard, and nothing would be sent for that reason alone.
        LaterKey(vk::Return);
        EXPECT_EQ(Said().size(), 1u) << "an empty line is not sent";
    }

    TEST_F(BottomBar, LocalCommandsAreConsumedWhateverTheirCase)
    {
        // Covers a command followed by further words, one in mixed case and one in plain lower
        // case. An emptied edit alone doesn't tell a consumed command from a sent line; the Said
        // check at the end does that.
        for (const char* line : { "@FONTCLEAR now please", "@PmClear", "@fontclear" }) {
            Rig.Host().Type(line);
            LaterKey(vk::Return);
            EXPECT_EQ(EdChat().Text(), "") << line;
        }
        // One more letter makes it a different word, so it goes out as ordinary chat. Since Said
        // holds this line alone, the three commands before it were not said.
        Rig.Host().Type("@fontclearx");
        LaterKey(vk::Return);
        EXPECT_EQ(Said(), std::vector<std::string> { "@fontclearx" });
    }

    TEST_F(BottomBar, WhisperLinesSetTheReplyTargetOrEchoAndOthersAreDropped)
    {
        // The mark after the name decides: a quote and a space is an incoming whisper, ">" and a
        // space is the echo of one's own. Both add the name to the list, but only the incoming one
        // sets the reply target, so it stays "Kim" after Lee's line. A colon, or a quote without a
        // space after it, drops the text.
        Deliver(TSmWhisper { .Unused = "ignored", .Text = "Kim\" hello there" });
        Deliver(TSmWhisper { .Text = "Lee> see you" });
        Deliver(TSmWhisper { .Text = "Park: not a whisper" });
        Deliver(TSmWhisper { .Text = "NoSpace\"" });
        ASSERT_EQ(Chat().Lines().size(), 2u);
        EXPECT_EQ(Chat().Lines()[0], (TChatLine { "Kim\" hello there", 18976, 0 }));
        EXPECT_EQ(Chat().Lines()[1], (TChatLine { "Lee> see you", 23232, 0 }));
        EXPECT_EQ(Chat().WhisperNames(), (std::vector<std::string> { "Kim", "Lee" }));
        EXPECT_EQ(Chat().GetReplyName(), "Kim");

        // "//" starts a reply to the last whisperer.
        Rig.Host().Type("//");
        EXPECT_EQ(EdChat().Text(), "@紙條 Kim "_big5);
        // The caret counts Big5 bytes, not characters. The prefix takes 1 + 2 + 2 + 1 bytes and
        // "Kim " 4 more, so the caret stands at 10.
        EXPECT_EQ(EdChat().CaretPos(), static_cast<int32_t>(EdChat().Text().size()));
    }

    TEST_F(BottomBar, UpAndDownCycleTheWhisperNames)
    {
        LaterKey(vk::Up);
        EXPECT_EQ(EdChat().Text(), "@紙條 "_big5) << "no names yet";
        LaterKey(vk::Up);
        EXPECT_EQ(EdChat().Text(), "@紙條 "_big5) << "without a name and space nothing changes";

        // Added from oldest to newest, so "Cy" is the newest. Keep adds a name without changing
        // the reply target.
        for (const char* name : { "Ann", "Bob", "Cy" })
            Chat().AddWhisperName(name, TReplyTarget::Keep);
        // The edit still holds the prefix without a name, a text on which Up and Down do nothing.
        // It has to be emptied before the cycling can start.
        EdChat().SetText("");
        LaterKey(vk::Down);
        EXPECT_EQ(EdChat().Text(), "@紙條 Cy "_big5) << "an empty edit starts with the newest";
        LaterKey(vk::Down);
        EXPECT_EQ(EdChat().Text(), "@紙條 Cy "_big5) << "the newest stays";
        LaterKey(vk::Up);
        EXPECT_EQ(EdChat().Text(), "@紙條 Bob "_big5);
        // Two presses from "Bob": the first reaches "Ann", the second finds nothing older and
        // leaves her there.
        LaterKey(vk::Up);
        LaterKey(vk::Up);
        EXPECT_EQ(EdChat().Text(), "@紙條 Ann "_big5) << "the oldest stays";
        // Text that doesn't start with the whisper prefix is the user's own line, and the arrow
        // keys must not overwrite it.
        EdChat().SetText("plain text");
        LaterKey(vk::Up);
        EXPECT_EQ(EdChat().Text(), "plain text");
    }

    TEST_F(BottomBar, CtrlUpAndDownRecallTheSentLines)
    {
        TShiftState ctrl { TShiftState::Ctrl };
        LaterKey(vk::Up, ctrl);
        EXPECT_EQ(EdChat().Text(), "") << "nothing sent yet";
        for (const char* line : { "oldest", "middle", "newest" }) {
            Rig.Host().Type(line);
            LaterKey(vk::Return);
        }
        std::vector<std::string> shown;
        // Four presses over three sent lines: the fourth finds nothing older and shows "oldest"
        // again.
        for (int i = 0; i < 4; ++i) {
            LaterKey(vk::Up, ctrl);
            shown.push_back(EdChat().Text());
        }
        EXPECT_EQ(shown, (std::vector<std::string> { "newest", "middle", "oldest", "oldest" }));
        // The recalled line has the caret at its end; "oldest" is 6 bytes long.
        EXPECT_EQ(EdChat().CaretPos(), 6);
        // The first Down after reaching the end shows "oldest" once more, and the next one moves
        // on to "middle".
        LaterKey(vk::Down, ctrl);
        EXPECT_EQ(EdChat().Text(), "oldest");
        LaterKey(vk::Down, ctrl);
        EXPECT_EQ(EdChat().Text(), "middle");
        // The first of these two presses steps to the newest line, the second past it.
        LaterKey(vk::Down, ctrl);
        LaterKey(vk::Down, ctrl);
        EXPECT_EQ(EdChat().Text(), "") << "past the newest the edit is cleared";
    }

    TEST_F(BottomBar, SameKeyWithinHalfASecondActsOnceAndTheThirdActsAgain)
    {
        TShiftState alt { TShiftState::Alt };
        TForm& history = *Rig.Main().FindToolWindow("frmHistory");
        // All three presses use Key, with no frames in between, so they fall into the same half
        // second. The first shows the window, the second is swallowed and the third hides it.
        Key('C', alt);
        EXPECT_TRUE(history.Visible());
        Key('C', alt);
        EXPECT_TRUE(history.Visible()) << "the repeat is ignored";
        Key('C', alt);
        EXPECT_FALSE(history.Visible()) << "every second repeat acts";
    }

    TEST_F(BottomBar, TabTogglesTheOverlayAndTabTwiceSelectsTheLine)
    {
        EdChat().SetText("some words");
        uint16_t tab = vk::Tab;
        // The handler is called directly, without the host's key routing. The variable is set to
        // Tab again before each call, so every call gets the key whatever the last one left in it.
        Bar().EdChatKeyDown(tab, {});
        EXPECT_TRUE(Bar().ChatOverlay());
        EXPECT_EQ(EdChat().SelLength(), 0);
        tab = vk::Tab;
        Bar().EdChatKeyDown(tab, {});
        EXPECT_TRUE(Bar().ChatOverlay()) << "the quick second Tab does not toggle back";
        // The whole of "some words" is selected, which is 10 characters.
        EXPECT_EQ(EdChat().SelLength(), 10);
        tab = vk::Tab;
        // Selecting the line ended the guard, so this third Tab counts as a fresh press and
        // toggles the overlay although no time has passed.
        Bar().EdChatKeyDown(tab, {});
        EXPECT_FALSE(Bar().ChatOverlay()) << "the guard was cleared";
    }

    TEST_F(BottomBar, TabPressedInTheClientReachesTheChatKeysOnceAlsoInShortcutMode)
    {
        // Here Tab goes through the host as a real key press. It must reach the chat handler and
        // not move the focus to another control.
        Key(vk::Tab);
        EXPECT_TRUE(Bar().ChatOverlay());
        EXPECT_TRUE(EdChat().Focused());
        LaterKey('K', TShiftState { TShiftState::Alt });
        ASSERT_TRUE(Bar().ShortcutMode());
        // In shortcut mode the edit has no focus, yet Tab must still toggle the overlay. It was
        // switched on above, so a single toggle turns it off.
        LaterKey(vk::Tab);
        EXPECT_FALSE(Bar().ChatOverlay());
        EXPECT_FALSE(EdChat().Focused()) << "the focus stays on the sink";
    }

    TEST_F(BottomBar, AltKeysAndPageButtonsShowTheCharacterWindowPages)
    {
        auto& character = dynamic_cast<TFrmAttrib&>(*Rig.Main().FindToolWindow("FrmAttrib"));
        // A case uses either a key or a button: AltKey is 0 where Button is set, and Button is
        // null where the key is to be pressed.
        struct TPageCase {
            uint16_t AltKey;
            const char* Button;
            int32_t PageKind;
        };
        // Some pages can be reached in two ways: kind 1 by Alt+1 and BtnItem, kind 15 by Alt+4 and
        // BtnMagic.
        for (const TPageCase& c :
            { TPageCase { '1', nullptr, 1 }, TPageCase { '3', nullptr, 4 }, TPageCase { 'W', nullptr, 28 },
                TPageCase { 0, "BtnMystery", 24 }, TPageCase { '4', nullptr, 15 },
                TPageCase { 0, "BtnMagic", 15 }, TPageCase { 0, "BtnItem", 1 } }) {
            // Hidden before every case, so that being visible afterwards is the work of this key
            // or button and not left over from the case before.
            character.SetVisible(false);
            Rig.FramesIn(600);
            if (c.Button != nullptr) {
                TPoint at = Control<TControl>(c.Button).ClientToScreen({ 5, 5 });
                Rig.Host().Click(at.X, at.Y);
            } else {
                Key(c.AltKey, TShiftState { TShiftState::Alt });
            }
            EXPECT_TRUE(character.Visible()) << c.PageKind;
            EXPECT_EQ(character.PageKind(), c.PageKind) << (c.Button != nullptr ? c.Button : "Alt key");
        }
        // The last case left the window visible, so this key has something to hide.
        LaterKey(vk::OemTilde, TShiftState { TShiftState::Alt });
        EXPECT_FALSE(character.Visible());
    }

    TEST_F(BottomBar, AssistantButtonOpensTheAssistantPageAndAgainSavesItsSettings)
    {
        auto& character = dynamic_cast<TFrmAttrib&>(*Rig.Main().FindToolWindow("FrmAttrib"));
        TPoint at = Control<TControl>("A2Button1").ClientToScreen({ 10, 10 });
        Rig.Host().Click(at.X, at.Y);
        EXPECT_TRUE(character.Visible());
        EXPECT_TRUE(character.AssistantPageShown());
        EXPECT_TRUE(EdChat().Focused());
        // Keeps the second click apart from the first, so that it counts as a new press of the
        // button.
        Rig.FramesIn(600);
        Rig.Host().Click(at.X, at.Y);
        // The second click does two things: it leaves the assistant page for page kind 1 and
        // reports the saved settings in the chat.
        EXPECT_EQ(character.PageKind(), 1);
        // Calling back() on an empty list is undefined, so the test must stop here if no line was
        // added.
        ASSERT_FALSE(Chat().Lines().empty());
        EXPECT_EQ(Chat().Lines().back(), (TChatLine { "已保存設置"_big5, 23232, 0 }));
    }

    TEST_F(BottomBar, ClickOnTheChatRowsTogglesTheOverlayOnceAndKeepsTheChatFocused)
    {
        TControl& rows = Control<TControl>("LbChat");
        TPoint at = rows.ClientToScreen({ 20, 20 });
        Rig.Host().Click(at.X, at.Y);
        // A click that toggled twice would leave the overlay off here. The focus check matters as
        // well: pressing on the rows must not take the keyboard away from the chat edit.
        EXPECT_TRUE(Bar().ChatOverlay());
        EXPECT_TRUE(EdChat().Focused());
        Rig.FramesIn(600);
        Rig.Host().Click(at.X, at.Y);
        EXPECT_FALSE(Bar().ChatOverlay());
        EXPECT_TRUE(EdChat().Focused());
    }

    TEST_F(BottomBar, EnergyAboveItsMaximumShowsTheExcessInTheSecondColour)
    {
        TA2Gauge& energy = Control<TA2Gauge>("PGEnergy");
        // Below the maximum the gauge is plain: 700 of 1000 in the first colour on black. The
        // LifeMax of 0 is there for the check further down.
        Deliver(TSmAttribBase { .Energy = 700, .EnergyMax = 1000, .LifeMax = 0 });
        EXPECT_EQ(energy.BackColor(), 0u);
        EXPECT_EQ(energy.ForeColor(), 0x444444u);
        EXPECT_EQ(energy.Progress(), 700);
        // Above the maximum the first colour becomes the background, standing for the full 1000,
        // and the second colour draws the excess over it: 1250 - 1000 = 250. The hint still gives
        // the whole value, 12.50.
        Deliver(TSmAttribBase { .Energy = 1250, .EnergyMax = 1000 });
        EXPECT_EQ(energy.BackColor(), 0x444444u);
        EXPECT_EQ(energy.ForeColor(), 0x444488u);
        EXPECT_EQ(energy.MaxValue(), 1000);
        EXPECT_EQ(energy.Progress(), 250);
        EXPECT_EQ(energy.Hint(), "12.50/10.00");
        EXPECT_EQ(Bar().Status().LifeMax, 1) << "a maximum of 0 is kept as 1";
        Deliver(TSmAttribBase { .Age = 1507, .Energy = 1250, .EnergyMax = 1000 });
        auto* age = dynamic_cast<TControl*>(Rig.Main().FindToolWindow("FrmAttrib")->FindComponent("LbAge"));
        ASSERT_NE(age, nullptr);
        EXPECT_EQ(age->Caption(), "15.07") << "the character window's age label in hundredths";
        // This message carries life without a maximum, so the 1 that replaced the maximum of 0 is
        // still in use. Unlike the hints above, this one isn't in hundredths.
        Deliver(TSmAttribLife { .Life = 5 });
        EXPECT_EQ(Control<TA2Gauge>("PgLife").Hint(), "5/1") << "life alone in plain numbers";
    }

    TEST_F(BottomBar, HistoryDropsItsFirstRowWithTheOldestLineAndFollowsTheEnd)
    {
        auto& history = dynamic_cast<TfrmHistory&>(*Rig.Main().FindToolWindow("frmHistory"));
        for (int i = 0; i < 30; ++i)
            Chat().AddChat("line " + std::to_string(i), 29596, 0);
        LaterKey('C', TShiftState { TShiftState::Alt });
        ASSERT_TRUE(history.Visible());
        // The window shows 20 rows, so with 30 lines the view at the end starts at row 30 - 20 =
        // 10.
        EXPECT_EQ(history.TopRow(), 10);
        Chat().AddChat("line 30", 29596, 0);
        EXPECT_EQ(history.TopRow(), 11) << "a view at the end follows it";
        history.SetTopRow(3);
        Chat().AddChat("line 31", 29596, 0);
        EXPECT_EQ(history.TopRow(), 3) << "a view scrolled back stays";
        for (int i = 32; i < 502; ++i)
            Chat().AddChat("line " + std::to_string(i), 29596, 0);
        EXPECT_EQ(Chat().Lines().size(), 501u);
        EXPECT_EQ(history.RowCount(), 501);
        EXPECT_EQ(Chat().Lines().front().Text, "line 1") << "the 502nd line dropped the oldest";
    }

    TEST_F(BottomBar, SoundWindowFiltersDecideWhichLinesOfATwoLineTextShow)
    {
        auto& sound = dynamic_cast<TFrmSound&>(*Rig.Main().FindToolWindow("FrmSound"));
        LaterKey(vk::Return); // nothing to send; the window opens from its button
        Rig.Main().ShowToolWindow(sound, false);
        Rig.FramesIn(100);
        TControl& outcry = dynamic_cast<TControl&>(*sound.FindComponent("BtnOutcry"));
        TPoint at = outcry.ClientToScreen({ 5, 5 });
        Rig.Host().Click(at.X, at.Y);
        EXPECT_FALSE(Chat().Filters().ShowOutcry);

        // A carriage return splits one text into two chat lines. With the filter off for outcries,
        // a bracketed line is dropped when it comes first, but kept when it follows a line that
        // has passed. Of the four lines sent, three remain.
        Chat().AddChat("[crier] dropped\rsecond passes", 29596, 0);
        Chat().AddChat("first passes\r[crier] kept along", 29596, 0);
        std::vector<std::string> texts;
        for (const TChatLine& line : Chat().Lines())
            texts.push_back(line.Text);
        EXPECT_EQ(
            texts, (std::vector<std::string> { "second passes", "first passes", "[crier] kept along" }));
    }

    TEST_F(BottomBar, ShortcutSlotsTakeDroppedMartialArtsAndUseThemByName)
    {
        TFakeCharacterWindow character;
        // Written as 30 + 2 because a drag with source kind 4 and source index 2 stands for entry
        // 32.
        character.Names[30 + 2] = "Palm";
        Bar().SetCharacterWindow(&character);
        TDragItem& drag = Rig.Context().Toolkit().DragItem;
        TControl& slot = Control<TControl>("lblShortcut1");
        bool accepted = true;
        // The flag starts out true, so the first false shows that the handler itself refuses the
        // drag. Kind 29 is what a shortcut slot's own drag carries.
        for (int32_t kind : { 1, 6, 29 }) {
            drag.SourceKind = kind;
            slot.OnDragOver(slot, drag, 0, 0, TDragState::DragMove, accepted);
            EXPECT_FALSE(accepted) << kind;
        }
        drag.SourceKind = 4;
        // The flag is false after the loop, so the true that follows must come from the handler.
        // The drop then asks the character window for entry 30 + 2 = 32, whose Shape is 33.
        drag.SourceIndex = 2;
        slot.OnDragOver(slot, drag, 0, 0, TDragState::DragMove, accepted);
        EXPECT_TRUE(accepted);
        slot.OnDragDrop(slot, drag, 0, 0);
        EXPECT_EQ(Bar().Shortcut(1), (TShortcutSlot { .Shape = 33, .Name = "Palm" }));

        TPoint at = slot.ClientToScreen({ 4, 4 });
        Rig.Host().Click(at.X, at.Y);
        LaterKey('2', TShiftState { TShiftState::Ctrl });
        // The slot is used by name: "Palm" is found at 32, and the bar passes 32 + 31 = 63 on to
        // the character window. The click on lblShortcut1 and Ctrl+2 both reach slot 1, so the
        // number appears twice.
        EXPECT_EQ(character.Used, (std::vector<int32_t> { 32 + 31, 32 + 31 }));

        // The art left the character window: the next use empties the slot.
        character.Names[32].clear();
        Rig.FramesIn(600);
        Rig.Host().Click(at.X, at.Y);
        EXPECT_EQ(Bar().Shortcut(1), TShortcutSlot {});
        EXPECT_EQ(character.Used.size(), 2u);
        // The fake is a local that ends with this test body, while the bar lives on in the fixture
        // until afterwards. The bar has to let go of it first.
        Bar().SetCharacterWindow(nullptr);
    }

    TEST_F(BottomBar, DraggingAFilledSlotOntoTheGameViewClearsIt)
    {
        TFakeCharacterWindow character;
        character.Names[5] = "Fist";
        Bar().SetCharacterWindow(&character);
        // Shape 6 belongs to entry 5, the same plus-one rule that MagicEntry follows.
        Bar().SetShortcut(3, 6, "Fist");
        TControl& slot = Control<TControl>("lblShortcut3");
        TPoint at = slot.ClientToScreen({ 10, 10 });
        test::THeadlessHost& host = Rig.Host();
        host.Inject({ .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = TMouseButton::Left });
        // Moving 40 pixels up with the left button held starts the drag and carries it off the bar
        // onto the game view.
        host.Inject(
            { .Kind = TEventKind::MouseMove, .X = at.X, .Y = at.Y - 40, .Shift = { TShiftState::Left } });
        auto* drag = dynamic_cast<TDragItem*>(Rig.Context().Application()->DragObject());
        ASSERT_NE(drag, nullptr);
        // A slot's own drag is marked with kind 29 and the slot's number, so the place it is
        // dropped on can tell which slot to clear.
        EXPECT_EQ(drag->SourceKind, 29);
        EXPECT_EQ(drag->SourceIndex, 3);
        EXPECT_EQ(slot.Hint(), "Fist:1.00");
        host.Inject({ .Kind = TEventKind::MouseUp, .X = at.X, .Y = at.Y - 40, .Button = TMouseButton::Left });
        EXPECT_EQ(Bar().Shortcut(3), TShortcutSlot {}) << "dropped on the game view, the slot is cleared";
        Bar().SetCharacterWindow(nullptr);
    }

    TEST_F(BottomBar, FunctionKeysSendTheirRequestsAtMostOnceIn25Ticks)
    {
        TFakeCharacterWindow character;
        Bar().SetCharacterWindow(&character);
        // Entry 1 is the one that F6 uses; 7 is the character window slot it is bound to.
        Bar().FunctionKeySlots()[1] = 7;
        // Of the five presses two send a message: F1 sends "open", and the second F2 sends its key
        // code, 112 + 1 = 113. The first F2 comes too soon, F6 goes to the character window as
        // slot 7, and the last key does neither because Hover is set.
        Key(vk::F1);
        Key(vk::F1 + 1); // F2 within 25 ticks of F1: nothing
        LaterKey(vk::F1 + 1);
        LaterKey(vk::F1 + 5); // F6: the slot bound to it
        character.Hover = true;
        LaterKey(vk::F1 + 6); // bound by the character window instead
        ASSERT_EQ(Sent->size(), 2u);
        EXPECT_EQ(
            ReadClientMessage((*Sent)[0]), TClientRecord(TCmText { .Code = CM_COMMAND, .Text = "open" }));
        EXPECT_EQ(
            ReadClientMessage((*Sent)[1]), TClientRecord(TCmWord { .Code = CM_FUNCTIONKEY, .Value = 113 }));
        EXPECT_EQ(character.Used, std::vector<int32_t> { 7 });
        Bar().SetCharacterWindow(nullptr);
    }

    TEST_F(BottomBar, AltEnterSwitchesTheWindowModeAndKeepsTheChatFocused)
    {
        EXPECT_FALSE(Rig.Main().FullScreen());
        Key(vk::Return, TShiftState { TShiftState::Alt });
        EXPECT_TRUE(Rig.Main().FullScreen());
        EXPECT_TRUE(EdChat().Focused());
        // Sent holds messages of every kind, not just chat lines, so an empty list rules out any
        // request caused by the key.
        EXPECT_TRUE(Sent->empty());
    }

    TEST_F(BottomBar, ShortcutModeTurnsDigitsIntoSlotsUntilEnter)
    {
        LaterKey('K', TShiftState { TShiftState::Alt });
        EXPECT_TRUE(Bar().ShortcutMode());
        EXPECT_TRUE(EdChat().ReadOnly());
        EXPECT_FALSE(EdChat().Focused());
        // With the edit read-only and without focus, plain letters must vanish and not collect in
        // the line.
        Rig.Host().Type("abc");
        EXPECT_EQ(EdChat().Text(), "");
        // Shift+1 is "!", one of the characters that open the edit for a line. The character
        // itself is kept as the start of the text, so "go" is typed behind it and "!go" is sent.
        LaterKey('1', TShiftState { TShiftState::Shift });
        EXPECT_EQ(EdChat().Text(), "!");
        EXPECT_TRUE(EdChat().Focused());
        Rig.Host().Type("go");
        LaterKey(vk::Return);
        EXPECT_EQ(Said(), std::vector<std::string> { "!go" });
        EXPECT_TRUE(EdChat().ReadOnly()) << "after the line the edit is read-only again";
        // The slash key opens the edit again in the same way, which shows that shortcut mode
        // outlasted the sent line.
        LaterKey(vk::OemSlash);
        EXPECT_EQ(EdChat().Text(), "/");
        EXPECT_FALSE(EdChat().ReadOnly());
    }

    TEST_F(BottomBar, PressOnAHistoryLineWhispersToItsSpeaker)
    {
        Chat().AddChat("Mira : hello", 29596, 0);
        Chat().AddChat("[Shouter] loud", 29596, 0);
        // Has the same "name : " form as the first line, but the notice back colour marks it as no
        // one's speech, so a press on it must not start a whisper.
        Chat().AddChat("Nobody : a notice", 23232, kNoticeBackColor);
        Chat().AddChat("no speaker here", 29596, 0);
        LaterKey('C', TShiftState { TShiftState::Alt });
        auto& history = dynamic_cast<TfrmHistory&>(*Rig.Main().FindToolWindow("frmHistory"));
        ASSERT_TRUE(history.Visible());
        Rig.FramesIn(100);
        TControl& list = dynamic_cast<TControl&>(*history.FindComponent("listHistory"));
        struct TRowCase {
            int Row;
            std::string Expected;
        };
        for (const TRowCase& row : { TRowCase { 0, "@紙條 Mira "_big5 },
                 TRowCase { 1, "@紙條 Shouter "_big5 }, TRowCase { 2, "" }, TRowCase { 3, "" } }) {
            // Without this, the name from the row before would still be in the edit, and the rows
            // without a speaker could not show that they add nothing.
            EdChat().SetText("");
            // List rows are 16 pixels high and 8 is the middle of one: row 1 is pressed at y = 24.
            // With only four lines the view isn't scrolled, so row and line numbers agree.
            TPoint at = list.ClientToScreen({ 40, row.Row * 16 + 8 });
            Rig.Host().Click(at.X, at.Y);
            EXPECT_EQ(EdChat().Text(), row.Expected) << row.Row;
            EXPECT_TRUE(EdChat().Focused()) << row.Row;
        }
    }

    TEST_F(BottomBar, ScreenCaptureWritesThePictureAndTheChatUnderTheDateTime)
    {
        // The clock is fixed because both file names are built from it, with month, day and time
        // padded to two digits.
        Rig.Host().Clock().SetNow({ 2026, 3, 4, 5, 6, 7, 0 });
        Rig.Main().MyName = "Hero";
        Chat().AddChat("a chat line", 29596, 0);
        Bar().SaveScreenCapture("proof");
        // File names reach the disk in UTF-8.
        std::string stem = "2026年03月04日05時06分07秒";
        std::filesystem::path folder = Rig.Dir() / "capture";
        ASSERT_TRUE(std::filesystem::exists(folder / (stem + ".bmp")));
        // 640 x 480 pixels at 2 bytes each are 614400 bytes. The file must be larger, since a
        // bitmap has headers in front of the pixels.
        EXPECT_GT(std::filesystem::file_size(folder / (stem + ".bmp")), 640u * 480u * 2u);
        ASSERT_TRUE(std::filesystem::exists(folder / (stem + ".cib")));
        EXPECT_GT(std::filesystem::file_size(folder / (stem + ".cib")), 12u);
        EXPECT_EQ(Chat().Lines().back(), (TChatLine { Utf8ToBig5("截圖（" + stem + ")"), 0xFFFF, 0 }));

        // The capture file's text block: the chat, the caller's text as the date line, the character.
        std::ifstream file(folder / (stem + ".cib"), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 12u);
        // The file starts with 12 bytes of header, with the picture's size as a little-endian
        // number at offset 4. The packed text follows straight after the picture.
        uint32_t pictureSize = test::GetLE32(bytes, 4);
        // Taking a subspan past the end is undefined, so a wrong size must stop the test before
        // the text block is cut out.
        ASSERT_LT(12u + pictureSize, bytes.size());
        auto block = test::UnpackBzf(std::span<const uint8_t>(bytes).subspan(12 + pictureSize));
        ASSERT_TRUE(block.has_value());
        std::string textBlock(block->Content.begin(), block->Content.end());
        EXPECT_TRUE(textBlock.starts_with("a chat line\r\n")) << textBlock;
        EXPECT_NE(textBlock.find("\r\nproof\r\n"), std::string::npos) << textBlock;
        EXPECT_NE(textBlock.find("ID : Hero\r\n"), std::string::npos) << textBlock;
    }

    TEST_F(BottomBar, ScreenCaptureWithoutAFolderShowsTheErrorAndWritesNothing)
    {
        // A plain file under this name keeps the folder from being created, so the capture has
        // nowhere to write.
        Rig.WriteFile("capture", "a file where the folder should be");
        Bar().SaveScreenCapture("proof");
        EXPECT_EQ(Rig.Host().Boxes().Shown().size(), 1u);
        EXPECT_TRUE(Chat().Lines().empty());
    }

    TEST_F(BottomBar, VolumeKnobsFollowTheDragAndWriteTheSettingOnRelease)
    {
        auto& sound = dynamic_cast<TFrmSound&>(*Rig.Main().FindToolWindow("FrmSound"));
        Rig.Main().ShowToolWindow(sound, false);
        TControl& knob = dynamic_cast<TControl&>(*sound.FindComponent("Imgbaseup"));
        EXPECT_EQ(knob.Left(), TFrmSound::KnobLeftFor(Rig.Main().BaseVolume));
        TPoint at = knob.ClientToScreen({ 3, 5 });
        test::THeadlessHost& host = Rig.Host();
        host.Inject({ .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = TMouseButton::Left });
        // 200 pixels is far more than the knob can travel, so it has to stop at its left end. The
        // volume must already follow during the drag, in the setting and in the sound system
        // alike.
        host.Inject(
            { .Kind = TEventKind::MouseMove, .X = at.X - 200, .Y = at.Y, .Shift = { TShiftState::Left } });
        EXPECT_EQ(knob.Left(), TFrmSound::kKnobMin);
        EXPECT_EQ(Rig.Main().BaseVolume, -10000);
        EXPECT_EQ(Rig.Main().Sound().BaseVolume(), -10000);
        host.Inject(
            { .Kind = TEventKind::MouseUp, .X = at.X - 200, .Y = at.Y, .Button = TMouseButton::Left });
        // The default of 1 differs from the expected volume, so an entry that was never written
        // fails the check.
        EXPECT_EQ(Rig.Main().ClientIni().ReadInteger("SOUND", "BASEVOLUME", 1), -10000);
    }

    TEST_F(BottomBar, UsedMagicNamesFillTheLabelsAndTheLevelGaugesAndFlashByName)
    {
        TFakeCharacterWindow character;
        Bar().SetCharacterWindow(&character);
        // "alpha" comes twice on purpose: the labels keep duplicates in order, and a flash by name
        // must then reach both of them. The fourth label stays empty.
        Deliver(TSmText1 { .Code = SM_USEDMAGICNAMES, .Text = "alpha,beta,alpha" });
        std::vector<std::string> captions;
        for (int i = 1; i <= 4; ++i)
            captions.push_back(Control<TA2Label>("UseMagic" + std::to_string(i)).Caption());
        EXPECT_EQ(captions, (std::vector<std::string> { "alpha", "beta", "alpha", "" }));
        EXPECT_EQ(Control<TA2Gauge>("PGSkillLevel2").Progress(), 3) << "23.45: the units digit";
        EXPECT_EQ(Control<TA2Gauge>("PGSkillLevel1").Progress(), 45) << "23.45: the hundredths";

        Bar().FlashMagicName("alpha");
        int32_t start = Rig.Host().Clock().GameTick();
        // Tag holds the tick at which the flash began, and 0 means no flash. No frames run between
        // the flash and reading the clock, so both see the same tick.
        EXPECT_EQ(Control<TA2Label>("UseMagic1").Tag(), start);
        EXPECT_EQ(Control<TA2Label>("UseMagic2").Tag(), 0);
        EXPECT_EQ(Control<TA2Label>("UseMagic3").Tag(), start);
        // The tick is passed in, so both sides of the limit can be tried without moving the clock:
        // 150 is the last tick that still flashes, and 151 resets the tag and the colour.
        Bar().UpdateMagicFlash(start + 150);
        EXPECT_EQ(Control<TA2Label>("UseMagic1").Tag(), start) << "150 ticks still flash";
        EXPECT_EQ(Control<TA2Label>("UseMagic2").Font().Color, 0xFFFFFFu);
        Bar().UpdateMagicFlash(start + 151);
        EXPECT_EQ(Control<TA2Label>("UseMagic1").Tag(), 0);
        EXPECT_EQ(Control<TA2Label>("UseMagic1").Font().Color, 0xFFFFFFu);
        Bar().SetCharacterWindow(nullptr);
    }

    TEST_F(BottomBar, KeysAndButtonsAskTheServerForTheMiniMapAndTheSkillWindow)
    {
        LaterKey('M', TShiftState { TShiftState::Alt });
        TControl& skill = Control<TControl>("BtnSkill");
        TPoint at = skill.ClientToScreen({ 5, 5 });
        Rig.FramesIn(600);
        Rig.Host().Click(at.X, at.Y);
        // With the exchange window open the same click must ask for nothing, so three inputs leave
        // just two messages in Sent.
        Rig.Main().ShowToolWindow(*Rig.Main().FindToolWindow("FrmExchange"), false);
        Rig.FramesIn(600);
        Rig.Host().Click(at.X, at.Y); // the exchange window is open: no request
        TPoint exit = Control<TControl>("BtnExit").ClientToScreen({ 5, 5 });
        Rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = exit.X, .Y = exit.Y });
        EXPECT_EQ(Rig.Context().Toolkit().HoverText, "終止游戲"_big5)
            << "a speed button's hint is the hover text";
        ASSERT_EQ(Sent->size(), 2u);
        EXPECT_EQ(ReadClientMessage((*Sent)[0]), TClientRecord(TCmWord { .Code = CM_MINIMAP, .Value = 0 }));
        EXPECT_EQ(
            ReadClientMessage((*Sent)[1]), TClientRecord(TCmWord { .Code = CM_SKILLWINDOW, .Value = 1 }));
    }

    TEST_F(BottomBar, EscClearsTheLineAndHidesTheHistory)
    {
        TForm& history = *Rig.Main().FindToolWindow("frmHistory");
        LaterKey('C', TShiftState { TShiftState::Alt });
        ASSERT_TRUE(history.Visible());
        EdChat().SetText("draft");
        // A single Esc does both: it empties the line and hides the history.
        LaterKey(vk::Escape);
        EXPECT_EQ(EdChat().Text(), "");
        EXPECT_FALSE(history.Visible());
    }

    TEST_F(BottomBar, WheelOverTheBarScrollsALongHistory)
    {
        auto& history = dynamic_cast<TfrmHistory&>(*Rig.Main().FindToolWindow("frmHistory"));
        for (int i = 0; i < 25; ++i)
            Chat().AddChat("line " + std::to_string(i), 29596, 0);
        LaterKey('C', TShiftState { TShiftState::Alt });
        // 25 lines less the 20 visible rows put the view at row 5, the furthest it can go down.
        ASSERT_EQ(history.TopRow(), 5);
        TPoint over = EdChat().ClientToScreen({ 5, 5 });
        // The pointer rests on the chat edit, not on the history list, yet the wheel has to scroll
        // the history.
        Rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = over.X, .Y = over.Y });
        Rig.Host().Inject({ .Kind = TEventKind::MouseWheel, .X = over.X, .Y = over.Y, .WheelDelta = 120 });
        EXPECT_EQ(history.TopRow(), 4);
        // One notch moves one row, so three notches down from row 4 would reach 7; the view stops
        // at 5.
        for (int i = 0; i < 3; ++i)
            Rig.Host().Inject(
                { .Kind = TEventKind::MouseWheel, .X = over.X, .Y = over.Y, .WheelDelta = -120 });
        EXPECT_EQ(history.TopRow(), 5) << "not beyond rows - 20";
    }

    TEST(SoundKnob, VolumesAndKnobEdgesConvertBothWays)
    {
        struct TCase {
            int32_t Left;
            int32_t Volume;
        };
        // From 26 on each pixel is worth 50: 80 gives -4700 + 54 * 50 = -2000. The two ends leave
        // that line: 25 gives -10000, not -4750, and 118 gives 0, not -100.
        for (TCase c : { TCase { 25, -10000 }, TCase { 26, -4700 }, TCase { 27, -4650 }, TCase { 80, -2000 },
                 TCase { 117, -150 }, TCase { 118, 0 } })
            EXPECT_EQ(TFrmSound::VolumeAt(c.Left), c.Volume) << c.Left;
        struct TBack {
            int32_t Volume;
            int32_t Left;
        };
        // Volumes between two steps go to the higher one: -2049 lies between -2050 at 79 and -2000
        // at 80, and gives 80. A volume above 0 is held at the right end, 118.
        for (TBack c : { TBack { -10000, 25 }, TBack { -2000, 80 }, TBack { -2049, 80 }, TBack { 0, 118 },
                 TBack { 5000, 118 } })
            EXPECT_EQ(TFrmSound::KnobLeftFor(c.Volume), c.Left) << c.Volume;
    }

    TEST(FormatHundredths, WritesTwoDigitsAfterThePoint)
    {
        EXPECT_EQ(FormatHundredths(1234), "12.34");
        // Values under 100 need both the leading zero and the padded digit: 5 gives "0.05", not
        // ".5". A negative value keeps its sign in front of the whole number only.
        EXPECT_EQ(FormatHundredths(5), "0.05");
        EXPECT_EQ(FormatHundredths(0), "0.00");
        EXPECT_EQ(FormatHundredths(-250), "-2.50");
    }

} // namespace
} // namespace kesto

// The character window in the running client: slots filled by the server, pages, clicks waiting as the
// pending click, drags between slots, function-key bindings and the body-part gauges.
#include "ui/FAttrib.h"

#include "forms/Label.h"
#include "gfx/A2Button.h"
#include "gfx/A2Form.h"
#include "gfx/A2Gauge.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2ImageLib.h"
#include "gfx/A2Label.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "res/BrvCls.h"
#include "shell/AppContext.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "ui/FLogOn.h"
#include "world/CharList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    using test::TClientRig;

    /// The client started with the character window on its item page; what it sends is kept.
    class CharacterWindow : public ::testing::Test {
    protected:
        // The order matters: the client must run before its window exists, and the hook goes in
        // after the start, so whatever is sent while starting up stays out of `sent`. A failed
        // ASSERT here ends the set-up, and the test body is then skipped.
        void SetUp() override
        {
            ASSERT_TRUE(rig.Start());
            window = rig.Windows().FrmAttrib;
            ASSERT_NE(window, nullptr);
            // Every outgoing message is decoded back into its record here, so tests compare fields
            // and not bytes.
            rig.Connection().SetSendHook([this](std::span<const uint8_t> message) {
                sent.push_back(ReadClientMessage(message));
                return true;
            });
            // Tests that press on item slots rely on this page being up, because the martial-art
            // pages use the same screen positions.
            window->ShowPage(1, "物品"_big5);
        }

        // Encodes the record to bytes first, so the window's own parsing of the message is tested
        // too and not just its handling of ready fields.
        void Deliver(const TServerRecord& record) { rig.Receive(BuildServerMessage(record)); }

        // The colour 20 and the text colour 0x00FFFF are fixed, and the hint and hover tests
        // expect exactly these values back. `slot` counts from 0 and may lie past the last slot,
        // 29, to test that such an item is dropped.
        void Item(uint8_t slot, std::string_view name, int32_t count, int16_t image = 1, uint8_t lock = 0)
        {
            Deliver(TSmHaveItem { .Slot = slot,
                .Name = std::string(name),
                .Count = count,
                .Color = 20,
                .Image = image,
                .TextColor = 0x00FFFF,
                .LockState = lock });
        }

        // `level` is in hundredths: 1234 is shown as 12.34. `slot` counts within the group that
        // `code` selects, not over the whole table.
        void Magic(uint8_t code, uint8_t slot, std::string_view name, uint16_t level, uint16_t icon = 2)
        {
            Deliver(TSmHaveMagic {
                .Code = code, .Slot = slot, .Icon = icon, .Name = std::string(name), .Level = level });
        }

        // The cast gives null both for an unknown name and for a control of another type, so T
        // must be the control's real class or a base of it.
        template <class T> T& Control(std::string_view name)
        {
            auto* control = dynamic_cast<T*>(window->FindComponent(name));
            EXPECT_NE(control, nullptr) << name;
            return *control;
        }

        /// The screen centre of slot `index` of the slot panels.
        static TPoint SlotCentre(int32_t index)
        {
            // Five slots to a row, each 32 pixels square; 460 is the window's left edge on the
            // screen and the last 16 moves to the middle. Slot 7 is column 2, row 1: x = 460 + 11
            // + 64 + 16 = 551, y = 144 + 3 + 32 + 16 = 195.
            return { 460 + 11 + 32 * (index % 5) + 16, 144 + 3 + 32 * (index / 5) + 16 };
        }

        // `button` is the button that changes with this event, while `shift` tells what is held
        // during it; a drag needs both set correctly.
        void Mouse(TEventKind kind, TPoint at, TMouseButton button = TMouseButton::None, uint8_t shift = 0)
        {
            rig.Host().Inject({ .Kind = kind, .X = at.X, .Y = at.Y, .Button = button, .Shift = { shift } });
        }

        /// Presses on one slot, moves to another with the button held and releases there.
        void DragSlot(int32_t from, int32_t to)
        {
            // The moves name no button but keep Left in the shift state, which is what marks them
            // as a drag. The release has an empty shift state, since by then nothing is held.
            Mouse(TEventKind::MouseDown, SlotCentre(from), TMouseButton::Left, TShiftState::Left);
            Mouse(TEventKind::MouseMove, SlotCentre(to), TMouseButton::None, TShiftState::Left);
            Mouse(TEventKind::MouseMove, SlotCentre(to), TMouseButton::None, TShiftState::Left);
            Mouse(TEventKind::MouseUp, SlotCentre(to), TMouseButton::Left);
        }

        // Picks the messages of one type out of `sent`, oldest first; the other types are passed
        // over, so unrelated traffic does not disturb the counts. Nothing is removed, so a test
        // with several phases clears `sent` between them.
        template <class T> std::vector<T> Sent() const
        {
            std::vector<T> found;
            for (const TClientRecord& record : sent)
                if (const T* message = std::get_if<T>(&record))
                    found.push_back(*message);
            return found;
        }

        TClientRig rig;
        // Points into the client that `rig` runs; the fixture does not own it.
        TFrmAttrib* window = nullptr;
        std::vector<TClientRecord> sent;
    };

    // ---- Slots filled by the server ----------------------------------------------------------------

    struct TItemHintCase {
        const char* Name;
        int32_t Count;
        // The expected hint in Big5, the encoding in which the window keeps its texts.
        std::string Hint;
    };

    class ItemHints : public CharacterWindow, public ::testing::WithParamInterface<TItemHintCase> { };

    // The count follows the name after a colon from 2 upwards; 1 and 0 both give the bare name.
    // The caption stays empty because the name belongs in the hint, not over the icon.
    TEST_P(ItemHints, ShowTheCountOnlyAboveOne)
    {
        Item(3, "刀"_big5, GetParam().Count);
        TA2ILabel& label = Control<TA2ILabel>("A2ILabel3");
        EXPECT_EQ(label.Hint(), GetParam().Hint);
        EXPECT_EQ(label.Font().Color, 0x00FFFFu);
        EXPECT_TRUE(label.Caption().empty());
        // The record keeps the message as it came: byte 0 is the message code, byte 1 the slot and
        // byte 25 the colour that Item sets to 20.
        std::span<const uint8_t, TFrmAttrib::kItemRecordSize> record = window->ItemRecord(3);
        EXPECT_EQ(record[0], SM_HAVEITEM);
        EXPECT_EQ(record[1], 3);
        EXPECT_EQ(record[25], 20);
    }

    INSTANTIATE_TEST_SUITE_P(Counts, ItemHints,
        ::testing::Values(TItemHintCase { "One", 1, "刀"_big5 },
            TItemHintCase { "Two", 2, Utf8ToBig5("刀:2") }, TItemHintCase { "None", 0, "刀"_big5 }),
        test::RowName {});

    // Takes the longer way in, through the connection's dispatcher, where the other tests hand the
    // message to the rig directly.
    TEST_F(CharacterWindow, ServerMessagesReachItThroughTheDispatcher)
    {
        std::vector<uint8_t> message
            = BuildServerMessage(TSmHaveItem { .Slot = 8, .Name = "弓"_big5, .Count = 2 });
        // A message in a payload is preceded by its length in two bytes, low byte first. The high
        // byte can be a plain 0 because this message is far shorter than 256 bytes.
        std::vector<uint8_t> payload = { static_cast<uint8_t>(message.size()), 0 };
        payload.insert(payload.end(), message.begin(), message.end());
        EXPECT_TRUE(rig.Connection().DispatchPayload(payload));
        EXPECT_EQ(Control<TA2ILabel>("A2ILabel8").Hint(), Utf8ToBig5("弓:2"));
    }

    // The search returns the first slot whose name matches and whose count is at least the one
    // asked for. Slots are not added up: 3 in slot 0 and 9 in slot 4 make 12, yet asking for 10
    // gives -1.
    TEST_F(CharacterWindow, FindsItemsByNameAndCountAndKeepsLockStates)
    {
        Item(0, "藥"_big5, 3);
        Item(4, "藥"_big5, 9, 1, 2);
        Item(29, "丹"_big5, 1);
        Item(30, "丹"_big5, 1); // no slot 30: dropped
        EXPECT_EQ(window->FindItemSlot("藥"_big5, 1), 0);
        EXPECT_EQ(window->FindItemSlot("藥"_big5, 5), 4);
        EXPECT_EQ(window->FindItemSlot("藥"_big5, 10), -1);
        EXPECT_EQ(window->FindItemSlot("丹"_big5, 1), 29);
        // Lock state 0 is open and 2 counts as locked; a slot outside the table is answered with
        // false.
        EXPECT_FALSE(window->ItemLocked(0));
        EXPECT_TRUE(window->ItemLocked(4));
        EXPECT_FALSE(window->ItemLocked(30));
    }

    TEST_F(CharacterWindow, ShortAndOutOfRangeMessagesNeverReachPastTheirTables)
    {
        // Written as raw bytes, code first, so that fields can be missing altogether. Slot 255
        // lies past the item and martial-art tables, and the lone SM_CHECK has no fields at all.
        const std::vector<std::vector<uint8_t>> messages
            = { { SM_HAVEITEM, 5 }, { SM_HAVEITEM, 255, 'x' }, { SM_HAVEMAGIC5, 255, 1, 0, 'y' },
                  { SM_HAVEMAGIC, 150 }, { SM_SLOTTEXT, 255, 'z' }, { SM_CHECK } };
        for (const std::vector<uint8_t>& message : messages)
            rig.Receive(message);
        // The two bytes that arrived are stored and the rest of the record is zero, so a short
        // message leaves no remains of other data behind them.
        std::array<uint8_t, TFrmAttrib::kItemRecordSize> shortItem {};
        shortItem[0] = SM_HAVEITEM;
        shortItem[1] = 5;
        EXPECT_TRUE(std::ranges::equal(window->ItemRecord(5), shortItem));
        EXPECT_TRUE(Control<TA2ILabel>("A2ILabel5").Hint().empty());
        // The slot texts have room for every value a slot byte can take, so 255 is stored here,
        // while the item and the martial art sent for 255 are dropped.
        EXPECT_EQ(window->SlotText(255), "z");
        EXPECT_EQ(window->FindSlotByName("y"), -1);
        // Drawing must also cope with what these messages left behind.
        rig.FramesIn(60);
    }

    struct TMagicCase {
        const char* Name;
        uint8_t Code;
        // The slot as sent, counted within the group; Entry is the place in the one table that all
        // groups share.
        uint8_t Slot;
        /// -1: ignored.
        int32_t Entry;
    };

    class MagicEntries : public CharacterWindow, public ::testing::WithParamInterface<TMagicCase> { };

    // An ignored message leaves the name unknown, which shows as -1 from the search and as an
    // empty level text. Otherwise level 1234 must read 12.34 both alone and behind the name in the
    // hint.
    TEST_P(MagicEntries, LandInTheirGroupsEntry)
    {
        Magic(GetParam().Code, GetParam().Slot, "掌"_big5, 1234);
        EXPECT_EQ(window->FindSlotByName("掌"_big5), GetParam().Entry);
        EXPECT_EQ(window->GetMagicLevelText("掌"_big5), GetParam().Entry < 0 ? "" : "12.34");
        if (GetParam().Entry >= 0) {
            EXPECT_EQ(
                window->MagicEntries()[static_cast<size_t>(GetParam().Entry)].Hint, Utf8ToBig5("掌:12.34"));
        }
    }

    // The groups start at entries 0, 30, 60, 90 and 120, and the slot is added to that start: the
    // third group's slot 29 is 60 + 29 = 89. The sum is checked against the table's end and not
    // the group's, so slot 40 of the first group lands in the second, while 120 + 30 = 150 is past
    // the table.
    INSTANTIATE_TEST_SUITE_P(Groups, MagicEntries,
        ::testing::Values(TMagicCase { "FirstGroup", SM_HAVEMAGIC, 0, 0 },
            TMagicCase { "PastItsGroupIntoTheNext", SM_HAVEMAGIC, 40, 40 },
            TMagicCase { "SecondGroup", SM_HAVEMAGIC2, 2, 32 },
            TMagicCase { "ThirdGroup", SM_HAVEMAGIC3, 29, 89 },
            TMagicCase { "FourthGroup", SM_HAVEMAGIC4, 0, 90 },
            TMagicCase { "BestWithALabel", SM_HAVEMAGIC5, 24, 144 },
            TMagicCase { "BestWithoutALabel", SM_HAVEMAGIC5, 27, 147 },
            TMagicCase { "PastTheTable", SM_HAVEMAGIC5, 30, -1 }),
        test::RowName {});

    TEST_F(CharacterWindow, BestArtsPastTheTwentyFifthAreStoredButHaveNoLabel)
    {
        // The labels of the fifth group are looked at on their own page.
        window->ShowPage(6, "絕世武功"_big5);
        Magic(SM_HAVEMAGIC5, 24, "一"_big5, 0);
        Magic(SM_HAVEMAGIC5, 25, "二"_big5, 0);
        EXPECT_EQ(Control<TA2ILabel>("SILabel24").Hint(), "一"_big5);
        EXPECT_EQ(window->FindComponent("SILabel25"), nullptr);
        // Entry 145 is the fifth group's start, 120, plus slot 25. A level of 0 leaves the hint as
        // the bare name.
        EXPECT_EQ(window->MagicEntries()[145].Name, "二"_big5);
        EXPECT_EQ(window->MagicEntries()[145].Hint, "二"_big5);
        window->RepaintSlot(176); // the stored entry's slot number names no label
        // Slot numbers start at 1 with the 30 items, so entry 145 has number 31 + 145 = 176. Using
        // it must send nothing, although the entry is filled.
        window->UseSlot(176);
        // Runs past the time a click waits before it is sent; checking sooner would prove nothing.
        rig.FramesIn(200);
        EXPECT_TRUE(Sent<TCmClick>().empty());
    }

    TEST_F(CharacterWindow, CheckBytesHoldActorPositions)
    {
        TSmCheck check { .Value1 = 1, .Value5 = 2 };
        check.Bytes[3] = 7;
        // Checked before the message too, so the change is known to come from it.
        EXPECT_FALSE(rig.Main().World().HoldPositions);
        Deliver(check);
        EXPECT_TRUE(rig.Main().World().HoldPositions);
    }

    // ---- Attributes and gauges ---------------------------------------------------------------------

    struct TGaugeCase {
        const char* Name;
        uint16_t Head;
        uint16_t Arm;
        TColor HeadColor;
        TColor ArmColor;
    };

    // The head has its own limits, 1000 and 2000, while arm and leg share 5000 and 6000. Full is
    // 10000 for each.
    class GaugeBands : public CharacterWindow, public ::testing::WithParamInterface<TGaugeCase> { };

    TEST_P(GaugeBands, ColourTheBodyPartsByTheirOwnLimits)
    {
        const TGaugeCase& row = GetParam();
        // The leg gets the arm's value, so one expected colour covers both. The attributes are in
        // hundredths: 1234 reads 12.34, 5 reads 0.05, and Dark, left at zero, still shows as 0.00.
        Deliver(
            TSmAttribValues { .Light = 1234, .Virtue = 5, .Head = row.Head, .Arm = row.Arm, .Leg = row.Arm });
        TA2Gauge& head = Control<TA2Gauge>("PgHead");
        TA2Gauge& arm = Control<TA2Gauge>("PGArm");
        EXPECT_EQ(head.ForeColor(), row.HeadColor);
        EXPECT_EQ(arm.ForeColor(), row.ArmColor);
        EXPECT_EQ(Control<TA2Gauge>("PGLeg").ForeColor(), row.ArmColor);
        EXPECT_EQ(head.Progress(), row.Head);
        EXPECT_EQ(head.MaxValue(), 10000);
        EXPECT_EQ(Control<TA2Label>("LbLight").Caption(), "12.34");
        EXPECT_EQ(Control<TA2Label>("LbVirtue").Caption(), "0.05");
        EXPECT_EQ(Control<TA2Label>("LbDark").Caption(), "0.00");
    }

    // A value equal to a limit still belongs to the lower band: 1000 keeps the first colour and
    // 1001 takes the second. The row with 2001 and 5500 puts head and arm in different bands at
    // once, which fails if they ever share limits.
    INSTANTIATE_TEST_SUITE_P(Bands, GaugeBands,
        ::testing::Values(TGaugeCase { "Empty", 0, 0, 0x000044, 0x000044 },
            TGaugeCase { "AtTheFirstLimits", 1000, 5000, 0x000044, 0x000044 },
            TGaugeCase { "PastTheFirstLimits", 1001, 5001, 0x000077, 0x000077 },
            TGaugeCase { "AtTheSecondLimits", 2000, 6000, 0x000077, 0x000077 },
            TGaugeCase { "HeadPastItsSecondArmWithin", 2001, 5500, 0x404077, 0x000077 },
            TGaugeCase { "Full", 10000, 10000, 0x404077, 0x404077 }),
        test::RowName {});

    // Until the first values arrive the hint is the part's name alone. After that the value is
    // shown as a percentage of 10000 with two decimals, so 2550 is 25.50% and 7 is 0.07%. The
    // magic points are signed and may be negative.
    TEST_F(CharacterWindow, GaugeHintsNameThePartAndItsPercentage)
    {
        EXPECT_EQ(Control<TA2Gauge>("PgHead").Hint(), "頭"_big5);
        Deliver(TSmAttribValues { .Head = 2550, .Arm = 10000, .Leg = 7 });
        EXPECT_EQ(Control<TA2Gauge>("PgHead").Hint(), Utf8ToBig5("頭:25.50%"));
        EXPECT_EQ(Control<TA2Gauge>("PGArm").Hint(), Utf8ToBig5("手臂:100.00%"));
        EXPECT_EQ(Control<TA2Gauge>("PGLeg").Hint(), Utf8ToBig5("腿:0.07%"));
        Deliver(TSmMagicPoint { .Points = -12 });
        EXPECT_EQ(Control<TA2Label>("MagicPoint").Caption(), "-12");
    }

    // ---- Pages -------------------------------------------------------------------------------------

    TEST_F(CharacterWindow, LastMagicPageReturnsToTheTabLastUsed)
    {
        window->ShowPage(2, "武功"_big5);
        TA2Button& rise = Control<TA2Button>("btnRiseMagicTab");
        ASSERT_TRUE(rise.Visible());
        rig.FramesIn(30);
        // The button's position is relative to the window, whose corner is at 460, 0 on the
        // screen; 5 more pixels each way land inside the button.
        rig.Host().Click(460 + rise.Left() + 5, rise.Top() + 5);
        // Page number and page kind are separate numberings: the tab opens page 4, whose kind is
        // 15.
        EXPECT_EQ(window->PageKind(), 15);
        EXPECT_EQ(window->LastMagicPage(), 4);
        window->ShowPage(1, "物品"_big5);
        EXPECT_FALSE(rise.Visible());
        EXPECT_TRUE(Control<TA2Panel>("PanelItem").Visible());
        window->ShowPage(5, "掌法"_big5); // the palm page is no tab: the last tab stays
        EXPECT_EQ(window->PageKind(), 24);
        // -1 stands for the tab last used, so this goes back to page 4 and not to the palm page
        // shown just before. The caption is still the one passed in, which the last check reads
        // from LbMoney.
        window->ShowPage(-1, "武功"_big5);
        EXPECT_EQ(window->PageKind(), 15);
        EXPECT_TRUE(Control<TA2Panel>("PanelMagics").Visible());
        EXPECT_FALSE(Control<TA2Panel>("PanelItem").Visible());
        EXPECT_TRUE(rise.Visible());
        EXPECT_TRUE(rise.Down());
        EXPECT_FALSE(Control<TA2Button>("btnMagicTab").Down());
        EXPECT_EQ(Control<TA2Label>("LbMoney").Caption(), "武功"_big5);
    }

    TEST_F(CharacterWindow, AssistantPageHidesTheSlotsAndBindsNoKeys)
    {
        Item(4, "刀"_big5, 1);
        rig.FramesIn(30);
        // The pointer is put on a filled slot first, since otherwise the key would bind nothing on
        // any page and the test would pass for the wrong reason.
        Mouse(TEventKind::MouseMove, SlotCentre(4));
        ASSERT_TRUE(window->HoverActive());
        window->ShowPage(7, "輔助設置"_big5);
        EXPECT_TRUE(window->AssistantPageShown());
        for (const char* panel : { "PanelItem", "PanelMagics", "PanelBest", "PanelAttrib" })
            EXPECT_FALSE(Control<TA2Panel>(panel).Visible()) << panel;
        // The assistant page leaves the page kind as it was, here that of the item page.
        EXPECT_EQ(window->PageKind(), 1);
        rig.Host().PressKey(vk::F1 + 4);
        EXPECT_TRUE(Sent<TCmKeySlot>().empty());
    }

    TEST_F(CharacterWindow, MagicLabelsShowTheGroupOfTheirPage)
    {
        // Both arts use slot 1 of their group, so the same label serves both, and they arrive
        // while the item page is up. Showing a page must therefore fill the labels from the stored
        // entries: entry 1 on page 2, entry 61 on page 4.
        Magic(SM_HAVEMAGIC, 1, "甲"_big5, 0);
        Magic(SM_HAVEMAGIC3, 1, "乙"_big5, 250);
        window->ShowPage(2, "武功"_big5);
        EXPECT_EQ(Control<TA2ILabel>("lblMagic1").Hint(), "甲"_big5);
        window->ShowPage(4, "上層武功"_big5);
        EXPECT_EQ(Control<TA2ILabel>("lblMagic1").Hint(), Utf8ToBig5("乙:2.50"));
    }

    // ---- Clicks, drags and keys --------------------------------------------------------------------

    TEST_F(CharacterWindow, ClicksWaitSoADoubleClickReplacesTheClick)
    {
        Item(2, "刀"_big5, 1);
        rig.FramesIn(30);
        rig.Host().Click(SlotCentre(2).X, SlotCentre(2).Y);
        // The click is held back in case a second one follows, and goes out while these frames
        // run. Value counts slots from 0, unlike the numbers UseSlot takes.
        rig.FramesIn(200);
        std::vector<TCmClick> clicks = Sent<TCmClick>();
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0], (TCmClick { .Code = CM_CLICK, .Window = 1, .Value = 2 }));
        sent.clear();
        // No frames run between this click and the second press, so the first click is still
        // waiting when the double click arrives and takes its place. One message goes out, not
        // two.
        rig.Host().Click(SlotCentre(2).X, SlotCentre(2).Y);
        Mouse(TEventKind::MouseDown, SlotCentre(2), TMouseButton::Left,
            TShiftState::Left | TShiftState::Double);
        Mouse(TEventKind::MouseDblClick, SlotCentre(2), TMouseButton::Left,
            TShiftState::Left | TShiftState::Double);
        Mouse(TEventKind::MouseUp, SlotCentre(2), TMouseButton::Left);
        rig.FramesIn(200);
        clicks = Sent<TCmClick>();
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].Code, CM_DBLCLICK);
        EXPECT_EQ(clicks[0].Value, 2);
    }

    TEST_F(CharacterWindow, RightButtonAsksOnlyAboutAFilledSlot)
    {
        Item(6, "刀"_big5, 1);
        rig.FramesIn(30);
        // Slot 7 is empty: nothing is sent and no slot is remembered as right-clicked.
        rig.Host().Click(SlotCentre(7).X, SlotCentre(7).Y, TMouseButton::Right);
        rig.FramesIn(200);
        EXPECT_TRUE(Sent<TCmClick>().empty());
        EXPECT_EQ(window->RightClickedItemSlot(), -1);
        rig.Host().Click(SlotCentre(6).X, SlotCentre(6).Y, TMouseButton::Right);
        rig.FramesIn(200);
        std::vector<TCmClick> clicks = Sent<TCmClick>();
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0], (TCmClick { .Code = CM_MOUSEDOWN, .Window = 1, .Value = 6 }));
        EXPECT_EQ(window->RightClickedItemSlot(), 6);
    }

    // Numbers 1 to 30 are the items, and from 31 on they run through the martial-art table. Slot
    // 65 is entry 34, which is index 4 of the second group, whose window is 4; slot 120 is entry
    // 89, index 29 of the third group, window 15.
    TEST_F(CharacterWindow, UseSlotMapsSlotNumbersToWindowsAndIndexes)
    {
        const struct {
            int32_t Slot;
            uint8_t Window;
            uint16_t Value;
        } rows[] = { { 1, 1, 0 }, { 30, 1, 29 }, { 31, 5, 0 }, { 65, 4, 4 }, { 120, 15, 29 }, { 121, 24, 0 },
            { 151, 28, 0 }, { 175, 28, 24 } };
        for (const auto& row : rows) {
            sent.clear();
            window->UseSlot(row.Slot);
            // Each row has to wait for its own message, because a click still pending would be
            // replaced by the next one.
            rig.FramesIn(200);
            std::vector<TCmClick> clicks = Sent<TCmClick>();
            ASSERT_EQ(clicks.size(), 1u) << row.Slot;
            EXPECT_EQ(clicks[0], (TCmClick { .Code = CM_DBLCLICK, .Window = row.Window, .Value = row.Value }))
                << row.Slot;
        }
        sent.clear();
        // 0 and -1 lie before the first slot, and 176 is the first number past the 25 labelled
        // arts of the fifth group.
        for (int32_t slot : { 0, -1, 176 })
            window->UseSlot(slot);
        rig.FramesIn(200);
        EXPECT_TRUE(Sent<TCmClick>().empty());
    }

    TEST_F(CharacterWindow, ItemDraggedOntoAnotherSlotSendsTheDrop)
    {
        Item(0, "刀"_big5, 1);
        rig.FramesIn(30);
        // The target slot is empty, which does not matter; just the source has to hold something.
        DragSlot(0, 7);
        std::vector<TCmDragDrop> drops = Sent<TCmDragDrop>();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0],
            (TCmDragDrop { .SourceWindow = 1, .TargetWindow = 1, .SourceSlot = 0, .TargetSlot = 7 }));
        sent.clear();
        DragSlot(3, 8); // an empty slot has nothing to drag
        EXPECT_TRUE(Sent<TCmDragDrop>().empty());
    }

    TEST_F(CharacterWindow, MartialArtDroppedOnAnotherGroupIsRefused)
    {
        Magic(SM_HAVEMAGIC, 0, "甲"_big5, 0);
        window->ShowPage(2, "武功"_big5);
        rig.FramesIn(30);
        // Both slots are on the same page, so source and target carry the first group's window, 5,
        // and the drop is sent.
        DragSlot(0, 4);
        std::vector<TCmDragDrop> drops = Sent<TCmDragDrop>();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0],
            (TCmDragDrop { .SourceWindow = 5, .TargetWindow = 5, .SourceSlot = 0, .TargetSlot = 4 }));

        // The page changes under the drag: the labels now belong to another group.
        sent.clear();
        Mouse(TEventKind::MouseDown, SlotCentre(0), TMouseButton::Left, TShiftState::Left);
        Mouse(TEventKind::MouseMove, SlotCentre(4), TMouseButton::None, TShiftState::Left);
        // Changed while the button is held, between two moves, so the drag starts on one group and
        // ends on another although the labels stay at the same places.
        window->ShowPage(3, "基本武功"_big5);
        Mouse(TEventKind::MouseMove, SlotCentre(5), TMouseButton::None, TShiftState::Left);
        Mouse(TEventKind::MouseUp, SlotCentre(5), TMouseButton::Left);
        EXPECT_TRUE(Sent<TCmDragDrop>().empty());
    }

    TEST_F(CharacterWindow, FunctionKeyMovesABindingAndTheOldKeyLosesIt)
    {
        Item(4, "刀"_big5, 1);
        rig.FramesIn(30);
        Mouse(TEventKind::MouseMove, SlotCentre(4));
        ASSERT_TRUE(window->HoverActive());
        // Hover slots count from 1, so index 4 is slot 5; in the bindings 0 is left to mean that a
        // key has none.
        EXPECT_EQ(window->HoverSlot(), 5);
        // F5 is key 0 and F6 is key 1. The second press binds the same slot again, so key 0 falls
        // back to 0 and slot 5 remains on key 1 alone.
        rig.Host().PressKey(vk::F1 + 4); // F5
        rig.Host().PressKey(vk::F1 + 5); // F6
        std::vector<TCmKeySlot> keys = Sent<TCmKeySlot>();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0], (TCmKeySlot { .Key = 0, .Slot = 5 }));
        EXPECT_EQ(keys[1], (TCmKeySlot { .Key = 1, .Slot = 5 }));
        EXPECT_EQ(window->FunctionKeySlots(), (std::array<uint16_t, 8> { 0, 5, 0, 0, 0, 0, 0, 0 }));

        // Off the slot panels the mouse binds nothing.
        sent.clear();
        Mouse(TEventKind::MouseMove, { 200, 200 });
        EXPECT_FALSE(window->HoverActive());
        rig.Host().PressKey(vk::F1 + 6);
        EXPECT_TRUE(Sent<TCmKeySlot>().empty());
    }

    // The same key is pressed before and after the bar is shown, so showing it is the one thing
    // that can make the difference.
    TEST_F(CharacterWindow, TabReachesTheChatOnlyWhileTheBarIsShown)
    {
        auto* bar = dynamic_cast<TFrmBottom*>(rig.Main().FindToolWindow("FrmBottom"));
        ASSERT_NE(bar, nullptr);
        rig.Host().PressKey(vk::Tab);
        EXPECT_FALSE(bar->ChatOverlay());
        rig.Main().ShowToolWindow(*bar, false);
        rig.Host().PressKey(vk::Tab);
        EXPECT_TRUE(bar->ChatOverlay());
    }

    TEST_F(CharacterWindow, ServerKeyBindingsReplaceTheBindings)
    {
        const std::array<uint8_t, 8> slots = { 1, 31, 0, 0, 151, 0, 0, 200 };
        // The whole set is replaced at once, and the bytes are stored as they come: 200 is kept
        // although it is higher than any slot UseSlot accepts.
        window->SetFunctionKeySlots(slots);
        EXPECT_EQ(window->FunctionKeySlots(), (std::array<uint16_t, 8> { 1, 31, 0, 0, 151, 0, 0, 200 }));
    }

    TEST_F(CharacterWindow, HoverShowsTheItemInItsColourInTheCaptionLine)
    {
        Item(1, "刀"_big5, 2);
        rig.FramesIn(30);
        // The caption line takes the item's hint, count included, and the text colour sent with
        // the item. It is read after some frames have run, and moving off the slots must empty it
        // again.
        Mouse(TEventKind::MouseMove, SlotCentre(1));
        rig.FramesIn(30);
        TA2Label& caption = Control<TA2Label>("LbWindowName");
        EXPECT_EQ(caption.Caption(), Utf8ToBig5("刀:2"));
        EXPECT_EQ(caption.Font().Color, 0x00FFFFu);
        Mouse(TEventKind::MouseMove, { 470, 5 }); // the backdrop
        rig.FramesIn(30);
        EXPECT_EQ(caption.Caption(), "");
    }

    // ---- Equipment picture -------------------------------------------------------------------------

    class EquipmentPicture : public CharacterWindow {
    protected:
        void SetUp() override
        {
            // The base set-up has to come first, since it starts the client and finds the window
            // used below.
            CharacterWindow::SetUp();
            TFeature feature;
            feature.Layers[1] = { .Image = 1, .Color = 0 };
            // The id must equal the actor's, 7, for the window to find the player's own figure,
            // and the actor must be in the list before the picture is updated.
            rig.Main().World().MyId = 7;
            rig.Main().CharList().AddActor("我"_big5, 7, feature, 10, 10, 4);
            window->UpdateCharacterImage();
            // Slot text 1 is the name the window shows for layer 1.
            Deliver(TSmSlotText { .Slot = 1, .Text = "護甲"_big5 });
            rig.FramesIn(30);
        }

        /// A screen point on an opaque pixel of layer 1's pose picture, inside its edges.
        TPoint OnLayerOne()
        {
            // Searches the picture itself for a usable pixel, row by row, so the tests hold no
            // fixed position that would depend on the artwork.
            TA2ImageLib* library = rig.Main().SpriteCache().GetImageLib("b10.brv", 0);
            EXPECT_NE(library, nullptr);
            const TA2Image* pose = library->Items(57);
            for (int32_t y = 1; y < pose->Height(); ++y)
                for (int32_t x = 1; x < pose->Width(); ++x) {
                    // The pose's offsets count from the middle of the 56 by 72 picture, hence 28
                    // and 36. With Px = -10 and x = 3, left is 21, and the screen x is 460 + 10 +
                    // 21 = 491.
                    int32_t left = pose->Px() + 28 + x;
                    int32_t top = pose->Py() + 36 + y;
                    // Pixel value 0 is transparent, and a pose may reach beyond the picture, so
                    // both have to be ruled out.
                    if (pose->Pixel(x, y) != 0 && left >= 0 && left < 56 && top >= 0 && top < 72)
                        return { 460 + 10 + left, 31 + top };
                }
            ADD_FAILURE() << "layer 1 has no opaque pixel on the picture";
            return {};
        }
    };

    TEST_F(EquipmentPicture, HoverNamesTheLayerAndDragsCarryIt)
    {
        TPoint layer = OnLayerOne();
        Mouse(TEventKind::MouseMove, layer);
        EXPECT_EQ(window->HitLayer(), 1);
        EXPECT_EQ(rig.Context().Toolkit().HoverText, "護甲"_big5);
        Mouse(TEventKind::MouseMove, { 460 + 11, 31 + 1 }); // the picture's corner shows no layer
        EXPECT_EQ(window->HitLayer(), 0);

        // The figure is window 2, and the source slot of a drag from it is the layer under the
        // pointer at the press, here 1.
        Mouse(TEventKind::MouseDown, layer, TMouseButton::Left, TShiftState::Left);
        Mouse(TEventKind::MouseMove, SlotCentre(9), TMouseButton::None, TShiftState::Left);
        Mouse(TEventKind::MouseMove, SlotCentre(9), TMouseButton::None, TShiftState::Left);
        Mouse(TEventKind::MouseUp, SlotCentre(9), TMouseButton::Left);
        std::vector<TCmDragDrop> drops = Sent<TCmDragDrop>();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0],
            (TCmDragDrop { .SourceWindow = 2, .TargetWindow = 1, .SourceSlot = 1, .TargetSlot = 9 }));
    }

    // The reverse way: the target is window 2, and the target slot is the layer under the release
    // point.
    TEST_F(EquipmentPicture, ItemDroppedOnTheFigureNamesTheLayerUnderIt)
    {
        Item(2, "甲"_big5, 1);
        rig.FramesIn(30);
        TPoint layer = OnLayerOne();
        Mouse(TEventKind::MouseDown, SlotCentre(2), TMouseButton::Left, TShiftState::Left);
        Mouse(TEventKind::MouseMove, layer, TMouseButton::None, TShiftState::Left);
        Mouse(TEventKind::MouseMove, layer, TMouseButton::None, TShiftState::Left);
        Mouse(TEventKind::MouseUp, layer, TMouseButton::Left);
        std::vector<TCmDragDrop> drops = Sent<TCmDragDrop>();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0],
            (TCmDragDrop { .SourceWindow = 1, .TargetWindow = 2, .SourceSlot = 2, .TargetSlot = 1 }));
    }

    TEST_F(EquipmentPicture, RightButtonShowsTheAttributeWindow)
    {
        TForm* attributes = rig.Main().FindToolWindow("frmCharAttrib");
        ASSERT_NE(attributes, nullptr);
        // The picture's corner is at 470, 31 on the screen, so this point is 10 right and 20 down
        // inside it.
        rig.Host().Click(460 + 20, 31 + 20, TMouseButton::Right);
        EXPECT_TRUE(attributes->Visible());
    }

    // ---- Pictures ----------------------------------------------------------------------------------

    TEST_F(CharacterWindow, DrawsItsPagesWithSlotsBadgesAndTheEquipmentPicture)
    {
        TFeature feature;
        feature.Layers[0] = { .Image = 0, .Color = 0 };
        feature.Layers[1] = { .Image = 1, .Color = 24 };
        rig.Main().World().MyId = 7;
        rig.Main().CharList().AddActor("我"_big5, 7, feature, 10, 10, 4);
        window->UpdateCharacterImage();
        // Twelve items with counts 1 to 12 and images 1 to 12; slot 3 has lock state 1 and slot 8
        // has 2, so both kinds of lock are drawn.
        for (uint8_t slot = 0; slot < 12; ++slot)
            Item(slot, "刀"_big5, slot + 1, static_cast<int16_t>(1 + slot % 12),
                slot == 3       ? 1
                    : slot == 8 ? 2
                                : 0);
        for (uint8_t slot = 0; slot < 7; ++slot)
            Magic(SM_HAVEMAGIC, slot, "拳"_big5, 100 * slot, static_cast<uint16_t>(1 + slot % 5));
        // Binds one slot of each page that is drawn below: 1 is the first item, and 33 is entry 2,
        // the third martial art.
        window->SetFunctionKeySlots(std::array<uint8_t, 8> { 1, 33, 0, 0, 0, 0, 0, 0 });
        window->SetGuildEnergyImage(6);
        // Puts each gauge in a different band: the head at 900 in the first, the arm at 5500 in
        // the second and the leg at 9000 in the third.
        Deliver(TSmAttribValues { .Virtue = 1250, .Head = 900, .Arm = 5500, .Leg = 9000 });
        // In the game the intro has gone; the bar is shown by the first map.
        rig.Main().FindToolWindow("FrmIntro")->Hide();
        rig.Main().ShowToolWindow(*rig.Main().FindToolWindow("FrmBottom"), false);
        Mouse(TEventKind::MouseMove, SlotCentre(1));
        rig.FramesIn(30);
        // The pictures are saved for looking at; the checks themselves ask just for drawn pixels
        // and for a difference between the pages.
        ASSERT_TRUE(rig.Host().SaveFrame(::testing::TempDir() + "attrib-items.png"));
        // Kept for the comparison at the end, after the page has changed.
        TPicture items = rig.Host().Frame();
        // The frame drawn by the plain face, and an icon in slot 0.
        EXPECT_NE(items.At(600, 5), 0);
        TPoint slot0 = SlotCentre(0);
        EXPECT_NE(items.At(slot0.X, slot0.Y), 0);

        window->ShowPage(2, "武功"_big5);
        rig.FramesIn(30);
        ASSERT_TRUE(rig.Host().SaveFrame(::testing::TempDir() + "attrib-magic.png"));
        EXPECT_NE(rig.Host().Frame().Pixels, items.Pixels);
    }

} // namespace
} // namespace kesto

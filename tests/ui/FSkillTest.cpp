// The skill window: what the server fills, the slots' drops and drags, the make button, and the making
// animation with its progress, sounds, hidden slots and held slot updates.
#include "ui/FSkill.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Color.h"
#include "gfx/A2Gauge.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2Label.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "shell/AppContext.h"
#include "shell/FMain.h"
#include "sound/SoundSystem.h"
#include "tests/host/ClientRig.h"
#include "tests/sound/FakeAudioDevice.h"
#include "tests/support/RowName.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FSkillManufact.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    // Colour of the job points label at rest; the flash test compares against it.
    constexpr TColor kWhite = 0xFFFFFF;

    /// The client on the demo folder with a recording audio device, the game windows shown and every
    /// message it sends kept.
    class SkillWindow : public ::testing::Test {
    protected:
        // Builds its own TAppContext on the rig's host and does not call rig.Start(), because the
        // audio device has to be handed over in TClientPlatform when the context is made.
        void SetUp() override
        {
            // The views borrow the manifest's strings, which the rig keeps, and they are declared
            // before the context so that they outlive it.
            views.assign(rig.Manifest().begin(), rig.Manifest().end());
            test::THeadlessHost& host = rig.Host();
            context.emplace(TClientPlatform { .Clock = host.Clock(),
                                .Backend = host.Backend(),
                                .Loop = host.Loop(),
                                .Boxes = &host.Boxes(),
                                .Audio = &device },
                rig.Options(), views);
            ASSERT_TRUE(context->Start());
            // Hides the intro and shows the bottom bar, so that the mouse events of the tests
            // reach the game windows.
            context->Main()->FindToolWindow("FrmIntro")->Hide();
            context->Main()->ShowToolWindow(*Windows().FrmBottom, false);
            // Decodes inside the call, because the span is merely a view of the sender's bytes;
            // sent keeps records of its own.
            context->Connection()->SetSendHook([this](std::span<const uint8_t> message) {
                sent.push_back(ReadClientMessage(message));
                return true;
            });
            window = Windows().frmSkill;
            ASSERT_NE(window, nullptr);
        }

        TWindows& Windows() { return context->Windows(); }
        void Deliver(const TServerRecord& record)
        {
            // Goes to the connection of the fixture's own context, since the rig's client was not
            // started.
            test::Receive(*context->Connection(), BuildServerMessage(record));
        }
        template <class T> T& Control(std::string_view name) { return Bind<T>(*window, name); }
        int64_t NowMs() { return rig.Host().Clock().Milliseconds(); }

        // Sends the record that fills and shows the window. The gathering value is in hundredths,
        // so 1234 reads as 12.34. The job points are not part of it; they come with
        // TSmAttribValues.
        void Open(uint8_t tool = 1)
        {
            Deliver(TSmSkill1 { .ToolImage = tool,
                .JobKind = "鑄造師"_big5,
                .JobGrade = "初級工"_big5,
                .ToolName = "鐵鎚"_big5,
                .GatheringGrade = "新手"_big5,
                .GatheringValue = 1234 });
        }
        // Slots 0 to 3 are the materials and 4 is the product. An empty name with count 0 and icon
        // 0 empties the slot.
        void SlotItem(uint8_t slot, std::string_view name, int32_t count, uint16_t icon = 10)
        {
            Deliver(TSmSkill3 {
                .Index = slot, .Name = std::string(name), .Count = count, .Color = 3, .Image = icon });
        }
        // Delivers the record that starts the animation and notes the tick at once, before the
        // clock moves on, so RunUntil can count from the same moment.
        void StartMaking(std::string text = "做好了"_big5)
        {
            Deliver(TSmSkill2 { .FirstSound = "hit.mp3", .SecondSound = "bell", .Text = std::move(text) });
            startTick = rig.Host().Clock().GameTick();
        }
        /// Runs the client until `ticks` after the making started.
        void RunUntil(int32_t ticks)
        {
            // A tick is 10 ms. The target is worked out from the start and not from the last call,
            // so steps don't add up errors: with a start at tick 500, RunUntil(60) goes to 5600 ms
            // and RunUntil(229) then advances 1690 ms. Calls must therefore come in rising order.
            // The 64-bit sum keeps the multiplication from overflowing.
            rig.Host().AdvanceMilliseconds((int64_t { startTick } + ticks) * 10 - NowMs());
        }

        /// Screen centre of a control of the window.
        TPoint Centre(std::string_view name)
        {
            // Adds the window's offset and the control's own, which is right for controls that sit
            // directly on the window.
            TControl& control = Control<TControl>(name);
            return { window->Left() + control.Left() + control.Width() / 2,
                window->Top() + control.Top() + control.Height() / 2 };
        }
        void Mouse(TEventKind kind, TPoint at, TMouseButton button = TMouseButton::None, uint8_t shift = 0)
        {
            rig.Host().Inject({ .Kind = kind, .X = at.X, .Y = at.Y, .Button = button, .Shift = { shift } });
        }
        // Press, two moves to the target with the left button held, then release. The last event
        // carries no Left in its shift state because the button is up by then.
        void Drag(TPoint from, TPoint to)
        {
            Mouse(TEventKind::MouseDown, from, TMouseButton::Left, TShiftState::Left);
            Mouse(TEventKind::MouseMove, to, TMouseButton::None, TShiftState::Left);
            Mouse(TEventKind::MouseMove, to, TMouseButton::None, TShiftState::Left);
            Mouse(TEventKind::MouseUp, to, TMouseButton::Left);
        }

        // Picks the messages of one type in the order sent, so other traffic of the client does
        // not disturb an exact comparison.
        template <class T> std::vector<T> Sent() const
        {
            std::vector<T> found;
            for (const TClientRecord& record : sent)
                if (const T* message = std::get_if<T>(&record))
                    found.push_back(*message);
            return found;
        }
        /// How often the named sound was started, as the device saw it.
        int Plays(std::string_view sound) const
        {
            // The active sounds and the device's clips are matched by index, which relies on both
            // lists growing in the same order. The loop stops at the shorter one, and a sound that
            // was never loaded counts as 0 plays.
            const auto& active = context->Main()->Sound().WaveLib().EffectSounds().Active();
            for (size_t i = 0; i < active.size() && i < device.Clips.size(); ++i)
                if (active[i].Name == sound)
                    return static_cast<int>(device.Clips[i]->Plays.size());
            return 0;
        }
        std::array<bool, TfrmSkill::kSlots> SlotsVisible()
        {
            std::array<bool, TfrmSkill::kSlots> shown {};
            // In slot order, with the product last; the list needs one name for each of kSlots.
            const char* names[] = { "material1", "material2", "material3", "material4", "MadeItem" };
            for (size_t i = 0; i < shown.size(); ++i)
                shown[i] = Control<TControl>(names[i]).Visible();
            return shown;
        }

        // Supplies the host, the options and the manifest; declared first so that it outlives the
        // context that refers to them.
        test::TClientRig rig;
        test::TFakeAudioDevice device;
        std::vector<std::string_view> views;
        // Optional because it can be built only in SetUp, once views is filled.
        std::optional<TAppContext> context;
        TfrmSkill* window = nullptr;
        std::vector<TClientRecord> sent;
        // Game tick at which StartMaking delivered its record; RunUntil counts from here.
        int32_t startTick = 0;
    };

    // ---- Placement and SM_SKILL1 ---------------------------------------------------------------------

    TEST_F(SkillWindow, IsHiddenLeftOfTheCharacterWindowUntilTheServerFillsIt)
    {
        EXPECT_FALSE(window->Visible());
        // The last 146 is this window's own width, so its right edge lies one character window's
        // width left of x = 630.
        EXPECT_EQ(window->Left(), 630 - Windows().FrmAttrib->Width() - 146);
        EXPECT_EQ(window->Top(), 10);
        EXPECT_EQ(window->Width(), 146);
        EXPECT_EQ(window->Height(), 207);

        // Arrives while the window is still hidden; the value has to be kept and shown as 45.67
        // once the window opens.
        Deliver(TSmAttribValues { .Talent = 4567 });
        Open(12);
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(Control<TA2Label>("lblJobKind").Caption(), "鑄造師"_big5);
        EXPECT_EQ(Control<TA2Label>("lblJobGrade").Caption(), "初級工"_big5);
        EXPECT_EQ(Control<TA2Label>("lblJobPoint").Caption(), "45.67");
        EXPECT_EQ(Control<TA2Label>("lblExtJobGrade").Caption(), "采集技能:新手"_big5);
        EXPECT_EQ(Control<TA2Label>("lblExtJobPoint").Caption(), "技能值: 12.34"_big5);
        EXPECT_EQ(Control<TA2ILabel>("imgTool").Hint(), "鐵鎚"_big5);
        EXPECT_EQ(window->ToolSprite(), "m12.brv");
        // The tool number is padded to two digits: 12 gives m12.brv and 7 gives m07.brv.
        Open(7);
        EXPECT_EQ(window->ToolSprite(), "m07.brv");
    }

    TEST_F(SkillWindow, SlotsShowTheServersItemsWithTheirCountAboveOne)
    {
        Open();
        // A count of 5 is added to the hint after a colon; the count of 1 in the product slot
        // leaves the bare name.
        SlotItem(1, "鐵礦"_big5, 5, 10);
        SlotItem(4, "鐵劍"_big5, 1, 11);
        SlotItem(9, "x", 1); // no such slot
        EXPECT_EQ(Control<TA2ILabel>("material2").Hint(), Utf8ToBig5("鐵礦:5"));
        EXPECT_NE(Control<TA2ILabel>("material2").ItemImage(), nullptr);
        EXPECT_EQ(Control<TA2ILabel>("MadeItem").Hint(), "鐵劍"_big5);
        EXPECT_EQ(Control<TA2ILabel>("material1").ItemImage(), nullptr);
        // The stored record keeps name and count apart; they are joined just for the hint.
        EXPECT_EQ(window->Slot(1),
            (TfrmSkill::TSlotRecord { .Icon = 10, .Color = 3, .Count = 5, .Name = "鐵礦"_big5 }));
    }

    // ---- Slots -------------------------------------------------------------------------------------

    TEST_F(SkillWindow, AnInventoryItemDroppedOnASlotAsksTheServerForAMaterialOrTheProductSlot)
    {
        Open();
        Deliver(TSmHaveItem { .Slot = 2, .Name = "鐵礦"_big5, .Count = 5, .Image = 10 });
        // The item page has to be showing, or the press would not land on an inventory slot.
        Windows().FrmAttrib->ShowPage(1, "物品"_big5);
        // Inventory slot 2 sits in the first row of the item panel, third column.
        TPoint inventory { 460 + 11 + 64 + 16, 144 + 3 + 16 };
        // material4 is slot 3, yet the expected target is 0: a drop on a material slot does not
        // tell the server which one was hit. The product slot is told apart as 4. Window 1 is the
        // inventory and 19 the skill window.
        Drag(inventory, Centre("material4"));
        Drag(inventory, Centre("MadeItem"));
        EXPECT_EQ(Sent<TCmDragDrop>(),
            (std::vector<TCmDragDrop> {
                TCmDragDrop { .SourceWindow = 1, .TargetWindow = 19, .SourceSlot = 2, .TargetSlot = 0 },
                TCmDragDrop { .SourceWindow = 1, .TargetWindow = 19, .SourceSlot = 2, .TargetSlot = 4 } }));
    }

    TEST_F(SkillWindow, AFilledSlotGoesBackToTheInventoryByDoubleClickOrDrag)
    {
        Open();
        SlotItem(2, "鐵礦"_big5, 5);
        Windows().FrmAttrib->ShowPage(1, "物品"_big5);
        // A double click names no place in the inventory, so the target slot is sent as 0.
        Mouse(TEventKind::MouseDblClick, Centre("material3"), TMouseButton::Left);
        // One cell of 32 pixels right and one down. Slot 6 is there because a row holds five
        // slots: 1 * 5 + 1.
        Drag(Centre("material3"), { 460 + 11 + 32 + 16, 144 + 3 + 32 + 16 }); // inventory slot 6
        Drag(Centre("material1"), { 460 + 11 + 16, 144 + 3 + 16 }); // an empty slot drags nothing
        // Both requests come from slot 2: the client does not empty it by itself, so the drag
        // still finds the item after the double click.
        EXPECT_EQ(Sent<TCmDragDrop>(),
            (std::vector<TCmDragDrop> {
                TCmDragDrop { .SourceWindow = 19, .TargetWindow = 1, .SourceSlot = 2, .TargetSlot = 0 },
                TCmDragDrop { .SourceWindow = 19, .TargetWindow = 1, .SourceSlot = 2, .TargetSlot = 6 } }));
    }

    TEST_F(SkillWindow, TheRightButtonOnAFilledSlotAsksForItsDescription)
    {
        Open();
        SlotItem(4, "鐵劍"_big5, 1);
        // material1 is empty, so this click must not add a message to the expected list.
        Mouse(TEventKind::MouseDown, Centre("material1"), TMouseButton::Right);
        Mouse(TEventKind::MouseUp, Centre("material1"), TMouseButton::Right);
        Mouse(TEventKind::MouseDown, Centre("MadeItem"), TMouseButton::Right);
        Mouse(TEventKind::MouseUp, Centre("MadeItem"), TMouseButton::Right);
        // Lets the client run on for 20 ticks, so a message sent late or twice would show up in
        // the exact comparison.
        rig.Host().AdvanceTicks(20);
        EXPECT_EQ(Sent<TCmClick>(),
            (std::vector<TCmClick> { TCmClick { .Code = CM_MOUSEDOWN, .Window = 19, .Value = 4 } }));
    }

    // ---- Make button -------------------------------------------------------------------------------

    struct TMakeCase {
        std::string Name;
        std::vector<uint8_t> FilledSlots;
        // The whole list of expected words; an empty one also means that MakeRequested must stay
        // false.
        std::vector<TCmWord> Sent;
    };

    class MakeButton : public SkillWindow, public ::testing::WithParamInterface<TMakeCase> { };

    TEST_P(MakeButton, AsksToMakeOrToMakeAgainAndNothingWhenEmpty)
    {
        Open();
        for (uint8_t slot : GetParam().FilledSlots)
            SlotItem(slot, "a", 1);
        window->btnMakeClick();
        EXPECT_EQ(Sent<TCmWord>(), GetParam().Sent);
        // The request is noted just when a message went out; otherwise an empty window would wait
        // for a making that the server never starts.
        EXPECT_EQ(window->MakeRequested(), !GetParam().Sent.empty());
    }

    // The product decides: slot 4 filled gives CM_SKILLMAKE2 whether or not a material is there as
    // well, and materials alone give CM_SKILLMAKE.
    INSTANTIATE_TEST_SUITE_P(Slots, MakeButton,
        ::testing::Values(TMakeCase { "Empty", {}, {} },
            TMakeCase { "Materials", { 0, 3 }, { TCmWord { .Code = CM_SKILLMAKE, .Value = 0 } } },
            TMakeCase { "Product", { 4 }, { TCmWord { .Code = CM_SKILLMAKE2, .Value = 0 } } },
            TMakeCase { "Both", { 1, 4 }, { TCmWord { .Code = CM_SKILLMAKE2, .Value = 0 } } }),
        test::RowName {});

    // ---- Making ------------------------------------------------------------------------------------

    struct TProgressCase {
        std::string Name;
        int32_t Ticks;
        int32_t Progress;
    };

    class MakingProgress : public ::testing::TestWithParam<TProgressCase> { };

    // Three points a tick up to tick 300, then three in ten ticks. Tick 299 gives 897, tick 450
    // gives 900 + 150 * 3 / 10 = 945, and tick 633 gives 900 + 99.9, cut to 999.
    TEST_P(MakingProgress, RisesFastThenSlowsAtNineHundred)
    {
        EXPECT_EQ(TfrmSkill::MakingProgressAt(GetParam().Ticks), GetParam().Progress);
    }

    INSTANTIATE_TEST_SUITE_P(Ticks, MakingProgress,
        ::testing::Values(TProgressCase { "Start", 0, 0 }, TProgressCase { "Hundred", 100, 300 },
            TProgressCase { "BeforeTheBend", 299, 897 }, TProgressCase { "TheBend", 300, 900 },
            TProgressCase { "SecondSound", 450, 945 }, TProgressCase { "LastFrame", 633, 999 }),
        test::RowName {});

    /// What the window shows at a moment of the making: the sounds started so far, the slots shown and
    /// whether it still runs.
    struct TMakingCheckpoint {
        int32_t Ticks;
        // Both play counts are totals since the start, not plays since the previous checkpoint.
        int WorkPlays;
        int DonePlays;
        std::array<bool, TfrmSkill::kSlots> Visible;
        bool Making;
    };

    TEST_F(SkillWindow, MakingPlaysItsSoundsByStageHidesTheSlotsInTurnAndEndsAfterItsLastTick)
    {
        Open(1);
        // Fills every slot, so that a slot missing from view has been hidden by the animation.
        for (uint8_t slot = 0; slot < TfrmSkill::kSlots; ++slot)
            SlotItem(slot, "a", 1);
        window->btnMakeClick();
        StartMaking();
        // The server's extension is replaced and a missing one is added: hit.mp3 becomes hit.wav
        // and bell becomes bell.wav.
        EXPECT_EQ(window->WorkSound(), "hit.wav");
        EXPECT_EQ(window->DoneSound(), "bell.wav");
        // Both buttons are locked for the whole run, so the making can't be asked for again or
        // closed halfway.
        EXPECT_FALSE(Control<TControl>("btnMake").Enabled());
        EXPECT_FALSE(Control<TControl>("btnClose").Enabled());
        // clang-format off
        const TMakingCheckpoint checkpoints[] = {
            { 0,   1, 0, { true,  true,  true,  true,  true  }, true  },
            { 60,  1, 0, { true,  true,  true,  true,  false }, true  },
            { 229, 1, 0, { false, true,  true,  true,  false }, true  },
            { 235, 2, 0, { false, true,  true,  true,  false }, true  },
            { 449, 2, 0, { false, false, false, true,  false }, true  },
            { 455, 3, 0, { false, false, false, false, false }, true  },
            { 633, 3, 0, { false, false, false, false, false }, true  },
            { 640, 3, 1, { true,  true,  true,  true,  true  }, false },
        };
        // clang-format on
        for (const TMakingCheckpoint& point : checkpoints) {
            // The checkpoints stand a few ticks to either side of a change, because a frame may
            // come up to three ticks late. The work sound starts at once, again between 229 and
            // 235, and again between 449 and 455. The product disappears first and material4 last;
            // the end comes between 633 and 640 with the done sound and all slots back.
            RunUntil(point.Ticks);
            // Adds the tick to a failure message, which would otherwise not tell the checkpoints
            // apart.
            SCOPED_TRACE(point.Ticks);
            EXPECT_EQ(Plays("hit.wav"), point.WorkPlays);
            EXPECT_EQ(Plays("bell.wav"), point.DonePlays);
            EXPECT_EQ(SlotsVisible(), point.Visible);
            EXPECT_EQ(window->Making(), point.Making);
        }
        // The end resets the gauge and unlocks the buttons, so the window is ready for another
        // making.
        EXPECT_EQ(Control<TA2Gauge>("MakingProgress").Progress(), 0);
        EXPECT_TRUE(Control<TControl>("btnMake").Enabled());
        EXPECT_TRUE(Control<TControl>("btnClose").Enabled());
        const TChatLine& line = context->Main()->Chat().Lines().back();
        EXPECT_EQ(line.Text, "做好了"_big5);
        EXPECT_EQ(line.Fore, A2RGB(22, 22, 0));
    }

    TEST_F(SkillWindow, ProgressFollowsTheTicksWhileMaking)
    {
        Open(1);
        // No click on the make button comes before it: the server's record alone starts the
        // animation.
        StartMaking();
        RunUntil(200);
        // Holds for tick 197 to 200, which is a value from 591 to 600.
        int32_t progress = Control<TA2Gauge>("MakingProgress").Progress();
        // The last frame ran at most one frame (three ticks) before.
        EXPECT_LE(progress, TfrmSkill::MakingProgressAt(200));
        EXPECT_GE(progress, TfrmSkill::MakingProgressAt(197));
        RunUntil(633);
        // At tick 630 the slow slope already gives 900 + 330 * 3 / 10 = 999, so together with the
        // upper bound the gauge has to stand at 999.
        EXPECT_GE(Control<TA2Gauge>("MakingProgress").Progress(), TfrmSkill::MakingProgressAt(630));
        EXPECT_LE(Control<TA2Gauge>("MakingProgress").Progress(), 999);
    }

    TEST_F(SkillWindow, SlotUpdatesDuringTheMakingAreShownOnlyWhenItEnds)
    {
        Open(1);
        SlotItem(0, "鐵礦"_big5, 5);
        // Updates are held from the request on, not just from the server's start record: the two
        // that follow arrive in between and must stay invisible.
        window->btnMakeClick();
        SlotItem(0, "", 0, 0);
        SlotItem(4, "鐵劍"_big5, 1, 11);
        EXPECT_EQ(Control<TA2ILabel>("material1").Hint(), Utf8ToBig5("鐵礦:5"));
        EXPECT_EQ(Control<TA2ILabel>("MadeItem").Hint(), "");
        StartMaking();
        RunUntil(600);
        // An update that arrives late in the animation is held in the same way as those before it.
        SlotItem(1, "木材"_big5, 2, 10);
        EXPECT_EQ(Control<TA2ILabel>("material2").Hint(), "");
        RunUntil(640);
        // The end clears the request and applies what was held: slot 0 is emptied, slot 1 gets 木材
        // and slot 4 the product.
        EXPECT_FALSE(window->MakeRequested());
        EXPECT_EQ(Control<TA2ILabel>("material1").Hint(), "");
        EXPECT_EQ(Control<TA2ILabel>("material1").ItemImage(), nullptr);
        EXPECT_EQ(Control<TA2ILabel>("material2").Hint(), Utf8ToBig5("木材:2"));
        EXPECT_EQ(Control<TA2ILabel>("MadeItem").Hint(), "鐵劍"_big5);
        EXPECT_NE(Control<TA2ILabel>("MadeItem").ItemImage(), nullptr);
    }

    TEST_F(SkillWindow, ChangedJobPointsFlashWhenTheMakingEnds)
    {
        // Hundredths again: 100 reads as 1.00 and the 150 sent during the making as 1.50.
        Deliver(TSmAttribValues { .Talent = 100 });
        Open(1);
        SlotItem(0, "a", 1);
        window->btnMakeClick();
        StartMaking();
        Deliver(TSmAttribValues { .Talent = 150 });
        RunUntil(300);
        TA2Label& points = Control<TA2Label>("lblJobPoint");
        // The new value is already known, but the label keeps the old one, still in white, until
        // the making ends.
        EXPECT_EQ(points.Caption(), "1.00");
        EXPECT_EQ(points.Font().Color, kWhite);
        RunUntil(640);
        EXPECT_EQ(points.Caption(), "1.50");
        // About 60 ticks after the end the label must have another colour, and by tick 800 it must
        // be white again.
        RunUntil(700);
        EXPECT_NE(points.Font().Color, kWhite);
        RunUntil(800);
        EXPECT_EQ(points.Font().Color, kWhite);
    }

    // ---- The recipe window ------------------------------------------------------------------------

    TEST_F(SkillWindow, TheToolOpensTheRecipesAndHidingTheWindowHidesThem)
    {
        Open(1);
        TfrmSkillManufact* recipes = Windows().frmSkillManufact;
        ASSERT_NE(recipes, nullptr);
        EXPECT_FALSE(recipes->Visible());
        // The right button on the tool picture opens the recipes; the craft shown there is the one
        // the server sent in TSmSkill1.
        Mouse(TEventKind::MouseDown, Centre("imgTool"), TMouseButton::Right);
        Mouse(TEventKind::MouseUp, Centre("imgTool"), TMouseButton::Right);
        EXPECT_TRUE(recipes->Visible());
        EXPECT_EQ(Bind<TControl>(*recipes, "lblJob").Caption(), "鑄造師"_big5);
        // The recipes depend on this window, so closing it has to take them along.
        window->btnCloseClick();
        EXPECT_FALSE(window->Visible());
        EXPECT_FALSE(recipes->Visible());
    }

} // namespace
} // namespace kesto

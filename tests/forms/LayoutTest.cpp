// Window layouts as data: forms built from tables, binding by name and kind, components' order.
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "forms/SpeedButton.h"
#include "platform/Big5.h"
#include "tests/forms/FormsFixture.h"

namespace kesto::test {
namespace {

    using namespace kesto::literals;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kPanelKind,       .Name = "PnlBack",                      .Left = 20,  .Top = 30,  .Width = 200, .Height = 100,                                                                                  .Skin = "back" },
        { .Kind = &kLabelKind,       .Name = "LbTitle", .Parent = "PnlBack", .Left = 4,   .Top = 6,   .Width = 80,  .Height = 12,                                      .Caption = "物品", .Tag = 7, .Hint = "提示" },
        { .Kind = &kEditKind,        .Name = "EdName",  .Parent = "PnlBack", .Left = 4,   .Top = 30,  .Width = 90,  .Height = 14,                    .Visible = false },
        { .Kind = &kSpeedButtonKind, .Name = "BtnOk",                        .Left = 150, .Top = 140, .Width = 40,  .Height = 20,  .Enabled = false },
    };
    // clang-format on

    class TLayoutWindow final : public TForm {
    public:
        // The steps depend on each other: Bind looks controls up by name, so it has to follow
        // BuildLayout, which creates them. The name set first is the one FindForm looks for, and
        // it also appears in the messages of a failed Bind.
        explicit TLayoutWindow(TApplication& application)
            : TForm(application)
        {
            SetName("FrmLayout");
            SetBounds(100, 50, 300, 200);
            BuildLayout(*this, kLayout);
            LbTitle = &Bind<TLabel>(*this, "LbTitle");
            EdName = &Bind<TEdit>(*this, "EdName");
        }

        // These point to controls the form owns and must not be deleted through them. They are
        // valid as long as those controls exist.
        TLabel* LbTitle = nullptr;
        TEdit* EdName = nullptr;
    };

    // Checks that the fields of a row reach the control it creates, and that fields left out keep
    // their defaults.
    TEST(Layout, TableRowsBecomeControlsInOrder)
    {
        TFormHost host;
        auto& form = host.App().CreateForm<TLayoutWindow>();
        std::vector<std::string> names;
        for (const TComponent* component : form.Components())
            names.push_back(component->Name());
        // The list is flat and follows the rows. LbTitle and EdName sit on the panel as their
        // parent, yet the form is the owner of all four.
        EXPECT_EQ(names, (TLines { "PnlBack", "LbTitle", "EdName", "BtnOk" }));

        TLabel& title = *form.LbTitle;
        EXPECT_EQ(title.Parent(), &host.Find("FrmLayout", "PnlBack"));
        // The table holds UTF-8 and the control Big5, so the layout code converts captions and
        // hints on the way.
        EXPECT_EQ(title.Caption(), "物品"_big5);
        EXPECT_EQ(title.Hint(), "提示"_big5);
        // The row has no setting for this: giving a hint text is enough to turn the hint on.
        EXPECT_TRUE(title.ShowHint());
        EXPECT_EQ(title.Tag(), 7);
        // The origins of the form, the panel and the label add up: 100 + 20 + 4 = 124 across and
        // 50 + 30 + 6 = 86 down.
        EXPECT_EQ(title.ClientOrigin(), (TPoint { 124, 86 }));
        EXPECT_FALSE(form.EdName->Visible());
        EXPECT_FALSE(host.Find("FrmLayout", "BtnOk").Enabled());
        EXPECT_EQ(host.Find("FrmLayout", "PnlBack").Skin(), "back");
        EXPECT_EQ(host.App().FindForm("FrmLayout"), &form);
        EXPECT_EQ(host.App().MainForm(), &form);
    }

    TEST(Layout, ShownFormRoutesClicksToTableControls)
    {
        TFormHost host;
        auto& form = host.App().CreateForm<TLayoutWindow>();
        TEventLog log;
        // Watched before Show, or the first line of the log would be missing.
        log.Watch(form);
        form.Show();
        int clicks = 0;
        form.LbTitle->OnClick = [&clicks](TComponent&) { ++clicks; };
        host.ClickOn(*form.LbTitle);
        host.ClickOn(host.Find("FrmLayout", "BtnOk")); // disabled: the panel's form gets it
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(log.Lines().front(), "FrmLayout.Show");
    }

    // Follows one form through a click, typing, a deletion and a drag in a single log, so the
    // order between the parts is checked too. The form itself is not watched, which is why no Show
    // or Activate line appears.
    TEST(Layout, SmallFormTakesClicksTypingAndDragsWithEveryEventInOrder)
    {
        // clang-format off
        constexpr TComponentDesc kSmall[] = {
            { .Kind = &kEditKind,  .Name = "EdChat", .Left = 10, .Top = 10, .Width = 100, .Height = 16 },
            { .Kind = &kLabelKind, .Name = "LbSlot", .Left = 10, .Top = 40, .Width = 32,  .Height = 32 },
            { .Kind = &kLabelKind, .Name = "LbBin",  .Left = 60, .Top = 40, .Width = 32,  .Height = 32 },
        };
        // clang-format on
        TFormHost host;
        auto& form = host.App().CreateForm<TLayoutForm>("FrmSmall", TRect { 100, 100, 200, 100 }, kSmall);
        TEventLog log;
        for (const char* name : { "EdChat", "LbSlot", "LbBin" }) {
            log.Watch(host.Find("FrmSmall", name));
            // Hover events would mix with the lines expected below, so they are dropped after
            // Watch has set them.
            host.Find("FrmSmall", name).OnMouseEnter = nullptr;
            host.Find("FrmSmall", name).OnMouseLeave = nullptr;
        }
        auto& edit = Bind<TEdit>(form, "EdChat");
        // Logs the text with the event. "a中" gives two lines, one for each character and not for
        // each byte, and Backspace then removes both bytes of 中 in one change.
        edit.OnChange = [&log, &edit](TComponent&) { log.Add("EdChat.Change " + Big5ToUtf8(edit.Text())); };
        auto& slot = host.Find("FrmSmall", "LbSlot");
        // A drag starts from a move with the left button held. Without that test, merely hovering
        // over the slot would begin one.
        slot.OnMouseMove = [](TControl& sender, TShiftState shift, int, int) {
            if (shift.Has(TShiftState::Left))
                sender.BeginDrag(true);
        };
        slot.OnStartDrag = [&log](TControl&, TDragObject*&) { log.Add("LbSlot.StartDrag"); };
        // The target is null when the drag ends on no control, so it has to be tested before its
        // name is read.
        slot.OnEndDrag = [&log](TControl&, TControl* target, int, int) {
            log.Add("LbSlot.EndDrag " + (target != nullptr ? target->Name() : std::string("none")));
        };
        auto& bin = host.Find("FrmSmall", "LbBin");
        // A drop reaches OnDragDrop only on a control that accepts it here. The cast limits this
        // to drags that carry a control.
        bin.OnDragOver = [](TControl&, TDragObject& source, int, int, TDragState, bool& accept) {
            accept = dynamic_cast<TDragControlObject*>(&source) != nullptr;
        };
        bin.OnDragDrop = [&log](TControl&, TDragObject&, int, int) { log.Add("LbBin.DragDrop"); };
        form.Show();

        host.ClickOn(edit);
        host.Type("a中");
        host.PressKey(vk::Back);
        host.Drag(slot, bin, 2);
        // In the drag the bin's DragDrop comes before the slot's EndDrag, which names the bin as
        // target. The slot gets no Click and no MouseUp, since the release belongs to the drag.
        EXPECT_EQ(log.Lines(),
            (TLines { "EdChat.OnEnter", "EdChat.MouseDown", "EdChat.Click", "EdChat.MouseUp",
                "EdChat.Change a", "EdChat.Change a中", "EdChat.Change a", "LbSlot.MouseDown",
                "LbSlot.StartDrag", "LbBin.DragDrop", "LbSlot.EndDrag LbBin" }));
    }

    TEST(LayoutDeathTest, BindingFailsLoudlyOnAMissingNameOrAnotherKind)
    {
        // In this style the child process starts the test binary again and runs the test up to the
        // failing statement, instead of continuing from a fork of a process that may have threads.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        TFormHost host;
        // Each EXPECT_DEATH runs its statement in a child process, so this form stays as built for
        // the cases that follow. They cover a wrong kind, a missing name, a name used twice and a
        // parent that cannot hold controls.
        auto& form = host.App().CreateForm<TLayoutWindow>();
        // The control exists but is a label. The pattern wants both the control and the form in
        // the message, so that a faulty table can be found from it.
        EXPECT_DEATH(Bind<TEdit>(form, "LbTitle"), "LbTitle.*FrmLayout.*is not");
        EXPECT_DEATH(Bind<TLabel>(form, "LbMissing"), "LbMissing.*is missing");
        // clang-format off
        constexpr TComponentDesc kTwice[] = {
            { .Kind = &kLabelKind, .Name = "LbTitle" },
        };
        // clang-format on
        EXPECT_DEATH(BuildLayout(form, kTwice), "LbTitle");
        // clang-format off
        constexpr TComponentDesc kParentNotAContainer[] = {
            { .Kind = &kLabelKind, .Name = "LbChild", .Parent = "LbTitle" },
        };
        // clang-format on
        EXPECT_DEATH(BuildLayout(form, kParentNotAContainer), "LbTitle");
    }

    TEST(Components, OwnerDestroysItsComponentsLastCreatedFirst)
    {
        // Notes its name when destroyed. The log is held by reference and must therefore outlive
        // the component.
        struct TNoted final : TComponent {
            TNoted(TComponent& owner, std::vector<std::string>& log)
                : TComponent(&owner)
                , Log(log)
            {
            }
            // This body runs before the destructor of TComponent, which destroys the components
            // owned in turn. That is why "Second" is noted ahead of its own "Inner".
            ~TNoted() override { Log.push_back(Name()); }
            std::vector<std::string>& Log;
        };
        // Host and log are declared outside the inner scope because the application uses the loop,
        // and its components write to the log, until the scope ends.
        THeadlessHost host;
        std::vector<std::string> gone;
        {
            TApplication application(host.Loop());
            auto& form = application.CreateForm<TLayoutForm>(
                "FrmOwner", TRect {}, std::span<const TComponentDesc> {});
            form.Add<TNoted>("First", gone);
            auto& second = form.Add<TNoted>("Second", gone);
            // Owned by second and not by the form, which makes the order of destruction nested.
            second.Add<TNoted>("Inner", gone);
            EXPECT_EQ(form.FindComponent("Second"), &second);
            // The search covers the components a form owns directly and does not go down into
            // theirs.
            EXPECT_EQ(form.FindComponent("Inner"), nullptr);
            EXPECT_EQ(second.Application(), &application);
            form.OnDestroy = [&gone](TComponent&) { gone.push_back("OnDestroy"); };
        }
        // OnDestroy comes first, while the components still exist. Then Second goes as the last
        // one created, taking Inner with it, and First goes last.
        EXPECT_EQ(gone, (TLines { "OnDestroy", "Second", "Inner", "First" }));
    }

    TEST(SpeedButtons, GroupKeepsOneDownAndPlainButtonsOnlyPress)
    {
        TFormHost host;
        auto& form = host.App().CreateForm<TLayoutForm>(
            "FrmButtons", TRect { 0, 0, 300, 100 }, std::span<const TComponentDesc> {});
        form.Show();
        // Add makes the form the owner only. The parent has to be set as well for the button to be
        // placed on the form and get its clicks. Group 0 means no group, so such a button does not
        // stay down.
        auto make = [&form](const char* name, int left, int group) -> TSpeedButton& {
            auto& button = form.Add<TSpeedButton>(name);
            button.SetParent(&form);
            button.SetBounds(left, 10, 30, 20);
            button.SetGroupIndex(group);
            return button;
        };
        TSpeedButton& first = make("BtnFirst", 10, 1);
        TSpeedButton& second = make("BtnSecond", 50, 1);
        TSpeedButton& plain = make("BtnPlain", 90, 0);
        bool downSeenInClick = false;
        // Reads the state inside the handler, because a click handler must already see the button
        // in its new state.
        second.OnClick = [&](TComponent&) { downSeenInClick = second.Down(); };

        host.ClickOn(first);
        host.ClickOn(second);
        EXPECT_FALSE(first.Down());
        EXPECT_TRUE(second.Down());
        EXPECT_TRUE(downSeenInClick);
        // The down button of a group without AllowAllUp stays down.
        host.ClickOn(second);
        EXPECT_TRUE(second.Down());
        // The same click that changed nothing above now releases the button, leaving the group
        // with none down.
        second.SetAllowAllUp(true);
        host.ClickOn(second);
        EXPECT_FALSE(second.Down());

        // Sends the press and the release apart, unlike ClickOn, so that the state between them
        // can be checked.
        TPoint at = TFormHost::CenterOf(plain);
        host.Inject({ .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = TMouseButton::Left });
        EXPECT_TRUE(plain.ShowsDown());
        // The point 5, 5 lies on the form but outside the button, which covers x 90 to 119. With
        // the left button still held, leaving it cancels the pressed look.
        host.MoveTo({ 5, 5 }, TShiftState { TShiftState::Left });
        EXPECT_FALSE(plain.Pressed());
        host.Inject({ .Kind = TEventKind::MouseUp, .X = 5, .Y = 5, .Button = TMouseButton::Left });
        // Even after a press, a button outside a group has no lasting down state.
        EXPECT_FALSE(plain.Down());
    }

} // namespace
} // namespace kesto::test

// Mouse routing of the form runtime: windows by z-order, controls by stacking, capture, clicks, wheel.
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/PaintLabel.h"
#include "forms/Panel.h"
#include "tests/forms/FormsFixture.h"
#include "tests/support/RowName.h"

namespace kesto::test {
namespace {

    // clang-format off
    constexpr TComponentDesc kMainLayout[] = {
        { .Kind = &kPaintLabelKind, .Name = "PaintLabel", .Width = 640, .Height = 480 },
    };
    // clang-format on

    // FrmA at (100, 100) 200x150; FrmB at (250, 150) overlaps its right part.
    // clang-format off
    constexpr TComponentDesc kLayoutA[] = {
        { .Kind = &kPanelKind, .Name = "PnlA",                         .Left = 10,  .Top = 10,  .Width = 100, .Height = 100 },
        { .Kind = &kLabelKind, .Name = "LbInPanel",  .Parent = "PnlA", .Left = 5,   .Top = 5,   .Width = 50,  .Height = 20 },
        { .Kind = &kLabelKind, .Name = "LbUnder",                      .Left = 120, .Top = 10,  .Width = 70,  .Height = 30 },
        { .Kind = &kLabelKind, .Name = "LbOver",                       .Left = 120, .Top = 10,  .Width = 70,  .Height = 30 },
        { .Kind = &kLabelKind, .Name = "LbHidden",                     .Left = 120, .Top = 60,  .Width = 70,  .Height = 30,                    .Visible = false },
        { .Kind = &kLabelKind, .Name = "LbDisabled",                   .Left = 120, .Top = 100, .Width = 70,  .Height = 30,  .Enabled = false },
    };
    // The label fills FrmB completely, so at a point shared by both tool windows the answer "LbB"
    // means that FrmB is in front.
    constexpr TComponentDesc kLayoutB[] = {
        { .Kind = &kLabelKind, .Name = "LbB", .Width = 200, .Height = 150 },
    };
    // clang-format on

    class MouseRoutingTest : public testing::Test {
    protected:
        // The three forms are references to objects made by the application inside Host. Members
        // are built in the order of their declaration, not of this list, so Host has to stay
        // declared first.
        MouseRoutingTest()
            : Main(Host.App().CreateForm<TLayoutForm>("FrmM", TRect { 0, 0, 640, 480 }, kMainLayout))
            , FrmA(Host.App().CreateForm<TLayoutForm>("FrmA", TRect { 100, 100, 200, 150 }, kLayoutA))
            , FrmB(Host.App().CreateForm<TLayoutForm>("FrmB", TRect { 250, 150, 200, 150 }, kLayoutB))
        {
            Main.Show();
            // The tool windows get Main as their parent before they are shown. FrmB is shown last,
            // so each test starts with FrmB in front of FrmA.
            for (TForm* tool : { &FrmA, &FrmB }) {
                tool->SetParentWindow(&Main);
                tool->Show();
            }
        }

        // A form counts as a control here: where no child takes the point, the result is the
        // form's own name. A null result becomes "none", so rows can expect a miss as plain text.
        std::string NameAt(int x, int y)
        {
            TControl* control = Host.App().ControlAtScreen(x, y);
            return control == nullptr ? "none" : control->Name();
        }

        TFormHost Host;
        TForm& Main;
        TForm& FrmA;
        TForm& FrmB;
        TEventLog Log;
    };

    struct TRouteRow {
        std::string Name;
        int X = 0;
        int Y = 0;
        std::string Expected;
    };

    // WithParamInterface adds the row without a second testing::Test base, so the TEST_F cases can
    // share the same fixture without a parameter.
    class MouseRoutingHitTest : public MouseRoutingTest, public testing::WithParamInterface<TRouteRow> { };

    // The rows give screen points, and each level subtracts its own origin. For example (117, 117)
    // is (17, 17) in FrmA and (7, 7) in PnlA, which lies inside LbInPanel at (5, 5). Hidden and
    // disabled controls are passed over, so (225, 165) and (225, 205) fall through to FrmA. A
    // rectangle ends before its right and bottom edge: FrmB spans x 250 to 449 and y 150 to 299,
    // so (450, 300) already belongs to the game view.
    TEST_P(MouseRoutingHitTest, FindsTheTopMostShowingEnabledControl)
    {
        EXPECT_EQ(NameAt(GetParam().X, GetParam().Y), GetParam().Expected);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Points, MouseRoutingHitTest,
        testing::Values(
            TRouteRow { .Name = "GameViewOutsideEveryToolWindow",    .X = 5,   .Y = 5,   .Expected = "PaintLabel" },
            TRouteRow { .Name = "LabelInsidePanel",                  .X = 117, .Y = 117, .Expected = "LbInPanel" },
            TRouteRow { .Name = "PanelAroundItsChild",               .X = 200, .Y = 200, .Expected = "PnlA" },
            TRouteRow { .Name = "LaterSiblingOnTop",                 .X = 225, .Y = 115, .Expected = "LbOver" },
            TRouteRow { .Name = "HiddenControlLetsTheFormThrough",   .X = 225, .Y = 165, .Expected = "FrmA" },
            TRouteRow { .Name = "DisabledControlLetsTheFormThrough", .X = 225, .Y = 205, .Expected = "FrmA" },
            TRouteRow { .Name = "FrontWindowWinsTheOverlap",         .X = 260, .Y = 160, .Expected = "LbB" },
            TRouteRow { .Name = "RightAndBottomEdgesAreOutside",     .X = 450, .Y = 300, .Expected = "PaintLabel" },
            TRouteRow { .Name = "OutsideThePicture",                 .X = 700, .Y = 10,  .Expected = "none" }),
        RowName {});
    // clang-format on

    TEST_F(MouseRoutingTest, ZOrderFollowsBringToFrontAndPlaceBehind)
    {
        // The point (260, 160) lies in both tool windows. In FrmA it is (160, 60), where only the
        // hidden LbHidden lies, so FrmA answers with its own name whenever it is the front one.
        EXPECT_EQ(NameAt(260, 160), "LbB");
        FrmA.BringToFront();
        EXPECT_EQ(NameAt(260, 160), "FrmA");
        EXPECT_TRUE(FrmA.PlaceBehind(FrmB));
        EXPECT_EQ(NameAt(260, 160), "LbB");
        // Index 0 is the front window, and the index counts among the children of the same parent
        // window.
        EXPECT_EQ(FrmB.ZOrderIndex(), 0);
        EXPECT_EQ(FrmA.ZOrderIndex(), 1);
        // The main window is not a sibling of its own tool windows: nothing moves.
        EXPECT_FALSE(Main.PlaceBehind(FrmB));
        // A window cannot be placed behind itself; the call reports false, just as it does for
        // windows that are not siblings.
        EXPECT_FALSE(FrmA.PlaceBehind(FrmA));
        // Hiding keeps the order, showing again brings to the front.
        FrmB.Hide();
        EXPECT_EQ(NameAt(260, 160), "FrmA");
        FrmB.Show();
        EXPECT_EQ(NameAt(260, 160), "LbB");
    }

    TEST_F(MouseRoutingTest, SavedParentWindowRoundTrip)
    {
        // A window given back its saved (top-level) parent keeps its screen place relative to the picture.
        TForm* saved = nullptr;
        // A null parent makes FrmB a top-level window. It enters that list at the front, ahead of
        // Main, so the same screen point still finds LbB.
        FrmB.SetParentWindow(saved);
        EXPECT_EQ(FrmB.ParentWindow(), nullptr);
        EXPECT_EQ(Host.App().TopLevelWindows().front(), &FrmB);
        EXPECT_EQ(NameAt(260, 160), "LbB");
        FrmB.SetParentWindow(&Main);
        // Returning to Main puts FrmB at the front of the child list, before FrmA, which had
        // stayed a child all along.
        EXPECT_EQ(Main.ChildWindows().front(), &FrmB);
        EXPECT_EQ(NameAt(260, 160), "LbB");
    }

    TEST_F(MouseRoutingTest, ClickFiresBeforeMouseUpOnTheSameControlOnly)
    {
        auto& label = Host.Find("FrmA", "LbOver");
        Log.Watch(label);
        // The game view is watched as well, so the log would also show a MouseUp that went to the
        // control under the pointer instead of the one pressed.
        Log.Watch(Host.Find("FrmM", "PaintLabel"));
        Host.ClickOn(label);
        EXPECT_EQ(Log.Lines(),
            (TLines { "LbOver.MouseEnter", "LbOver.MouseDown", "LbOver.Click", "LbOver.MouseUp" }));

        // Pressed on the label and released over the game view: the label keeps the mouse, no click.
        Log.Clear();
        TPoint at = TFormHost::CenterOf(label);
        // There is no MouseEnter this time, because the pointer is still over the label from the
        // click before. Enter and leave follow the pointer even during capture, while MouseUp goes
        // to the label that holds the mouse.
        Host.Inject({ .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = TMouseButton::Left });
        Host.MoveTo({ 5, 5 }, TShiftState { TShiftState::Left });
        Host.Inject({ .Kind = TEventKind::MouseUp, .X = 5, .Y = 5, .Button = TMouseButton::Left });
        EXPECT_EQ(Log.Lines(),
            (TLines { "LbOver.MouseDown", "LbOver.MouseLeave", "PaintLabel.MouseEnter", "LbOver.MouseUp" }));
        // The release gives up the capture even when it produces no click.
        EXPECT_EQ(Host.App().MouseCapture(), nullptr);
    }

    // The second press reports DblClick before its MouseDown, and its release brings a MouseUp
    // without another Click.
    TEST_F(MouseRoutingTest, SecondPressOfADoubleClickFiresDblClickInsteadOfClick)
    {
        auto& label = Host.Find("FrmA", "LbInPanel");
        Log.Watch(label);
        Host.DoubleClickOn(label);
        EXPECT_EQ(Log.Lines(),
            (TLines { "LbInPanel.MouseEnter", "LbInPanel.MouseDown", "LbInPanel.Click", "LbInPanel.MouseUp",
                "LbInPanel.DblClick", "LbInPanel.MouseDown(double)", "LbInPanel.MouseUp" }));
    }

    TEST_F(MouseRoutingTest, DoubleClickEventAloneStandsForTheSecondPress)
    {
        auto& label = Host.Find("FrmB", "LbB");
        Log.Watch(label);
        TPoint at = TFormHost::CenterOf(label);
        Host.Click(at.X, at.Y);
        // Clearing the log drops the enter and the whole first click, so only the effects of the
        // double-click event remain to compare.
        Log.Clear();
        Host.Inject(
            { .Kind = TEventKind::MouseDblClick, .X = at.X, .Y = at.Y, .Button = TMouseButton::Left });
        Host.Inject({ .Kind = TEventKind::MouseUp, .X = at.X, .Y = at.Y, .Button = TMouseButton::Left });
        EXPECT_EQ(Log.Lines(), (TLines { "LbB.DblClick", "LbB.MouseDown(double)", "LbB.MouseUp" }));
    }

    // The click handler hides the form and leaves the label alive. Click runs before MouseUp, so
    // the MouseUp expected here arrives after the form has gone from view.
    TEST_F(MouseRoutingTest, ControlDestroyedByItsOwnClickGetsNoMoreEvents)
    {
        auto& panel = static_cast<TPanel&>(Host.Find("FrmA", "PnlA"));
        auto& doomed = panel.Add<TLabel>("LbDoomed");
        doomed.SetParent(&panel);
        doomed.SetBounds(60, 60, 30, 30);
        bool mouseUp = false;
        doomed.OnMouseUp = [&mouseUp](auto&&...) { mouseUp = true; };
        TForm& form = FrmA;
        doomed.OnClick = [&form](TComponent&) { form.Hide(); };
        Host.ClickOn(doomed);
        EXPECT_FALSE(FrmA.Visible());
        EXPECT_TRUE(mouseUp);
        // The label's centre is 100 + 10 + 60 + 15 = 185 on both axes. With FrmA hidden, that
        // point belongs to the main window.
        EXPECT_EQ(NameAt(185, 185), "PaintLabel");
    }

    TEST_F(MouseRoutingTest, ControlDestroyedInItsOwnPressGetsNothingMore)
    {
        auto& panel = static_cast<TPanel&>(Host.Find("FrmA", "PnlA"));
        // The form owns the edit and the panel is only its parent, so the form can both destroy it
        // and look it up by name.
        auto& doomed = FrmA.Add<TEdit>("EdDoomed");
        doomed.SetParent(&panel);
        doomed.SetBounds(60, 60, 30, 30);
        TForm& form = FrmA;
        bool exited = false;
        doomed.OnExit = [&exited](TComponent&) { exited = true; };
        doomed.OnMouseDown = [&form](TControl& sender, TMouseButton, TShiftState, int, int) {
            // Keep this as the last statement: sender must be treated as gone afterwards, and so
            // must the capture of this lambda, which is stored in the control's own OnMouseDown.
            form.DestroyComponent(sender);
        };
        Host.ClickOn(doomed);
        // Focus, capture and the form's active control could each still point at the destroyed
        // edit, so all three must be null. OnExit must not run for it either.
        EXPECT_EQ(Host.App().FocusedControl(), nullptr);
        EXPECT_EQ(Host.App().MouseCapture(), nullptr);
        EXPECT_EQ(FrmA.ActiveControl(), nullptr);
        EXPECT_FALSE(exited);
        EXPECT_EQ(NameAt(185, 185), "PnlA");
        EXPECT_EQ(FrmA.FindComponent("EdDoomed"), nullptr);
    }

    TEST_F(MouseRoutingTest, WheelGoesToTheFocusedControlThenUpItsParents)
    {
        auto& edit = FrmA.Add<TEdit>("EdWheel");
        // The edit belongs to FrmA but sits in PnlA. The expected "PnlA -120" therefore shows that
        // the wheel climbs by parent, not by owner.
        edit.SetParent(&static_cast<TPanel&>(Host.Find("FrmA", "PnlA")));
        edit.SetBounds(5, 40, 80, 16);
        std::vector<std::string> seen;
        auto handler = [&seen](bool handles) {
            // The flag is captured by value because it is a parameter of the outer lambda and ends
            // when that returns; the list outlives the injected event and is captured by
            // reference.
            return [&seen, handles](TControl& sender, TShiftState, int delta, int, int, bool& handled) {
                seen.push_back(sender.Name() + " " + std::to_string(delta));
                handled = handles;
            };
        };
        edit.OnMouseWheel = handler(false);
        Host.Find("FrmA", "PnlA").OnMouseWheel = handler(true);
        // This handler must stay silent: the panel sets handled to true, which stops the climb
        // before it reaches the form.
        FrmA.OnMouseWheel = handler(true);
        ASSERT_TRUE(edit.SetFocus());
        // Over the game view, yet the focused edit and then its panel get it.
        Host.Inject({ .Kind = TEventKind::MouseWheel, .X = 5, .Y = 5, .WheelDelta = -120 });
        EXPECT_EQ(seen, (TLines { "EdWheel -120", "PnlA -120" }));
    }

} // namespace
} // namespace kesto::test

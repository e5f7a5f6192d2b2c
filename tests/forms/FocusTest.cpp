// Focus and keyboard dispatch of the form runtime: enter/exit order, Tab, hooks, key preview.
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "platform/Errors.h"
#include "tests/forms/FormsFixture.h"

namespace kesto::test {
namespace {

    // clang-format off
    constexpr TComponentDesc kLayoutA[] = {
        { .Kind = &kEditKind,  .Name = "EdFirst",                      .Left = 10,  .Top = 10,  .Width = 100, .Height = 16 },
        { .Kind = &kPanelKind, .Name = "PnlA",                         .Left = 10,  .Top = 40,  .Width = 180, .Height = 60 },
        { .Kind = &kEditKind,  .Name = "EdInPanel",  .Parent = "PnlA", .Left = 5,   .Top = 5,   .Width = 100, .Height = 16 },
        { .Kind = &kEditKind,  .Name = "EdDisabled",                   .Left = 10,  .Top = 110, .Width = 100, .Height = 16, .Enabled = false },
        { .Kind = &kEditKind,  .Name = "EdLast",                       .Left = 120, .Top = 10,  .Width = 70,  .Height = 16 },
    };
    // The label gives the tests a control that can be clicked but does not take the focus.
    constexpr TComponentDesc kLayoutB[] = {
        { .Kind = &kEditKind,  .Name = "EdB", .Left = 10, .Top = 10, .Width = 100, .Height = 16 },
        { .Kind = &kLabelKind, .Name = "LbB", .Left = 10, .Top = 40, .Width = 100, .Height = 16 },
    };
    // clang-format on

    class FocusTest : public testing::Test {
    protected:
        // FrmA is created first, which makes it the main form, and ApplicationActivationAndQuit
        // relies on that. TLayoutForm passes the last two numbers of each rectangle on as width
        // and height, so FrmA spans x 0 to 200 and FrmB starts at 300. They do not overlap, and a
        // click can reach just one of them.
        FocusTest()
            : FrmA(Host.App().CreateForm<TLayoutForm>("FrmA", TRect { 0, 0, 200, 150 }, kLayoutA))
            , FrmB(Host.App().CreateForm<TLayoutForm>("FrmB", TRect { 300, 0, 200, 150 }, kLayoutB))
        {
            // Showing a form does not activate it. The expected logs therefore begin with
            // "FrmA.Activate" and have no "FrmB.Deactivate" before it.
            FrmA.Show();
            FrmB.Show();
            for (TEdit* edit : { &Edit("FrmA", "EdFirst"), &Edit("FrmA", "EdInPanel"),
                     &Edit("FrmA", "EdLast"), &Edit("FrmB", "EdB") }) {
                // Watch replaces the handlers it records, so the two hover handlers can be dropped
                // only after it. A test that sets its own handler on a watched event likewise
                // loses the logged line unless it adds the line itself.
                Log.Watch(*edit);
                // Focus is the point here, not where the mouse hovers.
                edit->OnMouseEnter = nullptr;
                edit->OnMouseLeave = nullptr;
            }
            Log.Watch(FrmA);
            Log.Watch(FrmB);
            Log.Clear();
        }

        // The form must exist, as the result of FindForm is dereferenced at once. A wrong control
        // name or kind ends the program inside Bind.
        TEdit& Edit(std::string_view form, std::string_view name)
        {
            return Bind<TEdit>(*Host.App().FindForm(form), name);
        }
        // Gives "none" when no control has the focus, so that the checks can compare plain strings
        // and a failure names the control.
        std::string FocusedName()
        {
            TWinControl* focused = Host.App().FocusedControl();
            return focused == nullptr ? "none" : focused->Name();
        }

        TFormHost Host;
        TForm& FrmA;
        TForm& FrmB;
        TEventLog Log;
    };

    // The first click has no exit line because nothing was focused. Moving to EdInPanel stays
    // within FrmA and logs no form event. Crossing to FrmB logs the two forms first, Deactivate
    // before Activate, and then the exit and enter of the controls. In each click the focus moves
    // before MouseDown is delivered.
    TEST_F(FocusTest, PressingAnEditFocusesItWithExitBeforeEnter)
    {
        Host.ClickOn(Edit("FrmA", "EdFirst"));
        Host.ClickOn(Edit("FrmA", "EdInPanel"));
        Host.ClickOn(Edit("FrmB", "EdB"));
        EXPECT_EQ(Log.Lines(),
            (TLines { "FrmA.Activate", "EdFirst.OnEnter", "EdFirst.MouseDown", "EdFirst.Click",
                "EdFirst.MouseUp", "EdFirst.OnExit", "EdInPanel.OnEnter", "EdInPanel.MouseDown",
                "EdInPanel.Click", "EdInPanel.MouseUp", "FrmA.Deactivate", "FrmB.Activate",
                "EdInPanel.OnExit", "EdB.OnEnter", "EdB.MouseDown", "EdB.Click", "EdB.MouseUp" }));
        EXPECT_EQ(FocusedName(), "EdB");
        // A form remembers its own control after the focus has gone to another form.
        EXPECT_EQ(FrmA.ActiveControl(), &Edit("FrmA", "EdInPanel"));
    }

    // EdB gets the focus first, so that a label which wrongly took or cleared it would be noticed.
    TEST_F(FocusTest, PressingALabelLeavesTheFocus)
    {
        ASSERT_TRUE(Edit("FrmB", "EdB").SetFocus());
        Host.ClickOn(Host.Find("FrmB", "LbB"));
        EXPECT_EQ(FocusedName(), "EdB");
    }

    TEST_F(FocusTest, EnterHandlerThatMovesTheFocusOnWins)
    {
        // The chat bar's focus sink hands the focus straight back to the chat edit.
        TEdit& sink = Edit("FrmA", "EdLast");
        TEdit& chat = Edit("FrmA", "EdFirst");
        // Replaces the handler set by Watch, which is why it adds the "EdLast.OnEnter" line by
        // hand. The inner SetFocus runs while the outer one is still at work: it logs the sink's
        // exit and the chat edit's enter, and the outer call must not take the focus back
        // afterwards.
        sink.OnEnter = [&](TComponent&) {
            Log.Add("EdLast.OnEnter");
            chat.SetFocus();
        };
        // False: the focus ended on another control.
        EXPECT_FALSE(sink.SetFocus());
        EXPECT_EQ(FocusedName(), "EdFirst");
        EXPECT_EQ(
            Log.Lines(), (TLines { "FrmA.Activate", "EdLast.OnEnter", "EdLast.OnExit", "EdFirst.OnEnter" }));
    }

    // Covers three reasons for a refusal: the control is disabled, its parent is hidden, or its
    // form is hidden. A refused SetFocus must leave no trace, so the log holds the Hide and no
    // enter or activation.
    TEST_F(FocusTest, ControlsThatCannotShowOrTakeInputRefuseTheFocus)
    {
        EXPECT_FALSE(Edit("FrmA", "EdDisabled").SetFocus());
        // EdInPanel itself stays visible. The hidden panel around it is enough to refuse the
        // focus.
        Host.Find("FrmA", "PnlA").SetVisible(false);
        EXPECT_FALSE(Edit("FrmA", "EdInPanel").SetFocus());
        FrmB.Hide();
        EXPECT_FALSE(Edit("FrmB", "EdB").SetFocus());
        EXPECT_EQ(FocusedName(), "none");
        EXPECT_TRUE(Log.Lines() == TLines { "FrmB.Hide" });
    }

    TEST_F(FocusTest, HidingOrDisablingTheFocusedControlTakesTheFocusAway)
    {
        ASSERT_TRUE(Edit("FrmA", "EdInPanel").SetFocus());
        // Disables the panel and not the edit, so the focus has to be taken from a control inside
        // the one that changed.
        Host.Find("FrmA", "PnlA").SetEnabled(false);
        EXPECT_EQ(FocusedName(), "none");
        ASSERT_TRUE(Edit("FrmA", "EdFirst").SetFocus());
        FrmA.Hide();
        EXPECT_EQ(FocusedName(), "none");
        // FrmA is activated once. Losing the focused control left the form active, so focusing
        // EdFirst later adds no second Activate. On Hide the control exits first, then the form is
        // deactivated, and its Hide event comes last.
        EXPECT_EQ(Log.Lines(),
            (TLines { "FrmA.Activate", "EdInPanel.OnEnter", "EdInPanel.OnExit", "EdFirst.OnEnter",
                "EdFirst.OnExit", "FrmA.Deactivate", "FrmA.Hide" }));
        // Keys with no focus and no showing active form go nowhere.
        Host.PressKey('A');
    }

    TEST_F(FocusTest, OnShowMayFocusAControlOfTheFormBeingShown)
    {
        // As a search window does when it is shown: the form is visible by the time OnShow runs.
        FrmB.Hide();
        TEdit& edit = Edit("FrmB", "EdB");
        bool focused = false;
        // Keeps the result of SetFocus from inside the event, where a form not yet counted as
        // visible would refuse it.
        FrmB.OnShow = [&](TComponent&) { focused = edit.SetFocus(); };
        FrmB.Show();
        EXPECT_TRUE(focused);
        EXPECT_EQ(FocusedName(), "EdB");
    }

    // Reattach hides the form and shows it again under another parent window. The log must show
    // that pair and nothing else, although an ordinary Hide would make the focused edit exit and
    // deactivate the form.
    TEST_F(FocusTest, ReattachingTheFocusedFormKeepsTheFocusWithoutExitOrEnter)
    {
        ASSERT_TRUE(Edit("FrmA", "EdFirst").SetFocus());
        Log.Clear();
        FrmA.Reattach(&FrmB);
        EXPECT_EQ(FrmA.ParentWindow(), &FrmB);
        EXPECT_TRUE(FrmA.Visible());
        EXPECT_EQ(FocusedName(), "EdFirst");
        EXPECT_EQ(Host.App().ActiveForm(), &FrmA);
        EXPECT_EQ(Log.Lines(), (TLines { "FrmA.Hide", "FrmA.Show" }));
        Log.Clear();
        // FrmB now contains FrmA, so this moves the window around the focused form. The focus has
        // to survive that as well, and FrmA gets no events of its own.
        FrmB.Reattach(nullptr);
        EXPECT_EQ(FocusedName(), "EdFirst");
        EXPECT_EQ(Log.Lines(), (TLines { "FrmB.Hide", "FrmB.Show" }));
    }

    // The hidden parent makes EdFirst unable to keep the focus. The exit and the deactivation come
    // after "FrmA.Show", so the focus is judged once the move is complete and not halfway through
    // it.
    TEST_F(FocusTest, ReattachingIntoAHiddenWindowTakesTheFocusAwayOnceItIsDone)
    {
        ASSERT_TRUE(Edit("FrmA", "EdFirst").SetFocus());
        FrmB.Hide();
        Log.Clear();
        FrmA.Reattach(&FrmB);
        EXPECT_EQ(FocusedName(), "none");
        EXPECT_EQ(Log.Lines(), (TLines { "FrmA.Hide", "FrmA.Show", "EdFirst.OnExit", "FrmA.Deactivate" }));
        Log.Clear();
        // Reattaching a form that is hidden leaves it hidden and fires neither Hide nor Show.
        FrmB.Reattach(nullptr);
        EXPECT_EQ(Log.Lines(), TLines {});
        EXPECT_FALSE(FrmB.Visible());
    }

    // The rows of kLayoutA give the order EdFirst, PnlA, EdInPanel, EdDisabled, EdLast. The panel
    // and the disabled edit are passed over, so three steps from EdFirst make one full round and
    // end on EdFirst again.
    TEST_F(FocusTest, TabWalksFocusableControlsInCreationOrderAndNeverReachesKeyDown)
    {
        std::vector<uint16_t> keys;
        for (const char* name : { "EdFirst", "EdInPanel", "EdLast" })
            Edit("FrmA", name).OnKeyDown
                = [&keys](TWinControl&, uint16_t& key, TShiftState) { keys.push_back(key); };
        ASSERT_TRUE(Edit("FrmA", "EdFirst").SetFocus());
        std::vector<std::string> visited;
        for (int step = 0; step < 3; ++step) {
            Host.PressKey(vk::Tab);
            visited.push_back(FocusedName());
        }
        // Going back from the first control wraps to the last one.
        Host.PressKey(vk::Tab, TShiftState { TShiftState::Shift });
        visited.push_back(FocusedName());
        EXPECT_EQ(visited, (TLines { "EdInPanel", "EdLast", "EdFirst", "EdLast" }));
        EXPECT_TRUE(keys.empty());
        // Tab must not be typed into the edit it lands on either.
        EXPECT_EQ(Edit("FrmA", "EdLast").Text(), "");
    }

    // The hooks run in the order they were added, and a result of true ends the dispatch. For the
    // first X both hooks are noted and the control is not reached. Once the stopper is removed,
    // the same key passes the first hook and arrives at the control.
    TEST_F(FocusTest, HooksSeeEveryMessageFirstAndMayStopIt)
    {
        TEdit& edit = Edit("FrmB", "EdB");
        ASSERT_TRUE(edit.SetFocus());
        std::vector<std::string> order;
        edit.OnKeyDown = [&order](TWinControl&, uint16_t&, TShiftState) { order.push_back("control"); };
        Host.App().AddMessageHook([&order](const TInputEvent& event) {
            if (event.Kind == TEventKind::KeyDown)
                order.push_back("first hook");
            return false;
        });
        THookId stopper = Host.App().AddMessageHook([&order](const TInputEvent& event) {
            if (event.Kind == TEventKind::KeyDown)
                order.push_back("stopping hook");
            // Stops events of any kind that carry this key, while the test above limits only what
            // is noted. The typed "x" passes, and as it brings no KeyDown it adds nothing to the
            // order.
            return event.Key == 'X';
        });
        Host.PressKey('X');
        Host.Type("x");
        EXPECT_EQ(order, (TLines { "first hook", "stopping hook" }));
        EXPECT_EQ(edit.Text(), "x");
        Host.App().RemoveMessageHook(stopper);
        Host.PressKey('X');
        EXPECT_EQ(order, (TLines { "first hook", "stopping hook", "first hook", "control" }));
    }

    // The form's handler gets each character before the edit and may change it through the
    // reference. Setting it to 0 drops it, so of "aqb" the edit receives "a" and "b".
    TEST_F(FocusTest, KeyPreviewLetsTheFormSwallowAKey)
    {
        TEdit& edit = Edit("FrmB", "EdB");
        ASSERT_TRUE(edit.SetFocus());
        FrmB.SetKeyPreview(true);
        FrmB.OnKeyPress = [](TWinControl&, char& key) {
            if (key == 'q')
                key = 0;
        };
        Host.Type("aqb");
        EXPECT_EQ(edit.Text(), "ab");
    }

    TEST_F(FocusTest, ExceptionFromAHandlerReachesTheApplicationHandler)
    {
        std::string caught;
        // With this handler set, the exception goes to it. The next test leaves it unset and
        // expects a message box instead.
        Host.App().OnException = [&caught](const std::exception& error) { caught = error.what(); };
        TEdit& edit = Edit("FrmB", "EdB");
        edit.OnKeyDown = [](TWinControl&, uint16_t&, TShiftState) { throw EKesto("bad key"); };
        ASSERT_TRUE(edit.SetFocus());
        Host.PressKey('A');
        EXPECT_EQ(caught, "bad key");
    }

    TEST_F(FocusTest, ExceptionWithoutAHandlerIsShownInAMessageBox)
    {
        TEdit& edit = Edit("FrmB", "EdB");
        edit.OnKeyDown = [](TWinControl&, uint16_t&, TShiftState) { throw EKesto("bad key"); };
        ASSERT_TRUE(edit.SetFocus());
        Host.PressKey('A');
        // Fatal on purpose: the next line reads element 0, which must exist.
        ASSERT_EQ(Host.Boxes().Shown().size(), 1u);
        EXPECT_EQ(Host.Boxes().Shown()[0].Text, "bad key");
    }

    // Quit closes the main form and does not end the application directly, so OnClose can refuse
    // it by choosing None. Closing FrmB merely hides it, because it is not the main form.
    TEST_F(FocusTest, ApplicationActivationAndQuit)
    {
        std::vector<std::string> seen;
        Host.App().OnDeactivate = [&seen] { seen.push_back("deactivate"); };
        Host.App().OnActivate = [&seen] { seen.push_back("activate"); };
        Host.Inject({ .Kind = TEventKind::Deactivate });
        Host.Inject({ .Kind = TEventKind::Activate });
        EXPECT_EQ(seen, (TLines { "deactivate", "activate" }));

        // The first form is the main form: closing it ends the application, unless OnClose keeps it.
        FrmA.OnClose = [](TComponent&, TCloseAction& action) { action = TCloseAction::None; };
        Host.Inject({ .Kind = TEventKind::Quit });
        EXPECT_FALSE(Host.App().Terminated());
        // Removes the refusal, so that the second Quit can go through.
        FrmA.OnClose = nullptr;
        FrmB.Close();
        EXPECT_FALSE(FrmB.Visible());
        EXPECT_FALSE(Host.App().Terminated());
        Host.Inject({ .Kind = TEventKind::Quit });
        EXPECT_TRUE(Host.App().Terminated());
    }

} // namespace
} // namespace kesto::test

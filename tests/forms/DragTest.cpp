// Drag and drop of the form runtime: start threshold, acceptance, drops between windows, cancelling.
#include "forms/DragObject.h"
#include "forms/Label.h"
#include "tests/forms/FormsFixture.h"
#include "tests/support/RowName.h"

namespace kesto::test {
namespace {

    // clang-format off
    constexpr TComponentDesc kSourceLayout[] = {
        { .Kind = &kLabelKind, .Name = "LbSource", .Left = 10, .Top = 10, .Width = 40, .Height = 40 },
    };
    // LbDeaf gets no drag handlers from the fixture, so it shows how a control with no OnDragOver
    // behaves.
    constexpr TComponentDesc kTargetLayout[] = {
        { .Kind = &kLabelKind, .Name = "LbAccepts", .Left = 10,  .Top = 10, .Width = 40, .Height = 40 },
        { .Kind = &kLabelKind, .Name = "LbRefuses", .Left = 60,  .Top = 10, .Width = 40, .Height = 40 },
        { .Kind = &kLabelKind, .Name = "LbDeaf",    .Left = 110, .Top = 10, .Width = 40, .Height = 40 },
    };
    // clang-format on

    /// The game's drag item stands in here: an object that carries a kind.
    struct TItemDrag final : TDragObject {
        // LbAccepts takes kind 1 only, so an item left at the default 0 is refused.
        int Kind = 0;
    };

    const char* StateName(TDragState state)
    {
        switch (state) {
        case TDragState::DragEnter:
            return "enter";
        case TDragState::DragLeave:
            return "leave";
        case TDragState::DragMove:
            return "move";
        }
        // Reached only if the value is none of the three enumerators.
        return "?";
    }

    // Wires a source label in one window to target labels in another. A press on LbSource arms a
    // drag, mouse moves turn it into a real one, and the handlers on both sides write to one Log,
    // whose line order the tests compare.
    class DragTest : public testing::Test {
    protected:
        DragTest()
            : Source(Host.App().CreateForm<TLayoutForm>("FrmSource", TRect { 0, 0, 200, 100 }, kSourceLayout))
            , Target(
                  Host.App().CreateForm<TLayoutForm>("FrmTarget", TRect { 0, 200, 200, 100 }, kTargetLayout))
            , LbSource(Host.Find("FrmSource", "LbSource"))
        {
            Source.Show();
            Target.Show();
            // Each press calls BeginDrag without starting at once, so even an ordinary click
            // passes through a waiting drag that the release has to discard.
            LbSource.OnMouseDown = [this](TControl& sender, TMouseButton, TShiftState, int, int) {
                sender.BeginDrag(false, Threshold);
            };
            // The object comes in by reference. Left alone, the targets receive a
            // TDragControlObject that names the source control; set here, they receive Item
            // instead.
            LbSource.OnStartDrag = [this](TControl&, TDragObject*& object) {
                Log.Add("LbSource.StartDrag");
                if (CarryItem)
                    object = &Item;
            };
            // A null target means that the drag was refused or cancelled.
            LbSource.OnEndDrag = [this](TControl&, TControl* target, int, int) {
                Log.Add(
                    std::string("LbSource.EndDrag ") + (target == nullptr ? "none" : target->Name().c_str()));
            };
            LbSource.OnClick = [this](TComponent&) { Log.Add("LbSource.Click"); };
            LbSource.OnMouseUp = [this](auto&&...) { Log.Add("LbSource.MouseUp"); };
            for (const char* name : { "LbAccepts", "LbRefuses" }) {
                TControl& target = Host.Find("FrmTarget", name);
                // LbRefuses logs its calls like LbAccepts but always answers no. LbAccepts agrees
                // to a dragged control, where the cast gives null, or to an item of kind 1.
                target.OnDragOver = [this](TControl& sender, TDragObject& source, int, int, TDragState state,
                                        bool& accept) {
                    Log.Add(sender.Name() + ".DragOver " + StateName(state));
                    auto* item = dynamic_cast<TItemDrag*>(&source);
                    accept = sender.Name() == "LbAccepts" && (item == nullptr || item->Kind == 1);
                };
                target.OnDragDrop = [this](TControl& sender, TDragObject& source, int x, int y) {
                    // The cast fails for a TItemDrag, which is then logged as "item".
                    auto* carried = dynamic_cast<TDragControlObject*>(&source);
                    std::string from = carried != nullptr ? carried->Control()->Name() : "item";
                    Log.Add(sender.Name() + ".DragDrop " + from + " at " + std::to_string(x) + ","
                        + std::to_string(y));
                };
            }
        }

        void Press(TPoint at)
        {
            Host.Inject(
                { .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = TMouseButton::Left });
        }
        void Release(TPoint at)
        {
            Host.Inject({ .Kind = TEventKind::MouseUp, .X = at.X, .Y = at.Y, .Button = TMouseButton::Left });
        }

        // Declared first because Source, Target and LbSource are bound through it in the
        // constructor.
        TFormHost Host;
        TForm& Source;
        TForm& Target;
        TControl& LbSource;
        TEventLog Log;
        // Read by the OnMouseDown handler at the time of the press, so a test may change it after
        // construction.
        int Threshold = 5;
        bool CarryItem = false;
        TItemDrag Item;
    };

    struct TThresholdRow {
        std::string Name;
        int Dx = 0;
        int Dy = 0;
        bool Starts = false;
    };

    // Joins the drag fixture with a parameter, so each row runs with fresh windows and an empty
    // log.
    class DragThresholdTest : public DragTest, public testing::WithParamInterface<TThresholdRow> { };

    // Presses in the middle of LbSource, moves once by the row's offset and compares both views of
    // the drag: the application's source and the control's own state.
    TEST_P(DragThresholdTest, StartsOnceTheMouseMovedTheThresholdOnOneAxis)
    {
        TPoint start = TFormHost::CenterOf(LbSource);
        Press(start);
        Host.MoveTo({ start.X + GetParam().Dx, start.Y + GetParam().Dy }, TShiftState { TShiftState::Left });
        EXPECT_EQ(Host.App().DragSource() == &LbSource, GetParam().Starts);
        EXPECT_EQ(LbSource.Dragging(), GetParam().Starts);
    }

    // The diagonal row tells the distance rules apart: 4 and 4 make about 5.7 in a straight line,
    // over the threshold of 5, yet no drag starts because neither axis reaches 5 alone. FiveUp
    // shows that the sign of the offset does not matter.
    INSTANTIATE_TEST_SUITE_P(Moves, DragThresholdTest,
        testing::Values(TThresholdRow { .Name = "FourRight", .Dx = 4, .Starts = false },
            TThresholdRow { .Name = "FiveRight", .Dx = 5, .Starts = true },
            TThresholdRow { .Name = "FiveUp", .Dy = -5, .Starts = true },
            TThresholdRow { .Name = "FourAndFourDiagonal", .Dx = 4, .Dy = 4, .Starts = false }),
        RowName {});

    // A move of 2 pixels stays under the threshold of 5, so the release gives the usual OnClick
    // followed by OnMouseUp, and OnStartDrag is not called.
    TEST_F(DragTest, ReleaseBeforeTheThresholdIsAnOrdinaryClick)
    {
        TPoint start = TFormHost::CenterOf(LbSource);
        Press(start);
        Host.MoveTo({ start.X + 2, start.Y }, TShiftState { TShiftState::Left });
        Release({ start.X + 2, start.Y });
        EXPECT_EQ(Log.Lines(), (TLines { "LbSource.Click", "LbSource.MouseUp" }));
        EXPECT_EQ(Host.App().DragSource(), nullptr);
    }

    // The target hears "leave" before its OnDragDrop, so a handler that removes a highlight on
    // leave has done so by the time of the drop. OnEndDrag on the source comes last. The point
    // 20,20 is the middle of the 40 by 40 label.
    TEST_F(DragTest, DropOnAnAcceptingControlOfAnotherWindow)
    {
        Host.Drag(LbSource, Host.Find("FrmTarget", "LbAccepts"), 3);
        // The drag carries the source control; the drop comes in the target's client pixels.
        EXPECT_EQ(Log.Lines(),
            (TLines { "LbSource.StartDrag", "LbAccepts.DragOver enter", "LbAccepts.DragOver leave",
                "LbAccepts.DragDrop LbSource at 20,20", "LbSource.EndDrag LbAccepts" }));
        EXPECT_EQ(Host.App().DragSource(), nullptr);
        // The capture must be released as well, or later mouse events would still go to the
        // source.
        EXPECT_EQ(Host.App().MouseCapture(), nullptr);
    }

    // The refusing control still gets its enter and leave calls. Only OnDragDrop is left out, and
    // the source is told that there was no target.
    TEST_F(DragTest, RefusedDropEndsWithoutATarget)
    {
        Host.Drag(LbSource, Host.Find("FrmTarget", "LbRefuses"), 3);
        EXPECT_EQ(Log.Lines(),
            (TLines { "LbSource.StartDrag", "LbRefuses.DragOver enter", "LbRefuses.DragOver leave",
                "LbSource.EndDrag none" }));
    }

    // Acceptance has to be given by a handler. With none attached, the control logs nothing and
    // the drag ends as refused.
    TEST_F(DragTest, ControlWithoutDragOverRefuses)
    {
        Host.Drag(LbSource, Host.Find("FrmTarget", "LbDeaf"), 2);
        EXPECT_EQ(Log.Lines(), (TLines { "LbSource.StartDrag", "LbSource.EndDrag none" }));
    }

    TEST_F(DragTest, TargetsSeeEnterMoveAndLeaveAsTheMousePasses)
    {
        TPoint start = TFormHost::CenterOf(LbSource);
        TPoint refuses = TFormHost::CenterOf(Host.Find("FrmTarget", "LbRefuses"));
        TPoint accepts = TFormHost::CenterOf(Host.Find("FrmTarget", "LbAccepts"));
        TShiftState held { TShiftState::Left };
        Press(start);
        // One jump does two things: it passes the threshold, which starts the drag, and it enters
        // LbRefuses.
        Host.MoveTo(refuses, held);
        // One pixel further is still inside the same label, so this gives "move" and not a second
        // "enter".
        Host.MoveTo({ refuses.X + 1, refuses.Y }, held);
        // Going straight to the other label must send "leave" to the old target before "enter" to
        // the new one.
        Host.MoveTo(accepts, held);
        Release(accepts);
        EXPECT_EQ(Log.Lines(),
            (TLines { "LbSource.StartDrag", "LbRefuses.DragOver enter", "LbRefuses.DragOver move",
                "LbRefuses.DragOver leave", "LbAccepts.DragOver enter", "LbAccepts.DragOver leave",
                "LbAccepts.DragDrop LbSource at 20,20", "LbSource.EndDrag LbAccepts" }));
    }

    TEST_F(DragTest, DragObjectFromStartDragIsWhatTargetsSee)
    {
        CarryItem = true;
        Item.Kind = 1;
        Host.Drag(LbSource, Host.Find("FrmTarget", "LbAccepts"), 2);
        EXPECT_EQ(Log.Lines().at(3), "LbAccepts.DragDrop item at 20,20");
        // The object outlives the drag, so its target has to be reset before it is carried again.
        EXPECT_EQ(Item.DragTarget(), nullptr);

        // The target looks at what the object carries.
        Log.Clear();
        // The same object now fails the handler's test for kind 1, so the same path over the same
        // label ends without a drop.
        Item.Kind = 2;
        Host.Drag(LbSource, Host.Find("FrmTarget", "LbAccepts"), 2);
        EXPECT_EQ(Log.Lines().back(), "LbSource.EndDrag none");
    }

    TEST_F(DragTest, ImmediateDragStartsWithoutMoving)
    {
        // As the game view does: it starts the drag itself once its own distance rule is met.
        LbSource.OnMouseDown = nullptr;
        // The x given here is in the label's own pixels. The press is at 20, so a move of 5 gives
        // 25 and does nothing, while a move of 11 gives 31 and passes the limit of 30.
        LbSource.OnMouseMove = [](TControl& sender, TShiftState shift, int x, int) {
            if (shift.Has(TShiftState::Left) && x > 30)
                sender.BeginDrag(true);
        };
        TPoint start = TFormHost::CenterOf(LbSource);
        Press(start);
        Host.MoveTo({ start.X + 5, start.Y }, TShiftState { TShiftState::Left });
        // The fixture's OnMouseDown had to be removed for this: with it, a move of 5 would already
        // meet the threshold and start the drag.
        EXPECT_EQ(Host.App().DragSource(), nullptr);
        Host.MoveTo({ start.X + 11, start.Y }, TShiftState { TShiftState::Left });
        EXPECT_EQ(Host.App().DragSource(), &LbSource);
        // DragPos is in screen pixels, the same as the point passed to MoveTo, and not in the
        // label's pixels as the handler's x is.
        EXPECT_EQ(Host.App().DragObject()->DragPos(), (TPoint { start.X + 11, start.Y }));
    }

    // Cancelling tells the current target to leave and then ends the drag with no target. The log
    // must stop there: the later release adds no drop, and no click or mouse-up on the source
    // either.
    TEST_F(DragTest, EscapeCancelsAndTheReleaseThenDoesNothing)
    {
        TPoint start = TFormHost::CenterOf(LbSource);
        TPoint accepts = TFormHost::CenterOf(Host.Find("FrmTarget", "LbAccepts"));
        Press(start);
        Host.MoveTo(accepts, TShiftState { TShiftState::Left });
        Host.PressKey(vk::Escape);
        Release(accepts);
        EXPECT_EQ(Log.Lines(),
            (TLines { "LbSource.StartDrag", "LbAccepts.DragOver enter", "LbAccepts.DragOver leave",
                "LbSource.EndDrag none" }));
    }

    TEST_F(DragTest, SourceHiddenAndDeactivationCancel)
    {
        TPoint start = TFormHost::CenterOf(LbSource);
        Press(start);
        // A move of 100 down passes the threshold and lands between the two windows, so no target
        // takes part and only the source has to be told.
        Host.MoveTo({ start.X, start.Y + 100 }, TShiftState { TShiftState::Left });
        ASSERT_NE(Host.App().DragSource(), nullptr);
        // Losing activation ends the drag as Escape does, with OnEndDrag called and no target, so
        // the source can clean up in one place.
        Host.Inject({ .Kind = TEventKind::Deactivate });
        EXPECT_EQ(Host.App().DragSource(), nullptr);
        EXPECT_EQ(Log.Lines().back(), "LbSource.EndDrag none");
    }

} // namespace
} // namespace kesto::test

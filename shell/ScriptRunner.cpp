// Running an input script on the main loop: due lines by game tick, input posted as real input.
#include "shell/ScriptRunner.h"

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/WinControl.h"
#include "platform/Clock.h"

namespace kesto {

namespace {

    /// Moves of the pointer between the two controls of a drag, enough to pass the drag threshold.
    constexpr int kDragSteps = 4;

    // Every button other than Right maps to the Left bit, so a press of any other button is
    // recorded in FHeldButtons as Left.
    uint8_t ButtonBit(TMouseButton button)
    {
        return button == TMouseButton::Right ? TShiftState::Right : TShiftState::Left;
    }

    bool ConditionHolds(const TControl& control, TScriptCondition condition)
    {
        switch (condition) {
        case TScriptCondition::Visible:
            return control.Showing();
        case TScriptCondition::Hidden:
            return !control.Showing();
        case TScriptCondition::Focused:
            break;
        }
        // The form test comes first so that a form is judged by Active() and not by Focused(). A
        // control that is neither a form nor a TWinControl can't meet this condition, so a wait
        // for it runs into its timeout.
        if (const auto* form = dynamic_cast<const TForm*>(&control))
            return form->Active();
        const auto* windowed = dynamic_cast<const TWinControl*>(&control);
        return windowed != nullptr && windowed->Focused();
    }

    std::string_view ConditionName(TScriptCondition condition)
    {
        switch (condition) {
        case TScriptCondition::Visible:
            return "visible";
        case TScriptCondition::Hidden:
            return "hidden";
        case TScriptCondition::Focused:
            break;
        }
        return "focused";
    }

} // namespace

TScriptRunner::TScriptRunner(
    TScriptHost host, std::vector<TScriptCommand> commands, std::optional<int32_t> exitAfter)
    : FHost(std::move(host))
    , FCommands(std::move(commands))
    , FExitAfter(exitAfter)
{
}

// The timer's callback captures this, so it must be gone before the members are. The application
// and its loop must therefore still exist here.
TScriptRunner::~TScriptRunner() { FHost.Application.Loop().DestroyTimer(FTimer); }

void TScriptRunner::Start()
{
    FLastRan = FHost.Clock.GameTick();
    FTimer = FHost.Application.Loop().CreateTimer(TMainLoop::kMinimumInterval, [this] { Step(); });
}

void TScriptRunner::Step()
{
    // Read once, so all lines run in this pass share one tick.
    int32_t now = FHost.Clock.GameTick();
    // Tested before the lines: with an exit tick of 500, a line due at 500 doesn't run.
    if (FExitAfter && now >= *FExitAfter) {
        Finish(0);
        return;
    }
    while (!FStopped && FNext < FCommands.size()) {
        const TScriptCommand& command = FCommands[FNext];
        // A relative line of 50 ticks after a line that ran at 200 is due from 250. An absolute
        // tick that has already passed is due at once.
        if (now < (command.Relative ? TickAfter(FLastRan, command.Tick) : command.Tick))
            return;
        TResult result = Run(command, now);
        // FNext stays where it is, so a waiting line is run again from its beginning on the next
        // timer call.
        if (result == TResult::Waiting || result == TResult::Stopped)
            return;
        // This is the tick the line ran, not the one it was due. A line due at 100 that runs at
        // 107 puts a following relative line of 10 at 117, and after a wait the count starts when
        // its condition held.
        FLastRan = now;
        // Otherwise the next wait would inherit this start and time out early.
        FWaitStart.reset();
        ++FNext;
        if (result == TResult::InputSent)
            return;
    }
    // With an exit tick the timer must keep running after the last line, because only this method
    // checks for that tick.
    if (!FExitAfter)
        FHost.Application.Loop().SetTimerEnabled(FTimer, false);
}

// The result steers Step: Ran continues with the next line in the same pass, InputSent advances
// but ends the pass, Waiting keeps the line, and Stopped means Finish has already been called.
TScriptRunner::TResult TScriptRunner::Run(const TScriptCommand& command, int32_t now)
{
    switch (command.Kind) {
    case TScriptCommandKind::Key:
        PostKey(command);
        return TResult::InputSent;
    case TScriptCommandKind::Text:
        for (const TInputEvent& event : TypedTextEvents(command.Text, {}))
            Post(event);
        return TResult::InputSent;
    case TScriptCommandKind::Mouse:
        PostMouse(command);
        return TResult::InputSent;
    case TScriptCommandKind::Click:
    case TScriptCommandKind::DblClick:
    case TScriptCommandKind::Drag:
        return RunPointer(command);
    case TScriptCommandKind::Wait:
        return RunWait(command, now);
    case TScriptCommandKind::Shot:
        return RunShot(command);
    case TScriptCommandKind::Quit:
        break;
    }
    Finish(0);
    return TResult::Stopped;
}

TScriptRunner::TResult TScriptRunner::RunWait(const TScriptCommand& command, int32_t now)
{
    // Looked up again on each check, so no pointer is kept between ticks. Only the condition is
    // waited for: a form or control that isn't found ends the run at once, even in a wait for
    // "hidden".
    const TControl* control = Resolve(command, command.Target);
    if (control == nullptr)
        return TResult::Stopped;
    // Tested before the timeout, so a condition that becomes true on the last tick still passes,
    // and a timeout of 0 still gets one check.
    if (ConditionHolds(*control, command.Condition))
        return TResult::Ran;
    if (!FWaitStart)
        FWaitStart = now;
    // A wait first checked at 200 with a timeout of 1000 still waits at 1199 and fails at 1200.
    // The subtraction is done in 64 bits so it can't overflow.
    if (static_cast<int64_t>(now) - *FWaitStart < command.Timeout)
        return TResult::Waiting;
    Stop(kExitWaitFailed, command,
        command.Target.Text() + " was not " + std::string(ConditionName(command.Condition)) + " within "
            + std::to_string(command.Timeout) + " ticks");
    return TResult::Stopped;
}

TScriptRunner::TResult TScriptRunner::RunPointer(const TScriptCommand& command)
{
    auto at = CentreOf(command, command.Target);
    if (!at)
        return TResult::Stopped;
    if (command.Kind != TScriptCommandKind::Drag) {
        PostClick(*at, command.Button, command.Kind == TScriptCommandKind::DblClick);
        return TResult::InputSent;
    }
    // Both ends are resolved before anything is posted, so a missing drop target can't leave a
    // drag half done with the button down.
    auto to = CentreOf(command, command.DropTarget);
    if (!to)
        return TResult::Stopped;
    PostDrag(*at, *to);
    return TResult::InputSent;
}

TScriptRunner::TResult TScriptRunner::RunShot(const TScriptCommand& command)
{
    // A shot that cannot be written is worth a message but not the end of the run.
    if (!FHost.Shot || !FHost.Shot(command.Text))
        FHost.Report(
            "line " + std::to_string(command.Line) + ": no picture written for shot " + command.Text);
    return TResult::Ran;
}

TControl* TScriptRunner::Resolve(const TScriptCommand& command, const TScriptTarget& target)
{
    TForm* form = FHost.Application.FindForm(target.Form);
    if (form == nullptr) {
        Stop(kExitBadScript, command, "there is no window " + target.Form);
        return nullptr;
    }
    if (target.Control.empty())
        return form;
    // A component that exists but isn't a TControl also gives null here and is reported as
    // missing.
    auto* control = dynamic_cast<TControl*>(form->FindComponent(target.Control));
    if (control == nullptr)
        Stop(kExitBadScript, command, "window " + target.Form + " has no control " + target.Control);
    return control;
}

std::optional<TPoint> TScriptRunner::CentreOf(const TScriptCommand& command, const TScriptTarget& target)
{
    const TControl* control = Resolve(command, target);
    if (control == nullptr)
        return std::nullopt;
    // A click at the place of a hidden control could land on whatever is displayed there instead.
    if (!control->Showing()) {
        Stop(kExitWaitFailed, command, target.Text() + " is not showing");
        return std::nullopt;
    }
    // Integer division rounds down: a 75 by 25 control gives the client point (37, 12), which is
    // then converted to screen coordinates.
    return control->ClientToScreen({ control->Width() / 2, control->Height() / 2 });
}

void TScriptRunner::Post(const TInputEvent& event) { FHost.Application.Loop().PostInput(event); }

void TScriptRunner::PostKey(const TScriptCommand& command)
{
    Post({ .Kind = TEventKind::KeyDown, .Key = command.Key, .Shift = command.Shift });
    // Keys without a character yield 0 and send only the down and up events.
    if (char pressed = KeyPressCharFor(command.Key, command.Shift); pressed != 0)
        Post({ .Kind = TEventKind::KeyPress, .Char = pressed, .Shift = command.Shift });
    Post({ .Kind = TEventKind::KeyUp, .Key = command.Key, .Shift = command.Shift });
}

void TScriptRunner::PostMouse(const TScriptCommand& command)
{
    uint8_t button = ButtonBit(command.Button);
    TInputEvent event { .X = command.X, .Y = command.Y, .Button = command.Button };
    switch (command.Mouse) {
    case TScriptMouseAction::Down:
        event.Kind = TEventKind::MouseDown;
        FHeldButtons |= button;
        break;
    case TScriptMouseAction::Up:
        event.Kind = TEventKind::MouseUp;
        FHeldButtons &= static_cast<uint8_t>(~button);
        break;
    case TScriptMouseAction::Move:
        event.Kind = TEventKind::MouseMove;
        event.Button = TMouseButton::None;
        // "right" on a move reports that button held for this move only.
        event.Shift.Bits = command.Button == TMouseButton::Right ? TShiftState::Right : 0;
        break;
    }
    // FHeldButtons was updated above, so a press carries its own button's bit and a release no
    // longer does. Moves between the two report the button as held.
    event.Shift.Bits |= FHeldButtons;
    Post(event);
}

void TScriptRunner::PostClick(TPoint at, TMouseButton button, bool twice)
{
    TShiftState held { FHeldButtons };
    // The Double bit marks only the second press and the double-click event; the releases carry
    // just the held buttons.
    TShiftState secondPress { static_cast<uint8_t>(FHeldButtons | TShiftState::Double) };
    Post({ .Kind = TEventKind::MouseMove, .X = at.X, .Y = at.Y, .Shift = held });
    Post({ .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = button, .Shift = held });
    Post({ .Kind = TEventKind::MouseUp, .X = at.X, .Y = at.Y, .Button = button, .Shift = held });
    if (!twice)
        return;
    Post({ .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = button, .Shift = secondPress });
    Post({ .Kind = TEventKind::MouseDblClick, .X = at.X, .Y = at.Y, .Button = button, .Shift = secondPress });
    Post({ .Kind = TEventKind::MouseUp, .X = at.X, .Y = at.Y, .Button = button, .Shift = held });
}

void TScriptRunner::PostDrag(TPoint from, TPoint to)
{
    // The moves must show the left button as held, or they would look like plain pointer movement.
    TShiftState held { static_cast<uint8_t>(FHeldButtons | TShiftState::Left) };
    Post({ .Kind = TEventKind::MouseMove, .X = from.X, .Y = from.Y, .Shift = { FHeldButtons } });
    Post({ .Kind = TEventKind::MouseDown, .X = from.X, .Y = from.Y, .Button = TMouseButton::Left });
    for (int step = 1; step <= kDragSteps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target: from 10 to
        // 20 the offsets are 2, 5, 7 and 10, while dividing first would end at 8.
        Post({ .Kind = TEventKind::MouseMove,
            .X = from.X + (to.X - from.X) * step / kDragSteps,
            .Y = from.Y + (to.Y - from.Y) * step / kDragSteps,
            .Shift = held });
    }
    Post({ .Kind = TEventKind::MouseUp, .X = to.X, .Y = to.Y, .Button = TMouseButton::Left });
}

// The message goes out before Finish starts closing the client. Report is called untested, so the
// host must supply it.
void TScriptRunner::Stop(int status, const TScriptCommand& command, std::string_view reason)
{
    FHost.Report("line " + std::to_string(command.Line) + ": " + std::string(reason));
    Finish(status);
}

void TScriptRunner::Finish(int status)
{
    // Only the first call counts, so a later one can't replace the status or close the client
    // twice. FStopped is set before Close() so that this also holds if closing leads back here.
    if (FStopped)
        return;
    FStopped = true;
    FStatus = status;
    FHost.Application.Loop().SetTimerEnabled(FTimer, false);
    FHost.Close();
}

} // namespace kesto

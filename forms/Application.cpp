// TApplication: form ownership, input dispatch to forms and controls, focus, mouse capture, drag and drop.
//
// Sections: forms and windows; dispatch and hooks; mouse; drag and drop; keyboard and focus;
// activation and state changes.
#include "forms/Application.h"

#include "platform/Backend.h"
#include "platform/Errors.h"
#include "platform/MainLoop.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cstdlib>

namespace kesto {

namespace {

    // Returns 0 for None, which MousePress takes as nothing to press and MouseRelease as nothing
    // to clear from the held buttons.
    uint8_t ButtonBit(TMouseButton button)
    {
        switch (button) {
        case TMouseButton::Left:
            return TShiftState::Left;
        case TMouseButton::Right:
            return TShiftState::Right;
        case TMouseButton::Middle:
            return TShiftState::Middle;
        case TMouseButton::None:
            break;
        }
        return 0;
    }

    bool IsMouseEvent(TEventKind kind)
    {
        return kind == TEventKind::MouseDown || kind == TEventKind::MouseUp || kind == TEventKind::MouseMove
            || kind == TEventKind::MouseDblClick || kind == TEventKind::MouseWheel;
    }

    // The right and bottom edges are exclusive: in a control 100 pixels wide, x = 99 is inside and
    // x = 100 is not.
    bool Inside(const TControl& control, TPoint local)
    {
        return local.X >= 0 && local.Y >= 0 && local.X < control.Width() && local.Y < control.Height();
    }

    /// The window (searched front to back, child windows first) and its control at screen (x, y).
    TControl* ControlInWindows(const std::vector<TForm*>& windows, TPoint screen)
    {
        for (TForm* form : windows) {
            if (!form->Visible() || !form->Enabled())
                continue;
            TPoint local = form->ScreenToClient(screen);
            if (!Inside(*form, local))
                continue;
            if (TControl* inChild = ControlInWindows(form->ChildWindows(), screen))
                return inChild;
            // The frontmost usable window that contains the point ends the search, whatever its
            // ControlAt returns, so windows behind it are not tried.
            return form->ControlAt(local.X, local.Y);
        }
        return nullptr;
    }

    /// The focusable controls of a form in creation order, the order Tab walks.
    void CollectTabStops(const TComponent& owner, std::vector<TWinControl*>& stops)
    {
        for (TComponent* component : owner.Components()) {
            if (auto* control = dynamic_cast<TWinControl*>(component);
                control != nullptr && control->TabStop() && control->CanFocus())
                stops.push_back(control);
            // The walk descends into every component, also those that are no tab stop themselves,
            // so stops nested below them are found.
            CollectTabStops(*component, stops);
        }
    }

} // namespace

// ---- Forms and windows ----

TApplication::TApplication(TMainLoop& loop, IMessageBoxes* boxes)
    : FLoop(loop)
    , FBoxes(boxes)
{
    FLoop.SetInputHandler([this](const TInputEvent& event) { Dispatch(event); });
}

TApplication::~TApplication()
{
    // The handler captures this, so the loop must drop it before the application goes. The forms
    // are then destroyed in the body, while the members that Forget clears still exist.
    FLoop.SetInputHandler(nullptr);
    DestroyForms();
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form)
{
    TForm& created = *form;
    FForms.push_back(std::move(form));
    // Fired once the form is in the list, so the handler already finds it through FindForm or, for
    // the first form, MainForm.
    if (created.OnCreate)
        created.OnCreate(created);
}

void TApplication::DestroyForms()
{
    while (!FForms.empty()) {
        TForm& last = *FForms.back();
        if (last.OnDestroy)
            last.OnDestroy(last);
        // Taken out of the list before it goes, so nothing reaches it through the application.
        std::unique_ptr<TForm> form = std::move(FForms.back());
        FForms.pop_back();
        form.reset();
    }
}

TForm* TApplication::FindForm(std::string_view name) const
{
    auto found = std::find_if(FForms.begin(), FForms.end(),
        [name](const auto& form) { return !name.empty() && form->Name() == name; });
    return found != FForms.end() ? found->get() : nullptr;
}

TControl* TApplication::ControlAtScreen(int x, int y) const
{
    return ControlInWindows(FTopLevelWindows, { x, y });
}

void TApplication::Terminate() { FLoop.Quit(); }

bool TApplication::Terminated() const { return FLoop.Quitting(); }

void TApplication::Run() { FLoop.Run(); }

void TApplication::ProcessMessages() { FLoop.RunPending(); }

std::string TApplication::ClipboardText() const { return FLoop.Backend().ClipboardText(); }

void TApplication::SetClipboardText(std::string_view big5) const { FLoop.Backend().SetClipboardText(big5); }

// ---- Dispatch and hooks ----

THookId TApplication::AddMessageHook(TMessageHook hook)
{
    THookId id = FNextHookId++;
    // Shared ownership keeps a hook's function alive in the copy Dispatch makes, even when the
    // hook removes itself while running. A hook removed during an event may still see that event;
    // an added one first sees the next.
    FHooks.emplace_back(id, std::make_shared<TMessageHook>(std::move(hook)));
    return id;
}

void TApplication::RemoveMessageHook(THookId id)
{
    std::erase_if(FHooks, [id](const auto& hook) { return hook.first == id; });
}

void TApplication::Dispatch(const TInputEvent& event)
{
    // Covers the hooks as well as the handlers. An exception abandons the rest of this event but
    // leaves the main loop running, provided it derives from std::exception.
    try {
        // A copy, so a hook may add or remove hooks.
        auto hooks = FHooks;
        for (const auto& [id, hook] : hooks) {
            if ((*hook)(event))
                return;
        }
        DispatchEvent(event);
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

void TApplication::DispatchEvent(const TInputEvent& event)
{
    if (IsMouseEvent(event.Kind)) {
        DispatchMouse(event);
        return;
    }
    switch (event.Kind) {
    case TEventKind::KeyDown:
    case TEventKind::KeyUp:
    case TEventKind::KeyPress:
    case TEventKind::Text:
        DispatchKey(event);
        break;
    case TEventKind::Activate:
        DispatchActivation(true);
        break;
    case TEventKind::Deactivate:
        DispatchActivation(false);
        break;
    case TEventKind::Quit:
        // A quit request is passed to the main form as a Close; the loop is stopped directly only
        // when there is no form.
        if (TForm* main = MainForm())
            main->Close();
        else
            Terminate();
        break;
    default:
        break;
    }
}

void TApplication::HandleException(const std::exception& error)
{
    if (OnException)
        OnException(error);
    else if (FBoxes != nullptr)
        FBoxes->Show(error.what(), "Error", TMsgButtons::Ok);
}

TApplication::TWatch::TWatch(TApplication& application, TControl* control)
    : FApplication(application)
    , FControl(control)
{
    // Registers the address of this watch's own pointer, which Forget sets to null when the
    // control goes. That address must stay fixed, hence no copying, and Set can change the control
    // without registering again.
    FApplication.FWatches.push_back(&FControl);
}

TApplication::TWatch::~TWatch() { std::erase(FApplication.FWatches, &FControl); }

// ---- Mouse ----

void TApplication::DispatchMouse(const TInputEvent& event)
{
    FMousePos = { event.X, event.Y };
    // A press flagged as double sets FDoubleHandled, and the MouseDblClick that directly follows
    // is then skipped, so DblClick fires once. Any other mouse event in between resets the flag.
    bool skipDouble = event.Kind == TEventKind::MouseDblClick && FDoubleHandled;
    FDoubleHandled = false;
    // Done before delivery, because moves, releases and the wheel may fall back on FHover and need
    // the control at the new position.
    UpdateHover();
    switch (event.Kind) {
    case TEventKind::MouseDown:
        MousePress(event, event.Shift.Has(TShiftState::Double));
        FDoubleHandled = event.Shift.Has(TShiftState::Double);
        break;
    case TEventKind::MouseDblClick:
        // The backend sends this after the press that completed the double click; it stands for that
        // press only when the press did not carry the double flag.
        if (!skipDouble)
            MousePress(event, true);
        break;
    case TEventKind::MouseMove:
        MouseMoveTo(event);
        break;
    case TEventKind::MouseUp:
        MouseRelease(event);
        break;
    case TEventKind::MouseWheel:
        MouseWheel(event);
        break;
    default:
        break;
    }
}

void TApplication::UpdateHover()
{
    TControl* now = ControlAtScreen(FMousePos.X, FMousePos.Y);
    if (now == FHover)
        return;
    // FHover changes before MouseLeave runs, so the handler sees the new state. The watch covers
    // the case that the old control is already destroyed by then.
    TWatch left(*this, FHover);
    FHover = now;
    if (left.Get() != nullptr)
        left.Get()->MouseLeave();
    // MouseLeave may have moved the hover again or destroyed the new control; in both cases FHover
    // no longer equals now and MouseEnter is not sent.
    if (FHover == now && now != nullptr)
        now->MouseEnter();
}

void TApplication::MousePress(const TInputEvent& event, bool isDouble)
{
    uint8_t bit = ButtonBit(event.Button);
    if (bit == 0)
        return;
    if (FPopup != nullptr && FCapture == nullptr && !FPopup->PopupContains(FMousePos)) {
        // As a drop-down list does: a press elsewhere only closes it.
        std::exchange(FPopup, nullptr)->ClosePopup();
        return;
    }
    // An open popup takes the press even where its list covers other controls, since hit testing
    // by window would find those instead.
    TControl* hit = FPopup != nullptr ? FPopup : ControlAtScreen(event.X, event.Y);
    // A capture wins over the hit: with Left held on one control, pressing Right elsewhere still
    // goes to that control, until both buttons are up.
    TWatch target(*this, FCapture != nullptr ? FCapture : hit);
    if (target.Get() == nullptr)
        return;
    FHeldButtons |= bit;
    FCapture = target.Get();
    // Activating, focusing and DblClick all run handlers that may destroy the target, so it is
    // read from the watch again before each further use.
    ActivateForm(target.Get()->ParentForm());
    if (auto* focusable = dynamic_cast<TWinControl*>(target.Get());
        focusable != nullptr && focusable->FocusOnPress())
        focusable->SetFocus();
    TShiftState shift = event.Shift;
    if (isDouble)
        shift.Bits |= TShiftState::Double;
    if (event.Button == TMouseButton::Left) {
        // Remembers the control for the Click on release. The second press of a double click
        // stores null, so its release fires no Click.
        FClicked = isDouble ? nullptr : target.Get();
        if (isDouble && target.Get() != nullptr)
            target.Get()->DblClick();
    }
    if (target.Get() != nullptr) {
        // Computed after the handlers above, which may have moved the control.
        TPoint local = target.Get()->ScreenToClient(FMousePos);
        target.Get()->MouseDown(event.Button, shift, local.X, local.Y);
    }
}

void TApplication::MouseMoveTo(const TInputEvent& event)
{
    if (FDrag) {
        // A drag, pending or started, takes the mouse from its source.
        if (FDrag->Started)
            DragMoveTo(FMousePos);
        else if (std::abs(FMousePos.X - FDrag->Start.X) >= FDrag->Threshold
            || std::abs(FMousePos.Y - FDrag->Start.Y) >= FDrag->Threshold)
            StartDrag();
        return;
    }
    TControl* target = FCapture != nullptr ? FCapture : FPopup != nullptr ? FPopup : FHover;
    if (target == nullptr)
        return;
    TPoint local = target->ScreenToClient(FMousePos);
    target->MouseMove(event.Shift, local.X, local.Y);
}

void TApplication::MouseRelease(const TInputEvent& event)
{
    uint8_t bit = ButtonBit(event.Button);
    FHeldButtons &= static_cast<uint8_t>(~bit);
    if (FDrag && FDrag->Started) {
        // While dragging, releasing another button only updates the held bits; no MouseUp is sent
        // and the drag goes on.
        if (event.Button == TMouseButton::Left)
            FinishDrag();
        return;
    }
    // A drag that never passed its threshold ends quietly; the release is an ordinary one.
    if (FDrag && FHeldButtons == 0)
        FDrag.reset();
    // The target is chosen before the capture is dropped. The capture ends with the last held
    // button, and before the handlers run, so they see the mouse as free.
    TWatch target(*this, FCapture != nullptr ? FCapture : FHover);
    if (FHeldButtons == 0)
        FCapture = nullptr;
    if (target.Get() == nullptr)
        return;
    TPoint local = target.Get()->ScreenToClient(FMousePos);
    if (event.Button == TMouseButton::Left) {
        // A click needs press and release on the same control with the mouse still inside it.
        // Pressing a button and releasing beside it gives MouseUp without Click.
        bool clicked = FClicked == target.Get() && Inside(*target.Get(), local);
        FClicked = nullptr;
        if (clicked)
            target.Get()->Click();
    }
    if (target.Get() != nullptr)
        target.Get()->MouseUp(event.Button, event.Shift, local.X, local.Y);
}

void TApplication::MouseWheel(const TInputEvent& event)
{
    // As the VCL does: the wheel goes to the focused control, then up its parents until one handles it.
    TWatch control(*this, FFocused != nullptr ? FFocused : FHover);
    while (control.Get() != nullptr) {
        TPoint local = control.Get()->ScreenToClient(FMousePos);
        // The parent is fetched and watched before the handler runs, because the handler may
        // destroy the control. If the parent goes as well, the watch is null and the loop ends.
        TWatch parent(*this, control.Get()->Parent());
        if (control.Get()->MouseWheel(event.Shift, event.WheelDelta, local.X, local.Y))
            return;
        control.Set(parent.Get());
    }
}

// Forgets the press completely: the later release of a button that is still down finds no FClicked
// and so fires no Click.
void TApplication::ReleaseMouse()
{
    FCapture = nullptr;
    FClicked = nullptr;
    FHeldButtons = 0;
}

// ---- Drag and drop ----

void TApplication::BeginDrag(TControl& source, bool immediate, int threshold)
{
    // A drag needs a held button, since a release is what ends it, and a second drag cannot
    // replace one that is pending or started.
    if (FDrag || FHeldButtons == 0)
        return;
    // A negative threshold selects the default of 5 pixels; 0 starts the drag on the next mouse
    // move, whatever its distance.
    FDrag = TDrag { .Source = &source, .Start = FMousePos, .Threshold = threshold < 0 ? 5 : threshold };
    if (immediate)
        StartDrag();
}

void TApplication::StartDrag()
{
    FDrag->Started = true;
    // A press that turned into a drag must not also click on release.
    FClicked = nullptr;
    TDragObject* object = nullptr;
    FDrag->Source->StartDrag(object);
    // The source may have been destroyed in its own handler; Forget has then reset FDrag, and
    // nothing below may touch it.
    if (!FDrag)
        return;
    // A source that supplies no object of its own gets the application's shared one, which only
    // names the source control.
    if (object == nullptr) {
        FControlDragObject.SetControl(FDrag->Source);
        object = &FControlDragObject;
    }
    FDrag->Object = object;
    // Sends the first DragEnter at once instead of waiting for another move.
    DragMoveTo(FMousePos);
}

void TApplication::DragMoveTo(TPoint screen)
{
    TDragObject& object = *FDrag->Object;
    object.FDragPos = screen;
    TControl* now = ControlAtScreen(screen.X, screen.Y);
    if (now != FDrag->Target && FDrag->Target != nullptr) {
        TControl* left = FDrag->Target;
        // Cleared before DragLeave is sent, so a drag that ends inside the handler does not send
        // the same control a second leave.
        FDrag->Target = nullptr;
        FDrag->Accepted = false;
        TPoint local = left->ScreenToClient(screen);
        left->DragOver(object, local.X, local.Y, TDragState::DragLeave);
        if (!FDrag)
            return;
    }
    // After a leave Target is null, so a new control gets DragEnter; an unchanged one gets
    // DragMove.
    TDragState state = now == FDrag->Target ? TDragState::DragMove : TDragState::DragEnter;
    FDrag->Target = now;
    object.FDragTarget = now;
    if (now == nullptr)
        return;
    TPoint local = now->ScreenToClient(screen);
    bool accepted = now->DragOver(object, local.X, local.Y, state);
    // The answer counts only if the target is still the same. Had it been destroyed in its
    // DragOver, Forget would have set Target to null.
    if (FDrag)
        FDrag->Accepted = accepted && FDrag->Target == now;
}

void TApplication::FinishDrag()
{
    // Works on a copy, because the handlers called below can reset FDrag.
    TDrag drag = *FDrag;
    TDragObject& object = *drag.Object;
    // Null when the target did not accept. The drop is then skipped and the source gets EndDrag
    // with null at (0, 0).
    TWatch target(*this, drag.Accepted ? drag.Target : nullptr);
    TPoint local = target.Get() != nullptr ? target.Get()->ScreenToClient(FMousePos) : TPoint {};
    if (drag.Target != nullptr) {
        TPoint over = drag.Target->ScreenToClient(FMousePos);
        drag.Target->DragOver(object, over.X, over.Y, TDragState::DragLeave);
    }
    // The target has had its DragLeave before the drop. FDrag is checked as well, because it is
    // reset when the source was destroyed during that leave.
    if (target.Get() != nullptr && FDrag)
        target.Get()->DragDrop(object, local.X, local.Y);
    TWatch source(*this, FDrag ? FDrag->Source : nullptr);
    // Drag and mouse state are cleared before EndDrag, so the source's handler sees no drag in
    // progress and no capture. The target passed on is null if it was destroyed during the drop.
    FDrag.reset();
    ReleaseMouse();
    object.FDragTarget = nullptr;
    if (source.Get() != nullptr)
        source.Get()->EndDrag(target.Get(), local.X, local.Y);
}

void TApplication::CancelDrag()
{
    if (!FDrag)
        return;
    // A pending drag has sent no events, so it vanishes silently and the press goes on as an
    // ordinary one that can still click.
    if (!FDrag->Started) {
        FDrag.reset();
        return;
    }
    FDrag->Accepted = false;
    FinishDrag();
}

TDragObject* TApplication::DragObject() const { return FDrag && FDrag->Started ? FDrag->Object : nullptr; }

TControl* TApplication::DragSource() const { return FDrag && FDrag->Started ? FDrag->Source : nullptr; }

// ---- Keyboard and focus ----

TWinControl* TApplication::KeyTarget() const
{
    if (FFocused != nullptr)
        return FFocused;
    // Without a focused control the active form itself gets the keys, but only while it shows;
    // otherwise they are dropped.
    return FActiveForm != nullptr && FActiveForm->Showing() ? FActiveForm : nullptr;
}

void TApplication::DispatchKey(const TInputEvent& event)
{
    if (event.Kind == TEventKind::KeyDown && event.Key == vk::Escape && DragObject() != nullptr) {
        CancelDrag();
        return;
    }
    TWatch target(*this, KeyTarget());
    if (target.Get() == nullptr)
        return;
    auto* control = static_cast<TWinControl*>(target.Get());
    TForm* form = control->ParentForm();
    // False when the form itself is the target, which would otherwise get each key twice.
    bool preview = form != nullptr && form != control && form->KeyPreview();
    switch (event.Kind) {
    case TEventKind::KeyDown: {
        FTabConsumed = false;
        uint16_t key = event.Key;
        // Only plain Tab and Shift+Tab move the focus; with another modifier held the key goes to
        // the control.
        if (key == vk::Tab && !control->WantsTab() && (event.Shift.Keys() & ~TShiftState::Shift) == 0) {
            // Tab moves the focus as a dialog does, and the control never sees it.
            FTabConsumed = true;
            MoveFocusByTab(*control, !event.Shift.Has(TShiftState::Shift));
            return;
        }
        if (preview)
            form->KeyDown(key, event.Shift);
        // The key arrives by reference, so a form previewing it can set it to 0 to keep it from
        // the control. The preview may also have destroyed the control, hence the watch.
        if (key != 0 && target.Get() != nullptr)
            control->KeyDown(key, event.Shift);
        break;
    }
    case TEventKind::KeyPress: {
        char key = event.Char;
        // Swallows the tab character that belongs to a Tab already used to move the focus. The
        // flag is cleared in the same step, so a later tab character gets through.
        if (key == '\t' && std::exchange(FTabConsumed, false))
            return;
        if (preview)
            form->KeyPress(key);
        if (key != 0 && target.Get() != nullptr)
            control->KeyPress(key);
        break;
    }
    case TEventKind::KeyUp: {
        uint16_t key = event.Key;
        if (preview)
            form->KeyUp(key, event.Shift);
        if (key != 0 && target.Get() != nullptr)
            control->KeyUp(key, event.Shift);
        break;
    }
    case TEventKind::Text:
        control->TextInput(event.Text);
        break;
    default:
        break;
    }
}

bool TApplication::MoveFocusByTab(TWinControl& from, bool forward)
{
    TForm* form = from.ParentForm();
    if (form == nullptr)
        return false;
    std::vector<TWinControl*> stops;
    CollectTabStops(*form, stops);
    if (stops.empty())
        return false;
    auto at = std::find(stops.begin(), stops.end(), &from);
    auto count = static_cast<std::ptrdiff_t>(stops.size());
    // A control that is no stop itself starts just outside the list: forward -1 leads to the first
    // stop, backward 0 leads to the last.
    std::ptrdiff_t index = at == stops.end() ? (forward ? -1 : 0) : at - stops.begin();
    // Adding count keeps the result from going negative. With 3 stops, forward from 2 gives 3 % 3
    // = 0, and backward from 0 gives (-1 + 3) % 3 = 2.
    index = ((forward ? index + 1 : index - 1) % count + count) % count;
    return stops[static_cast<size_t>(index)]->SetFocus();
}

bool TApplication::Focus(TWinControl& control)
{
    if (FFocused == &control)
        return true;
    TWinControl* old = FFocused;
    FFocused = &control;
    // Numbers this change. If DoExit of the old control focuses something else, the counter has
    // moved on when it returns, and the steps below are skipped.
    uint64_t change = ++FFocusChanges;
    if (TForm* form = control.ParentForm())
        form->FActiveControl = &control;
    TWatch entered(*this, &control);
    // A handler that moves the focus again ends this change: its own change runs instead.
    if (old != nullptr)
        old->DoExit();
    // Both checks are needed: Forget clears the watch of a destroyed control but does not advance
    // the counter.
    if (change == FFocusChanges && entered.Get() != nullptr)
        ActivateForm(control.ParentForm());
    if (change == FFocusChanges && entered.Get() != nullptr)
        control.DoEnter();
    return FFocused == &control;
}

void TApplication::KillFocus()
{
    TWinControl* old = std::exchange(FFocused, nullptr);
    // Counts as a focus change too, so a Focus call waiting on a handler that removed the focus
    // stops there.
    ++FFocusChanges;
    if (old != nullptr)
        old->DoExit();
}

// ---- Activation and state changes ----

void TApplication::ActivateForm(TForm* form)
{
    if (form == FActiveForm)
        return;
    TForm* old = std::exchange(FActiveForm, form);
    if (old != nullptr)
        old->DoDeactivate();
    // The old form's handler may have activated another form or destroyed this one; FActiveForm
    // then differs and DoActivate is not sent.
    if (form != nullptr && FActiveForm == form)
        form->DoActivate();
}

void TApplication::DispatchActivation(bool active)
{
    // FActive starts as true, so an Activate event with no Deactivate before it fires nothing.
    if (FActive == active)
        return;
    FActive = active;
    if (active) {
        if (OnActivate)
            OnActivate();
        return;
    }
    // The window system takes the mouse away from an inactive window.
    CancelDrag();
    // Needed besides CancelDrag, which releases the mouse only for a drag that had started.
    ReleaseMouse();
    if (FPopup != nullptr)
        std::exchange(FPopup, nullptr)->ClosePopup();
    if (OnDeactivate)
        OnDeactivate();
}

void TApplication::StateChanged()
{
    if (FStateChangesHeld > 0)
        return;
    if (FFocused != nullptr && !FFocused->CanFocus())
        KillFocus();
    // No other form is activated in its place; the application has no active form until something
    // activates one.
    if (FActiveForm != nullptr && !FActiveForm->Showing())
        ActivateForm(nullptr);
    if (FPopup != nullptr && !FPopup->Showing())
        std::exchange(FPopup, nullptr)->ClosePopup();
}

void TApplication::Forget(TControl& control)
{
    // Only pointers are cleared here and no focus, activation or mouse handler is called, since
    // the control is already being destroyed.
    for (TControl** watched : FWatches) {
        if (*watched == &control)
            *watched = nullptr;
    }
    if (FFocused == &control)
        FFocused = nullptr;
    if (FActiveForm == &control)
        FActiveForm = nullptr;
    for (const auto& form : FForms) {
        if (form->FActiveControl == &control)
            form->FActiveControl = nullptr;
    }
    if (FCapture == &control)
        FCapture = nullptr;
    if (FHover == &control)
        FHover = nullptr;
    if (FClicked == &control)
        FClicked = nullptr;
    if (FPopup == &control)
        FPopup = nullptr;
    // Losing the source ends the drag without further events. Losing the target only leaves the
    // drag over nothing, and it can enter another control.
    if (FDrag && FDrag->Source == &control)
        FDrag.reset();
    else if (FDrag && FDrag->Target == &control)
        FDrag->Target = nullptr;
    if (FControlDragObject.Control() == &control)
        FControlDragObject.SetControl(nullptr);
}

} // namespace kesto

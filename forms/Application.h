// TApplication: owns the forms and routes the main loop's input to forms and controls.
#pragma once

#include "forms/DragObject.h"
#include "forms/Form.h"
#include "platform/InputEvent.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kesto {

class IMessageBoxes;
class TMainLoop;

using THookId = uint32_t;
/// Sees an input event before it is dispatched; returning true stops its dispatch.
using TMessageHook = std::function<bool(const TInputEvent& event)>;

/// Takes every input event from the main loop. Mouse events go to the mouse capture (the control a
/// button was pressed on, while any button is held), else to the top-most showing, enabled control
/// under the mouse, searched through the windows front to back (child windows before their parent).
/// Keys go to the focused control. Clicks and double clicks fire as the VCL fires them: the second
/// press of a double click fires OnDblClick instead of a click on release.
class TApplication {
public:
    explicit TApplication(TMainLoop& loop, IMessageBoxes* boxes = nullptr);
    /// Destroys the forms, last created first, each after its OnDestroy.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    TMainLoop& Loop() const { return FLoop; }

    /// Creates a hidden form T(TApplication&, args...), then fires its OnCreate. The first form
    /// created is the main form.
    template <class T, class... TArgs> T& CreateForm(TArgs&&... args)
    {
        auto form = std::make_unique<T>(*this, std::forward<TArgs>(args)...);
        T& result = *form;
        AdoptForm(std::move(form));
        return result;
    }
    TForm* MainForm() const { return FForms.empty() ? nullptr : FForms.front().get(); }
    /// The form with this component name, or null.
    TForm* FindForm(std::string_view name) const;
    /// The windows without a parent window, front first.
    const std::vector<TForm*>& TopLevelWindows() const { return FTopLevelWindows; }
    /// What a mouse event at screen pixel (x, y) would reach without capture; null over no window.
    TControl* ControlAtScreen(int x, int y) const;

    /// Handles one event as the main loop delivers it (the loop's input handler calls this).
    void Dispatch(const TInputEvent& event);
    /// Hooks run in the order they were added.
    THookId AddMessageHook(TMessageHook hook);
    void RemoveMessageHook(THookId id);

    TWinControl* FocusedControl() const { return FFocused; }
    TForm* ActiveForm() const { return FActiveForm; }
    TControl* MouseCapture() const { return FCapture; }
    /// The control whose popup is open: it gets the mouse, and a press outside the popup closes it.
    TControl* Popup() const { return FPopup; }
    /// Opens (or, with null, forgets) the popup of a control; the control draws and operates it.
    void SetPopup(TControl* control) { FPopup = control; }
    TControl* ControlUnderMouse() const { return FHover; }
    /// The last mouse position in screen (picture) pixels.
    TPoint MousePos() const { return FMousePos; }

    /// The object of the drag in progress (started, not only pending), or null.
    TDragObject* DragObject() const;
    TControl* DragSource() const;
    /// Ends a drag in progress without a drop: the target sees DragLeave, the source EndDrag(null).
    void CancelDrag();

    /// Whether the client's window has the input focus of the desktop.
    bool Active() const { return FActive; }
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;
    /// Handles an exception that escaped an event handler; without it, the text is shown in a
    /// message box (when the application has one).
    std::function<void(const std::exception& error)> OnException;
    void HandleException(const std::exception& error);

    /// Ends the main loop.
    void Terminate();
    bool Terminated() const;
    /// Runs the main loop until Terminate.
    void Run();
    /// Delivers what is pending now (input, sockets, due timers) without waiting.
    void ProcessMessages();

    /// Clipboard text as Big5 bytes.
    std::string ClipboardText() const;
    void SetClipboardText(std::string_view big5) const;

private:
    friend class TControl;
    friend class TWinControl;
    friend class TForm;

    struct TDrag {
        TControl* Source = nullptr;
        TDragObject* Object = nullptr;
        TPoint Start;
        int Threshold = 5;
        bool Started = false;
        TControl* Target = nullptr;
        bool Accepted = false;
    };

    /// A control pointer that is cleared when the control is destroyed while a handler runs.
    class TWatch {
    public:
        TWatch(TApplication& application, TControl* control);
        ~TWatch();
        TWatch(const TWatch&) = delete;
        TWatch& operator=(const TWatch&) = delete;
        TControl* Get() const { return FControl; }
        void Set(TControl* control) { FControl = control; }

    private:
        TApplication& FApplication;
        TControl* FControl;
    };

    void AdoptForm(std::unique_ptr<TForm> form);
    void DestroyForms();
    void DispatchEvent(const TInputEvent& event);
    void DispatchActivation(bool active);

    // Mouse and drag.
    void DispatchMouse(const TInputEvent& event);
    void UpdateHover();
    void MousePress(const TInputEvent& event, bool isDouble);
    void MouseMoveTo(const TInputEvent& event);
    void MouseRelease(const TInputEvent& event);
    void MouseWheel(const TInputEvent& event);
    void BeginDrag(TControl& source, bool immediate, int threshold);
    void StartDrag();
    void DragMoveTo(TPoint screen);
    void FinishDrag();
    void ReleaseMouse();

    // Keyboard and focus.
    void DispatchKey(const TInputEvent& event);
    TWinControl* KeyTarget() const;
    bool MoveFocusByTab(TWinControl& from, bool forward);
    bool Focus(TWinControl& control);
    void KillFocus();
    void ActivateForm(TForm* form);
    /// After a control's visibility, enabled state or parent changed; nothing while a re-attach holds
    /// the changes back (it judges them once at its end).
    void StateChanged();
    /// Clears every reference to a control that is being destroyed.
    void Forget(TControl& control);

    TMainLoop& FLoop;
    IMessageBoxes* FBoxes;
    std::vector<std::unique_ptr<TForm>> FForms;
    std::vector<TForm*> FTopLevelWindows;
    std::vector<std::pair<THookId, std::shared_ptr<TMessageHook>>> FHooks;
    THookId FNextHookId = 1;
    std::vector<TControl**> FWatches;

    TWinControl* FFocused = nullptr;
    uint64_t FFocusChanges = 0;
    int FStateChangesHeld = 0;
    TForm* FActiveForm = nullptr;
    bool FActive = true;
    bool FTabConsumed = false;

    TPoint FMousePos;
    TControl* FCapture = nullptr;
    TControl* FHover = nullptr;
    TControl* FClicked = nullptr;
    TControl* FPopup = nullptr;
    uint8_t FHeldButtons = 0;
    bool FDoubleHandled = false;
    std::optional<TDrag> FDrag;
    TDragControlObject FControlDragObject;
};

} // namespace kesto

// TForm: a window of the client with show/hide and activation events and a z-order among its siblings.
#pragma once

#include "forms/WinControl.h"

#include <functional>
#include <vector>

namespace kesto {

enum class TCloseAction { None, Hide, Free };

using TCloseEvent = std::function<void(TComponent& sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TComponent& sender, bool& canClose)>;

/// Forms are created hidden by TApplication::CreateForm, which owns them. A form sits either at the top
/// level or inside a parent window (the main window for tool windows); Left/Top count from that
/// parent's client area, and the form's z-order is kept among the windows that share its parent. A form
/// is drawn by the frame loop, never by itself.
class TForm : public TWinControl {
public:
    explicit TForm(TApplication& application);
    ~TForm() override;

    /// Makes the form visible and brings it to the front of its siblings.
    void Show();
    void Hide() { SetVisible(false); }
    /// Visible changes fire OnShow and OnHide; the z-order stays as it is.
    void SetVisible(bool visible) override;
    /// Asks OnCloseQuery, then OnClose (default action Hide; the main form's default is Free, which
    /// ends the application).
    void Close();

    /// The window the form is a child of; null at the top level.
    TForm* ParentWindow() const { return FParentWindow; }
    /// Moves the form into `parent`'s child windows (the top level for null), in front of them.
    void SetParentWindow(TForm* parent);
    /// The child windows, front first.
    const std::vector<TForm*>& ChildWindows() const { return FChildWindows; }
    void BringToFront() override;
    void SendToBack() override;
    /// Hides the form, takes it out of its parent window, makes `parent` its parent window and gives
    /// it its visibility back, firing OnHide and OnShow as those steps do. The focus, the active form
    /// and an open drop-down list are judged once the form is back, so a form that shows again keeps
    /// them: no OnExit, OnEnter or activation events.
    void Reattach(TForm* parent);
    /// Puts the form directly behind `other` in the z-order without moving it; false (and nothing
    /// changes) when `other` does not share the form's parent window or is the form itself.
    bool PlaceBehind(const TForm& other);
    /// 0 for the front-most of the siblings.
    int ZOrderIndex() const;

    /// The control of this form that has, or last had, the focus.
    TWinControl* ActiveControl() const { return FActiveControl; }
    /// True while the form is the application's active form.
    bool Active() const;
    /// With KeyPreview the form's key events see keys before the focused control does.
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool keyPreview) { FKeyPreview = keyPreview; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    friend class TApplication;

    virtual void DoShow();
    virtual void DoHide();
    virtual void DoActivate();
    virtual void DoDeactivate();
    TPoint ParentClientOrigin() const override;

private:
    std::vector<TForm*>& Siblings() const;

    TForm* FParentWindow = nullptr;
    std::vector<TForm*> FChildWindows;
    TWinControl* FActiveControl = nullptr;
    bool FKeyPreview = false;
};

} // namespace kesto
